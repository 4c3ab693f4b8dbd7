/*
 * Finds visible, enabled widgets whose text colour and the colour behind it fall below a minimum
 * contrast ratio, taking both colours from the palette roles each kind of widget draws with.
 * unreadableTexts checks a window and all its descendants; unreadableShownTexts does so for each
 * visible top-level window and prefixes the window's name. DesktopPaletteScope swaps the
 * application palette for one of desktopPalettes and restores the earlier one when it ends, so the
 * same checks can run under a light and a dark desktop.
 */
#include "tests/support/TextContrast.h"

#include "platform/ui/FormColours.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <optional>

namespace qel::test {

namespace {

struct Drawn
{
    QColor text;
    QColor ground;
};

// The ground a widget's text lies on: the first of it and its parents that paints its own (a window, a widget that
// fills its background, a tab page's frame).
QColor groundOf(const QWidget *widget)
{
    // Starts at the widget itself; a window, a widget that fills its background or a QTabWidget
    // ends the walk with its own background role's colour.
    for (const QWidget *at = widget; at; at = at->parentWidget()) {
        if (at->isWindow() || at->autoFillBackground() || qobject_cast<const QTabWidget *>(at))
            return at->palette().color(at->backgroundRole());
    }
    return widget->palette().color(QPalette::Window);
}

bool showsText(const QWidget *widget)
{
    // Labels, buttons and group boxes with blank text are skipped; any other kind counts as
    // showing text and is left to drawnColours.
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().trimmed().isEmpty();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return !button->text().trimmed().isEmpty();
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return !group->title().trimmed().isEmpty();
    return true;
}

std::optional<Drawn> drawnColours(const QWidget *widget)
{
    const QPalette &palette = widget->palette();
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget))
        return Drawn {palette.color(QPalette::Text), palette.color(QPalette::Base)};
    if (const auto *area = qobject_cast<const QAbstractScrollArea *>(widget)) {
        // Colours come from the viewport's palette rather than the area's; a viewport that does
        // not paint Base is skipped.
        if (!area->viewport() || area->viewport()->backgroundRole() != QPalette::Base)
            return std::nullopt; // a surface that scrolls other controls, not a text
        const QPalette &view = area->viewport()->palette();
        return Drawn {view.color(QPalette::Text), view.color(QPalette::Base)};
    }
    if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
        if (combo->isEditable())
            return std::nullopt; // its line edit is checked as a box
        return Drawn {palette.color(QPalette::ButtonText), palette.color(QPalette::Button)};
    }
    if (const auto *push = qobject_cast<const QPushButton *>(widget)) {
        // A flat button draws no face, so its text lies on whatever ground is behind it.
        if (push->isFlat())
            return Drawn {palette.color(QPalette::ButtonText), groundOf(widget)};
        return Drawn {palette.color(QPalette::ButtonText), palette.color(QPalette::Button)};
    }
    if (qobject_cast<const QToolButton *>(widget))
        return Drawn {palette.color(QPalette::ButtonText), palette.color(QPalette::Button)};
    if (qobject_cast<const QMenuBar *>(widget))
        return Drawn {palette.color(QPalette::ButtonText), palette.color(QPalette::Window)};
    if (qobject_cast<const QTabBar *>(widget))
        return Drawn {palette.color(QPalette::WindowText), groundOf(widget)};
    if (qobject_cast<const QLabel *>(widget) || qobject_cast<const QCheckBox *>(widget)
        || qobject_cast<const QRadioButton *>(widget) || qobject_cast<const QGroupBox *>(widget))
        return Drawn {palette.color(widget->foregroundRole()), groundOf(widget)};
    return std::nullopt;
}

void check(QWidget *widget, double minimum, QStringList &unreadable)
{
    // Disabled widgets are skipped, so greyed text is never held to the minimum.
    if (!widget->isVisible() || !widget->isEnabled() || !showsText(widget))
        return;
    // Polished before the palette is read, so the style's palette has been applied.
    widget->ensurePolished();
    const std::optional<Drawn> drawn = drawnColours(widget);
    if (!drawn)
        return;
    const double ratio = contrastRatio(drawn->text, drawn->ground);
    if (ratio < minimum) {
        unreadable << QStringLiteral("%1 (%2): %3 on %4, %5")
                          .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()),
                              drawn->text.name(), drawn->ground.name())
                          .arg(ratio, 0, 'f', 2);
    }
}

} // namespace

QPalette lightDesktopPalette()
{
    // QPalette's two-colour constructor takes the button colour first and the window colour
    // second, deriving the remaining roles from them.
    QPalette palette(QColor(0xEF, 0xEF, 0xEF), QColor(0xFF, 0xFF, 0xFF));
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    return palette;
}

QPalette darkDesktopPalette()
{
    // the colours of a dark GTK theme: light grey text on dark grey
    const QColor text(0xEE, 0xEE, 0xEC);
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x2D, 0x2D, 0x2D);
    // Constructor order is window text, button, light, dark, mid, text, bright text, base, window,
    // so button and window share the same dark grey.
    QPalette palette(
        text, window, window.lighter(130), window.darker(150), window.darker(120), text, Qt::white, base, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9E));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    const QColor greyed(0x91, 0x91, 0x90);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, greyed);
    return palette;
}

QStringList unreadableTexts(QWidget *window, double minimum)
{
    QStringList unreadable;
    check(window, minimum, unreadable);
    for (QWidget *widget : window->findChildren<QWidget *>())
        check(widget, minimum, unreadable);
    return unreadable;
}

} // namespace qel::test

namespace qel::test {

std::vector<DesktopPalette> desktopPalettes()
{
    return {{"light", lightDesktopPalette()}, {"dark", darkDesktopPalette()}};
}

// The palette in force is kept before being replaced, and the destructor puts it back, so nested
// scopes unwind in reverse order.
DesktopPaletteScope::DesktopPaletteScope(const QPalette &palette)
    : m_before(QApplication::palette())
{
    QApplication::setPalette(palette);
}

DesktopPaletteScope::~DesktopPaletteScope()
{
    QApplication::setPalette(m_before);
}

QStringList unreadableShownTexts()
{
    QStringList unreadable;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (const QString &text : unreadableTexts(window))
            unreadable << window->objectName() + u'/' + text;
    }
    return unreadable;
}

} // namespace qel::test
