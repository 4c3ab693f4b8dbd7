/*
 * Checks startMainWindow, which loads the word list into frmMain. It either shows the window or
 * returns ExitCannotOpenDatabase after one critical box from the injected message box. The cases
 * cover a missing file, a non-SQLite file, a database without EngToMalay and a readable list.
 * startShowFromEnvironment and databasePath are checked too. Each case builds its own temporary
 * folder, fake box, Services and window, so no state passes from one case to the next.
 */
#include "dictionary/Start.h"

#include "dictionary/frmMain.h"
#include "platform/core/AppPaths.h"
#include "tests/dictionary/TempWordList.h"
#include "tests/support/FakeMessageBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace diveviveve;
using namespace diveviveve::testing;

namespace {

// Describes one unopenable-file case. name labels the trace, and driverText is a piece of the
// driver's message that the prompt must carry.
struct StartCase
{
    const char *name;
    QByteArray content; // bytes of span.qel; a null array leaves the file missing
    QString driverText;
};

} // namespace

TEST(DiveviveveStart, AWordListThatCannotBeOpenedEndsTheProgramAndCreatesNothing)
{
    // 4096 bytes of 'x' give a file that exists but is not an SQLite database.
    const StartCase cases[] = {
        {"missing", QByteArray(), QStringLiteral("Could not find file")},
        {"not a database", QByteArray(4096, 'x'), QStringLiteral("not a database")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("span.qel"));
        // A null array writes nothing, so the missing case leaves no file. An empty but non-null
        // array would still create one.
        if (!c.content.isNull()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        qel::test::FakeMessageBox messageBox(QStringLiteral("Diveviveve"));
        Services services {messageBox};
        frmMain window(services, path);

        // A failed open must leave the window hidden and show exactly one Critical box. That box
        // is titled Diveviveve, names the file in native separators and quotes the driver.
        EXPECT_EQ(startMainWindow(window, StartShow::Normal), ExitCannotOpenDatabase);
        EXPECT_FALSE(window.isVisible());
        ASSERT_EQ(messageBox.shown.size(), 1u);
        const qel::MessageRequest &box = messageBox.shown.front();
        EXPECT_EQ(box.title, QStringLiteral("Diveviveve"));
        EXPECT_EQ(box.icon, qel::MsgIcon::Critical);
        EXPECT_TRUE(box.prompt.contains(QDir::toNativeSeparators(path))) << box.prompt.toStdString();
        EXPECT_TRUE(box.prompt.contains(c.driverText)) << box.prompt.toStdString();
        // Opening must not create the missing file or any side file. The folder ends with as many
        // files as the case wrote, 0 or 1.
        EXPECT_EQ(QFile::exists(path), !c.content.isNull());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), c.content.isNull() ? 0 : 1);
    }
}

TEST(DiveviveveStart, AWordListWithoutItsTableEndsTheProgram)
{
    // This fixture yields a database without an EngToMalay table, and the prompt must name that
    // table.
    TempWordList list(QStringLiteral("span-empty-file.sql"));
    ASSERT_TRUE(list.isValid());
    qel::test::FakeMessageBox messageBox(QStringLiteral("Diveviveve"));
    Services services {messageBox};
    frmMain window(services, list.path());
    EXPECT_EQ(startMainWindow(window, StartShow::Normal), ExitCannotOpenDatabase);
    ASSERT_EQ(messageBox.shown.size(), 1u);
    EXPECT_TRUE(messageBox.shown.front().prompt.contains(QStringLiteral("EngToMalay")));
}

TEST(DiveviveveStart, AReadableWordListShowsTheWindowNormallyOrMinimizedWhenAsked)
{
    for (const StartShow show : {StartShow::Normal, StartShow::Minimized}) {
        TempWordList list;
        ASSERT_TRUE(list.isValid());
        qel::test::FakeMessageBox messageBox(QStringLiteral("Diveviveve"));
        Services services {messageBox};
        frmMain window(services, list.path());
        // Success returns 0 and shows the window, minimized only for StartShow::Minimized, with no
        // message box.
        EXPECT_EQ(startMainWindow(window, show), 0);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.isMinimized(), show == StartShow::Minimized);
        EXPECT_TRUE(messageBox.shown.empty());
    }
}

TEST(DiveviveveStart, OnlyQelStartMinimizedOneAsksForAMinimizedStart)
{
    // Only the exact value "1" asks for a minimized start; "0", an empty value and "yes" do not.
    const std::pair<const char *, StartShow> cases[]
        = {{"1", StartShow::Minimized}, {"0", StartShow::Normal}, {"", StartShow::Normal}, {"yes", StartShow::Normal}};
    for (const auto &[value, show] : cases) {
        SCOPED_TRACE(value);
        qputenv("QEL_START_MINIMIZED", value);
        EXPECT_EQ(startShowFromEnvironment(), show);
    }
    // Unsetting the variable checks the unset case and also leaves no value behind for later
    // tests.
    qunsetenv("QEL_START_MINIMIZED");
    EXPECT_EQ(startShowFromEnvironment(), StartShow::Normal);
}

TEST(DiveviveveStart, TheWordListLiesBesideTheProgramFile)
{
    // The program folder is overridden here and then set back to an empty string, so later tests
    // are not bound to this path.
    qel::AppPaths::setProgramFolderForTesting(QStringLiteral("/suite/simpleQEL/Spanish"));
    EXPECT_EQ(databasePath(), QStringLiteral("/suite/simpleQEL/Spanish/span.qel"));
    qel::AppPaths::setProgramFolderForTesting(QString());
}
