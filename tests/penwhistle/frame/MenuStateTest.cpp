/*
 * Checks the main frame's menus and status line as the user meets them. It covers which items grey
 * while no document window is open and come back after New, how shortcut texts join captions, and
 * where the position label sits beside the notice. It also covers how transient notices take over
 * the bar and expire, and how the keys of greyed items and the shared Alt+T letter behave. Each
 * test calls the DocumentFixture's start() before touching frame, and several first close every
 * document window so the greying under test applies. Greying is driven by emitting a menu's
 * aboutToShow, and the notice timer by calling its slot directly.
 */
#include "penwhistle/frame/frmMain.h"
#include "platform/core/Twips.h"
#include "platform/ui/Menus.h"
#include "tests/penwhistle/DocumentFixture.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;

namespace {

// the document items that exist on the frame today
const char *const BuiltDocumentItems[] = {"mnuFileClose", "mnuFileCloseAll", "mnuFilePrint", "mnuFileRevert",
    "mnuFileAutoSave", "mnuFileSave", "mnuFileSaveAll", "mnuFileSaveAs", "mnuFileSaveSelection", "mnuFilePageSetup",
    "mnuViewRTF", "mnuViewMode(0)", "mnuViewMode(1)", "mnuViewMode(2)", "mnuViewRuler", "mnuToolsLiveWC"};

// items that stay usable without a document
const char *const AlwaysEnabledItems[] = {"mnuFileNew", "mnuFileNewFromClipboard", "mnuFileOpen", "mnuFileOpenText",
    "mnuFileImport", "mnuFileGetInfo", "mnuFileQuit", "mnuViewToolbar", "mnuViewFormatBar", "mnuViewAccentsBar",
    "mnuViewStatusBar", "mnuWindowCascade", "mnuWindowNext", "mnuHelpAbout"};

} // namespace

// The helpers look items up by object name through frame->menus(), so a test can name an item from
// whichever menu built it.
class MenuStateTest : public DocumentFixture
{
protected:
    // Closes every MDI document window and fails if any refuses to close; afterwards the frame
    // must report no active form, which is the state the greying tests need.
    void closeAllDocuments()
    {
        for (QMdiSubWindow *window : frame->documents().subWindowList())
            ASSERT_TRUE(window->close());
        ASSERT_EQ(frame->ActiveForm(), nullptr);
    }

    // A name the menus don't know records a failure and then reads as disabled, so an EXPECT_FALSE
    // on a misspelt name still shows up as a failure.
    bool enabled(const char *name) const
    {
        QAction *item = frame->menus().menuItem(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item && item->isEnabled();
    }

    // Enables every action under the frame so that each menu in a loop starts from the same state;
    // without it, items greyed by an earlier menu's aboutToShow would pass the next check whether
    // or not this menu greys them.
    void enableEverything()
    {
        for (QAction *item : frame->findChildren<QAction *>())
            item->setEnabled(true);
    }

    // A missing item returns a marker text, so the comparison fails with a readable value instead
    // of dereferencing null.
    QString caption(const char *name) const
    {
        QAction *item = frame->menus().menuItem(QString::fromLatin1(name));
        return item ? item->text() : QStringLiteral("<missing>");
    }
};

TEST_F(MenuStateTest, TheMenuBarHoldsTheTopMenusInOrder)
{
    ASSERT_NE(start(), nullptr);
    QStringList titles;
    for (QAction *menu : frame->menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles,
        QStringList({QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&View"), QStringLiteral("&Go"),
            QStringLiteral("&Insert"), QStringLiteral("F&ormat"), QStringLiteral("&Tools"), QStringLiteral("&Table"),
            QStringLiteral("&Window"), QStringLiteral("&Help")}));
}

TEST_F(MenuStateTest, EachDocumentMenuGreysTheDocumentItemsWhileNoWindowIsOpen)
{
    ASSERT_NE(start(), nullptr);
    closeAllDocuments();
    // Window and Help are left out; each of these eight menus must apply the common document
    // greying on being shown, whichever one it is.
    QMenu *const menus[]
        = {frame->menus().menu(QStringLiteral("mnuFile")), frame->menus().menu(QStringLiteral("mnuEdit")),
            frame->menus().menu(QStringLiteral("mnuView")), frame->menus().menu(QStringLiteral("mnuGo")),
            frame->menus().menu(QStringLiteral("mnuInsert")), frame->menus().menu(QStringLiteral("mnuFormat")),
            frame->menus().menu(QStringLiteral("mnuTools")), frame->menus().menu(QStringLiteral("mnuTable"))};
    for (QMenu *menu : menus) {
        SCOPED_TRACE(qPrintable(menu->objectName()));
        enableEverything();
        // The items were all enabled just before, so any grey seen here comes from this signal.
        Q_EMIT menu->aboutToShow();
        for (const char *name : BuiltDocumentItems)
            EXPECT_FALSE(enabled(name)) << name;
        for (const char *name : AlwaysEnabledItems)
            EXPECT_TRUE(enabled(name)) << name;
    }
}

TEST_F(MenuStateTest, OpeningAMenuAfterNewEnablesTheDocumentItemsAgain)
{
    ASSERT_NE(start(), nullptr);
    closeAllDocuments();
    // The menu is shown once with no window so the items grey, then again after New to show that
    // the same signal enables them again.
    Q_EMIT frame->menus().menu(QStringLiteral("mnuGo"))->aboutToShow();
    ASSERT_FALSE(enabled("mnuViewRuler"));
    frame->commands().files.mnuFileNew_Click();
    ASSERT_NE(frame->ActiveForm(), nullptr);
    Q_EMIT frame->menus().menu(QStringLiteral("mnuGo"))->aboutToShow();
    for (const char *name : BuiltDocumentItems)
        EXPECT_TRUE(enabled(name)) << name;
    // the File menu refines its own items after the common state: an unchanged, unsaved document has nothing
    // to save or revert and no selection to save
    frame->commands().files.mnuFile_Click();
    // mnuFile_Click runs after the common state and narrows it: a new, unchanged document greys
    // Save, Revert and Save Selection, while Close and Print stay usable.
    EXPECT_FALSE(enabled("mnuFileSave"));
    EXPECT_FALSE(enabled("mnuFileRevert"));
    EXPECT_FALSE(enabled("mnuFileSaveSelection"));
    EXPECT_TRUE(enabled("mnuFileClose"));
    EXPECT_TRUE(enabled("mnuFilePrint"));
}

TEST_F(MenuStateTest, ItemsAndSubmenusBuiltLaterAreFoundByName)
{
    ASSERT_NE(start(), nullptr);
    // Items added after the frame is built are still reached by name, and showing a different menu
    // (Table here) greys an item that was added to Format.
    QAction *style = qel::addMenuItem(
        frame->menus().menu(QStringLiteral("mnuFormat")), QStringLiteral("mnuFormatStyle"), QStringLiteral("&Style"));
    // a submenu of the table greys like an item
    QMenu *accent = frame->menus().menu(QStringLiteral("mnuInsertAccent"));
    ASSERT_NE(accent, nullptr);
    QAction *never = qel::addMenuItem(
        frame->menus().menu(QStringLiteral("mnuGo")), QStringLiteral("mnuGoSomewhereElse"), QStringLiteral("&Else"));
    closeAllDocuments();
    Q_EMIT frame->menus().menu(QStringLiteral("mnuTable"))->aboutToShow();
    EXPECT_FALSE(style->isEnabled());
    EXPECT_FALSE(accent->menuAction()->isEnabled());
    // An item whose name is not among the document items is left as it was.
    EXPECT_TRUE(never->isEnabled());
    // For a submenu, the lookup by name gives its menu action, which is the action that greys; an
    // unknown name gives null.
    EXPECT_EQ(frame->menus().menuItem(QStringLiteral("mnuInsertAccent")), accent->menuAction());
    EXPECT_EQ(frame->menus().menuItem(QStringLiteral("mnuNoSuchItem")), nullptr);
}

TEST_F(MenuStateTest, ShortcutTextsFollowTheCaptionAfterOneTab)
{
    ASSERT_NE(start(), nullptr);
    // The shortcut text follows the caption after a single tab; an item without one keeps its
    // caption with no tab.
    const std::pair<const char *, const char *> cases[] = {
        {"mnuFileCloseAll", "Close &All\tCtrl+Shift+W"},
        {"mnuFileSaveAs", "Save &As...\tCtrl+Shift+S"},
        {"mnuWindowNext", "&Next\tCtrl+F6"},
        // items without a shortcut text keep their caption
        {"mnuFileSave", "&Save"},
        {"mnuViewRuler", "&Ruler"},
    };
    for (const auto &[name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(caption(name), QString::fromUtf8(text));
    }
}

TEST_F(MenuStateTest, ShortcutTextsReachItemsThatOtherMenusAdd)
{
    // A frame built with a default-constructed DocumentFactory, so no document window takes part
    // in the caption pass.
    const DocumentFactory none;
    frmMain bare(*core, none, {QStringLiteral("penwhistle.qelapp")});
    const struct
    {
        const char *name;
        const char *caption; // for an item the menu table does not build
        const char *keys;
    } cases[] = {{"mnuEditCopy", "&Copy", "Ctrl+C"}, {"mnuFormatUseFontNumber(3)", "&Replace", "Alt+4"},
        {"mnuGoToLineBelow", "Line &B&elow", "Ctrl+Down"}};
    QStringList before;
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        // Items the menus don't already build are added to Edit with the given caption, which
        // shows that the pass reaches items added by other code.
        if (!bare.menus().menuItem(name))
            qel::addMenuItem(bare.menus().menu(QStringLiteral("mnuEdit")), name, QString::fromUtf8(c.caption));
        // The captions are recorded before the pass, so each expectation is the old caption plus a
        // tab and the keys; an added &Replace, for example, becomes &Replace, a tab and Alt+4.
        before << bare.menus().menuItem(name)->text();
    }
    bare.menus().SetShortcutCaptions();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(bare.menus().menuItem(QString::fromLatin1(cases[i].name))->text(),
            before[i] + u'\t' + QString::fromLatin1(cases[i].keys));
    }
    FrameMenus::AppendShortcutText(nullptr, QStringLiteral("Ctrl+Q")); // nothing to caption, nothing happens
}

TEST_F(MenuStateTest, ThePositionLabelKeepsClearOfTheNotice)
{
    ASSERT_NE(start(), nullptr);
    const QString texts[] = {QStringLiteral("Ready"), QStringLiteral("x"),
        QStringLiteral("Selecting from beginning of document to cusor... and a good deal further")};
    for (const QString &text : texts) {
        SCOPED_TRACE(qPrintable(text));
        frame->setLblStatus(0, text);
        const QLabel *notice = frame->statusLine().lblStatusLabel[0];
        // The label is placed in twips 300 past the notice's right edge, but never left of 1740. A
        // notice ending at 2000 twips puts the label at 2300 and the separator 150 before it, at
        // 2150.
        const int noticeRight = qel::pixelsToTwips(notice->x() + notice->width());
        const int expected = std::max(noticeRight + 300, 1740);
        EXPECT_EQ(frame->statusLine().lblStatusLabel[1]->x(), qel::twipsToPixels(expected));
        EXPECT_EQ(frame->statusLine().lnSeparator->x(), qel::twipsToPixels(expected - 150));
    }
    // the long text pushed the label right; the position label's own text moves nothing
    const int pushed = frame->statusLine().lblStatusLabel[1]->x();
    // The long text pushed the label past the 1740 floor.
    EXPECT_GT(pushed, qel::twipsToPixels(1740));
    frame->setLblStatus(1, QStringLiteral("Ln 12  Pos 3400  Sel 25 and more"));
    EXPECT_EQ(frame->statusLine().lblStatusLabel[1]->x(), pushed);
    frame->setLblStatus(0, QStringLiteral("Ready"));
    // Back to the short notice, the label returns to the 1740 floor, so Ready ends at or before
    // 1440 twips.
    EXPECT_EQ(frame->statusLine().lblStatusLabel[1]->x(), qel::twipsToPixels(1740));
}

TEST_F(MenuStateTest, ATransientNoticeTakesTheWholeBarUntilEmptied)
{
    ASSERT_NE(start(), nullptr);
    frame->setLblSimple(QStringLiteral("Error (53)"));
    EXPECT_FALSE(frame->statusLine().lblSimpleLabel->isHidden());
    // The transient label starts where the notice starts and spans the frame's full width, and the
    // three regular widgets hide while it shows.
    EXPECT_EQ(frame->statusLine().lblSimpleLabel->x(), frame->statusLine().lblStatusLabel[0]->x());
    EXPECT_EQ(frame->statusLine().lblSimpleLabel->width(), frame->width());
    for (QWidget *normal : {static_cast<QWidget *>(frame->statusLine().lblStatusLabel[0]),
             static_cast<QWidget *>(frame->statusLine().lblStatusLabel[1]),
             static_cast<QWidget *>(frame->statusLine().lnSeparator)})
        EXPECT_TRUE(normal->isHidden()) << qPrintable(normal->objectName());
    // Setting empty text ends the transient notice: its label hides and the regular widgets show
    // again.
    frame->setLblSimple(QString());
    EXPECT_TRUE(frame->statusLine().lblSimpleLabel->isHidden());
    for (QWidget *normal : {static_cast<QWidget *>(frame->statusLine().lblStatusLabel[0]),
             static_cast<QWidget *>(frame->statusLine().lblStatusLabel[1]),
             static_cast<QWidget *>(frame->statusLine().lnSeparator)})
        EXPECT_FALSE(normal->isHidden()) << qPrintable(normal->objectName());
}

TEST_F(MenuStateTest, ANoticeEndsAfterThreeSecondsWithReadyOrTheWordCount)
{
    struct Case
    {
        const char *name;
        bool live;
        const char *text;
        const char *after;
    };
    const Case cases[] = {
        {"live word count off", false, "one two three", "Ready"},
        {"live word count on", true, "one two three", "3 words"},
        {"live word count on, empty document", true, "", "0 words"},
    };
    ASSERT_NE(start(), nullptr);
    // The notice timer is a single three-second shot; the test calls its slot rather than waiting
    // for it.
    EXPECT_EQ(frame->statusLine().tmrTimer->interval(), 3000);
    EXPECT_TRUE(frame->statusLine().tmrTimer->isSingleShot());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        active()->rtfText->setPlainText(QString::fromUtf8(c.text));
        frame->modes().setLiveWordCount(c.live);
        // Saving... is set first, so the check after expiry shows that the notice text was
        // replaced and not merely left in place.
        frame->setLblStatus(0, QStringLiteral("Saving..."));
        frame->showNotice(QStringLiteral("Not found"));
        EXPECT_EQ(frame->lblSimple(), QStringLiteral("Not found"));
        EXPECT_TRUE(frame->statusLine().tmrTimer->isActive());
        // Calling the slot stands in for the timer firing. It clears the transient notice and
        // shows the regular notice again with Ready, or, with live word count on, the document's
        // word count (one two three gives 3 words, an empty document 0 words), and it leaves the
        // timer stopped.
        frame->statusLine().tmrTimer_Timer();
        EXPECT_TRUE(frame->lblSimple().isEmpty());
        EXPECT_FALSE(frame->statusLine().lblStatusLabel[0]->isHidden());
        EXPECT_EQ(frame->lblStatus(0), QString::fromUtf8(c.after));
        EXPECT_FALSE(frame->statusLine().tmrTimer->isActive());
    }
}

TEST_F(MenuStateTest, TheNoWindowsNoticeGoesToTheBarOrToABox)
{
    ASSERT_NE(start(), nullptr);
    closeAllDocuments();
    const QString notice = QStringLiteral("Could not complete your request because there are no windows open.");
    // With StatusBarFind at 1 the notice goes to the bar and no box is shown.
    core->prefs().set(QStringLiteral("StatusBarFind"), QStringLiteral("1"));
    const size_t boxes = presenter.shown.size();
    frame->showNoWindowsNotice();
    EXPECT_EQ(frame->lblSimple(), notice);
    EXPECT_EQ(presenter.shown.size(), boxes);
    // The bar notice is expired here, so the empty bar checked next comes from the box path alone.
    frame->statusLine().tmrTimer_Timer();

    // At 0 the same notice is shown as a box through the presenter and the bar stays empty.
    core->prefs().set(QStringLiteral("StatusBarFind"), QStringLiteral("0"));
    frame->showNoWindowsNotice();
    EXPECT_TRUE(frame->lblSimple().isEmpty());
    ASSERT_EQ(presenter.shown.size(), boxes + 1);
    EXPECT_EQ(presenter.shown.back().message, notice);
}

TEST_F(MenuStateTest, FindNextWaitsForTheFindPanel)
{
    ASSERT_NE(start(), nullptr);
    // Find Next starts greyed right after start.
    EXPECT_FALSE(enabled("mnuEditFindNext"));
}

TEST_F(MenuStateTest, TheKeysOfGreyedItemsRunTheirCommandsAndNeverReachTheText)
{
    ASSERT_NE(start(), nullptr);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    qel::RichTextBox *box = active()->rtfText;
    box->setFocus();
    box->SetText(QStringLiteral("abcdef"));
    box->SetSelStart(0);
    box->SetSelLength(3);
    // Edit > Append (Ctrl+D) left greyed by a menu: the text box's own Ctrl+D must not delete
    frame->menus().setItemEnabled(QStringLiteral("mnuEditAppend"), false);
    QTest::keyClick(box, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(box->Text(), QStringLiteral("abcdef"));
    // The document is marked unchanged before closeAllDocuments, which requires every window to
    // accept its close.
    active()->markUnchanged();

    // F8 (the first date and time) with no document, after the Insert menu greyed its submenu
    closeAllDocuments();
    core->prefs().set(QStringLiteral("StatusBarFind"), QStringLiteral("0"));
    QMenu *insert = frame->menus().menu(QStringLiteral("mnuInsert"));
    ASSERT_NE(insert, nullptr);
    emit insert->aboutToShow();
    // Showing Insert greys the date-and-time item while no document is open.
    ASSERT_FALSE(enabled("mnuInsertDateandTime"));
    const size_t boxes = presenter.shown.size();
    // F8 still runs the insert command although its item is grey; with StatusBarFind at 0, the
    // no-windows notice comes as one more box.
    QTest::keyClick(frame, Qt::Key_F8);
    ASSERT_EQ(presenter.shown.size(), boxes + 1);
    EXPECT_EQ(presenter.shown.back().message, fakes::NoWindows);
}

// Tools and Table share T as their access letter: Alt+T from the text opens one, and pressed again with that menu
// open, the other, in turn; within each, every item has a letter of its own.
TEST_F(MenuStateTest, AltTOpensTheToolsAndTheTableMenusInTurn)
{
    ASSERT_NE(start(), nullptr);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    // the menu bar's letters answer in the active window only
    QApplication::setActiveWindow(frame);
    active()->rtfText->setFocus();
    QStringList opened;
    // Three presses: the first goes to the text box and the later ones to the open popup, because
    // with a menu open the key reaches the popup rather than the text.
    for (int press = 0; press < 3; ++press) {
        QWidget *popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : active()->rtfText, Qt::Key_T, Qt::AltModifier);
        popup = QApplication::activePopupWidget();
        opened << (popup ? popup->objectName() : QStringLiteral("none"));
    }
    EXPECT_EQ(
        opened, QStringList({QStringLiteral("mnuTools"), QStringLiteral("mnuTable"), QStringLiteral("mnuTools")}));
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    // The text must stay empty: none of the Alt+T presses typed a T.
    EXPECT_TRUE(active()->rtfText->Text().isEmpty());

    // Within each menu, every item other than a separator needs an access letter and no two share
    // one; letters are compared in upper case, so a and A count as the same.
    for (const char *name : {"mnuTools", "mnuTable"}) {
        SCOPED_TRACE(name);
        QList<QChar> letters;
        for (QAction *item : frame->menus().menu(QString::fromLatin1(name))->actions()) {
            if (item->isSeparator())
                continue;
            const QKeySequence letter = QKeySequence::mnemonic(item->text());
            ASSERT_FALSE(letter.isEmpty()) << qPrintable(item->text());
            const QChar key = QChar(letter[0].key()).toUpper();
            EXPECT_FALSE(letters.contains(key)) << qPrintable(item->text());
            letters << key;
        }
    }
}
