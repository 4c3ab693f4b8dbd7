/*
 * Tests the typing aids that rewrite text as keys come in: SymbolMatic sequences becoming symbols,
 * smart quotes, ligatures, and Backspace taking a replacement back. It also tests key handling for
 * frame shortcuts, quick fonts, accent keys, word selection, the live word count and the status
 * line. openWith opens a document and then sets the core's SymbolMatic and ligature switches.
 * Loops over cases call TearDown and SetUp between them, so each case types into a fresh document.
 * At the end, symbolMaticEdit is called directly with a LookBack holding the characters before the
 * caret, c3 being the nearest.
 */
#include "penwhistle/document/TypingAids.h"

#include "platform/core/VirtualKeys.h"
#include "tests/penwhistle/EditingFixture.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

using namespace penwhistle;
using penwhistle::fakes::EditingFixture;

namespace {

struct TypingCase
{
    const char *name;
    // May hold '\b', which the cases use for Backspace.
    QString typed;
    QString expected;
};

} // namespace

class TypingAidsTest : public EditingFixture
{
protected:
    frmDocument *openWith(bool symbolMatic, bool ligatures)
    {
        frmDocument *document = open();
        core->g.bSymbolMatic = symbolMatic;
        core->g.bAutoLigatures = ligatures;
        return document;
    }
};

TEST_F(TypingAidsTest, SequencesBecomeSymbolsAsTheLastKeyIsTyped)
{
    // Backspace right after a replacement brings back the typed sequence, except for the smiley,
    // which it deletes. A quote at the start or after a space becomes an opening quote; after a
    // letter it becomes a closing one.
    const TypingCase cases[] = {
        {"copyright", QStringLiteral("(c)"), QStringLiteral("\u00A9")},
        {"copyright capital", QStringLiteral("(C)"), QStringLiteral("\u00A9")},
        {"registered", QStringLiteral("(r)"), QStringLiteral("\u00AE")},
        {"trade mark", QStringLiteral("x(tm)"), QStringLiteral("x\u2122")},
        {"trade mark capitals", QStringLiteral("(TM)"), QStringLiteral("\u2122")},
        {"ellipsis", QStringLiteral("a..."), QStringLiteral("a\u2026")},
        {"left guillemet", QStringLiteral("<<"), QStringLiteral("\u00AB")},
        {"right guillemet", QStringLiteral(">>"), QStringLiteral("\u00BB")},
        {"left arrow", QStringLiteral("<-"), QStringLiteral("\u2190")},
        {"right arrow", QStringLiteral("->"), QStringLiteral("\u2192")},
        {"smiley", QStringLiteral(":)"), QStringLiteral("\u263A")},
        {"plain text", QStringLiteral("a(b)"), QStringLiteral("a(b)")},
        {"backspace after copyright", QStringLiteral("(c)\b"), QStringLiteral("(c)")},
        {"backspace after trade mark", QStringLiteral("x(tm)\b"), QStringLiteral("x(tm)")},
        {"backspace after ellipsis", QStringLiteral("...\b"), QStringLiteral("...")},
        {"backspace after arrow", QStringLiteral("->\b"), QStringLiteral("->")},
        {"backspace deletes smiley", QStringLiteral("a:)\b"), QStringLiteral("a")},
        {"quote at start", QStringLiteral("'"), QStringLiteral("\u2018")},
        {"double quote at start", QStringLiteral("\""), QStringLiteral("\u201C")},
        {"quote after space", QStringLiteral("a '"), QStringLiteral("a \u2018")},
        {"double quote after space", QStringLiteral("a \""), QStringLiteral("a \u201C")},
        {"quote after letter", QStringLiteral("a'"), QStringLiteral("a\u2019")},
        {"double quote after letter", QStringLiteral("a\""), QStringLiteral("a\u201D")},
    };
    for (const TypingCase &c : cases) {
        SCOPED_TRACE(c.name);
        frmDocument *document = openWith(true, false);
        ASSERT_NE(document, nullptr);
        keys(document->rtfText, c.typed);
        EXPECT_EQ(document->rtfText->Text(), c.expected);
        // The caret must end just after the inserted symbol, at the end of the expected text.
        EXPECT_EQ(document->rtfText->SelStart(), c.expected.size());
        // Rebuilds the fixture, so the next case gets a new document with no text and no undo
        // history.
        TearDown();
        SetUp();
    }
}

TEST_F(TypingAidsTest, LigaturesFollowTheirSetting)
{
    // Each row is the typed keys, the text with ligatures on, and the text with them off. The
    // mixed-case "Ae" is never joined, and Backspace after a ligature removes it whole.
    const std::tuple<QString, QString, QString> cases[] = {
        {QStringLiteral("fi"), QStringLiteral("\uFB01"), QStringLiteral("fi")},
        {QStringLiteral("fl"), QStringLiteral("\uFB02"), QStringLiteral("fl")},
        {QStringLiteral("ae"), QStringLiteral("\u00E6"), QStringLiteral("ae")},
        {QStringLiteral("oe"), QStringLiteral("\u0153"), QStringLiteral("oe")},
        {QStringLiteral("AE"), QStringLiteral("\u00C6"), QStringLiteral("AE")},
        {QStringLiteral("OE"), QStringLiteral("\u0152"), QStringLiteral("OE")},
        {QStringLiteral("Ae"), QStringLiteral("Ae"), QStringLiteral("Ae")},
        {QStringLiteral("fi\b"), QStringLiteral(""), QStringLiteral("f")},
    };
    for (const auto &[typed, withLigatures, without] : cases) {
        for (const bool on : {true, false}) {
            SCOPED_TRACE(typed.toStdString() + (on ? " on" : " off"));
            frmDocument *document = openWith(true, on);
            ASSERT_NE(document, nullptr);
            keys(document->rtfText, typed);
            EXPECT_EQ(document->rtfText->Text(), on ? withLigatures : without);
            TearDown();
            SetUp();
        }
    }
}

TEST_F(TypingAidsTest, ControlWithTheQuoteKeyTypesNoSmartQuote)
{
    frmDocument *document = openWith(true, false);
    ASSERT_NE(document, nullptr);
    keys(document->rtfText, QStringLiteral("a"));
    // The key code is passed by reference. It comes back unchanged here, so the handler left Ctrl
    // with the quote key to the box and inserted no quote.
    int keyCode = qel::VirtualKeys::VK_OEM_7;
    document->typingAids()->rtfText_KeyDown(keyCode, qel::VirtualKeys::ShiftMaskCtrl);
    EXPECT_EQ(keyCode, qel::VirtualKeys::VK_OEM_7); // left to the box
    EXPECT_EQ(document->rtfText->Text(), QStringLiteral("a"));
}

TEST_F(TypingAidsTest, SymbolMaticOffLeavesTheTextAsTyped)
{
    // Ligatures are switched on but still nothing changes: with SymbolMatic off, none of the aids
    // act.
    frmDocument *document = openWith(false, true);
    ASSERT_NE(document, nullptr);
    keys(document->rtfText, QStringLiteral("(c) fi 'x' ..."));
    EXPECT_EQ(document->rtfText->Text(), QStringLiteral("(c) fi 'x' ..."));
}

TEST_F(TypingAidsTest, AReplacementIsOneUndoStep)
{
    frmDocument *document = openWith(true, false);
    ASSERT_NE(document, nullptr);
    keys(document->rtfText, QStringLiteral("(c)"));
    ASSERT_EQ(document->rtfText->Text(), QStringLiteral("\u00A9"));
    document->rtfText->undo();
    // One undo takes back the whole replacement and leaves "(c", the text before the closing
    // parenthesis was typed.
    EXPECT_EQ(document->rtfText->Text(), QStringLiteral("(c"));
}

TEST_F(TypingAidsTest, LookBackReadsParagraphEndsAsLineFeeds)
{
    frmDocument *document = openWith(true, false);
    ASSERT_NE(document, nullptr);
    document->rtfText->SetText(QStringLiteral("ab\ncd"));
    document->rtfText->SetSelStart(3);
    const LookBack look = document->typingAids()->lookBack();
    EXPECT_EQ(look.c1, QLatin1Char('a'));
    EXPECT_EQ(look.c2, QLatin1Char('b'));
    // With the caret at 3 in "ab\ncd", the paragraph end is read as '\n'. The quote typed next
    // therefore counts as following a break and becomes an opening quote.
    EXPECT_EQ(look.c3, QLatin1Char('\n'));
    keys(document->rtfText, QStringLiteral("'"));
    EXPECT_EQ(document->rtfText->Text(), QStringLiteral("ab\n\u2018cd"));
}

TEST_F(TypingAidsTest, SequencesAfterALongParagraphBecomeSymbols)
{
    // the paragraph before short, or long enough to be held in pieces
    for (const int before : {10, 200'000}) {
        SCOPED_TRACE(before);
        frmDocument *document = openWith(true, true);
        ASSERT_NE(document, nullptr);
        // 200'000 characters make a paragraph long enough to be held in pieces, so the look-back
        // has to read across them.
        const QString first = qel::test::longText(before, true) + u'\n';
        document->rtfText->SetText(first);
        document->rtfText->SetSelStart(int(first.size()));
        // each aid that reads the characters before the caret: quotes, sequences, ligatures, Backspace on a symbol
        keys(document->rtfText, QStringLiteral("'a' (c) x-> ae fi x(tm)\b"));
        EXPECT_TRUE(
            document->rtfText->Text() == first + QStringLiteral("\u2018a\u2019 \u00A9 x\u2192 \u00E6 \uFB01 x(tm)"));
        TearDown();
        SetUp();
    }
}

TEST_F(TypingAidsTest, SaveAsAndCloseAllRunAndTypeNothing)
{
    frmDocument *document = openWith(true, false);
    ASSERT_NE(document, nullptr);
    press(document->rtfText, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\x13"));
    // The fake dialog cancels, so the only trace is the one request it records, and the text stays
    // empty.
    EXPECT_EQ(fileDialogs.asked.size(), 1u); // Save As asked for a path; the fake cancels
    EXPECT_EQ(document->rtfText->Text(), QString());

    frame->LoadNewDoc();
    settle();
    ASSERT_EQ(frame->documentWindows().size(), 2);
    // Sent to the second window. Both windows are unchanged, so the close needs no answer.
    press(frame->ActiveForm()->rtfText, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    // Close All: both unchanged windows close without a prompt
    EXPECT_TRUE(frame->documentWindows().isEmpty());
}

TEST_F(TypingAidsTest, AltDigitAppliesAQuickFontAndTypesNothing)
{
    frmDocument *document = openWith(true, false);
    ASSERT_NE(document, nullptr);
    press(document->rtfText, Qt::Key_2, Qt::AltModifier, QStringLiteral("2"));
    EXPECT_EQ(document->rtfText->Text(), QString());
    // Alt+2 picks quick font index 1. The font goes to the selection and both format boxes, and
    // the digit itself is never typed.
    EXPECT_EQ(frame->formatBar().quickFont().lngQuickFontIndex, 1);
    EXPECT_EQ(document->rtfText->SelFontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(frame->formatBar().cboFontFace->currentText(), QStringLiteral("Courier New"));
    EXPECT_EQ(frame->formatBar().cboFontSize->currentText(), QStringLiteral("10"));
    keys(document->rtfText, QStringLiteral("x"));
    EXPECT_EQ(document->rtfText->Text(), QStringLiteral("x"));
}

TEST_F(TypingAidsTest, AltArrowsSelectWords)
{
    frmDocument *document = openWith(true, false);
    ASSERT_NE(document, nullptr);
    document->rtfText->SetText(QStringLiteral("one two three"));
    document->rtfText->SetSelStart(0);
    // From the start, Alt+Right selects the next word, "two".
    press(document->rtfText, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(document->rtfText->SelText(), QStringLiteral("two"));
}

TEST_F(TypingAidsTest, CtrlSpaceTypesANoBreakSpace)
{
    frmDocument *document = openWith(true, false);
    ASSERT_NE(document, nullptr);
    keys(document->rtfText, QStringLiteral("a"));
    press(document->rtfText, Qt::Key_Space, Qt::ControlModifier, QStringLiteral(" "));
    // Ctrl+Space inserts U+00A0, not a plain space.
    EXPECT_EQ(document->rtfText->Text(), QStringLiteral("a\u00A0"));
}

TEST_F(TypingAidsTest, PasteAndTypingRestartTheLiveWordCount)
{
    frmDocument *document = openWith(true, false);
    ASSERT_NE(document, nullptr);
    frame->modes().setLiveWordCount(true);
    // The timer is stopped first, so isActive() proves that the paste, and then the typing,
    // started it again.
    frame->statusLine().tmrLiveWC->stop();
    press(document->rtfText, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(frame->statusLine().tmrLiveWC->isActive());
    frame->statusLine().tmrLiveWC->stop();
    keys(document->rtfText, QStringLiteral("a"));
    EXPECT_TRUE(frame->statusLine().tmrLiveWC->isActive());
}

TEST_F(TypingAidsTest, KeyUpSetsReadyOnlyWithoutLiveCount)
{
    frmDocument *document = openWith(true, false);
    ASSERT_NE(document, nullptr);
    frame->setLblStatus(0, QStringLiteral("12 words"));
    frame->modes().setLiveWordCount(true);
    keys(document->rtfText, QStringLiteral("a"));
    // With the live count on, a key release leaves the count's text alone. With it off, the
    // release writes Ready.
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("12 words"));
    frame->modes().setLiveWordCount(false);
    keys(document->rtfText, QStringLiteral("b"));
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
}

// The release of a key leaves what its press made the status line say (the Esc that ended a long copy, or one that
// cancelled a print in its progress window and is let go in the document), also when the key was held down and
// repeated; after any other key the status line says Ready.
TEST_F(TypingAidsTest, TheReleaseOfAKeyLeavesWhatItsPressPutOnTheStatusLine)
{
    struct Case
    {
        const char *name;
        bool pressedInTheDocument;
        // Setting this sends two pairs of repeated release and press before the final release.
        bool heldDown; // repeated in the document before it is let go, as X repeats it: a release, then a press
        QString saidByThePress; // empty: the press wrote nothing on the status line
        QString expected;
    };
    const QString cancelled = QStringLiteral("Printing cancelled: nothing was printed.");
    const Case cases[] = {
        {"a key after a notice", true, false, QString(), QStringLiteral("Ready")},
        {"a key held down after a notice", true, true, QString(), QStringLiteral("Ready")},
        {"a key whose press said something", true, false, cancelled, cancelled},
        {"a key held down whose press said something", true, true, cancelled, cancelled},
        {"a key pressed elsewhere that said something", false, false, cancelled, cancelled},
        {"a key pressed elsewhere that said something, held down", false, true, cancelled, cancelled},
    };
    frmDocument *document = openWith(true, false);
    ASSERT_NE(document, nullptr);
    QLineEdit elsewhere;
    const auto send = [](QWidget *target, QEvent::Type type, bool repeated) {
        QKeyEvent key(type, Qt::Key_Escape, Qt::NoModifier, QString(), repeated);
        QApplication::sendEvent(target, &key);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frame->showStatus(QStringLiteral("Saved"));
        // The press goes to the document box or to a separate line edit outside it. The release
        // always comes in the document.
        send(c.pressedInTheDocument ? static_cast<QWidget *>(document->rtfText) : &elsewhere, QEvent::KeyPress, false);
        // Stands in for a press that changed the status line. An empty value leaves the "Saved"
        // notice for the release to replace with Ready.
        if (!c.saidByThePress.isEmpty())
            frame->showStatus(c.saidByThePress);
        for (int repeat = 0; c.heldDown && repeat < 2; ++repeat) {
            send(document->rtfText, QEvent::KeyRelease, true);
            send(document->rtfText, QEvent::KeyPress, true);
        }
        // Only this last release is not marked as repeated.
        send(document->rtfText, QEvent::KeyRelease, false);
        EXPECT_EQ(frame->lblStatus(0), c.expected);
    }
}

TEST_F(TypingAidsTest, AccentKeysHintAndComposeTheNextLetter)
{
    frmDocument *document = openWith(true, false);
    ASSERT_NE(document, nullptr);
    const std::tuple<int, Qt::KeyboardModifiers, QString, QString> cases[] = {
        {Qt::Key_Apostrophe, Qt::ControlModifier, QStringLiteral("e"), QStringLiteral("\u00E9")},
        {Qt::Key_QuoteLeft, Qt::ControlModifier, QStringLiteral("a"), QStringLiteral("\u00E0")},
        {Qt::Key_AsciiTilde, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("n"), QStringLiteral("\u00F1")},
        {Qt::Key_Semicolon, Qt::ControlModifier, QStringLiteral("u"), QStringLiteral("\u00FC")},
        {Qt::Key_AsciiCircum, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("o"), QStringLiteral("\u00F4")},
        {Qt::Key_Comma, Qt::ControlModifier, QStringLiteral("c"), QStringLiteral("\u00E7")},
        {Qt::Key_Apostrophe, Qt::ControlModifier, QStringLiteral("x"), QStringLiteral("x")},
    };
    for (const auto &[key, modifiers, letter, expected] : cases) {
        SCOPED_TRACE(expected.toStdString());
        document->rtfText->SetText(QString());
        // Cleared so that the last message checked is one shown for this case.
        presenter.shown.clear();
        press(document->rtfText, key, modifiers);
        keys(document->rtfText, letter);
        EXPECT_EQ(document->rtfText->Text(), expected);
        // The hint may appear on the simple status label or as the last message sent to the
        // presenter; either counts.
        const bool hinted = frame->lblSimple() == QStringLiteral("Type a character to insert an accent")
            || (!presenter.shown.empty()
                && presenter.shown.back().message == QStringLiteral("Type a character to insert an accent"));
        EXPECT_TRUE(hinted);
        // Cleared so the next case cannot pass on this case's hint.
        frame->setLblSimple(QString());
    }
}

TEST_F(TypingAidsTest, ShiftF3FindsThePreviousMatch)
{
    frmDocument *document = openWith(true, false);
    ASSERT_NE(document, nullptr);
    document->rtfText->SetText(QStringLiteral("ab cd ab cd"));
    document->rtfText->SetSelStart(11);
    frame->commands().find.txtFind->setText(QStringLiteral("ab"));
    // From offset 11, the end, Shift+F3 searches backward for the find box's text and selects the
    // "ab" at 6.
    press(document->rtfText, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(document->rtfText->SelStart(), 6);
    EXPECT_EQ(document->rtfText->SelLength(), 2);
}

TEST_F(TypingAidsTest, FrameShortcutsWinOverTheBoxButNotOverDocumentKeys)
{
    frmDocument *document = openWith(true, false);
    ASSERT_NE(document, nullptr);
    auto *center = new QAction(frame);
    center->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    frame->addAction(center);
    auto *saveAs = new QAction(frame);
    saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    frame->addAction(saveAs);

    QKeyEvent centerKey(QEvent::ShortcutOverride, Qt::Key_E, Qt::ControlModifier, QStringLiteral("\x05"));
    // Sent unaccepted: the box accepts a ShortcutOverride only for keys it keeps, and a key it
    // does not accept goes on to the frame's shortcut.
    centerKey.setAccepted(false);
    QApplication::sendEvent(document->rtfText, &centerKey);
    // Ctrl+E is left to the frame's action.
    EXPECT_FALSE(centerKey.isAccepted());

    QKeyEvent saveAsKey(QEvent::ShortcutOverride, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    saveAsKey.setAccepted(false);
    QApplication::sendEvent(document->rtfText, &saveAsKey);
    // Ctrl+Shift+S is accepted by the box and so kept from the frame's action, as the Save As test
    // handles it in the document.
    EXPECT_TRUE(saveAsKey.isAccepted());
}

TEST(SymbolMatic, RowsNeedTheirExactShiftState)
{
    const LookBack parenC {QChar(), QLatin1Char('('), QLatin1Char('c'), false};
    // The '0' key with Shift alone completes "(c". Adding Ctrl rejects it, because each row needs
    // its exact shift state.
    EXPECT_TRUE(symbolMaticEdit(parenC, '0', qel::VirtualKeys::ShiftMaskShift, false));
    EXPECT_FALSE(symbolMaticEdit(parenC, '0', qel::VirtualKeys::ShiftMaskShift | qel::VirtualKeys::ShiftMaskCtrl, false));
    const LookBack capitalA {QChar(), QChar(), QLatin1Char('A'), false};
    // Ctrl+E after a capital is the frame's command, not a ligature
    EXPECT_FALSE(symbolMaticEdit(capitalA, 'E', qel::VirtualKeys::ShiftMaskCtrl, true));
    // The first field is how many characters before the caret are replaced: the capital A gives
    // way to the single capital ligature.
    EXPECT_EQ(symbolMaticEdit(capitalA, 'E', qel::VirtualKeys::ShiftMaskShift, true), (SymbolEdit {1, QStringLiteral("\u00C6")}));
    const LookBack oldArrow {QChar(), QChar(), QChar(26), false};
    // Backspace after the character stored by an older replacement, QChar(26) here, turns that one
    // character back into "->".
    EXPECT_EQ(symbolMaticEdit(oldArrow, qel::VirtualKeys::VK_BACK, 0, false), (SymbolEdit {1, QStringLiteral("->")}));
}
