#pragma once

#include "penwhistle/frame/MenuTable.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QKeyCombination;
class QMainWindow;
class QMenu;

namespace penwhistle {

class DocumentArea;

// The frame's menus, built from the menu table, and their state: the document items greyed while no document
// is open, the shortcut texts in the captions, items found by name.
class FrameMenus final
{
public:
    FrameMenus(QMainWindow &window, const DocumentArea &documents);

    // Makes the menus and items of the rows and connects them to their commands; a top menu without items stays
    // off the menu bar.
    void build(const std::vector<MenuRow> &rows);

    // A menu by name, or nullptr.
    QMenu *menu(const QString &name) const;
    // A menu item by name; for a submenu, the item that opens it. nullptr when there is none.
    QAction *menuItem(const QString &name) const;
    // Runs an item's command by name, as a click on it would (so a menu that forwards to another menu's item calls
    // it), whether or not the item is enabled now; false when there is no such item.
    bool runItem(const QString &name) const;
    // Runs the command of the item whose shortcut the keys are, greyed or not, as the menus' greying is only
    // refreshed when a menu opens and every command checks for itself; false when no item has the keys.
    bool runShortcut(const QKeyCombination &keys) const;
    // Sets an item's state by name; an item not built is passed by.
    void setItemEnabled(const QString &name, bool enabled) const;
    void setItemChecked(const QString &name, bool checked) const;

    // Enables the document menu items exactly when a document window is active.
    void EnableDocumentMenus() const;
    // Adds the shortcut texts of the keys that the document and the window system handle to their captions.
    void SetShortcutCaptions() const;
    // Adds one tab and the keys text to the item's caption; the menu shows the keys right-aligned.
    static void AppendShortcutText(QAction *item, const QString &keys);

private:
    QMainWindow &m_window;
    const DocumentArea &m_documents;
    QHash<QString, std::function<void()>> m_commands; // each item's command by the item's name
    // the items found by name: a search of the frame goes through every open document's widgets
    mutable QHash<QString, QPointer<QAction>> m_items;
};

} // namespace penwhistle
