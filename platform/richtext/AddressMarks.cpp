#include "penwhistle/document/Links.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>

namespace penwhistle {

namespace {

// A change of up to this many paragraphs is looked at at once, as typing needs; the rest of a larger one in steps
// of this many milliseconds.
constexpr int AtOnceParagraphs = 64;
constexpr qint64 StepMs = 10;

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
    : QObject(document)
    , m_document(document)
    , m_steps(new QTimer(this))
{
    m_steps->setSingleShot(true);
    m_steps->setInterval(0);
    connect(m_steps, &QTimer::timeout, this, &LinkDetector::lookAtPending);
    connect(document, &QTextDocument::contentsChange, this, &LinkDetector::contentsChange);
    if (!document->isEmpty())
        contentsChange(0, 0, document->characterCount());
}

void LinkDetector::contentsChange(int from, int removed, int added)
{
    if (m_showing)
        return;
    const int last = m_document->characterCount() - 1;
    if (m_pendingFrom >= 0) {
        // what was still to look at moves with the change
        if (from < m_pendingTo)
            m_pendingTo += added - removed;
        m_pendingFrom = std::clamp(std::min(m_pendingFrom, from), 0, last);
        m_pendingTo = std::clamp(std::max(m_pendingTo, from + added), 0, last);
        return;
    }
    const int end = from + added;
    QTextBlock block = m_document->findBlock(from);
    for (int looked = 0; block.isValid() && block.position() <= end; block = block.next(), ++looked) {
        if (looked == AtOnceParagraphs) {
            m_pendingFrom = block.position();
            m_pendingTo = std::clamp(end, 0, last);
            m_steps->start();
            return;
        }
        showLinks(block);
    }
}

void LinkDetector::lookAtPending()
{
    if (m_pendingFrom < 0)
        return;
    QElapsedTimer step;
    step.start();
    QTextBlock block = m_document->findBlock(m_pendingFrom);
    for (; block.isValid() && block.position() <= m_pendingTo; block = block.next()) {
        if (step.elapsed() >= StepMs) {
            m_pendingFrom = block.position();
            m_steps->start();
            return;
        }
        showLinks(block);
    }
    m_pendingFrom = m_pendingTo = -1;
}

void LinkDetector::showLinks(const QTextBlock &block)
{
    QList<QTextLayout::FormatRange> looks;
    for (const LinkSpan &link : findLinks(block.text())) {
        QTextCharFormat look;
        look.setForeground(QColor(0, 0, 255));
        look.setFontUnderline(true);
        looks.append({link.start, link.length, look});
    }
    QTextLayout *layout = block.layout();
    if (layout->formats() == looks)
        return;
    layout->setFormats(looks);
    // the paragraph is laid out and drawn again with its new look; the document's own content stays as it is
    const QScopedValueRollback showing(m_showing, true);
    m_document->markContentsDirty(block.position(), block.length());
}

} // namespace penwhistle
