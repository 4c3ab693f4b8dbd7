// The word processor's symbol bar, drawn tables and context menu, looked at on screen.
#include "penwhistle/document/frmDocument.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/SymbolBar.h"
#include "penwhistle/frame/frmMain.h"
#include "platform/richtext/RichTextBox.h"
#include "tests/penwhistle/CoreFixture.h"
#include "tests/visible/Screen.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextTable>

using namespace penwhistle;
using namespace qel::test;

namespace {

const QColor BarGrey(0xCC, 0xCC, 0xCC);
const QColor PressedGrey(0x33, 0x33, 0x33);

class PenwhistleBarsAndMenusOnScreen : public fakes::CoreFixture
{
protected:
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

    static qel::RichTextBox *text(frmMain *frame) { return frame->ActiveForm()->rtfText; }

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
    const int area = whole.width() * whole.height();
    // at rest only the letter stands out from the bar
    EXPECT_LT(waitForLessInk(label, whole, BarGrey, area / 8), area / 8);

    QTest::mousePress(label, Qt::LeftButton);
    EXPECT_GT(waitForInk(label, whole, BarGrey, area * 3 / 4), area * 3 / 4);
    const QImage pressed = shownImage(frame);
    const QRect onScreen = rectInWindow(label, whole);
    EXPECT_GT(pixelsNear(pressed, onScreen, PressedGrey, 30), area / 2);
    EXPECT_GT(pixelsNear(pressed, onScreen, Qt::white, 90), 5);

    QTest::mouseRelease(label, Qt::LeftButton);
    EXPECT_LT(waitForLessInk(label, whole, BarGrey, area / 8), area / 8);
    EXPECT_EQ(pixelsNear(shownImage(frame), onScreen, Qt::white, 90), 0);
}

TEST_F(PenwhistleBarsAndMenusOnScreen, ADragInElasticTableModeDrawsATable)
{
    frmMain *frame = startShown();
    ASSERT_NE(frame, nullptr);
    qel::RichTextBox *box = text(frame);
    frame->menus().menuItem(QStringLiteral("mnuTableElastic"))->trigger();
    QWidget *viewport = box->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(10, 5));
    QTest::mouseMove(viewport, QPoint(106, 5));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(106, 5));

    QTextTable *table = nullptr;
    for (QTextFrame *child : box->document()->rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable *>(child);
    ASSERT_NE(table, nullptr);
    const QPoint scrolled(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
    const QRect drawn
        = box->document()->documentLayout()->frameBoundingRect(table).toAlignedRect().translated(-scrolled);
    ASSERT_GT(drawn.width(), 80);
    // the cell's borders stand out from the paper
    const QColor paper = viewport->palette().color(QPalette::Base);
    EXPECT_GE(waitForInk(viewport, drawn, paper, drawn.width()), drawn.width());
}

TEST_F(PenwhistleBarsAndMenusOnScreen, ARightClickPopsUpTheMenuWithItsItems)
{
    frmMain *frame = startShown();
    ASSERT_NE(frame, nullptr);
    qel::RichTextBox *box = text(frame);
    box->SetText(QStringLiteral("Words to click on"));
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
        EXPECT_GE(waitForInk(menu, row, menu->palette().color(QPalette::Window), 10), 10);
        ++items;
    }
    EXPECT_EQ(items, 7);
    menu->hide();
    QTest::mouseRelease(box->viewport(), Qt::RightButton, {}, QPoint(20, 10));
}

} // namespace
