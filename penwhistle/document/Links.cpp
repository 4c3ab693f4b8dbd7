/*
 * Finds web, mail and news addresses in a paragraph's text with a single case-insensitive pattern,
 * trims closing punctuation off each match and drops bare schemes. LinkDetector runs that search
 * on every block the document re-highlights and colours each span it finds.
 */
#include "penwhistle/document/Links.h"

#include <QRegularExpression>
#include <QTextCharFormat>

namespace penwhistle {

namespace {

const QRegularExpression &linkPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<![\w@.])(?:(?:https?|ftp|file|telnet|gopher|nntp)://|mailto:|news:|www\.)[^\s<>"]+)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool isTrailingPunctuation(QChar c)
{
    return QStringLiteral(".,;:!?)]'\"").contains(c);
}

} // namespace

QList<LinkSpan> findLinks(const QString &text)
{
    QList<LinkSpan> links;
    auto matches = linkPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const int start = int(match.capturedStart());
        int end = int(match.capturedEnd());
        while (end > start && isTrailingPunctuation(text[end - 1]))
            --end;
        // a bare scheme or "www." is no address
        const QString link = text.mid(start, end - start);
        if (link.endsWith(u':') || link.endsWith(QLatin1String("//"))
            || link.compare(QLatin1String("www."), Qt::CaseInsensitive) == 0 || end - start <= 4)
            continue;
        links.append({start, end - start});
    }
    return links;
}

LinkDetector::LinkDetector(QTextDocument *document)
    : QSyntaxHighlighter(document)
{
}

void LinkDetector::highlightBlock(const QString &text)
{
    for (const LinkSpan &link : findLinks(text)) {
        // The format already at the link's first character is the starting point, so the whole
        // span takes that character's font and only colour and underline change.
        QTextCharFormat look = format(link.start);
        look.setForeground(QColor(0, 0, 255));
        look.setFontUnderline(true);
        setFormat(link.start, link.length, look);
    }
}

} // namespace penwhistle
