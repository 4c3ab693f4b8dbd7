/*
 * Tests the floating Paragraph and Character window, frmFormat, against a fake one-document frame
 * whose rich text box holds three paragraphs. The free functions for placing the window, writing
 * an indent and reading a line spacing rule are checked on their own first. In the fixture,
 * Form_Activate or a window activation copies the selection's indents, character offset, spacing
 * and line spacing into six edit boxes and a combo box without writing to the document. Any change
 * to a box is applied at once to the selection, in twips. The display unit is set through the
 * core's scale mode before values are read or typed.
 */
#include "penwhistle/core/StringIds.h"
#include "penwhistle/dialogs/frmFormat.h"
#include "platform/core/Twips.h"
#include "tests/penwhistle/CoreFixture.h"
#include "tests/penwhistle/dialogs/DialogFakes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace penwhistle;

// Both expected points fit x = left + width − window width − 60, as 1500 + 12000 − 3000 − 60 =
// 10440, and y = top + bars + the last argument, as 750 + 900 + 1000 = 2650 and 750 + 0 + 3760 =
// 4510; all values are twips.
TEST(FloatingFormatPlace, RightEdgeInsideTheFrameAndBelowItsBars)
{
    // frame at 1500, 750, 12000 wide; a window 3000 wide; 900 of bars and ruler
    EXPECT_EQ(floatingFormatPlace(1500, 750, 12000, 3000, 900, 1000), QPoint(10440, 2650));
    EXPECT_EQ(floatingFormatPlace(1500, 750, 12000, 3000, 0, 3760), QPoint(10440, 4510));
}

// Values are rounded to two decimals and trailing zeros dropped, so 1/3 gives "0.33", 2.0 gives
// "2" and 0.001 falls to "0" rather than "0.00".
TEST(IndentText, TwoDecimalsAtMostWithoutTrailingZeros)
{
    const std::pair<double, const char *> cases[]
        = {{0.0, "0"}, {0.5, "0.5"}, {1.25, "1.25"}, {1.0 / 3.0, "0.33"}, {2.0, "2"}, {-0.25, "-0.25"}, {0.001, "0"}};
    for (const auto &[units, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(indentText(units), QString::fromLatin1(text));
    }
}

// The first argument is the paragraph's line spacing rule and the second its spacing value: rules
// 0, 1 and 2 give 1, 1.5 and 2 lines whatever the value, rule 5 counts twentieths of a line (30 /
// 20 = 1.5), and rules 3 and 4, which hold twips, give no line count.
TEST(LineSpacingLines, RulesInLinesGiveLinesAndTwipsRulesNothing)
{
    EXPECT_EQ(lineSpacingLines(0, 0), 1.0);
    EXPECT_EQ(lineSpacingLines(1, 0), 1.5);
    EXPECT_EQ(lineSpacingLines(2, 0), 2.0);
    EXPECT_EQ(lineSpacingLines(5, 30), 1.5);
    EXPECT_EQ(lineSpacingLines(3, 240), std::nullopt);
    EXPECT_EQ(lineSpacingLines(4, 240), std::nullopt);
}

// Each test starts with three paragraphs, the first word selected, inch units and the format
// window already shown for the frame.
class FormatTest : public fakes::CoreFixture
{
protected:
    void SetUp() override
    {
        fakes::CoreFixture::SetUp();
        // Scale mode 0 is the inch unit the expected texts assume, 1440 twips per indent unit.
        useUnit(0);
        box = frame.document->rtfText;
        box->SetText(QStringLiteral("one\ntwo\nthree"));
        selectFirstWord();
        // showFor returns the window it shows, or null when the frame has no document, as the last
        // test checks.
        window = frmFormat::showFor(*core, frame);
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override
    {
        // The QPointer is null if a test already destroyed the window, and deleting null does
        // nothing.
        delete window.data();
        fakes::CoreFixture::TearDown();
    }

    void useUnit(std::uint8_t scaleMode)
    {
        // SetUnitScale runs after the mode is stored, so the unit scale follows the new mode
        // before any box is read or typed.
        core->g.btScaleMode = scaleMode;
        core->SetUnitScale();
    }

    void selectFirstWord()
    {
        box->SetSelStart(0);
        box->SetSelLength(3);
    }

    // the first paragraph's spacing and line spacing, as the rich text box's format record sets them
    void setSpacing(int before, int after, std::uint8_t rule, int lines)
    {
        qel::ParaFormat2 format;
        // The mask names only the three kinds of field filled below, so indents already set on the
        // paragraph survive, as the first case's "0.5" shows.
        format.dwMask = qel::Pfm::SpaceBefore | qel::Pfm::SpaceAfter | qel::Pfm::LineSpacing;
        format.dySpaceBefore = before;
        format.dySpaceAfter = after;
        format.bLineSpacingRule = rule;
        format.dyLineSpacing = lines;
        box->setParaFormat(format);
    }

    qel::ParaFormat2 para() const
    {
        // The tests read only the masked fields of the returned record: the three indents, both
        // spaces, and the line spacing rule and value.
        return box->paraFormat(qel::Pfm::StartIndent | qel::Pfm::RightIndent | qel::Pfm::Offset | qel::Pfm::SpaceBefore
            | qel::Pfm::SpaceAfter | qel::Pfm::LineSpacing);
    }
    // The selection's character offset in twips; the window shows it in units of 15 twips, so 30
    // reads as 2.
    int charOffset() const { return box->charFormat(qel::Cfm::Offset).yOffset; }

    // The texts come in the order the cases list them: the six edit boxes by index, then the line
    // spacing combo.
    QStringList shown() const
    {
        QStringList texts;
        for (const QLineEdit *edit : window->txtFormat)
            texts << edit->text();
        texts << window->cboLineSpacing->currentText();
        return texts;
    }

    fakes::OneDocumentFrame frame;
    qel::RichTextBox *box = nullptr;
    // A QPointer, so a window destroyed elsewhere reads as null instead of dangling.
    QPointer<frmFormat> window;
};

// Each case's texts trace from its twips: in inches 720 / 1440 = 0.5, in mode 1 an indent unit is
// 576 twips (1152 shows 2), and mode 2 still divides indents by 1440. In every case the offset and
// both spaces divide by 15 (150 → 10, −45 → −3), and 20 / 15 shows fifteen digits, not two.
TEST_F(FormatTest, FillsTheBoxesFromTheSelectionInTheChosenUnit)
{
    struct Case
    {
        const char *name;
        std::uint8_t scaleMode;
        int indent, right, hanging, offset, before, after;
        std::uint8_t rule;
        int lines;
        QStringList expected; // boxes 0 to 5, then the line spacing
    };
    const Case cases[] = {
        {"inches", 0, 720, 1800, 360, 30, 150, 75, 5, 30, {"0.5", "1.25", "0.25", "2", "10", "5", "1.5"}},
        {"centimetres", 1, 1152, 288, -576, -45, 0, 20, 2, 0, {"2", "0.5", "-1", "-3", "0", "1.33333333333333", "2"}},
        {"points count in 1440 twips too", 2, 2880, 0, 0, 0, 15, 0, 0, 0, {"2", "0", "0", "0", "1", "0", "1"}},
        {"a third of an inch", 0, 480, 0, 0, 0, 0, 0, 5, 50, {"0.33", "0", "0", "0", "0", "0", "2.5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useUnit(c.scaleMode);
        // Every case starts from the same text and first-word selection before its own values are
        // set.
        box->SetText(QStringLiteral("one\ntwo\nthree"));
        selectFirstWord();
        box->SetSelIndent(c.indent);
        box->SetSelRightIndent(c.right);
        box->SetSelHangingIndent(c.hanging);
        box->SetSelCharOffset(c.offset);
        setSpacing(c.before, c.after, c.rule, c.lines);
        // Kept to prove that filling the boxes only reads the document.
        const QString before = box->TextRTF();

        window->Form_Activate();

        EXPECT_EQ(shown(), c.expected);
        EXPECT_EQ(box->TextRTF(), before) << "filling the boxes wrote to the document";
    }
}

// Each paragraph gets its own indent: 0.5 inch on the first, 1.5 inches (2160 twips) on the one
// holding position 5.
TEST_F(FormatTest, ActivationReadsTheSelectionAgain)
{
    box->SetSelIndent(720);
    box->SetSelStart(5); // the second paragraph, which has no indent
    box->SetSelIndent(2160);
    selectFirstWord();
    window->Form_Activate();
    ASSERT_EQ(window->txtFormat[0]->text(), QStringLiteral("0.5"));

    box->SetSelStart(5);
    // A real WindowActivate event sent to the window refills the boxes just as Form_Activate does,
    // here from the second paragraph.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &activate);
    EXPECT_EQ(window->txtFormat[0]->text(), QStringLiteral("1.5"));
}

// The boxes are first set to values no paragraph has, so the test shows that a selection spanning
// paragraphs with different indents and line spacings leaves those controls as they were rather
// than clearing them, and still writes nothing.
TEST_F(FormatTest, ParagraphsThatDifferLeaveTheirBoxesAlone)
{
    window->txtFormat[0]->setText(QStringLiteral("0"));
    window->cboLineSpacing->setEditText(QStringLiteral("1"));
    box->SetSelStart(5);
    box->SetSelIndent(720);
    setSpacing(0, 0, 2, 0);
    box->SetSelStart(0);
    box->SetSelLength(6); // the first two paragraphs
    const QString before = box->TextRTF();

    window->Form_Activate();

    EXPECT_EQ(window->txtFormat[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(window->cboLineSpacing->currentText(), QStringLiteral("1"));
    EXPECT_EQ(box->TextRTF(), before);
}

// Rule 4 holds its spacing in twips, for which lineSpacingLines gives no line count, so the combo
// keeps its earlier text and the paragraph's rule and value are not rewritten.
TEST_F(FormatTest, LineSpacingMeasuredInTwipsIsShownAsItWasAndKept)
{
    window->cboLineSpacing->setEditText(QStringLiteral("2"));
    setSpacing(0, 0, 4, 240); // exactly 12 points
    window->Form_Activate();
    EXPECT_EQ(window->cboLineSpacing->currentText(), QStringLiteral("2"));
    EXPECT_EQ(para().bLineSpacingRule, 4);
    EXPECT_EQ(para().dyLineSpacing, 240);
}

// Setting a box's text is enough to apply it. Unparseable text becomes 0, negatives become 0
// except in the hanging indent and offset boxes, and sizes are capped at 22 inches (31680 twips)
// or, for the offset, 32767 twips, whose 32767 / 15 = 2184.466… is shown cut to "2184.46".
TEST_F(FormatTest, TypingInABoxAppliesItsValueAtOnce)
{
    struct Case
    {
        const char *name;
        int box;
        const char *typed;
        const char *shown;
        std::function<int()> read;
        int twips;
    };
    // Each reader returns the twips of the one property its box writes.
    const auto indent = [this] { return para().dxStartIndent; };
    const auto right = [this] { return para().dxRightIndent; };
    const auto hanging = [this] { return para().dxOffset; };
    const auto offset = [this] { return charOffset(); };
    const auto before = [this] { return para().dySpaceBefore; };
    const auto after = [this] { return para().dySpaceAfter; };
    const Case cases[] = {
        {"left indent in inches", 0, "1.5", "1.5", indent, 2160},
        {"letters become 0, and 0 is applied", 0, "abc", "0", indent, 0},
        {"a negative left indent becomes 0", 0, "-1", "0", indent, 0},
        {"a point after a whole number stays, and the number applies", 0, "1.", "1.", indent, 1440},
        {"a second point is no number", 0, "1.2.", "0", indent, 0},
        {"a negative right indent becomes 0", 1, "-1", "0", right, 0},
        {"a negative hanging indent is a first-line indent", 2, "-1", "-1", hanging, -1440},
        {"a hanging indent", 2, "0.25", "0.25", hanging, 360},
        {"a negative offset lowers the text", 3, "-2", "-2", offset, -30},
        {"an offset raises the text", 3, "4", "4", offset, 60},
        {"space before in 1/96 inch", 4, "10", "10", before, 150},
        {"negative space before becomes 0", 4, "-1", "0", before, 0},
        {"space after in 1/96 inch", 5, "4", "4", after, 60},
        {"the box has no negative space after", 5, "-3", "0", after, 0},
        {"an indent beyond 22 inches stops at 22", 0, "30", "22", indent, 31680},
        {"a first-line indent beyond 22 inches stops at 22", 2, "-1e6", "-22", hanging, -31680},
        {"an offset beyond what the box takes stops there", 3, "99999", "2184.46", offset, 32767},
        {"space beyond 22 inches stops at 22 inches", 5, "5000", "2112", after, 31680},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The selection is reset to nonzero values (720, 15, 75) before each case, so an expected
        // 0 proves that a write happened.
        box->SetText(QStringLiteral("one\ntwo\nthree"));
        selectFirstWord();
        box->SetSelIndent(720);
        box->SetSelRightIndent(720);
        box->SetSelCharOffset(15);
        setSpacing(75, 75, 0, 0);
        window->txtFormat[c.box]->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(window->txtFormat[c.box]->text(), QString::fromLatin1(c.shown));
        // Inch indents take 1440 twips per unit (1.5 → 2160), while the offset and both spaces
        // take 15 (4 → 60, 10 → 150).
        EXPECT_EQ(c.read(), c.twips);
    }
}

// Typing one key at a time passes through states such as "0." and "-", which must neither be
// rewritten in the box nor block the final value; the indent starts at 2880 so each result is a
// change.
TEST_F(FormatTest, DecimalsTypedKeyByKeyApplyAsTyped)
{
    struct Case
    {
        int box;
        const char *typed;
        std::function<int()> read;
        int twips;
    };
    const auto indent = [this] { return para().dxStartIndent; };
    const auto hanging = [this] { return para().dxOffset; };
    const Case cases[] = {
        {0, "0.5", indent, 720},
        {0, "1.25", indent, 1800},
        {0, "0.", indent, 0},
        {2, "-0.25", hanging, -360},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        box->SetSelIndent(2880);
        box->SetSelHangingIndent(0);
        QLineEdit *edit = window->txtFormat[c.box];
        edit->setFocus();
        // Selecting all and pressing Backspace empties the box, which applies nothing, before the
        // keys are typed.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(c.read(), c.twips);
    }
}

// An empty box and a lone minus sign are kept as typed and leave the paragraph's 720 and 360
// alone; only a following digit makes a number, −1 inch = −1440 twips.
TEST_F(FormatTest, AnEmptyBoxOrALoneMinusAppliesNothing)
{
    box->SetSelIndent(720);
    box->SetSelHangingIndent(360);
    window->txtFormat[0]->setText(QString());
    EXPECT_EQ(para().dxStartIndent, 720);
    window->txtFormat[2]->setText(QStringLiteral("-"));
    EXPECT_EQ(window->txtFormat[2]->text(), QStringLiteral("-"));
    EXPECT_EQ(para().dxOffset, 360);
    QTest::keyClicks(window->txtFormat[2], QStringLiteral("1"));
    EXPECT_EQ(window->txtFormat[2]->text(), QStringLiteral("-1"));
    EXPECT_EQ(para().dxOffset, -1440);
}

// Mode 1 has 576 twips per indent unit (2 → 1152), so the 22-inch cap of 31680 twips shows as
// 31680 / 576 = 55 when 60 is typed.
TEST_F(FormatTest, IndentsFollowTheDisplayUnit)
{
    useUnit(1);
    window->txtFormat[0]->setText(QStringLiteral("2"));
    EXPECT_EQ(para().dxStartIndent, 1152);
    window->txtFormat[0]->setText(QStringLiteral("60"));
    EXPECT_EQ(window->txtFormat[0]->text(), QStringLiteral("55"));
    EXPECT_EQ(para().dxStartIndent, 31680);
}

// Each case starts from rule 2 so the write is seen. A typed count is stored as rule 5 in
// twentieths of a line (1.25 → 25), zero or unparseable text falls back to rule 0 with 0, and 5000
// lines is capped at 31680 twentieths, shown as 31680 / 20 = 1584.
TEST_F(FormatTest, LineSpacingIsAppliedInTwentiethsOfALine)
{
    struct Case
    {
        const char *typed;
        const char *shown;
        std::uint8_t rule;
        int spacing;
    };
    const Case cases[] = {
        {"2", "2", 5, 40},
        {"1.25", "1.25", 5, 25},
        {"abc", "0", 0, 0}, // 0 lines is the box's single spacing
        {"-1", "0", 0, 0},
        {"5000", "1584", 5, 31680},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        setSpacing(0, 0, 2, 0);
        window->cboLineSpacing->setEditText(QString::fromLatin1(c.typed));
        EXPECT_EQ(window->cboLineSpacing->currentText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(para().bLineSpacingRule, c.rule);
        EXPECT_EQ(para().dyLineSpacing, c.spacing);
    }
    window->cboLineSpacing->setCurrentIndex(1); // "1.5" chosen from the list
    EXPECT_EQ(para().bLineSpacingRule, 5);
    EXPECT_EQ(para().dyLineSpacing, 30);
}

// Up and Down step by each control's own amount. The indent moves 0.25 inch (0.5 → 0.75, 1080
// twips), the offset moves 1 (0 → −1, −15 twips), and space before moves 5 but not below 0. The
// combo moves 0.5 line, stops at 0 and then uses rule 0.
TEST_F(FormatTest, UpAndDownStepTheBoxes)
{
    window->txtFormat[0]->setText(QStringLiteral("0.5"));
    QTest::keyClick(window->txtFormat[0], Qt::Key_Up);
    EXPECT_EQ(window->txtFormat[0]->text(), QStringLiteral("0.75"));
    EXPECT_EQ(para().dxStartIndent, 1080);

    window->txtFormat[3]->setText(QStringLiteral("0"));
    QTest::keyClick(window->txtFormat[3], Qt::Key_Down);
    EXPECT_EQ(window->txtFormat[3]->text(), QStringLiteral("-1"));
    EXPECT_EQ(charOffset(), -15);

    window->txtFormat[4]->setText(QStringLiteral("0"));
    QTest::keyClick(window->txtFormat[4], Qt::Key_Down);
    EXPECT_EQ(window->txtFormat[4]->text(), QStringLiteral("0"));
    QTest::keyClick(window->txtFormat[4], Qt::Key_Up);
    EXPECT_EQ(window->txtFormat[4]->text(), QStringLiteral("5"));
    EXPECT_EQ(para().dySpaceBefore, 75);

    window->cboLineSpacing->setEditText(QStringLiteral("1"));
    QTest::keyClick(window->cboLineSpacing, Qt::Key_Up);
    EXPECT_EQ(window->cboLineSpacing->currentText(), QStringLiteral("1.5"));
    EXPECT_EQ(para().dyLineSpacing, 30);
    window->cboLineSpacing->setEditText(QStringLiteral("0"));
    QTest::keyClick(window->cboLineSpacing, Qt::Key_Down);
    EXPECT_EQ(window->cboLineSpacing->currentText(), QStringLiteral("0"));
    EXPECT_EQ(para().bLineSpacingRule, 0);
}

// A single click on a picture selects its box's text, and a double click sets the box to 0 and
// applies it; the pictures at indexes 3 and 4 serve boxes 4 and 5, and the offset box 3 stays at
// 0.
TEST_F(FormatTest, PicturesChooseOrZeroTheBoxBesideThem)
{
    box->SetSelIndent(720);
    setSpacing(150, 150, 0, 0);
    window->Form_Activate();

    QTest::mouseClick(window->imgFormat[0], Qt::LeftButton);
    EXPECT_EQ(window->txtFormat[0]->selectedText(), QStringLiteral("0.5"));
    QTest::mouseDClick(window->imgFormat[0], Qt::LeftButton);
    EXPECT_EQ(window->txtFormat[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(para().dxStartIndent, 0);

    QTest::mouseDClick(window->imgFormat[3], Qt::LeftButton);
    EXPECT_EQ(window->txtFormat[4]->text(), QStringLiteral("0"));
    EXPECT_EQ(para().dySpaceBefore, 0);
    QTest::mouseDClick(window->imgFormat[4], Qt::LeftButton);
    EXPECT_EQ(window->txtFormat[5]->text(), QStringLiteral("0"));
    EXPECT_EQ(para().dySpaceAfter, 0);
    EXPECT_EQ(window->txtFormat[3]->text(), QStringLiteral("0"));

    // Double spacing is set in twentieths (rule 5, 40) so that zeroing the combo visibly returns
    // the rule to 0.
    setSpacing(0, 0, 5, 40);
    QTest::mouseDClick(window->imgLineSpacing, Qt::LeftButton);
    EXPECT_EQ(window->cboLineSpacing->currentText(), QStringLiteral("0"));
    EXPECT_EQ(para().bLineSpacingRule, 0);
}

// With the frame's document gone, activation shows zeros, typed text is not normalised because
// nothing is applied, and no message box is raised.
TEST_F(FormatTest, WithoutADocumentNothingIsAppliedAndNoErrorShown)
{
    delete frame.document.data();
    presenter.shown.clear();
    window->Form_Activate();
    EXPECT_EQ(window->txtFormat[4]->text(), QStringLiteral("0"));
    EXPECT_EQ(window->cboLineSpacing->currentText(), QStringLiteral("0"));
    window->txtFormat[0]->setText(QStringLiteral("abc"));
    EXPECT_EQ(window->txtFormat[0]->text(), QStringLiteral("abc"));
    EXPECT_TRUE(presenter.shown.empty());
}

// showFor makes a modeless tool window parented to the frame. Calling it again returns the same
// window and refills its boxes, then places it with floatingFormatPlace from the frame's outer
// geometry, the window's width and the bar and ruler heights (30 + 20 pixels), all in twips,
// before turning the point back into pixels.
TEST_F(FormatTest, TheCommandShowsOneFloatingWindowBesideTheFrame)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Paragraph and Character"));
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->parentWidget(), frame.frameWidget());
    EXPECT_TRUE(window->windowFlags() & Qt::Tool);

    QWidget *owner = frame.frameWidget();
    owner->setGeometry(100, 50, 800, 600);
    frame.bars = 30;
    frame.document->ruler = 20;

    window->txtFormat[1]->setText(QStringLiteral("kept"));
    EXPECT_EQ(frmFormat::showFor(*core, frame), window.data());
    EXPECT_EQ(window->txtFormat[1]->text(), QStringLiteral("0")); // filled again
    const QRect outer = owner->frameGeometry(); // the platform may add a frame to the 100, 50, 800, 600
    const QPoint place = floatingFormatPlace(qel::pixelsToTwips(outer.left()), qel::pixelsToTwips(outer.top()),
        qel::pixelsToTwips(outer.width()), qel::pixelsToTwips(window->frameGeometry().width()),
        qel::pixelsToTwips(30 + 20), 1000);
    EXPECT_EQ(window->pos(), QPoint(qel::twipsToPixels(place.x()), qel::twipsToPixels(place.y())));

    // A frame without a document gets no window and no presenter message box.
    fakes::OneDocumentFrame empty;
    delete empty.document.data();
    presenter.shown.clear();
    EXPECT_EQ(frmFormat::showFor(*core, empty), nullptr);
    // the frame is told to show the no-windows notice
    EXPECT_EQ(empty.reports.notices, QStringList {QString::number(StringId::NoWindowsOpen)});
    EXPECT_TRUE(presenter.shown.empty());
}
