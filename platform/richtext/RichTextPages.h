#pragma once

#include "platform/richtext/QtPosition.h"

#include <QRectF>
#include <memory>
#include <optional>

class QPainter;
class QTextDocument;

namespace qel {

// A copy of a document laid out at a page's width, to be cut into pages and drawn on a printer. The copy is laid out
// as far as each page asks, and no further than the height where the document's own layout stops. Sizes of pages
// are in twips; the layout's own coordinates are layout pixels.
class RichTextPages final
{
public:
    // Lays a copy of the document out no further than the height limit, as the document itself is.
    RichTextPages(std::unique_ptr<QTextDocument> copy, double widthTwips, double heightLimit);
    ~RichTextPages();
    RichTextPages(const RichTextPages &) = delete;
    RichTextPages &operator=(const RichTextPages &) = delete;

    // The lines a page holds: from the top of the first to the bottom of the last, and the first position after.
    // Positions are the copy's, which are those of the document copied.
    struct Page
    {
        double top = 0;
        double bottom = 0;
        QtPosition next {0};
    };

    // The page of the given height that starts at the line holding position; none when position is at the end.
    std::optional<Page> pageFrom(QtPosition position, double heightTwips) const;
    // Draws a page's lines with their top left at the page rectangle's.
    void draw(QPainter &painter, const QRectF &pageTwips, const Page &page) const;
    // The position after the last character printed: a document too tall to lay out whole ends where the layout
    // stops (known once the pages have come that far).
    QtPosition endPosition() const;

    // The line width in layout pixels of a box that wraps its text as a printer's page of the given width would.
    static int wrapWidth(int lineWidthTwips);

private:
    // Lays the copy out as far as the paragraph holding a position.
    void layOutTo(QtPosition position) const;

    std::unique_ptr<QTextDocument> m_copy;
    double m_width = 0; // layout pixels
    double m_heightLimit = 0;
};

} // namespace qel
