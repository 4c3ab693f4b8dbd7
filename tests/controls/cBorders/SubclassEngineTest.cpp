/*
 * Tests SubclassEngine, which hooks a window's messages and hands the ones listed in that window's
 * before and after MessageTable to an owner callback around the window's own handling. The
 * fixture's LoggingWidget logs its own handling, such as "window move". The owner callback logs
 * "before N" or "after N" and then runs react, so the log shows the order of the calls. Errors go
 * to a FakeMessageBox and a RecordingEventLog, which expectReport checks together. The last test
 * calls the table functions TableAdd, TableDel and TableHas directly.
 */
#include "controls/cBorders/SubclassEngine.h"

#include "tests/controls/cBorders/RecordingEventLog.h"
#include "tests/platform/hook/HookTestWidgets.h"
#include "tests/support/FakeMessageBox.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace qel;

namespace {

using hooktest::Log;
using hooktest::LoggingWidget;
using hooktest::sendMove;

class SubclassEngineTest : public ::testing::Test
{
protected:
    // Records each message box request in shown, so tests can check the text, buttons, icon and
    // title.
    qel::test::FakeMessageBox messages {QStringLiteral("translator")};
    bordertest::RecordingEventLog eventLog;
    Log log;
    LoggingWidget widget {log};
    // Declared after widget, so member order guarantees that widget exists when its handle is
    // taken.
    WindowHandle hWnd = WindowHandles::Of(&widget);
    // Empty unless a test assigns it; the owner lambda checks it before calling, so by default the
    // owner only logs.
    OwnerProc react;
    // the owner logs each message it sees; a test may add to what it does
    SubclassEngine engine {QStringLiteral("cBorders"),
        [this](bool bBefore, bool &bHandled, std::intptr_t &lReturn, WindowHandle hWnd, std::uint32_t uMsg,
            std::intptr_t wParam, std::intptr_t lParam) {
            log.push_back((bBefore ? "before " : "after ") + std::to_string(uMsg));
            if (react)
                react(bBefore, bHandled, lReturn, hWnd, uMsg, wParam, lParam);
        },
        messages, eventLog};

    // Gives an empty MessageTable when the engine has no before table for the window, so count
    // reads as 0.
    MessageTable before() const { return engine.table(hWnd, TableSlot::Before).value_or(MessageTable {}); }
    // The box text gets a trailing period and the title "Error in cBorders." plus the routine. The
    // event log entry reads "cBorders.routine: message" without the period. Only the latest entry
    // of each is compared.
    void expectReport(const QString &routine, const QString &message, MsgIcon icon)
    {
        ASSERT_FALSE(messages.shown.empty());
        const MessageRequest expected {
            message + ".", MsgButtons::OkOnly, icon, QStringLiteral("Error in cBorders.") + routine};
        EXPECT_EQ(messages.shown.back(), expected);
        EXPECT_EQ(eventLog.entries.back(), QStringLiteral("cBorders.") + routine + ": " + message);
    }
};

} // namespace

TEST_F(SubclassEngineTest, TheOwnerSeesTheTablesMessagesBeforeAndAfterTheWindow)
{
    ASSERT_TRUE(engine.BeginSubclass(hWnd));
    // When::Both enters the message in both tables, so one move produces a before call, the
    // window's handling and an after call, in that order.
    engine.AddMsg(hWnd, WM::MOUSEMOVE, When::Both);
    sendMove(&widget);
    const std::string move = std::to_string(WM::MOUSEMOVE);
    EXPECT_EQ(log, (Log {"before " + move, "window move", "after " + move}));
    // Each subclassed window is keyed as "h" followed by its handle number.
    EXPECT_EQ(engine.keys(), QStringList {QStringLiteral("h") + QString::number(hWnd)});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SubclassEngineTest, AHandledBeforeMessageReachesNeitherTheWindowNorTheAfterHandler)
{
    // Setting bHandled in the before call ends dispatch there, so neither the window nor the after
    // handler logs anything.
    react = [](bool bBefore, bool &bHandled, std::intptr_t &lReturn, WindowHandle, std::uint32_t, std::intptr_t,
                std::intptr_t) {
        if (bBefore) {
            bHandled = true;
            lReturn = 7;
        }
    };
    ASSERT_TRUE(engine.BeginSubclass(hWnd));
    engine.AddMsg(hWnd, WM::MOUSEMOVE, When::Both);
    sendMove(&widget);
    EXPECT_EQ(log, (Log {"before " + std::to_string(WM::MOUSEMOVE)}));
}

// The second BeginSubclass fails with a Critical report, and the message added after the first
// still reaches the after handler.
TEST_F(SubclassEngineTest, SubclassingTheSameWindowTwiceIsReportedAndKeepsTheFirstHook)
{
    ASSERT_TRUE(engine.BeginSubclass(hWnd));
    engine.AddMsg(hWnd, WM::MOUSEMOVE, When::After);
    EXPECT_FALSE(engine.BeginSubclass(hWnd));
    expectReport(
        QStringLiteral("BeginSubclass"), QStringLiteral("Window handle is already subclassed"), MsgIcon::Critical);
    sendMove(&widget);
    EXPECT_EQ(log, (Log {"window move", "after " + std::to_string(WM::MOUSEMOVE)}));
}

TEST_F(SubclassEngineTest, FailuresAreReportedWithTheirRoutineMessageAndIcon)
{
    struct Case
    {
        const char *routine;
        const char *message;
        MsgIcon icon;
        std::function<void(SubclassEngine &, WindowHandle)> step;
    };
    // Takes the handle of a widget destroyed at the end of this block, so the handle names no live
    // window.
    WindowHandle gone = 0;
    {
        QWidget dead;
        gone = WindowHandles::Of(&dead);
    }
    // Starting the engine is what BeginSubclass does. Before that, EndSubclass, EndAllSubclass and
    // AddMsg report "hasn't been started". AddMsg does so under the routine name "m_Base =
    // MapWindowBlock" with a Critical icon.
    const Case cases[] = {
        {"EndSubclass", "Subclassing hasn't been started", MsgIcon::Exclamation,
            [](SubclassEngine &e, WindowHandle h) { e.EndSubclass(h); }},
        {"EndAllSubclass", "Subclassing hasn't been started", MsgIcon::Exclamation,
            [](SubclassEngine &e, WindowHandle) { e.EndAllSubclass(); }},
        {"m_Base = MapWindowBlock", "Subclassing hasn't been started", MsgIcon::Critical,
            [](SubclassEngine &e, WindowHandle h) { e.AddMsg(h, WM::PAINT, When::After); }},
        {"BeginSubclass", "Invalid window handle", MsgIcon::Critical,
            [gone](SubclassEngine &e, WindowHandle) { e.BeginSubclass(gone); }},
        {"m_Base = MapWindowBlock", "Window handle isn't subclassed", MsgIcon::Critical,
            [gone](SubclassEngine &e, WindowHandle h) {
                // Starts the engine on a live window first, so that the call on the dead handle
                // fails as not subclassed rather than as not started.
                e.BeginSubclass(h);
                e.CallOrigWndProc(gone, WM::PAINT, 0, 0);
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.routine);
        // A fresh box, log, window and engine for every case, so each step must produce exactly
        // one report of its own.
        qel::test::FakeMessageBox box(QStringLiteral("translator"));
        bordertest::RecordingEventLog entries;
        QWidget window;
        SubclassEngine fresh(
            QStringLiteral("cBorders"),
            [](bool, bool &, std::intptr_t &, WindowHandle, std::uint32_t, std::intptr_t, std::intptr_t) {}, box,
            entries);
        c.step(fresh, WindowHandles::Of(&window));
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown.front(),
            (MessageRequest {QString::fromLatin1(c.message) + ".", MsgButtons::OkOnly, c.icon,
                QStringLiteral("Error in cBorders.") + c.routine}));
        EXPECT_EQ(entries.entries,
            QStringList {QStringLiteral("cBorders.") + c.routine + ": " + QString::fromLatin1(c.message)});
    }
}

// With an empty OwnerProc, BeginSubclass fails with a Critical report and leaves the engine not
// started.
TEST_F(SubclassEngineTest, AnEngineWithoutAHandlerReportsTheMissingCallback)
{
    SubclassEngine orphan(QStringLiteral("cBorders"), OwnerProc {}, messages, eventLog);
    EXPECT_FALSE(orphan.BeginSubclass(hWnd));
    expectReport(QStringLiteral("BeginSubclass"), QStringLiteral("Callback method not found"), MsgIcon::Critical);
    EXPECT_FALSE(orphan.isStarted());
}

// MSG_ENTRIES distinct messages fill the table without a report. One more gives an Exclamation
// overflow report and is dropped, so the last entry is still 0x400 + MSG_ENTRIES.
TEST_F(SubclassEngineTest, AThirtyThirdMessageOverflowsAndLeavesTheTableFull)
{
    ASSERT_TRUE(engine.BeginSubclass(hWnd));
    for (int k = 1; k <= MSG_ENTRIES; ++k)
        engine.AddMsg(hWnd, 0x400 + k, When::Before);
    EXPECT_TRUE(messages.shown.empty());
    engine.AddMsg(hWnd, 0x500, When::Before);
    expectReport(QStringLiteral("TableAddMsg"),
        QStringLiteral(
            "Message table overflow. Either raise MSG_ENTRIES or hook ALL_MESSAGES instead of single messages"),
        MsgIcon::Exclamation);
    EXPECT_EQ(before().count, MSG_ENTRIES);
    EXPECT_EQ(before().entries.back(), 0x400 + MSG_ENTRIES);
}

// DelMsg sets the entry to 0 but keeps count at 2. The next AddMsg fills that freed place at index
// 0 instead of appending, so count stays 2.
TEST_F(SubclassEngineTest, ARemovedMessagesPlaceTakesTheNextOneAndTheCountStays)
{
    ASSERT_TRUE(engine.BeginSubclass(hWnd));
    engine.AddMsg(hWnd, WM::PAINT, When::Before);
    engine.AddMsg(hWnd, WM::MOUSEMOVE, When::Before);
    engine.DelMsg(hWnd, WM::PAINT, When::Before);
    EXPECT_EQ(before().count, 2);
    EXPECT_EQ(before().entries[0], 0);
    engine.AddMsg(hWnd, WM::NCPAINT, When::Before);
    EXPECT_EQ(before().count, 2);
    EXPECT_EQ(before().entries[0], std::int32_t(WM::NCPAINT));
    EXPECT_EQ(before().entries[1], std::int32_t(WM::MOUSEMOVE));
    EXPECT_TRUE(messages.shown.empty());
}

// 0x405 was the fifth message added, so deleting it frees index 4. A full table then takes
// MOUSEMOVE there with no overflow, and the message is dispatched.
TEST_F(SubclassEngineTest, AFullTableWithAFreedPlaceTakesAnotherMessage)
{
    ASSERT_TRUE(engine.BeginSubclass(hWnd));
    for (int k = 1; k <= MSG_ENTRIES; ++k)
        engine.AddMsg(hWnd, 0x400 + k, When::After);
    engine.DelMsg(hWnd, 0x405, When::After);
    engine.AddMsg(hWnd, WM::MOUSEMOVE, When::After);
    EXPECT_TRUE(messages.shown.empty());
    const MessageTable after = engine.table(hWnd, TableSlot::After).value();
    EXPECT_EQ(after.count, MSG_ENTRIES);
    EXPECT_EQ(after.entries[4], std::int32_t(WM::MOUSEMOVE));
    sendMove(&widget);
    EXPECT_EQ(log, (Log {"window move", "after " + std::to_string(WM::MOUSEMOVE)}));
}

// Index 0 is free but MOUSEMOVE is already at index 1, so the second AddMsg leaves the table
// unchanged. A single DelMsg therefore removes it and the owner sees no move.
TEST_F(SubclassEngineTest, AMessageAlreadyInTheTableIsNotAddedAgainIntoAFreedPlace)
{
    ASSERT_TRUE(engine.BeginSubclass(hWnd));
    engine.AddMsg(hWnd, WM::PAINT, When::Before);
    engine.AddMsg(hWnd, WM::MOUSEMOVE, When::Before);
    engine.DelMsg(hWnd, WM::PAINT, When::Before);
    engine.AddMsg(hWnd, WM::MOUSEMOVE, When::Before);
    // one removal takes it out again
    engine.DelMsg(hWnd, WM::MOUSEMOVE, When::Before);
    sendMove(&widget);
    EXPECT_EQ(log, (Log {"window move"}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SubclassEngineTest, RemovingAMissingMessageNamesItInHexadecimal)
{
    ASSERT_TRUE(engine.BeginSubclass(hWnd));
    engine.AddMsg(hWnd, WM::MOUSEMOVE, When::Before);
    // Message numbers are shown in uppercase hex after "&H"; -5 is shown as its 32-bit pattern
    // FFFFFFFB.
    const std::pair<std::int32_t, const char *> cases[] = {{15, "Message &HF not found in table"},
        {0x31A, "Message &H31A not found in table"}, {-5, "Message &HFFFFFFFB not found in table"}};
    for (const auto &[message, text] : cases) {
        SCOPED_TRACE(text);
        engine.DelMsg(hWnd, message, When::Before);
        expectReport(QStringLiteral("TableDelMsg"), QString::fromLatin1(text), MsgIcon::Exclamation);
    }
    // Each failed removal leaves the table as it was.
    EXPECT_EQ(before().count, 1);
    EXPECT_EQ(before().entries[0], std::int32_t(WM::MOUSEMOVE));
}

// ALL_MESSAGES is stored as the count itself. Adding a single message replaces it with a one-entry
// table, and deleting ALL_MESSAGES sets count to 0, so the owner sees nothing.
TEST_F(SubclassEngineTest, EveryMessageTablesBecomeTablesOfOneMessageWhenGivenOne)
{
    ASSERT_TRUE(engine.BeginSubclass(hWnd));
    engine.AddMsg(hWnd, ALL_MESSAGES, When::Before);
    EXPECT_EQ(before().count, ALL_MESSAGES);
    engine.AddMsg(hWnd, WM::MOUSEMOVE, When::Before);
    EXPECT_EQ(before().count, 1);
    EXPECT_EQ(before().entries[0], std::int32_t(WM::MOUSEMOVE));
    engine.DelMsg(hWnd, ALL_MESSAGES, When::Before);
    EXPECT_EQ(before().count, 0);
    sendMove(&widget);
    EXPECT_EQ(log, (Log {"window move"}));
}

// EndSubclass unhooks only this window and removes its key, but the engine stays started, so a
// later BeginSubclass on the same window succeeds without a report.
TEST_F(SubclassEngineTest, AfterEndSubclassTheOwnerSeesNoMoreMessages)
{
    ASSERT_TRUE(engine.BeginSubclass(hWnd));
    engine.AddMsg(hWnd, WM::MOUSEMOVE, When::Both);
    engine.EndSubclass(hWnd);
    sendMove(&widget);
    sendMove(&widget);
    EXPECT_EQ(log, (Log {"window move", "window move"}));
    EXPECT_TRUE(engine.keys().isEmpty());
    EXPECT_TRUE(engine.isStarted());
    // the window can be subclassed again
    ASSERT_TRUE(engine.BeginSubclass(hWnd));
    EXPECT_TRUE(messages.shown.empty());
}

// The owner ends subclassing during its own before call. The window still handles that move, the
// after call is skipped, and the second move reaches only the window.
TEST_F(SubclassEngineTest, EndingInsideTheOwnersOwnHandlerIsSafe)
{
    react = [this](bool bBefore, bool &, std::intptr_t &, WindowHandle h, std::uint32_t, std::intptr_t, std::intptr_t) {
        if (bBefore)
            engine.EndSubclass(h);
    };
    ASSERT_TRUE(engine.BeginSubclass(hWnd));
    engine.AddMsg(hWnd, WM::MOUSEMOVE, When::Both);
    sendMove(&widget);
    sendMove(&widget);
    const std::string move = std::to_string(WM::MOUSEMOVE);
    EXPECT_EQ(log, (Log {"before " + move, "window move", "window move"}));
}

// EndAllSubclass unhooks every window and stops the engine, so neither window's after handler
// runs.
TEST_F(SubclassEngineTest, EndAllSubclassEndsEveryWindowAndStopsTheEngine)
{
    Log otherLog;
    LoggingWidget other(otherLog);
    ASSERT_TRUE(engine.BeginSubclass(hWnd));
    ASSERT_TRUE(engine.BeginSubclass(WindowHandles::Of(&other)));
    engine.AddMsg(hWnd, WM::MOUSEMOVE, When::After);
    engine.AddMsg(WindowHandles::Of(&other), WM::MOUSEMOVE, When::After);
    engine.EndAllSubclass();
    EXPECT_FALSE(engine.isStarted());
    sendMove(&widget);
    sendMove(&other);
    EXPECT_EQ(log, (Log {"window move"}));
    EXPECT_TRUE(messages.shown.empty());
}

// Deleting the widget without EndSubclass drops both its key and its tables.
TEST_F(SubclassEngineTest, AWindowThatGoesAwayIsForgotten)
{
    auto *transient = new QWidget;
    const WindowHandle handle = WindowHandles::Of(transient);
    ASSERT_TRUE(engine.BeginSubclass(handle));
    engine.AddMsg(handle, WM::PAINT, When::After);
    delete transient;
    EXPECT_TRUE(engine.keys().isEmpty());
    EXPECT_FALSE(engine.table(handle, TableSlot::After).has_value());
}

// The owner calls CallOrigWndProc to get the window's own reply, then marks the message handled
// and returns that reply. The colour 0x11, 0x22, 0x33 comes back as 0x332211, with red in the low
// byte.
TEST_F(SubclassEngineTest, CallOrigWndProcGivesTheWindowsOwnAnswer)
{
    auto *edit = new QLineEdit(&widget);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, QColor(0x11, 0x22, 0x33));
    edit->setPalette(palette);
    std::intptr_t answer = -1;
    react = [&](bool bBefore, bool &bHandled, std::intptr_t &lReturn, WindowHandle h, std::uint32_t uMsg,
                std::intptr_t wParam, std::intptr_t lParam) {
        answer = engine.CallOrigWndProc(h, uMsg, wParam, lParam);
        bHandled = true;
        lReturn = answer;
    };
    ASSERT_TRUE(engine.BeginSubclass(hWnd));
    engine.AddMsg(hWnd, WM::CTLCOLOREDIT, When::Before);
    // lParam carries the edit's handle, so the reply is read from that child's palette.
    const std::intptr_t result = WindowSubclass::SendMessage(
        &widget, WM::CTLCOLOREDIT, 0, static_cast<std::intptr_t>(WindowHandles::Of(edit)));
    EXPECT_EQ(answer, 0x332211);
    EXPECT_EQ(result, 0x332211);
}

// Adding a message already present is Done without a second entry. Deleting one frees its place
// but keeps count. TableHas(table, 0) is checked before anything is freed. An ALL_MESSAGES table
// contains every message, yet TableDel cannot remove a single message from it and gives NotFound.
TEST(MessageTables, AddAndRemoveFollowTheTableRules)
{
    MessageTable table;
    EXPECT_EQ(TableAdd(table, 15), TableResult::Done);
    EXPECT_EQ(TableAdd(table, 15), TableResult::Done);
    EXPECT_EQ(table.count, 1);
    EXPECT_TRUE(TableHas(table, 15));
    EXPECT_FALSE(TableHas(table, 0));
    EXPECT_EQ(TableDel(table, 16), TableResult::NotFound);
    EXPECT_EQ(TableDel(table, 15), TableResult::Done);
    EXPECT_EQ(table.count, 1);
    EXPECT_FALSE(TableHas(table, 15));
    EXPECT_EQ(TableAdd(table, ALL_MESSAGES), TableResult::Done);
    EXPECT_TRUE(TableHas(table, 0x31A));
    EXPECT_EQ(TableDel(table, 15), TableResult::NotFound);
}
