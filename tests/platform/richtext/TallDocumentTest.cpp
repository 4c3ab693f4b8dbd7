// Documents taller than the height where Qt's text edit works its scroll range out wrong (21,474,836 pixels) and
// short of the height where Qt's positions end (33,554,431 pixels): each stays laid out whole and can be scrolled to
// its end, before and after edits. A large font makes them tall with few paragraphs.
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/TallScrollRange.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace qel;

namespace {

// How long the layout of a tall document may take on a busy machine.
constexpr int LayoutDeadline = 120'000; // milliseconds

bool laidOut(const QTextBlock &block)
{
    return block.layout() && block.layout()->lineCount() > 0;
}

// Blocks without lines: the text they hold is not shown.
int blocksNotLaidOut(const QTextDocument &document)
{
    int count = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        count += laidOut(block) ? 0 : 1;
    return count;
}

// One letter a paragraph, in a font of the given half points.
QString tallRtf(int paragraphs, int halfPoints)
{
    QString rtf
        = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\fs%1 ").arg(halfPoints);
    rtf.reserve(rtf.size() + paragraphs * 7);
    for (int i = 0; i < paragraphs; ++i)
        rtf += QStringLiteral("x\\par ");
    rtf += QLatin1Char('}');
    return rtf;
}

// Lets the layout go on from the event loop until the last block is laid out, and the box has heard of its size.
bool layoutReachesTheEnd(RichTextBox &box)
{
    // waits for the condition, not for a number of rounds, which a busy machine runs through before the layout ends
    QTest::qWaitFor([&box] { return laidOut(box.document()->lastBlock()); }, LayoutDeadline);
    for (int round = 0; round < 10; ++round)
        QCoreApplication::processEvents();
    return laidOut(box.document()->lastBlock());
}

qreal documentHeight(const RichTextBox &box)
{
    return box.document()->documentLayout()->documentSize().height();
}

} // namespace

TEST(TallDocument, StaysLaidOutAndScrollsToItsEndAfterEdits)
{
    struct Case
    {
        const char *name;
        int paragraphs;
        qreal lowest; // the height the document reaches at least
        qreal highest;
    };
    // about 300 pixels a paragraph at 200 points
    const Case cases[] = {
        {"below the height where Qt's range goes wrong", 65'000, 19'000'000, TallScrollRange::OverflowHeight},
        {"above it", 75'000, TallScrollRange::OverflowHeight + 1.0, 33'554'431},
        {"close to where Qt's positions end", 108'000, 33'000'000, 33'554'431},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RichTextBox box;
        box.resize(1000, 800);
        box.show();
        box.SetTextRTF(tallRtf(c.paragraphs, 400));
        ASSERT_TRUE(layoutReachesTheEnd(box));
        const QTextDocument &doc = *box.document();
        const qreal height = documentHeight(box);
        ASSERT_GT(height, c.lowest);
        ASSERT_LT(height, c.highest);
        QScrollBar &bar = *box.verticalScrollBar();
        EXPECT_TRUE(bar.isVisible());
        EXPECT_NEAR(bar.maximum(), height - box.viewport()->height(), 1.0);

        // the caret moved far down and a key typed there: the whole text stays laid out, as tall as before
        box.setFocus();
        QTextCursor cursor(doc.findBlockByNumber(c.paragraphs / 10));
        box.setTextCursor(cursor);
        QTest::keyClick(&box, Qt::Key_A);
        QCoreApplication::processEvents();
        EXPECT_EQ(doc.findBlockByNumber(c.paragraphs / 10).text(), QStringLiteral("ax"));
        EXPECT_EQ(blocksNotLaidOut(doc), 0);
        EXPECT_GE(documentHeight(box), height);

        // Ctrl+End shows the end of the text, and a key typed there lands at its end
        QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(bar.value(), bar.maximum());
        EXPECT_NEAR(bar.maximum(), documentHeight(box) - box.viewport()->height(), 1.0);
        EXPECT_TRUE(box.viewport()->rect().contains(box.cursorRect()));
        QTest::keyClick(&box, Qt::Key_B);
        QCoreApplication::processEvents();
        EXPECT_EQ(doc.lastBlock().text(), QStringLiteral("xb"));
        EXPECT_EQ(blocksNotLaidOut(doc), 0);
        EXPECT_NEAR(doc.documentLayout()->blockBoundingRect(doc.lastBlock()).bottom(), documentHeight(box), 1.0);
    }
}

// A key typed while the layout still goes on in the background (right after new content) leaves the text after it
// laid out: Qt's own layout stops there and leaves the rest without lines.
TEST(TallDocument, AnEditWhileTheLayoutGoesOnLeavesTheRestLaidOut)
{
    for (const int halfPoints : {20, 400}) {
        SCOPED_TRACE(halfPoints);
        RichTextBox box;
        box.resize(1000, 800);
        box.show();
        box.SetTextRTF(tallRtf(20'000, halfPoints));
        const QTextDocument &doc = *box.document();
        ASSERT_FALSE(laidOut(doc.lastBlock()));
        box.setFocus();
        box.setTextCursor(QTextCursor(doc.findBlockByNumber(1000)));
        QTest::keyClick(&box, Qt::Key_A);
        ASSERT_TRUE(layoutReachesTheEnd(box));
        EXPECT_EQ(doc.findBlockByNumber(1000).text(), QStringLiteral("ax"));
        EXPECT_EQ(blocksNotLaidOut(doc), 0);
        EXPECT_NEAR(doc.documentLayout()->blockBoundingRect(doc.lastBlock()).bottom(), documentHeight(box), 1.0);
        EXPECT_GT(documentHeight(box), 20'000 * halfPoints / 2.0);
    }
}

// Qt's layout positions end at 33,554,431 pixels and its layout never returns past them: the paragraphs that would
// begin below the height where the layout stops are kept and saved, but not shown, and the caret stays in what is.
TEST(TallDocument, PastTheHeightTheLayoutReachesTheRestIsKeptButNotShown)
{
    constexpr int Paragraphs = 120'000; // some 36 million pixels
    RichTextBox box;
    box.resize(1000, 800);
    box.show();
    QSignalSpy cut(&box, &RichTextBox::textCutShort);
    box.SetTextRTF(tallRtf(Paragraphs, 400));
    for (int round = 0; round < 5'000 && cut.isEmpty(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(cut.count(), 1);
    const QTextDocument &doc = *box.document();
    const int hidden = cut.first().first().toInt();
    const QTextBlock lastShown = doc.findBlockByNumber(doc.blockCount() - hidden - 1);
    ASSERT_TRUE(lastShown.isVisible() && laidOut(lastShown));
    EXPECT_FALSE(lastShown.next().isVisible());
    EXPECT_GT(hidden, 5'000);
    const qreal bottom = doc.documentLayout()->blockBoundingRect(lastShown).bottom();
    EXPECT_GT(bottom, 33'000'000);
    EXPECT_LT(bottom, 33'554'431);
    QScrollBar &bar = *box.verticalScrollBar();
    EXPECT_LE(bar.maximum(), bottom);

    // Ctrl+End and a key: the key lands at the end of what is shown
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    for (int round = 0; round < 100; ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(box.textCursor().block(), lastShown);
    EXPECT_TRUE(box.viewport()->rect().contains(box.cursorRect()));
    QTest::keyClick(&box, Qt::Key_B);
    EXPECT_EQ(lastShown.text(), QStringLiteral("xb"));

    // the whole text is kept
    const QString written = RtfWriter::write(doc);
    EXPECT_EQ(written.count(QStringLiteral("x\\par")) + written.count(QStringLiteral("xb\\par")), Paragraphs);
}

// Printed, such a document ends where its layout stops, as it is shown: the job comes to an end.
TEST(TallDocument, PrintedPastTheHeightTheLayoutReachesTheJobEndsThere)
{
    RichTextBox box;
    box.SetTextRTF(tallRtf(120'000, 400));
    const QRectF page(0, 0, 6 * 1440, 9 * 1440);
    const int end = box.document()->characterCount() - 1;
    int pages = 0;
    int from = 0;
    while (from < end && pages < 100'000) {
        const int next = box.formatRange(nullptr, page, from, false);
        ASSERT_GT(next, from);
        from = next;
        ++pages;
    }
    EXPECT_EQ(from, end);
    // two paragraphs of some 306 pixels a page: the 33.3 million pixels laid out, not all 120,000 paragraphs
    EXPECT_GT(pages, 33'000'000 / 306 / 2);
    EXPECT_LT(pages, 120'000 / 2);
}
