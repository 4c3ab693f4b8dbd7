/*
 * Turns a platform-layer error into the box the user sees and a log entry. errorBoxFor picks a
 * sentence for the common file-system errors, naming the file by its title and its place by
 * GetDriveText; for other numbers it builds a generic box with a More Info button.
 * errorDetailsText builds the text of the detail box. HandleError shows the box through modMain,
 * opens the detail box when More Info is chosen, writes the log and updates the frame's status
 * labels before and after the box. A DebugErrorTrap preference other than "0" skips all of this
 * and goes straight to the detail box.
 */
#include "penwhistle/core/ErrorReporter.h"

#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStorageInfo>

namespace penwhistle {

namespace {

const QString InvalidDrive = QStringLiteral("[invalid drive specification]");
const QString Open = QStringLiteral("\u201C");
const QString Close = QStringLiteral("\u201D");
// HandleError compares the box's answer with this value, but only when the box has a second
// caption.
constexpr int MoreInfo = 2;
// the source named for an error that carries none
const QString ProgramSource = QStringLiteral("Penwhistle");

QString sourceOf(const qel::VbError &error)
{
    return error.source.isEmpty() ? ProgramSource : error.source;
}

QString quoted(const QString &text)
{
    return Open + text + Close;
}

// the computer of "//srv/share/..." or "\\srv\share\...", or of a desktop's mounted share
std::optional<QString> computerOf(const QString &path, bool *malformed)
{
    *malformed = false;
    // Paths in either slash form: the computer is the text up to the next separator, so
    // "//srv/share/a.txt" gives "srv". A separator straight after the prefix, or none at all,
    // gives end <= 0, and the path is marked malformed.
    if (path.startsWith(QLatin1String("//")) || path.startsWith(QLatin1String("\\\\"))) {
        const QString rest = path.mid(2);
        static const QRegularExpression separator(QStringLiteral("[/\\\\]"));
        const qsizetype end = rest.indexOf(separator);
        if (end <= 0) {
            *malformed = true;
            return std::nullopt;
        }
        return rest.left(end);
    }
    // A desktop mount such as ".../gvfs/smb-share:server=srv,share=docs/..." gives "srv"; the
    // share type must be lowercase letters.
    static const QRegularExpression gvfs(QStringLiteral("/gvfs/[a-z]+-share:server=([^,/]+)"));
    const QRegularExpressionMatch match = gvfs.match(path);
    if (match.hasMatch())
        return match.captured(1);
    return std::nullopt;
}

QString mountPointOf(const QString &path)
{
    QFileInfo info(path);
    QString existing = info.absoluteFilePath();
    // Climbs to the nearest existing ancestor so that QStorageInfo is given a path that exists, as
    // with a file not yet saved. The loop stops at the root, where the parent equals the path.
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).absolutePath();
        if (parent == existing)
            break;
        existing = parent;
    }
    const QStorageInfo storage(existing);
    // Invalid storage gives an empty string, and GetDriveText turns that into the invalid-drive
    // text.
    return storage.isValid() ? storage.rootPath() : QString();
}

} // namespace

QString GetDriveText(const QString &path, bool longForm)
{
    bool malformed = false;
    // The network computer is checked before the mount point, so a desktop-mounted share names its
    // server, not its local mount.
    if (const auto computer = computerOf(path, &malformed))
        return longForm ? QStringLiteral("computer ") + quoted(*computer) : *computer;
    // Relative paths and malformed network paths have no place to name.
    if (malformed || !path.startsWith(u'/'))
        return InvalidDrive;
    const QString mount = mountPointOf(path);
    if (mount.isEmpty())
        return InvalidDrive;
    return longForm ? QStringLiteral("drive ") + mount : mount;
}

ErrorBox errorBoxFor(const qel::VbError &error, const QString &action, const QString &file, int untitledCount)
{
    // For an empty path the title is "untitled", or "untitled N" from untitledCount. It appears
    // bare in the not-found sentence and quoted in the others.
    const QString title = GetFileTitle(file, untitledCount);
    const QString ok = QStringLiteral("OK");
    switch (error.number) {
    case qel::ErrorNumber::FileNotFound:
        return {QStringLiteral("The file ") + title + QStringLiteral(" could not be found."),
            QStringLiteral("Please check on the spelling. The file may have been moved, renamed, or deleted."), {}, ok};
    case qel::ErrorNumber::DeviceIO:
        return {QStringLiteral("The ") + quoted(GetDriveText(file, true))
                + QStringLiteral(" could not be accessed because of a device I/O error."),
            QStringLiteral("There is a problem with the device you were trying to save to. Please contact your "
                           "system administrator for assistance."),
            {}, ok};
    case qel::ErrorNumber::DiskFull:
        return {QStringLiteral("The document ") + quoted(title) + QStringLiteral(" could not be saved because the ")
                + quoted(GetDriveText(file, true)) + QStringLiteral(" is full."),
            QStringLiteral("Try deleting documents from ") + quoted(GetDriveText(file, false))
                + QStringLiteral(" or saving the document on another disc."),
            {}, ok};
    case qel::ErrorNumber::DiskNotReady:
        return {QStringLiteral("The document ") + quoted(title) + QStringLiteral(" could not be used because the ")
                + quoted(GetDriveText(file, true)) + QStringLiteral(" is not ready."),
            QStringLiteral("Check if the drive is open and the disc is inside the drive."), {}, ok};
    case qel::ErrorNumber::DiskMedia:
        return {QStringLiteral("The file ") + quoted(title)
                + QStringLiteral(" could not be accessed because of a file I/O error."),
            QStringLiteral("The file you were trying to access is corrupt. Please contact your system "
                           "administrator for assistance."),
            {}, ok};
    case qel::ErrorNumber::PathFileAccess:
        // Here the long drive text is not quoted, so the sentence reads "on drive /home" or "on
        // computer “srv”".
        return {QStringLiteral("The file ") + quoted(title) + QStringLiteral(" on ") + GetDriveText(file, true)
                + QStringLiteral(" could not be accessed or is invalid."),
            QStringLiteral("This can happen if the file is read-only or in an invalid format."), {}, ok};
    default:
        break;
    }
    const QString number = QString::number(error.number);
    // An empty action gets the unknown-location wording instead of naming what was being done.
    const QString message = action.isEmpty()
        ? QStringLiteral("Error ") + number + QStringLiteral(" has occured. (Unknown location)")
        : QStringLiteral("Error ") + number + QStringLiteral(" occured while ") + action + u'.';
    // Only this generic box has a second caption, and HandleError offers the details only when one
    // is present.
    return {
        message, QStringLiteral("Description: ") + qel::runtimeDescription(error), QStringLiteral("&More Info"), ok};
}

QString errorDetailsText(const qel::VbError &error, const QString &action, const QString &file, const QString &occurred)
{
    const QStringList lines = {
        QStringLiteral("Available Information: ") + action,
        QStringLiteral("Filename (if applicable): ") + file,
        QStringLiteral("Source: ") + sourceOf(error),
        QStringLiteral("LastDLLError: ") + QString::number(error.systemError),
        QStringLiteral("Occurred: ") + occurred,
        QStringLiteral("Right-click and choose Copy to copy the contents of this message box."),
    };
    return lines.join(QStringLiteral("\r\n"));
}

ErrorReporter::ErrorReporter(modMain &core)
    : m_core(core)
{
}

void ErrorReporter::HandleError(
    const QString &action, const QString &file, const qel::VbError &error, FrameServices *frame)
{
    if (error.number == 0)
        return;
    // Any DebugErrorTrap value other than "0" (the default) shows only the detail box. No summary
    // box, status text or log entry is made.
    if (m_core.prefs().get(QStringLiteral("DebugErrorTrap"), QStringLiteral("0")) != QLatin1String("0")) {
        ShowErrorDetails(action, file, error);
        return;
    }
    if (frame)
        frame->setLblSimple(QStringLiteral("Error (") + QString::number(error.number) + u')');

    const ErrorBox box = errorBoxFor(error, action, file, m_core.g.btUntitledCount);
    const int answer
        = m_core.ShowMsgBox(box.message, box.info, MsgStyle::Error, QString(), box.caption2, box.caption1, 0);
    // A file-system sentence box has no More Info button, so its answer never opens the details.
    if (!box.caption2.isEmpty() && answer == MoreInfo)
        ShowErrorDetails(action, file, error);

    if (frame)
        frame->setLblSimple(QString());
    // An error that carries no source is logged under ProgramSource.
    m_core.WriteLog(QStringLiteral("error ") + QString::number(error.number) + QStringLiteral(" in ") + sourceOf(error)
        + QStringLiteral(": ") + qel::runtimeDescription(error) + QStringLiteral("; action: ") + action
        + QStringLiteral("; file: ") + file);
    if (frame)
        frame->setLblStatus(0, *m_core.strings().text(StringId::Ready));
}

void ErrorReporter::ShowErrorDetails(const QString &action, const QString &file, const qel::VbError &error)
{
    if (error.number == 0)
        return;
    // The time comes from modMain's now() and is written in the system locale's short date-time
    // form.
    const QString occurred = QLocale::system().toString(m_core.now(), QLocale::ShortFormat);
    // The detail box has a single "&OK" button, so its answer is not used.
    m_core.ShowMsgBox(QStringLiteral("Error ") + QString::number(error.number) + QStringLiteral(": ")
            + qel::runtimeDescription(error),
        errorDetailsText(error, action, file, occurred), MsgStyle::Error, QString(), QString(), QStringLiteral("&OK"),
        0);
}

} // namespace penwhistle
