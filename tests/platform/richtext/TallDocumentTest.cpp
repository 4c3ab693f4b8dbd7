// Documents taller than the height where Qt's text edit works its scroll range out wrong (21,474,836 pixels), than
// the height where Qt's own positions end (33,554,431 pixels), up to the height our layout keeps positions for: each
// stays laid out whole and can be scrolled to its end, before and after edits. A large font makes them tall with few
// paragraphs.
#include "platform/richtext/LayoutSteps.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RichTextLayout.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/TallScrollRange.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <utility>
#include <vector>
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
    if (!QTest::qWaitFor([&box] { return laidOut(box.document()->lastBlock()); }, LayoutDeadline))
        return false;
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
        int halfPoints;
        qreal lowest; // the height the document reaches at least
        qreal highest;
    };
    // about 760 pixels a paragraph at 500 points: as tall with few paragraphs, each line within the box
    const Case cases[] = {
        {"below the height where Qt's range goes wrong", 25'700, 1000, 19'000'000, TallScrollRange::OverflowHeight},
        {"above it", 29'600, 1000, TallScrollRange::OverflowHeight + 1.0, 33'554'431},
        {"past where Qt's positions end", 47'400, 1000, 33'554'432, 40'000'000},
        {"close to the height the layout keeps positions for", 84'000, 1000, 60'000'000,
            LayoutSteps::LayoutHeightLimit},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RichTextBox box;
        box.resize(1000, 800);
        box.show();
        box.SetTextRTF(tallRtf(c.paragraphs, c.halfPoints));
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

// The layout keeps positions up to 67 million pixels: the paragraphs that would begin below the height where the
// layout stops are kept and saved, but not shown, and the caret stays in what is.
TEST(TallDocument, PastTheHeightTheLayoutReachesTheRestIsKeptButNotShown)
{
    constexpr int Paragraphs = 92'000; // some 70 million pixels
    RichTextBox box;
    box.resize(1000, 800);
    box.show();
    QSignalSpy cut(&box, &RichTextBox::hiddenParagraphsChanged);
    box.SetTextRTF(tallRtf(Paragraphs, 1000));
    for (int round = 0; round < 5'000 && cut.isEmpty(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(cut.count(), 1);
    const QTextDocument &doc = *box.document();
    const int hidden = cut.first().first().toInt();
    const QTextBlock lastShown = doc.findBlockByNumber(doc.blockCount() - hidden - 1);
    ASSERT_TRUE(lastShown.isVisible() && laidOut(lastShown));
    EXPECT_FALSE(lastShown.next().isVisible());
    EXPECT_GT(hidden, 2'000);
    const qreal bottom = doc.documentLayout()->blockBoundingRect(lastShown).bottom();
    EXPECT_GT(bottom, LayoutSteps::LayoutHeightLimit - 1'000);
    EXPECT_LT(bottom, RichTextLayout::MaxHeight);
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
    box.SetTextRTF(tallRtf(92'000, 1000));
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
    // a paragraph a page: the 66 million pixels laid out, not all 92,000 paragraphs
    EXPECT_GT(pages, 80'000);
    EXPECT_LT(pages, 92'000);
}

// Everything that needs a position's place on screen lays the text out only as far as the height limit: the line
// count, the start of a line, a line's selection, the end of the text and printing all return on a document taller
// than it, and the caret never goes below it. Once the text above shrinks, the paragraphs below are shown again.
TEST(TallDocument, PastTheHeightLimitEveryAskReturnsAndTheHiddenTextComesBackWhenThereIsRoom)
{
    constexpr int Paragraphs = 3'000;
    constexpr qreal Limit = 30'000; // about half the document's height, for the test's sake
    RichTextBox box;
    box.resize(600, 400);
    box.richDocument().setHeightLimit(Limit);
    box.show();
    QSignalSpy hidden(&box, &RichTextBox::hiddenParagraphsChanged);
    box.SetTextRTF(tallRtf(Paragraphs, 24));
    // asked at once, before the layout in steps has come far: each lays out no further than the limit
    const int lines = box.lineCount();
    ASSERT_EQ(hidden.count(), 1);
    const int hiddenCount = hidden.last().first().toInt();
    EXPECT_GT(hiddenCount, Paragraphs / 3);
    EXPECT_LT(hiddenCount, Paragraphs * 2 / 3);
    EXPECT_EQ(lines, box.document()->blockCount()); // one line a paragraph, hidden ones too
    const QTextDocument &doc = *box.document();
    const QTextBlock lastShown = doc.findBlockByNumber(doc.blockCount() - hiddenCount - 1);
    ASSERT_TRUE(lastShown.isVisible() && !lastShown.next().isVisible());
    EXPECT_LE(doc.documentLayout()->blockBoundingRect(lastShown).top(), Limit);
    const int shownLength = lastShown.position() + lastShown.length() - 1;

    // a line past the limit has a start, and a selection of it stays in what is shown
    const int farLine = Paragraphs - 10;
    EXPECT_EQ(box.lineIndex(farLine), farLine * 2);
    box.SetSelStart(box.lineIndex(farLine));
    EXPECT_EQ(box.SelStart() + box.SelLength(), shownLength);
    // Go > End and Ctrl+End land at the end of what is shown
    box.SetSelStart(0);
    box.moveToEnd();
    for (int round = 0; round < 100; ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(box.SelStart(), shownLength);
    // the print job ends where the text shown ends
    const QRectF page(0, 0, 6 * 1440, 9 * 1440);
    int from = 0;
    int pages = 0;
    while (from < box.textLength(false) && pages < Paragraphs) {
        from = box.formatRange(nullptr, page, from, false);
        ++pages;
    }
    EXPECT_EQ(from, box.textLength(false));
    EXPECT_GT(pages, 1);
    EXPECT_LT(pages, Paragraphs / 10);

    // the text above the limit shrinks: the paragraphs below come back as far as there is room, all of them here
    box.SetSelStart(0);
    box.SetSelLength(Paragraphs); // half the paragraphs
    box.deleteSelection();
    for (int round = 0; round < 500 && hidden.last().first().toInt() != 0; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(hidden.last().first().toInt(), 0);
    EXPECT_TRUE(doc.lastBlock().isVisible());
    EXPECT_TRUE(layoutReachesTheEnd(box));
    box.moveToEnd();
    EXPECT_EQ(box.SelStart(), box.textLength(false));
}

// The document asks for all of its text to be laid out again whenever its page size, width, font or text option is
// set, even to what it was (the text edit sets the width each time a scroll bar comes or goes): a long text laid out
// stays laid out where nothing changed, and is laid out again from the top where something did.
TEST(TallDocument, ALayoutAskedForAgainWithNothingChangedStandsAndOneWithAChangeStartsOver)
{
    struct Case
    {
        const char *name;
        bool changes;
        std::function<void(QTextDocument &)> set;
    };
    const Case cases[] = {
        {"the same page size", false, [](QTextDocument &doc) { doc.setPageSize(doc.pageSize()); }},
        {"the same text option", false, [](QTextDocument &doc) { doc.setDefaultTextOption(doc.defaultTextOption()); }},
        {"a larger default font", true,
            [](QTextDocument &doc) {
                QFont font = doc.defaultFont();
                font.setPointSizeF(font.pointSizeF() * 2);
                doc.setDefaultFont(font);
            }},
        {"another wrap mode", true,
            [](QTextDocument &doc) {
                QTextOption option = doc.defaultTextOption();
                option.setWrapMode(QTextOption::WrapAnywhere);
                doc.setDefaultTextOption(option);
            }},
    };
    for (const auto &[name, changes, set] : cases) {
        SCOPED_TRACE(name);
        RichTextBox box;
        box.resize(600, 400);
        box.SetText(QStringLiteral("a paragraph of a long text\n").repeated(2000));
        QTextDocument &doc = *box.document();
        auto &layout = *qobject_cast<RichTextLayout *>(doc.documentLayout());
        layout.layOut(QDeadlineTimer(QDeadlineTimer::Forever));
        ASSERT_TRUE(laidOut(doc.lastBlock()));
        set(doc);
        EXPECT_EQ(layout.isLaidOut(QtPosition(doc.characterCount() - 1)), !changes);
    }
}

// Select All while the layout still goes on in the background selects the whole text at once and shows it where the
// view stands: nothing more is laid out for it (Qt's own lays the text out to its end to put the caret there).
TEST(TallDocument, SelectAllWhileTheLayoutGoesOnLaysNothingMoreOut)
{
    const std::vector<std::pair<const char *, std::function<void(RichTextBox &)>>> ways = {
        {"Ctrl+A", [](RichTextBox &box) { QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier); }},
        {"the command", [](RichTextBox &box) { box.selectWholeText(); }},
    };
    for (const auto &[name, selectAll] : ways) {
        SCOPED_TRACE(name);
        RichTextBox box;
        box.resize(1000, 800);
        box.show();
        box.SetTextRTF(tallRtf(20'000, 20));
        const QTextDocument &doc = *box.document();
        ASSERT_FALSE(laidOut(doc.lastBlock()));
        box.setFocus();
        box.verticalScrollBar()->setValue(box.verticalScrollBar()->value() + 40);
        const int scrolled = box.verticalScrollBar()->value();
        const int notLaidOut = blocksNotLaidOut(doc);
        selectAll(box);
        EXPECT_EQ(box.SelStart(), 0);
        EXPECT_EQ(box.SelLength(), box.textLength(false));
        EXPECT_EQ(box.verticalScrollBar()->value(), scrolled);
        EXPECT_EQ(blocksNotLaidOut(doc), notLaidOut);
        // the caret's place, drawn and asked for by the window system, lays nothing out either
        box.repaint();
        box.inputMethodQuery(Qt::ImCursorRectangle);
        EXPECT_FALSE(laidOut(doc.lastBlock()));
        // and so does the caret leaving the selection, which Qt draws anew
        QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(box.SelLength(), 0);
        EXPECT_FALSE(laidOut(doc.lastBlock()));
        ASSERT_TRUE(layoutReachesTheEnd(box));
    }
}
