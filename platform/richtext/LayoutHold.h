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

// For as long as it lives, asking a document's layout where a paragraph not laid out yet stands lays nothing out
// (RichTextLayout::setLaysOutWhenAsked): Qt asks as it puts a cursor somewhere or draws a selection anew. Nests: the
// layout answers as it did before once it ends.
class NoLayoutWhenAsked final
{
public:
    explicit NoLayoutWhenAsked(const QTextDocument &document);
    ~NoLayoutWhenAsked();
    NoLayoutWhenAsked(const NoLayoutWhenAsked &) = delete;
    NoLayoutWhenAsked &operator=(const NoLayoutWhenAsked &) = delete;

private:
    QPointer<RichTextLayout> m_layout;
    bool m_laidOutBefore = true;
};

} // namespace qel
