#include "platform/richtext/ListNumberMarks.h"

#include <QScopedValueRollback>
#include <QTextDocument>
#include <iterator>

namespace qel {

namespace {

// A walk keeps where the lists stand once every so many paragraphs.
constexpr int ParagraphsBetweenMarks = 512;

} // namespace

ListNumberMarks &ListNumberMarks::of(QTextDocument &document)
{
    if (auto *marks = document.findChild<ListNumberMarks *>(QString(), Qt::FindDirectChildrenOnly))
        return *marks;
    return *new ListNumberMarks(document);
}

ListNumberMarks::ListNumberMarks(QTextDocument &document)
    : QObject(&document)
{
    connect(&document, &QTextDocument::contentsChange, this, [this](int from, int, int) { changed(from); });
}

void ListNumberMarks::changed(int from)
{
    if (m_keeping)
        return;
    // what stands before the change is as it was; a mark at or after it may count what the change changed
    m_marks.erase(m_marks.lower_bound(from), m_marks.end());
}

std::pair<QTextBlock, ListNumbering> ListNumberMarks::startFor(const QTextBlock &block) const
{
    const auto after = m_marks.upper_bound(block.position());
    const auto mark = after == m_marks.cbegin() ? m_marks.cend() : std::prev(after);
    // back to the start of the list the paragraph stands in, or to a kept place in it: a paragraph without numbering
    // starts the count again
    QTextBlock start = block;
    while (start.isValid()) {
        if (mark != m_marks.cend() && start.position() <= mark->first)
            return {start.document()->findBlock(mark->first), mark->second};
        const QTextBlock previous = start.previous();
        if (!previous.isValid() || paraStateOf(previous.blockFormat()).numbering == 0)
            break;
        start = previous;
    }
    return {start, ListNumbering()};
}

void ListNumberMarks::passed(const QTextBlock &block, const ListNumbering &numbering)
{
    if (++m_sinceMark < ParagraphsBetweenMarks)
        return;
    m_sinceMark = 0;
    m_marks.insert_or_assign(block.position(), numbering);
}

void ListNumberMarks::keepThrough(const std::function<void()> &change)
{
    const QScopedValueRollback keeping(m_keeping, true);
    change();
}

} // namespace qel
