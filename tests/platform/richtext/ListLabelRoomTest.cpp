// The room of list labels is given a stretch of a list at a time where time is short: a list of hundreds of thousands
// of items does not hold the window in one look, and the room ends as one look over the whole list gives it, also
// where the list changed above where a look had come.

#include "platform/richtext/RichDocument.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QDeadlineTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {

// ListItems up to 120: from item 100 on, the label is wider than the room the indents leave it.
constexpr int ListItems = 120;

QString labelRoomListRtf()
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ");
    for (int i = 1; i <= ListItems; ++i)
        rtf += QStringLiteral(
            "\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent240{\\pntxta .}}\\fi-240\\li480 item %1\\par")
                   .arg(i);
    return rtf + u'}';
}

// Where each paragraph's first line starts, in pixels.
QList<double> firstLineStarts(const QTextDocument &document)
{
    QList<double> starts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        starts.append(block.blockFormat().leftMargin() + block.blockFormat().textIndent());
    return starts;
}

// A numbered item added as the list's second.
void addSecondItem(QTextDocument &document)
{
    QTextCursor cursor(document.begin());
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("added"));
}

} // namespace

TEST(ListLabelRoom, ALongListGetsItsRoomAStretchAtATimeAsOneLookGivesIt)
{
    struct Case
    {
        const char *name;
        int changeAfterSteps; // the steps after which an item is added at the top (-1: none)
    };
    const Case cases[] = {{"as read", -1}, {"an item added above where the look has come", ListItems - 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Box atOnce;
        atOnce.box.SetTextRTF(labelRoomListRtf());
        ASSERT_EQ(atOnce.box.document()->blockCount(), ListItems);
        atOnce.box.richDocument().fitListLabels();
        if (c.changeAfterSteps >= 0) {
            addSecondItem(*atOnce.box.document());
            atOnce.box.richDocument().fitListLabels();
        }
        Box inSteps;
        inSteps.box.SetTextRTF(labelRoomListRtf());
        // a step with no time left looks over a paragraph of the list, not all of it
        int steps = 0;
        while (!inSteps.box.richDocument().fitListLabels(QDeadlineTimer(0))) {
            if (++steps == c.changeAfterSteps)
                addSecondItem(*inSteps.box.document());
        }
        EXPECT_GE(steps, ListItems - 1);
        const QList<double> fitted = firstLineStarts(*atOnce.box.document());
        EXPECT_EQ(firstLineStarts(*inSteps.box.document()), fitted);
        // the labels from item 100 on have the room the first items do not need
        EXPECT_GT(fitted.last(), fitted.first());
    }
}
