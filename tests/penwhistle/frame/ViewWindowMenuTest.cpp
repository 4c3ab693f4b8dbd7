/*
 * Tests the main frame's View, Window, live word count, RTF code and About commands, together with
 * the layout helpers tileRects and iconPositions that the window arrangement is checked against.
 * Handlers are driven either directly through frame->commands() or by triggering a menu action
 * found by its object name. Marks and enabled states that follow the active document are read
 * after emitting aboutToShow on their menu. Most tests call start() first and stop if it gives no
 * window, then work on the active document; reports are seen as boxes counted in presenter.shown
 * or as the notice in lblSimple.
 */
#include "penwhistle/frame/frmMain.h"
#include "platform/core/Twips.h"
#include "platform/ui/Menus.h"
#include "tests/penwhistle/EditingFixture.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

using namespace penwhistle;
using penwhistle::fakes::EditingFixture;

// Three strips over 200 pixels of height get 66, 67 and 67: the heights add up to the full 200
// with the smaller share first, and each strip starts where the last ended (0, 66, 133).
// Vertically, 300 wide split in two gives 150 each, and zero windows give an empty list.
TEST(TileRects, WindowsShareTheAreaInStrips)
{
    const QRect area(0, 0, 300, 200);
    EXPECT_EQ(tileRects(3, area, TileDirection::Horizontal),
        QList<QRect>({QRect(0, 0, 300, 66), QRect(0, 66, 300, 67), QRect(0, 133, 300, 67)}));
    EXPECT_EQ(
        tileRects(2, area, TileDirection::Vertical), QList<QRect>({QRect(0, 0, 150, 200), QRect(150, 0, 150, 200)}));
    EXPECT_TRUE(tileRects(0, area, TileDirection::Vertical).isEmpty());
    // more windows than pixels: every window still gets a strip
    for (const QRect &place : tileRects(5, QRect(0, 0, 3, 3), TileDirection::Horizontal))
        EXPECT_GE(place.height(), 1);
}

TEST(IconPositions, MinimisedWindowsLineUpAlongTheBottom)
{
    // Icons 100 by 30 in a 250-wide area fit two to a row, since a third would reach 300; the
    // first row sits at 400 - 30 = 370 and the third icon starts a row above at 340. A zero-size
    // icon goes to y 399, the last pixel row inside the 400-high area.
    const QRect area(0, 0, 250, 400);
    EXPECT_EQ(
        iconPositions(3, QSize(100, 30), area), QList<QPoint>({QPoint(0, 370), QPoint(100, 370), QPoint(0, 340)}));
    EXPECT_EQ(iconPositions(1, QSize(0, 0), area), QList<QPoint>({QPoint(0, 399)}));
}

// Editing fixture with helpers that find menu items by object name, close every document, and read
// the Window menu's document list.
class ViewWindowMenuTest : public EditingFixture
{
protected:
    QAction *item(const QString &name) const
    {
        QAction *found = frame->menus().menuItem(name);
        // EXPECT rather than ASSERT, since gtest's fatal assertions only work in functions
        // returning void; a missing item is reported with its name and null is still returned.
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }
    QAction *item(const char *name) const { return item(QString::fromLatin1(name)); }
    // View mode items are named mnuViewMode(n), with n the same index as the ViewMode constants.
    QAction *mode(int index) const { return item(QStringLiteral("mnuViewMode(%1)").arg(index)); }

    QWidget *ruler(frmDocument *document) const { return document->pctRuler; }

    void closeAllDocuments()
    {
        // close() returning false fails the test; since ASSERT in a helper only returns from the
        // helper, the calling test goes on after a failure here.
        for (QMdiSubWindow *window : frame->documents().subWindowList())
            ASSERT_TRUE(window->close());
        ASSERT_EQ(frame->ActiveForm(), nullptr);
    }

    QStringList windowList() const
    {
        QStringList list;
        for (QAction *action : frame->menus().menu(QStringLiteral("mnuWindow"))->actions()) {
            // Only the numbered document entries count; each is written as its text plus " [x]"
            // when checked, so a whole list compares in one step.
            if (action->objectName().startsWith(QLatin1String("mnuWindowList(")))
                list << action->text() + (action->isChecked() ? QStringLiteral(" [x]") : QString());
        }
        return list;
    }

    QMdiSubWindow *window(DocumentWindow *document) const { return frame->documents().subWindowOf(document); }
};

TEST_F(ViewWindowMenuTest, EachViewModeIsAppliedToTheActiveDocument)
{
    struct Case
    {
        int index;
        QTextEdit::LineWrapMode wrap;
        int textLeft;
    };
    // Each case gives the mode index, the wrap mode it must set on the editor, and the left edge
    // of the text in the layout; Print View wraps at a fixed width and puts the text left at 1440,
    // the margin subtracted below.
    const Case cases[] = {
        {ViewMode::WordWrap, QTextEdit::WidgetWidth, 180},
        {ViewMode::Default, QTextEdit::NoWrap, 180},
        {ViewMode::PrintView, QTextEdit::FixedPixelWidth, 1440},
    };
    ASSERT_NE(start(), nullptr);
    frame->resize(1300, 900); // wide enough for the page and its margins
    frmDocument *document = active();
    ASSERT_NE(document, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        frame->commands().view.mnuViewMode_Click(c.index);
        EXPECT_EQ(document->btViewMode(), c.index);
        EXPECT_EQ(document->rtfText->lineWrapMode(), c.wrap);
        EXPECT_EQ(document->currentLayout().text.left, c.textLeft);
        // Exactly one of the three mode items is checked, the one just applied.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(mode(i)->isChecked(), i == c.index) << i;
    }
    // Print View wraps at the page width less the margins: A4 is 11906 twips wide
    EXPECT_EQ(document->textWidthTwips(), 11906 - 1440 - 1440);
    // The ruler spans the same twips as the wrapped text.
    EXPECT_EQ(document->currentLayout().ruler.width, document->textWidthTwips());
}

TEST_F(ViewWindowMenuTest, APrintViewWithoutAPrinterIsReportedAndChangesNothing)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    frame->commands().view.mnuViewMode_Click(ViewMode::WordWrap);
    // With no printer service the switch to Print View must fail and be reported in exactly one
    // box.
    core->services().printer = nullptr;
    const size_t boxes = presenter.shown.size();
    frame->commands().view.mnuViewMode_Click(ViewMode::PrintView);
    ASSERT_EQ(presenter.shown.size(), boxes + 1);
    // Only the end of the message is pinned, spelled as the handler has it; its start is not
    // checked.
    EXPECT_TRUE(presenter.shown.back().message.endsWith(QStringLiteral(" occured while setting view mode.")))
        << qPrintable(presenter.shown.back().message);
    // The earlier Word Wrap mode, the editor's wrap and the menu marks all stay as they were
    // before the failed switch.
    EXPECT_EQ(document->btViewMode(), ViewMode::WordWrap);
    EXPECT_EQ(document->rtfText->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_TRUE(mode(ViewMode::WordWrap)->isChecked());
    EXPECT_FALSE(mode(ViewMode::PrintView)->isChecked());
}

TEST_F(ViewWindowMenuTest, AViewModeWithoutADocumentOnlyGivesTheNotice)
{
    ASSERT_NE(start(), nullptr);
    frame->commands().view.mnuViewMode_Click(ViewMode::WordWrap);
    closeAllDocuments();
    // At "1" the notice is read from lblSimple; the window-command test below sets it to "0" and
    // counts the notice as a box instead.
    core->prefs().set(QStringLiteral("StatusBarFind"), QStringLiteral("1"));
    // a click through the menu: Qt's own flip of the mark is undone
    mode(ViewMode::Default)->trigger();
    EXPECT_EQ(frame->lblSimple(), QStringLiteral("Could not complete your request because there are no windows open."));
    EXPECT_TRUE(mode(ViewMode::WordWrap)->isChecked());
    EXPECT_FALSE(mode(ViewMode::Default)->isChecked());
    // opening the menu leaves the last mark in place, greyed
    Q_EMIT frame->menus().menu(QStringLiteral("mnuView"))->aboutToShow();
    EXPECT_TRUE(mode(ViewMode::WordWrap)->isChecked());
    EXPECT_FALSE(mode(ViewMode::WordWrap)->isEnabled());
    // With no document the ruler item is shown unchecked.
    EXPECT_FALSE(item("mnuViewRuler")->isChecked());
}

TEST_F(ViewWindowMenuTest, OpeningTheViewMenuMirrorsTheActiveDocumentAndTheBars)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *first = active();
    // The first document gets Default mode and its ruler toggled off; the second, opened next,
    // keeps a shown ruler, so the menu must follow whichever document is active.
    frame->commands().view.mnuViewMode_Click(ViewMode::Default);
    frame->commands().view.mnuViewRuler_Click();
    frame->commands().files.mnuFileNew_Click();
    frmDocument *second = active();
    ASSERT_NE(first, second);
    // Hidden directly rather than through the menu, yet its item must still be unchecked when the
    // menu opens.
    frame->formatBar().hide();

    Q_EMIT frame->menus().menu(QStringLiteral("mnuView"))->aboutToShow();
    EXPECT_TRUE(mode(second->btViewMode())->isChecked());
    EXPECT_TRUE(item("mnuViewRuler")->isChecked());
    EXPECT_TRUE(item("mnuViewToolbar")->isChecked());
    EXPECT_FALSE(item("mnuViewFormatBar")->isChecked());

    frame->documents().setActiveSubWindow(window(first));
    ASSERT_EQ(frame->ActiveForm(), first);
    Q_EMIT frame->menus().menu(QStringLiteral("mnuView"))->aboutToShow();
    EXPECT_TRUE(mode(ViewMode::Default)->isChecked());
    // The second document's mode may itself be Default, which is rightly checked now, so that case
    // is excluded.
    EXPECT_FALSE(mode(second->btViewMode())->isChecked() && second->btViewMode() != ViewMode::Default);
    EXPECT_FALSE(item("mnuViewRuler")->isChecked());
}

TEST_F(ViewWindowMenuTest, EachBarItemTogglesItsBar)
{
    ASSERT_NE(start(), nullptr);
    // The toolbar has no accessor here and is found by its object name.
    const std::pair<const char *, QWidget *> bars[]
        = {{"mnuViewToolbar", frame->findChild<QWidget *>(QStringLiteral("pctToolbar"))},
            {"mnuViewFormatBar", &frame->formatBar()}, {"mnuViewAccentsBar", &frame->symbolBar()},
            {"mnuViewStatusBar", &frame->statusLine()}};
    for (const auto &[name, bar] : bars) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(item(name)->isChecked());
        // Each bar starts shown with its item checked; one trigger hides it and clears the mark, a
        // second restores both.
        item(name)->trigger();
        EXPECT_TRUE(bar->isHidden());
        EXPECT_FALSE(item(name)->isChecked());
        item(name)->trigger();
        EXPECT_FALSE(bar->isHidden());
        EXPECT_TRUE(item(name)->isChecked());
    }
}

TEST_F(ViewWindowMenuTest, TheRulerComesBackAtItsFullHeight)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    QWidget *bar = ruler(document);
    // With the ruler shown the text starts 303 twips lower than without it: 1440 + 303, against
    // 1440 once the ruler is hidden.
    EXPECT_EQ(document->currentLayout().text.top, 1440 + 303);
    item("mnuViewRuler")->trigger();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->height(), 0);
    EXPECT_FALSE(item("mnuViewRuler")->isChecked());
    EXPECT_EQ(document->currentLayout().text.top, 1440);

    // Shrinking the hidden ruler to 7 pixels proves that showing it again sets the height from 303
    // twips, not from its last size.
    bar->resize(bar->width(), 7);
    item("mnuViewRuler")->trigger();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->height(), qel::twipsToPixels(303));
    EXPECT_TRUE(item("mnuViewRuler")->isChecked());
    EXPECT_EQ(document->currentLayout().text.top, 1440 + 303);

    // without a document nothing happens and nothing is said
    closeAllDocuments();
    const size_t boxes = presenter.shown.size();
    item("mnuViewRuler")->trigger();
    // The item ends checked, as it was before the trigger.
    EXPECT_TRUE(item("mnuViewRuler")->isChecked());
    EXPECT_EQ(presenter.shown.size(), boxes);
    EXPECT_TRUE(frame->lblSimple().isEmpty());
}

TEST_F(ViewWindowMenuTest, LiveWordCountShowsTheCountAtOnceAndAfterEachPause)
{
    ASSERT_NE(start(), nullptr);
    frmDocument *document = active();
    // The tab and the double space separate words like a single space, giving 4 words.
    document->rtfText->setPlainText(QStringLiteral("Penwhistle counts\tthese  words"));
    // The caret goes to the end so the keys typed below append.
    document->rtfText->moveCursor(QTextCursor::End);
    // Turning the count on writes it at once, without waiting for the timer.
    item("mnuToolsLiveWC")->trigger();
    EXPECT_TRUE(frame->modes().liveWordCount());
    EXPECT_TRUE(item("mnuToolsLiveWC")->isChecked());
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("4 words"));

    // typing restarts the timer; its tick shows the new count and stops it
    keys(document->rtfText, QStringLiteral(" more"));
    // The label keeps the old count until the tick, called directly below, writes 5 and stops the
    // timer.
    EXPECT_TRUE(frame->statusLine().tmrLiveWC->isActive());
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("4 words"));
    frame->statusLine().tmrLiveWC_Timer();
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("5 words"));
    EXPECT_FALSE(frame->statusLine().tmrLiveWC->isActive());

    item("mnuToolsLiveWC")->trigger();
    EXPECT_FALSE(frame->modes().liveWordCount());
    EXPECT_FALSE(item("mnuToolsLiveWC")->isChecked());
    // Switching off puts Ready back in the panel.
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
    // off, a tick writes nothing
    frame->setLblStatus(0, QStringLiteral("Saving..."));
    frame->statusLine().tmrLiveWC_Timer();
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Saving..."));
}

TEST_F(ViewWindowMenuTest, LiveWordCountWithoutADocumentOnlyGivesTheNotice)
{
    ASSERT_NE(start(), nullptr);
    closeAllDocuments();
    item("mnuToolsLiveWC")->trigger();
    // The mode and its mark both stay off when there is no document.
    EXPECT_FALSE(frame->modes().liveWordCount());
    EXPECT_FALSE(item("mnuToolsLiveWC")->isChecked());
    EXPECT_EQ(frame->lblSimple(), QStringLiteral("Could not complete your request because there are no windows open."));
}

TEST_F(ViewWindowMenuTest, TheWindowMenuListsTheOpenDocumentsAndActivatesOne)
{
    ASSERT_NE(start(), nullptr);
    frame->commands().files.mnuFileNew_Click();
    frame->commands().files.mnuFileNew_Click();
    const QList<DocumentWindow *> documents = frame->documentWindows();
    ASSERT_EQ(documents.size(), 3);
    // The ampersand in this title must appear doubled in the menu so it is not taken as a
    // mnemonic, while the leading numbers get a single & as their accelerator.
    documents[2]->setWindowTitle(QStringLiteral("R&D notes*"));

    Q_EMIT frame->menus().menu(QStringLiteral("mnuWindow"))->aboutToShow();
    // Entries are numbered from 1 in window order, and the active document, the last one created,
    // carries the mark.
    EXPECT_EQ(windowList(),
        QStringList(
            {QStringLiteral("&1 untitled"), QStringLiteral("&2 untitled 2"), QStringLiteral("&3 R&&D notes* [x]")}));
    // opening again rebuilds the list rather than adding to it
    Q_EMIT frame->menus().menu(QStringLiteral("mnuWindow"))->aboutToShow();
    EXPECT_EQ(windowList().size(), 3);

    // Object names count from 0, so mnuWindowList(1) is the entry labelled &2 and activates
    // documents[1].
    item("mnuWindowList(1)")->trigger();
    EXPECT_EQ(frame->ActiveForm(), documents[1]);
    Q_EMIT frame->menus().menu(QStringLiteral("mnuWindow"))->aboutToShow();
    EXPECT_EQ(windowList(),
        QStringList(
            {QStringLiteral("&1 untitled"), QStringLiteral("&2 untitled 2 [x]"), QStringLiteral("&3 R&&D notes*")}));

    // a closed document leaves the list
    ASSERT_TRUE(window(documents[0])->close());
    Q_EMIT frame->menus().menu(QStringLiteral("mnuWindow"))->aboutToShow();
    EXPECT_EQ(windowList().size(), 2);
}

TEST_F(ViewWindowMenuTest, TheWindowItemsFollowTheActiveWindowsState)
{
    struct Case
    {
        const char *name;
        void (QMdiSubWindow::*state)();
        bool minimize, restoreDown, restoreUp;
    };
    // Each case gives a way to put the window in a state and which of Minimize, Restore Down and
    // Restore Up stay enabled: the item for the state already in force is disabled, and a
    // minimised window can be restored either way.
    const Case cases[] = {
        {"maximised", &QMdiSubWindow::showMaximized, true, true, false},
        {"normal", &QMdiSubWindow::showNormal, true, false, true},
        {"minimised", &QMdiSubWindow::showMinimized, false, true, true},
    };
    ASSERT_NE(start(), nullptr);
    QMdiSubWindow *only = window(active());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        (only->*c.state)();
        Q_EMIT frame->menus().menu(QStringLiteral("mnuWindow"))->aboutToShow();
        EXPECT_EQ(item("mnuWindowMinimize")->isEnabled(), c.minimize);
        EXPECT_EQ(item("mnuWindowRestoreDown")->isEnabled(), c.restoreDown);
        EXPECT_EQ(item("mnuWindowRestoreUp")->isEnabled(), c.restoreUp);
        EXPECT_TRUE(item("mnuWindowCascade")->isEnabled());
        // one document: nowhere to move on to
        EXPECT_FALSE(item("mnuWindowNext")->isEnabled());
    }
    frame->commands().files.mnuFileNew_Click();
    Q_EMIT frame->menus().menu(QStringLiteral("mnuWindow"))->aboutToShow();
    // A second document gives Next somewhere to go.
    EXPECT_TRUE(item("mnuWindowNext")->isEnabled());

    closeAllDocuments();
    Q_EMIT frame->menus().menu(QStringLiteral("mnuWindow"))->aboutToShow();
    // With no documents every arranging item is disabled and the list is empty.
    for (const char *name :
        {"mnuWindowRestoreDown", "mnuWindowRestoreUp", "mnuWindowMinimize", "mnuWindowMinimizeAll", "mnuWindowNext",
            "mnuWindowCascade", "mnuWindowTileHorizontal", "mnuWindowTileVertical", "mnuWindowArrangeIcons"})
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    EXPECT_TRUE(windowList().isEmpty());
}

TEST_F(ViewWindowMenuTest, WindowStateItemsActOnTheActiveWindow)
{
    ASSERT_NE(start(), nullptr);
    QMdiSubWindow *only = window(active());
    // Restore Down leaves the window neither maximised nor minimised, while Restore Up from
    // minimised ends maximised rather than normal.
    frame->commands().windows.mnuWindowRestoreDown_Click();
    EXPECT_FALSE(only->isMaximized() || only->isMinimized());
    frame->commands().windows.mnuWindowMinimize_Click();
    EXPECT_TRUE(only->isMinimized());
    frame->commands().windows.mnuWindowRestoreUp_Click();
    EXPECT_TRUE(only->isMaximized());
}

TEST_F(ViewWindowMenuTest, MinimizeAllMinimisesEveryDocumentWindow)
{
    ASSERT_NE(start(), nullptr);
    frame->commands().files.mnuFileNew_Click();
    frame->commands().files.mnuFileNew_Click();
    frame->commands().windows.mnuWindowMinimizeAll_Click();
    for (DocumentWindow *document : frame->documentWindows())
        EXPECT_TRUE(window(document)->isMinimized()) << qPrintable(document->windowTitle());

    // the icons line up from the bottom left corner, one beside the other
    const QList<DocumentWindow *> documents = frame->documentWindows();
    for (DocumentWindow *document : documents)
        window(document)->move(40, 40);
    frame->commands().windows.mnuWindowArrangeIcons_Click();
    QSize iconSize;
    // The expected places use the largest window size among the icons, as iconPositions takes one
    // size for all.
    for (DocumentWindow *document : documents)
        iconSize = iconSize.expandedTo(window(document)->size());
    const QList<QPoint> places = iconPositions(3, iconSize, frame->documents().viewport()->rect());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(window(documents[i])->pos(), places[i]) << i;
    // The first icon sits on the bottom row of the viewport.
    EXPECT_EQ(window(documents[0])->geometry().bottom(), frame->documents().viewport()->rect().bottom());
}

TEST_F(ViewWindowMenuTest, NextMovesToAnotherDocumentAndStaysWithASingleOne)
{
    ASSERT_NE(start(), nullptr);
    DocumentWindow *first = frame->ActiveForm();
    // With a single document Next keeps it active; with two, it alternates between them.
    frame->commands().windows.mnuWindowNext_Click();
    EXPECT_EQ(frame->ActiveForm(), first);
    frame->commands().files.mnuFileNew_Click();
    DocumentWindow *second = frame->ActiveForm();
    ASSERT_NE(second, first);
    frame->commands().windows.mnuWindowNext_Click();
    EXPECT_EQ(frame->ActiveForm(), first);
    frame->commands().windows.mnuWindowNext_Click();
    EXPECT_EQ(frame->ActiveForm(), second);
}

TEST_F(ViewWindowMenuTest, TilingLaysTheDocumentWindowsSideBySideOrStacked)
{
    ASSERT_NE(start(), nullptr);
    frame->commands().files.mnuFileNew_Click();
    const QList<DocumentWindow *> documents = frame->documentWindows();
    const QRect area = frame->documents().viewport()->rect();

    frame->commands().windows.mnuWindowTileVertical_Click();
    // Tiling must place each window exactly where tileRects puts it for the viewport, in document
    // order.
    EXPECT_EQ(window(documents[0])->geometry(), tileRects(2, area, TileDirection::Vertical)[0]);
    EXPECT_EQ(window(documents[1])->geometry(), tileRects(2, area, TileDirection::Vertical)[1]);
    // A tiled window is no longer maximised.
    EXPECT_FALSE(window(documents[1])->isMaximized());

    frame->commands().windows.mnuWindowTileHorizontal_Click();
    EXPECT_EQ(window(documents[0])->geometry(), tileRects(2, area, TileDirection::Horizontal)[0]);
    EXPECT_EQ(window(documents[1])->geometry(), tileRects(2, area, TileDirection::Horizontal)[1]);

    frame->commands().windows.mnuWindowCascade_Click();
    // Cascade is only checked to offset the two windows from each other.
    EXPECT_NE(window(documents[0])->pos(), window(documents[1])->pos());
}

TEST_F(ViewWindowMenuTest, WindowCommandsWithoutADocumentGiveTheNoticeOrNothing)
{
    ASSERT_NE(start(), nullptr);
    closeAllDocuments();
    // At "0" the no-document notice comes as a box, so it can be counted in presenter.shown.
    core->prefs().set(QStringLiteral("StatusBarFind"), QStringLiteral("0"));
    using Handler = void (WindowArrangement::*)();
    // The flag says whether the command gives a box without a document: the state commands and
    // Next do, while the four arranging commands do nothing.
    const std::pair<Handler, bool> cases[] = {
        {&WindowArrangement::mnuWindowRestoreDown_Click, true},
        {&WindowArrangement::mnuWindowRestoreUp_Click, true},
        {&WindowArrangement::mnuWindowMinimize_Click, true},
        {&WindowArrangement::mnuWindowMinimizeAll_Click, true},
        {&WindowArrangement::mnuWindowNext_Click, true},
        {&WindowArrangement::mnuWindowCascade_Click, false},
        {&WindowArrangement::mnuWindowTileHorizontal_Click, false},
        {&WindowArrangement::mnuWindowTileVertical_Click, false},
        {&WindowArrangement::mnuWindowArrangeIcons_Click, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const size_t before = presenter.shown.size();
        (frame->commands().windows.*cases[i].first)();
        EXPECT_EQ(presenter.shown.size(), before + (cases[i].second ? 1 : 0));
    }
}

TEST_F(ViewWindowMenuTest, TheRtfCodeItemsTellTheWindowWhichCodeToShow)
{
    ASSERT_NE(start(), nullptr);
    active()->rtfText->setPlainText(QStringLiteral("code"));
    // Item 0 stores Whole and item 1 stores Sel in the data of the RTF code submenu's action, for
    // the code window to read.
    const std::pair<int, const char *> cases[] = {{0, "Whole"}, {1, "Sel"}};
    for (const auto &[index, tag] : cases) {
        SCOPED_TRACE(tag);
        item(QStringLiteral("mnuViewRTFCode(%1)").arg(index))->trigger();
        QMenu *submenu = qel::findMenu(frame, QStringLiteral("mnuViewRTF"));
        ASSERT_NE(submenu, nullptr);
        EXPECT_EQ(submenu->menuAction()->data().toString(), QString::fromLatin1(tag));
        QWidget *code = frame->findChild<QWidget *>(QStringLiteral("frmRTFCode"));
        ASSERT_NE(code, nullptr);
        EXPECT_TRUE(code->isVisible());
        // Clearing the name before deleteLater keeps findChild on the next pass from finding this
        // window, which lives on until the event loop runs.
        code->setObjectName(QString());
        code->deleteLater();
    }
    settle();
}

TEST_F(ViewWindowMenuTest, AboutSaysReadyAndShowsTheBox)
{
    ASSERT_NE(start(), nullptr);
    frame->setLblStatus(0, QStringLiteral("Saving..."));
    item("mnuHelpAbout")->trigger();
    // About sets the status panel back to Ready before showing its box.
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
    QWidget *about = frame->findChild<QWidget *>(QStringLiteral("frmAbout"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    about->close();
}

TEST_F(ViewWindowMenuTest, FileCommandsEndWithTheLiveWordCount)
{
    ASSERT_NE(start(), nullptr);
    // Live word count is switched on directly, so each file command below must end by writing the
    // count.
    frame->modes().setLiveWordCount(true);
    // type is taken by reference and starts as plain text.
    int type = DocumentType::PlainText;
    frame->commands().files.OpenFile(fixture(QStringLiteral("utf8-accents.txt")), false, type, false);
    const QString opened = frame->lblStatus(0);
    EXPECT_TRUE(opened.endsWith(QStringLiteral(" words"))) << qPrintable(opened);
    // The fixture file has text, so its count must not be 0.
    EXPECT_NE(opened, QStringLiteral("0 words"));

    active()->rtfText->SetText(QStringLiteral("one two three"));
    ASSERT_TRUE(frame->commands().files.mnuFileSave_Click());
    // After saving, the three words set just before are counted.
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("3 words"));

    frame->commands().files.mnuFileNew_Click();
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("0 words"));
    frame->commands().files.mnuFileClose_Click();
    // Closing the new empty document returns to the saved one, and its count of 3 is shown again.
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("3 words"));
}
