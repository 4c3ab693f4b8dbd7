#include "platform/richtext/RichTextBox.h"

#include "platform/core/VirtualKeys.h"
#include "platform/richtext/ParagraphPieces.h"
#include "platform/richtext/RichTextLayout.h"
#include "platform/richtext/RtfWriter.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace qel;

using test::Box;
using test::linesFile;
using test::select;

namespace {

// A file of plain text, no RTF, in the folder; empty when it cannot be written.
QString plainTextFile(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("plain.txt"));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("just text") == 9 ? path : QString();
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
        {0, 4, true, 2}, // with its paragraph end, as a triple click selects it: nothing of "two"
        {0, 5, std::nullopt, std::nullopt}, // into "two"
        {4, 3, false, 0}, // "two" alone
        {4, 4, false, 0}, // ends where "three" starts: nothing of "three"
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

// A triple click selects a paragraph with its end, so the selection ends where the next paragraph starts: every
// paragraph format goes to the selected paragraph alone, in one piece or in several.
TEST(RichTextBox, AParagraphFormatLeavesTheParagraphWhereTheSelectionEnds)
{
    struct Case
    {
        const char *name;
        std::function<void(RichTextBox &)> change;
    };
    const auto paragraph = [](std::uint32_t mask, const std::function<void(ParaFormat2 &)> &fill) {
        return [mask, fill](RichTextBox &box) {
            ParaFormat2 format;
            format.dwMask = mask;
            fill(format);
            box.setParaFormat(format);
        };
    };
    const Case cases[] = {
        {"centred", [](RichTextBox &box) { box.SetSelAlignment(SelAlign::Center); }},
        {"justified", paragraph(Pfm::Alignment, [](ParaFormat2 &f) { f.wAlignment = Pfa::Justify; })},
        {"left indent", [](RichTextBox &box) { box.SetSelIndent(720); }},
        {"hanging indent", [](RichTextBox &box) { box.SetSelHangingIndent(360); }},
        {"right indent", [](RichTextBox &box) { box.SetSelRightIndent(1440); }},
        {"space before", paragraph(Pfm::SpaceBefore, [](ParaFormat2 &f) { f.dySpaceBefore = 240; })},
        {"line spacing", paragraph(Pfm::LineSpacing, [](ParaFormat2 &f) { f.bLineSpacingRule = 2; })},
        {"bullets", [](RichTextBox &box) { box.SetSelBullet(true); }},
        {"numbers", paragraph(Pfm::Numbering, [](ParaFormat2 &f) { f.wNumbering = 2; })},
        {"switched bullet style", [](RichTextBox &box) { box.cycleBulletStyle(); }},
        {"tab stop", [](RichTextBox &box) { box.SetSelTabs(0, 2880); }},
    };
    for (const int pieceChars : {0, 4}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (pieceChars ? " in pieces" : ""));
            Box b;
            if (pieceChars)
                b.box.richDocument().setPieceChars(pieceChars);
            b.box.SetText(QStringLiteral("first one\nsecond one\nthird"));
            const QString untouched = b.box.TextRTF();
            select(b.box, 10, 11); // "second one" and its paragraph end
            const ParaFormat2 before = b.box.paraFormat(0xFFFFFFFF);
            c.change(b.box);
            const ParaFormat2 changed = b.box.paraFormat(0xFFFFFFFF);
            // the selection's state is one paragraph's, so nothing reads as mixed, and it shows the change
            EXPECT_EQ(changed.dwMask, 0xFFFFFFFFu);
            EXPECT_FALSE(changed == before);
            for (const int at : {0, 21}) {
                select(b.box, at, 0);
                EXPECT_TRUE(b.box.paraFormat(0xFFFFFFFF) == before) << at;
            }
            EXPECT_EQ(b.box.Text(), QStringLiteral("first one\nsecond one\nthird"));
            EXPECT_NE(b.box.TextRTF(), untouched);
        }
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

    // a change of thousands of paragraphs at once, in a document whose middle paragraphs learnt their formats
    b.box.SetText(QStringLiteral("line\n").repeated(3000) + QStringLiteral("end"));
    select(b.box, 0, b.box.textLength(false));
    EXPECT_EQ(b.box.SelBold(), false);
    other.select(QTextCursor::Document);
    other.mergeCharFormat(bold);
    EXPECT_EQ(b.box.SelBold(), true);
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
    const QString path = plainTextFile(dir);
    ASSERT_FALSE(path.isEmpty());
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

// Runs the event loop until the box's load in steps has ended.
void finishLoad(RichTextBox &box)
{
    while (box.isLoading())
        QCoreApplication::processEvents();
}

TEST(RichTextBox, LoadInStepsEndsFromTheEventLoopWithTheDocumentLoadFileGives)
{
    Box loaded;
    ASSERT_FALSE(loaded.box.LoadFile(test::fixturePath(QStringLiteral("nested-table-word.rtf"))).has_value());
    Box b;
    b.box.SetText(QStringLiteral("old"));
    QSignalSpy progress(&b.box, &RichTextBox::loadProgress);
    QSignalSpy finished(&b.box, &RichTextBox::loadFinished);
    const QString path = test::fixturePath(QStringLiteral("nested-table-word.rtf"));
    ASSERT_FALSE(b.box.startLoadFile(path).has_value());
    // nothing is read inside the call; the user cannot type into a document that is still coming
    EXPECT_TRUE(b.box.isLoading());
    EXPECT_TRUE(b.box.isReadOnly());
    EXPECT_EQ(b.box.Text(), QStringLiteral("old"));
    EXPECT_EQ(finished.count(), 0);
    // the document is the file's already, so that a save goes back to it
    EXPECT_EQ(b.box.FileName(), path);
    finishLoad(b.box);
    EXPECT_EQ(finished.count(), 1);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last().at(0).toInt(), 100);
    EXPECT_FALSE(b.box.isReadOnly());
    EXPECT_EQ(b.box.FileName(), path);
    EXPECT_EQ(b.box.TextRTF(), loaded.box.TextRTF());
    EXPECT_EQ(b.box.SelStart(), 0);
}

// One paragraph of a single word of three million letters, longer than a step of a load reads: the first step ends
// inside it, with none of it in the document yet. Empty when it cannot be written.
QString longWordFile(const QTemporaryDir &dir)
{
    QByteArray word(3'000'000, Qt::Uninitialized);
    for (qsizetype i = 0; i < word.size(); ++i)
        word[i] = static_cast<char>('a' + i % 26);
    const QByteArray rtf = "{\\rtf1\\ansi " + word + "\\par}";
    const QString path = dir.filePath(QStringLiteral("word.rtf"));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(rtf) == rtf.size() ? path : QString();
}

// While a long file still comes in, the arrows move the caret over what has come: they do not only scroll, which
// showed nothing for a key the text was too narrow to scroll for. The keys that type go into what has come at once,
// in the order they came, none waiting; none is lost, and they are in what is saved, whether the save comes after
// the load or during it.
TEST(RichTextBox, KeysTypedWhileAFileIsStillComingInGoIntoWhatHasComeInTheirOrder)
{
    QTemporaryDir dir;
    const QString path = linesFile(dir, 20'000);
    ASSERT_FALSE(path.isEmpty());
    for (const bool saveDuringLoad : {false, true}) {
        SCOPED_TRACE(saveDuringLoad ? "saved during the load" : "saved after it");
        Box b;
        b.box.show();
        b.box.setFocus();
        QSignalSpy held(&b.box, &RichTextBox::keysHeld);
        ASSERT_FALSE(b.box.startLoadFile(path).has_value());
        while (b.box.isLoading() && b.box.document()->blockCount() < 3)
            QCoreApplication::processEvents();
        if (!b.box.isLoading())
            GTEST_SKIP() << "the file was read in one step";
        QTest::keyClick(&b.box, Qt::Key_Right);
        EXPECT_EQ(b.box.SelStart(), 1);
        QTest::keyClick(&b.box, Qt::Key_Down);
        EXPECT_EQ(b.box.GetLineFromChar(b.box.SelStart()), 1);
        // "line 1" with the caret after its "l": a letter, an arrow and two more letters, then a new paragraph
        QTest::keyClick(&b.box, Qt::Key_A);
        QTest::keyClick(&b.box, Qt::Key_Right);
        QTest::keyClicks(&b.box, QStringLiteral("bc"));
        QTest::keyClick(&b.box, Qt::Key_Return);
        EXPECT_TRUE(b.box.isLoading());
        EXPECT_EQ(held.count(), 0);
        EXPECT_EQ(b.box.keysAheadCount(), 0);
        EXPECT_EQ(b.box.document()->findBlockByNumber(1).text(), QStringLiteral("laibc"));
        EXPECT_EQ(b.box.document()->findBlockByNumber(2).text(), QStringLiteral("ne 1"));
        const QString saved = dir.filePath(QStringLiteral("saved.rtf"));
        if (saveDuringLoad) {
            ASSERT_FALSE(b.box.SaveFile(saved).has_value());
        }
        finishLoad(b.box);
        EXPECT_EQ(b.box.document()->findBlockByNumber(1).text(), QStringLiteral("laibc"));
        EXPECT_EQ(b.box.document()->findBlockByNumber(2).text(), QStringLiteral("ne 1"));
        if (!saveDuringLoad) {
            ASSERT_FALSE(b.box.SaveFile(saved).has_value());
        }
        Box reopened;
        ASSERT_FALSE(reopened.box.LoadFile(saved).has_value());
        EXPECT_TRUE(reopened.box.Text().startsWith(QStringLiteral("line 0\nlaibc\nne 1\nline 2\n")))
            << qPrintable(reopened.box.Text().left(40));
    }
}

namespace {

// A file of numbered items, a paragraph of text after every `textEvery` of them (0: none), then lines of text; its
// path, or an empty one where it could not be written.
QString numberedItemsFile(const QTemporaryDir &dir, int items, int textEvery, int lines)
{
    QByteArray rtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs24 )";
    for (int i = 1; i <= items; ++i)
        rtf += R"(\pard{\pntext\f0 )" + QByteArray::number(i)
            + R"(.\tab}{\*\pn\pnlvlbody\pndec\pnstart1\pnindent240{\pntxta .}}\fi-240\li480 item\par)"
            + (textEvery > 0 && i % textEvery == 0 ? "\\pard text\\par\r\n" : "\r\n");
    rtf += "\\pard ";
    for (int i = 0; i < lines; ++i)
        rtf += "line " + QByteArray::number(i) + "\\par\r\n";
    rtf += '}';
    const QString path = dir.filePath(QStringLiteral("list.rtf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size())
        return {};
    return path;
}

// Starts the load of the file into the shown box and lets its first step run: whether it is still loading.
bool loadsInSteps(Box &b, const QString &path)
{
    b.box.show();
    b.box.setFocus();
    if (b.box.startLoadFile(path).has_value())
        return false;
    QCoreApplication::processEvents();
    return b.box.isLoading();
}

} // namespace

// Keys typed while a file with a numbered list comes in make an undo step before the list's labels are given their
// room: that room is still the file's (no edit, so the document is not marked changed by it after a save).
TEST(RichTextBox, TheRoomOfAFilesListLabelsStaysTheFilesAfterKeysTypedDuringItsLoad)
{
    QTemporaryDir dir;
    const QString path = numberedItemsFile(dir, 20, 0, 50'000);
    ASSERT_FALSE(path.isEmpty());
    Box b;
    if (!loadsInSteps(b, path))
        GTEST_SKIP() << "the file was read in one step";
    QTest::keyClick(&b.box, Qt::Key_Z);
    int edits = 0;
    int roomChanges = 0;
    QObject::connect(b.box.document(), &QTextDocument::contentsChange, &b.box, [&](int, int removed, int added) {
        if (removed == 0 && added == 0)
            return;
        ++(b.box.isReadingFile() ? roomChanges : edits);
    });
    // the labels get their room from the event loop; here as soon as the keys are in
    QObject::connect(&b.box, &RichTextBox::settled, &b.box, [&b, &edits] {
        EXPECT_EQ(edits, 1);
        b.box.richDocument().fitListLabels();
    });
    // the keys go in again once the file's lists have their room, made in steps after the load
    while (b.box.isLoading() || !b.box.isSettled())
        QCoreApplication::processEvents();
    EXPECT_EQ(edits, 1);
    EXPECT_GT(roomChanges, 0);
    EXPECT_TRUE(b.box.Text().startsWith(QStringLiteral("zitem\n"))) << qPrintable(b.box.Text().left(20));
}

// After a load with keys typed into it, the room of the file's many lists' labels is made in steps: keys typed
// meanwhile go into the text at once, and once the room is made the keys are typed again, one Undo taking them back
// and leaving the room.
TEST(RichTextBox, AKeyTypedWhileTheRoomOfAFilesListsIsMadeGoesInAtOnce)
{
    QTemporaryDir dir;
    const QString path = numberedItemsFile(dir, 20'000, 10, 0);
    ASSERT_FALSE(path.isEmpty());
    Box b;
    if (!loadsInSteps(b, path))
        GTEST_SKIP() << "the file was read in one step";
    QTest::keyClick(&b.box, Qt::Key_Z);
    while (b.box.isLoading())
        QCoreApplication::processEvents();
    if (b.box.isSettled())
        GTEST_SKIP() << "the room of the lists was made in one step";
    QTest::keyClick(&b.box, Qt::Key_Y);
    EXPECT_TRUE(b.box.Text().startsWith(QStringLiteral("zyitem\n"))) << qPrintable(b.box.Text().left(20));
    // a key at every turn does not start the look over the lists again: the room is made, and the keys go in again
    QString typed = QStringLiteral("zy");
    for (int turn = 0; turn < 2'000 && !b.box.isSettled(); ++turn) {
        QTest::keyClick(&b.box, Qt::Key_Y);
        typed += u'y';
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(b.box.isSettled());
    EXPECT_TRUE(b.box.Text().startsWith(typed + QStringLiteral("item\n"))) << qPrintable(b.box.Text().left(20));
    const QTextBlockFormat fitted = b.box.document()->begin().blockFormat();
    b.box.document()->undo();
    EXPECT_TRUE(b.box.Text().startsWith(QStringLiteral("item\n"))) << qPrintable(b.box.Text().left(20));
    EXPECT_EQ(b.box.document()->begin().blockFormat().leftMargin(), fitted.leftMargin());
    EXPECT_EQ(b.box.document()->begin().blockFormat().textIndent(), fitted.textIndent());
    EXPECT_FALSE(b.box.document()->isUndoAvailable());
}

// A key typed as a load delivers the text it read (after its last part, with the layout held) waits for the end of
// the load; where the room of the file's lists is then made in steps, after keys typed during the load, it goes in
// as the keys typed meanwhile do, not once the room is whole.
TEST(RichTextBox, AKeyTypedAsTheLoadEndsGoesInWhileTheRoomOfTheFilesListsIsMade)
{
    QTemporaryDir dir;
    const QString path = numberedItemsFile(dir, 20'000, 10, 0);
    ASSERT_FALSE(path.isEmpty());
    Box b;
    const auto *layout = qobject_cast<RichTextLayout *>(b.box.document()->documentLayout());
    ASSERT_NE(layout, nullptr);
    if (!loadsInSteps(b, path))
        GTEST_SKIP() << "the file was read in one step";
    QTest::keyClick(&b.box, Qt::Key_Z);
    while (b.box.isLoading() && !layout->isHeld())
        QCoreApplication::processEvents();
    ASSERT_TRUE(b.box.isLoading());
    QTest::keyClick(&b.box, Qt::Key_Y);
    while (b.box.isLoading())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (b.box.isSettled())
        GTEST_SKIP() << "the room of the lists was made in one step";
    EXPECT_TRUE(b.box.Text().startsWith(QStringLiteral("zyitem\n"))) << qPrintable(b.box.Text().left(20));
    while (!b.box.isSettled())
        QCoreApplication::processEvents();
    EXPECT_TRUE(b.box.Text().startsWith(QStringLiteral("zyitem\n"))) << qPrintable(b.box.Text().left(20));
}

// The end of a load comes in three events after the one that read the last part, so that the window answers between
// them however long the document is: the layout is held, the text read reaches the document as one change (a pass
// over every block), the layout is released and lays the text out again from the top.
TEST(RichTextBox, TheEndOfALoadInStepsTakesAnEventForEachPassOverTheDocument)
{
    QTemporaryDir dir;
    const QString path = linesFile(dir, 30'000);
    ASSERT_FALSE(path.isEmpty());
    Box b;
    b.box.show();
    QTextDocument &document = *b.box.document();
    const auto *layout = qobject_cast<RichTextLayout *>(document.documentLayout());
    ASSERT_NE(layout, nullptr);
    int deliveries = 0;
    bool finished = false;
    QObject::connect(&document, &QTextDocument::contentsChange, &b.box, [&](int, int, int added) {
        if (added > 1000)
            ++deliveries;
    });
    QObject::connect(&b.box, &RichTextBox::loadFinished, &b.box, [&] { finished = true; });
    QSignalSpy progress(&b.box, &RichTextBox::loadProgress);
    // an event that posts itself again, in turn with the load's own events, numbers the turns and notes in which
    // turn each pass was seen
    int turn = 0;
    int length = 0;
    int grown = -1;
    int delivered = 0;
    int held = -1;
    int deliveredAt = -1;
    int finishedAt = -1;
    std::function<void()> next = [&] {
        ++turn;
        if (document.characterCount() != length)
            grown = turn;
        length = document.characterCount();
        const auto firstSeen = [&](int &at, bool seen) {
            if (at < 0 && seen)
                at = turn;
        };
        firstSeen(held, layout->isHeld());
        if (deliveries != delivered)
            deliveredAt = turn;
        delivered = deliveries;
        firstSeen(finishedAt, finished);
        if (finishedAt < 0)
            QMetaObject::invokeMethod(&b.box, next, Qt::QueuedConnection);
    };
    ASSERT_FALSE(b.box.startLoadFile(path).has_value());
    QMetaObject::invokeMethod(&b.box, next, Qt::QueuedConnection);
    while (finishedAt < 0)
        QCoreApplication::processEvents();
    if (progress.count() < 2)
        GTEST_SKIP() << "the file was read in one step";
    EXPECT_GT(held, grown);
    EXPECT_GT(deliveredAt, held);
    EXPECT_GT(finishedAt, deliveredAt);
    EXPECT_EQ(document.blockCount(), 30'000);
    EXPECT_EQ(document.lastBlock().text(), QStringLiteral("line 29999"));
}

// A new text set at the end of a load, with the layout held, replaces what was read; the layout is released with the
// page the box gave it, and the box draws again.
TEST(RichTextBox, TextSetAtTheEndOfALoadReplacesItAndReleasesTheLayout)
{
    Box b;
    b.box.show();
    const QSizeF page = b.box.document()->pageSize();
    const auto *layout = qobject_cast<RichTextLayout *>(b.box.document()->documentLayout());
    ASSERT_NE(layout, nullptr);
    ASSERT_FALSE(b.box.startLoadFile(test::fixturePath(QStringLiteral("nested-table-word.rtf"))).has_value());
    while (b.box.isLoading() && !layout->isHeld())
        QCoreApplication::processEvents();
    ASSERT_TRUE(b.box.isLoading());
    EXPECT_FALSE(b.box.viewport()->updatesEnabled());
    b.box.SetText(QStringLiteral("new"));
    EXPECT_FALSE(b.box.isLoading());
    EXPECT_EQ(b.box.Text(), QStringLiteral("new"));
    EXPECT_EQ(b.box.document()->pageSize(), page);
    EXPECT_FALSE(layout->isHeld());
    EXPECT_TRUE(b.box.viewport()->updatesEnabled());
    EXPECT_FALSE(b.box.isReadOnly());
}

// The steps after the first put the text in where the caret stands, at the start; the caret stays there, where a
// document opens, and is not pushed on to the end of the text by it.
TEST(RichTextBox, ALoadInStepsLeavesTheCaretAtTheStartWhenItsFirstStepEndsInsideAWord)
{
    QTemporaryDir dir;
    const QString path = longWordFile(dir);
    ASSERT_FALSE(path.isEmpty());
    Box b;
    QSignalSpy progress(&b.box, &RichTextBox::loadProgress);
    ASSERT_FALSE(b.box.startLoadFile(path).has_value());
    finishLoad(b.box);
    if (progress.count() < 2)
        GTEST_SKIP() << "the word was read in one step";
    EXPECT_EQ(b.box.plainText(0, -1).size(), 3'000'000);
    EXPECT_EQ(b.box.SelStart(), 0);
    EXPECT_EQ(b.box.SelLength(), 0);
}

TEST(RichTextBox, LoadInStepsFailsAtOnceForWhatCannotBeOpened)
{
    QTemporaryDir dir;
    const QString plain = plainTextFile(dir);
    ASSERT_FALSE(plain.isEmpty());
    const std::pair<QString, long> cases[] = {
        {dir.filePath(QStringLiteral("none.rtf")), ErrorNumber::FileNotFound},
        {plain, ErrorInvalidFileFormat},
    };
    for (const auto &[path, number] : cases) {
        SCOPED_TRACE(path.toStdString());
        Box b;
        b.box.SetText(QStringLiteral("kept"));
        const Status failed = b.box.startLoadFile(path);
        ASSERT_TRUE(failed.has_value());
        EXPECT_EQ(failed->number, number);
        EXPECT_FALSE(b.box.isLoading());
        EXPECT_FALSE(b.box.isReadOnly());
        EXPECT_EQ(b.box.Text(), QStringLiteral("kept"));
    }
}

TEST(RichTextBox, SaveDuringALoadInStepsSavesTheWholeDocument)
{
    QTemporaryDir dir;
    const QString source = test::fixturePath(QStringLiteral("foreign-wordpad.rtf"));
    Box whole;
    ASSERT_FALSE(whole.box.LoadFile(source).has_value());
    Box b;
    QSignalSpy finished(&b.box, &RichTextBox::loadFinished);
    ASSERT_FALSE(b.box.startLoadFile(source).has_value());
    const QString saved = dir.filePath(QStringLiteral("saved.rtf"));
    ASSERT_FALSE(b.box.SaveFile(saved).has_value());
    EXPECT_FALSE(b.box.isLoading());
    EXPECT_EQ(finished.count(), 1);
    Box again;
    ASSERT_FALSE(again.box.LoadFile(saved).has_value());
    EXPECT_EQ(again.box.TextRTF(), whole.box.TextRTF());
}

TEST(RichTextBox, NewContentStopsALoadInSteps)
{
    Box b;
    QSignalSpy finished(&b.box, &RichTextBox::loadFinished);
    QSignalSpy stopped(&b.box, &RichTextBox::loadStopped);
    ASSERT_FALSE(b.box.startLoadFile(test::fixturePath(QStringLiteral("foreign-wordpad.rtf"))).has_value());
    b.box.SetText(QStringLiteral("typed over"));
    EXPECT_FALSE(b.box.isLoading());
    EXPECT_FALSE(b.box.isReadOnly());
    EXPECT_EQ(stopped.count(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(b.box.Text(), QStringLiteral("typed over"));
    EXPECT_EQ(finished.count(), 0);
    // a load that reads to its end is not stopped
    ASSERT_FALSE(b.box.startLoadFile(test::fixturePath(QStringLiteral("foreign-wordpad.rtf"))).has_value());
    finishLoad(b.box);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(stopped.count(), 1);
}

// The document's changes while a load builds the content are the file's; a window tells them from the user's
// edits, also from edits made while a load in steps is still under way.
TEST(RichTextBox, ChangesAreTheFilesOnlyWhileALoadBuildsTheContent)
{
    Box b;
    QList<bool> reading;
    QObject::connect(
        b.box.document(), &QTextDocument::contentsChange, &b.box, [&] { reading << b.box.isReadingFile(); });
    const QString path = test::fixturePath(QStringLiteral("foreign-wordpad.rtf"));
    ASSERT_FALSE(b.box.LoadFile(path).has_value());
    ASSERT_FALSE(reading.isEmpty());
    EXPECT_EQ(reading.count(false), 0);
    reading.clear();
    ASSERT_FALSE(b.box.startLoadFile(path).has_value());
    QTextCursor(b.box.document()).insertText(QStringLiteral("edit"));
    finishLoad(b.box);
    ASSERT_GE(reading.size(), 2);
    EXPECT_FALSE(reading.first());
    EXPECT_EQ(reading.count(false), 1);
    reading.clear();
    QTextCursor(b.box.document()).insertText(QStringLiteral("edit"));
    EXPECT_EQ(reading, QList<bool>({false}));
    EXPECT_FALSE(b.box.isReadingFile());
}

// A file read in several steps (a megabyte: some ten on a busy machine, still a few on a fast one), with a table
// after every tenth paragraph.
QString manyStepsFile(const QTemporaryDir &dir)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ";
    for (int i = 0; rtf.size() < 1024 * 1024; ++i) {
        rtf += "Paragraph " + QByteArray::number(i) + " of a long document with {\\b bold} words.\\par\r\n";
        if (i % 10 == 9)
            rtf += "\\trowd\\cellx2000\\cellx4000\\intbl left\\cell right\\cell\\row\r\n";
    }
    rtf += "The end.}";
    const QString path = dir.filePath(QStringLiteral("long.rtf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size())
        return QString();
    return path;
}

// The later steps of a load are one open change of the document; an edit made between two of those steps is the
// user's, not the file's, and the load goes on around it.
TEST(RichTextBox, AnEditBetweenTheStepsOfALoadIsTheUsers)
{
    QTemporaryDir dir;
    const QString path = manyStepsFile(dir);
    ASSERT_FALSE(path.isEmpty());
    Box atOnce;
    ASSERT_FALSE(atOnce.box.LoadFile(path).has_value());
    Box b;
    QList<bool> reading;
    QObject::connect(
        b.box.document(), &QTextDocument::contentsChange, &b.box, [&] { reading << b.box.isReadingFile(); });
    int steps = 0;
    QObject::connect(&b.box, &RichTextBox::loadProgress, &b.box, [&](int percent) {
        if (percent < 100 && ++steps == 2)
            QTextCursor(b.box.document()).insertText(QStringLiteral("typed "));
    });
    ASSERT_FALSE(b.box.startLoadFile(path).has_value());
    finishLoad(b.box);
    ASSERT_GE(steps, 2);
    EXPECT_EQ(reading.count(false), 1);
    EXPECT_TRUE(b.box.Text().startsWith(QStringLiteral("typed Paragraph 0 ")));
    EXPECT_EQ(b.box.Text().mid(6), atOnce.box.Text());
}

// Keys typed while a file comes in go into the change its steps keep open, and are told with it once the text is
// whole. An address typed meanwhile is shown as a link at once, which must not end that change unheard: the paragraph
// held in pieces that was read before the key still has its pieces joined in the text afterwards.
TEST(RichTextBox, AnAddressTypedWhileAFileComesInLeavesItsLongParagraphWhole)
{
    QTemporaryDir dir;
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Top\\par\r\n";
    // the long paragraph comes after the load's first step
    constexpr int LongParagraph = 10'000;
    for (int i = 1; i < LongParagraph; ++i)
        rtf += "Paragraph " + QByteArray::number(i) + " of a long document.\\par\r\n";
    rtf += QByteArray("long ").repeated(6000) + "\\par\r\n";
    while (rtf.size() < 1536 * 1024)
        rtf += "Paragraph of a long document.\\par\r\n";
    rtf += '}';
    const QString path = dir.filePath(QStringLiteral("pieces.rtf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(rtf) == rtf.size());
    file.close();
    Box whole;
    ASSERT_FALSE(whole.box.LoadFile(path).has_value());
    Box b;
    b.box.richDocument().markAddresses();
    b.box.show();
    b.box.setFocus();
    ASSERT_FALSE(b.box.startLoadFile(path).has_value());
    // the long paragraph is in, and the file still comes in
    while (b.box.isLoading() && b.box.document()->blockCount() < LongParagraph + 10)
        QCoreApplication::processEvents();
    if (!b.box.isLoading())
        GTEST_SKIP() << "the file was read in one step";
    QTest::keyClicks(&b.box, QStringLiteral("www.example.com "));
    ASSERT_TRUE(b.box.isLoading());
    finishLoad(b.box);
    while (!b.box.isSettled())
        QCoreApplication::processEvents();
    EXPECT_TRUE(b.box.Text() == QStringLiteral("www.example.com ") + whole.box.Text())
        << qPrintable(b.box.Text().left(40));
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

// One word of a million letters, as a sequence or a dump is.
QString millionLetterWord()
{
    QString word(1'000'000, Qt::Uninitialized);
    for (qsizetype i = 0; i < word.size(); ++i)
        word[i] = QLatin1Char(static_cast<char>('a' + i % 26));
    return word;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// However the word comes in, its paragraph is laid out with lines broken anywhere, which the layout sets in a time
// that grows with the word, not with its square; the file saved is the one the document saves without that.
TEST(RichTextBox, AMillionLetterWordIsLaidOutBrokenAnywhereAndSavedAsItWas)
{
    const QString word = millionLetterWord();
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("word.rtf"));
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0 " + word.toLatin1() + "\\par}";
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(rtf) == rtf.size());
    }
    const std::pair<const char *, std::function<void(RichTextBox &)>> ways[] = {
        {"opened", [&source](RichTextBox &box) { EXPECT_FALSE(box.LoadFile(source).has_value()); }},
        {"opened in steps",
            [&source](RichTextBox &box) {
                EXPECT_FALSE(box.startLoadFile(source).has_value());
                finishLoad(box);
            }},
        {"set as RTF", [&rtf](RichTextBox &box) { box.SetTextRTF(QString::fromLatin1(rtf)); }},
        {"pasted",
            [&word](RichTextBox &box) {
                QApplication::clipboard()->setText(word);
                box.paste();
                // a paste this long goes in in steps from the event loop
                EXPECT_TRUE(QTest::qWaitFor([&box] { return !box.isEditingInSteps(); }));
            }},
    };
    for (const auto &[way, put] : ways) {
        SCOPED_TRACE(way);
        Box b;
        b.box.show();
        put(b.box);
        ASSERT_TRUE(b.box.plainText(0, -1) == word);
        EXPECT_EQ(b.box.document()->defaultTextOption().wrapMode(), QTextOption::WrapAnywhere);
        // held in pieces, each laid out on its own, and kept laid out
        int lines = 0;
        for (QTextBlock piece = b.box.document()->firstBlock(); piece.isValid(); piece = piece.next()) {
            EXPECT_LE(piece.length(), PieceChars + 1);
            // a piece the word fills
            if (piece.length() > PieceChars) {
                EXPECT_TRUE(piece.layout()->cacheEnabled());
            }
            b.box.document()->documentLayout()->blockBoundingRect(piece);
            lines += piece.layout()->lineCount();
        }
        EXPECT_GT(lines, 10'000);

        const QString saved = dir.filePath(QStringLiteral("saved.rtf"));
        ASSERT_FALSE(b.box.SaveFile(saved).has_value());
        const std::unique_ptr<QTextDocument> unbroken(b.box.document()->clone());
        QTextOption option = unbroken->defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        unbroken->setDefaultTextOption(option);
        const RtfWriter::Bytes written = RtfWriter::writeBytes(*unbroken);
        EXPECT_EQ(fileBytes(saved), written.head + written.body);
        EXPECT_TRUE(fileBytes(saved).contains(word.toLatin1()));

        // new content without such a run breaks lines at word boundaries again
        b.box.SetText(QStringLiteral("ordinary words"));
        EXPECT_EQ(b.box.document()->defaultTextOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }
}

// A long new content is laid out from the top as far as it is needed: the caret's line is found without laying
// out the end of the text (the rest follows in the background, from the event loop).
TEST(RichTextBox, TheCaretLineLeavesTheEndOfALongNewContentUnlaidOut)
{
    Box b;
    b.box.show();
    QString rtf = QStringLiteral("{\\rtf1\\ansi ");
    for (int i = 0; i < 3000; ++i)
        rtf += QStringLiteral("Paragraph %1\\par ").arg(i);
    rtf += QLatin1Char('}');
    b.box.SetTextRTF(rtf);
    const QTextDocument *doc = b.box.document();
    const auto laidOut = [](const QTextBlock &block) { return block.layout() && block.layout()->lineCount() > 0; };
    EXPECT_FALSE(laidOut(doc->lastBlock()));
    EXPECT_EQ(b.box.GetLineFromChar(doc->findBlockByNumber(10).position() + 2), 10);
    EXPECT_TRUE(laidOut(doc->findBlockByNumber(10)));
    EXPECT_FALSE(laidOut(doc->lastBlock()));
    // asked for a line far down, the layout goes on as far as that line
    EXPECT_EQ(b.box.GetLineFromChar(doc->findBlockByNumber(2500).position()), 2500);
    EXPECT_TRUE(laidOut(doc->findBlockByNumber(2500)));
    EXPECT_FALSE(laidOut(doc->lastBlock()));
}

// Ctrl+End in a long text the layout has not reached yet does not lay the rest out at once: the caret goes to the
// end once the layout in steps has come there, and the keys typed meanwhile follow it there in their order.
// With Shift the selection reaches from where the caret stood to the end.
TEST(RichTextBox, CtrlEndBeforeTheLayoutReachesTheEndWaitsForItWithTheKeysTypedMeanwhile)
{
    for (const bool withShift : {false, true}) {
        SCOPED_TRACE(withShift ? "Ctrl+Shift+End" : "Ctrl+End");
        Box b;
        b.box.show();
        QStringList lines;
        for (int i = 0; i < 20000; ++i)
            lines << QStringLiteral("Line %1").arg(i);
        b.box.SetTextRTF(QStringLiteral("{\\rtf1\\ansi ") + lines.join(QStringLiteral("\\par ")) + u'}');
        const QTextDocument *doc = b.box.document();
        const auto laidOut = [](const QTextBlock &block) { return block.layout() && block.layout()->lineCount() > 0; };
        ASSERT_FALSE(laidOut(doc->lastBlock()));
        b.box.setFocus();
        b.box.SetSelStart(5);

        QTest::keyClick(&b.box, Qt::Key_End, withShift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        QTest::keyClicks(&b.box, QStringLiteral("!?"));
        EXPECT_FALSE(laidOut(doc->lastBlock()));
        EXPECT_EQ(b.box.SelStart(), 5);
        EXPECT_EQ(b.box.Text().size(), lines.join(u'\n').size());

        for (int turn = 0; turn < 100'000 && !laidOut(doc->lastBlock()); ++turn)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_TRUE(laidOut(doc->lastBlock()));
        if (withShift) {
            // the typed keys replace the selection from the caret's place to the end
            EXPECT_EQ(b.box.Text(), QStringLiteral("Line !?"));
        } else {
            EXPECT_EQ(doc->lastBlock().text(), QStringLiteral("Line 19999!?"));
            EXPECT_EQ(b.box.SelStart(), b.box.Text().size());
        }
    }
}

// Ctrl+End and keys typed while a file comes in steps: the caret goes to the end of the whole text once the load is
// whole and laid out there, and the keys follow it, not refused as edits of a document still opening. The file of
// 300 KB is read in some twenty steps on a busy machine.
TEST(RichTextBox, CtrlEndDuringALoadGoesToTheEndOfTheWholeTextWithTheKeysTypedMeanwhile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.rtf"));
    QByteArray rtf = "{\\rtf1\\ansi ";
    int paragraphs = 0;
    for (; rtf.size() < 300 * 1024; ++paragraphs)
        rtf += "Line " + QByteArray::number(paragraphs) + "\\par\r\n";
    rtf += "The end}";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rtf);
    file.close();
    Box b;
    b.box.show();
    ASSERT_FALSE(b.box.startLoadFile(path).has_value());
    QCoreApplication::processEvents();
    ASSERT_TRUE(b.box.isLoading());
    b.box.setFocus();
    QTest::keyClick(&b.box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&b.box, QStringLiteral("!?"));
    for (int turn = 0; turn < 1'000'000 && !b.box.Text().endsWith(QStringLiteral("!?")); ++turn)
        QCoreApplication::processEvents();
    EXPECT_FALSE(b.box.isLoading());
    EXPECT_EQ(b.box.document()->lastBlock().text(), QStringLiteral("The end!?"));
    EXPECT_EQ(b.box.SelStart(), b.box.Text().size());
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
