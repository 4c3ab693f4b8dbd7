/*
 * Names the buttons of the tool bar and the format bar for screen readers and marks the buttons
 * that toggle. It reads two tables that follow the bars' button lists index by index: an arrow
 * takes the name of its drop-down, and a separator takes an empty name.
 */
#include "penwhistle/frame/BarNames.h"

#include <iterator>

namespace penwhistle {

namespace {

// by index, as the bars hold their buttons
constexpr BarButtonMeaning ToolMeanings[] = {
    {"New"},
    {"Open"},
    {"Open Recent"},
    {"Save"},
    {"Print"},
    {"Find/Replace", true},
    {"Cut"},
    {"Copy"},
    {"Paste"},
    {"Undo"},
    {"Redo"},
    {"Insert Image"},
    {"Insert Date and Time"},
    {"Date and Time Formats"},
    {"Insert Symbol"},
};

constexpr BarButtonMeaning FormatMeanings[] = {
    {"Bold", true},
    {"Italic", true},
    {"Underline", true},
    {"Underline Style"},
    {"Strikethrough", true},
    {""},
    {"Align Left", true},
    {"Center", true},
    {"Align Right", true},
    {"Justify", true},
    {""},
    {"Bullets", true},
    {"Bullets and Numbering"},
    {""},
    {"Superscript"},
    {"Subscript"},
};

} // namespace

BarButtonMeaning barButtonMeaning(BarKind bar, int index)
{
    const auto pick = [index](const auto &meanings) {
        // An index outside the table, a negative one included, gets an empty name and no toggle.
        // Any bar other than Tool reads the format table.
        return index >= 0 && index < int(std::size(meanings)) ? meanings[index] : BarButtonMeaning {};
    };
    return bar == BarKind::Tool ? pick(ToolMeanings) : pick(FormatMeanings);
}

} // namespace penwhistle
