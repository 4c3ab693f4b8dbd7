/*
 * Tests NamedSharedCounter, a counter shared by name between objects and processes: increment
 * gives the next number, the count starts again from zero once no holder remains, and the key is
 * scoped to the user. Cross-process cases start the child program whose path is given as
 * QEL_COUNTER_CHILD, read the number it prints, and release it by closing its standard input.
 */
#include "platform/tray/NamedSharedCounter.h"

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace qel;

namespace {

// Every test has its own counter, so parallel test runs never meet.
QString uniqueName(const char *test)
{
    // The process id and the test name keep counters apart across concurrent runs and between
    // tests.
    return QStringLiteral("QelCounterTest-%1-%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(test));
}

// A child process holding one number of the counter until it is let go.
class Child
{
public:
    // Passes the counter name as the child's only argument.
    explicit Child(const QString &name) { m_process.start(QStringLiteral(QEL_COUNTER_CHILD), {name}); }
    ~Child() { finish(); }

    int number()
    {
        // Waits in steps of up to ten seconds until a full line is there. If a wait times out,
        // readLine gives nothing, which toInt turns into 0.
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) { }
        return m_process.readLine().trimmed().toInt();
    }
    // Closing the child's standard input lets its getline return, so it exits and releases its
    // hold; waits up to ten seconds. The destructor calls this, so each child holds its number
    // until the Child object goes out of scope.
    void finish()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
};

} // namespace

TEST(NamedSharedCounter, CountsFromOneAndKeepsCountingWhileHeld)
{
    const QString name = uniqueName("counts");
    NamedSharedCounter first(name);
    EXPECT_EQ(first.increment(), 1);
    NamedSharedCounter second(name);
    EXPECT_EQ(second.increment(), 2);
    // Both objects see the same shared value.
    EXPECT_EQ(first.value(), 2);
    EXPECT_EQ(second.decrement(), 1);
}

TEST(NamedSharedCounter, StartsAgainOnceNobodyHoldsIt)
{
    const QString name = uniqueName("again");
    {
        NamedSharedCounter counter(name);
        EXPECT_EQ(counter.increment(), 1);
        EXPECT_EQ(counter.increment(), 2);
    }
    // The earlier holder took two numbers, but once it is destroyed the count starts from one
    // again.
    NamedSharedCounter counter(name);
    EXPECT_EQ(counter.increment(), 1);
}

TEST(NamedSharedCounter, IsScopedToTheUser)
{
    // userKey must change the name while keeping it as a prefix.
    EXPECT_NE(NamedSharedCounter::userKey(QStringLiteral("Tolvenard_ctlSysTrayBalloon")),
        QStringLiteral("Tolvenard_ctlSysTrayBalloon"));
    EXPECT_TRUE(NamedSharedCounter::userKey(QStringLiteral("Tolvenard_ctlSysTrayBalloon"))
                    .startsWith(QStringLiteral("Tolvenard_ctlSysTrayBalloon")));
}

TEST(NamedSharedCounter, ASecondProcessGetsTheNextNumberWhileTheFirstHoldsIt)
{
    const QString name = uniqueName("process");
    {
        NamedSharedCounter parent(name);
        ASSERT_EQ(parent.increment(), 1);
        Child child(name);
        // The parent still holds 1, so the child gets 2.
        EXPECT_EQ(child.number(), 2);
    }
    // every holder has gone: a new process starts from one again
    Child child(name);
    // The first child has exited by now, because Child's destructor waited for it.
    EXPECT_EQ(child.number(), 1);
}

TEST(NamedSharedCounter, ProcessesStartedTogetherNeverShareANumber)
{
    const QString name = uniqueName("together");
    NamedSharedCounter parent(name);
    // The parent keeps the counter alive at 0 without taking a number, so the children count from
    // 1.
    ASSERT_EQ(parent.value(), 0);
    std::vector<std::unique_ptr<Child>> children;
    for (int i = 0; i < 4; ++i)
        children.push_back(std::make_unique<Child>(name));
    std::vector<int> numbers;
    for (auto &child : children)
        numbers.push_back(child->number());
    std::sort(numbers.begin(), numbers.end());
    // All four children wait on standard input and so hold their numbers together; sorted, the
    // numbers must be exactly 1 to 4 with no repeat.
    EXPECT_EQ(numbers, (std::vector<int> {1, 2, 3, 4}));
}
