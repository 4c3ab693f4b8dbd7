/*
 * Lets the program draw the desktop's push-button theme through a process-wide provider. `Current`
 * returns the provider last passed to `SetCurrent`, or a built-in `StyleThemeProvider` while none
 * is set. That default paints only the push-button bevel through the widget's or the application's
 * `QStyle`. It returns false whenever no theme is available, so the caller can draw its own look.
 */
#include "platform/draw/ThemeProvider.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace qel {

namespace {

// A function-local static is null from its first use, whatever the static initialisation order is,
// and the returned reference is what `SetCurrent` writes through.
ThemeProvider *&currentProvider()
{
    static ThemeProvider *provider = nullptr;
    return provider;
}

} // namespace

ThemeProvider::~ThemeProvider() = default;

ThemeProvider &ThemeProvider::Current()
{
    // Built on the first call and kept until exit, this default is what every call returns while
    // no provider is set, so `SetCurrent(nullptr)` falls back to it.
    static StyleThemeProvider styleProvider;
    if (ThemeProvider *provider = currentProvider())
        return *provider;
    return styleProvider;
}

void ThemeProvider::SetCurrent(ThemeProvider *provider)
{
    // The pointer is stored as given and not owned, so the caller must keep the provider alive for
    // as long as it is set.
    currentProvider() = provider;
}

bool StyleThemeProvider::themeAvailable(const QWidget *widget)
{
    // Any nonzero integer in QEL_NO_THEME turns the theme off; an unset or non-numeric value reads
    // as 0 and leaves it on.
    if (qEnvironmentVariableIntValue("QEL_NO_THEME") != 0)
        return false;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    if (!style)
        return false;
    // The match is case-insensitive, so a style named "Windows" also means no theme.
    return style->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) != 0;
}

bool StyleThemeProvider::DrawThemeBackground(QPainter &painter, const QWidget *widget, const QString &themeClass,
    int part, int state, const QRect &rect, const QRect &clip)
{
    // Any other class or part returns false, so the caller draws that part itself.
    if (themeClass.compare(QStringLiteral("Button"), Qt::CaseInsensitive) != 0 || part != BP_PUSHBUTTON)
        return false;
    if (state < ThemeState::PBS_NORMAL || state > ThemeState::PBS_DEFAULTED || !themeAvailable(widget))
        return false;
    QStyleOptionButton option;
    if (widget)
        option.initFrom(widget);
    option.rect = rect;
    // The widget's real enabled, hover, pressed and focus bits are cleared so that the drawn look
    // follows only the requested state.
    option.state &= ~(QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_Raised
        | QStyle::State_HasFocus);
    switch (state) {
    case ThemeState::PBS_NORMAL:
        option.state |= QStyle::State_Enabled | QStyle::State_Raised;
        break;
    case ThemeState::PBS_HOT:
        option.state |= QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_MouseOver;
        break;
    case ThemeState::PBS_PRESSED:
        option.state |= QStyle::State_Enabled | QStyle::State_Sunken;
        break;
    case ThemeState::PBS_DISABLED:
        // A disabled button is drawn raised, with State_Enabled left cleared.
        option.state |= QStyle::State_Raised;
        break;
    case ThemeState::PBS_DEFAULTED:
        option.state |= QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_HasFocus;
        option.features |= QStyleOptionButton::DefaultButton;
        break;
    }
    const QStyle *style = widget ? widget->style() : QApplication::style();
    painter.save();
    // `setClipRect` replaces any clip the caller had, and the save/restore pair keeps that clip
    // from leaking back to the caller's painter.
    painter.setClipRect(clip);
    // Only the bevel is drawn; the label is left to the caller.
    style->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, widget);
    painter.restore();
    return true;
}

} // namespace qel
