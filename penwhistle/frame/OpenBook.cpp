/*
 * Builds and parses OpenBook text, where each entry stands between "<" and ">", and tells document
 * paths from other entries.
 */
#include "penwhistle/frame/OpenBook.h"

namespace penwhistle {

bool recordablePath(const QString &path)
{
    return !path.isEmpty() && !path.contains(u'<') && !path.contains(u'>');
}

QString openBookText(const QStringList &paths)
{
    QString text;
    for (const QString &path : paths)
        text += u'<' + path + u'>';
    return text + QStringLiteral("\r\n");
}

QStringList openBookEntries(const QString &text)
{
    QStringList entries;
    // Each search moves on from its own last find, so "<a><b>" pairs the first marks for "a", then
    // the second for "b"; a ">" found before its "<" ends reading.
    qsizetype open = -1;
    qsizetype close = -1;
    while (true) {
        open = text.indexOf(u'<', open + 1);
        close = text.indexOf(u'>', close + 1);
        if (open < 0 || close < 0 || close < open)
            break;
        entries << text.mid(open + 1, close - open - 1);
    }
    return entries;
}

bool isDocumentEntry(const QString &entry)
{
    return entry.contains(u'/') || entry.contains(u'\\');
}

} // namespace penwhistle
