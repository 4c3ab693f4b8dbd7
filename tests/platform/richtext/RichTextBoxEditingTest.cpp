// Bulk replacement (at once and in steps), long pastes, display lines, paragraph moves and word deletion of the rich
// text box.
#include "platform/richtext/EditSteps.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RichTextLayout.h"
#include "platform/richtext/UndoNames.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <gtest/gtest.h>

using namespace qel;

using test::Box;
using test::longText;
using test::select;

TEST(RichTextBoxReplace, SelfMatchingReplacementsEndAsOneUndoStep)
{
    Box b;
    b.box.SetText(QStringLiteral("a cat, a Cat"));
    const ReplaceResult doubled
        = b.box.replaceMatches(QStringLiteral("a"), QStringLiteral("aa"), 0, -1, FindFlag::Down);
    EXPECT_EQ(doubled.count, 4);
    EXPECT_FALSE(doubled.stopped);
    EXPECT_EQ(b.box.Text(), QStringLiteral("aa caat, aa Caat"));
    // the caret stands after the last replacement
    EXPECT_EQ(b.box.SelStart(), 15);
    b.box.undo();
    EXPECT_EQ(b.box.Text(), QStringLiteral("a cat, a Cat"));

    EXPECT_EQ(b.box.replaceMatches(QStringLiteral("cat"), QStringLiteral("CAT"), 0, -1, FindFlag::Down).count, 2);
    EXPECT_EQ(b.box.Text(), QStringLiteral("a CAT, a CAT"));
}

// The search reads a long text a part at a time while the replacements before it are still in an open block of the
// history: each part must be read where the text stands now, whether the document had its text at hand before the
// run (a count of the matches made it) and whether its paragraphs are held in pieces.
TEST(RichTextBoxReplace, EveryMatchOfATextReadInPartsIsReplacedWhereItStands)
{
    QString lines;
    for (int i = 0; i < 12000; ++i)
        lines += QStringLiteral("baris %1 kata saya lain\n").arg(i);
    const QString longParagraph = QStringLiteral("saya x ").repeated(40000) + u'\n' + lines;
    for (const QString &text : {lines, longParagraph}) {
        for (const bool textAtHand : {false, true}) {
            SCOPED_TRACE(testing::Message() << text.size() << " characters, text at hand " << textAtHand);
            Box b;
            b.box.SetText(text);
            if (textAtHand) {
                ASSERT_EQ(b.box.Text(), text);
            }
            const ReplaceResult result
                = b.box.replaceMatches(QStringLiteral("saya"), QStringLiteral("AKU"), 0, -1, FindFlag::Down);
            QString expected = text;
            expected.replace(QStringLiteral("saya"), QStringLiteral("AKU"));
            EXPECT_EQ(result.count, text.count(QStringLiteral("saya")));
            EXPECT_TRUE(b.box.Text() == expected);
        }
    }
}

TEST(RichTextBoxReplace, StopIsAskedBeforeTheFirstReplacementAndAfterEach)
{
    Box b;
    b.box.SetText(QStringLiteral("x x x"));
    int asked = 0;
    const ReplaceResult one = b.box.replaceMatches(
        QStringLiteral("x"), QStringLiteral("y"), 0, -1, FindFlag::Down, [&asked] { return ++asked == 2; });
    EXPECT_EQ(one.count, 1);
    EXPECT_TRUE(one.stopped);
    EXPECT_EQ(b.box.Text(), QStringLiteral("y x x"));
    const ReplaceResult none
        = b.box.replaceMatches(QStringLiteral("x"), QStringLiteral("y"), 0, -1, FindFlag::Down, [] { return true; });
    EXPECT_EQ(none.count, 0);
    EXPECT_TRUE(none.stopped);
    EXPECT_EQ(b.box.Text(), QStringLiteral("y x x"));
}

TEST(RichTextBoxReplace, ReplacementsKeepTheFormatsAroundThem)
{
    Box b;
    b.box.SetTextRTF(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard say {\\b bold} word\\par"
                                    "\\pard\\qc 'centred'\\par}"));
    ASSERT_EQ(b.box.Text(), QStringLiteral("say bold word\n'centred'"));
    // a whole word replaced takes the format of the first character it replaces
    EXPECT_EQ(b.box.replaceMatches(QStringLiteral("bold"), QStringLiteral("heavy"), 0, -1, FindFlag::Down).count, 1);
    select(b.box, 4, 5);
    EXPECT_EQ(b.box.SelText(), QStringLiteral("heavy"));
    EXPECT_EQ(b.box.SelBold(), std::optional<bool>(true));
    // a paragraph end that the replacement keeps keeps the paragraph after it as it was
    EXPECT_EQ(b.box.replaceMatches(QStringLiteral("\r'"), QStringLiteral("\r\u2018"), 0, -1, FindFlag::Down).count, 1);
    EXPECT_EQ(b.box.Text(), QStringLiteral("say heavy word\n\u2018centred'"));
    constexpr int Left = 0;
    constexpr int Centre = 2;
    b.box.SetSelStart(16);
    EXPECT_EQ(b.box.SelAlignment(), std::optional<int>(Centre));
    b.box.SetSelStart(1);
    EXPECT_EQ(b.box.SelAlignment(), std::optional<int>(Left));
}

TEST(RichTextBoxReplace, ProtectedTextIsNeitherReplacedNorCounted)
{
    Box b;
    b.box.SetText(QStringLiteral("one two one"));
    select(b.box, 0, 3);
    b.box.SetSelProtected(true);
    EXPECT_EQ(b.box.replaceMatches(QStringLiteral("one"), QStringLiteral("1"), 0, -1, FindFlag::Down).count, 1);
    EXPECT_EQ(b.box.Text(), QStringLiteral("one two 1"));
}

TEST(RichTextBoxReplace, AReplacedSelectionTakesItsFirstCharactersFormat)
{
    Box b;
    b.box.SetTextRTF(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard {\\b B}{\\i I}\\par}"));
    select(b.box, 0, 2);
    b.box.SetSelText(QStringLiteral("xy"));
    select(b.box, 0, 2);
    EXPECT_EQ(b.box.SelText(), QStringLiteral("xy"));
    EXPECT_EQ(b.box.SelBold(), std::optional<bool>(true));
    EXPECT_EQ(b.box.SelItalic(), std::optional<bool>(false));
}

TEST(RichTextBoxLines, LineIndexAgreesWithTheLineOfEachCharacter)
{
    Box b;
    b.box.setTargetDevice(TargetDevice::Printer, 4 * 1440); // four inches
    b.box.SetText(QStringLiteral("word ").repeated(80) + QStringLiteral("\n\nlast"));
    const int lines = b.box.lineCount();
    ASSERT_GT(lines, 4); // the long paragraph wraps
    EXPECT_EQ(b.box.lineIndex(0), 0);
    for (int line = 0; line < lines; ++line) {
        SCOPED_TRACE(line);
        const int start = b.box.lineIndex(line);
        ASSERT_GE(start, 0);
        EXPECT_EQ(b.box.GetLineFromChar(start), line);
        if (start > 0) {
            EXPECT_EQ(b.box.GetLineFromChar(start - 1), line - 1);
        }
    }
    EXPECT_EQ(b.box.lineIndex(lines), -1);
    EXPECT_EQ(b.box.lineIndex(-2), -1);
    // -1 is the line of the caret
    b.box.SetSelStart(b.box.lineIndex(2) + 3);
    EXPECT_EQ(b.box.lineIndex(-1), b.box.lineIndex(2));
}

// Letters typed at the start of a heading, or next to a bookmark inside it, take the heading's format, also where
// a bookmark's markers stand first in the paragraph in a format of their own (the default one): the caret put
// there by a move key or by the program, and text put in place of the caret too.
TEST(RichTextBoxKeys, TextTypedBesideABookmarkTakesTheFormatOfTheTextBesideIt)
{
    const QString head = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}"
                                        "\\pard Body\\par\\pard ");
    const QString bookmark = QStringLiteral("{\\*\\bkmkstart x}{\\*\\bkmkend x}");
    const QString heading = QStringLiteral("{\\cf1\\b\\fs36 Heading}");
    constexpr int Start = 5; // the heading's paragraph, after "Body"
    const struct
    {
        const char *name;
        QString paragraph;
        const char *caretBefore; // the text the caret is put before (none: the paragraph's start)
        Qt::Key key; // then pressed, if any
    } cases[] = {
        {"markers before the heading's group, Home", bookmark + heading, "ding", Qt::Key_Home},
        {"markers before the heading's group, the caret put there", bookmark + heading, nullptr, Qt::Key_unknown},
        {"markers inside the heading's group",
            QStringLiteral("{\\cf1\\b\\fs36 ") + bookmark + QStringLiteral("Heading}"), "ding", Qt::Key_Home},
        {"after markers in the middle",
            QStringLiteral("{\\cf1\\b\\fs36 Hea}") + bookmark + QStringLiteral("{\\cf1\\b\\fs36 ding}"), "ding",
            Qt::Key_unknown},
    };
    for (const auto &c : cases) {
        for (const bool typed : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (typed ? ", typed" : ", put in place of the caret"));
            Box b;
            b.box.SetTextRTF(head + c.paragraph + QStringLiteral("\\par}"));
            b.box.SetSelStart(c.caretBefore ? int(b.box.Text().indexOf(QLatin1String(c.caretBefore))) : Start);
            if (c.key != Qt::Key_unknown)
                QTest::keyClick(&b.box, c.key);
            const int at = b.box.SelStart();
            if (typed)
                QTest::keyClicks(&b.box, QStringLiteral("Xy"));
            else
                b.box.SetSelText(QStringLiteral("Xy"));
            select(b.box, at, 2);
            ASSERT_EQ(b.box.SelText(), QStringLiteral("Xy"));
            EXPECT_EQ(b.box.SelColor(), std::optional<OleColor>(200));
            EXPECT_EQ(b.box.SelBold(), std::optional<bool>(true));
            EXPECT_EQ(b.box.SelFontSize(), std::optional<double>(18));
        }
    }
}

TEST(RichTextBoxKeys, CtrlUpAndDownMoveByTheUsersParagraphs)
{
    // the second paragraph short, or long enough to be held in pieces, which the caret passes over
    for (const QString &middle : {QStringLiteral("second"), longText(200'000, true)}) {
        SCOPED_TRACE(middle.size());
        Box b;
        b.box.SetText(QStringLiteral("first\n") + middle + QStringLiteral("\nthird"));
        const int second = 6;
        const int third = second + int(middle.size()) + 1;
        const int end = third + 5;
        EXPECT_EQ(b.box.richDocument().pieceEnds().empty(), middle.size() < 100);
        b.box.SetSelStart(second + int(middle.size()) * 3 / 4); // inside the second, past a piece end if any
        const struct
        {
            Qt::Key key;
            int caret;
        } steps[] = {{Qt::Key_Up, second}, {Qt::Key_Up, 0}, {Qt::Key_Up, 0}, {Qt::Key_Down, second},
            {Qt::Key_Down, third}, {Qt::Key_Down, end}};
        for (const auto &step : steps) {
            QTest::keyClick(&b.box, step.key, Qt::ControlModifier);
            EXPECT_EQ(b.box.SelStart(), step.caret);
            EXPECT_EQ(b.box.SelLength(), 0);
        }
        QTest::keyClick(&b.box, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(&b.box, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(b.box.SelStart(), second);
        EXPECT_EQ(b.box.SelLength(), end - second);
    }
}

TEST(RichTextBoxKeys, WordDeletionLeavesProtectedTextAlone)
{
    Box b;
    b.box.SetText(QStringLiteral("keep these words"));
    b.box.SetSelStart(5);
    QTest::keyClick(&b.box, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(b.box.Text(), QStringLiteral("keep words"));
    EXPECT_EQ(b.box.undoName(), UndoName::Delete);
    QTest::keyClick(&b.box, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(b.box.Text(), QStringLiteral("words"));
    select(b.box, 0, 5);
    b.box.SetSelProtected(true);
    b.box.SetSelStart(5);
    QTest::keyClick(&b.box, Qt::Key_Backspace, Qt::ControlModifier);
    b.box.deleteWord(true);
    EXPECT_EQ(b.box.Text(), QStringLiteral("words"));
}

TEST(RichTextBoxKeys, AnAltLetterThatNoMenuTakesTypesNothingAndRaisesNoKeyPress)
{
    Box b;
    QTest::keyClicks(&b.box, QStringLiteral("ab"));
    QSignalSpy typed(&b.box, &RichTextBox::KeyPress);
    QTest::keyClick(&b.box, Qt::Key_A, Qt::AltModifier);
    QTest::keyClick(&b.box, Qt::Key_7, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(b.box.Text(), QStringLiteral("ab"));
    EXPECT_EQ(typed.count(), 0);
    // the letter itself still types
    QTest::keyClick(&b.box, Qt::Key_C);
    EXPECT_EQ(b.box.Text(), QStringLiteral("abc"));
}

// A word taken from a list paragraph comes without the list's label, dragged or copied and pasted, from a list of
// numbering words or of the list table; RTF whose last paragraph ends with the document's group keeps its list.
TEST(RichTextBoxEditing, AWordTakenFromAListParagraphComesWithoutItsLabel)
{
    const QString lists[] = {
        QStringLiteral("{\\pntext 1.\\tab}\\pard\\li720\\fi-360{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent360"
                       "{\\pntxta .}}"),
        QStringLiteral("{\\listtext 1.\\tab}\\pard\\li720\\fi-360\\ls1\\ilvl0 "),
    };
    const QString listTable = QStringLiteral("{\\*\\listtable{\\list\\listid7{\\listlevel\\levelnfc0\\levelstartat1"
                                             "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}}}"
                                             "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}");
    for (const QString &list : lists) {
        SCOPED_TRACE(list.toStdString());
        Box b;
        b.box.SetTextRTF(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}") + listTable + list
            + QStringLiteral("alpha beta gamma\\par\\pard plain words\\par}"));
        ASSERT_EQ(b.box.Text(), QStringLiteral("alpha beta gamma\nplain words"));
        const int plain = static_cast<int>(b.box.Text().indexOf(QStringLiteral("words")));

        select(b.box, 6, 4); // "beta"
        ASSERT_TRUE(b.box.moveSelectionTo(plain));
        EXPECT_EQ(b.box.Text(), QStringLiteral("alpha  gamma\nplain betawords"));

        select(b.box, 0, 5); // "alpha"
        b.box.copy();
        select(b.box, static_cast<int>(b.box.Text().size()), 0);
        b.box.paste();
        EXPECT_EQ(b.box.Text(), QStringLiteral("alpha  gamma\nplain betawordsalpha"));
    }
}

namespace {

// Text of many short paragraphs, each holding the word "cat" twice.
QString catParagraphs(int paragraphs)
{
    QString text;
    for (int i = 0; i < paragraphs; ++i)
        text += QStringLiteral("line %1: a cat and a cat.\n").arg(i);
    return text;
}

// Runs the event loop until the box's edit in steps is over.
bool editEnds(RichTextBox &box)
{
    return QTest::qWaitFor([&box] { return !box.isEditingInSteps(); });
}

// An RTF document of about the size in bytes: paragraphs each followed by a table, every fifth with a second table
// nested in a cell right after it.
QString paragraphsAndTables(int size)
{
    QByteArray tables = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}";
    for (int i = 0; tables.size() < size; ++i) {
        tables += "\\pard {\\b paragraph} " + QByteArray::number(i) + " before a table\\par\r\n";
        tables += "\\trowd\\cellx2000\\cellx4000\\pard\\intbl cell a " + QByteArray::number(i)
            + "\\cell\\pard\\intbl cell b\\par second line\\cell\\row\r\n";
        if (i % 5 == 0)
            tables += "\\trowd\\cellx3000\\cellx6000\\pard\\intbl outer\\cell\\pard\\intbl\\itap2 inner\\nestcell"
                      "{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}{\\nonesttables\\par}\\cell\\row\r\n";
    }
    tables += "\\pard the end\\par}";
    return QString::fromLatin1(tables);
}

} // namespace

// Replace All in steps makes the replacements the same one-go replacement makes, one step at a time from the event
// loop: the box takes no edits meanwhile, and the whole is one undo step.
TEST(RichTextBoxReplace, AReplacementInStepsGoesOnFromTheEventLoopAsOneUndoStep)
{
    const QString text = catParagraphs(40);
    Box atOnce;
    atOnce.box.SetText(text);
    ASSERT_EQ(atOnce.box.replaceMatches(QStringLiteral("cat"), QStringLiteral("dog"), 0, -1, FindFlag::Down).count, 80);

    Box b;
    b.box.richDocument().editSteps().setStepMs(0);
    b.box.SetText(text);
    std::optional<ReplaceResult> ended;
    ASSERT_TRUE(b.box.startReplaceMatches(QStringLiteral("cat"), QStringLiteral("dog"), 0, -1, FindFlag::Down, {}, {},
        [&ended](ReplaceResult result) { ended = result; }));
    // one replacement went in at once; the rest come from the event loop, each step shown
    EXPECT_FALSE(ended);
    EXPECT_TRUE(b.box.isEditingInSteps());
    EXPECT_TRUE(b.box.isReadOnly());
    EXPECT_EQ(b.box.Text().count(QStringLiteral("dog")), 1);
    QCoreApplication::processEvents();
    EXPECT_GT(b.box.Text().count(QStringLiteral("dog")), 1);
    // no second edit in steps starts meanwhile, and nothing is undone from the middle of it
    EXPECT_FALSE(
        b.box.startReplaceMatches(QStringLiteral("a"), QStringLiteral("b"), 0, -1, FindFlag::Down, {}, {}, {}));
    const QString sofar = b.box.Text();
    b.box.undoEdit();
    EXPECT_TRUE(b.box.Text() == sofar);
    ASSERT_TRUE(editEnds(b.box));
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->count, 80);
    EXPECT_FALSE(ended->stopped);
    EXPECT_FALSE(b.box.isReadOnly());
    EXPECT_TRUE(b.box.Text() == atOnce.box.Text());
    EXPECT_EQ(b.box.TextRTF(), atOnce.box.TextRTF());
    EXPECT_EQ(b.box.SelStart(), atOnce.box.SelStart());
    // the letter typed after it is an undo step of its own, and one more takes the whole replacement back
    QTest::keyClicks(&b.box, QStringLiteral("x"));
    b.box.undoEdit();
    EXPECT_TRUE(b.box.Text() == atOnce.box.Text());
    b.box.undoEdit();
    ASSERT_TRUE(editEnds(b.box));
    EXPECT_EQ(b.box.Text(), text);
}

// The undo of a replacement made in steps goes in steps too, from the event loop (Qt takes a whole undo step back in
// one call, and held the window for most of a second on a manual): the box takes no edits meanwhile and tells how
// far it has come, one Undo gives the text back exactly and one Redo the replaced text. Turned back half-way, it
// leaves the document as it was before it, never half undone.
TEST(RichTextBoxReplace, UndoAndRedoOfAReplacementInStepsGoInStepsAndTurnBackWhole)
{
    const QString text = catParagraphs(12);
    Box b;
    b.box.richDocument().editSteps().setStepMs(0);
    b.box.SetText(text);
    ASSERT_TRUE(
        b.box.startReplaceMatches(QStringLiteral("cat"), QStringLiteral("dog"), 0, -1, FindFlag::Down, {}, {}, {}));
    ASSERT_TRUE(editEnds(b.box));
    const QString replaced = b.box.Text();
    const QString replacedRtf = b.box.TextRTF();
    b.box.undoEdit();
    ASSERT_TRUE(editEnds(b.box));
    const QString originalRtf = b.box.TextRTF();
    b.box.redoEdit();
    ASSERT_TRUE(editEnds(b.box));

    QSignalSpy progress(&b.box, &RichTextBox::undoProgress);
    QSignalSpy ended(&b.box, &RichTextBox::undoEnded);
    const auto walk = [&b](bool undo) {
        if (undo)
            b.box.undoEdit();
        else
            b.box.redoEdit();
    };
    for (const bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "undo" : "redo");
        progress.clear();
        ended.clear();
        walk(undo);
        // the first step is taken at once, the rest from the event loop
        EXPECT_TRUE(b.box.isUndoingInSteps());
        EXPECT_TRUE(b.box.isReadOnly());
        EXPECT_FALSE(b.box.Text() == text);
        EXPECT_FALSE(b.box.Text() == replaced);
        ASSERT_TRUE(editEnds(b.box));
        EXPECT_FALSE(b.box.isReadOnly());
        EXPECT_GT(progress.size(), 2);
        ASSERT_EQ(ended.size(), 1);
        EXPECT_TRUE(ended.front().front().toBool());
        EXPECT_TRUE(b.box.Text() == (undo ? text : replaced));
        EXPECT_EQ(b.box.TextRTF(), undo ? originalRtf : replacedRtf);
    }

    // turned back half-way, an undo leaves the replaced text, and a redo the text before it
    for (const bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "undo turned back" : "redo turned back");
        const QString before = b.box.Text();
        const QString beforeRtf = b.box.TextRTF();
        ended.clear();
        walk(undo);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(b.box.isUndoingInSteps());
        EXPECT_FALSE(b.box.Text() == before);
        b.box.stopUndo();
        ASSERT_TRUE(editEnds(b.box));
        ASSERT_EQ(ended.size(), 1);
        EXPECT_FALSE(ended.front().front().toBool());
        EXPECT_TRUE(b.box.Text() == before);
        EXPECT_EQ(b.box.TextRTF(), beforeRtf);
        // and the whole undo, or redo, is still there to take
        walk(undo);
        ASSERT_TRUE(editEnds(b.box));
        EXPECT_TRUE(b.box.Text() == (undo ? text : replaced));
    }
}

// What stops an edit in steps: its own stop, asked after each replacement and at each step (a key pressed while the
// event loop ran); an edit of the document made between its steps by anything else; new content. A save first
// makes the rest at once.
TEST(RichTextBoxReplace, AReplacementInStepsStopsForItsStopAnEditBetweenItsStepsAndNewContent)
{
    const QString text = catParagraphs(30);
    enum class Between { Stop, Typing, NewContent, Save };
    const std::pair<const char *, Between> cases[] = {{"stop", Between::Stop}, {"an edit", Between::Typing},
        {"new content", Between::NewContent}, {"a save", Between::Save}};
    QTemporaryDir dir;
    for (const auto &[name, between] : cases) {
        SCOPED_TRACE(name);
        Box b;
        b.box.richDocument().editSteps().setStepMs(0);
        b.box.SetText(text);
        bool stopNow = false;
        std::optional<ReplaceResult> ended;
        ASSERT_TRUE(b.box.startReplaceMatches(
            QStringLiteral("cat"), QStringLiteral("dog"), 0, -1, FindFlag::Down, [&stopNow] { return stopNow; }, {},
            [&ended](ReplaceResult result) { ended = result; }));
        QCoreApplication::processEvents();
        ASSERT_TRUE(b.box.isEditingInSteps());
        const int replacedBefore = static_cast<int>(b.box.Text().count(QStringLiteral("dog")));
        switch (between) {
        case Between::Stop:
            stopNow = true;
            break;
        case Between::Typing: {
            QTextCursor elsewhere(b.box.document());
            elsewhere.insertText(QStringLiteral("!"));
            break;
        }
        case Between::NewContent:
            b.box.SetText(QStringLiteral("new"));
            break;
        case Between::Save:
            ASSERT_FALSE(b.box.SaveFile(dir.filePath(QStringLiteral("saved.rtf"))));
            break;
        }
        ASSERT_TRUE(editEnds(b.box));
        ASSERT_TRUE(ended);
        EXPECT_EQ(ended->stopped, between != Between::Save);
        if (between == Between::Save) {
            EXPECT_EQ(ended->count, 60);
        } else {
            EXPECT_LT(ended->count, 60);
            EXPECT_GE(ended->count, replacedBefore);
        }
        EXPECT_FALSE(b.box.isReadOnly());
    }
}

// Undo and Redo of a replacement over a long text lay out nothing past its first change at once, however the caret
// moves meanwhile: the layout starts again from that change in steps, and the caret, asked for its line at each move
// as the status line asks, waits at the start, where nothing is left to lay out (the window held for seconds on a
// manual, laying out all of it to find the line of a caret at the far end of the change).
TEST(RichTextBoxReplace, UndoAndRedoOfAReplacementOverALongTextLayNothingOutAtOnce)
{
    Box b;
    b.box.show();
    const QString text = catParagraphs(1000);
    b.box.SetText(text);
    auto &layout = *qobject_cast<RichTextLayout *>(b.box.document()->documentLayout());
    ASSERT_EQ(b.box.replaceMatches(QStringLiteral("cat"), QStringLiteral("dog"), 0, -1, FindFlag::Down).count, 2000);
    const QString replaced = b.box.Text();
    QObject::connect(&b.box, &RichTextBox::SelChange, &b.box, [&b] { b.box.GetLineFromChar(b.box.SelStart()); });
    const QtPosition lastParagraph = startOf(b.box.document()->lastBlock().previous());
    for (const bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "undo" : "redo");
        layout.layOut(QDeadlineTimer(QDeadlineTimer::Forever));
        // from the far end of the text, where the caret of the status line's question stands
        b.box.SetSelStart(b.box.textLength(false));
        if (undo)
            b.box.undoEdit();
        else
            b.box.redoEdit();
        EXPECT_TRUE(b.box.Text() == (undo ? text : replaced));
        EXPECT_FALSE(layout.isLaidOut(lastParagraph));
        EXPECT_EQ(b.box.SelStart(), 0);
        EXPECT_EQ(b.box.SelLength(), 0);
    }
}

// A long paste goes in in steps from the event loop, as a load does, and ends as the same paste made at once:
// plain text and RTF, whole, as one undo step named Paste, with the caret after it.
TEST(RichTextBoxClipboardInSteps, ALongPasteGoesInInStepsAndEndsAsThePasteMadeAtOnce)
{
    QString text;
    while (text.size() < 300'000)
        text += QStringLiteral("a line of pasted text, with caf\u00E9 and \u20AC in it\r\n");
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}";
    for (int i = 0; rtf.size() < 300'000; ++i)
        rtf += "\\pard\\qc {\\b bold} and {\\f1\\i italic} words, caf\\'e9 " + QByteArray::number(i) + "\\par\r\n";
    rtf += "}";
    const std::pair<const char *, std::function<QMimeData *()>> pastes[] = {
        {"plain text",
            [&text] {
                auto *data = new QMimeData;
                data->setText(text);
                return data;
            }},
        {"RTF",
            [&rtf] {
                auto *data = new QMimeData;
                data->setData(QStringLiteral("text/rtf"), rtf);
                return data;
            }},
    };
    for (const auto &[name, make] : pastes) {
        SCOPED_TRACE(name);
        // the same paste made at once, as a shorter one is: into a box that takes it as one insertion
        Box atOnce;
        atOnce.box.SetText(QStringLiteral("before after"));
        select(atOnce.box, 7, 0);
        const std::unique_ptr<QMimeData> data(make());
        if (data->hasFormat(QStringLiteral("text/rtf"))) {
            atOnce.box.SetSelRTF(QString::fromLatin1(rtf));
        } else {
            atOnce.box.SetSelText(text);
        }

        Box b;
        b.box.SetText(QStringLiteral("before after"));
        select(b.box, 7, 0);
        QApplication::clipboard()->setMimeData(make());
        b.box.paste();
        EXPECT_TRUE(b.box.isEditingInSteps());
        EXPECT_TRUE(b.box.isReadOnly());
        // the keys typed meanwhile wait, and go in after the paste once the caret stands there
        QTest::keyClicks(&b.box, QStringLiteral("zz"));
        ASSERT_TRUE(editEnds(b.box));
        EXPECT_FALSE(b.box.Text().contains(QStringLiteral("zz")));
        EXPECT_TRUE(b.box.Text() == atOnce.box.Text());
        EXPECT_TRUE(b.box.TextRTF() == atOnce.box.TextRTF());
        EXPECT_EQ(b.box.undoName(), UndoName::Paste);
        // the caret goes after the paste once the layout has come that far, and the keys follow it
        EXPECT_TRUE(QTest::qWaitFor([&] { return b.box.SelStart() == atOnce.box.SelStart() + 2; }));
        QString typed = atOnce.box.Text();
        typed.insert(atOnce.box.SelStart(), QStringLiteral("zz"));
        EXPECT_TRUE(b.box.Text() == typed);
        // the typing is an undo step of its own, after the paste's, which one Undo takes back (in steps where the
        // paste left parts)
        b.box.undoEdit();
        EXPECT_TRUE(b.box.Text() == atOnce.box.Text());
        b.box.undoEdit();
        ASSERT_TRUE(editEnds(b.box));
        EXPECT_EQ(b.box.Text(), QStringLiteral("before after"));
        b.box.redoEdit();
        ASSERT_TRUE(editEnds(b.box));
        EXPECT_TRUE(b.box.Text() == atOnce.box.Text());
    }
}

// The undo of a long paste goes in steps from the event loop, as the undo of a long removal does (Qt takes an undo
// step back in one call: 0.2-0.3 s held on a 10 MB manual pasted): the paste leaves parts as it goes in, and one Undo
// takes them all back, part by part, the box taking no edits meanwhile, and gives the text before the paste exactly;
// one Redo puts it all in again, the caret waiting at the start meanwhile. A key typed meanwhile waits and goes in
// after it. Turned back half-way, an undo or a redo leaves the document as it was before it.
TEST(RichTextBoxClipboardInSteps, UndoAndRedoOfALongPasteGoInStepsAndTurnBackWhole)
{
    QString text;
    while (text.size() < 250'000)
        text += QStringLiteral("a line of pasted text\r\n");
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}";
    for (int i = 0; rtf.size() < 250'000; ++i) {
        rtf += "\\pard\\qc {\\b bold} and {\\f1\\i italic} words " + QByteArray::number(i) + "\\par\r\n";
        if (i % 200 == 0)
            rtf += "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell\\pard\\intbl b\\cell\\row\r\n";
    }
    rtf += "}";
    const std::pair<const char *, QString> formats[] = {{"plain text", QStringLiteral("text/plain")},
        {"RTF", QStringLiteral("text/rtf")}};
    for (const auto &[name, format] : formats) {
        SCOPED_TRACE(name);
        Box b;
        b.box.richDocument().editSteps().setStepMs(0);
        b.box.richDocument().editSteps().setPartMs(0);
        b.box.SetText(QStringLiteral("before after"));
        const QString before = b.box.Text();
        const QString beforeRtf = b.box.TextRTF();
        select(b.box, 0, 0);
        auto *data = new QMimeData;
        data->setData(format, format == QLatin1String("text/rtf") ? rtf : text.toUtf8());
        QApplication::clipboard()->setMimeData(data);
        b.box.paste();
        ASSERT_TRUE(editEnds(b.box));
        const QString pasted = b.box.Text();
        const QString pastedRtf = b.box.TextRTF();
        ASSERT_GT(pasted.size(), 100'000);

        QSignalSpy progress(&b.box, &RichTextBox::undoProgress);
        QSignalSpy ended(&b.box, &RichTextBox::undoEnded);
        const auto walk = [&b](bool undo) {
            EXPECT_EQ(undo ? b.box.undoName() : b.box.redoName(), UndoName::Paste);
            if (undo)
                b.box.undoEdit();
            else
                b.box.redoEdit();
        };
        for (const bool undo : {true, false}) {
            SCOPED_TRACE(undo ? "undo" : "redo");
            progress.clear();
            ended.clear();
            walk(undo);
            // a part is taken at once, the rest from the event loop
            EXPECT_TRUE(b.box.isUndoingInSteps());
            EXPECT_TRUE(b.box.isReadOnly());
            EXPECT_FALSE(b.box.Text() == before);
            EXPECT_FALSE(b.box.Text() == pasted);
            // the caret waits at the start, where nothing needs laying out to show it: the text put back there does
            // not push it along
            for (int i = 0; i < 3 && b.box.isUndoingInSteps(); ++i) {
                QCoreApplication::processEvents();
                EXPECT_EQ(b.box.SelStart(), 0);
                EXPECT_EQ(b.box.SelLength(), 0);
            }
            ASSERT_TRUE(editEnds(b.box));
            EXPECT_GT(progress.size(), 2);
            ASSERT_EQ(ended.size(), 1);
            EXPECT_TRUE(ended.front().front().toBool());
            EXPECT_TRUE(b.box.Text() == (undo ? before : pasted));
            EXPECT_TRUE(b.box.TextRTF() == (undo ? beforeRtf : pastedRtf));
        }

        // turned back half-way, an undo leaves the pasted text, and a redo the text before it
        for (const bool undo : {true, false}) {
            SCOPED_TRACE(undo ? "undo turned back" : "redo turned back");
            const QString was = b.box.Text();
            const QString wasRtf = b.box.TextRTF();
            ended.clear();
            walk(undo);
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            ASSERT_TRUE(b.box.isUndoingInSteps());
            b.box.stopUndo();
            ASSERT_TRUE(editEnds(b.box));
            ASSERT_EQ(ended.size(), 1);
            EXPECT_FALSE(ended.front().front().toBool());
            EXPECT_TRUE(b.box.Text() == was);
            EXPECT_TRUE(b.box.TextRTF() == wasRtf);
            walk(undo);
            ASSERT_TRUE(editEnds(b.box));
        }

        // a letter typed while the undo goes on goes in once it is over, where the caret is left
        b.box.setFocus();
        QTest::keyClick(&b.box, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(b.box.isUndoingInSteps());
        QTest::keyClicks(&b.box, QStringLiteral("q"));
        ASSERT_TRUE(editEnds(b.box));
        EXPECT_TRUE(QTest::qWaitFor([&] { return b.box.Text().size() == before.size() + 1; }));
        EXPECT_TRUE(b.box.Text().contains(u'q'));
    }
}

// An Undo or a Redo that puts a long text back (the undo of a deletion, the redo of a long paste) lays none of it out
// at once: Qt puts the caret it hands back at the end of that text and asks for the layout there, and the caret of
// the view, waiting at the start, is pushed along there too and asked for its line as the status line asks; either
// laid the whole text out in the keypress (2.5 s on a 5 MB paragraph). The caret waits at the start, and the text is
// whole.
TEST(RichTextBoxUndo, TextPutBackByUndoOrRedoIsNotLaidOutForTheCaret)
{
    for (const bool deletion : {true, false}) {
        SCOPED_TRACE(deletion ? "undo of a deletion" : "redo of a long paste");
        // a deletion short enough to be made at once, a paste long enough to go in in steps
        const QString text = catParagraphs(deletion ? 2'000 : 12'000);
        Box b;
        b.box.show();
        auto &layout = *qobject_cast<RichTextLayout *>(b.box.document()->documentLayout());
        if (deletion) {
            b.box.SetText(text);
            select(b.box, 0, b.box.textLength(false));
            b.box.deleteSelection();
        } else {
            auto *data = new QMimeData;
            data->setText(text);
            QApplication::clipboard()->setMimeData(data);
            // one part, taken back and put in again in one step: the caret after a step of the history is looked at
            b.box.richDocument().editSteps().setPartMs(std::numeric_limits<int>::max());
            b.box.paste();
            ASSERT_TRUE(editEnds(b.box));
            b.box.undoEdit();
        }
        ASSERT_EQ(b.box.textLength(false), 0);
        QObject::connect(&b.box, &RichTextBox::SelChange, &b.box, [&b] { b.box.GetLineFromChar(b.box.SelStart()); });
        if (deletion)
            b.box.undoEdit();
        else
            b.box.redoEdit();
        EXPECT_TRUE(b.box.Text() == text);
        EXPECT_FALSE(layout.isLaidOut(startOf(b.box.document()->lastBlock().previous())));
        EXPECT_EQ(b.box.SelStart(), 0);
    }
}

// Delete of a long selection goes in steps from the event loop, a run of paragraphs at a time from its end back (at
// once, Qt held the window 0.4 s to take a 10 MB manual out and as long to put it back on Undo), and leaves what one
// removal of the whole leaves: over plain paragraphs, tables that a run would reach into (top-level and nested), a
// paragraph held in pieces, and a selection that begins and ends inside paragraphs. One Undo, in steps too, gives
// the text back exactly, and Redo takes it out again.
TEST(RichTextBoxRemovalInSteps, ALongSelectionIsRemovedInStepsAsOneRemovalWouldRemoveIt)
{
    const QString tables = paragraphsAndTables(300'000);
    const QString cats = catParagraphs(4'000);
    struct Case
    {
        const char *name;
        std::function<void(RichTextBox &)> fill;
        int start; // the selection's start, and its distance from the end
        int fromEnd;
    };
    const Case cases[] = {
        {"whole plain text", [&cats](RichTextBox &box) { box.SetText(cats); }, 0, 0},
        {"inside paragraphs", [&cats](RichTextBox &box) { box.SetText(cats); }, 300, 700},
        {"tables", [&tables](RichTextBox &box) { box.SetTextRTF(tables); }, 3, 4},
        {"a paragraph in pieces", [](RichTextBox &box) { box.SetText(QString(100'000, QLatin1Char('w'))); }, 5, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Box atOnce;
        c.fill(atOnce.box);
        const QString text = atOnce.box.Text();
        const QString rtf = atOnce.box.TextRTF();
        const int length = atOnce.box.textLength(false) - c.start - c.fromEnd;
        select(atOnce.box, c.start, length);
        atOnce.box.textCursor().removeSelectedText();

        Box b;
        b.box.richDocument().editSteps().setStepMs(0);
        c.fill(b.box);
        select(b.box, c.start, length);
        b.box.deleteSelection();
        EXPECT_TRUE(b.box.isEditingInSteps());
        ASSERT_TRUE(editEnds(b.box));
        EXPECT_TRUE(b.box.Text() == atOnce.box.Text());
        EXPECT_TRUE(b.box.TextRTF() == atOnce.box.TextRTF());
        EXPECT_EQ(b.box.undoName(), UndoName::Delete);
        EXPECT_TRUE(QTest::qWaitFor([&] { return b.box.SelStart() == c.start; }));
        b.box.undoEdit();
        EXPECT_TRUE(b.box.isEditingInSteps());
        ASSERT_TRUE(editEnds(b.box));
        EXPECT_TRUE(b.box.Text() == text);
        EXPECT_TRUE(b.box.TextRTF() == rtf);
        b.box.redoEdit();
        ASSERT_TRUE(editEnds(b.box));
        EXPECT_TRUE(b.box.TextRTF() == atOnce.box.TextRTF());
    }
    // Ctrl+Z pressed while the removal runs waits for it and then takes it back
    {
        Box b;
        b.box.richDocument().editSteps().setStepMs(0);
        b.box.SetText(cats);
        select(b.box, 0, b.box.textLength(false));
        b.box.deleteSelection();
        ASSERT_TRUE(b.box.isEditingInSteps());
        QTest::keyClick(&b.box, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(editEnds(b.box));
        EXPECT_TRUE(QTest::qWaitFor([&b] { return b.box.isSettled() && !b.box.isEditingInSteps(); }));
        EXPECT_TRUE(b.box.Text() == cats) << qPrintable(b.box.Text().left(40));
    }
    // a long selection that holds protected text stays whole
    Box b;
    b.box.SetText(cats);
    select(b.box, 50'000, 5);
    b.box.SetSelProtected(true);
    select(b.box, 0, b.box.textLength(false));
    b.box.deleteSelection();
    EXPECT_FALSE(b.box.isEditingInSteps());
    EXPECT_TRUE(b.box.Text() == cats);
}

// The selection a removal in steps shrinks run by run is told once, as the removal ends: whoever shows the selection
// read its formats again at every step (a Cut of 30,000 fonts held the window 300 ms as its first step did).
TEST(RichTextBoxRemovalInSteps, TheSelectionIsToldOnceAsTheRemovalEnds)
{
    Box b;
    b.box.richDocument().editSteps().setStepMs(0);
    b.box.SetText(catParagraphs(4'000));
    select(b.box, 0, b.box.textLength(false));
    QSignalSpy told(&b.box, &RichTextBox::SelChange);
    b.box.deleteSelection();
    ASSERT_TRUE(b.box.isEditingInSteps());
    ASSERT_TRUE(editEnds(b.box));
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(b.box.SelStart(), 0);
    EXPECT_EQ(b.box.SelLength(), 0);
}

// Qt looks over every fragment of the whole document after each change that takes a table out or puts one back (80 ms
// a time on the 52 MB manual, which holds a table every few paragraphs, so that the steps of a Delete of it all and
// of its Redo each held the window that long): the text between the tables goes first and comes back last, so that
// the tables go, and come back, where no text stands beside them.
TEST(RichTextBoxRemovalInSteps, TablesGoAndComeBackWhereNoTextStands)
{
    Box b;
    b.box.richDocument().editSteps().setStepMs(0);
    b.box.SetTextRTF(paragraphsAndTables(300'000));
    const QString text = b.box.Text();
    QTextDocument &document = *b.box.document();
    qsizetype tables = document.rootFrame()->childFrames().size();
    ASSERT_GT(tables, 100);
    int beside = 0; // the changes that took a table out or put one back with text outside the tables
    QObject::connect(&document, &QTextDocument::contentsChange, &b.box, [&] {
        const qsizetype now = document.rootFrame()->childFrames().size();
        bool textBeside = false;
        for (auto it = document.rootFrame()->begin(); !it.atEnd() && !textBeside; ++it)
            textBeside = it.currentBlock().isValid() && it.currentBlock().length() > 1;
        if (now != tables && textBeside)
            ++beside;
        tables = now;
    });
    const std::pair<const char *, std::function<void()>> commands[] = {
        {"Delete",
            [&b] {
                select(b.box, 0, b.box.textLength(false));
                b.box.deleteSelection();
            }},
        {"Undo", [&b] { b.box.undoEdit(); }},
        {"Redo", [&b] { b.box.redoEdit(); }},
    };
    for (const auto &[name, command] : commands) {
        SCOPED_TRACE(name);
        command();
        EXPECT_TRUE(b.box.isEditingInSteps());
        ASSERT_TRUE(editEnds(b.box));
        EXPECT_EQ(beside, 0);
    }
    EXPECT_EQ(tables, 0);
    b.box.undoEdit();
    ASSERT_TRUE(editEnds(b.box));
    EXPECT_TRUE(b.box.Text() == text);
}
