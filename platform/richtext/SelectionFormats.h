#pragma once

#include "platform/richtext/QtPosition.h"

#include <QList>
#include <QObject>
#include <QTextFormat>
#include <QTimer>
#include <vector>

class QTextBlock;
class QTextDocument;

namespace qel {

// The distinct formats of a range of a document, each once, in the order they first appear. A whole long
// document holds a few hundred thousand runs of text but only a handful of formats, so the selection's state
// (bold or not, which font, which alignment) is read from each format once instead of from each run.
struct SelectionFormats
{
    // Of the characters inside [start, end); none for an empty range.
    QList<QTextCharFormat> characters;
    // Of the paragraphs from the one holding start to the one holding end; a non-empty range that ends at a
    // paragraph's first position holds none of that paragraph.
    QList<QTextBlockFormat> paragraphs;
};

// A run of text of one format inside a range: the document's positions [from, to).
struct FormatRun
{
    QtPosition from {0};
    QtPosition to {0};
    QTextCharFormat format;
};

// The runs of the document's positions [start, end) in order, the first and the last cut at the range's ends.
QList<FormatRun> formatRuns(const QTextDocument &document, QtPosition start, QtPosition end);

// Gathers the formats of ranges of one document. Finding a paragraph's runs costs a search of the document, so
// each paragraph keeps the formats of its runs (as its block user data) until a change of the document touches
// it, or a change of many paragraphs starts a new generation; only the first and the last paragraph of a range,
// which may lie partly outside it, are searched run by run. The formats of the paragraphs from the document's top
// on are also gathered ahead from the event loop, a stretch at a time, as far as no change has touched them: a
// range from the top (Select All) goes over only the paragraphs after those, where it went over every paragraph
// of a long document the first time, in one key.
class SelectionFormatsReader final : public QObject
{
public:
    explicit SelectionFormatsReader(QTextDocument &document);

    // Of the document's positions [start, end).
    SelectionFormats gather(QtPosition start, QtPosition end) const;
    // Drops what the paragraphs touched by a change kept (`added` characters from the document's position); a change
    // the document does not announce (one still open) is told here.
    void forget(QtPosition position, int added);

    // Gathers the formats of a stretch of paragraphs more ahead; the event loop calls it until only the document's
    // last paragraph is left (which the text a load delivers may still grow).
    void gatherAhead();
    bool isGatheringAhead() const { return m_ahead.isActive(); }
    // Stops gathering ahead while held (a load is coming in) and goes on once let go.
    void holdAhead(bool held);
    // The paragraphs ranges have gone over so far, besides those gathered ahead.
    qint64 paragraphsGathered() const { return m_gathered; }

private:
    // A format index with the paragraph it first appears in.
    struct FirstSeen
    {
        int index = 0;
        int paragraph = 0;
    };
    // Keeps what was gathered ahead of the paragraphs before this one only.
    void dropAheadFrom(int paragraph);

    QTextDocument &m_document;
    quint64 m_generation = 0; // what paragraphs kept in another generation is dropped when next asked for
    // the formats of the paragraphs [0, m_aheadUpTo), each once, in the order they first appear
    std::vector<FirstSeen> m_aheadCharacters;
    std::vector<FirstSeen> m_aheadParagraphs;
    int m_aheadUpTo = 0;
    bool m_aheadHeld = false;
    QTimer m_ahead;
    mutable qint64 m_gathered = 0;
};

} // namespace qel
