// Formatting a document as a user does, from the format bar, the Format menu and the font boxes, then saving it,
// opening it again and finding every format there.
#include "penwhistle/frame/QuickFont.h"
#include "tests/penwhistle/frame/FormattingFixture.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>

using namespace penwhistle;
using penwhistle::fakes::FormattingFixture;

namespace {

// Each entry becomes one paragraph, and select() takes the first occurrence of a text. A short
// pattern such as "bold", "italic" or "2O" therefore lands in the line written for it only while
// no earlier line holds that text.
const QString Lines[] = {
    QStringLiteral("bold words"),
    QStringLiteral("italic words"),
    QStringLiteral("dashed underline"),
    QStringLiteral("struck out"),
    QStringLiteral("marked text"),
    QStringLiteral("water H2O and x2"),
    QStringLiteral("shouting"),
    QStringLiteral("centred heading"),
    QStringLiteral("first point"),
    QStringLiteral("second point"),
    QStringLiteral("Georgia large green"),
    QStringLiteral("quick font three"),
};

} // namespace

class FormattingRoundTripTest : public FormattingFixture
{
protected:
    void SetUp() override
    {
        FormattingFixture::SetUp();
        // The scripted colour dialog gives this green when the colour label's double-click asks
        // for a colour, and the reopened text is checked for the same value.
        colours.answer = qel::rgb(0, 128, 0);
        frame->resize(1000, 700);
        QStringList text;
        for (const QString &line : Lines)
            text << line;
        // Joined with '\n', each entry is its own paragraph, so the two "point" lines can be
        // selected together and listed as two paragraphs.
        box->SetText(text.join(u'\n'));
    }

    // Selects the first occurrence of the text, as a drag over it would.
    void select(const QString &text) const
    {
        const int at = int(box->Text().indexOf(text));
        // A fatal assertion inside this helper returns from the helper alone; the test body then
        // goes on with whatever selection was there before.
        ASSERT_GE(at, 0) << qPrintable(text);
        box->SetSelStart(at);
        box->SetSelLength(int(text.size()));
    }

    void clickFormatButton(int index) const
    {
        FormatBar &bar = frame->formatBar();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.buttonRect(index).toPixels().center());
    }

    void menu(const char *item) const { ASSERT_TRUE(frame->menus().runItem(QString::fromLatin1(item))); }

    static void pressKey(QWidget *target, Qt::Key key)
    {
        // Only a key press is sent, with no release, and sendEvent delivers it before the next
        // line runs.
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
    }
};

TEST_F(FormattingRoundTripTest, EveryFormatSurvivesASaveAndAReopen)
{
    QuickFont &fonts = frame->formatBar().quickFont();

    select(QStringLiteral("bold words"));
    clickFormatButton(FormatButton::Bold);
    select(QStringLiteral("italic words"));
    menu("mnuFormatItalic");
    select(QStringLiteral("dashed underline"));
    clickFormatButton(FormatButton::Underline);
    // After the underline button, the underline style item with argument 2 is chosen; after the
    // reopen this text is expected to carry the dashed underline kind.
    menu("mnuFormatUnderlineStyleSub(2)");
    select(QStringLiteral("struck out"));
    clickFormatButton(FormatButton::StrikeThru);
    select(QStringLiteral("marked text"));
    menu("mnuFormatHighlight1");
    select(QStringLiteral("2O"));
    // Shrinking "2O" to one character leaves just the "2" of "H2O" selected, so only that digit is
    // made subscript.
    box->SetSelLength(1);
    clickFormatButton(FormatButton::Subscript);
    // indexOf("x2") + 1 points at the "2" after the x, at the end of "water H2O and x2".
    box->SetSelStart(int(box->Text().indexOf(QStringLiteral("x2"))) + 1);
    box->SetSelLength(1);
    clickFormatButton(FormatButton::Superscript);
    select(QStringLiteral("shouting"));
    menu("mnuFormatCaseToggleCaps");
    select(QStringLiteral("centred heading"));
    clickFormatButton(FormatButton::Center);
    // The selection runs across the line break, so the bullet items reach both paragraphs; only
    // "second point" is read back later.
    select(QStringLiteral("first point\nsecond point"));
    menu("mnuFormatBulletStyleSub(4)");
    menu("mnuFormatBulletStyleSuffix(2)");
    select(QStringLiteral("Georgia large green"));
    fonts.cboFontFace->setEditText(QStringLiteral("Georgia"));
    pressKey(fonts.cboFontFace, Qt::Key_Return);
    // The size 20 is applied by Return, then the Up key steps it once; the reopened text is
    // expected at 21.
    fonts.cboFontSize->setEditText(QStringLiteral("20"));
    pressKey(fonts.cboFontSize, Qt::Key_Return);
    pressKey(fonts.cboFontSize, Qt::Key_Up);
    fonts.lblColor_DblClick();
    select(QStringLiteral("quick font three"));
    // The third quick font label is clicked. The checks after the reopen expect Times New Roman,
    // 14, bold and italic, matching the third of the defaults checked at first start.
    QTest::mouseClick(fonts.lblFont[2], Qt::LeftButton);

    // the checks follow the caret
    select(QStringLiteral("bold"));
    EXPECT_TRUE(frame->formatBar().formatChecked(FormatButton::Bold));
    EXPECT_FALSE(frame->formatBar().formatChecked(FormatButton::Center));
    select(QStringLiteral("centred"));
    EXPECT_FALSE(frame->formatBar().formatChecked(FormatButton::Bold));
    EXPECT_TRUE(frame->formatBar().formatChecked(FormatButton::Center));
    select(QStringLiteral("italic"));
    // The menu's checks are read after its aboutToShow signal is emitted by hand, as opening the
    // Format menu would emit it.
    emit frame->menus().menu(QStringLiteral("mnuFormat"))->aboutToShow();
    EXPECT_TRUE(frame->menus().menuItem(QStringLiteral("mnuFormatItalic"))->isChecked());
    EXPECT_FALSE(frame->menus().menuItem(QStringLiteral("mnuFormatBold"))->isChecked());

    const QString saved = path(QStringLiteral("formatted.rtf"));
    fileDialogs.answer = {saved};
    ASSERT_TRUE(frame->commands().files.mnuFileSaveAs_Click());
    frame->LoadNewDoc();
    int type = 0;
    frame->commands().files.OpenFile(saved, true, type, true);
    // box is pointed at the active document's text box, so every check below reads the file as
    // reopened rather than the box that was formatted.
    box = active()->rtfText;
    ASSERT_EQ(box->FileName(), saved);

    select(QStringLiteral("bold words"));
    EXPECT_EQ(box->SelBold(), std::optional<bool>(true));
    select(QStringLiteral("italic words"));
    EXPECT_EQ(box->SelItalic(), std::optional<bool>(true));
    // Bold read as false on the italic line shows that the bold of the line before did not spread
    // into it.
    EXPECT_EQ(box->SelBold(), std::optional<bool>(false));
    select(QStringLiteral("dashed underline"));
    EXPECT_EQ(box->charFormat(qel::Cfm::UnderlineType).bUnderlineType, std::uint8_t(qel::UnderlineKind::Dash));
    select(QStringLiteral("struck out"));
    EXPECT_EQ(box->SelStrikeThru(), std::optional<bool>(true));
    select(QStringLiteral("marked text"));
    EXPECT_EQ(box->charFormat(qel::Cfm::BackColor).crBackColor, 0x00FFFFu);
    select(QStringLiteral("2O"));
    box->SetSelLength(1);
    EXPECT_EQ(box->charFormat(qel::Cfm::Superscript).dwEffects & qel::Cfe::Subscript, qel::Cfe::Subscript);
    box->SetSelStart(int(box->Text().indexOf(QStringLiteral("x2"))) + 1);
    box->SetSelLength(1);
    EXPECT_EQ(box->charFormat(qel::Cfm::Superscript).dwEffects & qel::Cfe::Superscript, qel::Cfe::Superscript);
    select(QStringLiteral("shouting"));
    EXPECT_EQ(box->charFormat(qel::Cfm::AllCaps).dwEffects & qel::Cfe::AllCaps, qel::Cfe::AllCaps);
    select(QStringLiteral("centred heading"));
    EXPECT_EQ(box->paraFormat(qel::Pfm::Alignment).wAlignment, qel::Pfa::Center);
    select(QStringLiteral("second point"));
    const qel::ParaFormat2 list = box->paraFormat(qel::Pfm::Numbering | qel::Pfm::NumberingStyle);
    EXPECT_EQ(list.wNumbering, 4);
    EXPECT_EQ(list.wNumberingStyle, 511);
    select(QStringLiteral("Georgia large green"));
    EXPECT_EQ(box->SelFontName(), std::optional<QString>(QStringLiteral("Georgia")));
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(21));
    EXPECT_EQ(box->SelColor(), std::optional<qel::OleColor>(qel::rgb(0, 128, 0)));
    select(QStringLiteral("quick font three"));
    EXPECT_EQ(box->SelFontName(), std::optional<QString>(QStringLiteral("Times New Roman")));
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(14));
    EXPECT_EQ(box->SelBold(), std::optional<bool>(true));
    EXPECT_EQ(box->SelItalic(), std::optional<bool>(true));
}
