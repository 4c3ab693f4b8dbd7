// The frame's bars from the keyboard: F6 and Shift+F6 go from the document to each bar and back, arrows move in a
// bar, Space and Enter press, Esc returns to the document, and the focus shows on the drawn buttons.
#include "penwhistle/frame/FindReplacePanel.h"
#include "penwhistle/frame/ToolBar.h"
#include "tests/penwhistle/DocumentFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace penwhistle;
using penwhistle::fakes::OpenDocumentFixture;

namespace {

// Each test starts with the document open, shown and holding the focus, so every key sequence
// below begins from the document box.
class PaneKeysTest : public OpenDocumentFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that frame and box exist before the window is shown with
        // the document focused.
        OpenDocumentFixture::SetUp();
        showWithTheDocumentFocused();
    }

    // A key as the user types it, to whatever has the focus.
    static void type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        // ASSERT_NE returns from this helper at once when nothing has the focus, so the test fails
        // here rather than handing keyClick a null widget.
        ASSERT_NE(focus, nullptr);
        // The key goes to whatever widget has the focus right now, so each press lands where the
        // previous one moved the focus.
        QTest::keyClick(focus, Qt::Key(key), modifiers);
    }

    // What a screen reader says has the focus: the focused object's name, the drawn button inside a bar included.
    static QString focusedName()
    {
        QWidget *focus = QApplication::focusWidget();
        // With no focused widget the result is an empty name, which none of the expected names
        // match.
        if (!focus)
            return {};
        // A bar draws its buttons itself, so the name a test expects comes from the accessible
        // focus child rather than from the bar widget.
        QAccessibleInterface *object = QAccessible::queryAccessibleInterface(focus);
        // A focus child other than the widget itself is the drawn button the keyboard is on, and
        // it must report itself focused; otherwise the widget's own name is used.
        if (QAccessibleInterface *inner = object->focusChild(); inner && inner != object) {
            EXPECT_TRUE(inner->state().focused);
            return inner->text(QAccessible::Name);
        }
        return object->text(QAccessible::Name);
    }
};

} // namespace

TEST_F(PaneKeysTest, F6GoesFromTheDocumentThroughEachBarAndBackShiftF6TheOtherWay)
{
    // The symbol bar is fitted to the frame's width, converted from pixels to twips, before F6 is
    // pressed, so that it is one of the stops.
    frame->symbolBar().fitTo(qel::pixelsToTwips(frame->width()));
    // Each F6 lands on a bar's first button: the tool bar's "New", then "N", then the symbol bar's
    // "×". The closing nullptr stands for the document and is checked through box focus instead of
    // a name.
    const char *const forward[] = {"New", "N", "×", nullptr};
    for (const char *name : forward) {
        SCOPED_TRACE(name ? name : "the document");
        type(Qt::Key_F6);
        if (name)
            EXPECT_EQ(focusedName(), QString::fromUtf8(name));
        else
            EXPECT_TRUE(box->hasFocus());
    }
    // Shift+F6 visits the same stops in the reverse order and also ends on the document.
    const char *const backward[] = {"×", "N", "New", nullptr};
    for (const char *name : backward) {
        SCOPED_TRACE(name ? name : "the document");
        type(Qt::Key_F6, Qt::ShiftModifier);
        if (name)
            EXPECT_EQ(focusedName(), QString::fromUtf8(name));
        else
            EXPECT_TRUE(box->hasFocus());
    }
}

TEST_F(PaneKeysTest, ArrowsMoveAlongABarRoundItsEndsAndHomeAndEndGoToThem)
{
    // One F6 press puts the keyboard on the tool bar's first button, "New".
    type(Qt::Key_F6);
    // Right and Left wrap at the ends: End reaches "Insert Symbol", a further Right goes round to
    // "New", and Left from "New" comes back. Tab and Backtab step like Right and Left.
    const std::pair<int, const char *> steps[] = {
        {Qt::Key_Right, "Open"},
        {Qt::Key_Right, "Open Recent"},
        {Qt::Key_Left, "Open"},
        {Qt::Key_End, "Insert Symbol"},
        {Qt::Key_Right, "New"},
        {Qt::Key_Left, "Insert Symbol"},
        {Qt::Key_Home, "New"},
        {Qt::Key_Tab, "Open"},
        {Qt::Key_Backtab, "New"},
    };
    for (const auto &[key, name] : steps) {
        SCOPED_TRACE(name);
        type(key);
        EXPECT_EQ(focusedName(), QString::fromLatin1(name));
        // The bar widget keeps the focus the whole time; only the drawn button it reports as
        // focused changes.
        EXPECT_TRUE(frame->toolBar().hasFocus());
    }
    // the bar remembers where the keyboard left it
    type(Qt::Key_Right);
    // The last step left the keyboard on "New", so the Right above moved it to "Open"; Esc then
    // hands the focus back to the document.
    type(Qt::Key_Escape);
    ASSERT_TRUE(box->hasFocus());
    type(Qt::Key_F6);
    EXPECT_EQ(focusedName(), QStringLiteral("Open"));
}

TEST_F(PaneKeysTest, SpaceAndEnterPressTheButtonAndEscReturnsToTheDocument)
{
    // A one-paragraph Arial document; select(0, 5) then selects the word "plain".
    box->SetTextRTF(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 plain text\\par}"));
    select(0, 5);
    // The first F6 reaches the tool bar and the second reaches the format bar, whose first stop is
    // named "N".
    type(Qt::Key_F6);
    type(Qt::Key_F6);
    ASSERT_EQ(focusedName(), QStringLiteral("N"));
    // past the QuickFont controls to Bold, the first format button
    QWidget *bar = &frame->formatBar();
    // The QuickFont controls are separate widgets, so Tab goes through each of them. The loop
    // stops once the focus comes back to the bar widget itself, where the first drawn button is
    // Bold.
    while (QApplication::focusWidget() != bar)
        type(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), QStringLiteral("Bold"));
    // Space turns bold on for the selection, and Return below turns it off again.
    type(Qt::Key_Space);
    EXPECT_EQ(box->SelBold(), std::optional<bool>(true));
    // the keyboard stays on the button
    ASSERT_EQ(focusedName(), QStringLiteral("Bold"));
    type(Qt::Key_Return);
    EXPECT_EQ(box->SelBold(), std::optional<bool>(false));
    type(Qt::Key_Escape);
    EXPECT_TRUE(box->hasFocus());
    // Esc returns the focus without losing the selection made before the keyboard entered the bar.
    EXPECT_EQ(box->SelText(), QStringLiteral("plain"));
}

TEST_F(PaneKeysTest, TabInTheDocumentTypesATab)
{
    box->SetText(QStringLiteral("ab"));
    // The caret sits between "a" and "b", which is where the tab character goes.
    select(1, 0);
    type(Qt::Key_Tab);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->Text(), QStringLiteral("a\tb"));
}

TEST_F(PaneKeysTest, InTheFontBoxArrowsEditTheNameAndTabGoesOnToTheSizeBox)
{
    type(Qt::Key_F6);
    type(Qt::Key_F6);
    QComboBox *face = frame->formatBar().cboFontFace;
    // Right moves through the format bar's stops until the font name box holds the focus.
    while (QApplication::focusWidget() != face)
        type(Qt::Key_Right);
    face->lineEdit()->setCursorPosition(3);
    // Inside the name box Left moves the text cursor from 3 to 2 instead of leaving the box.
    type(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), face);
    EXPECT_EQ(face->lineEdit()->cursorPosition(), 2);
    // Tab leaves the name box for the size box.
    type(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), frame->formatBar().cboFontSize);
    type(Qt::Key_Escape);
    EXPECT_TRUE(box->hasFocus());
}

TEST_F(PaneKeysTest, ShiftSpaceOnASymbolTypesItsCapital)
{
    frame->symbolBar().fitTo(qel::pixelsToTwips(frame->width()));
    // The caret is placed between "a" and "b", so the symbols are typed there.
    box->SetText(QStringLiteral("ab"));
    select(1, 0);
    // Shift+F6 from the document goes backwards to the last stop, the symbol bar's first button
    // "×".
    type(Qt::Key_F6, Qt::ShiftModifier);
    ASSERT_EQ(focusedName(), QStringLiteral("×"));
    while (focusedName() != QStringLiteral("à"))
        type(Qt::Key_Right);
    // Shift+Space types the capital of "à" at the caret; Right then moves to the next symbol, and
    // keypad Enter types it. The result "aÀâb" shows that this next symbol is "â".
    type(Qt::Key_Space, Qt::ShiftModifier);
    type(Qt::Key_Right);
    type(Qt::Key_Enter);
    EXPECT_EQ(box->Text(), QStringLiteral("aÀâb"));
}

TEST_F(PaneKeysTest, TheKeyboardsButtonShowsAFocusFrameThatGoesWithTheFocus)
{
    ToolBar &bar = frame->toolBar();
    // The bar as it is drawn before the keyboard enters it, for comparison with the drawing
    // afterwards.
    const QImage before = bar.grab().toImage();
    type(Qt::Key_F6);
    // F6 then Right puts the keyboard on "Open", the button at index 1.
    type(Qt::Key_Right);
    const QImage focused = bar.grab().toImage();
    // round the Open button, nowhere else
    const QRect open = bar.buttonRect(1).toPixels();
    // Every pixel that differs between the two images is added to one region, so its bounding box
    // covers all the drawn changes.
    QRegion changed;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) != before.pixel(x, y))
                changed += QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(changed.isEmpty());
    // Every change lies within 6 pixels of the Open button's rectangle. On failure the box's left
    // x is printed.
    EXPECT_TRUE(open.adjusted(-6, -6, 6, 6).contains(changed.boundingRect())) << changed.boundingRect().x();
    // Two pixels left of the button, at its vertical centre, the frame is drawn in the palette's
    // window text colour.
    EXPECT_EQ(QColor(focused.pixel(open.left() - 2, open.center().y())), bar.palette().windowText().color());
    type(Qt::Key_Escape);
    // Once Esc has taken the keyboard away, the bar draws exactly as it did before.
    EXPECT_EQ(bar.grab().toImage(), before);
}

TEST_F(PaneKeysTest, AControlWithoutAFocusLookOfItsOwnShowsTheMarkWhileTheKeyboardIsOnIt)
{
    QLabel *slot = frame->formatBar().quickFont().lblFont[0];
    // The midpoints of the left and right edges, and points one pixel in from the top and from the
    // bottom edges.
    const QPoint edges[] = {QPoint(0, slot->height() / 2), QPoint(slot->width() - 1, slot->height() / 2),
        QPoint(slot->width() / 2, 1), QPoint(slot->width() / 2, slot->height() - 2)};
    const QColor mark = slot->palette().windowText().color();
    // the label's edges: marked while the keyboard is on it, as before once it has moved on
    const auto edgesMarked = [&] {
        const QImage shown = slot->grab().toImage();
        return std::all_of(
            std::begin(edges), std::end(edges), [&](const QPoint &edge) { return QColor(shown.pixel(edge)) == mark; });
    };
    // Before the keyboard arrives, at least one edge point is not in the mark colour.
    EXPECT_FALSE(edgesMarked());
    type(Qt::Key_F6);
    type(Qt::Key_F6);
    // Two F6 presses put the focus on the first slot label itself, which is a widget of its own.
    ASSERT_EQ(QApplication::focusWidget(), slot);
    EXPECT_TRUE(edgesMarked());
    type(Qt::Key_Right);
    // After Right has moved the focus on, the label no longer shows the mark.
    EXPECT_FALSE(edgesMarked());
}

TEST_F(PaneKeysTest, TheFindPaneIsAStopOfF6TabGoesRoundInsideItAndEscReturnsToTheDocument)
{
    box->SetText(QStringLiteral("one two one"));
    // The caret is placed at the start of the document.
    select(0, 0);
    // Ctrl+F shows the find pane and puts the focus in its find box.
    type(Qt::Key_F, Qt::ControlModifier);
    FindReplacePanel &pane = frame->commands().find.pctFindReplace;
    ASSERT_TRUE(pane.isVisible());
    ASSERT_EQ(QApplication::focusWidget(), pane.txtFind);
    // The typed text goes straight to the find box.
    QTest::keyClicks(pane.txtFind, QStringLiteral("one"));
    // Tab goes through the pane and round, never into the document; the two Next buttons say which they are
    const char *const round[] = {"Prev", "Find next", "Special", "Replace with", "Replace next", "All", "Quick",
        "Whole Word Only", "Wrap Around", "Incremental", "Case-sensitive", "Replace Formatting", "Find what"};
    for (const char *name : round) {
        SCOPED_TRACE(name);
        type(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QString::fromLatin1(name));
        // Each stop must be a widget inside the pane, so Tab never reaches the document or the
        // bars.
        EXPECT_TRUE(pane.isAncestorOf(QApplication::focusWidget()));
    }
    // Backtab from the find box goes round to the last stop.
    type(Qt::Key_Backtab);
    EXPECT_EQ(focusedName(), QStringLiteral("Replace Formatting"));
    type(Qt::Key_Escape);
    EXPECT_TRUE(box->hasFocus());
    // Esc returns the focus to the document and leaves the text as it was.
    EXPECT_EQ(box->Text(), QStringLiteral("one two one"));
    // F6 from the document: the tool bar, the format bar, then the pane where the keyboard left it
    type(Qt::Key_F6);
    type(Qt::Key_F6);
    type(Qt::Key_F6);
    EXPECT_EQ(focusedName(), QStringLiteral("Replace Formatting"));
    type(Qt::Key_F6, Qt::ShiftModifier);
    // The remembered format bar stop may be the bar itself or one of its child controls, so either
    // one is accepted.
    EXPECT_TRUE(frame->formatBar().isAncestorOf(QApplication::focusWidget())
        || QApplication::focusWidget() == &frame->formatBar());
}

TEST_F(PaneKeysTest, AWordIsReplacedThroughTheFindPaneByKeysAlone)
{
    box->SetText(QStringLiteral("one two one"));
    select(0, 0);
    type(Qt::Key_F, Qt::ControlModifier);
    FindReplacePanel &pane = frame->commands().find.pctFindReplace;
    QTest::keyClicks(pane.txtFind, QStringLiteral("two"));
    // Tab moves through the pane until the replace box holds the focus.
    while (QApplication::focusWidget() != pane.txtReplace)
        type(Qt::Key_Tab);
    QTest::keyClicks(pane.txtReplace, QStringLiteral("three"));
    // One more Tab goes from the replace box to "Replace next".
    type(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), QStringLiteral("Replace next"));
    // the first press finds the word, the second replaces it, each as the key goes down and once
    QTest::keyPress(pane.cmdReplace, Qt::Key_Space);
    EXPECT_EQ(box->SelText(), QStringLiteral("two"));
    // The release must not run the button a second time: the selection is still the found word and
    // nothing has been replaced.
    QTest::keyRelease(pane.cmdReplace, Qt::Key_Space);
    EXPECT_EQ(box->SelText(), QStringLiteral("two"));
    // The second press and release replace the selected word.
    QTest::keyPress(pane.cmdReplace, Qt::Key_Space);
    QTest::keyRelease(pane.cmdReplace, Qt::Key_Space);
    EXPECT_EQ(box->Text(), QStringLiteral("one three one"));
    type(Qt::Key_Escape);
    EXPECT_TRUE(box->hasFocus());
}
