// Documents of shapes that strain the layout, opened as File > Open opens them: the text is laid out to its end and
// typing reaches it once it is whole. The longest time the window did not answer is reported with each open.
#include "penwhistle/frame/FileCommands.h"
#include "tests/penwhistle/DocumentFixture.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <ctime>

namespace penwhistle::fakes {
namespace {

// The whole open, laid out to its end, on a slow and busy machine.
constexpr qint64 PatienceMs = 8 * 60 * 1000;

qint64 threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// A timer that asks to run every millisecond and records how long the event loop took to come back to it: in
// processor time of the user-interface thread, which other work on the machine does not stretch, and in wall
// time for the record.
class LoopWatch final : public QObject
{
public:
    LoopWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &LoopWatch::tick);
        m_wall.start();
        m_lastCpu = threadCpuMs();
        m_timer.start(1);
    }

    qint64 longestCpuMs() const { return m_longestCpu; }
    qint64 longestWallMs() const { return m_longestWall; }

private:
    void tick()
    {
        const qint64 cpu = threadCpuMs();
        const qint64 wall = m_wall.restart();
        m_longestCpu = std::max(m_longestCpu, cpu - m_lastCpu);
        m_longestWall = std::max(m_longestWall, wall);
        m_lastCpu = cpu;
    }

    QTimer m_timer;
    QElapsedTimer m_wall;
    qint64 m_lastCpu = 0;
    qint64 m_longestCpu = 0;
    qint64 m_longestWall = 0;
};

QByteArray rtfHead()
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\r\n";
}

// Many short paragraphs of a few words, as a converted word list or log is.
QByteArray shortParagraphs(int count)
{
    static const char *const words[] = {"kata", "benda", "rumah", "the", "quick", "fox", "makan", "pagi"};
    QByteArray rtf = rtfHead();
    rtf.reserve(count * 24);
    for (int i = 0; i < count; ++i) {
        rtf += words[i % 8];
        rtf += ' ';
        rtf += words[(i / 8) % 8];
        rtf += ' ';
        rtf += QByteArray::number(i);
        rtf += "\\par\r\n";
    }
    return rtf + '}';
}

class OpeningStressTest : public DocumentFixture
{
protected:
    // Opens the file through File > Open's command and waits until it is whole and laid out to its last line; the
    // event loop is watched from the command on, as the window stands shown already.
    void openAndLayOut(const QByteArray &rtf)
    {
        writeFile(QStringLiteral("stress.rtf"), rtf);
        ASSERT_NE(start(), nullptr);
        frame->resize(1000, 800);
        frame->show();
        QCoreApplication::processEvents();
        LoopWatch watch;
        int type = 0;
        frame->commands().files.OpenFile(path(QStringLiteral("stress.rtf")), false, type, true);
        frmDocument *document = active();
        ASSERT_NE(document, nullptr);
        box = document->rtfText;
        QElapsedTimer patience;
        patience.start();
        while (patience.elapsed() < PatienceMs && !laidOut())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(laidOut()) << "still opening after " << patience.elapsed() << " ms";
        std::cout << "longest block: " << watch.longestCpuMs() << " ms of processor time, " << watch.longestWallMs()
                  << " ms of wall time; open and layout " << patience.elapsed() << " ms" << std::endl;
    }

    bool laidOut() const
    {
        if (box->isLoading())
            return false;
        const QTextLayout *last = box->document()->lastBlock().layout();
        return last && last->lineCount() > 0;
    }

    // Typing at the end of the text, as a user who jumps there with Ctrl+End.
    void typeAtTheEnd()
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("typed"));
        EXPECT_TRUE(box->document()->lastBlock().text().endsWith(QStringLiteral("typed")));
    }

    qel::RichTextBox *box = nullptr;
};

// 800,000 lines stand far taller than the 8,388,607 pixels that Qt lays out without pages.
TEST_F(OpeningStressTest, EightHundredThousandShortParagraphsOpenLayOutAndTakeTyping)
{
    const QByteArray rtf = shortParagraphs(800'000);
    openAndLayOut(rtf);
    typeAtTheEnd();
}

// 1.7 million lines stand 32 million pixels tall, close to the 33,554,431 pixels where Qt's layout positions end:
// every page of the layout ends within them.
TEST_F(OpeningStressTest, OneMillionSevenHundredThousandShortParagraphsOpenLayOutAndTakeTyping)
{
    const QByteArray rtf = shortParagraphs(1'700'000);
    openAndLayOut(rtf);
    typeAtTheEnd();
}

} // namespace
} // namespace penwhistle::fakes
