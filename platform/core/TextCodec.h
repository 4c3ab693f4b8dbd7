#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qel {

QString fromWindows1252(const QByteArray &bytes);
// Characters outside Windows-1252 become "?".
QByteArray toWindows1252(const QString &text);

// Text of a file from the Windows world: UTF-8 when the bytes are valid UTF-8 (a BOM is dropped),
// else Windows-1252.
QString decodeText(const QByteArray &bytes);

// Lines split at CR LF, LF or CR; a final line end does not start an empty line.
QStringList splitLines(const QString &text);

} // namespace qel
