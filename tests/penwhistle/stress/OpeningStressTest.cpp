// Documents of shapes that strain the layout, opened as File > Open opens them: the text is laid out to its end and
// typing reaches it once it is whole. The longest time the window did not answer is reported with each open.
#include "bench/support/GeneratedRtf.h"
#include "bench/support/LoopWatch.h"
#include "penwhistle/frame/FileCommands.h"
#include "platform/richtext/RichTextFormats.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>

namespace penwhistle::fakes {
namespace {

// The whole open, laid out to its end, on a slow and busy machine.
constexpr qint64 PatienceMs = 8 * 60 * 1000;

using qel::bench::LoopWatch;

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

    // Laid out to the end, or to the end of what can be shown, past which the paragraphs are hidden.
    bool laidOut() const
    {
        if (box->isLoading())
            return false;
        const QTextBlock lastBlock = box->document()->lastBlock();
        const QTextLayout *last = lastBlock.layout();
        return (last && last->lineCount() > 0) || !lastBlock.isVisible();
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

// Text taller than the 33,554,431 pixels where Qt's own layout positions end (its layout never returned there) is
// shown whole: some 42 million pixels of paragraphs at 500 points. Opening millions of short paragraphs, which
// stand as tall, is timed by bench_document (BM_ShortParagraphsOpen).
TEST_F(OpeningStressTest, TextTallerThanQtsOwnLayoutReachesIsShownWholeAndTakesTyping)
{
    constexpr int Paragraphs = 55'000;
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\fs1000 ";
    for (int i = 0; i < Paragraphs; ++i)
        rtf += "x\\par\r\n";
    openAndLayOut(rtf + '}');
    const QTextDocument &document = *box->document();
    const QTextLayout *last = document.lastBlock().layout();
    ASSERT_NE(last, nullptr);
    EXPECT_GT(box->document()->documentLayout()->blockBoundingRect(document.lastBlock()).top(), 34'000'000);
    EXPECT_TRUE(document.lastBlock().isVisible());
    EXPECT_FALSE(active()->lblNotShown->isVisible());
    typeAtTheEnd();
    EXPECT_EQ(document.blockCount(), Paragraphs);
}

// Paragraphs that would begin below the 66 million pixels the layout keeps positions for are kept and saved but not
// shown, the window says so, and typing after Ctrl+End lands at the end of what is shown. A large font makes the
// text that tall with few paragraphs.
TEST_F(OpeningStressTest, TextTallerThanTheLayoutReachesOpensAndKeepsWhatCannotBeShown)
{
    constexpr int Paragraphs = 92'000; // some 70 million pixels at 500 points
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\fs1000 ";
    for (int i = 0; i < Paragraphs; ++i)
        rtf += i + 1 < Paragraphs ? "x\\par\r\n" : "end\\par\r\n";
    openAndLayOut(rtf + '}');
    const QTextDocument &document = *box->document();
    ASSERT_FALSE(document.lastBlock().isVisible());
    QTextBlock lastShown = document.lastBlock();
    while (lastShown.isValid() && !lastShown.isVisible())
        lastShown = lastShown.previous();
    ASSERT_TRUE(lastShown.isValid());
    EXPECT_GT(lastShown.blockNumber(), 80'000);
    // the window says so, over the foot of the text, for as long as it is so
    const QLabel &notice = *active()->lblNotShown;
    const QString hidden
        = QStringLiteral("its last %1 paragraphs").arg(document.blockCount() - 1 - lastShown.blockNumber());
    EXPECT_TRUE(notice.isVisible());
    EXPECT_TRUE(notice.text().contains(hidden)) << notice.text().toStdString();

    box->setFocus();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("typed"));
    QElapsedTimer patience;
    patience.start();
    while (patience.elapsed() < PatienceMs && !lastShown.text().endsWith(QStringLiteral("typed")))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(lastShown.text().endsWith(QStringLiteral("typed")));
    EXPECT_TRUE(notice.isVisible());
    // the hidden paragraphs are all there
    EXPECT_EQ(document.blockCount(), Paragraphs);
    EXPECT_EQ(document.findBlockByNumber(Paragraphs - 1).text(), QStringLiteral("end"));
}

// Qt lays a nested table out again for each level around it; tables nested deeper than it lays out cheaply are
// shown as paragraphs of the deepest table, with all their text.
TEST_F(OpeningStressTest, TablesNestedSixteenDeepOpenLayOutAndTakeTyping)
{
    const QByteArray rtf = qel::bench::nestedTablesRtf(20);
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
    const QByteArray rtf = qel::bench::distinctFontsRtf(Fonts);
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
    const QByteArray rtf = qel::bench::oneWordRtf(5'000'000);
    openAndLayOut(rtf);
    // the word stands in pieces laid out one at a time, wrapped over some 40,000 lines
    int lines = 0;
    for (QTextBlock piece = box->document()->firstBlock(); piece.isValid(); piece = piece.next())
        lines += piece.layout()->lineCount();
    EXPECT_GT(lines, 10'000);
    typeAtTheEnd();
}

} // namespace
} // namespace penwhistle::fakes
