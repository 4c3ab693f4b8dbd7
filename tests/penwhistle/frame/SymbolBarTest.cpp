/*
 * Checks the bar of forty symbol labels in the document frame. It covers which character each slot
 * holds and where each label stands, and what a click, shift-click or double click types into the
 * active document's text box. It also covers how a press changes a label's look, what pointing at
 * a label shows in the status line, and how the two arrow labels scroll the row when the frame is
 * narrower than the row. SymbolBarTest reaches the bar through the fixture's frame and finds a
 * label by the character its text ends with.
 */
#include "penwhistle/frame/SymbolBar.h"

#include "penwhistle/frame/FrameRules.h"
#include "platform/core/Twips.h"
#include "tests/penwhistle/DocumentFixture.h"

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;

// The expected row is spelled out once, and SymbolChar is compared against it slot by slot; any
// index outside 0 to SymbolCount - 1 must give an empty string.
TEST(SymbolChar, HoldsTheFortySymbolsAndNothingBeyond)
{
    const QString row = QString::fromUtf8("×÷½¼¾±°€¥¢²³¿¡œàâáãäæçèéêëìíîïñòóôõöùúûü");
    // This guards the literal itself: with more or fewer characters than SymbolCount, the
    // slot-by-slot comparisons below would be misaligned.
    ASSERT_EQ(row.size(), SymbolCount);
    for (int slot = 0; slot < SymbolCount; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(SymbolChar(slot), row.mid(slot, 1));
    }
    EXPECT_EQ(SymbolChar(-1), QString());
    EXPECT_EQ(SymbolChar(SymbolCount), QString());
}

class SymbolBarTest : public DocumentFixture
{
protected:
    SymbolBar &bar() const { return frame->symbolBar(); }
    // Each label's text is a newline followed by its symbol, so matching on the end finds a label
    // by its character; the result is null when no label matches, which callers catch with
    // ASSERT_NE.
    QLabel *symbol(const QString &character) const
    {
        for (QLabel *label : bar().lblSymbol) {
            if (label->text().endsWith(character))
                return label;
        }
        return nullptr;
    }
    // a frame of an inner width in twips
    void widen(int twips)
    {
        // A maximised frame would not take the new size, so the state is cleared first; the 600
        // pixels are only a height.
        frame->setWindowState(Qt::WindowNoState);
        frame->resize(qel::twipsToPixels(twips), 600);
    }
    // the pointer moving over a label with no button down
    static void pointAt(QLabel *label)
    {
        // The move event is sent straight to the label with no buttons held, so only the hover
        // handling runs and no press or click is involved.
        const QPointF at(5, 5);
        QMouseEvent move(QEvent::MouseMove, at, label->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &move);
    }
    void pressArrow(int index) { QTest::mouseClick(bar().lblSymbolMove[index], Qt::LeftButton); }
};

TEST_F(SymbolBarTest, EachSymbolStandsOnItsLabelsSecondLineOneWidthRightOfTheLast)
{
    ASSERT_NE(start(), nullptr);
    ASSERT_EQ(bar().lblSymbol.size(), std::size_t(SymbolCount));
    for (int slot = 0; slot < SymbolCount; ++slot) {
        SCOPED_TRACE(slot);
        QLabel *label = bar().lblSymbol[slot];
        EXPECT_EQ(label->objectName(), QStringLiteral("lblSymbol(%1)").arg(slot));
        EXPECT_EQ(label->text(), u'\n' + SymbolChar(slot));
        // Worked: slot 0 spans twips 45 to 374, slot 1 starts at 375, and slot 39 starts at 45 +
        // 330 × 39 = 12915; every label is 555 twips high.
        EXPECT_EQ(label->geometry(), qel::TwipsRect({45 + 330 * slot, 0, 330, 555}).toPixels());
    }
}

TEST_F(SymbolBarTest, AClickTypesTheSymbolAtTheCaretAndShiftTypesItsCapital)
{
    struct Case
    {
        const char *symbol;
        Qt::KeyboardModifiers keys;
        const char *typed;
    };
    // "×" and "½" have no capital, so Shift leaves them as they are while letters are uppercased.
    const Case cases[] = {
        {"é", Qt::NoModifier, "é"},
        {"é", Qt::ShiftModifier, "É"},
        {"œ", Qt::ShiftModifier, "Œ"},
        {"×", Qt::ShiftModifier, "×"},
        {"½", Qt::ShiftModifier, "½"},
    };
    ASSERT_NE(start(), nullptr);
    qel::RichTextBox *box = active()->rtfText;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.symbol);
        // Each case resets the text and the caret, so cases stay independent: the caret sits
        // between "a" and "b" at 1 and must end one past the inserted character, at 2.
        box->SetText(QStringLiteral("ab"));
        box->SetSelStart(1);
        QLabel *label = symbol(QString::fromUtf8(c.symbol));
        ASSERT_NE(label, nullptr);
        QTest::mouseClick(label, Qt::LeftButton, c.keys);
        EXPECT_EQ(box->Text(), u'a' + QString::fromUtf8(c.typed) + u'b');
        EXPECT_EQ(box->SelStart(), 2);
    }
}

TEST_F(SymbolBarTest, EverySymbolOfTheRowTypesItsCharacterOrItsCapital)
{
    const std::pair<Qt::KeyboardModifiers, const char *> cases[] = {
        {Qt::NoModifier, "×÷½¼¾±°€¥¢²³¿¡œàâáãäæçèéêëìíîïñòóôõöùúûü"},
        {Qt::ShiftModifier, "×÷½¼¾±°€¥¢²³¿¡ŒÀÂÁÃÄÆÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜ"},
    };
    ASSERT_NE(start(), nullptr);
    qel::RichTextBox *box = active()->rtfText;
    for (const auto &[keys, typed] : cases) {
        SCOPED_TRACE(typed);
        box->SetText(QStringLiteral("[]"));
        box->SetSelStart(1);
        // Clicking every label in slot order from the caret between the brackets must produce the
        // whole row in order, which also shows that the caret moves past each insert.
        for (QLabel *label : bar().lblSymbol)
            QTest::mouseClick(label, Qt::LeftButton, keys);
        EXPECT_EQ(box->Text(), u'[' + QString::fromUtf8(typed) + u']');
    }
}

TEST_F(SymbolBarTest, ASymbolReplacesTheSelection)
{
    ASSERT_NE(start(), nullptr);
    qel::RichTextBox *box = active()->rtfText;
    box->SetText(QStringLiteral("1/2 cup"));
    box->SetSelStart(0);
    box->SetSelLength(3);
    // The selection covers "1/2", the first three characters, so the single symbol must replace
    // all three of them.
    QTest::mouseClick(symbol(QStringLiteral("½")), Qt::LeftButton);
    EXPECT_EQ(box->Text(), QStringLiteral("½ cup"));
}

TEST_F(SymbolBarTest, ADoubleClickTypesTheSymbolTwice)
{
    ASSERT_NE(start(), nullptr);
    qel::RichTextBox *box = active()->rtfText;
    QLabel *half = symbol(QStringLiteral("½"));
    // a double click arrives as press, release, double click, release
    QTest::mouseClick(half, Qt::LeftButton);
    QTest::mouseDClick(half, Qt::LeftButton);
    QTest::mouseRelease(half, Qt::LeftButton);
    // Two characters are expected: the first click types one, and the double click with its
    // release types one more.
    EXPECT_EQ(box->Text(), QStringLiteral("½½"));
}

TEST_F(SymbolBarTest, OnlyALeftClickInsideTheLabelTypes)
{
    ASSERT_NE(start(), nullptr);
    qel::RichTextBox *box = active()->rtfText;
    QLabel *label = symbol(QStringLiteral("é"));
    // A right click types nothing, and a left press whose release lands 5 pixels past the label's
    // right edge is not a click, so the text must stay empty.
    QTest::mouseClick(label, Qt::RightButton);
    QTest::mousePress(label, Qt::LeftButton);
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() + 5, 5));
    EXPECT_EQ(box->Text(), QString());
}

TEST_F(SymbolBarTest, WithoutADocumentASymbolGivesTheNoticeAndTypesNothing)
{
    ASSERT_NE(start(), nullptr);
    // Every document window is closed so that the frame has no active form when the symbol is
    // clicked.
    for (QMdiSubWindow *window : frame->documents().subWindowList())
        ASSERT_TRUE(window->close());
    ASSERT_EQ(frame->ActiveForm(), nullptr);
    // The StatusBarFind preference is fixed at "0" before the click, and the notice is then
    // expected exactly once in the presenter's record.
    core->prefs().set(QStringLiteral("StatusBarFind"), QStringLiteral("0"));
    QTest::mouseClick(symbol(QStringLiteral("é")), Qt::LeftButton);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message,
        QStringLiteral("Could not complete your request because there are no windows open."));
}

TEST_F(SymbolBarTest, APressedSymbolIsWhiteBoldOnDarkGreyAndReleasedBlackOnTheBar)
{
    ASSERT_NE(start(), nullptr);
    QLabel *label = symbol(QStringLiteral("é"));
    QTest::mousePress(label, Qt::LeftButton);
    EXPECT_TRUE(label->autoFillBackground());
    // While held, the label fills its own background in dark grey with white bold 9-point text.
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0x33, 0x33, 0x33));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->font().pointSizeF(), 9.0);
    // the symbol's pixels show the look, not only its settings
    const QImage pressed = label->grab().toImage();
    // Grabbing renders the label, so the pixel at (2, 2) proves that the background fill is
    // actually painted.
    EXPECT_EQ(pressed.pixelColor(2, 2), QColor(0x33, 0x33, 0x33));

    QTest::mouseRelease(label, Qt::LeftButton);
    // Release turns the fill off and restores black, regular, 8-point Tahoma text.
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_FALSE(label->font().bold());
    EXPECT_EQ(label->font().pointSizeF(), 8.0);
    EXPECT_EQ(label->font().family(), QStringLiteral("Tahoma"));
}

TEST_F(SymbolBarTest, PointingAtASymbolShowsTheShiftHintAndWaitsForTheWordCount)
{
    ASSERT_NE(start(), nullptr);
    QLabel *label = symbol(QStringLiteral("é"));
    pointAt(label);
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Shift-click to insert uppercase"));
    // With live word count off, hovering must not start the word-count timer; after the mode is
    // switched on, the same hover must start it.
    EXPECT_FALSE(frame->statusLine().tmrLiveWC->isActive());

    frame->modes().setLiveWordCount(true);
    pointAt(label);
    EXPECT_TRUE(frame->statusLine().tmrLiveWC->isActive());
}

TEST_F(SymbolBarTest, TheRightArrowScrollsTwoSymbolsAtATimeUntilTheLastStandsByTheArrows)
{
    ASSERT_NE(start(), nullptr);
    widen(9000);
    ASSERT_FALSE(bar().lblSymbolMove[0]->isHidden());
    ASSERT_FALSE(bar().lblSymbolMove[1]->isHidden());
    // The two arrows are 270 twips each at the right edge, so the left arrow starts at 9000 − 540
    // = 8460.
    const int leftArrow = bar().symbolMoveLeftTwips(0);
    EXPECT_EQ(leftArrow, 9000 - 2 * 270);

    int presses = 0;
    // Worked: the last symbol starts at 12915; six presses of 660 bring it to 8955, the first
    // value under 9000, hence six presses. The assertion caps the loop if a press never moves the
    // row.
    while (bar().symbolLeftTwips(SymbolCount - 1) >= 9000) {
        const int first = bar().symbolLeftTwips(0);
        pressArrow(1);
        EXPECT_EQ(bar().symbolLeftTwips(0), first - 660);
        ASSERT_LT(++presses, 20);
    }
    EXPECT_EQ(presses, 6);
    // the last symbol is in view: the next press stops it at the left arrow, and there it stays
    for (int more = 0; more < 3; ++more) {
        pressArrow(1);
        EXPECT_EQ(bar().symbolLeftTwips(SymbolCount - 1) + 330, leftArrow);
    }
    // This is the same check in pixels; right() is inclusive, hence the +1.
    EXPECT_EQ(bar().lblSymbol.back()->geometry().right() + 1, bar().lblSymbolMove[0]->geometry().left());

    // back to the start, and not beyond
    for (int back = 0; back < 10; ++back)
        pressArrow(0);
    // Ten presses to the left more than undo the nine presses to the right, so the row must stop
    // with the first symbol back at 45.
    EXPECT_EQ(bar().symbolLeftTwips(0), 45);
}

TEST_F(SymbolBarTest, AnArrowShowsItsPressedPictureWhileHeldAndADoubleClickScrollsOnceMore)
{
    ASSERT_NE(start(), nullptr);
    widen(9000);
    QLabel *right = bar().lblSymbolMove[1];
    // The arrow's picture is compared as an image before, during and after the press.
    const QImage normal = right->pixmap().toImage();
    QTest::mousePress(right, Qt::LeftButton);
    EXPECT_NE(right->pixmap().toImage(), normal);
    QTest::mouseRelease(right, Qt::LeftButton);
    EXPECT_EQ(right->pixmap().toImage(), normal);
    // One click scrolls once, so the first symbol moves from 45 to 45 − 660.
    EXPECT_EQ(bar().symbolLeftTwips(0), 45 - 660);

    // A double click followed by its release scrolls exactly once more, to 45 − 1320.
    QTest::mouseDClick(right, Qt::LeftButton);
    QTest::mouseRelease(right, Qt::LeftButton);
    EXPECT_EQ(bar().symbolLeftTwips(0), 45 - 2 * 660);
}

TEST_F(SymbolBarTest, WideningTheFrameUntilTheRowFitsHidesTheArrowsAndRestsTheRow)
{
    ASSERT_NE(start(), nullptr);
    widen(9000);
    pressArrow(1);
    ASSERT_EQ(bar().symbolLeftTwips(0), 45 - 660);
    // 15000 twips is past the row's end at 45 + 40 × 330 = 13245, so the arrows hide and the
    // scrolled row returns to 45.
    widen(15000);
    EXPECT_TRUE(bar().lblSymbolMove[0]->isHidden());
    EXPECT_TRUE(bar().lblSymbolMove[1]->isHidden());
    EXPECT_EQ(bar().symbolLeftTwips(0), 45);
}
