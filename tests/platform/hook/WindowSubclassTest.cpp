/*
 * Checks `WindowSubclass`, which hooks a widget's event handling. `Begin` attaches a callback to a
 * widget, and `AddMsg` puts message numbers into the hook's Before or After table. Each event that
 * maps to a listed message runs the callback ahead of the widget's own handling, behind it, or
 * both. A callback can set bHandled to stop the widget and the after call, set lReturn as the
 * answer, or run the widget itself through `CallOrigWndProc`. Hooks on one widget form a chain
 * with the newest outermost, and `End` removes a hook even from inside its own callback. Most
 * tests record the order of hook calls and widget handling in one shared `Log`.
 */
#include "platform/hook/WindowSubclass.h"

#include "tests/platform/hook/HookTestWidgets.h"

#include <QCoreApplication>
#include <algorithm>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace qel;

namespace {

using hooktest::Log;
using hooktest::LoggingWidget;
using hooktest::sendLeave;
using hooktest::sendMove;

// A hook that logs "<name> before|after <message>".
HookProc logger(Log &log, const std::string &name)
{
    // Only the before flag and the message number are used. log is captured by reference, so the
    // `Log` must outlive every hook built from it, while name is copied.
    return [&log, name](bool bBefore, bool &, std::intptr_t &, WindowHandle &, std::uint32_t &uMsg, std::intptr_t &,
               std::intptr_t &) { log.push_back(name + (bBefore ? " before " : " after ") + std::to_string(uMsg)); };
}

// Message numbers are logged as decimal text, so expected entries are built the same way.
const std::string Move = std::to_string(WM::MOUSEMOVE);

} // namespace

TEST(WindowSubclass, BeforeRunsAheadOfTheWindowAndAfterBehindIt)
{
    Log log;
    LoggingWidget widget(log);
    WindowSubclass *hook = WindowSubclass::Begin(&widget, logger(log, "hook"));
    // `When::Both` lists the message in both the Before and the After table.
    ASSERT_EQ(hook->AddMsg(WM::MOUSEMOVE, When::Both), WindowSubclass::AddResult::Ok);
    sendMove(&widget);
    sendLeave(&widget); // not in the tables: the window alone handles it
    EXPECT_EQ(log, (Log {"hook before " + Move, "window move", "hook after " + Move, "window leave"}));
}

TEST(WindowSubclass, HandledInTheBeforeCallSkipsTheWindowAndTheAfterCall)
{
    Log log;
    LoggingWidget widget(log);
    WindowSubclass *hook = WindowSubclass::Begin(&widget,
        [&log](bool bBefore, bool &bHandled, std::intptr_t &, WindowHandle &, std::uint32_t &, std::intptr_t &,
            std::intptr_t &) {
            log.push_back(bBefore ? "before" : "after");
            // Set in both calls, but only the before call ever runs: handling the message there
            // skips the widget's own handling and the after call.
            bHandled = true;
        });
    hook->AddMsg(AllMessages, When::Both);
    sendMove(&widget);
    EXPECT_EQ(log, (Log {"before"}));
}

TEST(WindowSubclass, NewerHooksWrapOlderOnes)
{
    Log log;
    LoggingWidget widget(log);
    WindowSubclass::Begin(&widget, logger(log, "old"))->AddMsg(WM::MOUSEMOVE, When::Both);
    WindowSubclass::Begin(&widget, logger(log, "new"))->AddMsg(WM::MOUSEMOVE, When::Both);
    sendMove(&widget);
    // The newest hook makes its before call first and its after call last, so the older hook sits
    // nearer the widget.
    EXPECT_EQ(log,
        (Log {"new before " + Move, "old before " + Move, "window move", "old after " + Move, "new after " + Move}));
}

TEST(WindowSubclass, TheCallbackSeesTheWindowAndTheMessageParameters)
{
    Log log;
    LoggingWidget widget(log);
    WindowHandle seen = 0;
    std::intptr_t seenLParam = 0;
    WindowSubclass *hook = WindowSubclass::Begin(&widget,
        [&](bool, bool &, std::intptr_t &, WindowHandle &hwnd, std::uint32_t &, std::intptr_t &,
            std::intptr_t &lParam) {
            seen = hwnd;
            seenLParam = lParam;
        });
    hook->AddMsg(WM::MOUSEMOVE, When::After);
    sendMove(&widget, {7, 9});
    // The handle passed in maps back to the hooked widget, and lParam packs the local position 7,
    // 9.
    EXPECT_EQ(WindowHandles::From(seen), &widget);
    EXPECT_EQ(seenLParam, MakeLParam(7, 9));
}

TEST(WindowSubclass, AHookEndingInsideItsOwnCallbackIsRemovedSafely)
{
    Log log;
    LoggingWidget widget(log);
    WindowSubclass *hook = nullptr;
    hook = WindowSubclass::Begin(&widget,
        [&](bool bBefore, bool &, std::intptr_t &, WindowHandle &, std::uint32_t &uMsg, std::intptr_t &,
            std::intptr_t &) {
            log.push_back(bBefore ? "before" : "after");
            if (bBefore && uMsg == WM::MOUSEMOVE) {
                // a nested message while the hook runs, then the hook ends itself
                sendLeave(&widget);
                hook->End();
            }
        });
    hook->AddMsg(WM::MOUSEMOVE, When::Both);
    hook->AddMsg(WM::MOUSELEAVE, When::Before);
    sendMove(&widget);
    sendMove(&widget);
    // The first move logs its before call, then the nested leave's before call and the widget's
    // leave. After `End`, the first move still reaches the widget but its after call is skipped,
    // and the second move reaches only the widget.
    EXPECT_EQ(log, (Log {"before", "before", "window leave", "window move", "window move"}));
}

TEST(WindowSubclass, TablesHaveACapacityAndMessagesCanBeRemoved)
{
    Log log;
    LoggingWidget widget(log);
    // The third argument caps each table at two messages.
    WindowSubclass *hook = WindowSubclass::Begin(&widget, logger(log, "hook"), 2);
    EXPECT_EQ(hook->AddMsg(WM::MOUSEMOVE, When::Before), WindowSubclass::AddResult::Ok);
    // Adding a message that is already listed reports `Ok` and takes no new slot, so `MOUSELEAVE`
    // still fits.
    EXPECT_EQ(hook->AddMsg(WM::MOUSEMOVE, When::Before), WindowSubclass::AddResult::Ok); // already there
    EXPECT_EQ(hook->AddMsg(WM::MOUSELEAVE, When::Before), WindowSubclass::AddResult::Ok);
    // A third distinct message does not fit and is refused with `Overflow`.
    EXPECT_EQ(hook->AddMsg(WM::PAINT, When::Before), WindowSubclass::AddResult::Overflow);
    // `messages` lists a table in the order the messages were added.
    EXPECT_EQ(hook->messages(When::Before), (std::vector<std::int32_t> {WM::MOUSEMOVE, WM::MOUSELEAVE}));
    EXPECT_TRUE(hook->DelMsg(WM::MOUSEMOVE, When::Before));
    EXPECT_FALSE(hook->DelMsg(WM::MOUSEMOVE, When::Before));
    // False both for a message already removed and for the After table, which never held one.
    EXPECT_FALSE(hook->DelMsg(WM::MOUSEMOVE, When::After));
    sendMove(&widget);
    // With `MOUSEMOVE` gone from both tables, the move reaches only the widget.
    EXPECT_EQ(log, (Log {"window move"}));
}

TEST(WindowSubclass, CallOrigWndProcRunsTheWindowFromABeforeCallback)
{
    Log log;
    LoggingWidget widget(log);
    WindowSubclass *hook = nullptr;
    hook = WindowSubclass::Begin(&widget,
        [&](bool, bool &bHandled, std::intptr_t &, WindowHandle &, std::uint32_t &uMsg, std::intptr_t &wParam,
            std::intptr_t &lParam) {
            log.push_back("before");
            hook->CallOrigWndProc(uMsg, wParam, lParam);
            log.push_back("back");
            // Stops the widget from handling the move a second time after the callback returns.
            bHandled = true;
        });
    hook->AddMsg(WM::MOUSEMOVE, When::Before);
    sendMove(&widget);
    EXPECT_EQ(log, (Log {"before", "window move", "back"}));
    EXPECT_EQ(hook->CallOrigWndProc(WM::MOUSEMOVE, 0, 0), 0); // nothing is being dispatched
}

TEST(WindowSubclass, ADisabledWindowGetsNoInputMessages)
{
    Log log;
    LoggingWidget widget(log);
    WindowSubclass::Begin(&widget, logger(log, "hook"))->AddMsg(AllMessages, When::After);
    widget.setEnabled(false);
    // Drops whatever the hook logged while the enabled state changed, so only the two sends below
    // are checked.
    log.clear();
    sendMove(&widget);
    sendLeave(&widget);
    // While disabled, the widget still handles both events, but the hook is called for the leave
    // only, not for the mouse move.
    EXPECT_EQ(log, (Log {"window move", "window leave", "hook after " + std::to_string(WM::MOUSELEAVE)}));
}

TEST(WindowSubclass, HandlesDieWithTheirWidget)
{
    Log log;
    auto *widget = new LoggingWidget(log);
    WindowSubclass *hook = WindowSubclass::Begin(widget, logger(log, "hook"));
    hook->AddMsg(WM::MOUSEMOVE, When::After);
    const WindowHandle handle = WindowHandles::Of(widget);
    EXPECT_TRUE(WindowHandles::IsWindow(handle));
    // Deleting the widget without ending its hook is enough to invalidate its handle.
    delete widget;
    EXPECT_FALSE(WindowHandles::IsWindow(handle));
}

TEST(WindowSubclass, AWidgetCanBeHookedAgainAfterItsLastHookEnded)
{
    Log log;
    LoggingWidget widget(log);
    WindowSubclass *first = WindowSubclass::Begin(&widget, logger(log, "first"));
    first->AddMsg(WM::MOUSEMOVE, When::After);
    // first logs nothing, since it ends before any event is sent.
    first->End();
    WindowSubclass *second = WindowSubclass::Begin(&widget, logger(log, "second"));
    second->AddMsg(WM::MOUSEMOVE, When::After);
    // the emptied chain goes away later; hooks begun after that still share one chain
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowSubclass::Begin(&widget, logger(log, "third"))->AddMsg(WM::MOUSEMOVE, When::After);
    sendMove(&widget);
    // second and third share one chain, so second, the older one, makes its after call first.
    EXPECT_EQ(log, (Log {"window move", "second after " + Move, "third after " + Move}));
}

namespace {

// A container whose first child is an edit and whose second is a list; each child's own painting is logged.
class PaintLogWidget final : public QWidget
{
public:
    PaintLogWidget(Log &log, const std::string &name, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_log(log)
        , m_name(name)
    {
    }

protected:
    // Logs instead of drawing, so the log shows when this widget's paint ran.
    void paintEvent(QPaintEvent *) override { m_log.push_back(m_name + " paints"); }

private:
    Log &m_log;
    std::string m_name;
};

class LoggingEdit final : public QLineEdit
{
public:
    LoggingEdit(Log &log, QWidget *parent)
        : QLineEdit(parent)
        , m_log(log)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        m_log.push_back("edit paints");
        QLineEdit::paintEvent(event);
    }

private:
    Log &m_log;
};

// A hook that logs "<before|after> <message>" and, for colour messages, the answer of the window's own handling.
HookProc messageLogger(Log &log, WindowSubclass *&hook)
{
    // hook is a reference to the caller's pointer because this lambda is built before `Begin`
    // returns that pointer; it is read only when a call comes in.
    return [&log, &hook](bool bBefore, bool &bHandled, std::intptr_t &lReturn, WindowHandle &, std::uint32_t &uMsg,
               std::intptr_t &wParam, std::intptr_t &lParam) {
        log.push_back((bBefore ? "before " : "after ") + std::to_string(uMsg));
        if (bBefore && uMsg == WM::CTLCOLOREDIT) {
            // Gets the widget's own colour answer and returns it through lReturn; bHandled keeps
            // the widget from being asked a second time.
            lReturn = hook->CallOrigWndProc(uMsg, wParam, lParam);
            bHandled = true;
        }
    };
}

} // namespace

TEST(WindowSubclass, FramePaintFollowsThePaintOnlyForHooksThatNameIt)
{
    Log log;
    PaintLogWidget widget(log, "window");
    widget.resize(20, 10);
    WindowSubclass *hook = nullptr;
    // every message, though only the paints are logged
    hook = WindowSubclass::Begin(&widget,
        [&log](bool, bool &, std::intptr_t &, WindowHandle &, std::uint32_t &uMsg, std::intptr_t &, std::intptr_t &) {
            if (uMsg == WM::PAINT || uMsg == WM::NCPAINT)
                log.push_back("after " + std::to_string(uMsg));
        });
    hook->AddMsg(AllMessages, When::After);
    // `grab` paints the widget, which sends its paint through the hook.
    widget.grab();
    // a hook of every message does not start the frame message
    EXPECT_EQ(log, (Log {"window paints", "after " + std::to_string(WM::PAINT)}));
    log.clear();
    WindowSubclass *frame = nullptr;
    frame = WindowSubclass::Begin(&widget, messageLogger(log, frame));
    frame->AddMsg(WM::NCPAINT, When::After);
    widget.grab();
    // Once a hook names `WM::NCPAINT`, the frame message follows the paint, and the every-message
    // hook and the new hook each log one after call for it. The new hook logs no `WM::PAINT`
    // because its table holds only `WM::NCPAINT`.
    EXPECT_EQ(log,
        (Log {"window paints", "after " + std::to_string(WM::PAINT), "after " + std::to_string(WM::NCPAINT),
            "after " + std::to_string(WM::NCPAINT)}));
}

TEST(WindowSubclass, AChildsPaintAsksItsParentForColoursBeforeAndSendsTheItemMessageAfter)
{
    Log log;
    PaintLogWidget parent(log, "parent");
    parent.resize(60, 40);
    auto *edit = new LoggingEdit(log, &parent);
    edit->setGeometry(5, 5, 50, 20);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, QColor(10, 20, 30));
    edit->setPalette(palette);
    WindowSubclass *hook = nullptr;
    std::intptr_t brush = -1;
    WindowHandle child = 0;
    hook = WindowSubclass::Begin(&parent,
        [&](bool bBefore, bool &bHandled, std::intptr_t &lReturn, WindowHandle &, std::uint32_t &uMsg,
            std::intptr_t &wParam, std::intptr_t &lParam) {
            log.push_back((bBefore ? "before " : "after ") + std::to_string(uMsg));
            if (uMsg == WM::CTLCOLOREDIT) {
                // The parent's own answer to the edit's colour request, with lParam carrying the
                // edit's handle.
                brush = hook->CallOrigWndProc(uMsg, wParam, lParam);
                child = static_cast<WindowHandle>(lParam);
                lReturn = brush;
                bHandled = true;
            }
        });
    hook->AddMsg(WM::CTLCOLOREDIT, When::Before);
    hook->AddMsg(WM::DRAWITEM, When::After);
    parent.grab();
    const std::string colour = "before " + std::to_string(WM::CTLCOLOREDIT);
    const std::string item = "after " + std::to_string(WM::DRAWITEM);
    // The colour request reaches the parent's hook before the edit paints, and the item message
    // comes after it.
    EXPECT_EQ(log, (Log {"parent paints", colour, "edit paints", item}));
    // The edit's Base colour 10, 20, 30 comes back packed with red in the lowest byte: 0x1E140A.
    EXPECT_EQ(brush, std::intptr_t(0x1E140A));
    EXPECT_EQ(WindowHandles::From(child), edit);
}

TEST(WindowSubclass, ChildrenAddedLaterAreWatchedToo)
{
    Log log;
    PaintLogWidget parent(log, "parent");
    parent.resize(60, 40);
    WindowSubclass *hook = nullptr;
    hook = WindowSubclass::Begin(&parent, messageLogger(log, hook));
    hook->AddMsg(WM::DRAWITEM, When::After);
    auto *late = new PaintLogWidget(log, "late", &parent);
    late->setGeometry(0, 0, 10, 10);
    // Created after `Begin`, yet its paint still sends `WM::DRAWITEM` to the parent's hook.
    late->show();
    parent.grab();
    EXPECT_EQ(log, (Log {"parent paints", "late paints", "after " + std::to_string(WM::DRAWITEM)}));
}

TEST(WindowSubclass, SendMessageRunsTheHooksAndTheDefaultAnswer)
{
    Log log;
    QWidget parent;
    auto *edit = new QLineEdit(&parent);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    edit->setPalette(palette);
    const auto editHandle = static_cast<std::intptr_t>(WindowHandles::Of(edit));
    // without hooks, the default answer alone
    EXPECT_EQ(WindowSubclass::SendMessage(&parent, WM::CTLCOLOREDIT, 0, editHandle), std::intptr_t(0x030201));
    EXPECT_EQ(WindowSubclass::SendMessage(&parent, WM::DRAWITEM, 0, editHandle), 0);
    WindowSubclass *hook = nullptr;
    hook = WindowSubclass::Begin(&parent, messageLogger(log, hook));
    hook->AddMsg(WM::CTLCOLOREDIT, When::Before);
    hook->AddMsg(WM::DRAWITEM, When::Both);
    // The before callback passes on the widget's own answer, so the value matches the unhooked
    // call: 1, 2, 3 packs to 0x030201.
    EXPECT_EQ(WindowSubclass::SendMessage(&parent, WM::CTLCOLOREDIT, 0, editHandle), std::intptr_t(0x030201));
    EXPECT_EQ(WindowSubclass::SendMessage(&parent, WM::DRAWITEM, 0, editHandle), 0);
    const std::string item = std::to_string(WM::DRAWITEM);
    EXPECT_EQ(log, (Log {"before " + std::to_string(WM::CTLCOLOREDIT), "before " + item, "after " + item}));
    // A null widget gives 0.
    EXPECT_EQ(WindowSubclass::SendMessage(nullptr, WM::DRAWITEM, 0, 0), 0);
}

namespace {

// An event filter that logs the mouse moves it sees.
class LoggingFilter final : public QObject
{
public:
    explicit LoggingFilter(Log &log)
        : m_log(log)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_log.push_back("filter move");
        // Returning false lets the event go on to the widget.
        return false;
    }

private:
    Log &m_log;
};

// Counts the presses that reach it, its children's unaccepted ones included.
class PressCounter final : public QWidget
{
public:
    int presses = 0;

protected:
    // Accepting stops further propagation, so each press is counted here once.
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        event->accept();
    }
};

} // namespace

TEST(WindowSubclass, FiltersInstalledBeforeTheHookSeeWhatTheWindowGets)
{
    Log log;
    LoggingWidget widget(log);
    LoggingFilter filter(log);
    widget.installEventFilter(&filter);
    WindowSubclass *hook = WindowSubclass::Begin(&widget, logger(log, "hook"));
    hook->AddMsg(AllMessages, When::Both);
    sendMove(&widget);
    // The filter was installed before `Begin`, so it runs inside the hook, between the before call
    // and the widget.
    EXPECT_EQ(log, (Log {"hook before " + Move, "filter move", "window move", "hook after " + Move}));
}

TEST(WindowSubclass, AHookedTextAreaStillPaintsItsText)
{
    // a scroll area paints its text area through the filter it installed on it before any hook
    QTextEdit edit;
    edit.resize(300, 100);
    edit.setPlainText(QStringLiteral("WWWWWWWWWW"));
    Log log;
    WindowSubclass *hook = WindowSubclass::Begin(edit.viewport(), logger(log, "hook"));
    hook->AddMsg(AllMessages, When::Both);
    // Grabbing paints the text area through the hooked viewport.
    const QImage image = edit.grab().toImage();
    const QRgb paper = edit.viewport()->palette().color(QPalette::Base).rgb();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < qGray(paper) - 96 ? 1 : 0;
    EXPECT_GT(ink, 50);
    EXPECT_NE(std::find(log.begin(), log.end(), "hook after " + std::to_string(WM::PAINT)), log.end());
}

TEST(WindowSubclass, AnInputEventTheWindowLeavesGoesUpToTheParentOnce)
{
    PressCounter parent;
    parent.resize(100, 100);
    auto *child = new QWidget(&parent);
    child->setGeometry(10, 10, 50, 50);
    Log log;
    WindowSubclass *hook = WindowSubclass::Begin(child, logger(log, "hook"));
    hook->AddMsg(AllMessages, When::Both);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), child->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(child, &press);
    // A plain `QWidget` leaves the press unaccepted, so it goes up to the parent, which counts it
    // once.
    EXPECT_EQ(parent.presses, 1);
    // One before and one after entry for the single press.
    EXPECT_EQ(log.size(), 2u);
}

// QEvent lets a class of this name mark an event as coming from the window system, as a real wheel does.
class QSpontaneKeyEvent
{
public:
    static void mark(QEvent *event) { event->setSpontaneous(); }
};

TEST(WindowSubclass, AWheelFromTheWindowSystemScrollsAHookedTextAreaAndRunsTheHookOnce)
{
    Log log; // outlives the text area, whose hook logs into it until it goes
    QTextEdit edit;
    edit.resize(300, 100);
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    // 200 lines make the text taller than its 100-pixel box, so there is room to scroll.
    edit.setPlainText(lines.join(QLatin1Char('\n')));
    // Shown so the text area has a window handle to send the wheel to.
    edit.show();
    WindowSubclass *hook = WindowSubclass::Begin(edit.viewport(), logger(log, "hook"));
    hook->AddMsg(AllMessages, When::Both);
    // The wheel's position is in the text area's coordinates, mapped from a point inside the
    // viewport.
    const QPointF at = edit.viewport()->mapTo(&edit, QPointF(50, 50));
    // A vertical delta of -120 scrolls down, which the scroll bar check relies on.
    QWheelEvent wheel(at, edit.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::mark(&wheel);
    // the window hands the widget under the pointer a copy of the window system's wheel
    ASSERT_NE(edit.windowHandle(), nullptr);
    QCoreApplication::sendEvent(edit.windowHandle(), &wheel);
    EXPECT_GT(edit.verticalScrollBar()->value(), 0);
    const std::string message = std::to_string(WM::MOUSEWHEEL);
    EXPECT_EQ(std::count(log.begin(), log.end(), "hook before " + message), 1);
    // The hook runs once in each direction for the one wheel, even though the window hands a copy
    // of it on.
    EXPECT_EQ(std::count(log.begin(), log.end(), "hook after " + message), 1);
}
