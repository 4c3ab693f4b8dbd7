/*
 * Checks that `GetWindowLong` and `SetWindowLong`, on a handle from `WindowHandles::Of`, read and
 * write a widget's frame and state as style bits. `WS::BORDER` counts one pixel and
 * `WS_EX::CLIENTEDGE` two, so both together give a frame width of 3, and `GetSystemMetrics`
 * reports the same 1 and 2. Bits with no widget meaning round-trip. Bits that tell widget state
 * are read from the widget and ignored on write. A handle whose widget is gone reads as zero and
 * changes nothing. `SetWindowPos`, `GetWindowRect` and `ScreenToClient` are checked against widget
 * geometry.
 */
#include "platform/hook/WindowStyles.h"

#include <QFrame>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace qel;

TEST(WindowStyles, AFramesWidthTellsItsBorderBits)
{
    struct Case
    {
        const char *name;
        int shape;
        int lineWidth;
        std::int32_t style;
        std::int32_t exStyle;
    };
    // A one-pixel plain box maps to `WS::BORDER`, a sunken win panel to `WS_EX::CLIENTEDGE`, and a
    // three-pixel sunken panel to both, 1 + 2.
    const Case cases[] = {
        {"no frame", QFrame::NoFrame, 1, 0, 0},
        {"plain box one pixel", QFrame::Box | QFrame::Plain, 1, WS::BORDER, 0},
        {"win panel", QFrame::WinPanel | QFrame::Sunken, 1, 0, WS_EX::CLIENTEDGE},
        {"panel three pixels", QFrame::Panel | QFrame::Sunken, 3, WS::BORDER, WS_EX::CLIENTEDGE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFrame frame;
        frame.setFrameStyle(c.shape);
        frame.setLineWidth(c.lineWidth);
        const WindowHandle hwnd = WindowHandles::Of(&frame);
        // Only the border bit is compared, since the style also carries state bits such as
        // `WS::CHILD`.
        EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE) & WS::BORDER, c.style);
        EXPECT_EQ(GetWindowLong(hwnd, GWL_EXSTYLE), c.exStyle);
    }
}

TEST(WindowStyles, WrittenBorderBitsSetTheFrameWidth)
{
    const std::tuple<std::int32_t, std::int32_t, int> cases[] = {
        {0, 0, 0},
        {WS::BORDER, 0, 1},
        {0, WS_EX::CLIENTEDGE, 2},
        {WS::BORDER, WS_EX::CLIENTEDGE, 3},
    };
    for (const auto &[style, exStyle, width] : cases) {
        SCOPED_TRACE(width);
        QFrame frame;
        const WindowHandle hwnd = WindowHandles::Of(&frame);
        SetWindowLong(hwnd, GWL_EXSTYLE, exStyle);
        // `LBS::NOINTEGRALHEIGHT` has no frame meaning and only shows that extra bits are kept.
        // `WS::VISIBLE` is masked off on the read below because it follows the widget's own state.
        SetWindowLong(hwnd, GWL_STYLE, style | LBS::NOINTEGRALHEIGHT);
        EXPECT_EQ(frame.frameWidth(), width);
        EXPECT_EQ(FrameWidth(style, exStyle), width);
        // the written bits read back as they were written
        EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE) & ~WS::VISIBLE, style | LBS::NOINTEGRALHEIGHT);
        EXPECT_EQ(GetWindowLong(hwnd, GWL_EXSTYLE), exStyle);
    }
}

TEST(WindowStyles, AnEditsFrameIsAClientEdge)
{
    QLineEdit edit;
    const WindowHandle hwnd = WindowHandles::Of(&edit);
    EXPECT_EQ(GetWindowLong(hwnd, GWL_EXSTYLE), WS_EX::CLIENTEDGE);
    // Writing 0 returns the previous value, `CLIENTEDGE`, and drops the line edit's frame.
    EXPECT_EQ(SetWindowLong(hwnd, GWL_EXSTYLE, 0), WS_EX::CLIENTEDGE);
    EXPECT_FALSE(edit.hasFrame());
}

TEST(WindowStyles, StateBitsTellTheWidgetAndAreNotWritten)
{
    QWidget parent;
    auto *child = new QWidget(&parent);
    child->setEnabled(false);
    const WindowHandle hwnd = WindowHandles::Of(child);
    EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE) & (WS::CHILD | WS::DISABLED), WS::CHILD | WS::DISABLED);
    EXPECT_EQ(GetWindowLong(WindowHandles::Of(&parent), GWL_STYLE) & WS::CHILD, 0);
    // `WS::BORDER` is written without `WS::DISABLED`, yet the child stays disabled and the bit
    // still reads back, since state bits are taken from the widget.
    SetWindowLong(hwnd, GWL_STYLE, WS::BORDER);
    EXPECT_FALSE(child->isEnabled());
    EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE) & (WS::BORDER | WS::DISABLED), WS::BORDER | WS::DISABLED);
}

TEST(WindowStyles, AHandleThatIsNoWindowReadsAndWritesNothing)
{
    // The handle is taken inside the block and used after its widget is destroyed.
    WindowHandle gone = 0;
    {
        QWidget widget;
        gone = WindowHandles::Of(&widget);
    }
    EXPECT_EQ(GetWindowLong(gone, GWL_STYLE), 0);
    EXPECT_EQ(SetWindowLong(gone, GWL_STYLE, WS::BORDER), 0);
    EXPECT_FALSE(GetWindowRect(gone).has_value());
    EXPECT_FALSE(SetWindowPos(gone, 0, 0, 1, 1, 0));
    EXPECT_FALSE(InvalidateWindow(gone));
    // With no window behind the handle, the point comes back unchanged.
    EXPECT_EQ(ScreenToClient(gone, QPoint(3, 4)), QPoint(3, 4));
}

TEST(WindowStyles, SetWindowPosMovesAndSizesUnlessTheFlagsSayNot)
{
    // `SWP::NOSIZE` keeps the old 50 x 60 size and `SWP::NOMOVE` keeps the old position 1, 2. With
    // both, plus `SWP::FRAMECHANGED`, the geometry stays as it was while the call still succeeds.
    const std::tuple<unsigned, QRect> cases[] = {
        {0, QRect(7, 8, 30, 40)},
        {SWP::NOSIZE, QRect(7, 8, 50, 60)},
        {SWP::NOMOVE, QRect(1, 2, 30, 40)},
        {SWP::NOSIZE | SWP::NOMOVE | SWP::FRAMECHANGED, QRect(1, 2, 50, 60)},
    };
    for (const auto &[flags, expected] : cases) {
        SCOPED_TRACE(flags);
        QWidget parent;
        auto *child = new QWidget(&parent);
        child->setGeometry(1, 2, 50, 60);
        EXPECT_TRUE(SetWindowPos(WindowHandles::Of(child), 7, 8, 30, 40, flags));
        EXPECT_EQ(child->geometry(), expected);
    }
}

TEST(WindowStyles, TheWindowRectangleMapsBackToTheParentsCoordinates)
{
    QWidget parent;
    parent.move(100, 50);
    auto *child = new QWidget(&parent);
    child->setGeometry(7, 9, 20, 10);
    const std::optional<QRect> rect = GetWindowRect(WindowHandles::Of(child));
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(rect->size(), QSize(20, 10));
    // `GetWindowRect` gives screen coordinates, so converting its corner through the parent
    // returns the child's position 7, 9 whatever the parent's own offset.
    EXPECT_EQ(ScreenToClient(WindowHandles::Of(&parent), rect->topLeft()), QPoint(7, 9));
    // These are the widths the border bits stand for: 1 for `WS::BORDER` and 2 for
    // `WS_EX::CLIENTEDGE`.
    EXPECT_EQ(GetSystemMetrics(SM_CYBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CYEDGE), 2);
}
