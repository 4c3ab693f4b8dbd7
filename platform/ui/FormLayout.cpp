/*
 * Turns the twips sizes and places stored with forms into widget geometry, and shows, places and
 * closes windows on the desktop. Twips are converted through the core twips helpers; frameTwips
 * and clientTwips work out how much of a stored outer size is frame. screenPlace does the
 * arithmetic of centring and clamping that centreOnScreen applies to a real window and screen.
 */
#include "platform/ui/FormLayout.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

namespace qel {

void placeTwips(QWidget *control, const TwipsRect &rect)
{
    control->setGeometry(rect.toPixels());
}

void resizeTwips(QWidget *window, int widthTwips, int heightTwips)
{
    window->resize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
}

void resizeTwipsBelowMenu(QMainWindow *window, int widthTwips, int heightTwips)
{
    resizeTwips(window, widthTwips, heightTwips);
    // Grown after the twips resize by the menu bar's preferred height, so the client area below it
    // keeps the full twips height.
    window->resize(window->width(), window->height() + window->menuBar()->sizeHint().height());
}

TwipsSize frameTwips(FormBorder border)
{
    // fixed borders are 3 pixels a side, sizable ones 4; the caption with its edge takes 20 pixels
    constexpr int FixedSides = 2 * 3 * TwipsPerPixel;
    constexpr int SizableSides = 2 * 4 * TwipsPerPixel;
    constexpr int Caption = 20 * TwipsPerPixel;
    switch (border) {
    case FormBorder::FixedToolWindow:
    case FormBorder::Fixed:
        // A fixed border gives 6 pixels of width and 26 of height, counted in twips.
        return {FixedSides, Caption + FixedSides};
    case FormBorder::SizableToolWindow:
    case FormBorder::Sizable:
        return {SizableSides, Caption + SizableSides};
    }
    // Reached only for a value outside the enum; it counts as having no frame.
    return {};
}

TwipsSize clientTwips(TwipsSize outer, FormBorder border, std::initializer_list<TwipsRect> controls, int margin)
{
    const TwipsSize frame = frameTwips(border);
    TwipsSize client {outer.width - frame.width, outer.height - frame.height};
    for (const TwipsRect &control : controls) {
        // The right edge plus margin: a control at left 120, width 1000, with margin 120, needs a
        // client width of at least 1240.
        client.width = std::max(client.width, control.left + control.width + margin);
        client.height = std::max(client.height, control.top + control.height + margin);
    }
    return client;
}

void showOrRaise(QWidget *window)
{
    // A minimised window is not merely raised but restored through showNormal below.
    if (window->isVisible() && !window->isMinimized()) {
        window->raise();
        window->activateWindow();
        return;
    }
    window->showNormal();
    window->raise();
    window->activateWindow();
}

QRect screenPlace(const QRect &frame, const QSize &smallest, const QRect &available)
{
    // Shrunk to the available size, then grown back to the smallest, so the smallest size wins on
    // a small screen.
    QRect place(frame.topLeft(), frame.size().boundedTo(available.size()).expandedTo(smallest));
    place.moveCenter(available.center());
    // Centring a window taller than the area puts its top above it: height 1200 in 0 to 1039 gives
    // top 519 - 599 = -80, clamped here to 0.
    place.moveLeft(std::max(place.left(), available.left()));
    place.moveTop(std::max(place.top(), available.top()));
    return place;
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect frame = window->frameGeometry();
    // the title bar and borders around the window's own rectangle
    const QSize edges = frame.size() - window->size();
    const QRect place = screenPlace(frame, window->minimumSize() + edges, screen->availableGeometry());
    // Resized only when screenPlace changed the size, so a window that fits keeps its size.
    if (place.size() != frame.size())
        window->resize(place.size() - edges);
    window->move(place.topLeft());
}

QRect keptInside(QRect frame, const QRect &area)
{
    // the left and top edges win where the frame is larger than the area
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
    return frame;
}

void closeOnEscape(QWidget *window)
{
    // Parented to the window, so the shortcut is deleted with it.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    // Active while focus is anywhere within this window, not only on the window itself.
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

QString arrayName(const QString &name, int index)
{
    // Name first, then the index in parentheses: "lblStatus" and 0 give "lblStatus(0)".
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

QFont formFont(const QString &family, double points, bool bold)
{
    // The family may be any name; substitutions set by mapSystemFonts decide the face actually
    // drawn.
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace qel
