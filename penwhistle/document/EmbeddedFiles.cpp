/*
 * Watches the text box's viewport for left double-clicks and, when one lands on an embedded
 * package, writes the package's data into a fresh temporary folder under a cleaned-up name and
 * hands that copy to the desktop through the core's link opener. Program kinds are refused with a
 * message, and a copy that cannot be written is reported through the host. Each temporary folder
 * is kept in one function-static list, so the copy outlives the click and is deleted only when
 * that list is destroyed as the program exits.
 */
#include "penwhistle/document/EmbeddedFiles.h"

#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentHost.h"
#include "platform/core/FileWrite.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RtfObjects.h"
#include "platform/shell/LinkOpener.h"
#include "platform/ui/MouseEvents.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <vector>

namespace penwhistle {

namespace {

// kinds the desktop would run rather than show
const char *const ProgramKinds[] = {"application/x-executable", "application/x-sharedlib", "application/x-shellscript",
    "application/x-desktop", "application/x-ms-dos-executable", "application/x-msdownload", "application/x-msi",
    "application/java-archive", "application/x-java-archive", "application/vnd.microsoft.portable-executable"};

bool isProgram(const QString &name, const QByteArray &data)
{
    // Both the name's extension and the leading bytes of the data decide the kind, so renaming a
    // program does not get it past this check.
    const QMimeType kind = QMimeDatabase().mimeTypeForFileNameAndData(name, data);
    for (const char *program : ProgramKinds) {
        // inherits() also matches kinds declared as subtypes of a listed kind, not only exact
        // matches.
        if (kind.inherits(QString::fromLatin1(program)))
            return true;
    }
    return false;
}

// A name that stays inside the folder it is written to.
QString safeName(const QString &name)
{
    // Backslashes become slashes first, so fileName() strips Windows-style folders too:
    // "..\\tmp\\a.txt" gives "a.txt".
    QString safe = QFileInfo(QString(name).replace(u'\\', u'/')).fileName();
    // Stripping leading dots means "." and ".." cannot be used as names and no hidden file is
    // made; "..." ends up empty and falls back to "object".
    while (safe.startsWith(u'.'))
        safe.remove(0, 1);
    return safe.isEmpty() ? QStringLiteral("object") : safe;
}

// The copies opened in this run; they are removed when the program ends.
std::vector<std::unique_ptr<QTemporaryDir>> &openedCopies()
{
    // Static, so the folders outlive every EmbeddedFiles; each QTemporaryDir deletes its folder
    // when the vector is destroyed at exit.
    static std::vector<std::unique_ptr<QTemporaryDir>> copies;
    return copies;
}

} // namespace

// The viewport is the QObject parent, so this filter is deleted together with the widget it
// watches.
EmbeddedFiles::EmbeddedFiles(modMain &core, DocumentHost &host, qel::RichTextBox &box)
    : QObject(box.viewport())
    , m_core(core)
    , m_host(host)
    , m_box(box)
    , m_viewport(box.viewport())
{
    m_viewport->installEventFilter(this);
}

bool EmbeddedFiles::eventFilter(QObject *watched, QEvent *event)
{
    // the events of a box being destroyed reach here too: nothing but the pointer is looked at until a double-click
    if (watched == m_viewport && event->type() == QEvent::MouseButtonDblClick) {
        const QMouseEvent *mouse = qel::mouseEventOf(event);
        // Returning true consumes the double-click, so the box does not also act on it; a refused
        // program counts as handled as well.
        if (mouse->button() == Qt::LeftButton && openAt(mouse->position().toPoint()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool EmbeddedFiles::openAt(const QPoint &viewportPoint)
{
    // the object under the point, whichever half of it
    const std::optional<int> under = m_box.characterUnder(viewportPoint);
    // Empty when no character is under the point, or when the object source found there yields no
    // package.
    const std::optional<qel::PackageFile> file
        = under ? qel::packageOf(m_box.richDocument().objectSourceAt(*under)) : std::nullopt;
    if (!file)
        return false;
    const QString name = safeName(file->name);
    if (isProgram(name, file->data)) {
        m_core.ShowMsgBox(QStringLiteral("\u201c") + name + QStringLiteral("\u201d was not opened."),
            QStringLiteral("It is a program, and Penwhistle does not start programs that come inside a document."),
            MsgStyle::Exclamation, QString(), QString(), QStringLiteral("&OK"), 0);
        return true;
    }
    auto folder = std::make_unique<QTemporaryDir>();
    // A folder that could not be created gives an empty path, which becomes a PathNotFound error
    // below.
    const QString copy = folder->isValid() ? folder->filePath(name) : QString();
    const qel::Status written = copy.isEmpty() ? qel::Status(qel::makeError(qel::ErrorNumber::PathNotFound))
                                               : qel::replaceFile(copy, file->data);
    // A Status that holds a value means the write failed; that value is what gets reported.
    if (written) {
        m_host.reportError(QStringLiteral("opening an embedded file"), name, *written);
        return true;
    }
    // The copy is made read-only for its owner, so edits cannot be saved into a file that is
    // deleted at exit.
    QFile::setPermissions(copy, QFileDevice::ReadOwner);
    if (!m_core.links().openUrl(QUrl::fromLocalFile(copy))) {
        m_core.ShowMsgBox(QStringLiteral("\u201c") + name + QStringLiteral("\u201d could not be opened."),
            QStringLiteral("No program on this computer opens files of its kind."), MsgStyle::Exclamation, QString(),
            QString(), QStringLiteral("&OK"), 0);
    }
    // The folder is kept even when no program opened the copy; it is removed only at exit.
    openedCopies().push_back(std::move(folder));
    return true;
}

} // namespace penwhistle
