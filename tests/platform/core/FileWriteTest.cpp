/*
 * Checks replaceFile, which writes a file's whole new content and reports failure as a Status
 * holding an error number, the errno it came from and a description. The fixture works in a
 * temporary folder and lists every entry, hidden ones too, so a temporary file left beside the
 * target shows up in the checks. FileWriteFault injects an errno at a chosen step for as long as
 * it lives, which lets the tests show that a failing step leaves the old content and the folder as
 * they were.
 */
#include "platform/core/FileWrite.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

using namespace qel;

namespace {

::testing::AssertionResult succeeded(const Status &status)
{
    // An empty Status means success; a filled one carries the error, printed into the failure
    // message.
    if (!status)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "error " << status->number << ": " << status->description.toStdString();
}

class FileWriteTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_folder.filePath(name); }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList entries() const
    {
        return QDir(m_folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Removed with the fixture, so each test starts from an empty folder.
    QTemporaryDir m_folder;
};

} // namespace

TEST(FileErrors, SystemErrorsMapToTheProgramsNumbers)
{
    // Several errno values share one program number, as the access and busy errors all give 75;
    // each error still keeps its own errno as systemError.
    const std::pair<int, long> cases[] = {
        {EACCES, 75}, {EPERM, 75}, {EROFS, 75}, {ETXTBSY, 75}, {EBUSY, 75}, {ENOSPC, 61}, {EDQUOT, 61},
        {EIO, 57}, {ENOENT, 53}, {ENOTDIR, 76}, {EISDIR, 58}, {ENAMETOOLONG, 52}, {EMFILE, 67},
        {ENOMEDIUM, 71}, {ENOMEM, 7}, {ESTALE, 57},
    };
    for (const auto &[errnoValue, number] : cases) {
        SCOPED_TRACE(errnoValue);
        const VbError error = errorFromErrno(errnoValue);
        EXPECT_EQ(error.number, number);
        EXPECT_EQ(error.systemError, errnoValue);
        EXPECT_FALSE(error.description.isEmpty());
    }
}

TEST_F(FileWriteTest, ReplacesTheContentAndKeepsThePermissions)
{
    write(QStringLiteral("a.rtf"), "old content that is longer");
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("a.rtf")), permissions));

    EXPECT_TRUE(succeeded(replaceFile(path(QStringLiteral("a.rtf")), "new")));

    EXPECT_EQ(read(QStringLiteral("a.rtf")), QByteArray("new"));
    // the owner, group and others bits; the user bits only repeat the owner's for the one running the test
    const auto stored = [](QFile::Permissions p) { return p & ~QFile::Permissions(0x0F00); };
    EXPECT_EQ(stored(QFileInfo(path(QStringLiteral("a.rtf"))).permissions()), stored(permissions));
    // Only the target is listed: a successful save leaves no temporary file.
    EXPECT_EQ(entries(), QStringList {QStringLiteral("a.rtf")});
}

TEST_F(FileWriteTest, MakesANewFileAndWritesThroughALink)
{
    EXPECT_TRUE(succeeded(replaceFile(path(QStringLiteral("new.txt")), "made")));
    EXPECT_EQ(read(QStringLiteral("new.txt")), QByteArray("made"));

    ASSERT_TRUE(QFile::link(path(QStringLiteral("new.txt")), path(QStringLiteral("link.txt"))));
    // Saving through a symbolic link writes the file it points to and keeps the link a link, not a
    // plain file in its place.
    EXPECT_TRUE(succeeded(replaceFile(path(QStringLiteral("link.txt")), "through")));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("link.txt"))).isSymLink());
    EXPECT_EQ(read(QStringLiteral("new.txt")), QByteArray("through"));
}

TEST_F(FileWriteTest, ARefusedStepLeavesTheFileAsItWasAndNoTemporaryFile)
{
    struct Case
    {
        const char *name;
        FileWriteStep step;
        int errnoValue;
        long number;
    };
    const Case cases[] = {
        {"folder may not be written", FileWriteStep::Create, EACCES, 75},
        {"read-only file system", FileWriteStep::Create, EROFS, 75},
        {"disc full while writing", FileWriteStep::Write, ENOSPC, 61},
        {"quota reached when flushing", FileWriteStep::Flush, EDQUOT, 61},
        {"device fails while writing", FileWriteStep::Write, EIO, 57},
        {"the file is busy at the swap", FileWriteStep::Replace, EBUSY, 75},
    };
    write(QStringLiteral("a.rtf"), "old");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Status failed;
        {
            // The fault is armed around this call alone, so the reads that follow and the next
            // case run without it.
            const FileWriteFault fault(c.step, c.errnoValue);
            failed = replaceFile(path(QStringLiteral("a.rtf")), "new content");
        }
        ASSERT_TRUE(failed.has_value());
        EXPECT_EQ(failed->number, c.number);
        EXPECT_EQ(failed->systemError, c.errnoValue);
        // Whichever step fails, from creating to the final swap, the target keeps "old" and the
        // folder holds nothing else.
        EXPECT_EQ(read(QStringLiteral("a.rtf")), QByteArray("old"));
        EXPECT_EQ(entries(), QStringList {QStringLiteral("a.rtf")});
    }
    // the fault ends with its scope
    EXPECT_TRUE(succeeded(replaceFile(path(QStringLiteral("a.rtf")), "new content")));
    EXPECT_EQ(read(QStringLiteral("a.rtf")), QByteArray("new content"));
}

TEST_F(FileWriteTest, FoldersInTheWayReadOnlyFilesAndMissingFoldersFailBeforeWriting)
{
    // A folder with the target's name, a file its owner may only read, and a target in a folder
    // that does not exist each fail with their own number.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("folder.rtf"))));
    write(QStringLiteral("locked.rtf"), "old");
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("locked.rtf")), QFile::ReadOwner));
    const std::pair<QString, long> cases[] = {
        {path(QStringLiteral("folder.rtf")), 58},
        {path(QStringLiteral("locked.rtf")), 75},
        {path(QStringLiteral("missing/a.rtf")), 76},
    };
    for (const auto &[target, number] : cases) {
        SCOPED_TRACE(target.toStdString());
        const Status failed = replaceFile(target, "new");
        ASSERT_TRUE(failed.has_value());
        EXPECT_EQ(failed->number, number);
    }
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder.rtf"))).isDir());
    EXPECT_EQ(read(QStringLiteral("locked.rtf")), QByteArray("old"));
    // Nothing was written or left behind: the folder is still a folder and the locked file still
    // holds "old".
    EXPECT_EQ(entries(), QStringList({QStringLiteral("folder.rtf"), QStringLiteral("locked.rtf")}));
}

TEST_F(FileWriteTest, ANameAsLongAsTheFolderAllowsIsSaved)
{
    // 81 CJK characters and ".rtf": 247 bytes, room for no more than 8 bytes beside them
    const QString name = QString(81, QChar(0x6587)) + QStringLiteral(".rtf");
    // Each of the 81 characters takes three bytes in UTF-8, 243 bytes, plus 4 for the extension;
    // this is made sure of before the save is tried.
    ASSERT_EQ(QFile::encodeName(name).size(), 247);
    ASSERT_TRUE(succeeded(replaceFile(path(name), "long name")));
    EXPECT_EQ(read(name), QByteArray("long name"));
    EXPECT_EQ(entries(), QStringList {name});
}

TEST_F(FileWriteTest, ASaveRemovesOnlyOurOwnOldLeftoversFromItsFolder)
{
    // Sets a file's modification time the given number of minutes back, so the save can tell old
    // leftovers from young ones.
    const auto age = [this](const QString &name, int minutes) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutes), QFileDevice::FileModificationTime));
    };
    const QString oldLeftover = QStringLiteral(".a.rtf.0123abcd.tmp");
    const QString youngLeftover = QStringLiteral(".a.rtf.89ab4567.tmp");
    // Each name misses the leftover shape in one way: no hex part, no leading dot, upper-case hex,
    // or text after .tmp.
    const QStringList notOurs = {QStringLiteral(".a.rtf.tmp"), QStringLiteral("a.rtf.0123abcd.tmp"),
        QStringLiteral(".a.rtf.0123ABCD.tmp"), QStringLiteral(".a.rtf.0123abcd.tmp.bak")};
    for (const QString &name : QStringList {oldLeftover, youngLeftover} + notOurs)
        write(name, "left");
    age(oldLeftover, 30);
    age(youngLeftover, 1);
    for (const QString &name : notOurs)
        age(name, 30);
    // A folder with a leftover's shape, though for another name, must be kept as well.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral(".b.rtf.00000000.tmp")));

    ASSERT_TRUE(succeeded(replaceFile(path(QStringLiteral("a.rtf")), "saved")));

    // Only the thirty-minute-old leftover of a.rtf is gone; the one a minute old stays, as do
    // every near miss and the folder.
    QStringList expected = notOurs + QStringList {youngLeftover, QStringLiteral(".b.rtf.00000000.tmp"),
        QStringLiteral("a.rtf")};
    expected.sort();
    QStringList left = entries();
    left.sort();
    EXPECT_EQ(left, expected);
}
