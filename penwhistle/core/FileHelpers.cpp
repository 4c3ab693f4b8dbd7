/*
 * File and text helpers for the document core: reading a file's bytes or text with failures as
 * platform errors, finding a file by name regardless of case, titles and byte sizes for display,
 * stepping a numeric text box with the arrow keys, and running the file dialog. ShowFileDialog
 * turns a NUL-separated filter into Qt name filters with toQtNameFilters and hands a
 * FileDialogRequest to the dialog service. It then packs the chosen paths into one NUL-separated
 * string with joinDialogResult.
 */
#include "penwhistle/core/FileHelpers.h"

#include "platform/core/TextCodec.h"
#include "platform/core/VbRound.h"
#include "platform/core/VirtualKeys.h"
#include "platform/shell/FileDialogService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <cerrno>

namespace penwhistle {

namespace {

constexpr qint64 TwoGigabytes = 2147483648LL;
constexpr qint64 Gigabyte = 1073741824LL;
constexpr qint64 Megabyte = 1048576LL;
constexpr qint64 Kilobyte = 1024LL;
constexpr int SignificantDigits = 15;

QString generalNumber(double value)
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', SignificantDigits);
}

std::optional<double> readNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The system locale is tried first and the C locale second, so "1.5" is also accepted where
    // the decimal separator is a comma.
    const double value = QLocale::system().toDouble(trimmed, &ok);
    if (ok)
        return value;
    const double plain = QLocale::c().toDouble(trimmed, &ok);
    if (ok)
        return plain;
    return std::nullopt;
}

} // namespace

qel::Result<QByteArray> ReadFileBytes(const QString &path)
{
    QFile file(path);
    // errno is cleared so that a value left over from earlier calls is not reported for this file.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return qel::errorFromFile(file.error(), errno);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return qel::errorFromFile(file.error(), errno);
    return bytes;
}

qel::Result<QString> ReadWholeFile(const QString &path)
{
    // A missing file reads as empty text, not as an error.
    if (!QFileInfo::exists(path))
        return QString();
    const auto bytes = ReadFileBytes(path);
    if (!bytes)
        return bytes.error();
    return qel::decodeText(*bytes);
}

bool FileExists(const QString &path)
{
    return !ExistingFileNoCase(path).isEmpty();
}

QString ExistingFileNoCase(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    const QString title = info.fileName();
    // Names starting with '.' never match, and neither does a path ending in a separator.
    if (title.isEmpty() || title.startsWith(u'.'))
        return QString();
    const QDir folder = info.dir();
    const QStringList names = folder.entryList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        // The first case-insensitive match in listing order wins, and the path returned uses the
        // name as it is stored.
        if (name.compare(title, Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    return QString();
}

QString GetFileTitle(const QString &path, int untitledCount)
{
    if (path.isEmpty()) {
        const QString untitled = QStringLiteral("untitled");
        // A count of 1 gives "untitled"; 3 gives "untitled 3".
        return untitledCount == 1 ? untitled : untitled + u' ' + QString::number(untitledCount);
    }
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash + 1);
}

QString FormatByteSize(qint64 bytes, bool detail)
{
    QString text;
    // From 2 GB up the size has two decimals: bytes are divided by a hundredth of a gigabyte,
    // rounded, then divided by 100, so 3221225472 gives 3 GB. The GB and MB cases give one
    // decimal, so 1572864 gives 1.5 MB, and KB gives whole numbers.
    if (bytes >= TwoGigabytes)
        text = generalNumber(qel::vbRoundLong(bytes / 10737418.24) / 100.0) + QStringLiteral(" GB");
    else if (bytes >= Gigabyte)
        text = generalNumber(qel::vbRoundLong(bytes / 107374182.4) / 10.0) + QStringLiteral(" GB");
    else if (bytes >= Megabyte)
        text = generalNumber(qel::vbRoundLong(bytes / 104857.6) / 10.0) + QStringLiteral(" MB");
    else if (bytes >= Kilobyte)
        text = generalNumber(static_cast<double>(qel::vbRoundLong(bytes / 1024.0))) + QStringLiteral(" KB");
    else
        return QString::number(bytes) + QStringLiteral(" bytes");
    // Sizes below 1 KB return before this, so the exact byte count is added only to KB, MB and GB
    // texts.
    if (detail) {
        QLocale grouped = QLocale::system();
        grouped.setNumberOptions(QLocale::DefaultNumberOptions);
        text += QStringLiteral(" (") + grouped.toString(bytes) + QStringLiteral(" bytes)");
    }
    return text;
}

void StepTextBox(QLineEdit *box, int keyCode, double step)
{
    if (!box || (keyCode != qel::VirtualKeys::VK_UP && keyCode != qel::VirtualKeys::VK_DOWN))
        return;
    const auto value = readNumber(box->text());
    // Text that is not a number resets the box to 0 instead of stepping.
    if (!value) {
        box->setText(QStringLiteral("0"));
        box->setCursorPosition(1);
        return;
    }
    const double next = keyCode == qel::VirtualKeys::VK_UP ? *value + step : *value - step;
    box->setText(generalNumber(next));
    box->setCursorPosition(box->text().size());
}

QStringList toQtNameFilters(const QString &nulFilter)
{
    QStringList filters;
    // Parts alternate between a description and its patterns. An empty pair ends the list, and an
    // odd trailing part is ignored. Example: "Text", "*.txt;*.log" gives "Text (*.txt *.log)".
    const QStringList parts = nulFilter.split(QChar(0));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            break;
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString &pattern : patterns)
            pattern = pattern.trimmed();
        filters << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}

QString joinDialogResult(const QStringList &paths)
{
    if (paths.isEmpty())
        return QString();
    // Callers split on NUL: one part is a whole path, while several parts are a folder followed by
    // file names.
    if (paths.size() == 1)
        return paths.first() + QChar(0);
    QString result = QFileInfo(paths.first()).absolutePath() + QChar(0);
    for (const QString &path : paths)
        result += QFileInfo(path).fileName() + QChar(0);
    return result;
}

QString ShowFileDialog(qel::FileDialogService &dialogs, bool open, const QString &defaultExtension, QWidget *owner,
    const QString &filter, const QString &title, std::uint32_t flags)
{
    qel::FileDialogRequest request;
    request.open = open;
    request.owner = owner;
    request.title = title;
    request.nameFilters = toQtNameFilters(filter);
    request.defaultSuffix = defaultExtension;
    // Each of the three flag bits sets one request field; other bits are ignored.
    request.multiSelect = (flags & OpenFileFlag::AllowMultiSelect) != 0;
    request.fileMustExist = (flags & OpenFileFlag::FileMustExist) != 0;
    request.confirmOverwrite = (flags & OpenFileFlag::OverwritePrompt) != 0;
    return joinDialogResult(dialogs.run(request));
}

} // namespace penwhistle
