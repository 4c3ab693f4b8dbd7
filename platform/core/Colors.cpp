/*
 * Converts between the stored 0x00BBGGRR colour values and QColor, resolving system colour
 * references on the way. A system reference carries its index in the low byte. ToRGB passes that
 * index to SysColors::Get, which reads a process-wide fixed table when setTable has stored one,
 * and otherwise maps the index onto a role of the application's current palette. Ordinary colours
 * pass through with their top byte cleared. classicTable builds one such fixed table for a caller
 * to hand to setTable, and setTable with std::nullopt goes back to the palette.
 */
#include "platform/core/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace qel {

namespace {

std::optional<SysColorTable> &fixedTable()
{
    // A function-local static shared by every thread with no locking; it stays empty until
    // setTable stores a table.
    static std::optional<SysColorTable> table;
    return table;
}

OleColor fromPalette(int index)
{
    const QPalette palette = QGuiApplication::palette();
    // Roles are read from the Active group; only the grey-text case below reads the Disabled
    // group.
    const auto role = [&palette](QPalette::ColorRole r) { return fromQColor(palette.color(QPalette::Active, r)); };
    switch (index) {
    case COLOR_WINDOW:
    case COLOR_MENU:
    case COLOR_MENUBAR:
        return role(QPalette::Base);
    case COLOR_WINDOWTEXT:
    case COLOR_MENUTEXT:
    case COLOR_CAPTIONTEXT:
        return role(QPalette::Text);
    case COLOR_HIGHLIGHT:
    case COLOR_MENUHILIGHT:
    case COLOR_ACTIVECAPTION:
    case COLOR_GRADIENTACTIVECAPTION:
        return role(QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT:
        return role(QPalette::HighlightedText);
    case COLOR_BTNFACE:
    case COLOR_SCROLLBAR:
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER:
    case COLOR_APPWORKSPACE:
    case COLOR_INACTIVECAPTION:
    case COLOR_GRADIENTINACTIVECAPTION:
        return role(QPalette::Button);
    case COLOR_BTNSHADOW:
        return role(QPalette::Dark);
    case COLOR_GRAYTEXT:
    case COLOR_INACTIVECAPTIONTEXT:
        return fromQColor(palette.color(QPalette::Disabled, QPalette::Text));
    case COLOR_BTNTEXT:
        return role(QPalette::ButtonText);
    case COLOR_BTNHIGHLIGHT:
        return role(QPalette::Light);
    case COLOR_3DDKSHADOW:
        return role(QPalette::Shadow);
    case COLOR_3DLIGHT:
        return role(QPalette::Midlight);
    case COLOR_INFOTEXT:
        return role(QPalette::ToolTipText);
    case COLOR_INFOBK:
        return role(QPalette::ToolTipBase);
    case COLOR_HOTLIGHT:
        return role(QPalette::Link);
    case COLOR_BACKGROUND:
    case COLOR_WINDOWFRAME:
        return role(QPalette::Shadow);
    // Index 25 has no enumerator but passes Get's range check, so it lands here and gives black
    // (0).
    default:
        return 0;
    }
}

} // namespace

QColor toQColor(OleColor color)
{
    // The colour is resolved first, so a system reference such as 0x80000005 becomes the window
    // colour before its channels are split.
    const OleColor resolved = ToRGB(color);
    return QColor(redOf(resolved), greenOf(resolved), blueOf(resolved));
}

OleColor fromQColor(const QColor &color)
{
    // rgb masks each channel to a byte and puts red lowest, so QColor(255, 128, 0) gives
    // 0x000080FF; alpha is dropped.
    return rgb(color.red(), color.green(), color.blue());
}

OleColor SysColors::Get(int index)
{
    // This keeps reads inside the 31-entry table; an out-of-range index gives black.
    if (index < 0 || index >= SysColorCount)
        return 0;
    // A set table takes precedence over the palette, so tests see the same colours whatever the
    // theme.
    if (const auto &table = fixedTable())
        return (*table)[index];
    return fromPalette(index);
}

void SysColors::setTable(const std::optional<SysColorTable> &table)
{
    fixedTable() = table;
}

SysColorTable SysColors::classicTable()
{
    // Value-initialised, so index 25, which is never assigned below, stays 0.
    SysColorTable table {};
    table[COLOR_SCROLLBAR] = rgb(212, 208, 200);
    table[COLOR_BACKGROUND] = rgb(58, 110, 165);
    table[COLOR_ACTIVECAPTION] = rgb(10, 36, 106);
    table[COLOR_INACTIVECAPTION] = rgb(128, 128, 128);
    table[COLOR_MENU] = rgb(212, 208, 200);
    table[COLOR_WINDOW] = rgb(255, 255, 255);
    table[COLOR_WINDOWFRAME] = rgb(0, 0, 0);
    table[COLOR_MENUTEXT] = rgb(0, 0, 0);
    table[COLOR_WINDOWTEXT] = rgb(0, 0, 0);
    table[COLOR_CAPTIONTEXT] = rgb(255, 255, 255);
    table[COLOR_ACTIVEBORDER] = rgb(212, 208, 200);
    table[COLOR_INACTIVEBORDER] = rgb(212, 208, 200);
    table[COLOR_APPWORKSPACE] = rgb(128, 128, 128);
    table[COLOR_HIGHLIGHT] = rgb(10, 36, 106);
    table[COLOR_HIGHLIGHTTEXT] = rgb(255, 255, 255);
    table[COLOR_BTNFACE] = rgb(212, 208, 200);
    table[COLOR_BTNSHADOW] = rgb(128, 128, 128);
    table[COLOR_GRAYTEXT] = rgb(128, 128, 128);
    table[COLOR_BTNTEXT] = rgb(0, 0, 0);
    table[COLOR_INACTIVECAPTIONTEXT] = rgb(212, 208, 200);
    table[COLOR_BTNHIGHLIGHT] = rgb(255, 255, 255);
    table[COLOR_3DDKSHADOW] = rgb(64, 64, 64);
    table[COLOR_3DLIGHT] = rgb(212, 208, 200);
    table[COLOR_INFOTEXT] = rgb(0, 0, 0);
    table[COLOR_INFOBK] = rgb(255, 255, 225);
    table[COLOR_HOTLIGHT] = rgb(0, 0, 128);
    table[COLOR_GRADIENTACTIVECAPTION] = rgb(166, 202, 240);
    table[COLOR_GRADIENTINACTIVECAPTION] = rgb(192, 192, 192);
    table[COLOR_MENUHILIGHT] = rgb(10, 36, 106);
    table[COLOR_MENUBAR] = rgb(212, 208, 200);
    return table;
}

OleColor ToRGB(OleColor color)
{
    // Only the low byte is the index: 0x8000000F resolves through Get(15), while 0x800001FF asks
    // for 255 and gets 0.
    if (isSystemColor(color))
        return SysColors::Get(static_cast<int>(color & 0xFF));
    // Any top byte other than 0x80 is cleared, so 0x01FF0000 gives 0x00FF0000.
    return color & 0x00FFFFFFu;
}

} // namespace qel
