/*
 * Holds the fixed button lists of the two bars and the arithmetic that places buttons and their
 * frames in twips. barOffsets turns the measured picture widths into offsets, and buttonPlace
 * turns an offset into a rectangle. The frame functions then grow that rectangle into the hover,
 * pressed or checked frame.
 */
#include "penwhistle/frame/BarRules.h"

#include "platform/core/VbRound.h"

namespace penwhistle {

namespace {

using Kind = BarButtonKind;

constexpr BarButton ToolButtons[] = {
    {Kind::Button, "new"},
    {Kind::Button, "open"},
    {Kind::Arrow},
    {Kind::Button, "save"},
    {Kind::Button, "print"},
    {Kind::Button, "find"},
    {Kind::Button, "cut"},
    {Kind::Button, "copy"},
    {Kind::Button, "paste"},
    {Kind::Button, "undo"},
    {Kind::Button, "redo"},
    {Kind::Button, "insimg"},
    {Kind::Button, "datetime"},
    {Kind::Arrow},
    {Kind::Button, "symbol"},
};

constexpr BarButton FormatButtons[] = {
    {Kind::Button, "bold"},
    {Kind::Button, "italic"},
    {Kind::Button, "underline"},
    {Kind::Arrow},
    {Kind::Button, "strikethru"},
    {Kind::Separator},
    {Kind::Button, "left"},
    {Kind::Button, "center"},
    {Kind::Button, "right"},
    {Kind::Button, "justify"},
    {Kind::Separator},
    {Kind::Button, "bullets"},
    {Kind::Arrow},
    {Kind::Separator},
    {Kind::Button, "superscript"},
    {Kind::Button, "subscript"},
};

constexpr double ToolGapShare = 0.3;
constexpr double FormatGapShare = 0.1;
constexpr int ToolGapOther = 15;
constexpr int FormatGapOther = 30;
constexpr int ToolTop = 75;
constexpr int ToolFirstLeft = 150;
constexpr int FormatTop = 60;
constexpr int FormatFirstLeft = 5205;
constexpr int FrameMargin = 15;
constexpr int CheckedFrameSize = 330;

// The gap depends on the button it comes before. A full-width button gets a share of its own
// width: 90 twips on the tool bar and 30 on the format bar. Any other width gets a fixed gap.
int gapBefore(BarKind bar, int width)
{
    if (width == FullButtonWidth)
        return qel::vbRound((bar == BarKind::Tool ? ToolGapShare : FormatGapShare) * width);
    return bar == BarKind::Tool ? ToolGapOther : FormatGapOther;
}

} // namespace

std::span<const BarButton> barButtons(BarKind bar)
{
    if (bar == BarKind::Tool)
        return ToolButtons;
    return FormatButtons;
}

std::vector<int> barOffsets(BarKind bar, std::span<const int> widths)
{
    std::vector<int> offsets;
    offsets.reserve(widths.size());
    // Example on the tool bar with widths 300, 300 and 150: the offsets are 0, then 0+300+90 =
    // 390, then 390+300+15 = 705. The last gap is fixed because 150 is not a full width. Empty
    // widths give no offsets.
    for (std::size_t i = 0; i < widths.size(); ++i)
        offsets.push_back(i == 0 ? 0 : offsets[i - 1] + widths[i - 1] + gapBefore(bar, widths[i]));
    return offsets;
}

qel::TwipsRect buttonPlace(BarKind bar, int offset, int width, int height)
{
    if (bar == BarKind::Tool)
        return {offset + ToolFirstLeft, ToolTop, width, height};
    return {offset + FormatFirstLeft, FormatTop, width, height};
}

qel::TwipsRect hoverFrameRect(const qel::TwipsRect &button)
{
    // Example: a button at (150, 75) of 300 x 300 gives a frame at (135, 60) of 330 x 330.
    return {button.left - FrameMargin, button.top - FrameMargin, button.width + 2 * FrameMargin,
        button.height + 2 * FrameMargin};
}

qel::TwipsRect checkedFrameRect(const qel::TwipsRect &button)
{
    // For a full 300-twip button this equals the hover frame; a button of any other size still
    // gets the 330 square.
    return {button.left - FrameMargin, button.top - FrameMargin, CheckedFrameSize, CheckedFrameSize};
}

bool toggledStyle(std::optional<bool> current, MixedStyle mixed)
{
    // A style held on turns off, and a style held off turns on. A mixed selection turns on under
    // CountsAsOff and off under CountsAsOn.
    if (!current)
        return mixed == MixedStyle::CountsAsOff;
    return !*current;
}

} // namespace penwhistle
