#pragma once

#include <QPointer>

class QTextDocument;

namespace qel {

class RichTextLayout;

// Holds a document's layout for as long as it lives (RichTextLayout::hold): the one way the text is kept from being
// laid out while it is built, read from a file, edited in steps shown at the end, or copied. The views keep their
// picture meanwhile. A document laid out by another layout is not held.
class LayoutHold final
{
public:
    explicit LayoutHold(const QTextDocument &document);
    ~LayoutHold();
    LayoutHold(const LayoutHold &) = delete;
    LayoutHold &operator=(const LayoutHold &) = delete;

private:
    QPointer<RichTextLayout> m_layout; // a layout that goes first (with its document) is not released
};

} // namespace qel
