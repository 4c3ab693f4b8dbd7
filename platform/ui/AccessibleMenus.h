#pragma once

#include <functional>

class QAction;
class QString;

namespace qel {

// Makes the items of the suite's menus known to screen readers by what they do: an item's name is its caption
// without its access-key mark and without the shortcut text that follows a tab ("&Copy\tCtrl+C" is "Copy", with
// "Ctrl+C" as its shortcut), unless the program names it otherwise. Installed with the suite's controls.
void exposeMenuItems();

// Names a menu item for screen readers by what it does now (a date item by the date it inserts), whatever its
// caption says.
void nameMenuItem(QAction *item, std::function<QString()> name);

// The name and the shortcut text a caption gives: "&Copy\tCtrl+C" is "Copy" and "Ctrl+C".
QString menuItemName(const QString &caption);
QString menuItemShortcut(const QString &caption);

} // namespace qel
