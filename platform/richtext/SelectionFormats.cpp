#include "platform/richtext/SelectionFormats.h"

#include "platform/richtext/ParagraphPieces.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QVarLengthArray>
#include <algorithm>
#include <vector>

namespace qel {

namespace {

// A change over more paragraphs than this drops what all paragraphs kept at once, rather than one by one: the
// text a long load delivers at its end spans every paragraph of the document.
constexpr int ForgetOneByOneParagraphs = 1000;
// The paragraphs gathered ahead at a time from the event loop: a millisecond or two.
constexpr int ParagraphsAheadAtOnce = 2048;

// What a paragraph keeps: the format indices of its runs, each once, in order, as they were in a generation of
// the reader's.
class RunFormats final : public QTextBlockUserData
{
public:
    QVarLengthArray<int, 4> indices;
    quint64 generation = 0;
};

// Remembers which format indices were met; the document's format collection numbers them from 0.
class SeenFormats
{
public:
    explicit SeenFormats(qsizetype count)
        : m_seen(std::size_t(count), false)
    {
    }

    // True the first time an index is met.
    bool first(int index)
    {
        if (index < 0)
            return false;
        if (std::size_t(index) >= m_seen.size())
            m_seen.resize(std::size_t(index) + 1, false);
        if (m_seen[std::size_t(index)])
            return false;
        m_seen[std::size_t(index)] = true;
        return true;
    }

private:
    std::vector<bool> m_seen;
};

const RunFormats &runFormatsOf(QTextBlock block, quint64 generation)
{
    if (const auto *kept = dynamic_cast<const RunFormats *>(block.userData()); kept && kept->generation == generation)
        return *kept;
    auto *made = new RunFormats;
    made->generation = generation;
    int previous = -1;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const int index = it.fragment().charFormatIndex();
        if (index != previous && !made->indices.contains(index))
            made->indices.append(index);
        previous = index;
    }
    block.setUserData(made); // the document owns it from here
    return *made;
}

} // namespace

QList<FormatRun> formatRuns(const QTextDocument &document, QtPosition start, QtPosition end)
{
    QList<FormatRun> runs;
    for (QTextBlock block = document.findBlock(start.value()); block.isValid() && startOf(block) < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QtPosition from = std::max(QtPosition(fragment.position()), start);
            const QtPosition to = std::min(QtPosition(fragment.position() + fragment.length()), end);
            if (from < to)
                runs.append({from, to, fragment.charFormat()});
        }
    }
    return runs;
}

SelectionFormatsReader::SelectionFormatsReader(QTextDocument &document)
    : QObject(&document)
    , m_document(document)
{
    connect(&document, &QTextDocument::contentsChange, this,
        [this](int position, int, int added) { forget(QtPosition(position), added); });
    connect(&m_ahead, &QTimer::timeout, this, &SelectionFormatsReader::gatherAhead);
    m_ahead.start(0);
}

void SelectionFormatsReader::holdAhead(bool held)
{
    m_aheadHeld = held;
    if (held) {
        // a load replaces what was gathered, and tells of its steps only as they end
        dropAheadFrom(0);
        m_ahead.stop();
    } else {
        m_ahead.start(0);
    }
}

void SelectionFormatsReader::dropAheadFrom(int paragraph)
{
    if (paragraph >= m_aheadUpTo)
        return;
    m_aheadUpTo = std::max(paragraph, 0);
    const auto later = [this](const FirstSeen &seen) { return seen.paragraph >= m_aheadUpTo; };
    std::erase_if(m_aheadCharacters, later);
    std::erase_if(m_aheadParagraphs, later);
}

void SelectionFormatsReader::gatherAhead()
{
    const int last = m_document.lastBlock().blockNumber();
    if (m_aheadHeld || m_aheadUpTo >= last) {
        m_ahead.stop();
        return;
    }
    const qsizetype formats = m_document.allFormats().size();
    SeenFormats seenCharacters(formats);
    SeenFormats seenParagraphs(formats);
    for (const FirstSeen &seen : m_aheadCharacters)
        seenCharacters.first(seen.index);
    for (const FirstSeen &seen : m_aheadParagraphs)
        seenParagraphs.first(seen.index);
    const int until = std::min(last, m_aheadUpTo + ParagraphsAheadAtOnce);
    for (QTextBlock block = m_document.findBlockByNumber(m_aheadUpTo); block.isValid() && m_aheadUpTo < until;
         block = block.next(), ++m_aheadUpTo) {
        if (seenParagraphs.first(block.blockFormatIndex()))
            m_aheadParagraphs.push_back({block.blockFormatIndex(), m_aheadUpTo});
        for (const int index : runFormatsOf(block, m_generation).indices) {
            if (seenCharacters.first(index))
                m_aheadCharacters.push_back({index, m_aheadUpTo});
        }
    }
    if (m_aheadUpTo >= last)
        m_ahead.stop();
}

void SelectionFormatsReader::forget(QtPosition position, int added)
{
    const QTextBlock first = m_document.findBlock(position.value());
    QTextBlock last = m_document.findBlock(position.value() + added);
    if (!last.isValid())
        last = m_document.lastBlock();
    // the paragraph before the change is gathered ahead again too: a paragraph's end is the next one's start
    dropAheadFrom((first.isValid() ? first : m_document.lastBlock()).blockNumber() - 1);
    if (!m_aheadHeld)
        m_ahead.start(0);
    if (last.blockNumber() - first.blockNumber() > ForgetOneByOneParagraphs) {
        ++m_generation;
        dropAheadFrom(0);
        return;
    }
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (block.userData())
            block.setUserData(nullptr);
        if (block == last)
            break;
    }
}

SelectionFormats SelectionFormatsReader::gather(QtPosition start, QtPosition end) const
{
    SelectionFormats formats;
    const QList<QTextFormat> all = m_document.allFormats();
    SeenFormats seenParagraphs(all.size());
    SeenFormats seenCharacters(all.size());
    const QTextBlock first = m_document.findBlock(start.value());
    const QTextBlock last = m_document.findBlock(end.value());
    // a range that ends where a paragraph starts (a triple click) holds nothing of that paragraph
    const bool lastHasCharacters = start < end && last.isValid() && startOf(last) < end;
    const bool lastCounts = start == end || lastHasCharacters || (last.isValid() && continuesParagraph(last));
    QTextBlock block = first;
    if (start.value() == 0 && m_aheadUpTo > 0 && last.isValid()) {
        // the paragraphs gathered ahead, in the order their formats first appear; the range's last is read below
        const int upTo = std::min(m_aheadUpTo, last.blockNumber());
        for (const FirstSeen &seen : m_aheadParagraphs) {
            if (seen.paragraph < upTo && seenParagraphs.first(seen.index) && seen.index < all.size())
                formats.paragraphs.append(all.at(seen.index).toBlockFormat());
        }
        for (const FirstSeen &seen : m_aheadCharacters) {
            if (start < end && seen.paragraph < upTo && seenCharacters.first(seen.index) && seen.index < all.size())
                formats.characters.append(all.at(seen.index).toCharFormat());
        }
        if (upTo > 0)
            block = m_document.findBlockByNumber(upTo);
    }
    for (; block.isValid(); block = block.next()) {
        ++m_gathered;
        if ((block != last || lastCounts) && seenParagraphs.first(block.blockFormatIndex()))
            formats.paragraphs.append(block.blockFormat());
        if (start < end && (block != last || lastHasCharacters)) {
            if (block == first || block == last) {
                // runs of these two can lie outside the range
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QTextFragment fragment = it.fragment();
                    if (QtPosition(fragment.position()) >= end
                        || QtPosition(fragment.position() + fragment.length()) <= start)
                        continue;
                    if (seenCharacters.first(fragment.charFormatIndex()))
                        formats.characters.append(fragment.charFormat());
                }
            } else {
                for (const int index : runFormatsOf(block, m_generation).indices) {
                    if (seenCharacters.first(index) && index < all.size())
                        formats.characters.append(all.at(index).toCharFormat());
                }
            }
        }
        if (block == last)
            break;
    }
    return formats;
}

} // namespace qel
