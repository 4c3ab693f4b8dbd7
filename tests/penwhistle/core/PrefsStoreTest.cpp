/*
 * Tests the preference store, which keeps all preferences as one text of `Key:<value>` entries
 * joined by CRLF and writes it to prefs.prf in the fixture's folder. `Pref` takes a mode byte by
 * reference: 0 reads and 1 writes, and the store sets it to 2 when it had to add the entry. The
 * file tests cover what happens on a first load, on a round trip, with an unusually cased file
 * name, with a read-only file and with a folder where the file should be. The last test covers the
 * twip unit chosen by the scale mode.
 */
#include "penwhistle/core/PrefsStore.h"

#include "tests/penwhistle/CoreFixture.h"

#include <QDir>

using namespace penwhistle;
using penwhistle::fakes::CoreFixture;

class PrefsStoreTest : public CoreFixture
{
};

TEST_F(PrefsStoreTest, FirstLoadWritesTheDefaultsInOrder)
{
    // With no file present, loading writes the default text, which is 33 CRLF-ended lines in a
    // fixed order.
    core->prefs().LoadPrefs();
    const QByteArray bytes = readFile(QStringLiteral("prefs.prf"));
    EXPECT_TRUE(bytes.startsWith("SaveWorkspace:<0>\r\nDefSymbolMatic:<1>\r\nAutoReplaceStraightQuotes:<0>\r\n"));
    EXPECT_TRUE(bytes.endsWith("AutoLigatures:<1>\r\nScaleMode:<0>\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 33);
    EXPECT_TRUE(bytes.contains("\r\nRecent5:<>\r\nIconDir:<[Default]>\r\nIconExt:<gif>\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nNoParse.iconsd:<0>\r\nDebugErrorTrap:<0>\r\n"));
}

TEST_F(PrefsStoreTest, LoadAndSaveLeaveAWellFormedFileAsItWas)
{
    // The trailing blank line in the input is dropped, and the saved file must equal the input
    // without it.
    writeFile(QStringLiteral("prefs.prf"), "SaveWorkspace:<1>\r\nRecent1:</x/a.rtf>\r\n\r\n");
    core->prefs().LoadPrefs();
    EXPECT_EQ(core->prefs().get(QStringLiteral("Recent1")), QStringLiteral("/x/a.rtf"));
    core->prefs().SavePrefs();
    EXPECT_EQ(readFile(QStringLiteral("prefs.prf")), QByteArray("SaveWorkspace:<1>\r\nRecent1:</x/a.rtf>\r\n"));
}

TEST_F(PrefsStoreTest, PrefGetsSetsAndCreatesEntries)
{
    struct Case
    {
        const char *name;
        std::uint8_t mode;
        const char *key;
        const char *value;
        const char *result;
        std::uint8_t modeAfter;
        const char *entry; // how the key's entry then reads in the held text
    };
    // `mode` is the input mode and `modeAfter` is what `Pref` leaves in it. `entry` is a substring
    // that must then be in the held text. A new entry is appended after a CRLF, which is why the
    // created cases start with "\r\n".
    const Case cases[] = {
        {"get of a key with an empty value default", 0, "WordCountDelay", "", "0", 0, "WordCountDelay:<0>"},
        {"get of a missing key with an empty default", 0, "Missing", "", "0", 2, "\r\nMissing:<0>"},
        {"get of a missing key with a default", 0, "Width", "12", "12", 2, "\r\nWidth:<12>"},
        {"set changes only that entry", 1, "RecentFiles", "0", "", 1, "RecentFiles:<0>"},
        {"set to empty leaves an empty value", 1, "Recent1", "", "", 1, "Recent1:<>"},
        {"set of a missing key creates it", 1, "NewKey", "v", "v", 2, "\r\nNewKey:<v>"},
        {"set of a missing key to empty keeps it empty", 1, "Path", "", "", 2, "\r\nPath:<>"},
        {"keys match without regard to case", 0, "AutodetectURLs", "", "1", 0, "AutoDetectURLs:<1>"},
        {"a key matches only at the start of an entry", 0, "URLs", "x", "x", 2, "\r\nURLs:<x>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the defaults so that an entry created by one case cannot
        // satisfy the next one.
        core->prefs().strPrefs = PrefsStore::defaultText();
        std::uint8_t mode = c.mode;
        EXPECT_EQ(
            core->Pref(mode, QString::fromLatin1(c.key), QString::fromLatin1(c.value)), QString::fromLatin1(c.result));
        EXPECT_EQ(mode, c.modeAfter);
        // Key lookup ignores case but keeps the stored spelling, and matches only at the start of
        // an entry, so "URLs" does not find "AutoDetectURLs" and is added as a new entry.
        EXPECT_TRUE(core->prefs().strPrefs.contains(QString::fromLatin1(c.entry))) << c.entry;
    }
}

TEST_F(PrefsStoreTest, ASetChangesOnlyItsOwnEntry)
{
    core->prefs().strPrefs = PrefsStore::defaultText();
    core->prefs().set(QStringLiteral("RecentFiles"), QStringLiteral("0"));
    QString expected = PrefsStore::defaultText();
    // The expected text is the defaults with only this one entry changed, which proves that no
    // other entry was rewritten or moved.
    expected.replace(QStringLiteral("RecentFiles:<1>"), QStringLiteral("RecentFiles:<0>"));
    EXPECT_EQ(core->prefs().strPrefs, expected);
}

TEST_F(PrefsStoreTest, AValueThatWouldBreakTheFileIsRefused)
{
    core->prefs().strPrefs = PrefsStore::defaultText();
    // A '>' would end the value early and a CRLF would start a new entry, so both values are
    // refused and leave the text unchanged.
    for (const QString &bad : {QStringLiteral("/a>b.rtf"), QStringLiteral("a\r\nb")}) {
        core->prefs().set(QStringLiteral("Recent1"), bad);
        EXPECT_EQ(core->prefs().strPrefs, PrefsStore::defaultText());
        EXPECT_EQ(core->prefs().get(QStringLiteral("Recent1")), QString());
    }
}

TEST_F(PrefsStoreTest, SavesToTheFileNameItFound)
{
    // The file was found as PREFS.PRF, and saving must write back to that name rather than create
    // a lowercase prefs.prf.
    writeFile(QStringLiteral("PREFS.PRF"), "ScaleMode:<1>\r\n");
    core->prefs().LoadPrefs();
    core->prefs().set(QStringLiteral("ScaleMode"), QStringLiteral("2"));
    core->prefs().SavePrefs();
    EXPECT_EQ(readFile(QStringLiteral("PREFS.PRF")), QByteArray("ScaleMode:<2>\r\n"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("prefs.prf"))));
}

TEST_F(PrefsStoreTest, AnUnwritableFileGivesTheAccessBoxAndKeepsTheHeldText)
{
    // a read-only file is not replaced, even by root
    writeFile(QStringLiteral("prefs.prf"), "Old:<1>\r\n");
    // Permissions are set back at the end of the test so that the fixture can delete the file.
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("prefs.prf")), QFile::ReadOwner | QFile::ReadGroup));
    core->prefs().strPrefs = QStringLiteral("A:<1>");
    core->prefs().SavePrefs();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(
        presenter.shown[0].message, QStringLiteral("Could not save preferences to disc because of an access error."));
    EXPECT_TRUE(presenter.shown[0].info.startsWith(QStringLiteral("Make sure the preferences file is not read-only")));
    EXPECT_EQ(presenter.shown[0].iconIndex, MsgIconIndex::Error);
    EXPECT_EQ(presenter.shown[0].captions[0], QStringLiteral("&OK"));
    // The held text is kept, with a CRLF added by the save attempt, and the file on disc keeps its
    // old contents.
    EXPECT_TRUE(core->prefs().strPrefs.startsWith(QStringLiteral("A:<1>\r\n")));
    EXPECT_EQ(readFile(QStringLiteral("prefs.prf")), QByteArray("Old:<1>\r\n"));
    QFile::setPermissions(path(QStringLiteral("prefs.prf")), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(PrefsStoreTest, AFolderInTheWayGoesToTheErrorReporter)
{
    // A folder with the file's name makes the save fail in a different way from a read-only file.
    // That failure reaches the generic error box instead of the access box.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("prefs.prf")));
    core->prefs().strPrefs = QStringLiteral("A:<1>");
    core->prefs().SavePrefs();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("Error 58 has occured. (Unknown location)"));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("prefs.prf"))).isDir());
    EXPECT_TRUE(core->prefs().strPrefs.startsWith(QStringLiteral("A:<1>")));
}

TEST(SetUnitScale, CentimetresAre576TwipsEverythingElse1440)
{
    // Pairs are (scale mode, twips per unit): mode 1 gives 576 and every other mode listed gives
    // 1440.
    const std::pair<int, int> cases[] = {{0, 1440}, {1, 576}, {2, 1440}, {7, 1440}};
    for (const auto &[mode, twips] : cases) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(unitTwipsFor(static_cast<std::uint8_t>(mode)), twips);
    }
}
