// List labels of the word processor on screen: a bullet in a table cell is drawn in its cell, before its text. The
// mouse wheel scrolls such a document.
#include "tests/visible/FakeInput.h"
#include "tests/visible/PenwhistleOnScreenFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QDeadlineTimer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using namespace penwhistle;
using namespace qel::test;

namespace {

class ListsOnScreen : public fakes::PenwhistleOnScreen
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        openOnScreen(QStringLiteral("print-lists-table-tabs.rtf"));
    }
};

} // namespace

TEST_F(ListsOnScreen, ABulletInATableCellIsDrawnBeforeItsText)
{
    QTextBlock cell = box->document()->begin();
    while (cell.isValid() && cell.text() != QStringLiteral("Bulleted cell"))
        cell = cell.next();
    ASSERT_TRUE(cell.isValid());
    waitForInk(box->viewport(), box->viewport()->rect(), Qt::white, 200);
    const QRectF block = box->document()->documentLayout()->blockBoundingRect(cell);
    const QTextLine first = cell.layout()->lineAt(0);
    const QPoint scrolled(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
    // the room of the hanging indent, from the cell's left edge to where the line's text starts
    const QRect room = QRectF(block.left(), block.top() + first.y(), first.x() - 2, first.height())
                           .toAlignedRect()
                           .translated(-scrolled);
    ASSERT_GT(room.width(), 4);
    EXPECT_GT(waitForInk(box->viewport(), room, Qt::white, 4), 3);
}

// A turn of the mouse wheel over the text, as the X server delivers it, scrolls the document: the window's hook
// sees both the window system's wheel and the copy Qt hands the text area, and runs its chain once for it.
TEST_F(ListsOnScreen, TheMouseWheelOverTheTextScrollsIt)
{
    waitForInk(box->viewport(), box->viewport()->rect(), Qt::white, 200);
    QScrollBar *bar = box->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the document fits the window: nothing to scroll";
    ASSERT_EQ(bar->value(), 0);
    if (!turnWheelAt(box->viewport()->mapToGlobal(box->viewport()->rect().center()), 3))
        GTEST_SKIP() << "the display is not an X server that makes input";
    const QDeadlineTimer patience(5000);
    while (bar->value() == 0 && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GT(bar->value(), 0);
}
