// Documents of shapes that strain the layout, opened as File > Open opens them: the text is laid out to its end and
// typing reaches it once it is whole. The longest time the window did not answer is reported with each open.
#include "penwhistle/frame/FileCommands.h"
#include "platform/richtext/RichTextFormats.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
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

// Tables nested sixteen deep, as forms converted from the web are: each level one row of three cells with a few
// lines each, the next level in the middle cell; the whole nest a number of times over.
QByteArray nestedTables(int nests)
{
    constexpr int Depth = 16;
    QByteArray rows;
    for (int level = Depth; level >= 1; --level) {
        const QByteArray pard = "\\pard\\intbl\\itap" + QByteArray::number(level) + ' ';
        const QByteArray cellEnd = level == 1 ? "\\cell\r\n" : "\\nestcell\r\n";
        QByteArray row = "\\trowd";
        for (int c = 1; c <= 3; ++c)
            row += "\\cellx" + QByteArray::number(c * (9000 - 400 * level) / 3);
        QByteArray cells;
        for (int c = 0; c < 3; ++c) {
            for (int line = 0; line < 3; ++line)
                cells += pard + "kata benda rumah " + QByteArray::number(level) + '.' + QByteArray::number(c)
                    + "\\par\r\n";
            if (c == 1)
                cells += rows;
            cells += pard + "level " + QByteArray::number(level) + " cell " + QByteArray::number(c) + cellEnd;
        }
        rows = level == 1 ? row + cells + row + "\\row\r\n"
                          : cells + pard + "{\\*\\nesttableprops" + row + "\\nestrow}{\\nonesttables\\par}\r\n";
    }
    QByteArray rtf = rtfHead();
    for (int i = 0; i < nests; ++i)
        rtf += "\\pard Nest " + QByteArray::number(i) + "\\par\r\n" + rows;
    return rtf + "\\pard The end.\\par\r\n}";
}

// Words each in a font of its own that is not installed, ten words a paragraph, as a converted catalogue of
// fonts or a document merged from many sources names them.
QByteArray distinctFonts(int count)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (int i = 0; i < count; ++i)
        rtf += "{\\f" + QByteArray::number(i) + "\\fswiss\\fcharset0 Font Number " + QByteArray::number(i) + ";}";
    rtf += "}\r\n";
    for (int i = 0; i < count; ++i) {
        rtf += "\\f" + QByteArray::number(i) + " word" + QByteArray::number(i) + ' ';
        if (i % 10 == 9)
            rtf += "\\par\r\n";
    }
    return rtf + "\\par}";
}

// One paragraph of a single word of `length` letters, as a sequence or a dump without spaces is.
QByteArray oneWord(int length)
{
    QByteArray word(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        word[i] = static_cast<char>('a' + i % 26);
    return rtfHead() + word + "\\par\r\n}";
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
        // the watch hears of a block that ended the layout at its next tick
        QCoreApplication::processEvents();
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
        // the caret goes to the end, and the keys after it, once the layout has come there
        QElapsedTimer patience;
        patience.start();
        while (patience.elapsed() < PatienceMs && !box->document()->lastBlock().text().endsWith(QStringLiteral("typed")))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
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

// Qt lays a nested table out again for each level around it; tables nested deeper than it lays out cheaply are
// shown as paragraphs of the deepest table, with all their text.
TEST_F(OpeningStressTest, TablesNestedSixteenDeepOpenLayOutAndTakeTyping)
{
    const QByteArray rtf = nestedTables(20);
    openAndLayOut(rtf);
    EXPECT_LE(qel::test::qtTableDepth(box->document()->rootFrame()), qel::MaxLaidOutTableDepth);
    const QString text = box->Text();
    EXPECT_EQ(text.count(QLatin1String("level 16 cell 1")), 20);
    EXPECT_EQ(text.count(QLatin1String("kata benda rumah 16.2")), 3 * 20);
    typeAtTheEnd();
}

// Each distinct family Qt lays text out in costs it a font match and an engine in a cache it searches whole on
// every addition; the font box still names the document's own font where the caret is.
TEST_F(OpeningStressTest, ThirtyThousandDistinctFontsOpenLayOutAndTakeTyping)
{
    constexpr int Fonts = 30'000;
    const QByteArray rtf = distinctFonts(Fonts);
    openAndLayOut(rtf);
    typeAtTheEnd();
    QSet<QString> families;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            families.insert(it.fragment().charFormat().fontFamilies().toStringList().value(0));
    }
    EXPECT_LE(families.size(), 8);
    const int word = 12'345;
    const qsizetype at = box->Text().indexOf(QStringLiteral("word%1 ").arg(word));
    ASSERT_GE(at, 0);
    box->SetSelStart(static_cast<int>(at) + 2);
    auto *fontBox = frame->findChild<QComboBox *>(QStringLiteral("cboFontFace"));
    ASSERT_NE(fontBox, nullptr);
    const QString name = QStringLiteral("Font Number %1").arg(word);
    QElapsedTimer patience;
    patience.start();
    while (patience.elapsed() < PatienceMs && fontBox->currentText() != name)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(fontBox->currentText(), name);
    // the saved file names the fonts as they were read
    const QString saved = box->TextRTF();
    EXPECT_TRUE(saved.contains(QStringLiteral(" Font Number %1;").arg(Fonts - 1)));
}

// A word of five million letters is shown wrapped over some 50,000 lines, not as a blank page.
TEST_F(OpeningStressTest, AFiveMillionLetterWordOpensWrappedAndTakesTyping)
{
    const QByteArray rtf = oneWord(5'000'000);
    openAndLayOut(rtf);
    EXPECT_GT(box->document()->firstBlock().layout()->lineCount(), 10'000);
    typeAtTheEnd();
}

} // namespace
} // namespace penwhistle::fakes
