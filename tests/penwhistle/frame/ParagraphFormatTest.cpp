// The Format menu's paragraph commands and the state the menu shows as it opens.
#include "penwhistle/frame/ParagraphFormatCommands.h"
#include "platform/core/VbRound.h"
#include "tests/penwhistle/frame/FormattingFixture.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTextCursor>

using namespace penwhistle;
using penwhistle::fakes::FormattingFixture;

// Adds to the formatting fixture short lookups of menu items by name and the paragraph commands of
// the frame.
class ParagraphFormatTest : public FormattingFixture
{
protected:
    ParagraphFormatCommands &commands() const { return frame->commands().paragraphs; }
    QAction *item(const QString &name) const
    {
        // When no item has the name, a non-fatal failure is recorded with the name and null is
        // returned.
        QAction *found = frame->menus().menuItem(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }
    QAction *item(const char *name) const { return item(QString::fromLatin1(name)); }
    // checked and enabled are false for a missing item, so a missing name fails through item's
    // EXPECT and does not dereference null.
    bool checked(const char *name) const { return item(name) && item(name)->isChecked(); }
    bool enabled(const char *name) const { return item(name) && item(name)->isEnabled(); }

    // Opens the Format menu as a click on the menu bar does.
    void openFormatMenu() const { emit frame->menus().menu(QStringLiteral("mnuFormat"))->aboutToShow(); }
    // The bullet style submenu is refreshed in the same way, by emitting its aboutToShow signal
    // directly.
    void openBulletsMenu() const { emit frame->menus().menu(QStringLiteral("mnuFormatBulletStyle"))->aboutToShow(); }

    // Returns the captions of the fonts-in-document submenu, in the order they are listed.
    QStringList fontItems() const
    {
        QStringList captions;
        for (QAction *font : frame->menus().menu(QStringLiteral("mnuFormatFontsInDocument"))->actions())
            captions << font->text();
        return captions;
    }

    // Looks up the items named array(0) to array(count - 1) and returns the indices of those that
    // are checked; for example, ("mnuFormatBulletStyleSub", 7) reads items (0) to (6).
    QList<int> checkedItems(const char *array, int count) const
    {
        QList<int> on;
        for (int i = 0; i < count; ++i) {
            if (item(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i))->isChecked())
                on << i;
        }
        return on;
    }
};

TEST_F(ParagraphFormatTest, WithoutADocumentTheMenuOnlyGreysAndCaptionsTheAutoCorrectionItem)
{
    // Every document window is closed, and each close must succeed before the menu is opened.
    for (QMdiSubWindow *window : frame->documents().subWindowList())
        ASSERT_TRUE(window->close());
    // With bSymbolMatic off, the auto-correction item is captioned to turn it on.
    core->g.bSymbolMatic = false;
    openFormatMenu();
    EXPECT_EQ(item("mnuFormatRealQuotes")->text(), QStringLiteral("Turn &Auto-Correction On"));
    EXPECT_FALSE(enabled("mnuFormatFontsInDocument"));
    EXPECT_FALSE(enabled("mnuFormatStyle"));
    // The menu shows no message and leaves the status label empty.
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_EQ(frame->lblSimple(), QString());
}

TEST_F(ParagraphFormatTest, TheMenuShowsTheSelectionsStylesAlignmentAndHighlight)
{
    // The first paragraph is right-aligned, and "word" is bold, underlined and highlighted with
    // colour 1 of the table; the selection covers "word", 0 to 4.
    load(QStringLiteral(
             "{\\rtf1{\\colortbl;\\red255\\green255\\blue0;}\\pard\\qr {\\b\\ul\\highlight1 word} plain\\par}"),
        0, 4);
    openFormatMenu();
    EXPECT_TRUE(checked("mnuFormatBold"));
    EXPECT_FALSE(checked("mnuFormatItalic"));
    EXPECT_TRUE(checked("mnuFormatUnderline"));
    EXPECT_TRUE(enabled("mnuFormatUnderlineStyle"));
    EXPECT_TRUE(checked("mnuFormatAlignRight"));
    EXPECT_FALSE(checked("mnuFormatAlignLeft"));
    // A highlighted selection makes the item's caption Unhighlight.
    EXPECT_EQ(item("mnuFormatHighlight1")->text(), QStringLiteral("&Unhighlight"));
    EXPECT_TRUE(enabled("mnuFormatCaseUppercase"));

    // a mixed selection leaves the marks as they were; underline styles need an underlined selection
    box->SetSelStart(0);
    box->SetSelLength(9);
    openFormatMenu();
    EXPECT_TRUE(checked("mnuFormatBold"));
    EXPECT_FALSE(enabled("mnuFormatUnderlineStyle"));

    // Position 6 with length 3 lies inside "plain", which is neither bold nor highlighted.
    box->SetSelStart(6);
    box->SetSelLength(3);
    openFormatMenu();
    EXPECT_FALSE(checked("mnuFormatBold"));
    EXPECT_EQ(item("mnuFormatHighlight1")->text(), QStringLiteral("&Highlight"));

    // Each paragraph alignment is loaded into a fresh one-paragraph document with the caret at 1,
    // and exactly the item that matches it must be checked.
    const std::pair<QString, const char *> alignments[] = {
        {QStringLiteral("\\ql"), "mnuFormatAlignLeft"},
        {QStringLiteral("\\qc"), "mnuFormatAlignCenter"},
        {QStringLiteral("\\qj"), "mnuFormatAlignJustify"},
    };
    for (const auto &[word, shown] : alignments) {
        SCOPED_TRACE(shown);
        load(QStringLiteral("{\\rtf1\\pard") + word + QStringLiteral(" text\\par}"), 1);
        openFormatMenu();
        for (const char *alignment :
            {"mnuFormatAlignLeft", "mnuFormatAlignCenter", "mnuFormatAlignRight", "mnuFormatAlignJustify"})
            EXPECT_EQ(checked(alignment), qstrcmp(alignment, shown) == 0) << alignment;
    }

    // With no text at all, the case items are greyed.
    box->SetText(QString());
    openFormatMenu();
    EXPECT_FALSE(enabled("mnuFormatCaseUppercase"));
    EXPECT_FALSE(enabled("mnuFormatCaseLowercase"));
}

TEST_F(ParagraphFormatTest, FontsInDocumentListsTheFontTableEachTimeTheMenuOpens)
{
    // the preferences file as it ships leaves the list off
    EXPECT_EQ(core->prefs().get(QStringLiteral("ParseFontTable")), QStringLiteral("0"));
    core->prefs().set(QStringLiteral("ParseFontTable"), QStringLiteral("1"));
    // Four fonts are in the table, and the last name contains an ampersand.
    load(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}{\\f2 Georgia;}{\\f3 Fish & Chips;}}"
                        "\\f0 a\\f1 b\\f2 c\\f3 d\\par}"),
        0);
    openFormatMenu();
    // the written table begins with the document's default font
    EXPECT_EQ(fontItems(),
        QStringList({QStringLiteral("Times New Roman"), QStringLiteral("Arial"), QStringLiteral("Courier New"),
            QStringLiteral("Georgia"), QStringLiteral("Fish && Chips")}));
    EXPECT_EQ(frame->lblSimple(), QString());

    // the item gives the selection its font, "&" and all
    box->SetSelStart(0);
    box->SetSelLength(1);
    // Item 4 is the fifth in the list, "Fish & Chips", because index 0 is the default font.
    item("mnuFormatFontsInDocumentFont(4)")->trigger();
    EXPECT_EQ(box->SelFontName(), std::optional<QString>(QStringLiteral("Fish & Chips")));

    // A new document rebuilds the list when the menu opens, and the old entries are dropped.
    load(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Georgia;}}\\f0 a\\f1 b\\par}"), 0);
    openFormatMenu();
    EXPECT_EQ(fontItems(),
        QStringList({QStringLiteral("Times New Roman"), QStringLiteral("Arial"), QStringLiteral("Georgia")}));

    // Turning the preference off greys the submenu at the next opening.
    core->prefs().set(QStringLiteral("ParseFontTable"), QStringLiteral("0"));
    openFormatMenu();
    EXPECT_FALSE(enabled("mnuFormatFontsInDocument"));
}

TEST_F(ParagraphFormatTest, ALongDocumentKeepsOneFontItemAsItWas)
{
    core->prefs().set(QStringLiteral("ParseFontTable"), QStringLiteral("1"));
    // 8000 lines of plain text. With the preference on, the submenu still keeps its one item
    // captioned "Font" and no status message is set.
    box->SetText(QStringLiteral("a line of the long document\n").repeated(8000));
    openFormatMenu();
    EXPECT_EQ(fontItems(), QStringList({QStringLiteral("Font")}));
    EXPECT_EQ(frame->lblSimple(), QString());
}

TEST_F(ParagraphFormatTest, AlignmentItemsAndJustify)
{
    // Two paragraphs; the selection from 0 to 5 covers "one", the paragraph break and the first
    // letter of "two".
    load(QStringLiteral("{\\rtf1\\pard one\\par\\pard two\\par}"), 0, 5);
    commands().mnuFormatAlignCenter_Click();
    EXPECT_EQ(box->paraFormat(qel::Pfm::Alignment).wAlignment, qel::Pfa::Center);
    commands().mnuFormatAlignRight_Click();
    EXPECT_EQ(box->paraFormat(qel::Pfm::Alignment).wAlignment, qel::Pfa::Right);
    commands().mnuFormatAlignJustify_Click();
    EXPECT_EQ(box->paraFormat(qel::Pfm::Alignment).wAlignment, qel::Pfa::Justify);
    // The alignment is also written out as \qj in the RTF.
    EXPECT_TRUE(box->TextRTF().contains(QStringLiteral("\\pard\\qj")));
    // both paragraphs of the selection
    box->SetSelStart(5);
    EXPECT_EQ(box->paraFormat(qel::Pfm::Alignment).wAlignment, qel::Pfa::Justify);
    box->SetSelStart(0);
    box->SetSelLength(5);
    commands().mnuFormatAlignLeft_Click();
    EXPECT_EQ(box->paraFormat(qel::Pfm::Alignment).wAlignment, qel::Pfa::Left);
}

TEST_F(ParagraphFormatTest, NumberingKindsAndStylesAreSetCheckedAndReadBack)
{
    load(QStringLiteral("{\\rtf1\\pard one\\par\\pard two\\par}"), 0, 5);
    // Kind 3 is set on both paragraphs of the selection.
    commands().mnuFormatBulletStyleSub_Click(3);
    qel::ParaFormat2 format = box->paraFormat(qel::Pfm::Numbering | qel::Pfm::NumberingTab);
    EXPECT_EQ(format.wNumbering, 3);
    EXPECT_EQ(format.wNumberingTab, 360);
    // Of the seven kind items, only item 3 is checked.
    EXPECT_EQ(checkedItems("mnuFormatBulletStyleSub", 7), QList<int>({3}));

    commands().mnuFormatBulletStyleSuffix_Click(2);
    // Suffix item 2 writes 511 into the number style.
    EXPECT_EQ(box->paraFormat(qel::Pfm::NumberingStyle).wNumberingStyle, 511);
    EXPECT_EQ(checkedItems("mnuFormatBulletStyleSuffix", 5), QList<int>({2}));

    // reopening the submenu elsewhere and back shows the paragraph's own
    load(QStringLiteral("{\\rtf1\\pard plain\\par}"), 0);
    openBulletsMenu();
    EXPECT_EQ(checkedItems("mnuFormatBulletStyleSub", 7), QList<int>({0}));
    // a paragraph without a number style leaves the style marks
    EXPECT_EQ(checkedItems("mnuFormatBulletStyleSuffix", 5), QList<int>({2}));
    EXPECT_FALSE(enabled("mnuFormatBulletStyleSuffix(0)"));
}

TEST_F(ParagraphFormatTest, EveryListKindAndStyleSurvivesASaveAndAReopen)
{
    const QString path = folder.filePath(QStringLiteral("lists.rtf"));
    // Six kinds by four styles: 24 save and reload round trips, each on a freshly loaded document.
    for (int kind = 1; kind <= 6; ++kind) {
        for (int style = 1; style <= 4; ++style) {
            SCOPED_TRACE(QStringLiteral("kind %1 style %2").arg(kind).arg(style).toStdString());
            load(QStringLiteral("{\\rtf1\\pard one\\par\\pard two\\par}"), 0, 5);
            commands().mnuFormatBulletStyleSub_Click(kind);
            // A style is applied only for kinds above 1.
            if (kind > 1)
                commands().mnuFormatBulletStyleSuffix_Click(style);
            const qel::ParaFormat2 set = box->paraFormat(qel::Pfm::Numbering | qel::Pfm::NumberingStyle);
            // SaveFile and LoadFile must each return a false value for the test to go on.
            ASSERT_FALSE(box->SaveFile(path));

            qel::RichTextBox reopened;
            ASSERT_FALSE(reopened.LoadFile(path));
            // The caret at 5 reads the second paragraph of the reopened file.
            reopened.SetSelStart(5);
            const qel::ParaFormat2 read = reopened.paraFormat(qel::Pfm::Numbering | qel::Pfm::NumberingStyle);
            EXPECT_EQ(read.wNumbering, kind);
            if (kind > 1) {
                // The chosen style comes back as the number style divided by 256 and rounded;
                // suffix 2 gave 511 earlier, and 511 / 256 ≈ 1.996 rounds to 2.
                EXPECT_EQ(qel::vbRound(read.wNumberingStyle / 256.0), style);
            }
            // Beyond the rounded style, the exact number style value survives the save.
            EXPECT_EQ(read.wNumberingStyle, set.wNumberingStyle);
        }
    }
}

TEST_F(ParagraphFormatTest, SwitchBulletStyleStepsThroughTheKinds)
{
    load(QStringLiteral("{\\rtf1\\pard one\\par}"), 0);
    // Each click of Switch Bullet Style steps to the next kind, 1 through 6, and after 6 goes back
    // to 0.
    for (const int expected : {1, 2, 3, 4, 5, 6, 0}) {
        commands().mnuFormatBullet_Click();
        EXPECT_EQ(box->paraFormat(qel::Pfm::Numbering).wNumbering, expected);
    }
}

// A triple click selects a paragraph up to the first position of the next one: Ctrl+E and the Bullets button
// format that paragraph alone, the format bar shows its state unmixed, and the file keeps the next one as it was.
TEST_F(ParagraphFormatTest, ATripleClickedParagraphAloneTakesCtrlEAndTheBulletsButton)
{
    // The window must be shown and focused for the mouse clicks on the viewport to reach it.
    showWithTheDocumentFocused();
    box->SetText(QStringLiteral("first one\nsecond one\nthird"));
    settle();
    FormatBar &bar = frame->formatBar();
    // A double click followed by a single click at the same point, the centre of the caret
    // rectangle at the given position, makes the triple click.
    const auto tripleClick = [this](int position) {
        QTextCursor at(box->document());
        at.setPosition(position);
        const QPoint point = box->cursorRect(at).center();
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, point);
        settle();
    };
    tripleClick(2);
    // Position 2 lies in "first one", and the selection runs through its newline to the first
    // position of the next paragraph.
    ASSERT_EQ(box->SelText(), QStringLiteral("first one\n"));
    QTest::keyClick(box, Qt::Key_E, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(bar.formatChecked(FormatButton::Center));
    EXPECT_FALSE(bar.formatChecked(FormatButton::AlignLeft));
    openFormatMenu();
    EXPECT_TRUE(checked("mnuFormatAlignCenter"));

    // Position 13 lies in "second one", which starts at 10 because "first one\n" is 10 characters
    // long.
    tripleClick(13);
    ASSERT_EQ(box->SelText(), QStringLiteral("second one\n"));
    // Center is not checked while the selection is the second paragraph, which Ctrl+E left alone.
    EXPECT_FALSE(bar.formatChecked(FormatButton::Center));
    bar.imgFormat_Click(FormatButton::Bullets);
    settle();
    EXPECT_TRUE(bar.formatChecked(FormatButton::Bullets));

    // Each entry gives a paragraph's start position together with the alignment and bullet state
    // expected there: the first paragraph keeps what Ctrl+E set, the second has only the bullet,
    // and the third, at 21, is untouched.
    const std::pair<int, std::pair<int, int>> paragraphs[] = {{0, {2, 0}}, {10, {0, 1}}, {21, {0, 0}}};
    for (const auto &[at, state] : paragraphs) {
        SCOPED_TRACE(at);
        select(at, 0);
        EXPECT_EQ(box->SelAlignment(), std::optional<int>(state.first));
        EXPECT_EQ(box->SelBullet(), std::optional<bool>(state.second == 1));
    }
    const QString saved = box->TextRTF();
    // The saved RTF holds exactly one \qc and one bullet text group, so the formatting did not
    // spill into the next paragraph.
    EXPECT_EQ(saved.count(QStringLiteral("\\qc")), 1);
    EXPECT_EQ(saved.count(QStringLiteral("{\\pntext")), 1);
}

TEST_F(ParagraphFormatTest, TheFormatBarsJustifyAndArrowsReachTheMenu)
{
    load(QStringLiteral("{\\rtf1\\pard one\\par}"), 0);
    FormatBar &bar = frame->formatBar();
    bar.imgFormat_Click(FormatButton::Justify);
    EXPECT_EQ(box->paraFormat(qel::Pfm::Alignment).wAlignment, qel::Pfa::Justify);
    EXPECT_TRUE(bar.formatChecked(FormatButton::Justify));
    EXPECT_FALSE(bar.formatChecked(FormatButton::AlignLeft));

    QList<QMenu *> popped;
    // popupMenu is replaced by a recorder, so the arrow buttons report the menu they would open
    // instead of popping it up.
    bar.popupMenu = [&popped](QMenu *menu, const QPoint &) { popped << menu; };
    bar.imgFormat_Click(FormatButton::UnderlineArrow);
    bar.imgFormat_Click(FormatButton::BulletArrow);
    // The menus are recorded in click order: underline styles first, then bullet styles.
    EXPECT_EQ(popped,
        QList<QMenu *>({frame->menus().menu(QStringLiteral("mnuFormatUnderlineStyle")),
            frame->menus().menu(QStringLiteral("mnuFormatBulletStyle"))}));

    // From the caret at 0, a length of 3 selects "one".
    box->SetSelLength(3);
    bar.imgFormat_Click(FormatButton::Superscript);
    EXPECT_EQ(box->charFormat(qel::Cfm::Superscript).dwEffects & qel::Cfe::Superscript, qel::Cfe::Superscript);
    bar.imgFormat_Click(FormatButton::Subscript);
    // Subscript is read back through the Superscript mask, which covers the subscript bit as well.
    EXPECT_EQ(box->charFormat(qel::Cfm::Superscript).dwEffects & qel::Cfe::Subscript, qel::Cfe::Subscript);
}
