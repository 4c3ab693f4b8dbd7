/*
 * Tests how the frame shows the selection: the status line's position text, the format bar's
 * checked buttons and font boxes, no updates during a bulk edit, the clamp on the right indent
 * marker, the right-click menu preference, and elastic table drags. It also tests the text helpers
 * behind the font-size box and the drag label. The fixture's select sets start and length, then
 * calls rtfText_SelChange, the handler that pushes selection state to the frame; tests that change
 * formatting call the handler again themselves.
 */
#include "penwhistle/document/SelectionFeedback.h"

#include "tests/penwhistle/EditingFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTextTable>

using namespace penwhistle;
using penwhistle::fakes::EditingFixture;

class SelectionFeedbackTest : public EditingFixture
{
protected:
    void select(int start, int length)
    {
        document->rtfText->SetSelStart(start);
        document->rtfText->SetSelLength(length);
        document->rtfText_SelChange();
    }
    void SetUp() override
    {
        EditingFixture::SetUp();
        document = open();
        ASSERT_NE(document, nullptr);
    }
    frmDocument *document = nullptr;
};

TEST_F(SelectionFeedbackTest, StatusLineShowsLinePositionAndSelection)
{
    select(0, 0);
    EXPECT_EQ(frame->lblStatus(1), QStringLiteral("Ln 1    Pos 0 "));
    document->rtfText->SetText(QStringLiteral("ab\ncd\nefghijklmnopq"));
    select(10, 5);
    EXPECT_EQ(frame->lblStatus(1), QStringLiteral("Ln 3    Pos 10    Sel 5 "));
}

TEST_F(SelectionFeedbackTest, MixedStylesKeepTheirCheck)
{
    document->rtfText->SetText(QStringLiteral("bold plain"));
    select(0, 4);
    document->rtfText->SetSelBold(true);
    document->rtfText_SelChange();
    EXPECT_TRUE(frame->formatBar().formatChecked(FormatButton::Bold));
    // A selection only partly bold keeps the Bold button checked rather than clearing it.
    select(0, 10); // partly bold
    EXPECT_TRUE(frame->formatBar().formatChecked(FormatButton::Bold));
    select(6, 3);
    EXPECT_FALSE(frame->formatBar().formatChecked(FormatButton::Bold));
}

TEST_F(SelectionFeedbackTest, AlignmentChecksOneButton)
{
    document->rtfText->SetText(QStringLiteral("centred"));
    select(0, 0);
    qel::ParaFormat2 format;
    format.dwMask = qel::Pfm::Alignment;
    format.wAlignment = qel::Pfa::Center;
    document->rtfText->setParaFormat(format);
    document->rtfText_SelChange();
    EXPECT_TRUE(frame->formatBar().formatChecked(FormatButton::Center));
    // The alignment buttons act as a group: only Center is checked.
    for (const int other : {FormatButton::AlignLeft, FormatButton::AlignRight, FormatButton::Justify})
        EXPECT_FALSE(frame->formatBar().formatChecked(other)) << other;
}

TEST_F(SelectionFeedbackTest, FontBoxesFollowTheSelection)
{
    document->rtfText->SetText(QStringLiteral("one two"));
    select(0, 3);
    document->rtfText->SetSelFontName(QStringLiteral("Arial"));
    document->rtfText->SetSelFontSize(10.5);
    document->rtfText_SelChange();
    EXPECT_EQ(frame->formatBar().cboFontFace->currentText(), QStringLiteral("Arial"));
    EXPECT_EQ(frame->formatBar().cboFontSize->currentText(), QStringLiteral("10.5"));
    // The preview holds the face name after a leading space. A mixed selection empties both boxes
    // and leaves only that space.
    EXPECT_EQ(frame->formatBar().txtPreview->text(), QStringLiteral(" Arial"));
    select(0, 7); // two fonts, two sizes
    EXPECT_EQ(frame->formatBar().cboFontFace->currentText(), QString());
    EXPECT_EQ(frame->formatBar().cboFontSize->currentText(), QString());
    EXPECT_EQ(frame->formatBar().txtPreview->text(), QStringLiteral(" "));
}

TEST_F(SelectionFeedbackTest, BulkEditsChangeNothing)
{
    document->rtfText->SetText(QStringLiteral("text"));
    select(1, 0);
    active()->beginBulkEdit();
    // Inside a bulk edit the selection change is ignored, so the status line still shows position
    // 1 from before.
    select(3, 1);
    EXPECT_EQ(frame->lblStatus(1), QStringLiteral("Ln 1    Pos 1 "));
    active()->endBulkEdit(false);
}

TEST_F(SelectionFeedbackTest, RightMarkerStopsAtTheRulerEnd)
{
    document->rtfText->SetText(QStringLiteral("text"));
    select(0, 0);
    // A right indent this far negative would put the marker past the ruler's end. Entry 1 of left
    // is the right marker, clamped to the ruler width in twips minus half a marker.
    document->rtfText->SetSelRightIndent(-20000);
    document->rtfText_SelChange();
    const double inner = qel::pixelsToTwips(document->pctRuler->width());
    EXPECT_DOUBLE_EQ(document->pctRuler->indentMarkers().left[1], inner - Ruler::IndentMarkerWidth / 2);
}

TEST_F(SelectionFeedbackTest, RightClickShowsTheFrameMenuOnlyWhenAsked)
{
    for (const auto &[value, shown] : {std::pair {"0", true}, std::pair {"1", false}}) {
        SCOPED_TRACE(value);
        std::uint8_t mode = 1;
        // A value of "0" lets the frame's menu show; "1" does not.
        core->Pref(mode, QStringLiteral("UseDefaultVerbMenu"), QString::fromLatin1(value));
        QTest::mousePress(document->rtfText->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        EXPECT_EQ(frame->menus().menu(QStringLiteral("mnuRightClick"))->isVisible(), shown);
        // Hidden after each case, so the next case starts with the menu closed.
        frame->menus().menu(QStringLiteral("mnuRightClick"))->hide();
        QTest::mouseRelease(document->rtfText->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    }
}

TEST_F(SelectionFeedbackTest, ElasticDragInsertsATableOfTheDraggedWidth)
{
    frame->modes().setElasticTable(true);
    QWidget *viewport = document->rtfText->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_TRUE(document->txtdrag->isVisible());
    // 96 pixels at 15 twips each give 1440, shown as one inch and written to the table as its cell
    // edge.
    QTest::mouseMove(viewport, QPoint(106, 5));
    EXPECT_EQ(document->txtdrag->text(), QStringLiteral("1 inches"));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(106, 5));
    EXPECT_FALSE(document->txtdrag->isVisible());
    EXPECT_TRUE(document->rtfText->TextRTF().contains(QStringLiteral("\\cellx1440")));
}

TEST_F(SelectionFeedbackTest, ElasticClickWithoutMovingInsertsNothing)
{
    frame->modes().setElasticTable(true);
    QWidget *viewport = document->rtfText->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(10, 5));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_FALSE(document->rtfText->TextRTF().contains(QStringLiteral("\\cellx")));
    EXPECT_FALSE(document->elasticDragging());
    // A double-click in elastic mode turns the mode off.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_FALSE(frame->modes().elasticTable());
}

TEST(SelectionFeedbackText, NumbersAreWrittenPlainly)
{
    EXPECT_EQ(fontSizeText(12.0), QStringLiteral("12"));
    // fontSizeText drops a zero fraction and gives an empty string for no size.
    EXPECT_EQ(fontSizeText(10.5), QStringLiteral("10.5"));
    EXPECT_EQ(fontSizeText(std::nullopt), QString());
    EXPECT_EQ(elasticWidthText(720), QStringLiteral("0.5 inches"));
    // elasticWidthText divides twips by 1440: 720 gives 0.5, and 1000 gives seven decimals.
    EXPECT_EQ(elasticWidthText(1000), QStringLiteral("0.6944444 inches"));
}
