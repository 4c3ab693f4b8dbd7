/*
 * Installs a Qt accessibility factory that, for each QAction shown in a QMenu or QMenuBar, builds
 * an interface reporting the item's name, shortcut, place, state and actions. The name comes from
 * a name function the program attached as a MenuItemName child of the action, or else from its
 * caption without the tab-separated shortcut text. The interface keeps guarded pointers to the
 * item and its owner, so it turns invalid once either is destroyed. Its state, geometry and
 * actions are read afresh from the owner at each query.
 */
#include "platform/ui/AccessibleMenus.h"

#include "platform/ui/AccessibleControls.h"

#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>

namespace qel {

namespace {

// The name a program gave an item; a child object, so it goes with the item.
class MenuItemName final : public QObject
{
public:
    // Parented to the item, so Qt deletes it with the action and givenName finds it among the
    // action's direct children.
    MenuItemName(QAction *item, std::function<QString()> name)
        : QObject(item)
        , name(std::move(name))
    {
    }

    // Called at each Name query, so the name follows what the item does at that moment; an empty
    // function falls back to the caption.
    std::function<QString()> name;
};

MenuItemName *givenName(const QAction *item)
{
    // Only direct children are searched; nullptr when the program named the item with no function.
    return item->findChild<MenuItemName *>(QString(), Qt::FindDirectChildrenOnly);
}

// The menu or menu bar that shows an item.
QWidget *ownerOf(const QAction *item)
{
    // The first menu or menu bar Qt lists wins, so an action shown in several menus is placed and
    // reported as in that one; toolbars and buttons showing it are passed over.
    for (QObject *shown : item->associatedObjects()) {
        if (qobject_cast<QMenu *>(shown) || qobject_cast<QMenuBar *>(shown))
            return static_cast<QWidget *>(shown);
    }
    // An action in no menu gets no interface from the factory.
    return nullptr;
}

// One item of a menu or menu bar, as Qt's own menu item object shows it but named by what it does.
class MenuItemInterface final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    MenuItemInterface(QWidget *owner, QAction *item)
        : m_owner(owner)
        , m_item(item)
    {
    }

    // False once either QPointer has been cleared by its object's destruction.
    bool isValid() const override { return m_item && m_owner; }
    QObject *object() const override { return m_item; }
    QWindow *window() const override { return m_owner ? m_owner->window()->windowHandle() : nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_owner.data()); }

    // A submenu is an item's only possible child; other items are leaves.
    int childCount() const override { return m_item && m_item->menu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && childCount() == 1 ? QAccessible::queryAccessibleInterface(m_item->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && childCount() == 1 && child->object() == m_item->menu() ? 0 : -1;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!m_item)
            return {};
        // A given name function wins over the caption; with no function, "Save
        // &As...\tCtrl+Shift+S" is named from "Save &As...".
        if (t == QAccessible::Name) {
            const MenuItemName *given = givenName(m_item);
            return given && given->name ? given->name() : menuItemName(m_item->text());
        }
        if (t == QAccessible::Accelerator) {
            // Shortcut text written into the caption wins; with none, the action's own key
            // sequence is given in the platform's native spelling.
            const QString shown = menuItemShortcut(m_item->text());
            return shown.isEmpty() ? m_item->shortcut().toString(QKeySequence::NativeText) : shown;
        }
        return {};
    }
    // Names are read-only: a screen reader's attempt to set one is ignored.
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        QRect place;
        // With the owner destroyed both casts fail, place stays invalid and an empty rectangle is
        // returned.
        if (const auto *menu = qobject_cast<const QMenu *>(m_owner.data()))
            place = menu->actionGeometry(m_item);
        else if (const auto *bar = qobject_cast<const QMenuBar *>(m_owner.data()))
            place = bar->actionGeometry(m_item);
        // actionGeometry is relative to the owner, so only its top-left corner is mapped to screen
        // coordinates.
        return m_owner && place.isValid() ? QRect(m_owner->mapToGlobal(place.topLeft()), place.size()) : QRect();
    }

    QAccessible::Role role() const override
    {
        return m_item && m_item->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        // Hidden when either the item or the menu showing it is hidden.
        state.invisible = !m_owner->isVisible() || !m_item->isVisible();
        QAction *active = nullptr;
        if (const auto *menu = qobject_cast<const QMenu *>(m_owner.data()))
            active = menu->activeAction();
        else if (const auto *bar = qobject_cast<const QMenuBar *>(m_owner.data()))
            active = bar->activeAction();
        // The active action is the one the menu or bar highlights, by keyboard or pointer.
        state.focused = active == m_item;
        state.focusable = !m_item->isSeparator();
        state.hotTracked = m_owner->style()->styleHint(QStyle::SH_Menu_MouseTracking);
        // Separators are reported disabled and unfocusable, so screen readers pass over them.
        state.disabled = m_item->isSeparator() || !m_item->isEnabled();
        state.checkable = m_item->isCheckable();
        state.checked = m_item->isChecked();
        state.hasPopup = m_item->menu() != nullptr;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!m_item || m_item->isSeparator())
            return {};
        // Exactly one action per item: show-menu for an item with a submenu, press for any other.
        return {m_item->menu() ? showMenuAction() : pressAction()};
    }

    void doAction(const QString &action) override
    {
        if (!isValid() || !m_item->isEnabled())
            return;
        if (action == pressAction()) {
            // Press triggers even an item with a submenu, although actionNames offers show-menu
            // for those.
            m_item->trigger();
            return;
        }
        if (action != showMenuAction())
            return;
        // Show-menu toggles: a submenu already open is closed.
        if (m_item->menu() && m_item->menu()->isVisible()) {
            m_item->menu()->hide();
            return;
        }
        // Opening goes through the owner: the item becomes its active action, as keyboard
        // navigation would make it.
        if (auto *bar = qobject_cast<QMenuBar *>(m_owner.data()))
            bar->setActiveAction(m_item);
        else if (auto *menu = qobject_cast<QMenu *>(m_owner.data()))
            menu->setActiveAction(m_item);
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QWidget> m_owner;
    QPointer<QAction> m_item;
};

QAccessibleInterface *menuItemFactory(const QString &className, QObject *object)
{
    // the factory is asked about every object, some half made or being destroyed: the class name the query gives
    // says what it is before any member is called
    if (className != QLatin1String("QAction"))
        return nullptr;
    // The class name has been checked, so the cast needs no qobject_cast on an object that may be
    // half built.
    auto *item = static_cast<QAction *>(object);
    QWidget *owner = ownerOf(item);
    return owner ? new MenuItemInterface(owner, item) : nullptr;
}

} // namespace

void exposeMenuItems()
{
    // installing twice keeps one entry
    QAccessible::installFactory(menuItemFactory);
}

// The old name object is deleted first so that givenName, which returns the first child it finds,
// sees only the new one.
void nameMenuItem(QAction *item, std::function<QString()> name)
{
    delete givenName(item);
    new MenuItemName(item, std::move(name));
}

QString menuItemName(const QString &caption)
{
    // Only the text before the first tab counts; a caption with no tab is taken whole.
    return accessibleCaption(caption.section(u'\t', 0, 0));
}

QString menuItemShortcut(const QString &caption)
{
    // Everything after the first tab, trimmed; empty when the caption has no tab.
    return caption.section(u'\t', 1).trimmed();
}

} // namespace qel
