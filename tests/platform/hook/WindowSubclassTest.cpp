#include "platform/hook/WindowSubclass.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace qel;

namespace {

using Log = std::vector<std::string>;

// A widget whose own handling of mouse moves and leaves writes to the log.
class LoggingWidget final : public QWidget
{
public:
    explicit LoggingWidget(Log &log)
        : m_log(log)
    {
        setMouseTracking(true);
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_log.push_back("window move");
        if (event->type() == QEvent::Leave)
            m_log.push_back("window leave");
        return QWidget::event(event);
    }

private:
    Log &m_log;
};

void sendMove(QWidget *widget, QPoint at = {3, 4})
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

void sendLeave(QWidget *widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

// A hook that logs "<name> before|after <message>".
HookProc logger(Log &log, const std::string &name)
{
    return [&log, name](bool bBefore, bool &, std::intptr_t &, WindowHandle &, std::uint32_t &uMsg, std::intptr_t &,
               std::intptr_t &) { log.push_back(name + (bBefore ? " before " : " after ") + std::to_string(uMsg)); };
}

const std::string Move = std::to_string(WM::MOUSEMOVE);

} // namespace

TEST(WindowSubclass, BeforeRunsAheadOfTheWindowAndAfterBehindIt)
{
    Log log;
    LoggingWidget widget(log);
    WindowSubclass *hook = WindowSubclass::Begin(&widget, logger(log, "hook"));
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
    EXPECT_EQ(log, (Log {"before", "before", "window leave", "window move", "window move"}));
}

TEST(WindowSubclass, TablesHaveACapacityAndMessagesCanBeRemoved)
{
    Log log;
    LoggingWidget widget(log);
    WindowSubclass *hook = WindowSubclass::Begin(&widget, logger(log, "hook"), 2);
    EXPECT_EQ(hook->AddMsg(WM::MOUSEMOVE, When::Before), WindowSubclass::AddResult::Ok);
    EXPECT_EQ(hook->AddMsg(WM::MOUSEMOVE, When::Before), WindowSubclass::AddResult::Ok); // already there
    EXPECT_EQ(hook->AddMsg(WM::MOUSELEAVE, When::Before), WindowSubclass::AddResult::Ok);
    EXPECT_EQ(hook->AddMsg(WM::PAINT, When::Before), WindowSubclass::AddResult::Overflow);
    EXPECT_EQ(hook->messages(When::Before), (std::vector<std::int32_t> {WM::MOUSEMOVE, WM::MOUSELEAVE}));
    EXPECT_TRUE(hook->DelMsg(WM::MOUSEMOVE, When::Before));
    EXPECT_FALSE(hook->DelMsg(WM::MOUSEMOVE, When::Before));
    EXPECT_FALSE(hook->DelMsg(WM::MOUSEMOVE, When::After));
    sendMove(&widget);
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
    log.clear();
    sendMove(&widget);
    sendLeave(&widget);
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
    delete widget;
    EXPECT_FALSE(WindowHandles::IsWindow(handle));
}

TEST(WindowSubclass, AWidgetCanBeHookedAgainAfterItsLastHookEnded)
{
    Log log;
    LoggingWidget widget(log);
    WindowSubclass *first = WindowSubclass::Begin(&widget, logger(log, "first"));
    first->AddMsg(WM::MOUSEMOVE, When::After);
    first->End();
    WindowSubclass *second = WindowSubclass::Begin(&widget, logger(log, "second"));
    second->AddMsg(WM::MOUSEMOVE, When::After);
    // the emptied chain goes away later; hooks begun after that still share one chain
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowSubclass::Begin(&widget, logger(log, "third"))->AddMsg(WM::MOUSEMOVE, When::After);
    sendMove(&widget);
    EXPECT_EQ(log, (Log {"window move", "second after " + Move, "third after " + Move}));
}
