#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace qel::test {

// The light and the dark palette a desktop may give the programs (the dark one as a dark GTK theme gives it).
QPalette lightDesktopPalette();
QPalette darkDesktopPalette();

// Every text shown in the window (labels, check boxes, group titles, buttons, boxes, lists, tabs, the menu bar)
// whose colour has less than the given contrast against the ground it is drawn on, as the widgets' palettes give
// both when they draw: "name: ratio". Disabled controls are left out, as their text is greyed on purpose.
QStringList unreadableTexts(QWidget *window, double minimum = 4.5);

} // namespace qel::test

namespace qel::test {

struct DesktopPalette
{
    const char *name;
    QPalette palette;
};

// The light and the dark palette, by name.
std::vector<DesktopPalette> desktopPalettes();

// The desktop's palette while it lives, as the programs find it when they start; the one before afterwards.
class DesktopPaletteScope final
{
public:
    explicit DesktopPaletteScope(const QPalette &palette);
    ~DesktopPaletteScope();
    DesktopPaletteScope(const DesktopPaletteScope &) = delete;
    DesktopPaletteScope &operator=(const DesktopPaletteScope &) = delete;

private:
    QPalette m_before;
};

// The texts of every window shown now that do not read (unreadableTexts), each after its window's name.
QStringList unreadableShownTexts();

} // namespace qel::test
