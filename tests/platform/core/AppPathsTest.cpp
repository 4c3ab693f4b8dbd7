/*
 * Checks how AppPaths finds the program folder and joins names onto it. A folder set for testing
 * takes the place of the executable's folder until TearDown clears it with an empty text. Each
 * join turns backslashes into slashes; writable paths use the program folder only when it can be
 * used, and making it current changes the process's working folder.
 */
#include "platform/core/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qel;

class AppPathsTest : public ::testing::Test
{
protected:
    // The next test's first check expects the executable's folder again, which holds only once the
    // override is cleared here.
    void TearDown() override { AppPaths::setProgramFolderForTesting({}); }
};

TEST_F(AppPathsTest, ProgramFolderIsTheExecutablesFolderWithoutTrailingSeparator)
{
    EXPECT_EQ(AppPaths::programFolder(), QCoreApplication::applicationDirPath());
    AppPaths::setProgramFolderForTesting(QStringLiteral("/opt/qel/"));
    EXPECT_EQ(AppPaths::programFolder(), QStringLiteral("/opt/qel"));
}

TEST_F(AppPathsTest, TextsWithBackslashesJoinAsPaths)
{
    AppPaths::setProgramFolderForTesting(QStringLiteral("/opt/qel"));
    EXPECT_EQ(AppPaths::programPath(QStringLiteral("\\Output WAV\\Output1.WAV")), QStringLiteral("/opt/qel/Output WAV/Output1.WAV"));
    EXPECT_EQ(AppPaths::programPath(QStringLiteral("/simpleQEL/Spanish/Diveviveve.qelapp")),
              QStringLiteral("/opt/qel/simpleQEL/Spanish/Diveviveve.qelapp"));
    // A name with no leading separator is appended as it stands, with no slash put between it and
    // the folder.
    EXPECT_EQ(AppPaths::programPath(QStringLiteral("qeldata.qel")), QStringLiteral("/opt/qelqeldata.qel"));
}

TEST_F(AppPathsTest, MakingTheProgramFolderCurrentResolvesRelativeNamesThere)
{
    QTemporaryDir folder;
    const QString before = QDir::currentPath();
    AppPaths::setProgramFolderForTesting(folder.path());
    ASSERT_TRUE(AppPaths::makeProgramFolderCurrent());
    // Compared as canonical paths, so a link in the temporary folder's path is not taken for a
    // difference; the working folder is put back after, as the whole test process shares it.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(folder.path()).canonicalPath());
    QDir::setCurrent(before);
}

TEST_F(AppPathsTest, WritablePathFallsBackToTheUserDataFolder)
{
    QTemporaryDir folder;
    AppPaths::setProgramFolderForTesting(folder.path());
    EXPECT_EQ(AppPaths::writablePath(QStringLiteral("\\prefs.prf")), folder.path() + QStringLiteral("/prefs.prf"));
    AppPaths::setProgramFolderForTesting(QStringLiteral("/nonexistent-qel-folder"));
    // A folder that does not exist is not used; the check says only that the answer lies
    // elsewhere, not where.
    EXPECT_FALSE(AppPaths::writablePath(QStringLiteral("\\prefs.prf")).startsWith(QStringLiteral("/nonexistent-qel-folder")));
}
