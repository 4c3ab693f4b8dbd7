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
}

void SelectionFormatsReader::forget(QtPosition position, int added)
{
    const QTextBlock first = m_document.findBlock(position.value());
    QTextBlock last = m_document.findBlock(position.value() + added);
    if (!last.isValid())
        last = m_document.lastBlock();
    if (last.blockNumber() - first.blockNumber() > ForgetOneByOneParagraphs) {
        ++m_generation;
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
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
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
