/*
 * Tests error reporting: drive and computer names taken from paths, the sentences errorBoxFor
 * builds for each error number, the mapping from errno to program numbers, and the reportError and
 * HandleError flow. The flow tests give FakeFrame the fixture's core, queue answers in
 * presenter.answers, and then read the shown boxes, the frame's captions and status text, and the
 * core's log.
 */
#include "penwhistle/core/ErrorReporter.h"

#include "platform/core/FileWrite.h"
#include "tests/penwhistle/CoreFixture.h"

#include <QStorageInfo>

using namespace penwhistle;
using penwhistle::fakes::CoreFixture;

class ErrorReporterTest : public CoreFixture
{
protected:
    // Every test here starts from the default preference text rather than whatever the base
    // fixture left.
    void SetUp() override
    {
        CoreFixture::SetUp();
        core->prefs().strPrefs = PrefsStore::defaultText();
    }
};

TEST(GetDriveText, NamesTheMountPointOrTheComputer)
{
    // The expected local text depends on where /tmp is mounted on the machine running the test.
    const QString mount = QStorageInfo(QStringLiteral("/tmp")).rootPath();
    // A "//server/share" path names the computer, and a GVFS SMB mount takes its name from
    // "server=". A bare "//srv" with no share, or a placeholder, is an invalid drive.
    const std::tuple<QString, bool, QString> cases[] = {
        {QStringLiteral("/tmp/u/a.rtf"), true, QStringLiteral("drive ") + mount},
        {QStringLiteral("/tmp/u/a.rtf"), false, mount},
        {QStringLiteral("//srv/x/a.rtf"), true, QStringLiteral("computer \u201Csrv\u201D")},
        {QStringLiteral("//srv/x/a.rtf"), false, QStringLiteral("srv")},
        {QStringLiteral("/run/user/1000/gvfs/smb-share:server=nas,share=docs/a.rtf"), true,
            QStringLiteral("computer \u201Cnas\u201D")},
        {QStringLiteral("//srv"), true, QStringLiteral("[invalid drive specification]")},
        {QStringLiteral("[unspecified]"), true, QStringLiteral("[invalid drive specification]")},
    };
    for (const auto &[path, longForm, expected] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(GetDriveText(path, longForm), expected);
    }
}

TEST(ErrorBox, EachCommonFileErrorHasItsSentence)
{
    const QString file = QStringLiteral("//srv/x/a.rtf");
    struct Case
    {
        long number;
        QString message;
        QString info;
    };
    // Errors 53, 57, 61, 71, 72 and 75 each get a fixed sentence and advice, using the long drive
    // text inside curly quotes. Any other number gets the generic "occured while" sentence with
    // its description and a second button.
    const Case cases[] = {
        {53, QStringLiteral("The file a.rtf could not be found."),
            QStringLiteral("Please check on the spelling. The file may have been moved, renamed, or deleted.")},
        {57,
            QStringLiteral(
                "The \u201Ccomputer \u201Csrv\u201D\u201D could not be accessed because of a device I/O error."),
            QStringLiteral("There is a problem with the device you were trying to save to. Please contact your system "
                           "administrator for assistance.")},
        {61,
            QStringLiteral(
                "The document \u201Ca.rtf\u201D could not be saved because the \u201Ccomputer \u201Csrv\u201D\u201D "
                "is full."),
            QStringLiteral("Try deleting documents from \u201Csrv\u201D or saving the document on another disc.")},
        {71,
            QStringLiteral(
                "The document \u201Ca.rtf\u201D could not be used because the \u201Ccomputer \u201Csrv\u201D\u201D "
                "is not ready."),
            QStringLiteral("Check if the drive is open and the disc is inside the drive.")},
        {72, QStringLiteral("The file \u201Ca.rtf\u201D could not be accessed because of a file I/O error."),
            QStringLiteral(
                "The file you were trying to access is corrupt. Please contact your system administrator for "
                "assistance.")},
        {75,
            QStringLiteral(
                "The file \u201Ca.rtf\u201D on computer \u201Csrv\u201D could not be accessed or is invalid."),
            QStringLiteral("This can happen if the file is read-only or in an invalid format.")},
        {13, QStringLiteral("Error 13 occured while opening file."), QStringLiteral("Description: Type mismatch")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        const ErrorBox box = errorBoxFor(qel::makeError(c.number), QStringLiteral("opening file"), file, 1);
        EXPECT_EQ(box.message, c.message);
        EXPECT_EQ(box.info, c.info);
        EXPECT_EQ(box.caption1, QStringLiteral("OK"));
        EXPECT_EQ(box.caption2.isEmpty(), c.number != 13);
    }
    // An empty action yields the "(Unknown location)" form.
    EXPECT_EQ(errorBoxFor(qel::makeError(13), QString(), file, 1).message,
        QStringLiteral("Error 13 has occured. (Unknown location)"));
}

TEST(ErrorNumbers, SystemErrorsMapToTheProgramsNumbers)
{
    // Several errno values can share one number, such as ENOSPC and EDQUOT giving 61. The errno
    // itself is kept in systemError, and every mapped error carries a description.
    const std::pair<int, long> cases[] = {{ENOENT, 53}, {ENOTDIR, 76}, {EIO, 57}, {ENOSPC, 61}, {EDQUOT, 61},
        {ENOMEDIUM, 71}, {ENXIO, 71}, {EACCES, 75}, {EROFS, 75}, {EISDIR, 58}, {ENOMEM, 7}};
    for (const auto &[errnoValue, number] : cases) {
        SCOPED_TRACE(errnoValue);
        const qel::VbError error = qel::errorFromErrno(errnoValue);
        EXPECT_EQ(error.number, number);
        EXPECT_EQ(error.systemError, errnoValue);
        EXPECT_FALSE(error.description.isEmpty());
    }
}

// A default VbError has number 0 and produces no box, no caption and no log entry.
TEST_F(ErrorReporterTest, NumberZeroDoesNothing)
{
    fakes::FakeFrame frame;
    frame.reports.core = core.get();
    core->g.bLoggingEnabled = true;
    frame.reportError(QStringLiteral("loading"), QStringLiteral("[unspecified]"), qel::VbError {});
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_TRUE(frame.simpleCaptions.isEmpty());
    EXPECT_TRUE(core->log().strLog().isEmpty());
}

TEST_F(ErrorReporterTest, ShowsTheNumberMeanwhileThenLogsAndSaysReady)
{
    fakes::FakeFrame frame;
    frame.reports.core = core.get();
    core->g.bLoggingEnabled = true;
    // Answer 2 picks "&More Info", which opens the details box, and 1 closes it. While the error
    // is showing, the frame's caption reads "Error (13)" and is then cleared, and the status goes
    // back to "Ready".
    presenter.answers = {2, 1};
    qel::VbError error = qel::makeError(13);
    error.systemError = 22;
    frame.reportError(QStringLiteral("loading"), QStringLiteral("[unspecified]"), error);

    EXPECT_EQ(frame.simpleCaptions, QStringList({QStringLiteral("Error (13)"), QString()}));
    EXPECT_EQ(frame.status[0], QStringLiteral("Ready"));
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("Error 13 occured while loading."));
    EXPECT_EQ(presenter.shown[0].captions[1], QStringLiteral("&More Info"));
    EXPECT_EQ(presenter.shown[1].message, QStringLiteral("Error 13: Type mismatch"));
    const QStringList lines = presenter.shown[1].info.split(QStringLiteral("\r\n"));
    // The details are six CRLF-separated lines, and systemError 22 appears as LastDLLError.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("Available Information: loading"));
    EXPECT_EQ(lines[1], QStringLiteral("Filename (if applicable): [unspecified]"));
    EXPECT_EQ(lines[2], QStringLiteral("Source: Penwhistle"));
    EXPECT_EQ(lines[3], QStringLiteral("LastDLLError: 22"));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Occurred: ")));
    EXPECT_EQ(lines[5], QStringLiteral("Right-click and choose Copy to copy the contents of this message box."));
    EXPECT_TRUE(core->log().strLog().endsWith(
        QStringLiteral(": error 13 in Penwhistle: Type mismatch; action: loading; file: [unspecified]")));
}

// With DebugErrorTrap at "1", only the details box appears. There is no caption change and no log
// line.
TEST_F(ErrorReporterTest, DebugModeShowsOnlyTheDetails)
{
    fakes::FakeFrame frame;
    frame.reports.core = core.get();
    core->prefs().set(QStringLiteral("DebugErrorTrap"), QStringLiteral("1"));
    core->g.bLoggingEnabled = true;
    frame.reportError(QStringLiteral("printing"), QStringLiteral("/tmp/a.rtf"), qel::makeError(53));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("Error 53: File not found"));
    EXPECT_TRUE(frame.simpleCaptions.isEmpty());
    EXPECT_FALSE(core->log().strLog().contains(QStringLiteral("error 53")));
}

// The core reports on its own before any frame exists.
TEST_F(ErrorReporterTest, WorksBeforeTheFrameExists)
{
    core->HandleError(QStringLiteral("starting application"), QStringLiteral("[unspecified]"), qel::makeError(7));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("Error 7 occured while starting application."));
}
