#pragma once

#include "platform/richtext/QtPosition.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <vector>

class QTextCursor;
class QTextDocument;

namespace qel {

// Qt lays a paragraph out in one call, when it is first shown and again after each edit in it, in a time that grows
// with its length (about a millisecond for a thousand characters). A paragraph longer than PieceChars is therefore
// held as blocks of at most that many characters, its pieces, so that a key in it costs about what a key in a short
// paragraph costs. Where two pieces meet, the document holds a block end (one
// position) that is no paragraph end: it is written and copied as nothing.
//
// Each piece carries its paragraph's number and its place in it. A block carries on the paragraph of the block
// before it when it is a piece after the first and that block is not a piece of the same paragraph at the same
// place or later. Qt gives both halves of a block split by a typed or pasted paragraph end the block's format, so
// such an end stays one; a block end deleted between pieces leaves the first piece's format, which still comes
// before the following pieces. A piece after the first shows no space before it, no first-line indent and no list
// label; a piece that goes on shows no space after it. The paragraph's own format stays in every piece.
constexpr int PieceChars = 8'192;

// The piece ends of one document, kept up to date with its changes, and the positions the user sees, which count
// no piece end: a position of the user's text is the document's position less the piece ends before it. A document
// holds pieces only where a paragraph grew past its piece size, so most documents have none and cost nothing here.
class PieceIndex final : public QObject
{
    Q_OBJECT

public:
    explicit PieceIndex(QTextDocument &document);

    // The index of a document, or none (a copy made for printing or a document read for the clipboard).
    static PieceIndex *of(const QTextDocument &document);
    // The longest piece of a document: PieceChars unless its index says otherwise.
    static int pieceCharsOf(const QTextDocument &document);

    int pieceChars() const { return m_pieceChars; }
    // Tests compare a document in pieces with the same one held whole: a piece size past its paragraphs' length.
    void setPieceChars(int chars) { m_pieceChars = std::max(chars, 2); }
    // A piece was made; until then the document's changes are not looked at. The index follows each change the
    // document announces (a load's open change once it is delivered).
    void piecesMade() { m_mayHavePieces = true; }
    // The block ends where two pieces meet, in order.
    const std::vector<QtPosition> &ends() const { return m_ends; }
    bool hasPieces() const { return !m_ends.empty(); }
    // The user's position of a document position (the two sides of a piece end are one position).
    int userPosition(QtPosition documentPosition) const;
    // The document position of a user's position: before the piece end where one stands there, or after it.
    QtPosition documentPosition(int userPosition, bool afterPieceEnd = false) const;

private:
    void changed(int from, int removed, int added);

    QTextDocument &m_document;
    int m_pieceChars = PieceChars;
    bool m_mayHavePieces = false;
    std::vector<QtPosition> m_ends;
};

// The document position of a user's position in a document whose piece ends are these (PieceIndex::ends()): before
// the piece end where one stands there, or after it.
QtPosition documentPositionAmong(const std::vector<QtPosition> &ends, int userPosition, bool afterPieceEnd);

// True when the block carries on the paragraph of the block before it.
bool continuesParagraph(const QTextBlock &block);
// True when the block's paragraph goes on in the next block.
bool paragraphGoesOn(const QTextBlock &block);
QTextBlock firstPieceOf(QTextBlock block);
QTextBlock lastPieceOf(QTextBlock block);

// Shows a piece's format as its place among its paragraph's pieces asks (from the paragraph's own values).
void showAsPiece(QTextBlockFormat &format, bool goesOn);

// Gives every piece of the block's paragraph the format, each keeping its place among the pieces; a paragraph of
// one block takes it as it is.
void setParagraphFormat(const QTextBlock &block, const QTextBlockFormat &format);

// Ends the cursor's piece at the cursor; the text after it goes on in a new piece.
void breakPiece(QTextCursor &cursor);

// Inserts the text at the cursor in the format, going on in a new piece wherever a paragraph grows past
// the document's piece size (paragraph separators in the text end paragraphs).
void insertInPieces(QTextCursor &cursor, const QString &text, const QTextCharFormat &format);

// The positions of the block ends in [from, to) where two pieces meet, in order.
QList<QtPosition> pieceEnds(const QTextDocument &document, QtPosition from, QtPosition to);
// The text that starts at position `from` without the characters at those positions.
QString withoutPieceEnds(const QString &text, QtPosition from, const QList<QtPosition> &ends);

} // namespace qel
