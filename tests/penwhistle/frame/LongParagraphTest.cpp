// A paragraph longer than the layout takes at once is held in pieces under the text box; what the user does with it
// through the frame's commands gives what it gives for the same document held as one paragraph.
#include "penwhistle/frame/FindReplacePanel.h"
#include "platform/richtext/ParagraphPieces.h"
#include "platform/ui/Clipboard.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QLineEdit>
#include <QTest>

using namespace penwhistle;
using penwhistle::fakes::OpenDocumentFixture;

namespace {

// pieces smaller than the layout's show the same on a paragraph of a few of them; a word longer than the longest
// searched for a place to break (10,000 characters) is laid out as the longest are
constexpr int Piece = 4'096;
constexpr int ParagraphLength = 3 * Piece;
// the paragraph held whole: pieces larger than it
constexpr int WholeParagraph = 1'000'000;

QString rtfOf(const QString &body)
{
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0 \\pard before\\par ") + body
        + QStringLiteral("\\pard after\\par}");
}

// What the user gets of the document from each command, in the order they are given.
struct Outcome
{
    QString text;
    QString selected;
    int selStart = 0;
    QString position; // the status line's "Pos"
    int found = -1;
    QString wordCount;
    QString appended;
    QString reversed;
    QString limited;
    QString replaced;
    QString undone;

    bool operator==(const Outcome &) const = default;
};

} // namespace

class LongParagraphTest : public OpenDocumentFixture
{
protected:
    // The commands on the document read from rtf, whose long paragraph starts at `start`; a selection and a search
    // run across the place where its first two pieces meet (or would meet).
    Outcome use(const QString &rtf, int start, int pieceChars)
    {
        Outcome o;
        box->richDocument().setPieceChars(pieceChars);
        box->SetTextRTF(rtf);
        o.text = box->Text();
        const int across = start + Piece - 20;
        select(across, 40);
        o.selected = box->SelText();
        o.selStart = box->SelStart();
        QCoreApplication::processEvents();
        o.position = frame->lblStatus(1).section(QStringLiteral("Pos"), 1);
        o.found = box->findText(o.selected, across - 5, -1, qel::FindFlag::Down);

        systemBox.shown.clear();
        frame->commands().find.pctFindReplace_DblClick();
        o.wordCount = systemBox.shown.empty() ? QString() : systemBox.shown.back().prompt;

        qel::copyToClipboard(QStringLiteral(">"));
        frame->commands().edit.mnuEditAppend_Click();
        o.appended = qel::clipboardText();

        select(0, 0);
        frame->commands().text.mnuToolsExtrasReverse_Click();
        o.reversed = box->Text();
        box->undo();

        // a limit one character past the text: one letter goes in, the next is refused
        box->SetMaxLength(box->textLength(false) + 1);
        select(across, 0);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("XY"));
        o.limited = box->Text();
        box->undo();
        box->SetMaxLength(0);

        // replaced across where the pieces meet, then undone
        FindReplacePanel &panel = frame->commands().find.pctFindReplace;
        panel.txtFind->setText(o.selected.mid(10, 20));
        panel.txtReplace->setText(QStringLiteral("<replaced>"));
        frame->commands().find.cmdReplaceAll_Click();
        // a Replace All goes on from the event loop until it is over
        EXPECT_TRUE(QTest::qWaitFor([this] { return !active()->bulkEditing(); }, 60'000));
        o.replaced = box->Text();
        // one Undo takes the whole Replace All back, in steps from the event loop as it was made
        box->undoEdit();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !box->isUndoingInSteps(); }, 60'000));
        o.undone = box->Text();
        return o;
    }
};

TEST_F(LongParagraphTest, ThePiecesOfALongParagraphAreNotSeenInWhatTheCommandsGive)
{
    const QString word = qel::test::longText(ParagraphLength, false);
    const QString prose = qel::test::longText(ParagraphLength, true);
    const struct
    {
        const char *name;
        QString rtf;
    } documents[] = {
        {"prose", rtfOf(QStringLiteral("\\pard\\fi360 ") + prose + QStringLiteral("\\par"))},
        {"one word", rtfOf(word + QStringLiteral("\\par"))},
        {"a list item",
            rtfOf(QStringLiteral(
                      "{\\pntext 1.\\tab}\\pard\\li720\\fi-360{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent360"
                      "{\\pntxta .}}")
                + prose + QStringLiteral("\\par"))},
        {"a table cell",
            rtfOf(QStringLiteral("\\trowd\\cellx4000\\cellx8000\\intbl ") + word
                + QStringLiteral("\\cell\\intbl b\\cell\\row"))},
    };
    for (const auto &document : documents) {
        SCOPED_TRACE(document.name);
        box->SetTextRTF(document.rtf);
        const int start
            = static_cast<int>(box->Text().indexOf(word.left(20)) >= 0 ? box->Text().indexOf(word.left(20))
                                                                       : box->Text().indexOf(prose.left(20)));
        ASSERT_GT(start, 0);
        const Outcome inPieces = use(document.rtf, start, Piece);
        ASSERT_GT(box->richDocument().pieceEnds().size(), 1u);
        const Outcome whole = use(document.rtf, start, WholeParagraph);
        ASSERT_TRUE(box->richDocument().pieceEnds().empty());
        EXPECT_TRUE(inPieces.text == whole.text);
        EXPECT_EQ(inPieces.selected, whole.selected);
        EXPECT_EQ(inPieces.selStart, whole.selStart);
        EXPECT_EQ(inPieces.position, whole.position);
        EXPECT_EQ(inPieces.found, whole.found);
        EXPECT_EQ(inPieces.found, inPieces.selStart);
        EXPECT_EQ(inPieces.wordCount, whole.wordCount);
        EXPECT_TRUE(inPieces.appended == whole.appended);
        EXPECT_TRUE(inPieces.reversed == whole.reversed);
        EXPECT_TRUE(inPieces.limited == whole.limited);
        EXPECT_TRUE(inPieces.replaced == whole.replaced);
        EXPECT_TRUE(inPieces.undone == whole.undone);
        // and each did something
        EXPECT_TRUE(whole.limited.contains(QStringLiteral("X")) && !whole.limited.contains(QStringLiteral("XY")));
        EXPECT_TRUE(whole.replaced.contains(QStringLiteral("<replaced>")));
        EXPECT_TRUE(whole.undone == whole.text);
        EXPECT_EQ(whole.appended, u'>' + whole.selected);
    }
}
