#pragma once

#include "platform/richtext/QtPosition.h"

#include <QObject>
#include <QTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <functional>
#include <utility>
#include <vector>

class QTextDocument;

namespace qel {

class RichTextLayout;

// The numbers of the display lines where paragraphs begin, counted from the top. The text is cut into stretches of a
// few hundred paragraphs whose lines are kept as counts go by, so that a count adds the stretches above and walks
// only the paragraphs of its own (the status line numbered the caret's line after Ctrl+End by walking all 800,000
// paragraphs above it). A stretch starts where a cursor of its own stands, which moves with the text: a change, or
// the layout laying paragraphs out anew, has the stretches it touches counted again and leaves the others as they
// are, above and below it. The stretches are counted ahead from the event loop too, as far as the text is laid out,
// so that the first count after an open or a change walks no more than the later ones.
class LineNumbers final : public QObject
{
    Q_OBJECT

public:
    LineNumbers(QTextDocument &document, RichTextLayout &layout, QObject *parent = nullptr);

    // The lines a paragraph takes: one at least, also where it is not laid out.
    static int linesOf(const QTextBlock &block);

    // The number of the first line of a paragraph, with every paragraph above it laid out.
    int firstLineOf(const QTextBlock &block);
    // The paragraph holding line `line` and the number of its first line; `reach` lays each paragraph out as the
    // walk comes to it. An invalid block where the text has fewer lines.
    using Reach = std::function<void(const QTextBlock &)>;
    std::pair<QTextBlock, int> paragraphOfLine(int line, const Reach &reach);
    // Forgets every count kept (the paragraphs shown changed).
    void dropAll();

    // The paragraphs counted over since the document was made: tests see that a count walks few of them.
    qint64 paragraphsWalked() const { return m_walked; }
    // Whether stretches are left to count ahead from the event loop.
    bool isCountingAhead() const { return m_counting.isActive(); }

private:
    struct Stretch
    {
        QTextCursor start; // in its first paragraph (the first stretch starts at the top, wherever it stands)
        int lines = -1; // of its paragraphs, up to the next stretch's first; -1: to be counted again
    };

    void changed(int from, int length);
    // Counts a part of the stretches not counted yet, as far as the text is laid out; the counting stops once all
    // are counted.
    void countAhead();
    // Drops what was kept at another generation of the layout (the text laid out again from the top since).
    void checkGeneration();
    QTextBlock firstOf(size_t stretch) const;
    // The stretch holding a paragraph: the last one that starts in it or above it.
    size_t stretchOf(const QTextBlock &block) const;
    // Counts the lines of a stretch's paragraphs from its first up to `until` (excluded, at most to the next
    // stretch's first), cutting it where it has grown longer than a stretch: the part above the cut keeps its
    // count, the walk goes on in the stretch after it. Returns the stretch the walk ended in and the lines of that
    // stretch it counted; a stretch walked to its end keeps its count.
    std::pair<size_t, int> walk(size_t stretch, const QTextBlock &until);

    QTextDocument &m_document;
    RichTextLayout &m_layout;
    std::vector<Stretch> m_stretches;
    QTimer m_counting;
    int m_generation = 0;
    qint64 m_changes = 0; // goes up with each change told, and each time all is dropped
    qint64 m_walked = 0;
};

} // namespace qel
