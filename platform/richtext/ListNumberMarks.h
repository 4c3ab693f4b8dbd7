#pragma once

#include "platform/richtext/RtfFormatMap.h"

#include <QObject>
#include <QTextBlock>
#include <functional>
#include <map>
#include <utility>

class QTextDocument;

namespace qel {

// How the lists stand at paragraphs along a document, kept as walks over its labels go by: the labels drawn deep in a
// long list are counted on from the nearest kept place before them, not from the list's start (a paint at the end of
// a list of hundreds of thousands of paragraphs walked all of them twice). A change drops what it may have changed.
class ListNumberMarks final : public QObject
{
    Q_OBJECT

public:
    // The document's marks, made on first use.
    static ListNumberMarks &of(QTextDocument &document);

    // Where a walk that labels `block` as a walk from its list's start would starts, and the numbering it starts with.
    std::pair<QTextBlock, ListNumbering> startFor(const QTextBlock &block) const;
    // A walk has come to a paragraph's first piece with this numbering before it: kept now and then.
    void passed(const QTextBlock &block, const ListNumbering &numbering);
    // Makes changes that number no paragraph otherwise and move none (the room given to labels): the places kept
    // stay.
    void keepThrough(const std::function<void()> &change);

private:
    explicit ListNumberMarks(QTextDocument &document);
    void changed(int from);

    std::map<int, ListNumbering> m_marks; // by the position of the paragraph they stand before
    int m_sinceMark = 0;
    bool m_keeping = false;
};

} // namespace qel
