// The word processor's symbol bar, drawn tables and context menu, looked at on screen.
#include "penwhistle/document/frmDocument.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/SymbolBar.h"
#include "penwhistle/frame/frmMain.h"
#include "platform/richtext/RichTextBox.h"
#include "tests/penwhistle/CoreFixture.h"
#include "tests/visible/Screen.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTextTable>
#include <functional>

using namespace penwhistle;
using namespace qel::test;

namespace {

// The bar's resting colour; the ink checks below count the label's pixels that differ from it.
const QColor BarGrey(0xCC, 0xCC, 0xCC);
// The dark fill a pressed symbol shows; pixelsNear looks for it within a tolerance of 30.
const QColor PressedGrey(0x33, 0x33, 0x33);

class PenwhistleBarsAndMenusOnScreen : public fakes::CoreFixture
{
protected:
    // Builds the frame through core->Main with a factory that makes each document an frmDocument.
    // Returns nullptr when the result is not an frmMain, has no active document, or cannot be
    // shown, so each test asserts non-null first.
    frmMain *startShown()
    {
        const DocumentFactory makeDocument
            = [](modMain &owner, DocumentHost &host, QWidget *parent) -> DocumentWindow * {
            return new frmDocument(owner, host, parent);
        };
        StartableFrame *started = core->Main([&](modMain &owner) -> std::unique_ptr<StartableFrame> {
            return std::make_unique<frmMain>(owner, makeDocument, QStringList {QStringLiteral("penwhistle.qelapp")});
        });
        auto *frame = dynamic_cast<frmMain *>(started);
        if (!frame || !frame->ActiveForm())
            return nullptr;
        return showOnScreen(frame) ? frame : nullptr;
    }

    // Relies on the active form that startShown has already checked.
    static qel::RichTextBox *text(frmMain *frame) { return frame->ActiveForm()->rtfText; }

    // Returns the first symbol-bar label whose text ends with the character, or nullptr when none
    // does, so a label may carry other text before its symbol.
    static QLabel *symbol(frmMain *frame, const QString &character)
    {
        for (QLabel *label : frame->symbolBar().lblSymbol) {
            if (label->text().endsWith(character))
                return label;
        }
        return nullptr;
    }
};

TEST_F(PenwhistleBarsAndMenusOnScreen, APressedSymbolShowsWhiteOnDarkGreyUntilReleased)
{
    frmMain *frame = startShown();
    ASSERT_NE(frame, nullptr);
    QLabel *label = symbol(frame, QStringLiteral("é"));
    ASSERT_NE(label, nullptr);
    const QRect whole = label->rect();
    // The pixel thresholds scale with the label's size: a 20 x 20 label gives 400, so at rest
    // fewer than 50 pixels may differ from the bar, and pressed more than 300 must.
    const int area = whole.width() * whole.height();
    // at rest only the letter stands out from the bar
    EXPECT_LT(waitForLessInk(label, whole, BarGrey, area / 8), area / 8);

    // Press and release are sent apart so the pressed look can be checked while the button is
    // still down.
    QTest::mousePress(label, Qt::LeftButton);
    EXPECT_GT(waitForInk(label, whole, BarGrey, area * 3 / 4), area * 3 / 4);
    const QImage pressed = shownImage(frame);
    // Maps the label's rectangle into the frame's coordinates, so it can be checked in the frame's
    // grabbed picture.
    const QRect onScreen = rectInWindow(label, whole);
    EXPECT_GT(pixelsNear(pressed, onScreen, PressedGrey, 30), area / 2);
    // More than 5 near-white pixels means the letter is drawn white; the wider tolerance of 90
    // admits its antialiased edges.
    EXPECT_GT(pixelsNear(pressed, onScreen, Qt::white, 90), 5);

    QTest::mouseRelease(label, Qt::LeftButton);
    EXPECT_LT(waitForLessInk(label, whole, BarGrey, area / 8), area / 8);
    // Once released, no near-white pixel may remain in the label.
    EXPECT_EQ(pixelsNear(shownImage(frame), onScreen, Qt::white, 90), 0);
}

TEST_F(PenwhistleBarsAndMenusOnScreen, ADragInElasticTableModeDrawsATable)
{
    frmMain *frame = startShown();
    ASSERT_NE(frame, nullptr);
    qel::RichTextBox *box = text(frame);
    // Switches the text box into the elastic-table mode before the drag.
    frame->menus().menuItem(QStringLiteral("mnuTableElastic"))->trigger();
    QWidget *viewport = box->viewport();
    // A 96-pixel drag, from x 10 to x 106, so the table drawn should be wider than the 80 asserted
    // below.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(10, 5));
    QTest::mouseMove(viewport, QPoint(106, 5));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(106, 5));

    QTextTable *table = nullptr;
    // Keeps the first child frame that is a table; any later table is skipped.
    for (QTextFrame *child : box->document()->rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable *>(child);
    ASSERT_NE(table, nullptr);
    // frameBoundingRect is in document coordinates; subtracting the scroll offsets turns it into
    // viewport coordinates.
    const QPoint scrolled(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
    const QRect drawn
        = box->document()->documentLayout()->frameBoundingRect(table).toAlignedRect().translated(-scrolled);
    ASSERT_GT(drawn.width(), 80);
    // the cell's borders stand out from the paper
    const QColor paper = viewport->palette().color(QPalette::Base);
    // At least as many differing pixels as the table is wide, about one border line's worth.
    EXPECT_GE(waitForInk(viewport, drawn, paper, drawn.width()), drawn.width());
}

TEST_F(PenwhistleBarsAndMenusOnScreen, ARightClickPopsUpTheMenuWithItsItems)
{
    frmMain *frame = startShown();
    ASSERT_NE(frame, nullptr);
    qel::RichTextBox *box = text(frame);
    box->SetText(QStringLiteral("Words to click on"));
    // Only the press is sent here; the release follows at the end, once the menu has been checked
    // and hidden.
    QTest::mousePress(box->viewport(), Qt::RightButton, {}, QPoint(20, 10));
    QMenu *menu = frame->menus().menu(QStringLiteral("mnuRightClick"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    int items = 0;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        SCOPED_TRACE(action->text().toStdString());
        // each item's caption is drawn in its row
        const QRect row = menu->actionGeometry(action);
        // At least 10 pixels in each row must differ from the menu's background.
        EXPECT_GE(waitForInk(menu, row, menu->palette().color(QPalette::Window), 10), 10);
        ++items;
    }
    // Counts only real items, skipping separators.
    EXPECT_EQ(items, 7);
    menu->hide();
    QTest::mouseRelease(box->viewport(), Qt::RightButton, {}, QPoint(20, 10));
}

TEST_F(PenwhistleBarsAndMenusOnScreen, AMenuClosedByEscLeavesItsTitleMarkedWhileTheBarHasTheKeys)
{
    frmMain *frame = startShown();
    ASSERT_NE(frame, nullptr);
    // The focus checks below need the frame to be the active window first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    qel::RichTextBox *box = text(frame);
    QMenuBar *bar = frame->menuBar();
    QMenu *edit = frame->menus().menu(QStringLiteral("mnuEdit"));
    ASSERT_NE(edit, nullptr);
    const QRect title = bar->actionGeometry(edit->menuAction());
    const int area = title.width() * title.height();
    const QColor marked = bar->palette().color(QPalette::Highlight);
    // Grabs the frame afresh on each call, so it can be polled while the marking fades.
    const auto markedPixels = [&] { return pixelsNear(shownImage(frame), rectInWindow(bar, title), marked, 30); };

    const std::pair<const char *, std::function<void()>> ways[] = {
        {"opened by the mouse", [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, title.center()); }},
        {"opened by Alt+E", [&] { QTest::keyClick(box, Qt::Key_E, Qt::AltModifier); }},
    };
    for (const auto &[way, open] : ways) {
        SCOPED_TRACE(way);
        // Each way starts with the keys in the empty text, so the final check compares exactly
        // "abc".
        box->setFocus();
        box->SetText(QString());
        open();
        ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->isVisible(); }));
        // a window system that activates the menu does so before the user's next key
        static_cast<void>(
            QTest::qWaitFor([edit] { return QGuiApplication::focusWindow() == edit->windowHandle(); }, 500));
        // The first Esc closes only the menu; the keys stay with the bar.
        QTest::keyClick(edit, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([edit] { return !edit->isVisible(); }));
        // the bar has the keys, and its title shows it
        EXPECT_EQ(QApplication::focusWidget(), bar);
        EXPECT_GE(waitForPixelsNear(bar, title, marked, 30, area / 3), area / 3);

        // The second Esc hands the keys back to the text.
        QTest::keyClick(bar, Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), box);
        // Fewer than a tenth of the title still marked counts as cleared; the count is printed on
        // failure.
        EXPECT_TRUE(QTest::qWaitFor([&] { return markedPixels() < area / 10; })) << markedPixels();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        EXPECT_EQ(box->Text(), QStringLiteral("abc"));
    }
}

TEST_F(PenwhistleBarsAndMenusOnScreen, CtrlYInTheTextRedoesWhatCtrlZUndid)
{
    frmMain *frame = startShown();
    ASSERT_NE(frame, nullptr);
    qel::RichTextBox *box = text(frame);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("word"));
    ASSERT_EQ(box->Text(), QStringLiteral("word"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    // The typed word is undone as one step, leaving the text empty.
    ASSERT_EQ(box->Text(), QString());
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box->Text(), QStringLiteral("word"));
    // the desktop's own redo key does the same
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keySequence(box, QKeySequence::Redo);
    EXPECT_EQ(box->Text(), QStringLiteral("word"));
}

} // namespace
