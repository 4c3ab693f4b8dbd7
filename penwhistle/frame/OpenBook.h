#pragma once

#include <QString>
#include <QStringList>

namespace penwhistle {

// OpenBook files (".opb"): one line of entries "<" + path + ">" with nothing between them, ended by CR LF. The
// preferences file keeps its values between the same marks, so it reads as an OpenBook too.

// Whether a path can stand in an OpenBook file or the recent list, whose entries end at ">".
bool recordablePath(const QString &path);

// The text of an OpenBook file that lists the paths.
QString openBookText(const QStringList &paths);

// The entries of an OpenBook file in order: the text between the n-th "<" and the n-th ">"; reading ends where a
// ">" comes before its "<". Empty entries are listed too.
QStringList openBookEntries(const QString &text);

// Whether an entry names a document: it holds a path separator ("/", or "\" of files from Windows).
bool isDocumentEntry(const QString &entry);

} // namespace penwhistle
