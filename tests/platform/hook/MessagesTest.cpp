/*
 * Checks `MessageFromEvent`, which turns a Qt event for a widget into an optional message number
 * and fills in the wParam and lParam out-parameters. It also checks `MakeLParam`, `LowWord` and
 * `HighWord`, which pack two values into one parameter and take them out again. Each case pairs an
 * event with its expected message and both parameters, and runs under its name as a trace.
 */
#include "platform/hook/Messages.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace qel;

TEST(Messages, EventsMapToTheirMessageNumbersAndParameters)
{
    QWidget widget;
    struct Case
    {
        const char *name;
        std::unique_ptr<QEvent> event;
        // Empty when the event has no message.
        std::optional<std::uint32_t> message;
        std::intptr_t wParam;
        std::intptr_t lParam;
    };
    std::vector<Case> cases;
    // The mouse flags come from the buttons held and the modifiers, not from the button that
    // changed: a move with left held and shift gives `MK::LBUTTON | MK::SHIFT`, and lParam packs
    // the position 5, 7.
    cases.push_back({"move with left held and shift",
        std::make_unique<QMouseEvent>(
            QEvent::MouseMove, QPointF(5, 7), QPointF(5, 7), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier),
        WM::MOUSEMOVE, MK::LBUTTON | MK::SHIFT, MakeLParam(5, 7)});
    cases.push_back({"right press",
        std::make_unique<QMouseEvent>(
            QEvent::MouseButtonPress, QPointF(1, 2), QPointF(1, 2), Qt::RightButton, Qt::RightButton, Qt::NoModifier),
        WM::RBUTTONDOWN, MK::RBUTTON, MakeLParam(1, 2)});
    cases.push_back({"left double click",
        std::make_unique<QMouseEvent>(
            QEvent::MouseButtonDblClick, QPointF(0, 0), QPointF(0, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier),
        WM::LBUTTONDBLCLK, MK::LBUTTON, 0});
    cases.push_back({"leave", std::make_unique<QEvent>(QEvent::Leave), WM::MOUSELEAVE, 0, 0});
    // Two Qt events map to each of these messages: style and theme changes both give
    // `THEMECHANGED`, and both palette changes give `SYSCOLORCHANGE`.
    cases.push_back({"style change", std::make_unique<QEvent>(QEvent::StyleChange), WM::THEMECHANGED, 0, 0});
    cases.push_back({"theme change", std::make_unique<QEvent>(QEvent::ThemeChange), WM::THEMECHANGED, 0, 0});
    cases.push_back({"palette change", std::make_unique<QEvent>(QEvent::PaletteChange), WM::SYSCOLORCHANGE, 0, 0});
    cases.push_back({"application palette change", std::make_unique<QEvent>(QEvent::ApplicationPaletteChange),
        WM::SYSCOLORCHANGE, 0, 0});
    // The expected wParam 0x20 is the code of the space character, with lParam 1.
    cases.push_back({"space down",
        std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")), WM::KEYDOWN,
        0x20, 1});
    // The new size goes into lParam; the empty old size plays no part.
    cases.push_back(
        {"resize", std::make_unique<QResizeEvent>(QSize(80, 24), QSize()), WM::SIZE, 0, MakeLParam(80, 24)});
    cases.push_back({"enter has no message", std::make_unique<QEvent>(QEvent::Enter), std::nullopt, 0, 0});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both start at -1 so the checks prove `MessageFromEvent` writes them. The Enter case
        // expects 0 for both even though no message comes back.
        std::intptr_t wParam = -1;
        std::intptr_t lParam = -1;
        EXPECT_EQ(MessageFromEvent(&widget, c.event.get(), wParam, lParam), c.message);
        EXPECT_EQ(wParam, c.wParam);
        EXPECT_EQ(lParam, c.lParam);
    }
}

TEST(Messages, ParameterHalvesKeepTheirSigns)
{
    // -3 in the low half must come back as -3, not as a large positive number, so `LowWord` keeps
    // the sign.
    const std::intptr_t packed = MakeLParam(-3, 700);
    EXPECT_EQ(LowWord(packed), -3);
    EXPECT_EQ(HighWord(packed), 700);
}
