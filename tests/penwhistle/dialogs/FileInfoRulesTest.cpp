/*
 * Tests the file-information helpers. fileKindOf turns a path's last extension into an upper-case
 * format label and a kind caption. cleanTypedFileName strips characters from typed names,
 * folderCaption and folderOf build folder text, and the date helpers format timestamps. File
 * operations run in a temporary folder: a success Status is empty, so ASSERT_FALSE means the call
 * worked, while a Result holds a value or an error() with a number. Read-only maps to owner write
 * permission and hidden to a leading dot; renames refuse existing targets, copies keep permissions
 * and time, and nothing is copied or moved onto itself.
 */
#include "penwhistle/dialogs/FileInfoRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace penwhistle;

namespace {

// A fatal assertion inside this void helper returns only from the helper, so the calling test goes
// on.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray read(const QString &path)
{
    QFile file(path);
    // An unreadable file reads as "<missing>" rather than empty, so a comparison against expected
    // content fails visibly.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Only the last dot of the file name counts, so a dotted folder or "tar.gz" still gives RTF and
// GZ. An extension up to six letters is kept whole; a longer one keeps its first two and last two
// letters around a dot (abcdefg gives AB.FG), while the kind caption keeps it all. A name that
// starts with a dot, or has no extension, is generic, even ".hidden.txt".
TEST(FileKindTest, ExtensionsGiveKindAndPageLabel)
{
    const struct
    {
        const char *name;
        const char *format;
        const char *kind;
    } cases[] = {
        {"notes.v2.txt", "TXT", "Plain text file"},
        {"/home/a.b/Letter.RTF", "RTF", "Rich Text Format"},
        {"photo.JPeG", "JPEG", "JPEG image"},
        {"drawing.ai", "AI", "AI image"},
        {"old.wri", "WRI", "Microsoft Windows Write file"},
        {"prefs.plist", "PLIST", "Preferences File"},
        {"clip.emf", "EMF", "Windows Metafile"},
        {"book.docx", "DOCX", "Office Open XML"},
        {"archive.tar.gz", "GZ", "GZ file (unknown kind)"},
        {"bundle.abcdef", "ABCDEF", "ABCDEF file (unknown kind)"},
        {"data.abcdefghijklm", "AB.LM", "ABCDEFGHIJKLM file (unknown kind)"},
        {"data.abcdefg", "AB.FG", "ABCDEFG file (unknown kind)"},
        {".iconsd", "", "Generic file"},
        {"/x/.hidden.txt", "", "Generic file"},
        {"README", "", "Generic file"},
        {"trailing.", "", "Generic file"},
        {"", "", "Generic file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            fileKindOf(QString::fromUtf8(c.name)), (FileKind {QString::fromUtf8(c.format), QString::fromUtf8(c.kind)}));
    }
}

TEST(FileKindTest, TypedNamesLoseEveryCharacterThatLeavesTheFolder)
{
    // Colons, question marks, slashes, backslashes, angle brackets, bars, stars, quotes and tabs
    // are removed, but dots stay, so "../../etc/passwd" becomes "....etcpasswd". Non-ASCII text
    // passes unchanged.
    const std::pair<const char *, const char *> cases[] = {
        {"a:b?.txt", "ab.txt"},
        {"../../etc/passwd", "....etcpasswd"},
        {"..\\up.txt", "..up.txt"},
        {"<a|b>*\"c\".rtf", "abc.rtf"},
        {"tab\there", "tabhere"},
        {"caf\xc3\xa9 no\xc2\xa0"
         "break",
            "caf\xc3\xa9 no\xc2\xa0"
            "break"},
    };
    for (const auto &[typed, clean] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(cleanTypedFileName(QString::fromUtf8(typed)), QString::fromUtf8(clean));
    }
}

TEST(FileKindTest, FolderCaptionNeverBreaksAtBlanks)
{
    // Blanks become no-break spaces; a long path is cut with "..." down to at most 33 characters.
    EXPECT_EQ(folderCaption(QStringLiteral("/home/my docs")), QStringLiteral("/home/my\u00A0docs"));
    const QString shortened = folderCaption(QStringLiteral("/home/somebody/my documents/letters/2024 spring"));
    EXPECT_FALSE(shortened.contains(u' '));
    EXPECT_TRUE(shortened.contains(QLatin1String("...")));
    EXPECT_LE(shortened.size(), 33);
    EXPECT_EQ(folderOf(QStringLiteral("/a/b/c.txt")), QStringLiteral("/a/b"));
    // A file in the root folder gives "/" rather than an empty string.
    EXPECT_EQ(folderOf(QStringLiteral("/c.txt")), QStringLiteral("/"));
}

TEST(FileKindTest, DatesReadAsTheWindowShowsThem)
{
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    // 14:07 shows as 2:07 PM, and the long form adds the weekday; 0:30 shows as 12:30 AM.
    EXPECT_EQ(longDateText(when), QStringLiteral("Tuesday, March 5, 2024 2:07 PM"));
    EXPECT_EQ(shortDateText(when), QStringLiteral("March 5, 2024 2:07 PM"));
    EXPECT_EQ(
        shortDateText(QDateTime(QDate(2024, 12, 25), QTime(0, 30))), QStringLiteral("December 25, 2024 12:30 AM"));
}

// QTemporaryDir removes the folder and its contents when the fixture ends; path() joins a name
// onto it.
class FileOperationsTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

TEST_F(FileOperationsTest, AttributesAreWritePermissionAndALeadingPoint)
{
    write(path(QStringLiteral("a.txt")), "a");
    // A writable, unhidden file has no attribute bits.
    ASSERT_EQ(*readFileAttributes(path(QStringLiteral("a.txt"))), 0);
    ASSERT_FALSE(setFileReadOnly(path(QStringLiteral("a.txt")), true));
    EXPECT_EQ(*readFileAttributes(path(QStringLiteral("a.txt"))), FileAttribute::ReadOnly);
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("a.txt"))).permissions() & QFile::WriteOwner);

    // Hiding renames the file to a dot-prefixed name and returns the new path; showing it again
    // returns the original name.
    const qel::Result<QString> hidden = setFileHidden(path(QStringLiteral("a.txt")), true);
    ASSERT_TRUE(hidden.ok());
    EXPECT_EQ(*hidden, path(QStringLiteral(".a.txt")));
    EXPECT_EQ(*readFileAttributes(*hidden), FileAttribute::ReadOnly | FileAttribute::Hidden);

    ASSERT_FALSE(setFileReadOnly(*hidden, false));
    const qel::Result<QString> shown = setFileHidden(*hidden, false);
    ASSERT_TRUE(shown.ok());
    EXPECT_EQ(*shown, path(QStringLiteral("a.txt")));
    EXPECT_EQ(*readFileAttributes(*shown), 0);
    // A missing file gives FileNotFound.
    EXPECT_EQ(readFileAttributes(path(QStringLiteral("gone.txt"))).error().number, qel::ErrorNumber::FileNotFound);
}

TEST_F(FileOperationsTest, HidingOrRenamingOntoAnExistingFileIsRefused)
{
    write(path(QStringLiteral("a.txt")), "mine");
    write(path(QStringLiteral(".a.txt")), "theirs");
    write(path(QStringLiteral("b.txt")), "other");
    // Both hiding and renaming refuse an existing target with FileAlreadyExists, and all three
    // files keep their content.
    const qel::Result<QString> hidden = setFileHidden(path(QStringLiteral("a.txt")), true);
    ASSERT_FALSE(hidden.ok());
    EXPECT_EQ(hidden.error().number, qel::ErrorNumber::FileAlreadyExists);
    const qel::Status renamed = renameFile(path(QStringLiteral("a.txt")), path(QStringLiteral("b.txt")));
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->number, qel::ErrorNumber::FileAlreadyExists);
    EXPECT_EQ(read(path(QStringLiteral("a.txt"))), "mine");
    EXPECT_EQ(read(path(QStringLiteral(".a.txt"))), "theirs");
    EXPECT_EQ(read(path(QStringLiteral("b.txt"))), "other");
}

TEST_F(FileOperationsTest, CopyKeepsPermissionsAndTimeAndReplacesAChosenTargetWhole)
{
    const QString source = path(QStringLiteral("src.txt"));
    write(source, "content");
    const QDateTime past(QDate(2020, 1, 2), QTime(3, 4, 5));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    ASSERT_FALSE(setFileReadOnly(source, true));
    write(path(QStringLiteral("old.txt")), "a much longer old content");
    ASSERT_FALSE(copyFile(source, path(QStringLiteral("old.txt"))));
    // The longer old text is fully replaced, and the source's read-only flag and modification time
    // carry over.
    EXPECT_EQ(read(path(QStringLiteral("old.txt"))), "content");
    EXPECT_EQ(*readFileAttributes(path(QStringLiteral("old.txt"))), FileAttribute::ReadOnly);
    EXPECT_EQ(QFileInfo(path(QStringLiteral("old.txt"))).lastModified(), past);
    EXPECT_EQ(read(source), "content");
    // Only src.txt and old.txt are left, hidden files included.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file is left";
}

TEST_F(FileOperationsTest, NothingIsCopiedOrMovedOntoItself)
{
    const QString source = path(QStringLiteral("self.txt"));
    write(source, "keep me");
    const QString throughLink = path(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(source, throughLink));
    // The same path, a "./" form of it and a symbolic link all count as the source. Copy and move
    // each return a failure, and the content stays.
    for (const QString &target : {source, path(QStringLiteral("./self.txt")), throughLink}) {
        SCOPED_TRACE(target.toStdString());
        EXPECT_TRUE(copyFile(source, target));
        EXPECT_TRUE(moveFile(source, target));
        EXPECT_EQ(read(source), "keep me");
    }
}

TEST_F(FileOperationsTest, MoveDeletesTheSourceOnlyAfterACompleteCopy)
{
    const QString source = path(QStringLiteral("move.txt"));
    write(source, "payload");
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    // Moving into an existing subfolder works and removes the source.
    ASSERT_FALSE(moveFile(source, path(QStringLiteral("sub/moved.txt"))));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(read(path(QStringLiteral("sub/moved.txt"))), "payload");

    // a target that cannot be written keeps the source where it is
    write(source, "payload");
    // A target folder that does not exist makes the move fail with a non-zero number.
    const qel::Status failed = moveFile(source, path(QStringLiteral("no-such-folder/moved.txt")));
    ASSERT_TRUE(failed);
    EXPECT_NE(failed->number, 0);
    EXPECT_EQ(read(source), "payload");
}

TEST_F(FileOperationsTest, DeletingAMissingFileIsAFailure)
{
    // Deleting a missing file gives FileNotFound, while a read-only file is still deleted.
    const qel::Status failed = deleteFile(path(QStringLiteral("missing.txt")));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->number, qel::ErrorNumber::FileNotFound);
    write(path(QStringLiteral("ro.txt")), "x");
    ASSERT_FALSE(setFileReadOnly(path(QStringLiteral("ro.txt")), true));
    EXPECT_FALSE(deleteFile(path(QStringLiteral("ro.txt"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("ro.txt"))));
}
