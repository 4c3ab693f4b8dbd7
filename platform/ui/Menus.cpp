/*
 * Builds menu items, sub-menus and separators carrying object names, so that the find functions
 * can look them up again in root's child tree. It also pops a menu up under a button and gives a
 * menu bar a proxy style. With a duplicate name, findChild returns the first match Qt finds.
 */
#include "platform/ui/Menus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

namespace qel {

namespace {

// The desktop style marks a bar's title only while its menu is open; a bar that has the keyboard marks its current
// title the same way.
class KeyboardTitleStyle final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // Adds State_Sunken to a selected bar title only while the bar itself has focus, the case
    // where no menu is open. Every other element or state is drawn unchanged.
    void drawControl(
        ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element == CE_MenuBarItem && item && (item->state & State_Selected) && widget && widget->hasFocus()) {
            QStyleOptionMenuItem marked(*item);
            marked.state |= State_Sunken;
            QProxyStyle::drawControl(element, &marked, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

QAction *addMenuItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    auto *item = menu->addAction(caption);
    item->setObjectName(name);
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    return item;
}

QMenu *addSubMenu(QWidget *parent, const QString &name, const QString &caption)
{
    // The parent owns the menu, but nothing adds it to a bar or menu; the caller attaches it.
    auto *menu = new QMenu(caption, parent);
    menu->setObjectName(name);
    return menu;
}

QAction *addSeparator(QMenu *menu, const QString &name)
{
    auto *separator = menu->addSeparator();
    if (!name.isEmpty())
        separator->setObjectName(name);
    return separator;
}

QAction *findMenuItem(const QObject *root, const QString &name)
{
    return root->findChild<QAction *>(name);
}

QMenu *findMenu(const QObject *root, const QString &name)
{
    return root->findChild<QMenu *>(name);
}

void popupUnder(QMenu *menu, QWidget *button)
{
    if (!menu || !button)
        return;
    const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
    const QScreen *screen = button->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const QSize size = menu->sizeHint();
    // Example: a button whose foot is at 700 on a screen whose room ends at 767, and a menu 200
    // high. Since 700 + 200 > 768, the menu's bottom edge lands on the button's top.
    if (room.isValid() && below.y() + size.height() > room.bottom() + 1)
        menu->popup(button->mapToGlobal(QPoint(0, -size.height())));
    else
        menu->popup(below);
    // pressed from the keyboard (the button has it, the pointer is elsewhere), the menu opens on its first item,
    // where a screen reader then says the user is
    if (button->hasFocus() && !button->underMouse()) {
        const QList<QAction *> items = menu->actions();
        // Hidden items, disabled items and separators are skipped. A menu with none left opens
        // with no item active.
        const auto first = std::find_if(items.begin(), items.end(),
            [](const QAction *item) { return item->isVisible() && item->isEnabled() && !item->isSeparator(); });
        if (first != items.end())
            menu->setActiveAction(*first);
    }
}

void markKeyboardTitle(QMenuBar *bar)
{
    if (!bar)
        return;
    // Wraps a fresh instance of the application's style, so only the marked title looks different.
    // Parenting the style to the bar deletes it with the bar, because setStyle does not take
    // ownership.
    auto *style = new KeyboardTitleStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(bar);
    bar->setStyle(style);
}

} // namespace qel
