#pragma once

#include "platform/core/Colors.h"
#include "platform/core/Twips.h"

#include <optional>
#include <span>
#include <vector>

namespace penwhistle {

// The rules of the tool bar and the format bar, free of widgets: their buttons, the fixed spacing that lays the
// buttons out, and the looks and places of the hover, pressed and checked frames. Sizes and places in twips.

enum class BarKind { Tool, Format };

// A button of a bar: a full button, a drop-down arrow beside one, or a separator (which takes no mouse).
enum class BarButtonKind { Button, Arrow, Separator };

struct BarButton
{
    BarButtonKind kind = BarButtonKind::Button;
    const char *picture = ""; // the picture's file name in an icon set; "" for arrows and separators
};

// The tool bar's 15 buttons and the format bar's 16, by index.
std::span<const BarButton> barButtons(BarKind bar);

// Tool-bar buttons by index.
namespace ToolIndex {
constexpr int New = 0;
constexpr int OpenRecentArrow = 2;
constexpr int Find = 5;
constexpr int DateTimeArrow = 13;
} // namespace ToolIndex

inline constexpr int ToolBarHeight = 510;
inline constexpr int FormatBarHeight = 435;
inline constexpr int FullButtonWidth = 300; // a built-in button picture: 20 x 20 pixels
inline constexpr qel::OleColor BarBackColor = 0xBBBBBB;

// Where each button of a bar starts, measured from the first: the width of the button before it and the gap
// before it, which is 0.3 (tool bar) or 0.1 (format bar) of a full button's width before a full button, else 15
// (tool bar) or 30 (format bar) twips. widths are the pictures' widths as the first layout finds them.
std::vector<int> barOffsets(BarKind bar, std::span<const int> widths);

// A button's place: its offset from the bar's first button plus where the first stands.
qel::TwipsRect buttonPlace(BarKind bar, int offset, int width, int height);

// The hover and pressed frames: 15 twips round the button. The checked frame: 330 x 330 twips at the same
// corner, whatever the button's size.
qel::TwipsRect hoverFrameRect(const qel::TwipsRect &button);
qel::TwipsRect checkedFrameRect(const qel::TwipsRect &button);

// A frame's border and fill, 0x00BBGGRR.
struct FrameLook
{
    qel::OleColor border = 0;
    qel::OleColor fill = 0;

    bool operator==(const FrameLook &) const = default;
};
inline constexpr FrameLook HoverLook {0xCC9966, 0xFFCC99};
inline constexpr FrameLook PressedLook {0xCC9933, 0xFFCC66};
inline constexpr FrameLook CheckedLook {0x808080, 0xFFFFFF};

// How far a pressed button's picture sinks, right and down.
inline constexpr int PressedSink = 15;

// What a style button or a style command sets over a selection: the negation of what it holds. A selection of
// mixed style (no value) counts as off for the format bar, so its buttons turn the style on for the whole
// selection; the Format menu's style items turn it off.
enum class MixedStyle { CountsAsOff, CountsAsOn };
bool toggledStyle(std::optional<bool> current, MixedStyle mixed);

} // namespace penwhistle
