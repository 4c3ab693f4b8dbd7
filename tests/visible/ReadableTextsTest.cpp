// Every text of the programs' windows and dialogs reads against its ground in a light and in a dark desktop
// palette: where a window paints a ground of its own, its texts take a colour for it.
#include "dictionary/Services.h"
#include "dictionary/Start.h"
#include "dictionary/frmMain.h"
#include "penwhistle/core/frmDialog.h"
#include "penwhistle/frame/FindReplacePanel.h"
#include "penwhistle/frame/FrameMenus.h"
#include "platform/core/AppPaths.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormColours.h"
#include "platform/web/WebView.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/TextContrast.h"
#include "tests/visible/PenwhistleOnScreenFixture.h"
#include "translator/main/frmQuorvendal.h"
#include "translator/services/Services.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace qel::test;

namespace {

// Reports that no other instance is running, so the window's load goes on instead of stopping.
struct AnyInstance final : translator::InstanceGuard
{
    bool IsAlreadyRunning(const QString &) override { return false; }
};

// Hides every top-level window, so the next round's check of shown texts sees only the windows
// that round opened.
void closeAllWindows()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
}

} // namespace

TEST(ReadableTexts, TheTranslatorsWindowReadsInALightAndADarkPalette)
{
    // The working directory is saved here and restored at the end, together with the program
    // folder set below.
    const QString current = QDir::currentPath();
    qel::AppPaths::setProgramFolderForTesting(QStringLiteral(QEL_SUITE_DIR));
    std::unique_ptr<translator::Services> services = translator::makeDesktopServices();
    services->messageBox = std::make_unique<FakeMessageBox>(QStringLiteral("qelDictionary"));
    services->instance = std::make_unique<AnyInstance>();
    // Web views are built with their engine disallowed.
    services->webView = [](QWidget *parent) {
        auto *view = new qel::WebView(parent);
        view->setEngineAllowed(false);
        return view;
    };
    // There are no tray icons, the tray counter name carries the process id so that it is unique
    // to this run, and quit does nothing so closing the window does not end the test application.
    services->trayIcons = nullptr;
    services->trayCounterName = QStringLiteral("qel-readable-tray-%1").arg(QCoreApplication::applicationPid());
    services->quit = [] {};
    for (const DesktopPalette &desktop : desktopPalettes()) {
        SCOPED_TRACE(desktop.name);
        // The palette applies only for this loop round; the scope object is destroyed at the end
        // of the round.
        const DesktopPaletteScope palette(desktop.palette);
        // A new window is built for each palette, so every one is laid out and coloured under that
        // palette.
        translator::frmQuorvendal window(*services);
        ASSERT_EQ(window.load(), translator::frmQuorvendal::LoadResult::Continue);
        ASSERT_TRUE(showOnScreen(&window));
        // the mascot's bubble with a text in it
        auto *more = window.findChild<qel::ClickLabel *>(QStringLiteral("Label7"));
        ASSERT_NE(more, nullptr);
        // Emitting the click opens the mascot's bubble, so its text is among those that are
        // checked.
        emit more->clicked();
        // The unreadable texts are joined and compared with an empty string, so a failure lists
        // each one.
        EXPECT_EQ(unreadableShownTexts().join(u'\n').toStdString(), "");
        closeAllWindows();
    }
    qel::AppPaths::setProgramFolderForTesting({});
    QDir::setCurrent(current);
}

TEST(ReadableTexts, DiveviveveReadsInALightAndADarkPalette)
{
    FakeMessageBox messageBox(QStringLiteral("Diveviveve"));
    diveviveve::Services services {messageBox};
    for (const DesktopPalette &desktop : desktopPalettes()) {
        SCOPED_TRACE(desktop.name);
        const DesktopPaletteScope palette(desktop.palette);
        diveviveve::frmMain window(services, QStringLiteral(QEL_SUITE_DIR "/simpleQEL/Spanish/span.qel"));
        // A start result of 0 means the main window came up normally.
        ASSERT_EQ(diveviveve::startMainWindow(window, diveviveve::StartShow::Normal), 0);
        ASSERT_TRUE(showOnScreen(&window));
        EXPECT_EQ(unreadableShownTexts().join(u'\n').toStdString(), "");
        closeAllWindows();
    }
}

// penwhistle started under a desktop palette, with its find panel, each dialog and a message shown.
class PenwhistleReadableTexts : public penwhistle::fakes::PenwhistleOnScreen
{
protected:
    // Opens the fixture under the given palette, triggers each listed menu item, runs a search so
    // that the count label has text, and shows a message dialog; it then checks every shown text
    // at once and hides all windows.
    void expectEveryTextReadsIn(const QPalette &desktop)
    {
        const DesktopPaletteScope palette(desktop);
        openOnScreen(QStringLiteral("tab-stops-indented.rtf"));
        for (const char *item : {"mnuEditFindReplace", "mnuFormatParagraph", "mnuFormatTabs", "mnuTableInsert",
                 "mnuFilePageSetup", "mnuInsertCitation", "mnuInsertCharacter", "mnuFormatReplaceFonts",
                 "mnuToolsDocStatistics", "mnuViewRTFCode(0)", "mnuHelpAbout", "mnuFileGetInfo"}) {
            QAction *action = frame->menus().menuItem(QString::fromLatin1(item));
            // The item's name is printed when it is missing from the menus.
            ASSERT_NE(action, nullptr) << item;
            action->trigger();
        }
        // the find panel's count
        penwhistle::FindReplacePanel &panel = frame->commands().find.pctFindReplace;
        panel.txtFind->setText(QStringLiteral("tab"));
        panel.cmdFindNext->click();
        ASSERT_FALSE(panel.lblFindReplace[0]->text().isEmpty());
        penwhistle::OwnBoxContent content;
        content.message = QStringLiteral("A tab stop cannot lie more than 22 inches from the margin.");
        content.info = QStringLiteral("Type a position from 0 to 22 inches.");
        content.captions[0] = QStringLiteral("&OK");
        // The message dialog is parented to the frame and shown without being run modally, so the
        // check below can see it.
        penwhistle::frmDialog message(content, {}, frame);
        message.show();
        EXPECT_EQ(unreadableShownTexts().join(u'\n').toStdString(), "");
        closeAllWindows();
    }
};

TEST_F(PenwhistleReadableTexts, TheFrameItsFindPanelDialogsAndMessagesReadInALightPalette)
{
    expectEveryTextReadsIn(lightDesktopPalette());
}

TEST_F(PenwhistleReadableTexts, TheFrameItsFindPanelDialogsAndMessagesReadInADarkPalette)
{
    expectEveryTextReadsIn(darkDesktopPalette());
}

TEST_F(PenwhistleReadableTexts, ADocumentsOwnBlackTextReadsOnItsPageInADarkPalette)
{
    const DesktopPaletteScope palette(darkDesktopPalette());
    openOnScreen(QStringLiteral("tab-stops-indented.rtf"));
    // Replaces the document with one line of text whose colour table sets it to explicit black.
    box->SetTextRTF(QStringLiteral("{\\rtf1{\\colortbl;\\red0\\green0\\blue0;}\\cf1 Black words\\par}"));
    const QImage page = box->viewport()->grab().toImage();
    // the page's ground far below the text, and the darkest and lightest of the first line
    const QColor ground = page.pixelColor(page.width() / 2, page.height() - 4);
    // The caret rectangle at the document's start, widened by 120 pixels, covers the first letters
    // of the line.
    const QRect line = box->cursorRect(QTextCursor(box->document())).adjusted(0, 0, 120, 0);
    // The search starts at a contrast of 1, which is the ratio of a colour with itself; the
    // highest ratio of any pixel against the ground is kept.
    double best = 1;
    for (int y = line.top(); y <= line.bottom(); ++y) {
        for (int x = std::max(line.left(), 0); x <= line.right() && x < page.width(); ++x)
            best = std::max(best, qel::contrastRatio(page.pixelColor(x, y), ground));
    }
    // The ground colour is printed with a failure.
    EXPECT_GE(best, 4.5) << ground.name().toStdString();
    closeAllWindows();
}
