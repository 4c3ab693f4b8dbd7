// The model's answers about places in the user's text (the character at a position, the paragraph around it, the
// paragraph before or after, the character under a point, the link at a position) and about its page.
#include "platform/richtext/RichDocument.h"

#include "platform/richtext/AddressMarks.h"
#include "platform/richtext/ParagraphPieces.h"
#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/TextLinks.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace qel {

int RichDocument::paragraphCount() const
{
    return m_document->blockCount() - static_cast<int>(pieceEnds().size());
}

QChar RichDocument::characterAt(int position) const
{
    if (position < 0 || position >= length())
        return {};
    return text(position, 1).at(0);
}

std::pair<int, int> RichDocument::paragraphAt(int position) const
{
    const QTextBlock block = m_document->findBlock(documentPosition(std::clamp(position, 0, length()), true).value());
    if (!block.isValid())
        return {0, 0};
    const QTextBlock first = firstPieceOf(block);
    const QTextBlock last = lastPieceOf(block);
    return {userPosition(startOf(first)), userPosition(endOf(last))};
}

int RichDocument::paragraphStep(int position, bool previous) const
{
    const auto [start, end] = paragraphAt(position);
    if (previous)
        return position > start || start == 0 ? start : paragraphAt(start - 1).first;
    return end < length() ? end + 1 : length();
}

std::optional<int> RichDocument::characterUnder(const QPointF &point) const
{
    const QAbstractTextDocumentLayout &layout = *m_document->documentLayout();
    const int hit = layout.hitTest(point, Qt::ExactHit);
    if (hit < 0)
        return std::nullopt;
    // the hit is the caret place nearest the point: the character under it is the one before when the point lies
    // left of that place on its line
    int at = hit;
    const QTextBlock block = m_document->findBlock(hit);
    if (const QTextLayout *lines = block.isValid() ? block.layout() : nullptr; lines && hit > block.position()) {
        const QTextLine line = lines->lineForTextPosition(hit - block.position());
        const double x
            = layout.blockBoundingRect(block).x() + (line.isValid() ? line.cursorToX(hit - block.position()) : 0.0);
        if (point.x() < x)
            --at;
    }
    return userPosition(QtPosition(at));
}

std::optional<std::pair<int, int>> RichDocument::linkAt(int position, bool addresses) const
{
    if (const auto field = fieldLinkAt(*m_document, documentPosition(position, true)))
        return LinkRange {userPosition(field->first), userPosition(field->second)};
    if (!addresses || position < 0 || position >= length())
        return std::nullopt;
    // an address lies within its paragraph
    const auto [start, end] = paragraphAt(position);
    const auto link = addressAt(text(start, end - start), position - start);
    if (!link)
        return std::nullopt;
    return LinkRange {start + link->first, start + link->second};
}

QString RichDocument::linkTargetAt(int position, bool addresses) const
{
    if (const QString target = fieldLinkTarget(*m_document, documentPosition(position, true)); !target.isEmpty())
        return target;
    const auto link = linkAt(position, addresses);
    return link ? text(link->first, link->second - link->first) : QString();
}

void RichDocument::markAddresses()
{
    if (!m_addressMarks)
        m_addressMarks = new AddressMarks(m_document);
}

QString RichDocument::objectSourceAt(int position) const
{
    if (characterAt(position) != QChar::ObjectReplacementCharacter)
        return QString();
    // a cursor's format is that of the character before it
    QTextCursor probe(m_document);
    probe.setPosition(documentPosition(position, true).value() + 1);
    return probe.charFormat().stringProperty(RtfProp::Verbatim);
}

RtfPageSetup RichDocument::pageSetup() const
{
    return pageSetupOf(*m_document);
}

void RichDocument::setPageSetup(const RtfPageSetup &page)
{
    qel::setPageSetup(*m_document, page);
}

} // namespace qel
