/*
 * Counts paragraphs in rich-text code by scanning its control words, and turns a character count
 * into pages for the statistics window.
 */
#include "penwhistle/dialogs/DocumentStatistics.h"

#include <QLocale>

namespace penwhistle {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

int countParagraphs(const QString &rtf)
{
    int paragraphs = 0;
    const qsizetype length = rtf.size();
    for (qsizetype i = 0; i < length; ++i) {
        if (rtf.at(i) != u'\\')
            continue;
        // A control word is the backslash plus the run of ASCII letters after it, so "\pard" reads
        // as "pard" and does not match; a digit or space after the word is then scanned as plain
        // text.
        qsizetype end = i + 1;
        while (end < length && isAsciiLetter(rtf.at(end)))
            ++end;
        if (end == i + 1) {
            ++i; // an escaped symbol such as "\\" or "\{" is not a control word
            continue;
        }
        if (QStringView(rtf).mid(i + 1, end - i - 1) == QLatin1String("par"))
            ++paragraphs;
        i = end - 1;
    }
    return paragraphs;
}

QString pagesText(int characters)
{
    // 5000 characters give 1.333…, shown as "1.3", or "1,3" where the system uses a decimal comma.
    return QLocale::system().toString(static_cast<double>(characters) / CharactersPerPage, 'f', 1);
}

} // namespace penwhistle
