/*
 * Tests how the main window's load handler starts up: the state that a good database leaves on
 * menus, buttons, boxes and tabs, and how each start-up failure ends. The fixture's loadWindow
 * runs the handler and returns its LoadResult, while the fake message and instance services record
 * what the handler asked for. The failure test runs a table of cases against one fixture,
 * resetting the database file, the named SQL connection, the recorded messages and the instance
 * flag before each case.
 */
#include "tests/translator/TranslatorFixture.h"

#include "controls/qelButton/qelButton.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>

#include <functional>

using namespace translator;
using namespace translator::test;

TEST_F(MainWindowTest, TheLoadHandlerSetsTheStartingState)
{
    writeStandardDatabase(m_folder.path());
    // The working directory is moved elsewhere first, so the later check proves that the handler
    // itself changes into the data folder.
    QDir::setCurrent(QDir::tempPath());
    ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);

    EXPECT_EQ(control<QPlainTextEdit>("txtWord")->toPlainText(), QStringLiteral("English - Indonesia"));
    EXPECT_TRUE(control<QAction>("mnuEnglish")->isChecked());
    EXPECT_FALSE(control<QAction>("mnuIndonesia")->isChecked());
    EXPECT_TRUE(control<QAction>("opt1")->isChecked());
    EXPECT_FALSE(control<QAction>("opt2")->isChecked());
    EXPECT_TRUE(control<qelButton>("qelButton40")->isVisibleTo(m_window.get()));
    EXPECT_FALSE(control<qelButton>("cmdSearch2")->isVisibleTo(m_window.get()));
    // The output file path is built from the data folder, and its separator is a forward slash.
    EXPECT_EQ(
        control<QLineEdit>("txtMessageFileName")->text(), m_folder.path() + QStringLiteral("/Output WAV/Output1.WAV"));
    EXPECT_FALSE(control<qel::WebPane>("irregular")->isVisibleTo(m_window.get()));
    EXPECT_FALSE(control<QProgressBar>("ProgressBar3")->isVisibleTo(m_window.get()));
    EXPECT_FALSE(control<QProgressBar>("ProgressBar4")->isVisibleTo(m_window.get()));
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(m_folder.path()).canonicalPath());
    // The instance service must be asked exactly once, and only under this one name.
    EXPECT_EQ(m_instance->asked, QStringList {"QELSystray"});
    EXPECT_TRUE(m_messages->shown.empty());
    // Every tab control starts on its first page; the object name in the failure message says
    // which one did not.
    for (QTabWidget *tabs :
        {control<QTabWidget>("TabControl1"), control<QTabWidget>("TabControl2"), control<QTabWidget>("TabControl3"),
            control<QTabWidget>("TabControl4"), control<QTabWidget>("TabControl5")})
        EXPECT_EQ(tabs->currentIndex(), 0) << tabs->objectName().toStdString();
}

TEST_F(MainWindowTest, StartUpFailuresShowOneMessageAndEndWithoutCreatingAFile)
{
    // One start-up failure: how to prepare the folder, whether another instance claims to run, and
    // the message text, icon, load result and exit status that must follow.
    struct Case
    {
        const char *name;
        bool otherInstance;
        std::function<void(const QString &)> prepare;
        QString expectedText;
        qel::MsgIcon icon;
        frmQuorvendal::LoadResult result;
        int exitStatus;
    };
    const QString database = m_folder.filePath(QStringLiteral("qeldata.qel"));
    const Case cases[] = {
        {"another instance runs", true, [](const QString &folder) { writeStandardDatabase(folder); },
         QStringLiteral("Translator already runing on your system!"), qel::MsgIcon::Exclamation,
         frmQuorvendal::LoadResult::End, 0},
        {"database missing", false, [](const QString &) {}, QStringLiteral("qeldata.qel"), qel::MsgIcon::Critical,
         frmQuorvendal::LoadResult::Failed, 1},
        {"not a database", false,
         [](const QString &folder) {
             // A 2048-byte file of one repeated character exists but is no SQLite file, so opening
             // it must fail with SQLite's "not a database" error.
             QFile file(folder + QStringLiteral("/qeldata.qel"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(2048, 'g'));
         },
         QStringLiteral("not a database"), qel::MsgIcon::Critical, frmQuorvendal::LoadResult::Failed, 1},
        {"a table missing", false,
         [](const QString &folder) {
             // A valid word file with one table dropped, so only the check for that table can
             // fail; the message has to name the missing table.
             writeWordDatabase(folder, {{1, "book", "buku"}}, {});
             QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dropper"));
             db.setDatabaseName(folder + QStringLiteral("/qeldata.qel"));
             db.open();
             QSqlQuery(db).exec(QStringLiteral("DROP TABLE IndoToEng"));
             db.close();
         },
         QStringLiteral("IndoToEng"), qel::MsgIcon::Critical, frmQuorvendal::LoadResult::Failed, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, because one case's file must not feed the next.
        QFile::remove(database);
        // The named connection from the previous pass is removed, so the case that drops a table
        // can register it again without clashing.
        QSqlDatabase::removeDatabase(QStringLiteral("dropper"));
        c.prepare(m_folder.path());
        // Taken after preparing, so the final check proves that a failed load neither creates a
        // missing file nor deletes an existing one.
        const bool existedBefore = QFile::exists(database);
        m_messages->shown.clear();
        // Only the first case sets this flag, so every other case must clear it again or the
        // instance check would end them all.
        m_instance->running = c.otherInstance;

        const frmQuorvendal::LoadResult result = loadWindow();
        EXPECT_EQ(result, c.result);
        // exitStatusOf maps End to 0 and Failed to 1, as the table expects.
        EXPECT_EQ(exitStatusOf(result), c.exitStatus);
        ASSERT_EQ(m_messages->shown.size(), 1u);
        EXPECT_TRUE(m_messages->shown[0].prompt.contains(c.expectedText)) << m_messages->shown[0].prompt.toStdString();
        // a database failure names the file it could not open
        if (result == frmQuorvendal::LoadResult::Failed) {
            EXPECT_TRUE(m_messages->shown[0].prompt.contains(database)) << m_messages->shown[0].prompt.toStdString();
        }
        EXPECT_EQ(m_messages->shown[0].title, QStringLiteral("qelDictionary"));
        EXPECT_EQ(m_messages->shown[0].icon, c.icon);
        EXPECT_EQ(m_messages->shown[0].buttons, qel::MsgButtons::OkOnly);
        // A start-up failure must never leave the main window on screen.
        EXPECT_FALSE(m_window->isVisible());
        EXPECT_EQ(QFile::exists(database), existedBefore);
    }
}
