#pragma once

#include <QColor>

#include <array>
#include <cstdint>
#include <optional>

namespace qel {

// A colour as the programs store it: 0x00BBGGRR, or 0x800000nn for system colour nn.
using OleColor = std::uint32_t;

constexpr OleColor SystemColorFlag = 0x80000000u;
inline constexpr OleColor White = 0x00FFFFFF;

// System colour indices.
enum SysColorIndex : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};

constexpr int SysColorCount = 31;
using SysColorTable = std::array<OleColor, SysColorCount>;

constexpr OleColor rgb(int red, int green, int blue)
{
    return static_cast<OleColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int redOf(OleColor color) { return color & 0xFF; }
constexpr int greenOf(OleColor color) { return (color >> 8) & 0xFF; }
constexpr int blueOf(OleColor color) { return (color >> 16) & 0xFF; }

constexpr bool isSystemColor(OleColor color)
{
    return (color & 0xFF000000u) == SystemColorFlag;
}
constexpr OleColor systemColorRef(int index)
{
    return SystemColorFlag | static_cast<OleColor>(index);
}

QColor toQColor(OleColor color);
OleColor fromQColor(const QColor &color);

// The system colours, read from the application palette unless a fixed table is set (tests).
class SysColors
{
public:
    static OleColor Get(int index);
    static void setTable(const std::optional<SysColorTable> &table);
    // The classic Windows scheme: a fixed, known table for pixel tests.
    static SysColorTable classicTable();
};

// Resolves a system colour reference to its RGB value; other colours pass unchanged.
OleColor ToRGB(OleColor color);

} // namespace qel
