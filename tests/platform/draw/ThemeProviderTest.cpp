/*
 * Checks `StyleThemeProvider::DrawThemeBackground` against real Qt styles: it reports whether it
 * painted a push-button background, and a magenta fill shows whether any pixel changed. It also
 * checks which class, part and state arguments the provider accepts, and that the current provider
 * can be swapped and restored.
 */
#include "platform/draw/ThemeProvider.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <gtest/gtest.h>

using namespace qel;

namespace {

// Draws the push button in the given style into a fresh image; false when the provider found no theme.
bool drawWith(const QString &styleName, QImage &image)
{
    QWidget widget;
    std::unique_ptr<QStyle> style(QStyleFactory::create(styleName));
    if (!style)
        return false;
    widget.setStyle(style.get());
    image = QImage(40, 20, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    StyleThemeProvider provider;
    const bool drawn = provider.DrawThemeBackground(
        painter, &widget, QStringLiteral("Button"), BP_PUSHBUTTON, ThemeState::PBS_HOT, image.rect(), image.rect());
    painter.end();
    // Clears the borrowed style first: style is declared after widget, so it is destroyed before
    // the widget, which must not still point at it.
    widget.setStyle(nullptr);
    return drawn;
}

} // namespace

TEST(ThemeProvider, TheClassicWindowsStyleMeansNoTheme)
{
    QImage image;
    EXPECT_FALSE(drawWith(QStringLiteral("Windows"), image));
    // Nothing was drawn, so the centre pixel keeps the magenta fill.
    EXPECT_EQ(image.pixel(20, 10), QColor(Qt::magenta).rgb());
}

TEST(ThemeProvider, AModernStyleDrawsThePushButtonBevel)
{
    QImage image;
    ASSERT_TRUE(drawWith(QStringLiteral("Fusion"), image));
    EXPECT_NE(image.pixel(20, 10), QColor(Qt::magenta).rgb());
}

TEST(ThemeProvider, OnlyTheButtonPartIsDrawn)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    StyleThemeProvider provider;
    // Each call changes one argument from the drawable case: the class "Edit", part 2 instead of
    // `BP_PUSHBUTTON`, and state 9. Every one is refused, even with no widget given.
    EXPECT_FALSE(provider.DrawThemeBackground(
        painter, nullptr, QStringLiteral("Edit"), BP_PUSHBUTTON, 1, image.rect(), image.rect()));
    EXPECT_FALSE(
        provider.DrawThemeBackground(painter, nullptr, QStringLiteral("Button"), 2, 1, image.rect(), image.rect()));
    EXPECT_FALSE(provider.DrawThemeBackground(
        painter, nullptr, QStringLiteral("Button"), BP_PUSHBUTTON, 9, image.rect(), image.rect()));
}

TEST(ThemeProvider, TestsCanReplaceTheCurrentProvider)
{
    NoThemeProvider none;
    ThemeProvider::SetCurrent(&none);
    EXPECT_EQ(&ThemeProvider::Current(), &none);
    // Passing nullptr returns to a provider other than the local one, so later tests do not reach
    // this object after it is destroyed.
    ThemeProvider::SetCurrent(nullptr);
    EXPECT_NE(&ThemeProvider::Current(), &none);
}
