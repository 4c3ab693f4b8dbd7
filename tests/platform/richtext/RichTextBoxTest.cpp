#include "platform/core/VirtualKeys.h"
#include "platform/richtext/RichTextBox.h"

#include "tests/platform/richtext/RtfTestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace qel;

namespace {

struct Box
{
    Box()
    {
        box.resize(600, 400);
    }
    RichTextBox box;
};

void select(RichTextBox &box, int start, int length)
{
    box.SetSelStart(start);
    box.SetSelLength(length);
}

} // namespace

TEST(RichTextBox, TextHoldsOneNewlinePerParagraphEndSoIndexesAreCaretPositions)
{
    Box b;
    b.box.SetText(QStringLiteral("ab\r\ncd\ref\ngh"));
    EXPECT_EQ(b.box.Text(), QStringLiteral("ab\ncd\nef\ngh"));
    select(b.box, 3, 2);
    EXPECT_EQ(b.box.SelText(), QStringLiteral("cd"));
    EXPECT_EQ(b.box.textLength(false), 11);
    b.box.SetText(QStringLiteral("a\u00A0b"));
    EXPECT_EQ(b.box.Text(), QStringLiteral("a\u00A0b"));
}

TEST(RichTextBox, SetSelTextLeavesCaretAfterNewText)
{
    Box b;
    b.box.SetText(QStringLiteral("hello"));
    select(b.box, 1, 3);
    b.box.SetSelText(QStringLiteral("X\r\nY"));
    EXPECT_EQ(b.box.Text(), QStringLiteral("hX\nYo"));
    EXPECT_EQ(b.box.SelStart(), 4);
    EXPECT_EQ(b.box.SelLength(), 0);
}

TEST(RichTextBox, MixedSelectionHasNoValue)
{
    Box b;
    b.box.SetText(QStringLiteral("bold plain"));
    select(b.box, 0, 4);
    b.box.SetSelBold(true);
    EXPECT_EQ(b.box.SelBold(), true);
    select(b.box, 0, 10);
    EXPECT_EQ(b.box.SelBold(), std::nullopt);
    // the Bold command's toggle: a mixed selection becomes not bold, the next one bold
    b.box.SetSelBold(b.box.SelBold() == false);
    EXPECT_EQ(b.box.SelBold(), false);
    b.box.SetSelBold(b.box.SelBold() == false);
    EXPECT_EQ(b.box.SelBold(), true);
}

TEST(RichTextBox, TheSelectionsStateCoversExactlyItsCharactersAndParagraphs)
{
    Box b;
    // "one" bold and centred, "two" plain and left, "three" plain and right
    b.box.SetText(QStringLiteral("one\ntwo\nthree"));
    select(b.box, 0, 3);
    b.box.SetSelBold(true);
    b.box.SetSelAlignment(2);
    select(b.box, 8, 0);
    b.box.SetSelAlignment(1);
    struct Case
    {
        int start;
        int length;
        std::optional<bool> bold;
        std::optional<int> alignment;
    };
    const Case cases[] = {
        {0, 3, true, 2}, // "one"
        {0, 4, true, std::nullopt}, // with its paragraph end: "two"'s paragraph counts, its characters not
        {0, 5, std::nullopt, std::nullopt}, // into "two"
        {4, 3, false, 0}, // "two" alone
        {4, 4, false, std::nullopt}, // ends where "three" starts: its paragraph counts, its characters not
        {2, 8, std::nullopt, std::nullopt}, // across all three
        {9, 4, false, 1}, // inside "three"
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start * 100 + c.length);
        select(b.box, c.start, c.length);
        EXPECT_EQ(b.box.SelBold(), c.bold);
        EXPECT_EQ(b.box.SelAlignment(), c.alignment);
    }
}

TEST(RichTextBox, TheSelectionsStateFollowsEveryChangeOfTheDocument)
{
    Box b;
    // the paragraphs between the first and the last of a selection answer from what they learnt before
    b.box.SetText(QStringLiteral("plain words\none\ntwo\nend"));
    select(b.box, 0, 20);
    EXPECT_EQ(b.box.SelBold(), false);
    EXPECT_EQ(b.box.SelAlignment(), 0);

    // changed through a cursor of its own, not through the box: a middle paragraph, then the first
    QTextCursor other(b.box.document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    other.setPosition(16);
    other.setPosition(19, QTextCursor::KeepAnchor);
    other.mergeCharFormat(bold);
    EXPECT_EQ(b.box.SelBold(), std::nullopt);
    b.box.document()->undo();
    EXPECT_EQ(b.box.SelBold(), false);
    other.setPosition(12);
    other.insertText(QStringLiteral("new\n"), bold);
    select(b.box, 0, 24);
    EXPECT_EQ(b.box.SelBold(), std::nullopt);
    b.box.document()->undo();
    select(b.box, 0, 20);
    EXPECT_EQ(b.box.SelBold(), false);

    select(b.box, 0, 5);
    EXPECT_EQ(b.box.SelBold(), false);
    other.setPosition(2);
    other.setPosition(7, QTextCursor::KeepAnchor);
    other.mergeCharFormat(bold);
    EXPECT_EQ(b.box.SelBold(), std::nullopt);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    other.mergeBlockFormat(centred);
    EXPECT_EQ(b.box.SelAlignment(), 2);

    // undone, the selection reads as before
    b.box.document()->undo();
    b.box.document()->undo();
    select(b.box, 0, 5);
    EXPECT_EQ(b.box.SelBold(), false);
    EXPECT_EQ(b.box.SelAlignment(), 0);
}

TEST(RichTextBox, ParagraphFormatAnswersAlignmentAsTheControlDoes)
{
    const std::pair<int, std::uint16_t> cases[] = {{0, Pfa::Left}, {1, Pfa::Right}, {2, Pfa::Center}};
    Box b;
    b.box.SetText(QStringLiteral("text"));
    for (const auto &[alignment, answer] : cases) {
        SCOPED_TRACE(alignment);
        b.box.SetSelAlignment(alignment);
        EXPECT_EQ(b.box.paraFormat(Pfm::Alignment).wAlignment, answer);
    }
    ParaFormat2 justify;
    justify.dwMask = Pfm::Alignment;
    justify.wAlignment = Pfa::Justify;
    b.box.setParaFormat(justify);
    EXPECT_EQ(b.box.paraFormat(Pfm::Alignment).wAlignment, Pfa::Justify);
    EXPECT_TRUE(b.box.TextRTF().contains(QLatin1String("\\pard\\qj")));
}

TEST(RichTextBox, IndentsAndTabsKeepExactTwipsAndMixedParagraphsHaveNoValue)
{
    Box b;
    b.box.SetText(QStringLiteral("one\ntwo"));
    select(b.box, 0, 0);
    b.box.SetSelIndent(720);
    b.box.SetSelHangingIndent(360);
    b.box.SetSelRightIndent(1441);
    b.box.SetSelTabCount(2);
    b.box.SetSelTabs(0, 725);
    b.box.SetSelTabs(1, 1440);
    EXPECT_EQ(b.box.SelIndent(), 720);
    EXPECT_EQ(b.box.SelHangingIndent(), 360);
    EXPECT_EQ(b.box.SelRightIndent(), 1441);
    EXPECT_EQ(b.box.SelTabs(0), 725);
    EXPECT_TRUE(b.box.TextRTF().contains(QLatin1String("\\li1080\\ri1441\\fi-360\\tx725\\tx1440")));
    select(b.box, 0, 6);
    EXPECT_EQ(b.box.SelIndent(), std::nullopt);
    EXPECT_EQ(b.box.paraFormat(Pfm::StartIndent | Pfm::Alignment).dwMask, Pfm::Alignment);
    // reloading keeps the values
    b.box.SetTextRTF(b.box.TextRTF());
    select(b.box, 0, 0);
    EXPECT_EQ(b.box.SelIndent(), 720);
    EXPECT_EQ(b.box.SelTabCount(), 2);
}

TEST(RichTextBox, HighlightIsTheBackColourOfCharFormat)
{
    Box b;
    b.box.SetText(QStringLiteral("mark"));
    select(b.box, 0, 4);
    EXPECT_EQ(b.box.charFormat(Cfm::BackColor).crBackColor, 0u);
    CharFormat2 on;
    on.dwMask = Cfm::BackColor;
    on.crBackColor = 0x00FFFF;
    b.box.setCharFormat(on);
    EXPECT_EQ(b.box.charFormat(Cfm::BackColor).crBackColor, 0x00FFFFu);
    EXPECT_TRUE(b.box.TextRTF().contains(QLatin1String("\\highlight1")));
    CharFormat2 off;
    off.dwMask = Cfm::BackColor;
    off.dwEffects = Cfe::AutoBackColor;
    b.box.setCharFormat(off);
    EXPECT_EQ(b.box.charFormat(Cfm::BackColor).crBackColor, 0u);
}

TEST(RichTextBox, FindTextHonoursFlagsAndRange)
{
    Box b;
    b.box.SetText(QStringLiteral("Cat cat concat a\u00A0b"));
    struct Case
    {
        QString find;
        int from;
        int to;
        unsigned flags;
        int result;
    };
    const Case cases[] = {
        {QStringLiteral("cat"), 0, -1, FindFlag::Down, 0},
        {QStringLiteral("cat"), 0, -1, FindFlag::Down | FindFlag::MatchCase, 4},
        {QStringLiteral("cat"), 5, -1, FindFlag::Down | FindFlag::WholeWord, -1},
        {QStringLiteral("cat"), 5, -1, FindFlag::Down, 11},
        {QStringLiteral("cat"), 5, 10, FindFlag::Down, -1},
        {QStringLiteral("a\u00A0b"), 0, -1, FindFlag::Down, 15},
        {QStringLiteral("a b"), 0, -1, FindFlag::Down, -1},
        {QStringLiteral("cat"), 10, 0, 0, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.find.toStdString() + " " + std::to_string(c.from));
        EXPECT_EQ(b.box.findText(c.find, c.from, c.to, c.flags), c.result);
    }
}

TEST(RichTextBox, InsertSimpleTableThroughSelRtfPlaceholder)
{
    Box b;
    b.box.SetText(QStringLiteral("ab"));
    b.box.SetSelStart(2);
    b.box.SetSelText(QStringLiteral("\\tr"));
    select(b.box, 2, 3);
    QString rtf = b.box.SelRTF();
    ASSERT_TRUE(rtf.contains(QLatin1String("\\\\tr")));
    rtf.replace(QLatin1String("\\\\tr"), QLatin1String("\\trowd\\trgaph108\\cellx2880\\pard\\intbl\\intbl\\cell\\row\\row\\row"));
    b.box.SetSelRTF(rtf);
    const QString out = b.box.TextRTF();
    EXPECT_EQ(out.count(QLatin1String("\\trowd\\trgaph108\\cellx2880")), 3);
    EXPECT_TRUE(b.box.Text().startsWith(QStringLiteral("ab")));
    // the selection now lies outside the table, so InsertSimpleTable's "\trowd" test sees none there
    b.box.SetSelStart(0);
    EXPECT_FALSE(b.box.SelRTF().contains(QLatin1String("\\trowd")));
}

TEST(RichTextBox, InsertUnicodeCharThroughSelRtfPlaceholder)
{
    Box b;
    b.box.SetText(QStringLiteral("x"));
    b.box.SetSelStart(1);
    b.box.SetSelText(QStringLiteral("\\"));
    select(b.box, 1, 1);
    QString rtf = b.box.SelRTF();
    rtf.replace(QLatin1String("\\\\"), QLatin1String("\\u8364?"));
    b.box.SetSelRTF(rtf);
    EXPECT_EQ(b.box.Text(), QStringLiteral("x\u20AC"));
}

TEST(RichTextBox, UnderlineStyleRewriteOfSelRtf)
{
    Box b;
    b.box.SetText(QStringLiteral("under"));
    select(b.box, 0, 5);
    b.box.SetSelUnderline(true);
    QString rtf = b.box.SelRTF();
    for (const char *word : {"\\uldashdd", "\\uldashd", "\\uldash", "\\uldb", "\\uld", "\\ulth", "\\ulwave", "\\ulword"})
        rtf.replace(QLatin1String(word), QLatin1String("\\ul"));
    rtf.replace(QLatin1String("\\ul\\"), QLatin1String("\\uldash\\"));
    rtf.replace(QLatin1String("\\ul "), QLatin1String("\\uldash "));
    b.box.SetSelRTF(rtf);
    select(b.box, 0, 5);
    EXPECT_EQ(b.box.charFormat(Cfm::UnderlineType).bUnderlineType, static_cast<int>(UnderlineKind::Dash));
    EXPECT_EQ(b.box.Text(), QStringLiteral("under"));
}

TEST(RichTextBox, ReplaceFontsRenamesTheTableEntry)
{
    Box b;
    b.box.SetTextRTF(QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}\\f0 a\\f1 b\\par}"));
    QString rtf = b.box.TextRTF();
    const qsizetype p = rtf.indexOf(QLatin1String("{\\fonttbl"));
    rtf = rtf.left(p) + rtf.mid(p).replace(rtf.mid(p).indexOf(QLatin1String("Times New Roman;")), 16,
                                           QStringLiteral("Courier New;"));
    b.box.SetTextRTF(rtf);
    select(b.box, 1, 1);
    EXPECT_EQ(b.box.SelFontName(), QStringLiteral("Courier New"));
    select(b.box, 0, 1);
    EXPECT_EQ(b.box.SelFontName(), QStringLiteral("Arial"));
}

TEST(RichTextBox, AddColumnRewriteAddsACellToEachRow)
{
    Box b;
    b.box.SetTextRTF(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Times New Roman;}}\\trowd\\trgaph108\\cellx2880\\cellx5760"
                                    "\\pard\\intbl a\\cell b\\cell\\row\\pard after\\par}"));
    b.box.SetSelStart(static_cast<int>(b.box.Text().indexOf(QLatin1Char('a'))));
    QString rtf = b.box.SelRTF();
    ASSERT_TRUE(rtf.contains(QLatin1String("\\cell\\row")));
    rtf.replace(QLatin1String("\\cell\\row"), QLatin1String("\\cell\\cellx8748\\pard\\intbl\\f0\\fs24\\cell\\row"));
    b.box.SetSelRTF(rtf);
    const QString out = b.box.TextRTF();
    EXPECT_TRUE(out.contains(QLatin1String("\\cellx2880\\cellx5760\\cellx8748"))) << out.toStdString();
    EXPECT_TRUE(b.box.Text().endsWith(QStringLiteral("after")));
}

TEST(RichTextBox, LoadFileRejectsNonRtfAsRichTextWithError321)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just text");
    file.close();
    Box b;
    const Status rich = b.box.LoadFile(path, RichFileType::Rtf);
    ASSERT_TRUE(rich.has_value());
    EXPECT_EQ(rich->number, ErrorInvalidFileFormat);
    EXPECT_FALSE(b.box.LoadFile(path, RichFileType::Text).has_value());
    EXPECT_EQ(b.box.Text(), QStringLiteral("just text"));
    EXPECT_EQ(b.box.FileName(), path);
    const Status missing = b.box.LoadFile(dir.filePath(QStringLiteral("none.rtf")));
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->number, ErrorNumber::FileNotFound);
}

TEST(RichTextBox, SaveAndLoadKeepTheDocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.rtf"));
    Box b;
    b.box.SetTextRTF(test::fixture(QStringLiteral("foreign-wordpad.rtf")));
    const QString before = b.box.TextRTF();
    ASSERT_FALSE(b.box.SaveFile(path).has_value());
    Box c;
    ASSERT_FALSE(c.box.LoadFile(path).has_value());
    EXPECT_EQ(c.box.TextRTF(), before);
}

TEST(RichTextBox, ProtectedTextRefusesTypingAndSelText)
{
    Box b;
    b.box.SetText(QStringLiteral("keep"));
    select(b.box, 0, 4);
    b.box.SetSelProtected(true);
    select(b.box, 1, 2);
    b.box.SetSelText(QStringLiteral("X"));
    EXPECT_EQ(b.box.Text(), QStringLiteral("keep"));
    select(b.box, 2, 0);
    QTest::keyClick(&b.box, Qt::Key_Z);
    QTest::keyClick(&b.box, Qt::Key_Backspace);
    EXPECT_EQ(b.box.Text(), QStringLiteral("keep"));
    EXPECT_TRUE(b.box.TextRTF().contains(QLatin1String("\\protect")));
}

TEST(RichTextBox, MaxLengthLimitsTyping)
{
    Box b;
    b.box.SetMaxLength(3);
    QTest::keyClicks(&b.box, QStringLiteral("abcdef"));
    EXPECT_EQ(b.box.Text(), QStringLiteral("abc"));
}

TEST(RichTextBox, KeyEventsCarryWindowsCodesAndCanBeCancelled)
{
    Box b;
    QList<std::pair<int, int>> downs;
    QObject::connect(&b.box, &RichTextBox::KeyDown, &b.box, [&downs](int &code, int shift) {
        if (code != 16 && code != 17 && code != 18)
            downs.append({code, shift});
        if (code == 'Q')
            code = 0;
    });
    QObject::connect(&b.box, &RichTextBox::KeyPress, &b.box, [](int &ascii) {
        if (ascii == 'x')
            ascii = 'y';
    });
    QTest::keyClick(&b.box, Qt::Key_Q);
    QTest::keyClick(&b.box, Qt::Key_X);
    QTest::keyClick(&b.box, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(b.box.Text(), QStringLiteral("y"));
    ASSERT_EQ(downs.size(), 3);
    EXPECT_EQ(downs[0], std::make_pair(81, 0));
    EXPECT_EQ(downs[2], std::make_pair(37, VirtualKeys::ShiftMaskShift | VirtualKeys::ShiftMaskCtrl));
}

TEST(RichTextBox, ChangeAndSelChangeEventsFire)
{
    Box b;
    QSignalSpy change(&b.box, &RichTextBox::Change);
    QSignalSpy selChange(&b.box, &RichTextBox::SelChange);
    b.box.SetText(QStringLiteral("abc"));
    EXPECT_GE(change.count(), 1);
    select(b.box, 1, 1);
    EXPECT_GE(selChange.count(), 1);
}

TEST(RichTextBox, UndoStepsKnowTheirNames)
{
    Box b;
    QTest::keyClicks(&b.box, QStringLiteral("ab"));
    EXPECT_EQ(b.box.undoName(), UndoName::Typing);
    QTest::keyClick(&b.box, Qt::Key_Backspace);
    EXPECT_EQ(b.box.undoName(), UndoName::Delete);
}

TEST(RichTextBox, ControlKeysToggleScriptCapsAndBullets)
{
    Box b;
    b.box.SetText(QStringLiteral("x"));
    select(b.box, 0, 1);
    QTest::keyClick(&b.box, Qt::Key_Equal, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(b.box.charFormat(Cfm::Superscript).dwEffects & Cfe::Superscript);
    QTest::keyClick(&b.box, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(b.box.charFormat(Cfm::AllCaps).dwEffects & Cfe::AllCaps);
    QTest::keyClick(&b.box, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(b.box.SelBullet(), true);
    EXPECT_TRUE(b.box.TextRTF().contains(QLatin1String("{\\*\\pn\\pnlvlblt")));
}

TEST(RichTextBox, LineFromCharCountsDisplayLines)
{
    Box b;
    b.box.SetText(QStringLiteral("one\ntwo\nthree"));
    EXPECT_EQ(b.box.GetLineFromChar(0), 0);
    EXPECT_EQ(b.box.GetLineFromChar(5), 1);
    EXPECT_EQ(b.box.GetLineFromChar(9), 2);
    EXPECT_EQ(b.box.lineCount(), 3);
    b.box.setTargetDevice(TargetDevice::Printer, 1440);
    b.box.SetText(QString(40, QLatin1Char('w')).replace(QStringLiteral("ww"), QStringLiteral("w ")));
    EXPECT_GT(b.box.lineCount(), 1);
}
