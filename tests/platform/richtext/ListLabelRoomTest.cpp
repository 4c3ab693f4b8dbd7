// The room of list labels is given a stretch of a list at a time where time is short: a list of hundreds of thousands
// of items does not hold the window in one look, and the room ends as one look over the whole list gives it, also
// where the list changed above where a look had come.

#include "platform/richtext/ListLabelRoom.h"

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

QString labelRoomListRtf(int items = ListItems)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ");
    for (int i = 1; i <= items; ++i)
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

// The look over the room of a document's list labels.
const ListLabelRoom &labelRoomOf(RichTextBox &box)
{
    for (const QObject *child : box.richDocument().children()) {
        if (const auto *room = dynamic_cast<const ListLabelRoom *>(child))
            return *room;
    }
    throw std::logic_error("a document without its list label room");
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

// A change deep in a long list whose labels have their room looks over the paragraphs near it: the rest of the list is
// numbered as it was (as many items before it), so its room stands.
TEST(ListLabelRoom, AKeyDeepInALongListLooksOverTheParagraphsNearIt)
{
    constexpr int Long = 2000;
    Box b;
    b.box.SetTextRTF(labelRoomListRtf(Long));
    RichDocument &document = b.box.richDocument();
    document.fitListLabels();
    const ListLabelRoom &room = labelRoomOf(b.box);
    const std::pair<const char *, int> places[]
        = {{"near the top", 3}, {"in the middle", Long / 2}, {"at the end", Long - 1}};
    for (const auto &[name, paragraph] : places) {
        SCOPED_TRACE(name);
        const int before = room.looked();
        QTextCursor(b.box.document()->findBlockByNumber(paragraph)).insertText(QStringLiteral("x"));
        document.fitListLabels();
        EXPECT_LT(room.looked() - before, Long / 2);
    }
    // an item added at the top numbers every item after it otherwise: the room of those that come to need it is given
    addSecondItem(*b.box.document());
    document.fitListLabels();
    Box atOnce;
    atOnce.box.SetTextRTF(labelRoomListRtf(Long));
    addSecondItem(*atOnce.box.document());
    atOnce.box.richDocument().fitListLabels();
    EXPECT_EQ(firstLineStarts(*b.box.document()), firstLineStarts(*atOnce.box.document()));
}
