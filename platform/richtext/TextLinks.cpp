/*
 * Finds links in rich text in two ways: hyperlink fields, read from the anchor format of a
 * QTextDocument's fragments, and addresses written in plain text, found by a regular expression.
 * fieldLinkAt gives the whole run of a field link and fieldLinkTarget its target, while
 * findAddresses scans a string and addressAt picks the address that holds a position.
 */
#include "platform/richtext/TextLinks.h"

#include "platform/richtext/RtfFormatMap.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace qel {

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

std::optional<std::pair<QtPosition, QtPosition>> fieldLinkAt(const QTextDocument &document, QtPosition at)
{
    const int position = at.value();
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid())
        return std::nullopt;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (position < fragment.position() || position >= fragment.position() + fragment.length())
            continue;
        const QTextCharFormat format = fragment.charFormat();
        // Only the fragment holding the position decides; if it is no link, no neighbour is looked
        // at.
        if (!format.isAnchor() || format.anchorHref().isEmpty())
            return std::nullopt;
        // the link goes on through neighbouring pieces of the same field
        const QVariant fields = format.property(RtfProp::Fields);
        const auto sameLink = [&](const QTextFragment &other) {
            return other.charFormat().anchorHref() == format.anchorHref()
                && other.charFormat().property(RtfProp::Fields) == fields;
        };
        int from = fragment.position();
        int to = fragment.position() + fragment.length();
        QList<QTextFragment> pieces;
        for (auto all = block.begin(); !all.atEnd(); ++all)
            pieces.append(all.fragment());
        // Pieces join the run only while they touch it and share the target and the field
        // property: [3,5) and [5,9) with equal href give [3,9).
        const qsizetype index = pieces.indexOf(fragment);
        for (qsizetype i = index - 1;
             i >= 0 && sameLink(pieces[i]) && pieces[i].position() + pieces[i].length() == from; --i)
            from = pieces[i].position();
        for (qsizetype i = index + 1; i < pieces.size() && sameLink(pieces[i]) && pieces[i].position() == to; ++i)
            to = pieces[i].position() + pieces[i].length();
        return std::make_pair(QtPosition(from), QtPosition(to));
    }
    return std::nullopt;
}

QString fieldLinkTarget(QTextDocument &document, QtPosition position)
{
    if (!fieldLinkAt(document, position))
        return QString();
    QTextCursor probe(&document);
    // A cursor reports the format of the character before it, so position + 1 reads the character
    // at the position; the clamp keeps it on the document.
    probe.setPosition(std::min(position.value() + 1, document.characterCount() - 1));
    return probe.charFormat().anchorHref();
}

QList<LinkRange> findAddresses(const QString &text)
{
    QList<LinkRange> links;
    auto matches = linkPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const int start = int(match.capturedStart());
        int end = int(match.capturedEnd());
        while (end > start && isTrailingPunctuation(text[end - 1]))
            --end;
        // a bare scheme or "www." is no address
        const QStringView link = QStringView(text).mid(start, end - start);
        // After trimming, "mailto:," is left as "mailto:" and is dropped here.
        if (link.endsWith(u':') || link.endsWith(QLatin1String("//"))
            || link.compare(QLatin1String("www."), Qt::CaseInsensitive) == 0 || end - start <= 4)
            continue;
        links.append({start, end});
    }
    return links;
}

std::optional<LinkRange> addressAt(const QString &text, int position)
{
    // Addresses are found again on every call.
    for (const LinkRange &link : findAddresses(text)) {
        if (position >= link.first && position < link.second)
            return link;
    }
    return std::nullopt;
}

} // namespace qel
