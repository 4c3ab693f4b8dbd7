/*
 * Tests the session log, which writes stamped entries to penwhistle.log in the fixture's folder
 * only while `g.bLoggingEnabled` is set. The fake clock gives every entry the same stamp, so whole
 * files can be compared. When the log cannot be opened, a box offers Ignore (answer 1) or Disable
 * Logging (answer 2). Disable turns logging off in memory and in the preferences. Ignore keeps the
 * entry for the next write that works.
 */
#include "penwhistle/core/SessionLog.h"

#include "tests/penwhistle/CoreFixture.h"

#include <QDir>
#include <QLocale>

using namespace penwhistle;
using penwhistle::fakes::CoreFixture;

class SessionLogTest : public CoreFixture
{
};

TEST(SessionLogStamp, WritesDayMonthYearAndHundredths)
{
    // The stamp is day-month-year, then the time with hundredths of a second, using C-locale month
    // names.
    EXPECT_EQ(SessionLog::timeStamp(fakes::fixedTime(), QLocale::c()), QStringLiteral("05-Mar-2024 14:07:09.45"));
}

TEST_F(SessionLogTest, NothingIsWrittenWhileLoggingIsOff)
{
    core->WriteLog(QStringLiteral("entry"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("penwhistle.log"))));
}

TEST_F(SessionLogTest, TheFileHoldsTheHeaderAndStampedEntries)
{
    core->g.bLoggingEnabled = true;
    core->WriteLog(QStringLiteral("first"));
    EXPECT_EQ(readFile(QStringLiteral("penwhistle.log")),
        QByteArray("Log for VORNA Penwhistle version 3.0.47\r\n05-Mar-2024 14:07:09.45: first\r\n"));
    // A multi-line entry gets one stamp and is written as it stands, followed by a CRLF.
    core->WriteLog(QStringLiteral("two\r\nlines"));
    EXPECT_EQ(readFile(QStringLiteral("penwhistle.log")),
        QByteArray("Log for VORNA Penwhistle version 3.0.47\r\n05-Mar-2024 14:07:09.45: first\r\n"
                   "05-Mar-2024 14:07:09.45: two\r\nlines\r\n"));
}

// a folder in the log's place cannot be opened for writing, even by root
TEST_F(SessionLogTest, DisableLoggingStopsTheBoxesAfterOne)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("penwhistle.log")));
    core->prefs().strPrefs = PrefsStore::defaultText();
    core->g.bLoggingEnabled = true;
    // Answer 2 is the second caption, "&Disable Logging".
    presenter.answers = {2};
    core->WriteLog(QStringLiteral("entry"));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("Could not write to log file because it is read-only."));
    EXPECT_EQ(presenter.shown[0].captions[1], QStringLiteral("&Disable Logging"));
    EXPECT_EQ(presenter.shown[0].captions[0], QStringLiteral("&Ignore"));
    EXPECT_FALSE(core->g.bLoggingEnabled);
    EXPECT_TRUE(core->prefs().strPrefs.contains(QStringLiteral("LoggingEnabled:<0>")));
    // Once logging is off, a failing write opens no box, so the count stays at 1.
    core->WriteLog(QStringLiteral("later"));
    EXPECT_EQ(presenter.shown.size(), 1u);
}

TEST_F(SessionLogTest, IgnoreKeepsTheEntryForTheNextWriteThatWorks)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("penwhistle.log")));
    core->prefs().strPrefs = PrefsStore::defaultText();
    core->g.bLoggingEnabled = true;
    presenter.answers = {1};
    core->WriteLog(QStringLiteral("kept"));
    // the box's own preference reads are logged too; none of them opens a second box
    EXPECT_EQ(presenter.shown.size(), 1u);
    ASSERT_TRUE(QDir(folder.path()).rmdir(QStringLiteral("penwhistle.log")));
    core->WriteLog(QStringLiteral("next"));
    const QByteArray log = readFile(QStringLiteral("penwhistle.log"));
    EXPECT_TRUE(log.contains(": kept\r\n"));
    // Among the kept entries are the box's own preference reads, and these reach the file once a
    // write works.
    EXPECT_TRUE(log.contains(": pref.UseSystemMsgBox=0\r\n"));
    EXPECT_TRUE(log.endsWith(": next\r\n"));
    EXPECT_TRUE(core->g.bLoggingEnabled);
}
