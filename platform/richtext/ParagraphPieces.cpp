#include "platform/richtext/ParagraphPieces.h"

#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RtfFormatMap.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <atomic>

namespace qel {

namespace {

int newParagraphNumber()
{
    static std::atomic<int> last {0};
    return ++last;
}

// Whether two blocks stand in one cell of the text (the same frame, and in a table the same cell).
bool inOneCell(const QTextBlock &a, const QTextBlock &b)
{
    const QTextCursor first(a);
    const QTextCursor second(b);
    if (first.currentFrame() != second.currentFrame())
        return false;
    const QTextTable *table = first.currentTable();
    return !table || table->cellAt(a.position()) == table->cellAt(b.position());
}

// How much of `text` a piece with `room` characters left takes: up to the last space in the last eighth of the
// room, else the room, never half a surrogate pair.
qsizetype pieceLength(QStringView text, qsizetype room)
{
    if (room >= text.size())
        return text.size();
    if (room <= 0)
        return 0;
    // a line ends at the piece's end anyway: where the text has a space near it, the piece ends after the space
    for (qsizetype i = room; i > room - std::max<qsizetype>(room / 8, 1) && i > 0; --i) {
        if (text[i - 1].isSpace())
            return i;
    }
    return text[room - 1].isHighSurrogate() && text[room].isLowSurrogate() ? room - 1 : room;
}

} // namespace

PieceIndex::PieceIndex(QTextDocument &document)
    : QObject(&document)
    , m_document(document)
{
    connect(&document, &QTextDocument::contentsChange, this, &PieceIndex::changed);
}

PieceIndex *PieceIndex::of(const QTextDocument &document)
{
    return document.findChild<PieceIndex *>(QString(), Qt::FindDirectChildrenOnly);
}

int PieceIndex::pieceCharsOf(const QTextDocument &document)
{
    const PieceIndex *index = of(document);
    return index ? index->pieceChars() : PieceChars;
}

void PieceIndex::changed(int from, int removed, int added)
{
    if (!m_mayHavePieces)
        return;
    // the ends the change took away or may have made ends no longer (the block end just before it too), and the
    // ends after it moved on
    const auto first = std::lower_bound(m_ends.begin(), m_ends.end(), QtPosition(from - 1));
    const auto after = std::upper_bound(first, m_ends.end(), QtPosition(from + removed));
    for (auto it = after; it != m_ends.end(); ++it)
        *it = QtPosition(it->value() + added - removed);
    const auto kept = m_ends.erase(first, after);
    // the blocks the change touched, and their neighbours, whose ends it may have made piece ends
    std::vector<QtPosition> found;
    QTextBlock block = m_document.findBlock(std::max(from - 1, 0));
    if (block.previous().isValid())
        block = block.previous();
    const QTextBlock last = m_document.findBlock(std::min(from + added, m_document.characterCount() - 1));
    for (; block.isValid(); block = block.next()) {
        const QtPosition end = endOf(block);
        if (end.value() >= from - 1 && end.value() <= from + added && paragraphGoesOn(block))
            found.push_back(end);
        if (block.position() > last.position())
            break;
    }
    m_ends.insert(kept, found.begin(), found.end());
}

int PieceIndex::userPosition(QtPosition documentPosition) const
{
    return documentPosition.value()
        - static_cast<int>(std::lower_bound(m_ends.begin(), m_ends.end(), documentPosition) - m_ends.begin());
}

QtPosition PieceIndex::documentPosition(int userPosition, bool afterPieceEnd) const
{
    return documentPositionAmong(m_ends, userPosition, afterPieceEnd);
}

QtPosition documentPositionAmong(const std::vector<QtPosition> &ends, int userPosition, bool afterPieceEnd)
{
    // the user's position of the i-th end is end - i; the ends before a position are those whose user position is
    // below it
    int low = 0;
    int high = static_cast<int>(ends.size());
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (ends[middle].value() - middle < userPosition)
            low = middle + 1;
        else
            high = middle;
    }
    const int position = userPosition + low;
    const bool atEnd = low < static_cast<int>(ends.size()) && ends[low].value() == position;
    return QtPosition(afterPieceEnd && atEnd ? position + 1 : position);
}

bool continuesParagraph(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    const int paragraph = format.intProperty(RtfProp::PieceOf);
    if (paragraph == 0 || format.doubleProperty(RtfProp::PiecePlace) <= 0)
        return false;
    const QTextBlock previous = block.previous();
    if (!previous.isValid())
        return false;
    const QTextBlockFormat before = previous.blockFormat();
    if (before.intProperty(RtfProp::PieceOf) == paragraph)
        return before.doubleProperty(RtfProp::PiecePlace) < format.doubleProperty(RtfProp::PiecePlace);
    // the pieces before it went with a deletion that joined another paragraph to this one
    return inOneCell(previous, block);
}

bool paragraphGoesOn(const QTextBlock &block)
{
    const QTextBlock next = block.next();
    return next.isValid() && continuesParagraph(next);
}

QTextBlock firstPieceOf(QTextBlock block)
{
    while (continuesParagraph(block))
        block = block.previous();
    return block;
}

QTextBlock lastPieceOf(QTextBlock block)
{
    while (paragraphGoesOn(block))
        block = block.next();
    return block;
}

void showAsPiece(QTextBlockFormat &format, bool goesOn)
{
    if (!format.hasProperty(RtfProp::PieceOf))
        return;
    applyParaState(format, paraStateOf(format));
    if (format.doubleProperty(RtfProp::PiecePlace) > 0) {
        format.setTextIndent(0);
        format.setTopMargin(0);
        format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    }
    if (goesOn)
        format.setBottomMargin(0);
}

void setParagraphFormat(const QTextBlock &block, const QTextBlockFormat &format)
{
    QTextCursor cursor(block);
    // a paragraph of one block takes the format as it is
    if (!block.blockFormat().hasProperty(RtfProp::PieceOf) && !paragraphGoesOn(block)) {
        cursor.setBlockFormat(format);
        return;
    }
    const QTextBlock last = lastPieceOf(block);
    for (QTextBlock piece = firstPieceOf(block); piece.isValid(); piece = piece.next()) {
        QTextBlockFormat shown = format;
        const QTextBlockFormat was = piece.blockFormat();
        for (const int property : {RtfProp::PieceOf, RtfProp::PiecePlace}) {
            if (was.hasProperty(property))
                shown.setProperty(property, was.property(property));
            else
                shown.clearProperty(property);
        }
        showAsPiece(shown, piece != last);
        // a piece already so is left alone, so that its layout is kept
        if (!(shown == was)) {
            cursor.setPosition(piece.position());
            cursor.setBlockFormat(shown);
        }
        if (piece == last)
            break;
    }
}

void breakPiece(QTextCursor &cursor)
{
    if (PieceIndex *index = PieceIndex::of(*cursor.document()))
        index->piecesMade();
    const QTextBlock block = cursor.block();
    QTextBlockFormat before = block.blockFormat();
    const bool wentOn = paragraphGoesOn(block);
    if (!before.hasProperty(RtfProp::PieceOf)) {
        before.setProperty(RtfProp::PieceOf, newParagraphNumber());
        before.setProperty(RtfProp::PiecePlace, 0.0);
    }
    // the new piece takes a place after this one's, and before the next one's where the paragraph went on
    const double place = before.doubleProperty(RtfProp::PiecePlace);
    const double next = wentOn ? block.next().blockFormat().doubleProperty(RtfProp::PiecePlace) : place + 2;
    QTextBlockFormat after = before;
    after.setProperty(RtfProp::PiecePlace, (place + next) / 2);
    showAsPiece(before, true);
    showAsPiece(after, wentOn);
    cursor.setBlockFormat(before);
    cursor.insertBlock(after, cursor.charFormat());
}

void insertInPieces(QTextCursor &cursor, const QString &whole, const QTextCharFormat &format)
{
    const int pieceChars = PieceIndex::pieceCharsOf(*cursor.document());
    // most text goes in as it is: no paragraph of it can grow past a piece
    if (cursor.positionInBlock() + whole.size() <= pieceChars) {
        cursor.insertText(whole, format);
        return;
    }
    QStringView text = whole;
    while (!text.isEmpty()) {
        // the text up to where a paragraph would grow past a piece goes in at once
        qsizetype inParagraph = cursor.positionInBlock();
        qsizetype paragraphStart = 0;
        qsizetype over = -1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // the cursor ends a paragraph at a line feed too
            if (text[i] == QChar::ParagraphSeparator || text[i] == u'\n') {
                inParagraph = 0;
                paragraphStart = i + 1;
            } else if (++inParagraph > pieceChars) {
                over = i;
                break;
            }
        }
        if (over < 0) {
            cursor.insertText(text.toString(), format);
            return;
        }
        const qsizetype end = paragraphStart + pieceLength(text.mid(paragraphStart), over - paragraphStart);
        if (end > 0)
            cursor.insertText(text.left(end).toString(), format);
        text = text.mid(end);
        breakPiece(cursor);
    }
}

QList<QtPosition> pieceEnds(const QTextDocument &document, QtPosition from, QtPosition to)
{
    QList<QtPosition> ends;
    for (QTextBlock block = document.findBlock(from.value()); block.isValid() && startOf(block) < to;
         block = block.next()) {
        const QtPosition end = endOf(block);
        if (end >= from && end < to && paragraphGoesOn(block))
            ends.append(end);
    }
    return ends;
}

QString withoutPieceEnds(const QString &text, QtPosition from, const QList<QtPosition> &ends)
{
    if (ends.isEmpty())
        return text;
    QString joined;
    joined.reserve(text.size());
    qsizetype taken = 0;
    for (const QtPosition end : ends) {
        const qsizetype at = end.value() - from.value();
        if (at < taken || at >= text.size())
            continue;
        joined += QStringView(text).mid(taken, at - taken);
        taken = at + 1;
    }
    joined += QStringView(text).mid(taken);
    return joined;
}

} // namespace qel
