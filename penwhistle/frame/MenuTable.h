#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace penwhistle {

class FrameMenus;
struct FrameCommands;

// One row of the frame's menu table.
struct MenuRow
{
    enum class Kind {
        TopMenu, // a menu on the menu bar
        SubMenu, // a menu inside the parent menu
        Popup, // a pop-up menu that never stands on the menu bar
        Item,
        Check, // an item with a check mark that its command sets itself
        Separator,
    };

    Kind kind = Kind::Item;
    QString parent; // the menu the row stands in; empty for top-level and pop-up menus
    QString name;
    QString caption; // a number stands for the string table's text, put in when the frame is localised
    QKeySequence keys;
    std::function<void()> run; // an item's command; what a menu does as it opens
    bool checked = false; // a check item's first mark
};

// Every menu and item of the frame in its order, each bound to its command.
std::vector<MenuRow> frameMenuTable(FrameCommands &commands, const FrameMenus &menus);

// The items that stand for a document, greyed while no document window is open, in the order they are set;
// names of items not built are passed by.
const std::vector<QString> &documentMenuNames();

// The items that get a shortcut text after a tab at start-up, for keys that the document window, the rich text
// box or the MDI area handle themselves.
std::span<const std::pair<const char *, const char *>> shortcutCaptions();

} // namespace penwhistle
