/*
 * Builds the frame's menus from table rows, then serves them by name. Each item's command is kept
 * in a hash under the item's name, so runItem and runShortcut run it without a click, while
 * menuItem finds actions in the window and caches them. build must run before any lookup, and
 * SetShortcutCaptions after it, as it edits captions of items already built.
 */
#include "penwhistle/frame/FrameMenus.h"

#include "penwhistle/frame/DocumentArea.h"
#include "platform/ui/Menus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace penwhistle {

FrameMenus::FrameMenus(QMainWindow &window, const DocumentArea &documents)
    : m_window(window)
    , m_documents(documents)
{
}

void FrameMenus::build(const std::vector<MenuRow> &rows)
{
    std::vector<QMenu *> topMenus;
    for (const MenuRow &row : rows) {
        // A row's parent is looked up among menus already made, so the rows must list a menu
        // before the rows placed in it.
        QMenu *parent = row.parent.isEmpty() ? nullptr : menu(row.parent);
        switch (row.kind) {
        case MenuRow::Kind::TopMenu:
        case MenuRow::Kind::SubMenu:
        case MenuRow::Kind::Popup: {
            // A popup is made like a submenu but is attached to neither the menu bar nor a parent
            // menu.
            QWidget *owner = parent ? static_cast<QWidget *>(parent) : &m_window;
            QMenu *made = qel::addSubMenu(owner, row.name, row.caption);
            if (row.kind == MenuRow::Kind::TopMenu) {
                m_window.menuBar()->addMenu(made);
                topMenus.push_back(made);
            } else if (row.kind == MenuRow::Kind::SubMenu) {
                parent->addMenu(made);
            }
            // A menu's command runs just before the menu opens, so the items' state can be
            // refreshed then.
            if (row.run)
                QObject::connect(made, &QMenu::aboutToShow, &m_window, row.run);
            break;
        }
        case MenuRow::Kind::Separator:
            qel::addSeparator(parent);
            break;
        case MenuRow::Kind::Item: {
            QAction *item = qel::addMenuItem(parent, row.name, row.caption, row.keys);
            // A later row of the same name replaces the earlier command in the hash.
            m_commands.insert(row.name, row.run);
            if (row.run)
                QObject::connect(item, &QAction::triggered, &m_window, row.run);
            break;
        }
        case MenuRow::Kind::Check: {
            QAction *item = qel::addMenuItem(parent, row.name, row.caption, row.keys);
            m_commands.insert(row.name, row.run);
            item->setCheckable(true);
            item->setChecked(row.checked);
            // Qt flips the mark before the command runs; the command sets every mark itself, so the flip is undone
            QObject::connect(item, &QAction::triggered, &m_window, [item, run = row.run](bool checked) {
                item->setChecked(!checked);
                if (run)
                    run();
            });
            break;
        }
        }
    }
    // a menu whose commands are not there yet stays off the menu bar
    for (QMenu *top : topMenus)
        top->menuAction()->setVisible(!top->isEmpty());
    qel::markKeyboardTitle(m_window.menuBar());
}

QMenu *FrameMenus::menu(const QString &name) const
{
    return qel::findMenu(&m_window, name);
}

QAction *FrameMenus::menuItem(const QString &name) const
{
    // The cache holds QPointers, so an action deleted since it was found reads as null and is
    // searched for again.
    if (QAction *kept = m_items.value(name))
        return kept;
    QAction *item = qel::findMenuItem(&m_window, name);
    if (!item) {
        // A name that no item has may be a submenu's, whose opening action stands for it.
        if (QMenu *found = qel::findMenu(&m_window, name))
            item = found->menuAction();
    }
    if (item)
        m_items.insert(name, item);
    return item;
}

bool FrameMenus::runItem(const QString &name) const
{
    const auto command = m_commands.constFind(name);
    if (command == m_commands.constEnd())
        return false;
    // An item built without a command counts as found and runs nothing.
    if (*command)
        (*command)();
    return true;
}

bool FrameMenus::runShortcut(const QKeyCombination &keys) const
{
    const QKeySequence wanted(keys);
    // Every action below the window is searched; the first whose shortcuts hold the keys and whose
    // name has a command is run, and an action with the keys but no registered command is passed
    // over.
    const QList<QAction *> actions = m_window.findChildren<QAction *>();
    for (const QAction *action : actions) {
        if (action->shortcuts().contains(wanted) && runItem(action->objectName()))
            return true;
    }
    return false;
}

void FrameMenus::setItemEnabled(const QString &name, bool enabled) const
{
    if (QAction *item = menuItem(name))
        item->setEnabled(enabled);
}

void FrameMenus::setItemChecked(const QString &name, bool checked) const
{
    if (QAction *item = menuItem(name))
        item->setChecked(checked);
}

void FrameMenus::EnableDocumentMenus() const
{
    const bool enabled = m_documents.ActiveForm() != nullptr;
    for (const QString &name : documentMenuNames())
        setItemEnabled(name, enabled);
}

void FrameMenus::AppendShortcutText(QAction *item, const QString &keys)
{
    // Each call adds another tab and keys, so a caption set twice shows them twice: "Save" with
    // "Ctrl+S" becomes "Save", tab, "Ctrl+S".
    if (item)
        item->setText(item->text() + u'\t' + keys);
}

void FrameMenus::SetShortcutCaptions() const
{
    for (const auto &[name, keys] : shortcutCaptions())
        AppendShortcutText(menuItem(QString::fromLatin1(name)), QString::fromLatin1(keys));
}

} // namespace penwhistle
