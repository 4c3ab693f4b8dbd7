#include "platform/richtext/RichTextPages.h"

#include "platform/core/VbRound.h"
#include "platform/richtext/LayoutSteps.h"
#include "platform/richtext/RichTextDecorations.h"
#include "platform/richtext/RichTextLayout.h"
#include "platform/richtext/RichTextLines.h"
#include "platform/richtext/RtfFormatMap.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <algorithm>

namespace qel {

namespace {

constexpr double PageEdgeInset = 0.5;

} // namespace

RichTextPages::RichTextPages(std::unique_ptr<QTextDocument> copy, double widthTwips, double heightLimit)
    : m_copy(std::move(copy))
    , m_width(widthTwips / TwipsPerLayoutPixel)
    , m_heightLimit(heightLimit)
{
    // laid out by the document's own layout, as the box lays its text out
    auto *layout = new RichTextLayout(m_copy.get());
    layout->showPageBreaks(false); // on paper a break is a new page
    m_copy->setDocumentLayout(layout);
    MarkerObjects::install(*m_copy, MarkersShown::NotOnPaper);
    // the copy of a view that does not wrap is wrapped at the page
    QTextOption option = m_copy->defaultTextOption();
    if (option.wrapMode() == QTextOption::NoWrap) {
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_copy->setDefaultTextOption(option);
    }
    m_copy->setTextWidth(std::max(m_width, 1.0));
}

RichTextPages::~RichTextPages() = default;

void RichTextPages::layOutTo(QtPosition position) const
{
    LayoutSteps::layOut(*m_copy, QDeadlineTimer(QDeadlineTimer::Forever), m_heightLimit, position);
}

QtPosition RichTextPages::endPosition() const
{
    const QTextBlock lastShown = LayoutSteps::lastShownBlock(*m_copy);
    return lastShown == m_copy->lastBlock() ? QtPosition(m_copy->characterCount() - 1) : endOf(lastShown);
}

int RichTextPages::wrapWidth(int lineWidthTwips)
{
    return std::max(1, vbRound(lineWidthTwips / TwipsPerLayoutPixel));
}

std::optional<RichTextPages::Page> RichTextPages::pageFrom(QtPosition position, double heightTwips) const
{
    QAbstractTextDocumentLayout *layout = m_copy->documentLayout();
    const double height = heightTwips / TwipsPerLayoutPixel;
    layOutTo(QtPosition(std::clamp(position.value(), 0, m_copy->characterCount() - 1)));
    int last = endPosition().value();
    const int from = std::clamp(position.value(), 0, last);
    if (from >= last)
        return std::nullopt;
    // the page starts at the line that holds the position
    const auto lineTop = [&](const QTextBlock &block, const QTextLine &line) {
        return layout->blockBoundingRect(block).top() + line.y();
    };
    const QTextBlock startBlock = m_copy->findBlock(from);
    const QTextLine startLine = startBlock.layout()->lineForTextPosition(from - startBlock.position());
    double top = startLine.isValid() ? lineTop(startBlock, startLine) : layout->blockBoundingRect(startBlock).top();
    // a page that begins with a table begins at its top, with the line over its first row
    QTextFrame *startingTable = nullptr;
    for (QTextFrame *frame = m_copy->frameAt(from);
         frame && frame != m_copy->rootFrame() && frame->firstPosition() == from; frame = frame->parentFrame())
        startingTable = frame;
    if (startingTable)
        top = std::min(top, layout->frameBoundingRect(startingTable).top());
    int next = last;
    double bottom = top;
    for (QTextBlock block = startBlock; block.isValid() && next == last; block = block.next()) {
        layOutTo(startOf(block));
        // the paragraphs below the height limit are not printed, as they are not shown
        if (!block.isVisible()) {
            last = endPosition().value();
            next = last;
            break;
        }
        // a page break ends the page before the paragraph, where the page holds something already
        if (block != startBlock && startsPage(block) && block.position() > from) {
            next = block.position();
            break;
        }
        const QTextLayout *blockLayout = block.layout();
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            const int lineStart = block.position() + line.textStart();
            if (lineStart + line.textLength() <= from && block == startBlock
                && line.lineNumber() < startLine.lineNumber())
                continue;
            const double lineBottom = lineTop(block, line) + line.height();
            if (lineBottom - top > height && lineStart > from) {
                next = lineStart;
                break;
            }
            bottom = lineBottom;
        }
    }
    return Page {top, bottom, QtPosition(next)};
}

void RichTextPages::draw(QPainter &painter, const QRectF &pageTwips, const Page &page) const
{
    painter.save();
    const QPaintDevice *device = painter.device();
    const double scale = device ? device->logicalDpiX() / 96.0 : 1.0;
    painter.translate(pageTwips.left() / TwipsPerLayoutPixel * scale, pageTwips.top() / TwipsPerLayoutPixel * scale);
    painter.scale(scale, scale);
    painter.translate(0, -page.top);
    const QRectF shown(0, page.top, m_width, page.bottom - page.top);
    painter.setClipRect(shown);
    QAbstractTextDocumentLayout::PaintContext context;
    // Qt draws every line that touches the clip: kept a little inside the page, it leaves out the lines of the pages
    // before and after, whose text would otherwise stand in the file (and in searches of it) twice
    context.clip = shown.adjusted(0, PageEdgeInset, 0, -PageEdgeInset);
    m_copy->documentLayout()->draw(&painter, context);
    paintListLabels(painter, *m_copy, context.clip);
    painter.restore();
}

} // namespace qel
