#include "platform/richtext/RichTextLayout.h"

#include "platform/richtext/LayoutGeometry.h"
#include "platform/richtext/ParagraphDecorations.h"
#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RichTextLines.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace qel {

namespace {

// Heights are kept in the document's tree of paragraphs in these parts of a pixel: Qt's own positions are in 64ths.
constexpr qreal HeightParts = 64;
// A change of at most this many characters is laid out at once, within the call that made it; a larger one from
// the event loop, in steps.
constexpr int SyncChars = 20'000;
constexpr int SyncItems = 400;
// While the text is laid out in steps, the size it is estimated at is told at most this often.
constexpr qint64 SizeTellMs = 100;
// A new text's start laid out at once is no taller than a screen (in pixels).
constexpr qreal ScreenHeight = 1200;
// What is asked for far below the layout is laid out in parts of this time, until it is reached.
constexpr int LayoutChunkMs = 20;
// Qt lets a paragraph's shaped glyphs go as soon as it has laid the paragraph out, and shapes its text again to paint
// it, to draw the caret and to tell where a position stands: in a long paragraph (or a piece of one) each costs about
// what the layout does. The last few paragraphs of at least this many characters that an edit laid out keep theirs.
constexpr int KeptShapesChars = 1'000;
constexpr std::size_t KeptShapes = 4;
// A rectangle that holds all of the text, to be drawn again.
constexpr qreal Everywhere = 1e12;
// How far a table's lines may reach past its edges: half the widest line a cell may have (75 twips), and more.
constexpr qreal TableLineReach = 4;

// The space between two paragraphs of a flow: the larger of the space after the one and before the other, where a
// paragraph that says so leaves its own out beside a paragraph of its style.
qreal paragraphGap(const QTextBlockFormat &above, const QTextBlockFormat &below)
{
    const bool sameStyle = above.intProperty(RtfProp::ParaStyle) == below.intProperty(RtfProp::ParaStyle);
    const qreal after = sameStyle && above.boolProperty(RtfProp::ContextualSpace) ? 0 : fixed(above.bottomMargin());
    const qreal before = sameStyle && below.boolProperty(RtfProp::ContextualSpace) ? 0 : fixed(below.topMargin());
    return std::max(after, before);
}

// Where a line stands below the top of its row, and how far the next row is below it, by the paragraph's line height.
struct LineStep
{
    qreal top = 0;
    qreal advance = 0;
};

LineStep lineStep(const QTextLine &line, int heightType, qreal lineHeight)
{
    const qreal height = line.height();
    switch (heightType) {
    case QTextBlockFormat::ProportionalHeight:
        return {0, fixed(height * lineHeight / 100)};
    case QTextBlockFormat::FixedHeight:
        return {fixed(fixed(lineHeight) * 0.8) - fixed(line.ascent()) - fixed(line.leading()), fixed(lineHeight)};
    case QTextBlockFormat::MinimumHeight:
        if (fixed(lineHeight) > height)
            return {fixed(lineHeight) - height, fixed(lineHeight)};
        return {0, height};
    case QTextBlockFormat::LineDistanceHeight:
        return {0, height + fixed(lineHeight)};
    default:
        return {0, height};
    }
}

bool laidOut(const QTextBlock &block, int generation)
{
    return block.userState() == generation && block.layout() && block.layout()->lineCount() > 0;
}

quint32 heightParts(qreal height)
{
    return static_cast<quint32>(std::clamp<qreal>(std::round(height * HeightParts), 0, 4'294'967'295.0));
}

// Where the document's tree puts the top of a block: the heights of the blocks before it.
qreal treeTop(const QTextBlock &block)
{
    return static_cast<quint32>(block.firstLineNumber()) / HeightParts;
}

// Draws the pictures of a document (image objects): at the size the format gives, or the picture's own size, or, with
// one of the two given, the other in the picture's proportions.
class PictureObjects final : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override
    {
        Q_UNUSED(position);
        const QTextImageFormat image = format.toImageFormat();
        const QImage picture = imageOf(*document, image);
        const QSizeF own = picture.isNull() ? QSizeF(0, 0) : QSizeF(picture.size()) / picture.devicePixelRatio();
        const bool hasWidth = image.hasProperty(QTextFormat::ImageWidth);
        const bool hasHeight = image.hasProperty(QTextFormat::ImageHeight);
        if (hasWidth && hasHeight)
            return QSizeF(image.width(), image.height());
        if (hasWidth)
            return QSizeF(image.width(), own.width() > 0 ? own.height() * image.width() / own.width() : 0);
        if (hasHeight)
            return QSizeF(own.height() > 0 ? own.width() * image.height() / own.height() : 0, image.height());
        return own;
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
        const QTextFormat &format) override
    {
        Q_UNUSED(position);
        const QImage picture = imageOf(*document, format.toImageFormat());
        if (!picture.isNull())
            painter->drawImage(rect, picture);
    }

private:
    static QImage imageOf(QTextDocument &document, const QTextImageFormat &format)
    {
        const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
        if (resource.userType() == QMetaType::QImage)
            return resource.value<QImage>();
        if (resource.userType() == QMetaType::QPixmap)
            return resource.value<QPixmap>().toImage();
        if (resource.userType() == QMetaType::QByteArray)
            return QImage::fromData(resource.toByteArray());
        return QImage();
    }
};

// A line of a paragraph as it is shown: where its text begins in the paragraph and how long it is, and where it
// stands in its paragraph.
struct ShownLine
{
    int start = 0;
    int length = 0;
    QRectF rect;
    bool operator==(const ShownLine &) const = default;
};

ShownLine shownLine(const QTextLine &line)
{
    return {line.textStart(), line.textLength(), QRectF(line.x(), line.y(), line.naturalTextWidth(), line.height())};
}

} // namespace

struct RichTextLayout::LinesBefore
{
    QTextBlock block; // the paragraph the edit begins in
    int length = 0; // of its text as it was laid out
    std::vector<ShownLine> lines;
    std::vector<std::pair<QTextBlock, int>> heights; // the tree's height of each paragraph touched, and the next one's
};

RichTextLayout::RichTextLayout(QTextDocument *document)
    : QAbstractTextDocumentLayout(document)
    , m_document(document)
{
    registerHandler(QTextFormat::ImageObject, new PictureObjects(this));
    // a text edit that does not wrap gives its document the view's width all the same: lines as long as they are,
    // placed in it by their alignment
    setProperty("contentHasAlignment", true);
}

RichTextLayout::~RichTextLayout() = default;

// ---- the root frame's items ----

bool RichTextLayout::unwrapped() const
{
    return width() <= 0 || m_document->defaultTextOption().wrapMode() == QTextOption::NoWrap;
}

qreal RichTextLayout::width() const
{
    const qreal page = m_document->pageSize().width();
    return page > 0 ? page : m_document->textWidth();
}

QTextFrame *RichTextLayout::topFrameOf(const QTextBlock &block) const
{
    QTextFrame *root = m_document->rootFrame();
    if (root->childFrames().isEmpty())
        return nullptr;
    QTextFrame *frame = m_document->frameAt(block.position());
    while (frame && frame != root && frame->parentFrame() != root)
        frame = frame->parentFrame();
    return frame == root ? nullptr : frame;
}

QTextBlock RichTextLayout::nextItem(const QTextBlock &block) const
{
    if (QTextFrame *frame = topFrameOf(block))
        return m_document->findBlock(frame->lastPosition() + 1);
    return block.next();
}

bool RichTextLayout::itemValid(const QTextBlock &first) const
{
    if (QTextFrame *frame = topFrameOf(first))
        return m_tables.contains(frame) && laidOut(first, m_generation);
    return laidOut(first, m_generation) || (!first.isVisible() && first.userState() == m_generation);
}

qreal RichTextLayout::gapBefore(const QTextBlock &block) const
{
    // margins stand between two paragraphs of one flow, the larger of the two; none at the start of the text and
    // none beside a table
    const QTextBlock previous = block.previous();
    if (!previous.isValid() || topFrameOf(block) || topFrameOf(previous) || !previous.isVisible())
        return 0;
    return paragraphGap(previous.blockFormat(), block.blockFormat());
}

void RichTextLayout::layOutItem(const QTextBlock &first) const
{
    QTextBlock block = first;
    qreal height = 0;
    if (QTextFrame *frame = topFrameOf(first)) {
        // the frame's height is its first block's; the others take none. It is laid out where it stands
        const qreal top = treeTop(first);
        height = layOutFrame(frame, width(), QPointF(0, top));
        if (const auto geometry = m_tables.value(frame))
            geometry->itemTop = top;
    } else if (first.isVisible()) {
        const qreal content = layOutBlock(block, width(), unwrapped());
        const QTextBlock next = first.next();
        const Placement place
            = placementOf(first, first.previous().isValid() && topFrameOf(first.previous()), next.isValid() && topFrameOf(next));
        height = gapBefore(first) + (place == Placement::Below ? content : 0);
    } else {
        // a paragraph that is not shown (below the height where the layout stops) takes no room
        block.clearLayout();
    }
    block.setUserState(m_generation);
    block.setLineCount(static_cast<int>(heightParts(height)));
    if (!topFrameOf(first) && first.isVisible())
        placeRootBlock(first);
}

bool RichTextLayout::takeNewGap(const QTextBlock &block) const
{
    // a paragraph of the root between two others, laid out whole: its lines stand as they were, only the space
    // above them may be new
    const QTextBlock previous = block.previous();
    const QTextBlock next = block.next();
    if (!block.isVisible() || !laidOut(block, m_generation) || !previous.isValid() || topFrameOf(block)
        || topFrameOf(previous) || (next.isValid() && topFrameOf(next)))
        return false;
    const QTextBlockFormat format = block.blockFormat();
    const QTextLayout &layout = *block.layout();
    qreal content = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        content += lineStep(layout.lineAt(i), format.lineHeightType(), format.lineHeight()).advance;
    QTextBlock(block).setLineCount(static_cast<int>(heightParts(gapBefore(block) + content)));
    return true;
}

void RichTextLayout::keepShaped(const QTextBlock &block) const
{
    QTextLayout *layout = block.layout();
    if (!layout || layout->cacheEnabled() || block.length() < KeptShapesChars)
        return;
    layout->setCacheEnabled(true);
    m_shaped.emplace_back(block);
    if (m_shaped.size() <= KeptShapes)
        return;
    const QTextBlock oldest = m_shaped.front().block();
    m_shaped.pop_front();
    if (!oldest.isValid() || oldest == block || !oldest.layout() || !oldest.layout()->cacheEnabled())
        return;
    oldest.layout()->setCacheEnabled(false);
    // laid out again, it lets its glyphs go (a paragraph in a table keeps them until it is laid out again)
    if (!topFrameOf(oldest) && itemValid(oldest) && oldest.isVisible())
        layOutItem(oldest);
}

qreal RichTextLayout::layOutBlock(const QTextBlock &block, qreal width, bool unbounded) const
{
    QTextLayout &layout = *block.layout();
    const QTextBlockFormat format = block.blockFormat();
    QTextOption option = m_document->defaultTextOption();
    // a word in a table cell is not broken: its column widens to hold it (layOutTable)
    if (m_cellDepth > 0 && option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere)
        option.setWrapMode(QTextOption::WordWrap);
    const Qt::LayoutDirection direction = format.layoutDirection() == Qt::LayoutDirectionAuto
        ? (block.textDirection() == Qt::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight)
        : format.layoutDirection();
    option.setTextDirection(direction);

    const Qt::Alignment alignment = lineAlignment(
        format.hasProperty(QTextFormat::BlockAlignment) ? format.alignment() : option.alignment(), direction);
    option.setAlignment(alignment);
    if (format.nonBreakableLines() || unbounded)
        option.setWrapMode(QTextOption::ManualWrap);
    else if (option.wrapMode() == QTextOption::NoWrap)
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere); // a view that does not wrap still wraps cells

    const qreal left = fixed(format.leftMargin());
    const qreal right = fixed(format.rightMargin());
    const qreal indent = fixed(format.textIndent());
    const qreal available = unbounded ? std::numeric_limits<float>::max() / 4 : fixed(width) - left - right;
    // the room lines laid out without a width are placed in: the view's width, where the view tells it
    const qreal room = std::max(fixed(width), 0.0) - left - right;
    option.setTabs(unbounded ? format.tabPositions() : lineTabs(format.tabPositions(), available - indent));
    layout.setTextOption(option);
    const int heightType = format.lineHeightType();
    const qreal lineHeight = format.lineHeight();
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        const bool first = line.lineNumber() == 0;
        const qreal firstIndent = first ? indent : 0;
        if (unbounded)
            line.setNumColumns(std::numeric_limits<int>::max() / 4);
        else
            line.setLineWidth(std::max(available - firstIndent, 0.0));
        qreal x = direction == Qt::RightToLeft ? right : left + firstIndent;
        if (unbounded)
            x += unwrappedLineShift(alignment, direction, room - firstIndent, line.naturalTextWidth());
        const LineStep step = lineStep(line, heightType, lineHeight);
        line.setPosition(QPointF(x, y + step.top));
        y += step.advance;
        if (unbounded)
            m_widest = std::max(m_widest, left + firstIndent + line.naturalTextWidth() + right);
    }
    layout.endLayout();
    return y;
}

qreal RichTextLayout::layOutFlow(
    QTextFrame::iterator begin, QTextFrame::iterator end, qreal width, QPointF origin) const
{
    qreal y = 0;
    QTextBlockFormat previous;
    bool previousIsBlock = false;
    const QTextFrame *previousFrame = nullptr;
    for (QTextFrame::iterator it = begin; it != end; ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            y += layOutFrame(frame, width, origin + QPointF(0, y));
            previousIsBlock = false;
            previousFrame = frame;
            continue;
        }
        QTextBlock block = it.currentBlock();
        block.setUserState(m_generation);
        block.setLineCount(0);
        if (!block.isVisible()) {
            block.clearLayout();
            continue;
        }
        QTextFrame::iterator next = it;
        ++next;
        const QTextBlockFormat format = block.blockFormat();
        if (previousIsBlock)
            y += paragraphGap(previous, format);
        const qreal height = layOutBlock(block, width);
        const Placement place = placementOf(block, previousFrame != nullptr, next != end && next.currentFrame());
        if (place == Placement::Beside) {
            const QRectF beside = m_tables.value(previousFrame) ? m_tables.value(previousFrame)->rect : QRectF();
            block.layout()->setPosition(QPointF(beside.right(), beside.bottom() - height));
        } else {
            block.layout()->setPosition(origin + QPointF(0, y));
            if (place == Placement::Below)
                y += height;
        }
        previous = format;
        previousIsBlock = true;
        previousFrame = nullptr;
    }
    return y;
}

RichTextLayout::Placement RichTextLayout::placementOf(const QTextBlock &block, bool afterFrame, bool beforeFrame)
{
    // An empty paragraph before a table takes no room: the table begins where it does. An empty paragraph after a
    // table, with no table after it, stands beside the table's foot and takes no room either. So Qt places the
    // paragraph it keeps before a table and the one it keeps after it, and so they have always looked.
    if (block.length() > 1)
        return Placement::Below;
    if (beforeFrame)
        return Placement::Over;
    return afterFrame ? Placement::Beside : Placement::Below;
}

qreal RichTextLayout::layOutFrame(QTextFrame *frame, qreal width, QPointF origin) const
{
    if (auto *table = qobject_cast<QTextTable *>(frame))
        return layOutTable(table, width, origin).rect.height();
    // a frame that is no table: its flow inside its border and padding
    const QTextFrameFormat format = frame->frameFormat();
    const qreal border = fixed(format.border());
    const qreal padding = fixed(format.padding());
    const qreal inner = (format.width().type() == QTextLength::FixedLength ? fixed(format.width().rawValue()) : width)
        - 2 * (border + padding) - fixed(format.leftMargin()) - fixed(format.rightMargin());
    const QPointF contents = origin + QPointF(fixed(format.leftMargin()) + border + padding, border + padding);
    const qreal height = layOutFlow(frame->begin(), frame->end(), inner, contents);
    auto geometry = std::make_shared<TableGeometry>();
    geometry->border = border;
    geometry->padding = padding;
    geometry->rect = QRectF(origin.x() + fixed(format.leftMargin()), origin.y(), inner + 2 * (border + padding),
        height + 2 * (border + padding));
    m_tables.insert(frame, geometry);
    return geometry->rect.height() + fixed(format.topMargin()) + fixed(format.bottomMargin());
}

void RichTextLayout::moveFrame(QTextFrame *frame, QPointF by) const
{
    // a nested frame laid out at its cell's origin goes to its place with all it holds
    if (const auto geometry = m_tables.value(frame)) {
        geometry->rect.translate(by);
        for (qreal &left : geometry->columnLeft)
            left += by.x();
        for (qreal &top : geometry->rowTop)
            top += by.y();
    }
    for (QTextFrame *child : frame->childFrames())
        moveFrame(child, by);
    const QTextBlock end = m_document->findBlock(frame->lastPosition() + 1);
    for (QTextBlock block = m_document->findBlock(frame->firstPosition()); block.isValid() && block != end;
         block = block.next()) {
        // the blocks of frames nested inside are moved with their frame
        if (m_document->frameAt(block.position()) != frame)
            continue;
        if (QTextLayout *layout = block.layout())
            layout->setPosition(layout->position() + by);
    }
}

QPointF RichTextLayout::rootBlockOffset(const QTextBlock &block) const
{
    const QTextBlock previous = block.previous();
    QTextFrame *frame = previous.isValid() ? topFrameOf(previous) : nullptr;
    const QTextBlock next = block.next();
    if (frame && placementOf(block, true, next.isValid() && topFrameOf(next)) == Placement::Beside) {
        if (const auto geometry = m_tables.value(frame)) {
            placeItem(frame, m_document->findBlock(frame->firstPosition()));
            const QRectF beside = geometry->rect;
            const qreal height = block.layout() ? block.layout()->boundingRect().height() : 0;
            return QPointF(beside.right(), beside.bottom() - height);
        }
    }
    return QPointF(0, treeTop(block) + gapBefore(block));
}

QPointF RichTextLayout::placeRootBlock(const QTextBlock &block) const
{
    const QPointF at = rootBlockOffset(block);
    QTextLayout *layout = block.layout();
    if (layout && layout->position() != at)
        layout->setPosition(at);
    return at;
}

void RichTextLayout::placeItem(QTextFrame *frame, const QTextBlock &first) const
{
    const auto geometry = m_tables.value(frame);
    const qreal top = treeTop(first);
    if (!geometry || geometry->itemTop == top)
        return;
    const qreal by = top - geometry->itemTop;
    moveFrame(frame, QPointF(0, by));
    geometry->itemTop = top;
}

qreal RichTextLayout::topOf(const QTextBlock &block) const
{
    return treeTop(block);
}

void RichTextLayout::invalidateFrame(QTextFrame *frame)
{
    if (!frame)
        return;
    m_tables.remove(frame);
    for (QTextFrame *child : frame->childFrames())
        invalidateFrame(child);
}

// ---- laying out in steps ----

bool RichTextLayout::layOut(QDeadlineTimer deadline, std::optional<QtPosition> upTo, qreal downTo, Told told) const
{
    if (isHeld())
        return false;
    QTextBlock block = m_document->findBlock(m_frontier);
    // the frontier may stand inside a frame: its item begins at the frame's first block
    if (block.isValid()) {
        if (QTextFrame *frame = topFrameOf(block))
            block = m_document->findBlock(frame->firstPosition());
    }
    while (block.isValid()) {
        if (upTo && block.position() > upTo->value())
            break;
        if (!itemValid(block))
            layOutItem(block);
        const QTextBlock next = nextItem(block);
        m_frontier = next.isValid() ? next.position() : m_document->characterCount();
        block = next;
        // an item may take long (a table): the deadline is looked at after each
        if (deadline.hasExpired() || (next.isValid() && treeTop(next) >= downTo))
            break;
    }
    tellSize(told);
    return block.isValid();
}

bool RichTextLayout::isLaidOut(QtPosition position) const
{
    return position.value() < m_frontier;
}

qreal RichTextLayout::laidOutHeight() const
{
    const QTextBlock block = m_document->findBlock(m_frontier);
    if (!block.isValid())
        return treeTop(m_document->lastBlock())
            + static_cast<quint32>(m_document->lastBlock().lineCount()) / HeightParts;
    return treeTop(block);
}

void RichTextLayout::ensureLaidOut(const QTextBlock &block) const
{
    if (!isHeld() && m_laysOutWhenAsked && block.isValid() && !isLaidOut(startOf(block)))
        layOut(QDeadlineTimer(QDeadlineTimer::Forever), startOf(block));
}

void RichTextLayout::hold()
{
    if (m_holds++ == 0)
        emit heldChanged(true);
}

void RichTextLayout::release()
{
    if (m_holds == 0 || --m_holds > 0)
        return;
    emit heldChanged(false);
    if (std::exchange(m_changedWhileHeld, false))
        startOver(true);
    else if (width() != m_width)
        startOver(false);
}

RichTextLayout::Settings RichTextLayout::settings() const
{
    const QTextOption option = m_document->defaultTextOption();
    return Settings {m_document->defaultFont(), option.wrapMode(), option.alignment(), option.flags(),
        option.tabStopDistance(), option.tabs(), option.textDirection(), m_document->documentMargin(),
        m_document->indentWidth(), m_document->useDesignMetrics()};
}

void RichTextLayout::startOver(bool newText)
{
    m_width = width();
    m_settings = settings();
    ++m_generation;
    m_tables.clear();
    m_widest = 0;
    m_frontier = 0;
    emit layoutNeeded();
    if (newText) {
        // The size told is the old text's: its start, as much as a change laid out at once and no taller than a
        // screen, is laid out now, so that the size a view reads is the new text's as soon as the hold ends (what
        // it shows is laid out as it paints); the rest goes on in steps.
        const QTextBlock lastAtOnce = m_document->findBlockByNumber(SyncItems);
        const int upTo = std::min(SyncChars, lastAtOnce.isValid() ? lastAtOnce.position() : SyncChars);
        layOut(QDeadlineTimer(QDeadlineTimer::Forever), QtPosition(upTo), ScreenHeight);
    }
    tellSize();
    emit update(QRectF(0, 0, Everywhere, Everywhere));
}

void RichTextLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    // The document asks for the whole text to be laid out again (it tells of all of it as added) whenever its page
    // size, width, font or text option is set, even to what it was: the text edit sets the width each time a scroll
    // bar comes or goes. Where nothing of these changed, the layout stands.
    if (from == 0 && charsRemoved == 0 && charsAdded == m_document->characterCount() && width() == m_width
        && settings() == m_settings)
        return;
    emit linesMayChange(QtPosition(from), charsAdded);
    // what changed under a hold is laid out from the top once the hold ends
    if (isHeld()) {
        m_changedWhileHeld = true;
        return;
    }
    if (width() != m_width) {
        startOver(false);
        return;
    }
    // the blocks the change touched, and the frames they stand in, are laid out again
    const QTextBlock first = m_document->findBlock(std::max(from - 1, 0));
    QTextBlock last = m_document->findBlock(std::min(from + charsAdded, m_document->characterCount() - 1));
    if (!last.isValid())
        last = m_document->lastBlock();
    // what the edit's paragraph showed, to draw again only the lines it changed (read before it is laid out again): a
    // change inside one paragraph, where it may begin at the end of the one before
    std::optional<LinesBefore> before;
    if ((first == last || first.next() == last) && m_document->findBlock(from) == last && charsAdded <= SyncChars)
        before = linesBefore(first, nextItem(last), from);
    int items = 0;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        block.setUserState(0);
        ++items;
        if (block == last)
            break;
    }
    QTextBlock itemStart = first;
    if (QTextFrame *frame = topFrameOf(first))
        itemStart = m_document->findBlock(frame->firstPosition());
    const QList<QTextFrame *> frames = m_document->rootFrame()->childFrames();
    const auto touched = std::lower_bound(frames.begin(), frames.end(), itemStart.position(),
        [](const QTextFrame *frame, int position) { return frame->lastPosition() < position; });
    for (auto it = touched; it != frames.end() && (*it)->firstPosition() <= last.position() + last.length(); ++it)
        invalidateFrame(*it);
    // the paragraph after the change may stand at a new distance from it: its height is reckoned again from its
    // lines, where it has them, or it is laid out again
    QTextBlock after = nextItem(topFrameOf(last) ? m_document->findBlock(topFrameOf(last)->firstPosition()) : last);
    if (after.isValid() && !takeNewGap(after))
        after.setUserState(0);
    const int start = itemStart.position();
    if (start >= m_frontier) {
        // not laid out yet: the steps come to it; the size the text is estimated at may be new (paragraphs hidden)
        tellSize();
        return;
    }
    if (charsAdded > SyncChars || items > SyncItems) {
        m_frontier = start;
        emit layoutNeeded();
    } else {
        // laid out at once, so that what is shown is right when the change returns; the items after it keep their
        // layouts and stand lower or higher by what the tree adds up
        const int frontier = m_frontier + charsAdded - charsRemoved;
        m_frontier = start;
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            keepShaped(block);
            if (block == last)
                break;
        }
        // the size is told once the layout stands where it stood: told from where the change ends, it was an estimate
        // from there, unlike the size before and after (the view set its scroll range and drew its scroll bars twice)
        layOut(QDeadlineTimer(QDeadlineTimer::Forever), after.isValid() ? startOf(after) : startOf(last),
            std::numeric_limits<qreal>::infinity(), Told::ByCaller);
        m_frontier = std::max(m_frontier, frontier);
    }
    tellSize();
    const qreal top = changedFrom(itemStart, from);
    const qreal bottom = before ? changedTo(*before, from, charsRemoved, charsAdded) : Everywhere;
    emit update(QRectF(0, top, Everywhere, std::max(bottom - top, 0.0)));
}

void RichTextLayout::changedInPlace(QtPosition from, int length)
{
    documentChanged(from.value(), length, length);
}

void RichTextLayout::changedUntold(QtPosition from, int removed, int added)
{
    documentChanged(from.value(), removed, added);
}

qreal RichTextLayout::changedFrom(const QTextBlock &itemStart, int from) const
{
    // the lines above the one before the line the change now begins on are as they were: that line may have given
    // its last word to the change's line (a word grown past the line's end), the lines above it break as they did. A
    // change that begins on a paragraph's first two lines (its label, the space above it), before its text or in a
    // table shows from the top of its item
    const QTextBlock block = m_document->findBlock(from);
    if (block != itemStart || topFrameOf(block) || !laidOut(block, m_generation) || !block.isVisible())
        return topOf(itemStart);
    const QTextLayout &layout = *block.layout();
    const int line = layout.lineForTextPosition(from - block.position()).lineNumber();
    if (line < 2)
        return topOf(itemStart);
    return layout.position().y() + layout.lineAt(line - 1).y();
}

std::optional<RichTextLayout::LinesBefore> RichTextLayout::linesBefore(
    const QTextBlock &first, const QTextBlock &after, int from) const
{
    // Qt keeps a paragraph's lines through a change of its text until it is laid out again
    LinesBefore before;
    before.block = m_document->findBlock(from);
    if (!before.block.isVisible() || !laidOut(before.block, m_generation) || topFrameOf(before.block))
        return std::nullopt;
    const QTextLayout &layout = *before.block.layout();
    for (int i = 0; i < layout.lineCount(); ++i)
        before.lines.push_back(shownLine(layout.lineAt(i)));
    before.length = before.lines.back().start + before.lines.back().length;
    // the paragraphs below stand where they stood while these keep their heights
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (topFrameOf(block))
            return std::nullopt;
        before.heights.emplace_back(block, block.lineCount());
        if (block == after || (!after.isValid() && block == before.block))
            break;
    }
    return before;
}

qreal RichTextLayout::changedTo(const LinesBefore &before, int from, int charsRemoved, int charsAdded) const
{
    const QTextBlock &block = before.block;
    // a paragraph joined to the next one by the edit has text its lines did not hold
    if (!block.isValid() || !laidOut(block, m_generation)
        || block.length() - 1 != before.length + charsAdded - charsRemoved)
        return Everywhere;
    for (const auto &[touched, height] : before.heights) {
        if (!touched.isValid() || touched.lineCount() != height)
            return Everywhere;
    }
    // the lines after the edit (and a character more, which shaping may join to it) that begin where they began,
    // shifted by what the edit added, and stand as they stood, from one on to the last
    const QTextLayout &layout = *block.layout();
    const int editEnd = from - block.position() + charsAdded;
    const int shift = charsAdded - charsRemoved;
    int unchanged = layout.lineCount();
    auto was = before.lines.rbegin();
    while (unchanged > 0) {
        ShownLine line = shownLine(layout.lineAt(unchanged - 1));
        if (line.start <= editEnd)
            break;
        line.start -= shift;
        while (was != before.lines.rend() && was->start > line.start)
            ++was;
        if (was == before.lines.rend() || !(*was == line))
            break;
        --unchanged;
    }
    // an edit on a paragraph's last line, which keeps its height, changed nothing below that paragraph: the heights
    // above show that all below it stands where it stood
    if (unchanged == layout.lineCount() && unchanged > 0) {
        const QTextLine last = layout.lineAt(layout.lineCount() - 1);
        return layout.position().y() + last.y() + last.height();
    }
    if (unchanged == layout.lineCount())
        return Everywhere;
    // the first line that stands as it stood is drawn again too: what changed above may reach into it
    const QTextLine line = layout.lineAt(unchanged);
    return layout.position().y() + line.y() + line.height();
}

void RichTextLayout::tellSize(Told when) const
{
    if (isHeld() || when == Told::ByCaller)
        return;
    if (when == Told::Soon && m_frontier < m_document->characterCount() && m_sizeTold.isValid()
        && !m_sizeTold.hasExpired(SizeTellMs))
        return;
    m_sizeTold.start();
    const QSizeF size = documentSize();
    if (size == m_toldSize)
        return;
    m_toldSize = size;
    emit const_cast<RichTextLayout *>(this)->documentSizeChanged(size);
}

// ---- sizes ----

QSizeF RichTextLayout::documentSize() const
{
    // the text under a hold is not laid out: the view keeps the size it was told
    if (isHeld() && m_toldSize.isValid())
        return m_toldSize;
    const qreal laid = laidOutHeight();
    qreal height = laid;
    const int total = m_document->characterCount();
    // paragraphs not shown (the last ones, past the height limit) take no room
    const bool restShown = m_frontier < total && m_document->findBlock(m_frontier).isVisible();
    if (restShown && m_frontier > 0)
        height = std::min(laid * total / m_frontier, MaxHeight);
    else if (m_frontier == 0 && total > 1)
        height = m_toldSize.height(); // laid out again from the top (a new width): as tall as it was till then
    const qreal w = unwrapped() ? std::max(width(), m_widest) : width();
    return QSizeF(w, height);
}

QRectF RichTextLayout::frameBoundingRect(QTextFrame *frame) const
{
    if (!frame || frame == m_document->rootFrame())
        return QRectF(QPointF(0, 0), documentSize());
    const QTextBlock first = m_document->findBlock(frame->firstPosition());
    ensureLaidOut(first);
    const auto geometry = m_tables.value(frame);
    if (!geometry)
        return QRectF();
    QTextFrame *top = topFrameOf(first);
    placeItem(top, m_document->findBlock(top->firstPosition()));
    return geometry->rect;
}

QRectF RichTextLayout::cellRect(QTextTable *table, int row, int column) const
{
    if (frameBoundingRect(table).isNull())
        return QRectF();
    return m_tables.value(table)->cellRect(table->cellAt(row, column));
}

QRectF RichTextLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (!block.isValid() || !block.isVisible())
        return QRectF();
    ensureLaidOut(block);
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return QRectF();
    QRectF rect = layout->boundingRect();
    if (QTextFrame *frame = topFrameOf(block)) {
        placeItem(frame, m_document->findBlock(frame->firstPosition()));
        rect.moveTopLeft(layout->position());
    } else {
        rect.moveTopLeft(placeRootBlock(block));
    }
    return rect;
}

QTextBlock RichTextLayout::blockAtHeight(qreal y) const
{
    return m_document->findBlockByLineNumber(static_cast<int>(heightParts(std::max(y, 0.0))));
}

QTextBlock RichTextLayout::itemAt(qreal y) const
{
    // the text is laid out at least as far down as y
    while (laidOutHeight() <= y && layOut(QDeadlineTimer(LayoutChunkMs)))
        ;
    QTextBlock block = blockAtHeight(y);
    if (!block.isValid() || !isLaidOut(startOf(block))) {
        const QTextBlock frontier = m_document->findBlock(m_frontier);
        block = frontier.isValid() ? frontier.previous() : m_document->lastBlock();
    }
    // a block inside a frame stands for the frame's item
    if (QTextFrame *frame = topFrameOf(block))
        block = m_document->findBlock(frame->firstPosition());
    return block;
}

// ---- painting ----

void RichTextLayout::drawFlowBlock(
    QPainter *painter, const QTextBlock &block, QPointF offset, const PaintContext &context) const
{
    QTextLayout *layout = block.layout();
    if (!block.isVisible() || !layout || layout->lineCount() == 0)
        return;
    const int blockStart = block.position();
    const int blockEnd = blockStart + block.length();
    QList<QTextLayout::FormatRange> selections;
    for (const Selection &selection : context.selections) {
        const int start = selection.cursor.selectionStart();
        const int end = selection.cursor.selectionEnd();
        if (start < blockEnd && end > blockStart && !selection.cursor.hasComplexSelection()) {
            QTextLayout::FormatRange range;
            range.start = std::max(start, blockStart) - blockStart;
            range.length = std::min(end, blockEnd) - blockStart - range.start;
            range.format = selection.format;
            selections.append(range);
        } else if (selection.cursor.hasComplexSelection()) {
            // cells of a table selected whole
            const QTextTable *table = selection.cursor.currentTable();
            int firstRow = 0;
            int rowCount = 0;
            int firstColumn = 0;
            int columnCount = 0;
            selection.cursor.selectedTableCells(&firstRow, &rowCount, &firstColumn, &columnCount);
            const QTextTableCell cell = table ? table->cellAt(blockStart) : QTextTableCell();
            if (cell.isValid() && cell.row() >= firstRow && cell.row() < firstRow + rowCount
                && cell.column() >= firstColumn && cell.column() < firstColumn + columnCount) {
                QTextLayout::FormatRange range;
                range.start = 0;
                range.length = block.length();
                range.format = selection.format;
                selections.append(range);
            }
        }
    }
    drawParagraphDecorations(*painter, block, offset);
    layout->draw(painter, offset, selections, context.clip);
    drawTabLeaders(painter, block, offset + layout->position());
    const int cursor = context.cursorPosition;
    if (cursor >= blockStart && cursor < blockEnd) {
        const int width = property("cursorWidth").isValid() ? property("cursorWidth").toInt() : 1;
        if (context.palette.color(QPalette::Text).isValid())
            painter->setPen(context.palette.color(QPalette::Text));
        layout->drawCursor(painter, offset, cursor - blockStart, width);
    }
}

void RichTextLayout::drawFrameContents(
    QPainter *painter, QTextFrame *frame, QPointF offset, const PaintContext &context) const
{
    if (auto *table = qobject_cast<QTextTable *>(frame)) {
        drawTable(painter, table, offset, context);
        return;
    }
    const auto geometry = m_tables.value(frame);
    if (geometry && geometry->border > 0) {
        const QRectF rect = geometry->rect.translated(offset);
        const QBrush brush = frame->frameFormat().borderBrush().style() == Qt::NoBrush
            ? QBrush(DefaultBorderColor)
            : frame->frameFormat().borderBrush();
        const qreal b = geometry->border;
        painter->fillRect(QRectF(rect.left(), rect.top(), rect.width(), b), brush);
        painter->fillRect(QRectF(rect.left(), rect.bottom() - b, rect.width(), b), brush);
        painter->fillRect(QRectF(rect.left(), rect.top(), b, rect.height()), brush);
        painter->fillRect(QRectF(rect.right() - b, rect.top(), b, rect.height()), brush);
    }
    for (QTextFrame::iterator it = frame->begin(); it != frame->end(); ++it) {
        if (QTextFrame *child = it.currentFrame())
            drawFrameContents(painter, child, offset, context);
        else
            drawFlowBlock(painter, it.currentBlock(), offset, context);
    }
}

void RichTextLayout::draw(QPainter *painter, const PaintContext &context)
{
    const QRectF clip = context.clip.isValid() ? context.clip : QRectF(0, 0, 1e9, 1e9);
    QTextBlock first = itemAt(clip.top());
    // a table's lines stand half outside its edges: the table just above the part drawn reaches into it
    if (first.isValid() && treeTop(first) > clip.top() - TableLineReach) {
        if (QTextFrame *frame = first.previous().isValid() ? topFrameOf(first.previous()) : nullptr)
            first = m_document->findBlock(frame->firstPosition());
    }
    for (QTextBlock block = first; block.isValid(); block = nextItem(block)) {
        ensureLaidOut(block);
        const qreal top = treeTop(block);
        // the paragraphs not shown are the last ones
        if (top > clip.bottom() + (topFrameOf(block) ? TableLineReach : 0) || !block.isVisible())
            break;
        if (QTextFrame *frame = topFrameOf(block)) {
            placeItem(frame, block);
            // a page break before a table: a line at its top, which the table's own lines stand over
            if (m_showPageBreaks && startsPage(block))
                drawPageBreakMark(painter, std::floor(top) + 0.5, 0, documentSize().width());
            drawFrameContents(painter, frame, QPointF(0, 0), context);
            continue;
        }
        placeRootBlock(block);
        drawFlowBlock(painter, block, QPointF(0, 0), context);
        // a page break: a line in the middle of the space above the paragraph
        if (m_showPageBreaks && startsPage(block))
            drawPageBreakMark(painter, std::floor(top + gapBefore(block) / 2) + 0.5, 0, documentSize().width());
    }
}

// ---- hit testing ----

int RichTextLayout::hitBlock(const QTextBlock &block, QPointF point, QPointF offset, Qt::HitTestAccuracy accuracy) const
{
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return accuracy == Qt::ExactHit ? -1 : block.position();
    const QPointF at = point - offset - layout->position();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const bool last = i == layout->lineCount() - 1;
        if (at.y() < line.y() + line.height() || last) {
            if (accuracy == Qt::ExactHit
                && (at.y() < line.y() || at.y() >= line.y() + line.height() || at.x() < line.x()
                    || at.x() > line.x() + line.naturalTextWidth()))
                return -1;
            return block.position() + line.xToCursor(at.x());
        }
    }
    return block.position();
}

int RichTextLayout::hitFlow(QTextFrame::iterator begin, QTextFrame::iterator end, QPointF point, QPointF offset,
    Qt::HitTestAccuracy accuracy) const
{
    QTextFrame::iterator last = end;
    for (QTextFrame::iterator it = begin; it != end; ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            const auto geometry = m_tables.value(frame);
            if (geometry && point.y() < geometry->rect.translated(offset).bottom()) {
                if (auto *table = qobject_cast<QTextTable *>(frame))
                    return hitTable(table, point, offset, accuracy);
                return hitFlow(frame->begin(), frame->end(), point, offset, accuracy);
            }
            last = it;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QTextLayout *layout = block.layout();
        if (!block.isVisible() || !layout || layout->lineCount() == 0)
            continue;
        const QRectF rect = layout->boundingRect().translated(layout->position() + offset);
        if (point.y() < rect.bottom())
            return hitBlock(block, point, offset, accuracy);
        last = it;
    }
    if (last == end)
        return -1;
    if (QTextFrame *frame = last.currentFrame())
        return accuracy == Qt::ExactHit ? -1 : frame->lastPosition();
    return hitBlock(last.currentBlock(), point, offset, accuracy);
}

int RichTextLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    const QTextBlock block = itemAt(point.y());
    if (!block.isValid())
        return -1;
    ensureLaidOut(block);
    if (QTextFrame *frame = topFrameOf(block)) {
        placeItem(frame, block);
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return hitTable(table, point, QPointF(0, 0), accuracy);
        return hitFlow(frame->begin(), frame->end(), point, QPointF(0, 0), accuracy);
    }
    // a point below the last paragraph hits its last line
    QTextBlock hit = block;
    while (hit.isValid() && !hit.isVisible())
        hit = hit.previous();
    if (!hit.isValid())
        return -1;
    placeRootBlock(hit);
    return hitBlock(hit, point, QPointF(0, 0), accuracy);
}

} // namespace qel

#include "RichTextLayout.moc"
