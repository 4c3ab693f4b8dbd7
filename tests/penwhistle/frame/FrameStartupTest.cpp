/*
 * Starts the program's frame through the core with a document factory and checks what the user
 * meets: the first window, the values read from the preferences file, the prompts offered while
 * Ctrl or Ctrl+Shift is held, the workspace kept between starts, closing with unsaved text, the
 * command-line document, the symbol row, the status notice and the caption. The presenter fake
 * records each message shown and answers from a list, and keys reports which keys are held. Tests
 * that start more than once call makeCore between starts, so each start begins from a new core.
 */
#include "penwhistle/document/frmDocument.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FormatBar.h"
#include "penwhistle/frame/FrameCommands.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/StatusLine.h"
#include "penwhistle/frame/SymbolBar.h"
#include "penwhistle/frame/frmMain.h"
#include "platform/core/VirtualKeys.h"
#include "platform/richtext/RichTextBox.h"
#include "tests/penwhistle/CoreFixture.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <optional>

using namespace penwhistle;
using penwhistle::fakes::CoreFixture;

class FrameStartupTest : public CoreFixture
{
protected:
    // The default argument list holds only the program's own entry; a document path, when wanted,
    // comes second, as the command-line tests pass it.
    frmMain *start(QStringList arguments = {QStringLiteral("penwhistle.qelapp")})
    {
        // Every document window the frame asks for is built as a frmDocument with the given owner,
        // host and parent.
        const DocumentFactory makeDocument
            = [](modMain &owner, DocumentHost &host, QWidget *parent) -> DocumentWindow * {
            return new frmDocument(owner, host, parent);
        };
        StartableFrame *frame = core->Main([&](modMain &owner) -> std::unique_ptr<StartableFrame> {
            auto made = std::make_unique<frmMain>(owner, makeDocument, arguments);
            // Showing the preferences only counts, so the Ctrl start that answers 3 can be checked
            // without a preferences window.
            made->showPreferences = [this] { ++preferencesShown; };
            return made;
        });
        // The cast gives null when Main hands back no frame or a frame of another type; each test
        // asserts against that.
        return dynamic_cast<frmMain *>(frame);
    }

    QStringList captions(frmMain *frame) const
    {
        QStringList titles;
        // Windows are listed in creation order, so the first caption is the first document,
        // whichever one is active.
        for (QMdiSubWindow *window : frame->documents().subWindowList(QMdiArea::CreationOrder))
            titles << window->widget()->windowTitle();
        return titles;
    }

    int preferencesShown = 0;
};

TEST_F(FrameStartupTest, FirstStartShowsTheFrameReadyWithOneUntitledWindow)
{
    frmMain *frame = start();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    // the first document opens maximized, so the frame's caption names it
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Penwhistle - [untitled]"));
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
    EXPECT_TRUE(frame->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(captions(frame), QStringList({QStringLiteral("untitled")}));
    EXPECT_EQ(frame->menus().menu(QStringLiteral("mnuFile"))->title(), QStringLiteral("&File"));
    EXPECT_EQ(core->splash(), nullptr);
    // A first start writes the preferences file with its defaults, which begin with SaveWorkspace
    // 0 and DefSymbolMatic 1; with logging off, no log file is made.
    EXPECT_TRUE(readFile(QStringLiteral("prefs.prf")).startsWith("SaveWorkspace:<0>\r\nDefSymbolMatic:<1>\r\n"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("penwhistle.log"))));
    EXPECT_TRUE(presenter.shown.empty());
    // the QuickFont defaults, the size box and the custom colours
    EXPECT_EQ(frame->formatBar().quickFonts(), quickFontDefaults());
    EXPECT_EQ(frame->formatBar().quickFonts()[2].fontName, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(frame->formatBar().quickFonts()[2].bold && frame->formatBar().quickFonts()[2].italic);
    EXPECT_EQ(frame->formatBar().cboFontSize->currentText(), QStringLiteral("12"));
    for (const std::uint8_t colour : core->g.btCustomColors)
        EXPECT_EQ(colour, 0);
    // 1000 is also the interval that wordCountInterval gives when the delay text is zero or has no
    // leading number.
    EXPECT_EQ(frame->statusLine().liveWordCountInterval(), 1000);
}

TEST_F(FrameStartupTest, TheGlobalsComeFromTheFileAndTheLogStartsWithDefaultView)
{
    writeFile(QStringLiteral("prefs.prf"),
        "LoggingEnabled:<1>\r\nDefaultView:<0>\r\nDefSymbolMatic:<0>\r\nAutoDetectURLs:<False>\r\n"
        "RichEdit20:<1>\r\nAutoLigatures:<0>\r\nScaleMode:<1>\r\n");
    // The fake printer reports a default printer named office. The log is expected to name it and
    // to warn that it is a network printer, while the bypass of network printers stays off.
    printer.printer = qel::PrinterFacts {QStringLiteral("office"), QString(), true};
    frmMain *frame = start();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(core->g.bLoggingEnabled);
    EXPECT_FALSE(core->g.bSymbolMatic);
    EXPECT_FALSE(core->g.bAutoDetectURLs);
    EXPECT_TRUE(core->g.bRichEdit20);
    EXPECT_FALSE(core->g.bAutoLigatures);
    EXPECT_EQ(core->g.btScaleMode, 1);
    // ScaleMode 1 read from the file is expected to set iUnitTwips to 576.
    EXPECT_EQ(core->g.iUnitTwips, 576);
    EXPECT_FALSE(core->g.bBypassNetworkPrinters);
    const QStringList lines
        = QString::fromUtf8(readFile(QStringLiteral("penwhistle.log"))).split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Log for VORNA Penwhistle version 3.0.47"));
    EXPECT_EQ(lines[1], QStringLiteral("05-Mar-2024 14:07:09.45: pref.DefaultView=0"));
    const QString log = lines.join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral(": Username=host\\user\n")));
    EXPECT_TRUE(log.contains(QStringLiteral(": Default printer=office on \n")));
    EXPECT_TRUE(log.contains(QStringLiteral(": Default printer is network printer; may cause slow performance\n")));
    EXPECT_TRUE(log.contains(QStringLiteral(": MainWindowLoad\n")));
}

TEST_F(FrameStartupTest, UnreadableValuesTakeTheirDefaultsAndTheStartGoesOn)
{
    // None of the three values is taken: logging stays off, DefaultView and ScaleMode stay 0, and
    // no message is shown.
    writeFile(QStringLiteral("prefs.prf"), "LoggingEnabled:<yes>\r\nDefaultView:<300>\r\nScaleMode:<999>\r\n");
    frmMain *frame = start();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(core->g.bLoggingEnabled);
    EXPECT_EQ(core->g.btDefaultView, 0);
    EXPECT_EQ(core->g.btScaleMode, 0);
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(FrameStartupTest, CtrlShiftOffersTheAdvancedOptions)
{
    keys.setDown({qel::VirtualKeys::VK_CONTROL, qel::VirtualKeys::VK_SHIFT});
    // Answer n chooses the button whose caption sits at index n − 1: 1 turns on the bypass, 2
    // RichEdit20 and 3 logging, while 0 turns on none of them.
    for (const int answer : {1, 2, 3, 0}) {
        SCOPED_TRACE(answer);
        QFile::remove(path(QStringLiteral("prefs.prf")));
        // Removing the file and making a new core gives each answer a first start of its own.
        makeCore();
        presenter.shown.clear();
        presenter.answers = {answer};
        frmMain *frame = start();
        ASSERT_NE(frame, nullptr);
        ASSERT_FALSE(presenter.shown.empty());
        EXPECT_EQ(presenter.shown[0].message, QStringLiteral("Advanced Startup Options"));
        EXPECT_EQ(presenter.shown[0].captions[2], QStringLiteral("&Debug Mode"));
        EXPECT_EQ(presenter.shown[0].captions[1], QStringLiteral("Riched&20"));
        EXPECT_EQ(presenter.shown[0].captions[0], QStringLiteral("NP &Bypass"));
        EXPECT_EQ(core->g.bBypassNetworkPrinters, answer == 1);
        EXPECT_EQ(core->g.bRichEdit20, answer == 2);
        EXPECT_EQ(core->g.bLoggingEnabled, answer == 3);
        EXPECT_TRUE(frame->close());
        // Only the logging answer leaves DebugErrorTrap 1 in the file written by the close.
        EXPECT_EQ(readFile(QStringLiteral("prefs.prf")).contains("DebugErrorTrap:<1>"), answer == 3);
    }
    // without the keys the next start is back to the preferences' values
    keys.setDown({});
    // With no keys held, the options chosen in the loop are off again.
    makeCore();
    presenter.shown.clear();
    ASSERT_NE(start(), nullptr);
    EXPECT_FALSE(core->g.bRichEdit20);
    EXPECT_FALSE(core->g.bLoggingEnabled);
}

TEST_F(FrameStartupTest, CtrlAndResetRewritesTheDefaultsBeforeTheLoadGoesOn)
{
    writeFile(QStringLiteral("prefs.prf"), "SaveWorkspace:<1>\r\nRecent1:</x/a.rtf>\r\nWindowState:<0>\r\n");
    keys.setDown({qel::VirtualKeys::VK_CONTROL});
    // Ctrl alone asks whether to reset the file. Answer 1 makes the file equal the default text
    // plus a line end, so the SaveWorkspace, Recent1 and WindowState written here are gone and the
    // frame opens maximized.
    presenter.answers = {1};
    frmMain *frame = start();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("Do you want to reset the preferences file?"));
    EXPECT_EQ(presenter.shown[0].captions[1], QStringLiteral("&Cancel"));
    EXPECT_EQ(readFile(QStringLiteral("prefs.prf")), (PrefsStore::defaultText() + QStringLiteral("\r\n")).toUtf8());
    EXPECT_TRUE(frame->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(captions(frame).size(), 1);
}

TEST_F(FrameStartupTest, CtrlAndShowPrefsEndsTheLoadMinimised)
{
    keys.setDown({qel::VirtualKeys::VK_CONTROL});
    // Answer 3 of the Ctrl prompt shows the preferences and ends the load with the frame minimized
    // and no document window, though the menus are built and the splash is gone.
    presenter.answers = {3};
    frmMain *frame = start();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(preferencesShown, 1);
    EXPECT_TRUE(frame->windowState().testFlag(Qt::WindowMinimized));
    EXPECT_TRUE(captions(frame).isEmpty());
    EXPECT_EQ(frame->menus().menu(QStringLiteral("mnuFile"))->title(), QStringLiteral("&File"));
    EXPECT_EQ(core->splash(), nullptr);
}

TEST_F(FrameStartupTest, TheWorkspaceIsRestoredOnlyWhenSaveWorkspaceIsOne)
{
    struct Case
    {
        const char *prefs;
        bool symbolBar;
        Qt::WindowState state;
    };
    // With SaveWorkspace 0 the stored bar and window state go unused: the symbol bar shows and the
    // frame is maximized. With 1, WindowState 0 gives a normal window and 1 a minimized one.
    const Case cases[] = {
        {"SaveWorkspace:<1>\r\nShowSymbolBar:<0>\r\nWindowState:<0>", false, Qt::WindowNoState},
        {"SaveWorkspace:<1>\r\nShowSymbolBar:<1>\r\nWindowState:<1>", true, Qt::WindowMinimized},
        {"SaveWorkspace:<0>\r\nShowSymbolBar:<0>\r\nWindowState:<0>", true, Qt::WindowMaximized},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prefs);
        writeFile(QStringLiteral("prefs.prf"), c.prefs);
        makeCore();
        frmMain *frame = start();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(!frame->symbolBar().isHidden(), c.symbolBar);
        EXPECT_FALSE(frame->findChild<QWidget *>(QStringLiteral("pctToolbar"))->isHidden());
        EXPECT_TRUE(frame->windowState().testFlag(c.state)
            || (c.state == Qt::WindowNoState && frame->windowState() == Qt::WindowNoState));
        EXPECT_TRUE(presenter.shown.empty());
    }
}

TEST_F(FrameStartupTest, ClosingStoresTheWorkspaceForTheNextStart)
{
    // With SaveWorkspace 1 the close writes the bars' visibility and the window state: the hidden
    // symbol bar as 0, the toolbar as 1 and the normal state as 0.
    writeFile(QStringLiteral("prefs.prf"), "SaveWorkspace:<1>\r\n");
    frmMain *frame = start();
    ASSERT_NE(frame, nullptr);
    frame->symbolBar().hide();
    frame->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(frame->close());
    const QByteArray saved = readFile(QStringLiteral("prefs.prf"));
    EXPECT_TRUE(saved.contains("ShowSymbolBar:<0>"));
    EXPECT_TRUE(saved.contains("ShowToolbar:<1>"));
    EXPECT_TRUE(saved.contains("WindowState:<0>"));
}

TEST_F(FrameStartupTest, ABadWorkspaceValueIsReportedAndTheLoadFinishesWithDefaults)
{
    // WindowState 7 is not accepted. Two messages follow, the second naming error 380, and
    // ShowSymbolBar 0 is not applied either, so the bar shows and the frame is maximized.
    writeFile(QStringLiteral("prefs.prf"), "SaveWorkspace:<1>\r\nShowSymbolBar:<0>\r\nWindowState:<7>\r\n");
    frmMain *frame = start();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("An error occurred while loading preferences file."));
    EXPECT_EQ(presenter.shown[0].iconIndex, MsgIconIndex::Error);
    EXPECT_EQ(presenter.shown[0].captions[0], QStringLiteral("&OK"));
    EXPECT_EQ(presenter.shown[1].message, QStringLiteral("Error 380 occured while loading."));
    EXPECT_FALSE(frame->symbolBar().isHidden());
    EXPECT_TRUE(frame->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
    // A filled font face box shows the load went on after the error.
    EXPECT_GT(frame->formatBar().cboFontFace->count(), 0);
}

TEST(WordCountDelay, ZeroOrNoLeadingNumberKeepsASecond)
{
    // Leading digits are read and the rest is ignored, so "12abc" gives 12. Zero or no leading
    // digit gives 1000, and 70000 and "-5" give no interval at all.
    const std::pair<const char *, std::optional<int>> cases[] = {{"500", 500}, {"0", 1000}, {"", 1000}, {"abc", 1000},
        {"12abc", 12}, {"70000", std::nullopt}, {"-5", std::nullopt}};
    for (const auto &[text, interval] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(wordCountInterval(QString::fromLatin1(text)), interval);
    }
}

TEST(CommandLine, OnePairOfSurroundingQuotesIsRemoved)
{
    // Quotes are removed only when the second argument both starts and ends with one and is longer
    // than a single quote. A missing or empty second argument gives an empty path.
    const std::pair<QStringList, const char *> cases[] = {{{"p", "\"/t/a b.rtf\""}, "/t/a b.rtf"},
        {{"p", "/t/a b.rtf"}, "/t/a b.rtf"}, {{"p", "\"x"}, "\"x"}, {{"p", "\""}, "\""}, {{"p"}, ""}, {{"p", ""}, ""}};
    for (const auto &[arguments, path] : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        EXPECT_EQ(commandLineDocument(arguments), QString::fromLatin1(path));
    }
}

TEST_F(FrameStartupTest, TheCommandLineDocumentOpensIntoTheFirstWindow)
{
    writeFile(QStringLiteral("a b.rtf"), "{\\rtf1 hello}");
    const QString file = path(QStringLiteral("a b.rtf"));
    // The same file is given once quoted and once bare, and both open as the one window "a b.rtf".
    for (const QString &argument : {u'"' + file + u'"', file}) {
        SCOPED_TRACE(argument.toStdString());
        QFile::remove(path(QStringLiteral("prefs.prf")));
        makeCore();
        frmMain *frame = start({QStringLiteral("penwhistle.qelapp"), argument});
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(captions(frame), QStringList({QStringLiteral("a b.rtf")}));
        ASSERT_NE(frame->ActiveForm(), nullptr);
        EXPECT_FALSE(frame->ActiveForm()->bChanged());
        EXPECT_EQ(core->prefs().get(QStringLiteral("Recent1")), file);
        EXPECT_TRUE(presenter.shown.empty());
    }
}

TEST_F(FrameStartupTest, ReturnKeepsTheFrameAndWritesNothing)
{
    frmMain *frame = start();
    ASSERT_NE(frame, nullptr);
    auto *document = qobject_cast<frmDocument *>(frame->ActiveForm());
    ASSERT_NE(document, nullptr);
    document->rtfText->SetText(QStringLiteral("changed"));
    core->g.bLoggingEnabled = true;
    const QByteArray before = readFile(QStringLiteral("prefs.prf"));
    // Recent2 is set in memory after the snapshot. An unchanged file therefore shows the refused
    // close wrote nothing, and the value's appearance after the second close shows that close did
    // write.
    core->prefs().set(QStringLiteral("Recent2"), QStringLiteral("/x"));

    // The save prompt's answer 2 keeps the document: close returns false, the frame stays shown
    // and no exit line is logged. Answer 3 closes without saving.
    presenter.answers = {2};
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(captions(frame).size(), 1);
    EXPECT_EQ(readFile(QStringLiteral("prefs.prf")), before);
    EXPECT_FALSE(core->log().strLog().contains(QStringLiteral("Penwhistle exit")));
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_EQ(
        presenter.shown.back().message, QStringLiteral("Do you want to save changes to untitled before closing?"));

    presenter.answers = {3};
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(readFile(QStringLiteral("prefs.prf")).contains("Recent2:</x>"));
    EXPECT_TRUE(core->log().strLog().endsWith(QStringLiteral(": Penwhistle exit")));
}

TEST_F(FrameStartupTest, ACloseAskedForWhileTheSavePromptIsUpLeavesTheAnswerToThatPrompt)
{
    // a second close request comes to the frame's window (the window manager's, Alt+F4) while the prompt asks about a
    // document
    struct Case
    {
        const char *name;
        int answer;
        bool closes;
    };
    const Case cases[] = {
        {"kept with Return: the frame and the document stay", 2, false},
        {"not saved: the program ends", 3, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path(QStringLiteral("prefs.prf")));
        makeCore();
        frmMain *frame = start();
        ASSERT_NE(frame, nullptr);
        auto *document = qobject_cast<frmDocument *>(frame->ActiveForm());
        ASSERT_NE(document, nullptr);
        document->rtfText->SetText(QStringLiteral("changed"));
        std::optional<bool> secondClosed;
        // The hook runs each time a message is presented; secondClosed lets it send a single extra
        // close request, so later prompts send no more.
        presenter.onPresent = [&] {
            if (secondClosed)
                return;
            QCloseEvent request;
            QCoreApplication::sendEvent(frame->windowHandle(), &request);
            // A QCloseEvent starts accepted, so false here means the frame turned the request down
            // while the prompt was up, in both cases.
            secondClosed = request.isAccepted();
        };
        presenter.answers = {c.answer};
        EXPECT_EQ(frame->close(), c.closes);
        presenter.onPresent = nullptr;
        EXPECT_EQ(secondClosed, std::optional<bool>(false));
        EXPECT_EQ(presenter.shown.size(), 1u);
        // never a program without a window: the frame is shown while a document is left
        EXPECT_EQ(frame->isVisible(), !c.closes);
        EXPECT_EQ(captions(frame).size(), c.closes ? 0 : 1);
        presenter.shown.clear();
    }
}

TEST_F(FrameStartupTest, ADoubleClickOnTheEmptyAreaOpensAnotherWindow)
{
    frmMain *frame = start();
    ASSERT_NE(frame, nullptr);
    QMdiArea *area = &frame->documents();
    // The double-click lands 5 pixels in from the bottom-right corner of the area's viewport.
    const QPoint corner(area->viewport()->width() - 5, area->viewport()->height() - 5);
    QTest::mouseDClick(area->viewport(), Qt::LeftButton, {}, corner);
    EXPECT_EQ(captions(frame), QStringList({QStringLiteral("untitled"), QStringLiteral("untitled 2")}));
}

TEST_F(FrameStartupTest, TheSymbolRowScrollsOnlyWhenTheFrameIsTooNarrow)
{
    frmMain *frame = start();
    ASSERT_NE(frame, nullptr);
    frame->setWindowState(Qt::WindowNoState);
    // 40 symbols of 330 twips each make a row of 13200 twips.
    constexpr int row = 40 * 330;

    // In this fixture 1 pixel is 15 twips: 1000 pixels give 15000, 600 give 9000 and 620 give
    // 9300.
    frame->resize(1000, 600); // 15000 twips: the row fits
    EXPECT_EQ(frame->symbolBar().symbolLeftTwips(0), 45);
    EXPECT_TRUE(frame->symbolBar().lblSymbolMove[0]->isHidden());

    frame->resize(600, 600); // 9000 twips: the row overflows
    EXPECT_FALSE(frame->symbolBar().lblSymbolMove[1]->isHidden());
    // The two arrows stand 270 and 540 twips left of the inner width, so at 9000 twips they sit at
    // 8730 and 8460, and the row keeps its first left of 45.
    EXPECT_EQ(frame->symbolBar().symbolMoveLeftTwips(1), 9000 - 270);
    EXPECT_EQ(frame->symbolBar().symbolMoveLeftTwips(0), 9000 - 540);
    EXPECT_EQ(frame->symbolBar().symbolLeftTwips(0), 45);

    // scrolled so far that a gap would open at the right end: the last symbol ends at the left arrow
    frame->symbolBar().LayoutSymbolBar(-4000);
    frame->resize(620, 600); // 9300 twips
    // The left arrow is at 9300 − 540 = 8760 and the row is placed to end there: 8760 − 13200 =
    // −4440. Symbol 39's left plus 330 must likewise reach 8760.
    EXPECT_EQ(frame->symbolBar().symbolLeftTwips(0), (9300 - 540) - (row - 330) - 330);
    EXPECT_EQ(frame->symbolBar().symbolLeftTwips(39) + 330, frame->symbolBar().symbolMoveLeftTwips(0));
}

TEST_F(FrameStartupTest, ANoticeInTheStatusBarEndsWithReady)
{
    frmMain *frame = start();
    ASSERT_NE(frame, nullptr);
    // The notice text is looked up from "1401"; while it shows, the first status label is hidden
    // and the timer runs.
    frame->showNotice(QStringLiteral("1401"));
    EXPECT_EQ(frame->lblSimple(), QStringLiteral("Could not complete your request because there are no windows open."));
    EXPECT_TRUE(frame->statusLine().lblStatusLabel[0]->isHidden());
    EXPECT_TRUE(frame->statusLine().tmrTimer->isActive());
    // The timer's handler is called directly rather than waiting out the interval. It clears the
    // notice, shows the label with Ready again and stops the timer.
    frame->statusLine().tmrTimer_Timer();
    EXPECT_TRUE(frame->lblSimple().isEmpty());
    EXPECT_FALSE(frame->statusLine().lblStatusLabel[0]->isHidden());
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
    EXPECT_FALSE(frame->statusLine().tmrTimer->isActive());
}

TEST_F(FrameStartupTest, TheTitleFollowsTheActiveDocumentsCaption)
{
    writeFile(QStringLiteral("a.rtf"), "{\\rtf1 hello}");
    frmMain *frame = start({QStringLiteral("penwhistle.qelapp"), path(QStringLiteral("a.rtf"))});
    ASSERT_NE(frame, nullptr);
    // processEvents runs pending events before each title check, so the title has followed the
    // latest change.
    QCoreApplication::processEvents();
    DocumentWindow *first = frame->ActiveForm();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Penwhistle - [a.rtf]"));

    // Typing through the text cursor marks the document changed, and its caption gains a star.
    first->rtfText->textCursor().insertText(QStringLiteral("x"));
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Penwhistle - [a.rtf*]"));

    frame->LoadNewDoc();
    QCoreApplication::processEvents();
    // LoadNewDoc makes "untitled 2" the active, maximized window, and the title follows it.
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Penwhistle - [untitled 2]"));

    frame->documents().setActiveSubWindow(frame->documents().subWindowList(QMdiArea::CreationOrder).first());
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->ActiveForm(), first);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Penwhistle - [a.rtf*]"));

    // once no document is maximized the frame carries its own name alone
    frame->documents().activeSubWindow()->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Penwhistle"));
}
