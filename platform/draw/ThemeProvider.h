#pragma once

#include <QRect>
#include <QString>

class QPainter;
class QWidget;

namespace qel {

// Theme states of the push-button part.
namespace ThemeState {
constexpr int PBS_NORMAL = 1;
constexpr int PBS_HOT = 2;
constexpr int PBS_PRESSED = 3;
constexpr int PBS_DISABLED = 4;
constexpr int PBS_DEFAULTED = 5;
} // namespace ThemeState

constexpr int BP_PUSHBUTTON = 1;

// Draws parts of the desktop's visual theme. Returning false means "no theme": the caller draws its own look.
class ThemeProvider
{
public:
    virtual ~ThemeProvider();
    virtual bool DrawThemeBackground(QPainter &painter, const QWidget *widget, const QString &themeClass, int part,
        int state, const QRect &rect, const QRect &clip)
        = 0;

    // The provider in use: the QStyle one unless another was set (tests set their own; nullptr restores it).
    static ThemeProvider &Current();
    static void SetCurrent(ThemeProvider *provider);
};

// The application's QStyle as the theme: the push button's bevel. There is no theme when the style is the
// classic "windows" style or the environment sets QEL_NO_THEME.
class StyleThemeProvider final : public ThemeProvider
{
public:
    bool DrawThemeBackground(QPainter &painter, const QWidget *widget, const QString &themeClass, int part, int state,
        const QRect &rect, const QRect &clip) override;
    static bool themeAvailable(const QWidget *widget);
};

// A desktop without visual themes.
class NoThemeProvider final : public ThemeProvider
{
public:
    bool DrawThemeBackground(
        QPainter &, const QWidget *, const QString &, int, int, const QRect &, const QRect &) override
    {
        return false;
    }
};

} // namespace qel
