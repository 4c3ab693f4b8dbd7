// The QuickFont controls of the format bar: the four slots, the colour swatch, the size spinner and the font boxes.
#include "penwhistle/frame/QuickFont.h"

#include "penwhistle/frame/QuickFontRules.h"
#include "tests/penwhistle/frame/FormattingFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTest>

using namespace penwhistle;
using penwhistle::fakes::FormattingFixture;

TEST(FontSizeEntry, TheSizeBoxReadsItsNumberAndKeepsItInRange)
{
    // The German default locale writes a decimal comma, yet "10.5" is still read as ten and a
    // half; the C locale is restored at the end.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case
    {
        const char *typed;
        QString text;
        double points;
        int slot;
    };
    // Each case gives the typed text, the text shown, the points applied and the whole-number size
    // kept for the slot. 2000 is capped at 1638.3; zero, negative and non-numeric input become 1;
    // "14pt" yields its leading number; and the slot size goes to the even neighbour on a half,
    // 10.5 to 10 and 11.5 to 12.
    const Case cases[] = {
        {"08", QStringLiteral("8"), 8, 8},
        {"2000", QStringLiteral("1638.3"), 1638.3, 1638},
        {"0", QStringLiteral("1"), 1, 1},
        {"abc", QStringLiteral("1"), 1, 1},
        {"10.5", QStringLiteral("10.5"), 10.5, 10},
        {"11.5", QStringLiteral("11.5"), 11.5, 12},
        {"14pt", QStringLiteral("14"), 14, 14},
        {"-3", QStringLiteral("1"), 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(fontSizeEntry(QString::fromLatin1(c.typed)), (FontSizeEntry {c.text, c.points, c.slot}));
    }
    QLocale::setDefault(QLocale::c());
}

TEST(SpinnerRules, PressesAndDragsStepTheSize)
{
    // a press: the upper half adds 2, the lower half takes 2 from a size of at least 1
    EXPECT_EQ(spinnerPressText(QStringLiteral("12"), 10, 165), QStringLiteral("14"));
    // With a height of 165 the halves divide between 81 and 82: 81 still adds and 82 takes off.
    EXPECT_EQ(spinnerPressText(QStringLiteral("12"), 82, 165), QStringLiteral("10"));
    EXPECT_EQ(spinnerPressText(QStringLiteral("12"), 81, 165), QStringLiteral("14"));
    // A size below 1 in the lower half gives -1.
    EXPECT_EQ(spinnerPressText(QStringLiteral("0.5"), 100, 165), QStringLiteral("-1"));
    // The result is a whole number: 10.5 stepped up gives 12.
    EXPECT_EQ(spinnerPressText(QStringLiteral("10.5"), 10, 165), QStringLiteral("12"));
    // a drag: up enlarges a point each 10 twips, rounding down
    const std::tuple<double, double, bool, double> drags[] = {
        {20, 25, false, 18},
        {20, -5, false, 21},
        {20, 0, false, 20},
        {20, -30, true, 24},
        {20, 10, true, 12},
        {30, 0, true, 24},
    };
    for (const auto &[size, dy, byTwelve, expected] : drags) {
        SCOPED_TRACE(dy);
        EXPECT_EQ(spinnerDragSize(size, dy, byTwelve), expected);
    }
}

class QuickFontTest : public FormattingFixture
{
protected:
    void SetUp() override
    {
        FormattingFixture::SetUp();
        // A 10-point Arial document (\fs20 counts half points); the selection from 5 with length 5
        // is "words".
        load(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 some words here\\par}"), 5, 5);
    }

    QuickFont &fonts() const { return frame->formatBar().quickFont(); }

    // Sends only a key press, without a release, straight to the target widget.
    static void sendKey(QWidget *target, Qt::Key key, const QString &text = QString())
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &down);
    }
};

TEST_F(QuickFontTest, TheLoadGivesTheSlotsTheirDefaults)
{
    // Right after the load the slots equal the defaults, slot 0 is current and its label is bold.
    EXPECT_EQ(fonts().quickFontSlots, quickFontDefaults());
    EXPECT_EQ(fonts().lngQuickFontIndex, 0);
    EXPECT_TRUE(fonts().lblFont[0]->font().bold());
}

TEST_F(QuickFontTest, ChangeFontAppliesTheSlotAndShowsItAsCurrent)
{
    // Slot 2 sets the font, size, bold, italic and underline together, and changes no text.
    fonts().ChangeFont(2);
    EXPECT_EQ(box->SelFontName(), std::optional<QString>(QStringLiteral("Times New Roman")));
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(14));
    EXPECT_EQ(box->SelBold(), std::optional<bool>(true));
    EXPECT_EQ(box->SelItalic(), std::optional<bool>(true));
    EXPECT_EQ(box->SelUnderline(), std::optional<bool>(false));
    EXPECT_EQ(box->Text(), QStringLiteral("some words here"));
    EXPECT_EQ(fonts().cboFontFace->currentText(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(fonts().cboFontSize->currentText(), QStringLiteral("14"));
    EXPECT_EQ(fonts().txtPreview->text(), QStringLiteral(" Times New Roman"));
    EXPECT_TRUE(frame->formatBar().formatChecked(FormatButton::Bold));
    EXPECT_TRUE(frame->formatBar().formatChecked(FormatButton::Italic));
    // Only the current slot's label is bold and black; every other label is grey 0x4A4A4A.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        QLabel *label = fonts().lblFont[i];
        EXPECT_EQ(label->font().bold(), i == 2);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), i == 2 ? QColor(0, 0, 0) : QColor(0x4A, 0x4A, 0x4A));
    }

    // Switch Font goes round the four slots
    fonts().ChangeFont(3);
    // From slot 3, Switch Font goes round to slot 0 with its 12-point size.
    ASSERT_TRUE(frame->menus().runItem(QStringLiteral("mnuFormatToggleFont")));
    EXPECT_EQ(fonts().lngQuickFontIndex, 0);
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(12));
    ASSERT_TRUE(frame->menus().runItem(QStringLiteral("mnuFormatUseFontNumber(1)")));
    EXPECT_EQ(box->SelFontName(), std::optional<QString>(QStringLiteral("Courier New")));

    // ChangeFont(4) shows one message about changing font and leaves the index at 1, where
    // UseFontNumber(1) put it.
    fonts().ChangeFont(4);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(presenter.shown[0].message.contains(QStringLiteral("changing font")))
        << qPrintable(presenter.shown[0].message);
    EXPECT_EQ(fonts().lngQuickFontIndex, 1);
}

TEST_F(QuickFontTest, ClickingASlotLabelAppliesIt)
{
    // A click on label 3 makes slot 3 current and applies its 16-point size.
    QTest::mouseClick(fonts().lblFont[3], Qt::LeftButton);
    EXPECT_EQ(fonts().lngQuickFontIndex, 3);
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(16));
    EXPECT_EQ(fonts().lblFont[3]->frameShape(), QFrame::NoFrame);
    QTest::mousePress(fonts().lblFont[1], Qt::LeftButton);
    // The label shows a box frame while the button is held down and drops it on release.
    EXPECT_EQ(fonts().lblFont[1]->frameShape(), QFrame::Box);
    QTest::mouseRelease(fonts().lblFont[1], Qt::LeftButton);
    EXPECT_EQ(fonts().lblFont[1]->frameShape(), QFrame::NoFrame);
}

TEST_F(QuickFontTest, TheSwatchDroppedOnASlotAppliesItAndLeavesTheTextAlone)
{
    // The mime data made by swatchDragData is used for both events and deleted by the test
    // afterwards.
    QMimeData *data = QuickFont::swatchDragData();
    const QPoint centre = fonts().lblFont[2]->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fonts().lblFont[2], &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(centre, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fonts().lblFont[2], &drop);
    // The drop applies the slot it lands on and inserts nothing into the text.
    EXPECT_EQ(fonts().lngQuickFontIndex, 2);
    EXPECT_EQ(box->SelBold(), std::optional<bool>(true));
    EXPECT_EQ(box->Text(), QStringLiteral("some words here"));
    delete data;

    // other drags are not taken
    QMimeData text;
    text.setText(QStringLiteral("words"));
    QDragEnterEvent other(centre, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Qt creates events already accepted, so the flag is cleared first; the check then reflects
    // only the label's own decision.
    other.setAccepted(false);
    QApplication::sendEvent(fonts().lblFont[0], &other);
    EXPECT_FALSE(other.isAccepted());
}

TEST_F(QuickFontTest, TheSwatchAppliesItsColourAndPicksANewOneOnADoubleClick)
{
    // Slot 0's colour is set directly, and a click on the swatch applies it to the selection.
    fonts().quickFontSlots[0].colour = int(qel::rgb(200, 0, 0));
    QTest::mouseClick(fonts().lblColor, Qt::LeftButton);
    EXPECT_EQ(box->SelColor(), std::optional<qel::OleColor>(qel::rgb(200, 0, 0)));

    // a press shows the inverse colour until the release
    QTest::mousePress(fonts().lblColor, Qt::RightButton);
    // While pressed, the swatch shows each channel subtracted from 255: 200, 0, 0 becomes 55, 255,
    // 255.
    EXPECT_EQ(fonts().lblColor->palette().color(QPalette::Window), QColor(55, 255, 255));
    QTest::mouseRelease(fonts().lblColor, Qt::RightButton);
    EXPECT_EQ(fonts().lblColor->palette().color(QPalette::Window), QColor(200, 0, 0));

    // cancelling the dialog keeps the slot's colour and still applies it
    box->SetSelColor(qel::rgb(0, 0, 0));
    // The fake colour dialog is offered once and returns no answer, so the slot's colour is
    // applied over the black just set.
    QTest::mouseDClick(fonts().lblColor, Qt::LeftButton);
    EXPECT_EQ(int(colours.offered.size()), 1);
    EXPECT_EQ(box->SelColor(), std::optional<qel::OleColor>(qel::rgb(200, 0, 0)));

    // With an answer, the new colour is stored in slot 0, applied, and shown on the swatch.
    colours.answer = qel::rgb(0, 0, 255);
    QTest::mouseDClick(fonts().lblColor, Qt::LeftButton);
    EXPECT_EQ(fonts().quickFontSlots[0].colour, int(qel::rgb(0, 0, 255)));
    EXPECT_EQ(box->SelColor(), std::optional<qel::OleColor>(qel::rgb(0, 0, 255)));
    EXPECT_EQ(fonts().lblColor->palette().color(QPalette::Window), QColor(0, 0, 255));
}

TEST_F(QuickFontTest, TheSpinnerStepsTheSizeAsItIsPressedAndDragged)
{
    QLabel *spinner = fonts().imgSpinner;
    fonts().cboFontSize->setEditText(QStringLiteral("20"));
    // pixel 1 is 15 twips down, in the upper half
    QTest::mousePress(spinner, Qt::LeftButton, {}, QPoint(5, 1));
    EXPECT_EQ(fonts().cboFontSize->currentText(), QStringLiteral("22"));
    // The press only changes the box's text; the selection keeps 10 points until the release
    // applies 22.
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(10));
    QTest::mouseRelease(spinner, Qt::LeftButton, {}, QPoint(5, 1));
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(22));
    EXPECT_FALSE(fonts().bSpinnerDrag);

    // a drag: two pixels (30 twips) down takes 3 points
    fonts().imgSpinner_MouseDown(15);
    fonts().imgSpinner_MouseMove(45, false);
    EXPECT_EQ(fonts().cboFontSize->currentText(), QStringLiteral("21"));
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(21));
    // With the flag set, moving back to the top gives 36.
    fonts().imgSpinner_MouseMove(0, true);
    EXPECT_EQ(fonts().cboFontSize->currentText(), QStringLiteral("36"));
    fonts().imgSpinner_MouseUp();

    // a size below 1 in the lower half: first 1, then -1, and the release applies 1
    fonts().cboFontSize->setEditText(QStringLiteral("0.5"));
    fonts().imgSpinner_MouseDown(100);
    EXPECT_EQ(fonts().cboFontSize->currentText(), QStringLiteral("-1"));
    fonts().imgSpinner_MouseUp();
    EXPECT_EQ(fonts().cboFontSize->currentText(), QStringLiteral("1"));
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(1));

    // A double click on the spinner applies 12 points.
    fonts().imgSpinner_DblClick();
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(12));
}

TEST_F(QuickFontTest, TheSizeBoxAppliesWhatIsTypedOrChosen)
{
    QComboBox *sizes = fonts().cboFontSize;
    // "08" is shown as 8, applied, and stored as slot 0's size.
    sizes->setEditText(QStringLiteral("08"));
    sendKey(sizes, Qt::Key_Return);
    EXPECT_EQ(sizes->currentText(), QStringLiteral("8"));
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(8));
    EXPECT_EQ(fonts().quickFontSlots[0].size, 8);

    // Up in the size box steps the size by one and applies it at once.
    sendKey(sizes, Qt::Key_Up);
    EXPECT_EQ(sizes->currentText(), QStringLiteral("9"));
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(9));

    sizes->setEditText(QStringLiteral("10.5"));
    sendKey(sizes, Qt::Key_Return);
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(10.5));
    // The selection gets 10.5, but the slot stores the whole-number size 10.
    EXPECT_EQ(fonts().quickFontSlots[0].size, 10);

    sizes->setCurrentIndex(5);
    // Activating the item at index 5 applies its size, 18.
    emit sizes->activated(5);
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(18));
}

// Over several sizes and fonts both boxes are empty; Enter in the empty size box changes no size, and a size typed
// there goes to the whole selection.
TEST_F(QuickFontTest, TheSizeBoxIsEmptyOverSeveralSizesAndAppliesASizeTypedThere)
{
    // The selection from 0 to 16 covers two sizes and two fonts, so both boxes are left empty.
    load(QStringLiteral(
             "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f0\\fs20 small \\fs28 large \\f1 mono\\par}"),
        0, 16);
    QComboBox *sizes = fonts().cboFontSize;
    EXPECT_EQ(sizes->currentText(), QString());
    EXPECT_EQ(fonts().cboFontFace->currentText(), QString());

    sizes->setFocus();
    QTest::keyClick(sizes, Qt::Key_Return);
    // Enter with the box empty applies nothing, and the selection still reads as mixed.
    EXPECT_EQ(box->SelFontSize(), std::nullopt);
    select(0, 5);
    // The size box follows the selection: "small" alone shows 10.
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(10));
    EXPECT_EQ(sizes->currentText(), QStringLiteral("10"));

    select(0, 16);
    EXPECT_EQ(sizes->currentText(), QString());
    sizes->setFocus();
    // A size typed into the empty box goes to the whole mixed selection without changing its text.
    QTest::keyClicks(sizes, QStringLiteral("16"));
    QTest::keyClick(sizes, Qt::Key_Return);
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(16));
    EXPECT_EQ(sizes->currentText(), QStringLiteral("16"));
    EXPECT_EQ(box->Text(), QStringLiteral("small large mono"));
}

TEST_F(QuickFontTest, TheNameBoxAppliesAFontAndThePreviewShowsIt)
{
    QComboBox *names = fonts().cboFontFace;
    names->setEditText(QStringLiteral("Courier New"));
    sendKey(names, Qt::Key_Return);
    EXPECT_EQ(box->SelFontName(), std::optional<QString>(QStringLiteral("Courier New")));
    // The name applied with Enter is also stored as slot 0's font.
    EXPECT_EQ(fonts().quickFontSlots[0].fontName, QStringLiteral("Courier New"));

    fonts().setFontPreview(QStringLiteral(" Courier New"));
    QLineEdit *preview = fonts().txtPreview;
    EXPECT_FALSE(preview->isHidden());
    EXPECT_EQ(preview->font().family(), QStringLiteral("Courier New"));
    // The preview is 1785 twips wide and uses the font it shows.
    EXPECT_EQ(preview->width(), qel::twipsToPixels(1785));
    // the preview lies over the name box's text, not over its arrow
    EXPECT_LE(preview->geometry().right(), names->geometry().right() - 15);

    // The preview keeps its start of 1 and length of 7 and hands them to the name box, where they
    // select "ourier "; the preview itself hides on the click.
    preview->setSelection(1, 7);
    QTest::mouseClick(preview, Qt::LeftButton);
    EXPECT_TRUE(preview->isHidden());
    EXPECT_EQ(names->lineEdit()->selectionStart(), 1);
    EXPECT_EQ(names->lineEdit()->selectedText(), QStringLiteral("ourier "));

    names->setEditText(QString());
    // Activating with an empty name leaves the selection's font as it was.
    emit names->activated(0);
    EXPECT_EQ(box->SelFontName(), std::optional<QString>(QStringLiteral("Courier New")));
}

TEST_F(QuickFontTest, WithoutADocumentTheControlsOnlySaySo)
{
    // The document is marked unchanged, and every window is then closed, with each close required
    // to succeed.
    active()->markUnchanged();
    for (QMdiSubWindow *window : frame->documents().subWindowList())
        ASSERT_TRUE(window->close());
    const QString notice = QStringLiteral("Could not complete your request because there are no windows open.");
    // Each control entry point is run with no document open.
    const std::function<void()> actions[] = {
        [this] { fonts().ChangeFont(1); },
        [this] { fonts().cboFontSize_Click(); },
        [this] { fonts().cboFontFace_Click(); },
        [this] { sendKey(fonts().cboFontFace, Qt::Key_A, QStringLiteral("a")); },
        [this] { fonts().imgSpinner_MouseDown(10); },
        [this] { fonts().imgSpinner_MouseMove(10, false); },
        [this] { fonts().lblColor_DblClick(); },
    };
    for (const auto &run : actions) {
        // The status label is cleared before each action, so every action must set the notice
        // itself.
        frame->setLblSimple(QString());
        run();
        EXPECT_EQ(frame->lblSimple(), notice);
    }
    // Beyond the notice nothing happened: no drag is under way, no colour dialog was offered, and
    // the slots keep their defaults.
    EXPECT_FALSE(fonts().bSpinnerDrag);
    EXPECT_EQ(int(colours.offered.size()), 0);
    EXPECT_EQ(fonts().quickFontSlots, quickFontDefaults());
}

TEST_F(QuickFontTest, TheNameBoxListsFontsSortedAndKeepsItsText)
{
    fonts().cboFontFace->setEditText(QStringLiteral("Arial"));
    // The list is sorted without regard to case, Alpha before beta before zeta, and the typed text
    // stays in the box.
    fonts().fillFontList({QStringLiteral("zeta"), QStringLiteral("Alpha"), QStringLiteral("beta")});
    QStringList listed;
    for (int i = 0; i < fonts().cboFontFace->count(); ++i)
        listed << fonts().cboFontFace->itemText(i);
    EXPECT_EQ(listed, QStringList({QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("zeta")}));
    EXPECT_EQ(fonts().cboFontFace->currentText(), QStringLiteral("Arial"));
}
