/*
 * Tests cBorders, which gives a window one of four border styles (0 flat, 1 thin sunken, 2 sunken,
 * 3 raised, as the cases name them) by keeping an eight-slot record for it, rewriting its window
 * styles and hooking messages through its engine. The tests call SetBorder and ReSetBorder, or end
 * an instance or a widget. They then read back the record store, the key-to-index list and the
 * hooked message tables, and compare grabbed widget images with the lines BorderLines computes.
 * Reports go to a fake message box and a recording event log, so a test can assert that nothing
 * was shown.
 */
#include "controls/cBorders/cBorders.h"

#include "controls/cBorders/BorderDrawing.h"
#include "platform/draw/PixelCanvas.h"
#include "platform/hook/WindowStyles.h"
#include "tests/controls/cBorders/BorderPixels.h"
#include "tests/controls/cBorders/RecordingEventLog.h"
#include "tests/support/FakeMessageBox.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace qel;
using bordertest::pixelMap;

namespace {


// Each test gets a fresh cBorders wired to a fake message box and a recording event log, so error
// reports can be asserted on instead of being shown.
class cBordersTest : public ::testing::Test
{
protected:
    // Installs the classic colour table so that system colours read during SetBorder and painting
    // have fixed values. TearDown passes nullopt to drop it again, including after a test that
    // swapped in its own table.
    void SetUp() override { SysColors::setTable(SysColors::classicTable()); }
    void TearDown() override { SysColors::setTable(std::nullopt); }

    static WindowHandle handle(QWidget *widget) { return WindowHandles::Of(widget); }
    // The index key of a window is "h" followed by the handle in decimal, so handle 1234 gives
    // "h1234". borderIndex and engine keys are compared against it.
    static QString key(QWidget *widget) { return QStringLiteral("h") + QString::number(handle(widget)); }
    // A frame one pixel wide: the one-pixel border style.
    static void makeBorder(QFrame &frame)
    {
        frame.setFrameStyle(QFrame::Box | QFrame::Plain);
        frame.setLineWidth(1);
    }
    // Forwards to SetBorder with -1 for every colour not given, the value the pixel cases label
    // derived colours.
    void set(QWidget *widget, std::int32_t style, std::int32_t kind, std::int32_t shadow = -1,
        std::int32_t darkShadow = -1, std::int32_t highlight = -1, std::int32_t lightShadow = -1)
    {
        borders.SetBorder(handle(widget), style, kind, shadow, darkShadow, highlight, lightShadow);
    }
    // Copies the live part of a hooked message table: only the first count entries, with a
    // negative count clamped to zero. It returns an empty vector when the window has no table in
    // that slot.
    std::vector<std::int32_t> hooked(QWidget *widget, TableSlot slot) const
    {
        const std::optional<MessageTable> table = borders.engine().table(handle(widget), slot);
        if (!table)
            return {};
        return std::vector<std::int32_t>(table->entries.begin(), table->entries.begin() + std::max(table->count, 0));
    }
    // Reads the eight slots from the 1-based index i, so the first window's record is record(1)
    // and the second's is record(9). As the record test shows, slot 0 is kind * 256 + style, slots
    // 1 to 4 are shadow, highlight, dark shadow and light shadow, slot 5 is the saved style and
    // slot 7 is the handle.
    std::vector<std::intptr_t> record(int i) const
    {
        std::vector<std::intptr_t> values;
        for (int k = 0; k < 8; ++k)
            values.push_back(borders.recordSlot(i + k));
        return values;
    }

    // Declared before borders, so both are built before it and, by reverse destruction order,
    // still exist while borders is destroyed.
    qel::test::FakeMessageBox messages {QStringLiteral("translator")};
    bordertest::RecordingEventLog eventLog;
    cBorders borders {messages, eventLog};
};

// The pixels that the given border lines cover must carry their colours in the image.
void expectLinesIn(const QImage &image, const std::vector<BorderLine> &lines, QPoint offset = {})
{
    // Any pixel of the expected canvas still holding this marker counts as not covered by a line,
    // so a line drawn in exactly this colour would go unchecked.
    constexpr OleColor Untouched = 0x010203;
    PixelCanvas expected(image.size());
    expected.SetBackground(Untouched);
    DrawBorderLines(expected, lines);
    // Counts the compared pixels. The final check makes an empty line list fail instead of passing
    // with nothing compared.
    int covered = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const std::int64_t want = expected.GetPixel(x, y);
            if (want == Untouched)
                continue;
            ++covered;
            // offset maps canvas coordinates to image coordinates for lines that sit inside a
            // larger image.
            EXPECT_EQ(fromQRgb(image.pixel(x + offset.x(), y + offset.y())), OleColor(want)) << x << "," << y;
        }
    }
    EXPECT_GT(covered, 0);
}

} // namespace

TEST_F(cBordersTest, AStyleOutsideZeroToThreeChangesNothing)
{
    QFrame frame;
    makeBorder(frame);
    // 4 is one above the last style and -1 one below the first. Neither may create a record or an
    // index, start the engine or change the frame.
    for (const std::int32_t style : {4, -1}) {
        SCOPED_TRACE(style);
        set(&frame, style, 0);
        EXPECT_FALSE(borders.records().has_value());
        EXPECT_FALSE(borders.borderIndex().has_value());
        EXPECT_FALSE(borders.engine().isStarted());
        EXPECT_EQ(frame.frameWidth(), 1);
    }
}

TEST_F(cBordersTest, ARecordHoldsKindAndStyleTheColoursTheSavedStylesAndTheHandle)
{
    QFrame frame;
    makeBorder(frame);
    const std::int32_t savedStyle = GetWindowLong(handle(&frame), GWL_STYLE);
    // Colours are passed in the order shadow, dark shadow, highlight, light shadow, but stored as
    // shadow, highlight, dark shadow, light shadow, as the expected record shows.
    borders.SetBorder(handle(&frame), 2, 0, 0x111111, 0x222222, 0x333333, 0x444444);
    ASSERT_TRUE(borders.records().has_value());
    EXPECT_EQ(borders.records()->size(), 8u);
    EXPECT_EQ(record(1),
        (std::vector<std::intptr_t> {
            2, 0x111111, 0x333333, 0x222222, 0x444444, savedStyle, 0, std::intptr_t(handle(&frame))}));
    // The index pairs each window's key with the 1-based start of its record.
    EXPECT_EQ(*borders.borderIndex(), (std::vector<std::pair<QString, int>> {{key(&frame), 1}}));
    // a sunken border is the client edge
    EXPECT_EQ(GetWindowLong(handle(&frame), GWL_STYLE) & WS::BORDER, 0);
    EXPECT_EQ(GetWindowLong(handle(&frame), GWL_EXSTYLE), WS_EX::CLIENTEDGE);
    // The one-pixel frame loses its border style and gains the client edge, so its frame width
    // goes from 1 to 2.
    EXPECT_EQ(frame.frameWidth(), 2);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(cBordersTest, TheClassesOwnMarkersFromACallerBecomeBlack)
{
    QFrame frame;
    // -3 and -4 are the values the class writes itself as markers. When a caller passes them, each
    // such colour is stored as 0, black.
    borders.SetBorder(handle(&frame), 3, 0, -3, -4, -4, -3);
    EXPECT_EQ(record(1)[1], 0);
    EXPECT_EQ(record(1)[2], 0);
    EXPECT_EQ(record(1)[3], 0);
    EXPECT_EQ(record(1)[4], 0);
}

TEST_F(cBordersTest, EachKindHooksItsMessages)
{
    struct Case
    {
        const char *name;
        std::int32_t kind;
        bool clientEdge; // of a text box
        std::vector<std::int32_t> before;
        std::vector<std::int32_t> after;
    };
    const std::int32_t edit = WM::CTLCOLOREDIT;
    const std::int32_t list = WM::CTLCOLORLISTBOX;
    // Maps each kind to the messages hooked before and after the window's own handling. Kind 4
    // depends on whether the text box has a client edge, and an unknown kind such as 9 gets the
    // same NCPAINT hook as kind 3. Each control is unhooked before it is destroyed, so the next
    // case starts from an empty store.
    const Case cases[] = {
        {"painted control", 1, false, {edit, list}, {WM::PAINT}},
        {"item-drawn control", 2, false, {edit}, {WM::DRAWITEM}},
        {"list", 3, false, {}, {WM::NCPAINT}},
        {"text box with a client edge", 4, true, {}, {WM::NCPAINT}},
        {"text box without one", 4, false, {edit, list}, {WM::PAINT}},
        {"any other control", 9, false, {}, {WM::NCPAINT}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit control;
        control.setFrame(c.clientEdge);
        set(&control, 2, c.kind);
        EXPECT_EQ(hooked(&control, TableSlot::Before), c.before);
        EXPECT_EQ(hooked(&control, TableSlot::After), c.after);
        borders.ReSetBorder(handle(&control), false);
    }
}

TEST_F(cBordersTest, StylesChangeByKindAndStyle)
{
    struct Case
    {
        const char *name;
        std::int32_t kind;
        bool clientEdge;
        std::int32_t style;
        bool border; // afterwards
        bool edge;
    };
    // For kind 0 and for a text box with an edge, flat and thin sunken leave only the border
    // style, while sunken and raised leave only the client edge. A text box without an edge gets
    // no style for flat and the border for sunken. Kinds 1 and 2 keep the client edge they started
    // with.
    const Case cases[] = {
        {"flat", 0, true, 0, true, false},
        {"thin sunken", 0, false, 1, true, false},
        {"sunken", 0, false, 2, false, true},
        {"raised", 0, true, 3, false, true},
        {"text box with an edge, flat", 4, true, 0, true, false},
        {"text box with an edge, raised", 4, true, 3, false, true},
        {"text box without an edge, flat", 4, false, 0, false, false},
        {"text box without an edge, sunken", 4, false, 2, true, false},
        {"painted control keeps its styles", 1, true, 0, false, true},
        {"item-drawn control keeps its styles", 2, true, 3, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit control;
        control.setFrame(c.clientEdge);
        set(&control, c.style, c.kind);
        EXPECT_EQ((GetWindowLong(handle(&control), GWL_STYLE) & WS::BORDER) != 0, c.border);
        EXPECT_EQ(GetWindowLong(handle(&control), GWL_EXSTYLE) == WS_EX::CLIENTEDGE, c.edge);
        borders.ReSetBorder(handle(&control), false);
    }
}

TEST_F(cBordersTest, ASecondCallStartsFromTheFirstCallsStylesAndKeepsItsHooks)
{
    QFrame frame;
    makeBorder(frame);
    const std::int32_t savedStyle = GetWindowLong(handle(&frame), GWL_STYLE);
    set(&frame, 2, 0);
    EXPECT_EQ(frame.frameWidth(), 2);
    set(&frame, 0, 1); // another kind too: the first call's hooks stay
    EXPECT_EQ(borders.records()->size(), 8u);
    // A painted control (kind 1) records a flat request as style 2, so slot 0 holds 1 * 256 + 2 =
    // 258. The change of kind leaves the saved style and the first call's hooks (NCPAINT after,
    // nothing before) as they were.
    EXPECT_EQ(record(1)[0], 1 * 256 + 2);
    EXPECT_EQ(record(1)[5], savedStyle);
    EXPECT_EQ(hooked(&frame, TableSlot::After), (std::vector<std::int32_t> {WM::NCPAINT}));
    EXPECT_TRUE(hooked(&frame, TableSlot::Before).empty());
    set(&frame, 1, 0);
    // from the saved one-pixel border: the border stays, no client edge
    EXPECT_EQ(frame.frameWidth(), 1);
    // Thin sunken on kind 0 gives 0 * 256 + 1 = 1.
    EXPECT_EQ(record(1)[0], 1);
}

TEST_F(cBordersTest, FlatAndThinSunkenOnPaintedControlsTakeTheControlsColourInside)
{
    QLineEdit control;
    set(&control, 1, 1, 0x0000AA, 0x00BB00, 0xCC0000, 0x0D0D0D);
    // Thin sunken on a painted control is stored as style 2. Shadow and highlight go into slots 1
    // and 2, and slots 3 and 4 get the DcBackground and LineBefore markers in place of the dark
    // shadow and light shadow.
    EXPECT_EQ(record(1)[0], 1 * 256 + 2);
    EXPECT_EQ(record(1)[1], 0x0000AA);
    EXPECT_EQ(record(1)[2], 0xCC0000);
    EXPECT_EQ(record(1)[3], BorderColour::DcBackground);
    EXPECT_EQ(record(1)[4], BorderColour::LineBefore);
    set(&control, 0, 1, 0x0000AA, 0x00BB00, 0xCC0000, 0x0D0D0D);
    EXPECT_EQ(record(1)[2], 0x0000AA); // one colour all round
    // the flat border's markers stand for the window frame on both of its lines
    set(&control, 0, 1, -2, -2, -2, -2);
    // -2 on the flat border resolves to COLOR_WINDOWFRAME of the installed table, stored as its
    // 32-bit value widened to intptr_t.
    EXPECT_EQ(record(1)[1], std::intptr_t(std::int32_t(systemColorRef(COLOR_WINDOWFRAME))));
    EXPECT_EQ(record(1)[2], record(1)[1]);
}

TEST_F(cBordersTest, AListWithWholeItemHeightsGrowsByTwiceTheAddedBorderWidth)
{
    struct Case
    {
        const char *name;
        bool noIntegralHeight;
        int grows;
    };
    // Going from flat (frame 1) to sunken (frame 2) adds one pixel on each side. A list that keeps
    // whole item heights grows by 2 * 1 = 2, while one with NOINTEGRALHEIGHT stays at 60. Width
    // and position stay the same in both cases.
    const Case cases[] = {{"whole-item heights", false, 2}, {"free heights", true, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        auto *list = new QListWidget(&parent);
        list->setGeometry(10, 10, 80, 60);
        if (c.noIntegralHeight)
            SetWindowLong(handle(list), GWL_STYLE, GetWindowLong(handle(list), GWL_STYLE) | LBS::NOINTEGRALHEIGHT);
        set(list, 0, 3);
        EXPECT_EQ(list->frameWidth(), 1);
        EXPECT_EQ(list->height(), 60);
        set(list, 2, 3);
        EXPECT_EQ(list->frameWidth(), 2);
        EXPECT_EQ(list->height(), 60 + c.grows);
        EXPECT_EQ(list->width(), 80);
        EXPECT_EQ(list->pos(), QPoint(10, 10));
        borders.ReSetBorder(handle(list), false);
    }
}

TEST_F(cBordersTest, AWindowWithBothBordersShiftsByOnePixelAndBack)
{
    QWidget parent;
    parent.move(200, 100);
    auto *frame = new QFrame(&parent);
    frame->setGeometry(10, 20, 50, 30);
    SetWindowLong(handle(frame), GWL_STYLE, WS::BORDER);
    SetWindowLong(handle(frame), GWL_EXSTYLE, WS_EX::CLIENTEDGE);
    // The border and the client edge together make the frame 3 wide.
    ASSERT_EQ(frame->frameWidth(), 3);
    set(frame, 2, 0);
    // Sunken keeps only the client edge, so the frame is 2 wide. The window moves one pixel right
    // and down, from (10, 20) to (11, 21), at the same 50 by 30 size.
    EXPECT_EQ(frame->geometry(), QRect(11, 21, 50, 30));
    EXPECT_EQ(frame->frameWidth(), 2);
    // ReSetBorder with true undoes both changes: the window returns to (10, 20) with its
    // three-pixel frame.
    borders.ReSetBorder(handle(frame), true);
    EXPECT_EQ(frame->geometry(), QRect(10, 20, 50, 30));
    EXPECT_EQ(frame->frameWidth(), 3);
}

TEST_F(cBordersTest, ReSetBorderGivesTheStylesBackAndEndsTheHook)
{
    QFrame frame;
    makeBorder(frame);
    set(&frame, 3, 0);
    ASSERT_EQ(frame.frameWidth(), 2);
    // Restores the saved one-pixel border style, drops the record store and the index altogether,
    // and removes the window from the engine.
    borders.ReSetBorder(handle(&frame), true);
    EXPECT_EQ(frame.frameWidth(), 1);
    EXPECT_EQ(GetWindowLong(handle(&frame), GWL_STYLE) & WS::BORDER, WS::BORDER);
    EXPECT_FALSE(borders.records().has_value());
    EXPECT_FALSE(borders.borderIndex().has_value());
    EXPECT_TRUE(borders.engine().keys().isEmpty());
    // nothing recorded any more: nothing happens, nothing is reported
    borders.ReSetBorder(handle(&frame), true);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(cBordersTest, RemovingARecordMovesTheLastIntoItsPlace)
{
    QFrame a, b, c;
    set(&a, 0, 0, 0xA);
    set(&b, 0, 0, 0xB);
    set(&c, 0, 0, 0xC);
    // Records are eight slots long, so the three windows start at 1, 9 and 17.
    EXPECT_EQ(
        *borders.borderIndex(), (std::vector<std::pair<QString, int>> {{key(&a), 1}, {key(&b), 9}, {key(&c), 17}}));
    // Removing the first record moves the last one, c, into slots 1 to 8 and updates c's index
    // entry to 1. b stays at 9 and the store shrinks to 16 slots.
    borders.ReSetBorder(handle(&a), false);
    EXPECT_EQ(*borders.borderIndex(), (std::vector<std::pair<QString, int>> {{key(&c), 1}, {key(&b), 9}}));
    EXPECT_EQ(borders.records()->size(), 16u);
    EXPECT_EQ(record(1)[1], 0xC);
    EXPECT_EQ(record(1)[7], std::intptr_t(handle(&c)));
    EXPECT_EQ(record(9)[1], 0xB);
    // the moved window is still found
    borders.ReSetBorder(handle(&c), false);
    // c is found at its new start 1, so removing it moves b, now the last record, down to 1.
    EXPECT_EQ(*borders.borderIndex(), (std::vector<std::pair<QString, int>> {{key(&b), 1}}));
    EXPECT_EQ(record(1)[1], 0xB);
    // the last record simply goes
    set(&a, 0, 0, 0xA);
    // a is added at 9 as the last record, so removing it needs no move.
    borders.ReSetBorder(handle(&a), false);
    EXPECT_EQ(*borders.borderIndex(), (std::vector<std::pair<QString, int>> {{key(&b), 1}}));
    EXPECT_EQ(borders.records()->size(), 8u);
    // removing the only window drops the index; then nothing is found
    borders.ReSetBorder(handle(&b), false);
    // With no window left the index becomes nullopt. ReSetBorder on a window without a record then
    // does nothing and shows no message.
    EXPECT_FALSE(borders.borderIndex().has_value());
    borders.ReSetBorder(handle(&c), false);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(cBordersTest, AWindowThatIsNoWindowIsReportedAndKeepsNoRecord)
{
    // The handle of a widget destroyed at the end of the inner block names no window any more.
    WindowHandle gone = 0;
    {
        QFrame frame;
        gone = handle(&frame);
    }
    // SetBorder rejects the handle with one critical, OK-only message titled after BeginSubclass.
    // It writes one event-log line and stores nothing.
    borders.SetBorder(gone, 2, 0, -1, -1, -1, -1);
    EXPECT_FALSE(borders.records().has_value());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front(),
        (MessageRequest {QStringLiteral("Invalid window handle."), MsgButtons::OkOnly, MsgIcon::Critical,
            QStringLiteral("Error in cBorders.BeginSubclass")}));
    EXPECT_EQ(eventLog.entries, QStringList {QStringLiteral("cBorders.BeginSubclass: Invalid window handle")});
}

TEST_F(cBordersTest, AWindowThatGoesAwayLosesItsRecord)
{
    QFrame kept;
    auto *transient = new QFrame;
    set(transient, 2, 0);
    set(&kept, 2, 0);
    // transient was first (index 1) and kept second (index 9). Deleting transient removes its
    // record without a message, and kept moves into index 1 just as it would after ReSetBorder.
    delete transient;
    EXPECT_EQ(*borders.borderIndex(), (std::vector<std::pair<QString, int>> {{key(&kept), 1}}));
    EXPECT_EQ(borders.engine().keys(), QStringList {key(&kept)});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(cBordersTest, TheEndOfAnInstanceGivesEveryWindowItsStylesBack)
{
    QFrame a, b;
    makeBorder(a);
    {
        cBorders local(messages, eventLog);
        local.SetBorder(handle(&a), 2, 0, -1, -1, -1, -1);
        // Flat gives b, which has no frame, a one-pixel border.
        local.SetBorder(handle(&b), 0, 0, -1, -1, -1, -1);
        EXPECT_EQ(a.frameWidth(), 2);
        EXPECT_EQ(b.frameWidth(), 1);
    }
    // Destroying the instance restores each window's saved styles: a goes back from 2 to 1 and b
    // from 1 to 0.
    EXPECT_EQ(a.frameWidth(), 1);
    EXPECT_EQ(b.frameWidth(), 0);
    {
        // an instance that never hooked a window ends quietly
        cBorders unused(messages, eventLog);
    }
    // Neither that restore nor an instance that hooked nothing shows a message.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(cBordersTest, RaisedWithDerivedColoursIsDrawnOverTheFrame)
{
    QFrame frame;
    makeBorder(frame);
    frame.resize(6, 5);
    set(&frame, 3, 0, -1, -1, -1, -1);
    // W is white, and D (0x262626) and L (0xD9D9D9) are the two derived greys. On the 6 by 5 frame
    // the outer ring is white on the top and left and D on the right and bottom. The inner ring is
    // L on the top and left and white on the right and bottom. The inside pixels of row 2 are not
    // checked.
    const auto rows = pixelMap(frame.grab().toImage(), {{White, 'W'}, {0x262626, 'D'}, {0xD9D9D9, 'L'}});
    EXPECT_EQ(rows[0], "WWWWWD");
    EXPECT_EQ(rows[1], "WLLLWD");
    EXPECT_EQ(rows[2].front(), 'W');
    EXPECT_EQ(rows[2].substr(1, 1), "L");
    EXPECT_EQ(rows[2].substr(4), "WD");
    EXPECT_EQ(rows[3], "WWWWWD");
    EXPECT_EQ(rows[4], "DDDDDD");
}

TEST_F(cBordersTest, BordersDrawnOverAFrameMatchTheirLines)
{
    struct Case
    {
        const char *name;
        std::int32_t style;
        BorderColours colours;
    };
    const Case cases[] = {
        {"flat in the window-frame colour", 0, {-2, 0, 0, 0}},
        {"flat in a colour", 0, {0x00D88D43, 0, 0, 0}},
        {"thin sunken", 1, {0x0000AA, 0x00BB00, 0, 0}},
        {"sunken, system colours", 2, {-2, -2, -2, -2}},
        {"sunken, derived colours", 2, {0x8040C0, -1, -1, -1}},
        {"raised, system colours", 3, {-2, -2, -2, -2}},
    };
    // A copy of the classic table with COLOR_WINDOWFRAME set to rgb(1, 2, 3) replaces the
    // fixture's table for this test only. TearDown still clears it.
    SysColorTable table = SysColors::classicTable();
    table[COLOR_WINDOWFRAME] = rgb(1, 2, 3);
    SysColors::setTable(table);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFrame frame;
        frame.resize(23, 14);
        borders.SetBorder(handle(&frame), c.style, 0, c.colours.Shadow, c.colours.DarkShadow, c.colours.Highlight,
            c.colours.LightShadow);
        // BorderLines computes the expected lines for the same style, size and colours, with White
        // as its last argument. expectLinesIn compares only the pixels those lines cover.
        expectLinesIn(frame.grab().toImage(), BorderLines(c.style, QSize(23, 14), c.colours, White));
        borders.ReSetBorder(handle(&frame), false);
    }
}

TEST_F(cBordersTest, APaintedControlsInnerRingTakesTheColourItsEditAsksFor)
{
    QWidget control;
    control.resize(20, 12);
    auto *edit = new QLineEdit(&control);
    edit->setFrame(false);
    edit->setGeometry(4, 4, 12, 4);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, QColor(0, 0xAA, 0));
    edit->setPalette(palette);
    QPalette own = control.palette();
    // The Window colour (0x66, 0x55, 0x44) appears as 0x445566 in the expected lines, because an
    // OleColor holds blue, green, red from the high byte to the low.
    own.setColor(QPalette::Window, QColor(0x66, 0x55, 0x44));
    control.setPalette(own);
    set(&control, 0, 1, 0x0000AA, 0, 0, 0);
    // the first paint knows no colour yet: the drawing surface's background, the control's own
    expectLinesIn(control.grab().toImage(), BorderLines(2, QSize(20, 12), {0x0000AA, 0x0000AA, -3, -4}, 0x445566));
    // the edit asked while it painted; from the next paint on the ring has its colour
    EXPECT_EQ(record(1)[3], 0x00AA00);
    // The edit's Base colour, QColor(0, 0xAA, 0), was written into record slot 3 when the edit
    // painted. The second grab therefore draws the inner ring in 0x00AA00.
    expectLinesIn(control.grab().toImage(), BorderLines(2, QSize(20, 12), {0x0000AA, 0x0000AA, 0x00AA00, -4}, White));
}

TEST_F(cBordersTest, AnItemDrawnControlsBorderGoesOntoItsFirstChild)
{
    QWidget control;
    control.resize(10, 8);
    auto *child = new QWidget(&control);
    // The child covers the whole 10 by 8 control, so the raised lines can only show if they are
    // drawn onto it.
    child->setGeometry(0, 0, 10, 8);
    set(&control, 3, 2, -1, -1, -1, -1);
    expectLinesIn(control.grab().toImage(), BorderLines(3, QSize(10, 8), {-1, -1, -1, -1}, White));
}

TEST_F(cBordersTest, ATextBoxWithoutAnEdgeIsPaintedAfterItsOwnPaint)
{
    QLineEdit edit;
    edit.setFrame(false);
    edit.resize(30, 12);
    set(&edit, 1, 4, 0x0000AA, 0, 0x00BB00, 0);
    // Kind 4 on a text box without an edge leaves its frame off. The thin sunken lines in shadow
    // and highlight are drawn after the edit's own paint, so they are visible in the grab.
    EXPECT_FALSE(edit.hasFrame());
    expectLinesIn(edit.grab().toImage(), BorderLines(1, QSize(30, 12), {0x0000AA, 0x00BB00, 0, 0}, White));
}
