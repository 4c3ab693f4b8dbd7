#include "platform/richtext/LineNumbers.h"

#include "platform/richtext/RichTextLayout.h"

#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace qel {

namespace {

// The paragraphs a stretch holds once cut: a count walks at most this many of them.
constexpr int ParagraphsPerStretch = 512;
// The paragraphs counted ahead at a time from the event loop (a millisecond or two), and how often the counting looks
// whether the layout has come further while it has nothing to count.
constexpr int ParagraphsCountedAhead = 16 * ParagraphsPerStretch;
constexpr int CountAheadWaitMs = 100;

} // namespace

LineNumbers::LineNumbers(QTextDocument &document, RichTextLayout &layout, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_layout(layout)
    , m_generation(layout.generation())
{
    // every change reaches the layout, and so do paragraphs laid out anew in place (hidden, shown again, marked as
    // links, read in)
    connect(&layout, &RichTextLayout::linesMayChange, this,
        [this](QtPosition from, int length) { changed(from.value(), length); });
    connect(&m_counting, &QTimer::timeout, this, &LineNumbers::countAhead);
    const auto countAgain = [this] { m_counting.start(0); };
    connect(&layout, &RichTextLayout::layoutNeeded, this, countAgain);
    connect(&layout, &RichTextLayout::heldChanged, this, countAgain);
    dropAll();
}

int LineNumbers::linesOf(const QTextBlock &block)
{
    const QTextLayout *layout = block.layout();
    return layout ? std::max(layout->lineCount(), 1) : 1;
}

void LineNumbers::dropAll()
{
    ++m_changes;
    m_stretches.clear();
    m_stretches.push_back({QTextCursor(), -1});
    m_counting.start(0);
}

void LineNumbers::checkGeneration()
{
    if (m_generation == m_layout.generation())
        return;
    m_generation = m_layout.generation();
    dropAll();
}

void LineNumbers::changed(int from, int length)
{
    ++m_changes;
    // a text changed under a hold is laid out again from the top, and a long load or paste is not slowed by the
    // stretches' cursors
    if (m_layout.isHeld()) {
        if (m_stretches.size() > 1 || m_stretches.front().lines >= 0)
            dropAll();
        return;
    }
    // the paragraphs laid out again: the one before the change (its end may be the change's start) to the last
    // the change reaches
    const int end = m_document.characterCount() - 1;
    const QTextBlock first = m_document.findBlock(std::clamp(from - 1, 0, end));
    QTextBlock last = m_document.findBlock(std::clamp(from + length, 0, end));
    if (!last.isValid())
        last = m_document.lastBlock();
    if (!first.isValid())
        return;
    // a stretch counts again where one of its paragraphs changed, or the paragraph the next one starts in (a cursor
    // of a stretch removed with its text stands where the change is): from the first stretch the next of which does
    // not start above the change, to the last that starts in it or above it
    const auto startsAt = [this](size_t stretch) { return stretch == 0 ? 0 : m_stretches[stretch].start.position(); };
    size_t low = 0;
    size_t high = m_stretches.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (middle + 1 < m_stretches.size() && startsAt(middle + 1) < first.position())
            low = middle + 1;
        else
            high = middle;
    }
    const int lastEnd = last.position() + last.length();
    for (size_t stretch = low; stretch < m_stretches.size() && startsAt(stretch) < lastEnd; ++stretch)
        m_stretches[stretch].lines = -1;
    m_counting.start(0);
}

void LineNumbers::countAhead()
{
    if (m_layout.isHeld()) {
        m_counting.stop();
        return;
    }
    checkGeneration();
    const int laidOutTo = m_layout.laidOutUpTo().value();
    const bool allLaidOut = laidOutTo >= m_document.characterCount();
    int budget = ParagraphsCountedAhead;
    for (size_t stretch = 0; stretch < m_stretches.size() && budget > 0; ++stretch) {
        if (m_stretches[stretch].lines >= 0)
            continue;
        const QTextBlock first = firstOf(stretch);
        const bool isLast = stretch + 1 == m_stretches.size();
        // only paragraphs laid out are counted: the others count a line each until they are
        if (!isLast) {
            if (firstOf(stretch + 1).position() > laidOutTo)
                break;
            walk(stretch, QTextBlock());
            budget -= ParagraphsPerStretch;
            continue;
        }
        QTextBlock until = allLaidOut ? QTextBlock() : m_document.findBlock(laidOutTo);
        // the last stretch is walked again from its start each time: once it has a stretch more to cut off
        if (until.isValid() && until.blockNumber() - first.blockNumber() <= ParagraphsPerStretch)
            break;
        const QTextBlock byBudget = m_document.findBlockByNumber(first.blockNumber() + budget);
        if (byBudget.isValid() && (!until.isValid() || byBudget.position() < until.position()))
            until = byBudget;
        walk(stretch, until);
        budget = 0;
    }
    if (budget > 0 && allLaidOut)
        m_counting.stop();
    else
        m_counting.start(budget > 0 ? CountAheadWaitMs : 0);
}

QTextBlock LineNumbers::firstOf(size_t stretch) const
{
    return stretch == 0 ? m_document.begin() : m_stretches[stretch].start.block();
}

size_t LineNumbers::stretchOf(const QTextBlock &block) const
{
    const int end = block.position() + block.length();
    // the first stretch after 0 that starts below the paragraph
    const auto below = std::partition_point(m_stretches.begin() + 1, m_stretches.end(),
        [end](const Stretch &stretch) { return stretch.start.position() < end; });
    return static_cast<size_t>(below - m_stretches.begin()) - 1;
}

std::pair<size_t, int> LineNumbers::walk(size_t stretch, const QTextBlock &until)
{
    const QTextBlock next = stretch + 1 < m_stretches.size() ? firstOf(stretch + 1) : QTextBlock();
    int lines = 0;
    int paragraphs = 0;
    QTextBlock block = firstOf(stretch);
    for (; block.isValid() && block != until && block != next; block = block.next()) {
        if (paragraphs == ParagraphsPerStretch) {
            m_stretches[stretch].lines = lines;
            m_stretches.insert(
                m_stretches.begin() + static_cast<std::ptrdiff_t>(stretch) + 1, Stretch {QTextCursor(block), -1});
            ++stretch;
            lines = 0;
            paragraphs = 0;
        }
        lines += linesOf(block);
        ++paragraphs;
        ++m_walked;
    }
    if (!block.isValid() || block == next)
        m_stretches[stretch].lines = lines;
    return {stretch, lines};
}

int LineNumbers::firstLineOf(const QTextBlock &target)
{
    checkGeneration();
    int line = 0;
    size_t holding = stretchOf(target);
    // the stretches above by their counts; one a change dropped is counted again, and may be cut in parts
    for (size_t stretch = 0; stretch < holding; ++stretch) {
        if (m_stretches[stretch].lines < 0) {
            const size_t stretches = m_stretches.size();
            walk(stretch, QTextBlock());
            holding += m_stretches.size() - stretches;
        }
        line += m_stretches[stretch].lines;
    }
    const auto [ended, counted] = walk(holding, target);
    for (size_t cut = holding; cut < ended; ++cut)
        line += m_stretches[cut].lines;
    return line + counted;
}

std::pair<QTextBlock, int> LineNumbers::paragraphOfLine(int line, const Reach &reach)
{
    checkGeneration();
    const qint64 changes = m_changes;
    int first = 0;
    for (size_t stretch = 0; stretch < m_stretches.size(); ++stretch) {
        if (const int lines = m_stretches[stretch].lines; lines >= 0 && first + lines <= line) {
            first += lines;
            continue;
        }
        const QTextBlock next = stretch + 1 < m_stretches.size() ? firstOf(stretch + 1) : QTextBlock();
        int lines = 0;
        for (QTextBlock block = firstOf(stretch); block.isValid() && block != next; block = block.next()) {
            reach(block);
            // the text laid out anew meanwhile (from the top at a new width): counted again
            checkGeneration();
            if (m_changes != changes)
                return paragraphOfLine(line, reach);
            const int blockLines = linesOf(block);
            if (line < first + lines + blockLines)
                return {block, first + lines};
            lines += blockLines;
            ++m_walked;
        }
        m_stretches[stretch].lines = lines;
        first += lines;
    }
    return {QTextBlock(), first};
}

} // namespace qel
