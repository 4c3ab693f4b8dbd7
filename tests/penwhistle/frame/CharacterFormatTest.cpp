// The Format menu's character commands on the active document.
#include "penwhistle/frame/CharacterFormatCommands.h"
#include "tests/penwhistle/frame/FormattingFixture.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTextBlock>
#include <QTextDocument>

using namespace penwhistle;
using penwhistle::fakes::FormattingFixture;

// Fixture for the Format menu's character commands; frame, box, load, presenter and colours come
// from FormattingFixture, and these helpers only read from them.
class CharacterFormatTest : public FormattingFixture
{
protected:
    // Returns the frame's own character command set by reference, so each click acts on the live
    // frame and its active document.
    CharacterFormatCommands &commands() const { return frame->commands().characters; }
    // The item is dereferenced without a check, so the name must be a menu item the frame really
    // has.
    bool checked(const char *item) const { return frame->menus().menuItem(QString::fromLatin1(item))->isChecked(); }

    // The RTF of the document's body, after its tables.
    QString body() const
    {
        const QString rtf = box->TextRTF();
        // Cuts the RTF at its first \pard so that checks on words like \highlight or \super look
        // only at the text's formatting and not at the header's tables.
        return rtf.mid(rtf.indexOf(QStringLiteral("\\pard")));
    }
};

// Bold turns off when any selected character is bold (all or part) and on only when none is; the
// quick-font flag is inverted by every click, whatever the selection held.
TEST_F(CharacterFormatTest, StyleItemsTurnAMixedSelectionOffAndNegateTheQuickFontsFlag)
{
    struct Case
    {
        const char *name;
        QString rtf;
        bool boldAfter;
    };
    const Case cases[] = {
        {"all bold", QStringLiteral("{\\rtf1 {\\b abcd}\\par}"), false},
        {"part bold", QStringLiteral("{\\rtf1 {\\b ab}cd\\par}"), false},
        {"none bold", QStringLiteral("{\\rtf1 abcd\\par}"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load(c.rtf, 0, 4);
        // The flag is read before the click because the test expects its inverse, not a fixed
        // value.
        const bool flag = frame->formatBar().currentQuickFont().bold;
        commands().mnuFormatBold_Click();
        // After the click the selection is uniform, so SelBold gives a definite value and not the
        // empty optional.
        EXPECT_EQ(box->SelBold(), std::optional<bool>(c.boldAfter));
        EXPECT_EQ(checked("mnuFormatBold"), c.boldAfter);
        EXPECT_EQ(frame->formatBar().currentQuickFont().bold, !flag);
    }

    // Each pair is a command and the reader of the style it sets; both run against the current
    // box.
    const std::pair<std::function<void()>, std::function<std::optional<bool>()>> others[] = {
        {[this] { commands().mnuFormatItalic_Click(); }, [this] { return box->SelItalic(); }},
        {[this] { commands().mnuFormatUnderline_Click(); }, [this] { return box->SelUnderline(); }},
        {[this] { commands().mnuFormatstrikethru_Click(); }, [this] { return box->SelStrikeThru(); }},
    };
    // Starting from plain text, the first run must turn the style on and the second must turn it
    // off again.
    for (const auto &[run, read] : others) {
        load(QStringLiteral("{\\rtf1 abcd\\par}"), 0, 4);
        run();
        EXPECT_EQ(read(), std::optional<bool>(true));
        run();
        EXPECT_EQ(read(), std::optional<bool>(false));
    }
    // Each command ran twice, so the italic and underline flags are expected back at the first
    // quick-font default.
    const QuickFontSlot &slot = frame->formatBar().currentQuickFont();
    EXPECT_EQ(slot.italic, quickFontDefaults()[0].italic);
    EXPECT_EQ(slot.underline, quickFontDefaults()[0].underline);
}

TEST_F(CharacterFormatTest, TheFramesStyleShortcutsReachTheFormatCommandsFromTheDocument)
{
    // Ctrl+B, Ctrl+I, Ctrl+U and Ctrl+K are the style shortcuts the frame is expected to own.
    for (const Qt::Key key : {Qt::Key_B, Qt::Key_I, Qt::Key_U, Qt::Key_K}) {
        SCOPED_TRACE(key);
        QKeyEvent shortcut(QEvent::ShortcutOverride, key, Qt::ControlModifier);
        // Events are created accepted; clearing the flag first means only the box itself could set
        // it, and an accepted override would keep the shortcut from reaching the frame's actions.
        shortcut.setAccepted(false);
        QApplication::sendEvent(box, &shortcut);
        // the box lets the frame have it
        EXPECT_FALSE(shortcut.isAccepted());
    }
}

TEST_F(CharacterFormatTest, UnderlineStylesSetTheKindOfEveryCharacterAndNeverTouchTheText)
{
    struct Case
    {
        const char *name;
        QString word;
        // The index of the underline-style submenu item to click.
        int item;
        // The control word expected in the body right before the text; its trailing space ends the
        // word.
        QString written;
    };
    const Case cases[] = {
        {"double to dash", QStringLiteral("\\uldb"), 2, QStringLiteral("\\uldash ")},
        {"dotted to single", QStringLiteral("\\uld"), 0, QStringLiteral("\\ul ")},
        {"plain to thick", QString(), 5, QStringLiteral("\\ulth ")},
        {"plain to wave", QString(), 6, QStringLiteral("\\ulwave ")},
        {"dash to dot dot dash", QStringLiteral("\\uldash"), 4, QStringLiteral("\\uldashdd ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load(QStringLiteral("{\\rtf1 {") + c.word + (c.word.isEmpty() ? QString() : QStringLiteral(" "))
                + QStringLiteral("word}\\par}"),
            0, 4);
        commands().mnuFormatUnderlineStyleSub_Click(c.item);
        // Requiring the new word directly before "word" shows the old kind was replaced, not added
        // to, and that the letters are intact.
        EXPECT_TRUE(body().contains(c.written + QStringLiteral("word"))) << qPrintable(body());
        EXPECT_EQ(box->SelStart(), 0);
        EXPECT_EQ(box->SelLength(), 4);
    }

    // a path whose RTF holds an underline word keeps its letters
    load(QStringLiteral("{\\rtf1 C:\\\\uldata and C:\\\\ulwave\\par}"), 0, 23);
    ASSERT_EQ(box->SelText(), QStringLiteral("C:\\uldata and C:\\ulwave"));
    // Item 1 is the dotted style, as the check on the underline kind below shows.
    commands().mnuFormatUnderlineStyleSub_Click(1);
    // Backslash sequences in the text must not be read as control words; the letters come through
    // unchanged.
    EXPECT_EQ(box->Text(), QStringLiteral("C:\\uldata and C:\\ulwave"));
    box->SetSelStart(0);
    box->SetSelLength(23);
    EXPECT_EQ(box->charFormat(qel::Cfm::UnderlineType).bUnderlineType, std::uint8_t(qel::UnderlineKind::Dotted));
}

TEST_F(CharacterFormatTest, UnderlineStyleWithNothingSelectedOnlyExplains)
{
    // Caret at 2 with nothing selected.
    load(QStringLiteral("{\\rtf1 {\\uldb word}\\par}"), 2, 0);
    const QString before = box->TextRTF();
    commands().mnuFormatUnderlineStyleSub_Click(2);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(
        presenter.shown[0].message, QStringLiteral("You cannot change the underline style when no text is selected."));
    EXPECT_EQ(presenter.shown[0].info,
        QStringLiteral("You can only change the underline style when you have selected text."));
    // The command leaves the document exactly as it was.
    EXPECT_EQ(box->TextRTF(), before);
}

TEST_F(CharacterFormatTest, HighlightTogglesYellowOrThePickedColour)
{
    load(QStringLiteral("{\\rtf1 one two\\par}"), 0, 3);
    commands().mnuFormatHighlight1_Click();
    // As blue, green and red bytes, 0x00FFFF is red 255, green 255, blue 0: the colour-table entry
    // checked next.
    EXPECT_EQ(box->charFormat(qel::Cfm::BackColor).crBackColor, 0x00FFFFu);
    EXPECT_TRUE(box->TextRTF().contains(QStringLiteral("\\red255\\green255\\blue0;")));
    EXPECT_TRUE(body().contains(QStringLiteral("\\highlight")));
    commands().mnuFormatHighlight1_Click();
    EXPECT_EQ(box->charFormat(qel::Cfm::BackColor).crBackColor, 0u);
    EXPECT_FALSE(body().contains(QStringLiteral("\\highlight1")));

    // any background counts as highlighted
    load(QStringLiteral("{\\rtf1{\\colortbl;\\red10\\green20\\blue30;}{\\highlight1 one} two\\par}"), 0, 3);
    commands().mnuFormatHighlight1_Click();
    EXPECT_EQ(box->charFormat(qel::Cfm::BackColor).crBackColor, 0u);

    // with nothing selected the colour is only kept; a cancelled dialog keeps the colour before
    box->SetSelStart(4);
    colours.answer = qel::rgb(0, 128, 255);
    commands().mnuFormatHC_Click();
    EXPECT_EQ(commands().lngHighlightColor, qel::rgb(0, 128, 255));
    EXPECT_EQ(box->charFormat(qel::Cfm::BackColor).crBackColor, 0u);
    // No answer stands for a cancelled dialog; the colour kept before stays.
    colours.answer.reset();
    commands().mnuFormatHC_Click();
    EXPECT_EQ(commands().lngHighlightColor, qel::rgb(0, 128, 255));

    box->SetSelStart(4);
    box->SetSelLength(3);
    colours.answer = qel::rgb(0, 255, 0);
    commands().mnuFormatHC_Click();
    EXPECT_EQ(box->charFormat(qel::Cfm::BackColor).crBackColor, qel::rgb(0, 255, 0));
    // Three dialogs were opened in this test, one for each mnuFormatHC_Click.
    EXPECT_EQ(colours.offered.size(), 3u);
}

TEST_F(CharacterFormatTest, TheColourDialogOffersTheCustomColoursOfTheLastOne)
{
    load(QStringLiteral("{\\rtf1 one\\par}"), 0, 0);
    // The first dialog changes custom colour 3; the second must be offered that change.
    colours.edit = [](qel::CustomColors &custom) { custom[3] = qel::rgb(1, 2, 3); };
    commands().mnuFormatHC_Click();
    colours.edit = nullptr;
    commands().mnuFormatHC_Click();
    ASSERT_EQ(colours.offered.size(), 2u);
    EXPECT_EQ(colours.offered[0][3], 0u);
    EXPECT_EQ(colours.offered[1][3], qel::rgb(1, 2, 3));
    // Custom colour 3 is kept as three bytes starting at 3 × 4 = 12, red, green, then blue.
    EXPECT_EQ(core->g.btCustomColors[12], 1);
    EXPECT_EQ(core->g.btCustomColors[13], 2);
    EXPECT_EQ(core->g.btCustomColors[14], 3);
}

TEST_F(CharacterFormatTest, SuperscriptAndSubscriptSwitchOnAndBack)
{
    // Selects the "2" of "x2".
    load(QStringLiteral("{\\rtf1 x2\\par}"), 1, 1);
    commands().mnuFormatSuperscript_Click();
    EXPECT_TRUE(body().contains(QStringLiteral("\\super 2")));
    commands().mnuFormatSuperscript_Click();
    EXPECT_FALSE(body().contains(QStringLiteral("\\super")));
    commands().mnuFormatSubscript_Click();
    EXPECT_TRUE(body().contains(QStringLiteral("\\sub 2")));
    // Superscript applied to subscripted text switches it straight to superscript.
    commands().mnuFormatSuperscript_Click();
    EXPECT_TRUE(body().contains(QStringLiteral("\\super 2")));
    commands().mnuFormatCaseToggleCaps_Click();
    EXPECT_TRUE(body().contains(QStringLiteral("\\caps")));
}

TEST_F(CharacterFormatTest, CaseCommandsChangeTheLettersAndKeepEachCharactersFormat)
{
    load(QStringLiteral("{\\rtf1 {\\b a}{\\i Bc} stra\\'dfe\\par}"), 0, 10);
    commands().mnuFormatCaseUppercase_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("ABC STRASSE"));
    // Uppercasing makes the text one character longer, 10 to 11, and the selection grows to cover
    // the whole result.
    EXPECT_EQ(box->SelLength(), 11);
    box->SetSelStart(0);
    box->SetSelLength(1);
    EXPECT_EQ(box->SelBold(), std::optional<bool>(true));
    box->SetSelStart(1);
    box->SetSelLength(2);
    EXPECT_EQ(box->SelItalic(), std::optional<bool>(true));
    EXPECT_EQ(box->SelBold(), std::optional<bool>(false));

    box->SetSelStart(0);
    box->SetSelLength(3);
    commands().mnuFormatCaseLowercase_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("abc STRASSE"));
    box->SetSelStart(0);
    box->SetSelLength(1);
    EXPECT_EQ(box->SelBold(), std::optional<bool>(true));
    // one step of the undo list
    box->undo();
    EXPECT_EQ(box->Text(), QStringLiteral("ABC STRASSE"));
}

TEST_F(CharacterFormatTest, CaseCommandsKeepTheSelectionAfterALongParagraph)
{
    // the paragraph before short, or long enough to be held in pieces
    for (const int before : {10, 200'000}) {
        SCOPED_TRACE(before);
        const QString first = qel::test::longText(before, true);
        // The caret lands at before + 1 for the paragraph break + 4 for "one ", the start of
        // "two"; with before = 10 that is 15.
        load(QStringLiteral("{\\rtf1 ") + first + QStringLiteral("\\par one {\\b two} three\\par}"), before + 5, 3);
        commands().mnuFormatCaseUppercase_Click();
        EXPECT_TRUE(box->Text() == first + QStringLiteral("\none TWO three"));
        EXPECT_EQ(box->SelStart(), before + 5);
        EXPECT_EQ(box->SelText(), QStringLiteral("TWO"));
        EXPECT_EQ(box->SelBold(), std::optional<bool>(true));
    }
}

TEST_F(CharacterFormatTest, ProtectedTextKeepsItsCase)
{
    // The selection covers only protected text.
    load(QStringLiteral("{\\rtf1 {\\protect abc}\\par}"), 0, 3);
    commands().mnuFormatCaseUppercase_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("abc"));
}

TEST_F(CharacterFormatTest, TheAutoCorrectionSwitchFlipsTheTypingAidsAndItsCaption)
{
    QAction *item = frame->menus().menuItem(QStringLiteral("mnuFormatRealQuotes"));
    ASSERT_NE(item, nullptr);
    const bool before = core->g.bSymbolMatic;
    commands().mnuFormatRealQuotes_Click();
    EXPECT_EQ(core->g.bSymbolMatic, !before);
    EXPECT_EQ(item->text(),
        before ? QStringLiteral("Turn &Auto-Correction On") : QStringLiteral("Turn &Auto-Correction Off"));
    commands().mnuFormatRealQuotes_Click();
    EXPECT_EQ(core->g.bSymbolMatic, before);
    EXPECT_EQ(item->text(),
        before ? QStringLiteral("Turn &Auto-Correction Off") : QStringLiteral("Turn &Auto-Correction On"));
}

TEST_F(CharacterFormatTest, WithoutADocumentTheCommandsOnlySaySo)
{
    // Every window must agree to close; one that refused would stop the test.
    for (QMdiSubWindow *window : frame->documents().subWindowList())
        ASSERT_TRUE(window->close());
    const bool symbolMatic = core->g.bSymbolMatic;
    const std::function<void()> commandsNeedingADocument[] = {
        [this] { commands().mnuFormatHighlight1_Click(); },
        [this] { commands().mnuFormatHC_Click(); },
        [this] { commands().mnuFormatSuperscript_Click(); },
        [this] { commands().mnuFormatSubscript_Click(); },
        [this] { commands().mnuFormatCaseUppercase_Click(); },
        [this] { commands().mnuFormatCaseLowercase_Click(); },
        [this] { commands().mnuFormatCaseToggleCaps_Click(); },
        [this] { commands().mnuFormatRealQuotes_Click(); },
    };
    for (const auto &run : commandsNeedingADocument) {
        // The label is cleared before each command so the message checked is that command's own.
        frame->setLblSimple(QString());
        run();
        EXPECT_EQ(
            frame->lblSimple(), QStringLiteral("Could not complete your request because there are no windows open."));
    }
    // No colour dialog opened, and the auto-correction switch did not flip without a document.
    EXPECT_TRUE(colours.offered.empty());
    EXPECT_EQ(core->g.bSymbolMatic, symbolMatic);
}
