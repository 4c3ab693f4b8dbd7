// The ruler of the word processor on screen: the text after a tab stands under the stop's marker, and a marker
// dragged off the ruler with the mouse takes its stop away.
#include "tests/visible/PenwhistleOnScreenFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>
#include <optional>

using namespace penwhistle;
using namespace qel::test;

namespace {

// A pixel this far from the paper's colour is ink.
// How far from pure black a pixel of a tab marker may be; the ruler's grey lines are much farther.
constexpr int MarkerBlack = 150;
// Most of a tab marker's black: its upright stroke and its foot.
constexpr int MarkerInk = 20;

class RulerOnScreen : public fakes::PenwhistleOnScreen
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        openOnScreen(QStringLiteral("tab-stops-indented.rtf"));
    }

    // A line of a paragraph in the frame window's coordinates.
    QRect lineInWindow(int paragraph, int line) const
    {
        const QTextBlock block = box->document()->findBlockByNumber(paragraph);
        const QRectF blockRect = box->document()->documentLayout()->blockBoundingRect(block);
        const QTextLine text = block.layout()->lineAt(line);
        const QRectF rect(blockRect.left(), blockRect.top() + text.y(), box->viewport()->width(), text.height());
        const QPoint scrolled(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
        return rectInWindow(box->viewport(), rect.toAlignedRect().translated(-scrolled));
    }

    // The first column from `from` on in which the rectangle of the screen shows ink.
    static std::optional<int> firstInk(const QImage &image, const QRect &rect, int from)
    {
        for (int x = std::max(from, rect.left()); x <= rect.right(); ++x) {
            if (inkIn(image, QRect(x, rect.top(), 1, rect.height()), Qt::white) > 0)
                return x;
        }
        return std::nullopt;
    }

    // Waits until a paragraph's first line is on screen and returns the screen.
    QImage shownText()
    {
        waitForInk(box->viewport(), box->viewport()->rect(), Qt::white, 200);
        return shownImage(frame);
    }

    QPoint inWindow(const QWidget *widget, QPoint at) const { return widget->mapTo(frame, at); }
};

TEST_F(RulerOnScreen, TheTextAfterATabStandsUnderItsMarkerInAnIndentedParagraph)
{
    box->SetSelStart(0);
    ASSERT_EQ(document->pctRuler->imgTab.size(), 2u);
    QLabel *marker = document->pctRuler->imgTab[1];
    const QImage screen = shownText();
    const QRect markerRect = rectInWindow(marker, marker->rect());
    const std::optional<int> markerInk = firstInk(screen, markerRect, markerRect.left());
    ASSERT_TRUE(markerInk);
    // "Name" ends well before the stop; the first ink after it, from a little before the marker, is "Value"
    const std::optional<int> value = firstInk(screen, lineInWindow(0, 0), *markerInk - 20);
    ASSERT_TRUE(value);
    EXPECT_NEAR(*value, *markerInk, 2);
}

TEST_F(RulerOnScreen, AnItemNumberedByHandLinesUpWithItsSecondLine)
{
    const QImage screen = shownText();
    const QRect first = lineInWindow(1, 0);
    const QRect second = lineInWindow(1, 1);
    const std::optional<int> secondStart = firstInk(screen, second, second.left());
    ASSERT_TRUE(secondStart);
    // the number stands in the hanging indent, left of the line below; its text starts where that line starts
    const std::optional<int> number = firstInk(screen, first, first.left());
    ASSERT_TRUE(number);
    EXPECT_LT(*number, *secondStart - 10);
    const std::optional<int> text = firstInk(screen, first, *secondStart - 8);
    ASSERT_TRUE(text);
    EXPECT_NEAR(*text, *secondStart, 3);
}

TEST_F(RulerOnScreen, AMarkerDraggedOffTheRulerTakesItsStopAwayFromItsParagraphOnly)
{
    const int plain = int(box->Text().indexOf(QStringLiteral("plain")));
    box->SetSelStart(plain);
    ASSERT_EQ(document->pctRuler->imgTab.size(), 3u);
    QLabel *marker = document->pctRuler->imgTab[2];
    const QRect markerRect = rectInWindow(marker, marker->rect());
    // the marker is black (as is the unit's number beside it), the scale's lines under it grey
    const int withMarker = waitForPixelsNear(frame, markerRect, Qt::black, MarkerBlack, MarkerInk);
    ASSERT_GE(withMarker, MarkerInk);
    const QRect endWord = lineInWindow(2, 0).adjusted(qel::twipsToPixels(4320) - 2, 0, 0, 0);
    ASSERT_GT(inkIn(shownImage(frame), endWord, Qt::white), 20);

    QWindow *window = frame->windowHandle();
    const QPoint grip = inWindow(marker, QPoint(0, 6));
    QTest::mousePress(window, Qt::LeftButton, {}, grip);
    QTest::mouseMove(window, grip + QPoint(0, 15));
    const QPoint inText = inWindow(box->viewport(), QPoint(marker->x(), 60));
    QTest::mouseMove(window, inText);
    QTest::mouseRelease(window, Qt::LeftButton, {}, inText);

    EXPECT_EQ(box->SelTabCount(), 1);
    // the marker is gone from the ruler, and "end" moves back from the stop to the next default stop
    EXPECT_LE(waitForLessInk(frame, endWord, Qt::white, 0), 0);
    EXPECT_LE(pixelsNear(shownImage(frame), markerRect, Qt::black, MarkerBlack), withMarker - MarkerInk);
    // the other paragraphs keep their stops, and the ruler shows them as the caret comes
    box->SetSelStart(0);
    EXPECT_EQ(box->SelTabCount(), 1);
    EXPECT_EQ(box->SelTabs(0), 2880);
    ASSERT_EQ(document->pctRuler->imgTab.size(), 2u);
    EXPECT_EQ(document->pctRuler->imgTab[1]->x(), qel::twipsToPixels(2880));
}

} // namespace
