// Tab stops count from the left margin, as RTF's \txN and other word processors count them, whatever the
// paragraph's indents; the text lands there on screen and the file keeps the stops as it read them.
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfFormatMap.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace qel;

namespace {

// Where the character at `offset` of the first paragraph starts, in twips from the left margin.
double twipsBefore(RichTextBox &box, int offset)
{
    box.show(); // the text is laid out for a box that shows
    const QTextBlock block = box.document()->firstBlock();
    box.document()->documentLayout()->documentSize();
    const QTextLine line = block.layout()->lineForTextPosition(offset);
    if (!line.isValid())
        return -1;
    return (block.layout()->position().x() + line.cursorToX(offset)) * TwipsPerLayoutPixel;
}

} // namespace

TEST(RtfTabStops, TextAfterATabStartsAtTheStopCountedFromTheMargin)
{
    struct Case
    {
        const char *name;
        const char *paragraph; // RTF from \pard to the text
        QString text;
        double expected; // twips from the margin to the character after the last tab
    };
    const Case cases[] = {
        {"indented paragraph", "\\li1440\\tx2880 A\\tab B", QStringLiteral("B"), 2880},
        {"first line indented", "\\fi720\\tx2880 A\\tab B", QStringLiteral("B"), 2880},
        {"number typed before a hanging indent", "\\fi-360\\li720\\tx720 1.\\tab Item", QStringLiteral("Item"), 720},
        {"hanging indent without a stop of its own", "\\fi-360\\li720 1.\\tab Item", QStringLiteral("Item"), 720},
        {"default stops from the margin", "\\li1000 A\\tab B", QStringLiteral("B"), 1440},
        {"stops listed out of order", "\\li1440\\tx4320\\tx2880 A\\tab B\\tab C", QStringLiteral("C"), 4320},
        {"default stops after the last set stop", "\\li360\\tx1000 A\\tab B\\tab C", QStringLiteral("C"), 1440},
        {"numbered list with the tab others write",
            "{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}\\fi-360\\li720\\tx720 A\\tab B", QStringLiteral("B"), 1440},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::Box b;
        b.box.SetTextRTF(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\pard")
            + QLatin1String(c.paragraph) + QStringLiteral("\\par}"));
        const QString text = b.box.document()->firstBlock().text();
        const auto offset = int(text.lastIndexOf(c.text));
        ASSERT_GT(offset, 0) << text.toStdString();
        EXPECT_NEAR(twipsBefore(b.box, offset), c.expected, 1);
    }
}

TEST(RtfTabStops, ARightStopEndsTheTextAtTheStop)
{
    test::Box b;
    b.box.SetTextRTF(QStringLiteral("{\\rtf1\\pard\\li1440\\tqr\\tx4320 A\\tab BB\\par}"));
    EXPECT_NEAR(twipsBefore(b.box, 4), 4320, TwipsPerLayoutPixel);
}

TEST(RtfTabStops, TheNumberTypedInAHangingIndentLinesUpWithTheLinesBelow)
{
    test::Box b;
    QString words;
    for (int i = 0; i < 40; ++i)
        words += QStringLiteral("wrapping ");
    b.box.SetTextRTF(QStringLiteral("{\\rtf1\\pard\\fi-360\\li720\\tx720 1.\\tab ") + words + QStringLiteral("\\par}"));
    b.box.show();
    const QTextBlock block = b.box.document()->firstBlock();
    b.box.document()->documentLayout()->documentSize();
    ASSERT_GT(block.layout()->lineCount(), 1);
    const double second = (block.layout()->position().x() + block.layout()->lineAt(1).x()) * TwipsPerLayoutPixel;
    EXPECT_NEAR(second, 720, 1);
    EXPECT_NEAR(twipsBefore(b.box, 3), second, 1);
}

TEST(RtfTabStops, TheStopsAreReadWrittenAndEditedFromTheMargin)
{
    test::Box b;
    b.box.SetTextRTF(QStringLiteral("{\\rtf1\\pard\\li1440\\tx2880 A\\tab B\\par}"));
    // what the ruler and the Tab Stops window show
    EXPECT_EQ(b.box.SelTabCount(), 1);
    EXPECT_EQ(b.box.SelTabs(0), 2880);
    EXPECT_EQ(b.box.paraFormat(Pfm::TabStops).rgxTabs[0], 2880);
    // the file keeps the stop as other word processors read it
    const QString written = b.box.TextRTF();
    EXPECT_TRUE(written.contains(QLatin1String("\\li1440\\tx2880"))) << written.toStdString();
    b.box.SetTextRTF(written);
    EXPECT_EQ(b.box.TextRTF(), written);
    EXPECT_NEAR(twipsBefore(b.box, 2), 2880, 1);

    // a stop set in the paragraph and a changed indent keep the text at the stops
    test::select(b.box, 0, 0);
    b.box.SetSelTabCount(1);
    b.box.SetSelTabs(0, 3600);
    EXPECT_NEAR(twipsBefore(b.box, 2), 3600, 1);
    b.box.SetSelIndent(720);
    EXPECT_NEAR(twipsBefore(b.box, 2), 3600, 1);
    EXPECT_TRUE(b.box.TextRTF().contains(QLatin1String("\\li720\\tx3600")));
}

TEST(RtfTabStops, StopsQtWasGivenDirectlyCountFromTheFirstLine)
{
    QTextBlockFormat format;
    format.setLeftMargin(96);
    format.setTextIndent(-24);
    format.setTabPositions({QTextOption::Tab(72, QTextOption::RightTab)});
    const RtfParaState state = paraStateOf(format);
    ASSERT_EQ(state.tabs.size(), 1);
    EXPECT_EQ(state.tabs[0], (96 - 24 + 72) * 15);
    EXPECT_EQ(state.tabKinds[0], 2);
}
