/*
 * Tests the main window's launch buttons, the Simple Mode question, the tray menu and the learning
 * section window. LaunchTest replaces the process starter with RecordingStarter before the window
 * loads. Each start is then recorded with its program, arguments, working folder and environment,
 * and succeeds or fails as the test sets. RealStartTest puts the real detached starter back and
 * installs small shell scripts that leave marker files when they run. The question window,
 * frmConfirm2, is looked for among the application's top-level widgets.
 */
#include "controls/qelButton/qelButton.h"
#include "platform/core/AppPaths.h"
#include "platform/shell/ProcessStarter.h"
#include "tests/translator/TranslatorFixture.h"
#include "translator/launch/Launcher.h"
#include "translator/launch/frmConfirm2.h"
#include "translator/learning/frmtense.h"
#include "translator/tray/frmTray.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace translator::test {

namespace {

struct RecordingStarter final : qel::ProcessStarter
{
    struct Start
    {
        QString program;
        QStringList arguments;
        QString folder;
        QStringList environment;
    };
    std::vector<Start> starts;
    // The result returned for every recorded start; it is false unless a test sets it.
    bool succeeds = false;
    bool startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder,
        const QStringList &environment) override
    {
        starts.push_back({program, arguments, workingFolder, environment});
        return succeeds;
    }
};

class LaunchTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The starter is installed before loadWindow, which runs next. m_services owns the
        // starter, and m_starter keeps a plain pointer to it for the checks.
        auto starter = std::make_unique<RecordingStarter>();
        m_starter = starter.get();
        m_services->processes = std::move(starter);
        writeStandardDatabase(m_folder.path());
        ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    }

    qelButton *button(const char *name) const { return m_window->findChild<qelButton *>(QString::fromLatin1(name)); }
    frmConfirm2 *confirmation() const
    {
        // Returns the first frmConfirm2 among the top-level widgets, or null when none is open.
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<frmConfirm2 *>(window))
                return dialog;
        return nullptr;
    }
    int confirmations() const
    {
        int count = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            count += qobject_cast<frmConfirm2 *>(window) ? 1 : 0;
        return count;
    }

    RecordingStarter *m_starter = nullptr;
};

} // namespace

TEST_F(LaunchTest, EachLaunchButtonStartsItsProgramFileInItsOwnFolderWithoutArguments)
{
    const std::pair<const char *, const char *> cases[] = {
        {"qelButton30", "simpleQEL/Japanese - not ADO/Diveviveve.qelapp"},
        {"qelButton31", "simpleQEL/Chinese - not ADO/Diveviveve.qelapp"},
        {"qelButton32", "simpleQEL/Germany/Diveviveve.qelapp"},
        {"qelButton33", "simpleQEL/Spanish/Diveviveve.qelapp"},
        {"qelButton34", "simpleQEL/French/Diveviveve.qelapp"},
        {"qelButton35", "simpleQEL/Arabic - not ADO/Diveviveve.qelapp"},
        {"qelButton36", "simpleQEL/Latin/Diveviveve.qelapp"},
        {"qelButton6", "app/mp3_to_WAV/mp3WAV.qelapp"},
        {"qelButton9", "app/Virezaderir/penwhistle.qelapp"},
    };
    for (const auto &[name, path] : cases) {
        SCOPED_TRACE(name);
        m_starter->starts.clear();
        ASSERT_NE(button(name), nullptr);
        emit button(name)->Click();
        ASSERT_EQ(m_starter->starts.size(), 1u);
        const auto &start = m_starter->starts.front();
        // Paths are relative to the temporary program folder. The expected working folder is the
        // program's path cut before its last slash.
        const QString expected = m_folder.path() + u'/' + QString::fromLatin1(path);
        EXPECT_EQ(start.program, expected);
        EXPECT_TRUE(start.arguments.isEmpty());
        EXPECT_EQ(start.folder, expected.section(u'/', 0, -2));
        // The start hint reaches the program through its environment, not as an argument.
        EXPECT_TRUE(start.environment.contains(QStringLiteral("QEL_START_MINIMIZED=1")));
    }
    EXPECT_EQ(m_quits, 0);
}

TEST_F(LaunchTest, SimpleModeNoHidesTheQuestionAndChangesNothingElse)
{
    m_window->show();
    // mnutray asks the question modally; vbButton4 asks the same question modeless.
    control<QAction>("mnutray")->trigger();
    frmConfirm2 *dialog = confirmation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("QEL Diveviveve"));
    EXPECT_TRUE(dialog->Label1->text().startsWith(QStringLiteral("Are you sure you want to switch to -Simple Mode-?")));
    EXPECT_EQ(dialog->qelButton1->Caption(), QStringLiteral("Yes"));
    EXPECT_EQ(dialog->qelButton2->Caption(), QStringLiteral("No"));
    // both themed; without a theme "Yes" draws in style 6 and "No" in style 1
    EXPECT_EQ(dialog->qelButton1->Style(), 6);
    EXPECT_EQ(dialog->qelButton2->Style(), 6);
    EXPECT_EQ(dialog->qelButton1->NonThemeStyle(), 6);
    EXPECT_EQ(dialog->qelButton2->NonThemeStyle(), 1);

    // qelButton2 is No: it hides the dialog and ends its modal state without starting anything or
    // quitting.
    emit dialog->qelButton2->Click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(m_starter->starts.empty());
    EXPECT_EQ(m_quits, 0);
    // the window stays loaded and is shown again, the same one
    emit control<qelButton>("vbButton4")->Click();
    // The dialog is kept after No and reused, and vbButton4 shows it modeless this time.
    EXPECT_EQ(confirmation(), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::NonModal);
}

TEST_F(LaunchTest, SimpleModeYesEndsTheTranslatorOnlyWhenTheSimpleTranslatorStarted)
{
    // A failed start and then a successful one, both run against the same window.
    for (const bool succeeds : {false, true}) {
        SCOPED_TRACE(succeeds);
        m_starter->starts.clear();
        m_messages->shown.clear();
        m_starter->succeeds = succeeds;
        const int quitsBefore = m_quits;
        emit control<qelButton>("vbButton4")->Click();
        frmConfirm2 *dialog = confirmation();
        ASSERT_NE(dialog, nullptr);
        emit dialog->qelButton1->Click();
        ASSERT_EQ(m_starter->starts.size(), 1u);
        // The simple translator is looked for at the root of the program folder.
        EXPECT_EQ(m_starter->starts.front().program, m_folder.path() + QStringLiteral("/translator-simple.qelapp"));
        EXPECT_TRUE(m_starter->starts.front().arguments.isEmpty());
        EXPECT_FALSE(dialog->isVisible());
        if (succeeds) {
            // Only a simple translator that has started ends this one, with one quit and no
            // message.
            EXPECT_EQ(m_quits, quitsBefore + 1);
            EXPECT_TRUE(m_messages->shown.empty());
        } else {
            // the user is told, and the translator with its searches stays
            EXPECT_EQ(m_quits, quitsBefore);
            ASSERT_EQ(m_messages->shown.size(), 1u);
            EXPECT_EQ(m_messages->shown.front().prompt, QStringLiteral("Simple Mode translator is not installed."));
            EXPECT_EQ(m_messages->shown.front().icon, qel::MsgIcon::Exclamation);
        }
    }
}

TEST_F(LaunchTest, ModalAndModelessRequestsShareOneQuestionWindow)
{
    // opened modeless, then asked for modally: the open window comes to the front as it is
    emit control<qelButton>("vbButton4")->Click();
    control<QAction>("mnutray")->trigger();
    // The second request brings the open window forward instead of opening another, and the window
    // keeps the modality it was first shown with. The same holds the other way round below.
    EXPECT_EQ(confirmations(), 1);
    EXPECT_EQ(confirmation()->windowModality(), Qt::NonModal);
    EXPECT_TRUE(confirmation()->isVisible());
    emit confirmation()->qelButton2->Click();

    // opened modally, then asked for modeless
    control<QAction>("mnutray")->trigger();
    emit control<qelButton>("vbButton4")->Click();
    EXPECT_EQ(confirmations(), 1);
    EXPECT_EQ(confirmation()->windowModality(), Qt::ApplicationModal);
    emit confirmation()->qelButton2->Click();
}

TEST_F(LaunchTest, TrayFileMenuShowsHidesAndEnds)
{
    frmTray *tray = control<frmTray>("frmTray");
    m_window->show();
    // swtc hides the window without quitting, mopen shows it again, and exit asks the application
    // to quit once.
    tray->swtc->trigger();
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(m_quits, 0);
    tray->mopen->trigger();
    EXPECT_TRUE(m_window->isVisible());
    tray->exit->trigger();
    EXPECT_EQ(m_quits, 1);
}

TEST_F(LaunchTest, CtrlCInTheMainWindowStaysCopy)
{
    m_window->show();
    m_window->activateWindow();
    // Keys are sent only once the window is active, so a live shortcut would actually fire and be
    // counted.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    int opened = 0;
    QObject::connect(control<frmTray>("frmTray")->mopen, &QAction::triggered, m_window.get(), [&opened] { ++opened; });
    control<QLineEdit>("txtSearch")->setFocus();
    // Ctrl+C is mopen's shortcut in the tray menu, but in the search box it must stay copy. Ctrl+M
    // and Ctrl+E on the window must not open it, hide it or quit.
    QTest::keyClick(control<QLineEdit>("txtSearch"), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(m_window.get(), Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(m_window.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_quits, 0);
    // the shortcuts are still shown in the menu
    EXPECT_EQ(control<frmTray>("frmTray")->mopen->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
}

TEST_F(LaunchTest, OpenLearningSectionShowsOneSectionWindowWithoutOwner)
{
    control<QAction>("adsa")->trigger();
    // The action is triggered twice but must leave a single section window.
    control<QAction>("adsa")->trigger();
    std::vector<frmtense *> sections;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *section = qobject_cast<frmtense *>(window))
            sections.push_back(section);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_TRUE(sections.front()->isVisible());
    // The section window has no parent, so it is a top-level window of its own.
    EXPECT_EQ(sections.front()->parentWidget(), nullptr);
    // it closes with the main window
    QPointer<frmtense> section = sections.front();
    // Destroying the main window must take the section window with it, although it is not its
    // parent. The QPointer becomes null once the section window is deleted.
    m_window.reset();
    EXPECT_TRUE(section.isNull());
}

// The real starter, with small marker programs in the temporary program folder.
class RealStartTest : public LaunchTest
{
protected:
    void SetUp() override
    {
        LaunchTest::SetUp();
        // The recording starter is replaced by the real detached starter. The tests here look at
        // files the started programs write.
        m_services->processes = std::make_unique<qel::DetachedProcessStarter>();
    }

    // A program that notes its argument count, working folder and start hint in a file of its own folder.
    void installMarker(const QString &relPath)
    {
        const QString path = m_folder.path() + relPath;
        ASSERT_TRUE(QDir().mkpath(path.section(u'/', 0, -2)));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The script writes a temporary file and then renames it, so a test polling for
        // started-*.txt never reads half a file. $$, the shell's process id, keeps the files of
        // two runs apart.
        file.write("#!/bin/sh\n"
                   "out=\"started-$$\"\n"
                   "{ echo \"args=$#\"; echo \"folder=$(pwd)\"; echo \"hint=$QEL_START_MINIMIZED\"; } > \"$out.tmp\"\n"
                   "mv \"$out.tmp\" \"$out.txt\"\n");
        file.close();
        // The starter needs execute permission on the script to run it directly.
        ASSERT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser));
    }

    QStringList markers(const QString &folder) const
    {
        // Only finished markers match, because the temporary files end in .tmp.
        return QDir(m_folder.path() + folder).entryList({QStringLiteral("started-*.txt")}, QDir::Files);
    }
};

TEST_F(RealStartTest, EachClickStartsOneProcessWithNoArgumentsInItsOwnFolder)
{
    const std::pair<const char *, const char *> cases[] = {
        {"qelButton33", "/simpleQEL/Spanish"},
        {"qelButton30", "/simpleQEL/Japanese - not ADO"}, // blanks in the path stay one program path
    };
    for (const auto &[name, folder] : cases) {
        SCOPED_TRACE(name);
        const QString relFolder = QString::fromLatin1(folder);
        installMarker(relFolder + QStringLiteral("/Diveviveve.qelapp"));
        // Two clicks must start two processes, each leaving one marker.
        emit button(name)->Click();
        emit button(name)->Click();
        // The processes run detached, so the test waits up to 20 seconds for both markers.
        ASSERT_TRUE(QTest::qWaitFor([&] { return markers(relFolder).size() == 2; }, 20000));
        for (const QString &marker : markers(relFolder)) {
            QFile file(m_folder.path() + relFolder + u'/' + marker);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            EXPECT_TRUE(text.contains(QStringLiteral("args=0\n"))) << text.toStdString();
            // pwd reports the resolved folder, so it is compared with the canonical path of the
            // temporary folder, which may pass through a symbolic link.
            EXPECT_TRUE(text.contains(QStringLiteral("folder=") + QDir(m_folder.path() + relFolder).canonicalPath()))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("hint=1\n"))) << text.toStdString();
        }
    }
    // the translator's own environment is left as it was
    EXPECT_FALSE(qEnvironmentVariableIsSet("QEL_START_MINIMIZED"));
}

TEST_F(RealStartTest, AMissingOrUnstartableProgramIsNamedInOneMessage)
{
    // French is not installed; the converter's file is there but cannot run
    QDir().mkpath(m_folder.path() + QStringLiteral("/app/mp3_to_WAV"));
    QFile notAProgram(m_folder.path() + QStringLiteral("/app/mp3_to_WAV/mp3WAV.qelapp"));
    ASSERT_TRUE(notAProgram.open(QIODevice::WriteOnly));
    // The file exists but is not a program, which must give a different message from a file that
    // is missing.
    notAProgram.write("plain text");
    notAProgram.close();
    const std::pair<const char *, const char *> cases[] = {
        {"qelButton34", "Diveviveve French is not installed."},
        {"qelButton6", "MP3toWAV Converter could not be started."},
        {"qelButton9", "penwhistle is not installed."},
    };
    for (const auto &[name, message] : cases) {
        SCOPED_TRACE(name);
        m_messages->shown.clear();
        emit button(name)->Click();
        // Each failing click reports exactly once. After all three, nothing has quit and the
        // search box is still enabled.
        ASSERT_EQ(m_messages->shown.size(), 1u);
        EXPECT_EQ(m_messages->shown.front().prompt, QString::fromLatin1(message));
    }
    EXPECT_EQ(m_quits, 0);
    EXPECT_TRUE(control<QLineEdit>("txtSearch")->isEnabled());
}

TEST_F(RealStartTest, SimpleModeYesEndsTheTranslatorOnceTheSimpleTranslatorRuns)
{
    emit control<qelButton>("vbButton4")->Click();
    emit confirmation()->qelButton1->Click();
    // Without translator-simple.qelapp the start fails, the translator stays open, and one message
    // tells the user.
    EXPECT_EQ(m_quits, 0);
    ASSERT_EQ(m_messages->shown.size(), 1u);

    installMarker(QStringLiteral("/translator-simple.qelapp"));
    emit control<qelButton>("vbButton4")->Click();
    emit confirmation()->qelButton1->Click();
    // Once the marker is installed the start succeeds and the translator quits with no new
    // message. The marker then appears at the root of the program folder.
    EXPECT_EQ(m_quits, 1);
    EXPECT_EQ(m_messages->shown.size(), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return markers(QString()).size() == 1; }, 20000));
}

} // namespace translator::test
