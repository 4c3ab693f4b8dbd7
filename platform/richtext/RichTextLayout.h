#pragma once

#include "platform/richtext/QtPosition.h"

#include <QAbstractTextDocumentLayout>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextOption>
#include <deque>
#include <limits>
#include <memory>
#include <optional>

class QTextBlock;
class QTextTable;
class QTextTableCellFormat;

namespace qel {

// The layout of a rich document, in place of Qt's: it places paragraphs, tables and pictures as Qt's layout does, but
// finds where a paragraph stands from the heights of the paragraphs before it, kept in the document's own tree of
// paragraphs (each paragraph's "line count" holds its height), rather than keeping a position in every paragraph.
// An edit lays out what it changed and moves nothing else: a key costs the same at the top of a million paragraphs
// as in a short letter, where Qt moved every paragraph below the edit inside the call that took the key.
//
// The text is laid out from the top in steps (layOut), as far as the deadline allows; what is shown or asked for is
// laid out at once, as far as it is needed. Paragraphs that are not visible (hidden below a height limit) take no
// room. Heights are kept in 64ths of a pixel, as Qt keeps positions, which the tree adds up to 67 million pixels.
class RichTextLayout final : public QAbstractTextDocumentLayout
{
    Q_OBJECT

public:
    explicit RichTextLayout(QTextDocument *document);
    ~RichTextLayout() override;

    // The largest height the layout keeps positions for, in pixels.
    static constexpr qreal MaxHeight = 67'000'000;

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;
    // Where a cell of a table laid out stands, its border included; empty for a table not laid out.
    QRectF cellRect(QTextTable *table, int row, int column) const;

    // Lays out on from where the layout stands until the deadline, or until the paragraph holding position `upTo`
    // (none: the end) is laid out; true while text is left that is not laid out.
    // It stops as well where the text laid out reaches the height downTo. The size the text is estimated at after it
    // is told now, or, for a step of the layout in the background, soon (with the size of a later step, or at the
    // end): a view told a new size sets its scroll range and draws its scroll bars again, which cost a short step
    // about a fifth of its time. ByCaller: not told, the caller tells it when what it lays out is done.
    enum class Told { Now, Soon, ByCaller };
    bool layOut(QDeadlineTimer deadline, std::optional<QtPosition> upTo = std::nullopt,
        qreal downTo = std::numeric_limits<qreal>::infinity(), Told told = Told::Now) const;
    // The first position that may not be laid out (the document's length when all is).
    QtPosition laidOutUpTo() const { return QtPosition(m_frontier); }
    bool isLaidOut(QtPosition position) const;
    // The height of the text laid out so far (up to laidOutUpTo()).
    qreal laidOutHeight() const;
    // Where the top of the paragraph holding a position stands (margins above it included), as far as laid out.
    qreal topOf(const QTextBlock &block) const;
    // The item of the root frame (a paragraph, or a table's first paragraph) that holds the height y, as far as laid
    // out; nothing is laid out for it.
    QTextBlock blockAtHeight(qreal y) const;
    // Goes up each time the whole text is laid out again (a new width).
    int generation() const { return m_generation; }
    // While held (LayoutHold.h), nothing is laid out: asking where a paragraph stands lays nothing out, the size told
    // stays, and changes of the text or the width are only noted. When the last hold ends, a text changed meanwhile
    // is laid out again from the top; one that did not change stays as it was laid out.
    void hold();
    void release();
    bool isHeld() const { return m_holds > 0; }
    // Whether asking where a paragraph not laid out yet stands lays the text out as far as it (else the answer is
    // an empty place, and the steps come to it): Qt asks as it puts a cursor there.
    void setLaysOutWhenAsked(bool laysOut) { m_laysOutWhenAsked = laysOut; }
    bool laysOutWhenAsked() const { return m_laysOutWhenAsked; }
    // The paragraphs of `length` positions from `from` changed in place and are laid out again, as for a change the
    // document tells of. The document's own account of its changes is left alone: a load keeps it open over its steps,
    // and QTextDocument::markContentsDirty would hand it to the layout alone and end it, unheard by the rest.
    void changedInPlace(QtPosition from, int length);
    // Characters replaced at `from` (`removed` taken out, `added` put in) by an edit that the document tells of later,
    // with a change kept open over steps: what they changed is laid out and drawn again at once, as for a change the
    // document tells of, and only that (a key typed while a file comes in draws its lines, not the window below it).
    void changedUntold(QtPosition from, int removed, int added);
    // Page breaks are shown as a dotted line across the text (on screen; on paper a break starts a page).
    void showPageBreaks(bool shown) { m_showPageBreaks = shown; }

signals:
    // A change left text to lay out from this position on.
    void layoutNeeded();
    // The paragraphs of `length` positions from `from` are laid out anew (or will be): their lines may break
    // otherwise.
    void linesMayChange(qel::QtPosition from, int length);
    // The first hold began (true), or the last one ended (false); what is laid out is not the text meanwhile.
    void heldChanged(bool held);

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    struct TableGeometry;
    // Where a paragraph stands in its flow: below what is above it, over the table that follows it, or beside the
    // foot of the table before it.
    enum class Placement { Below, Over, Beside };
    static Placement placementOf(const QTextBlock &block, bool afterFrame, bool beforeFrame);

    // The item of the root frame that holds a block: the block itself, or the frame (a table) it stands in.
    QTextFrame *topFrameOf(const QTextBlock &block) const;
    // The first block of the root item after the one that begins with block.
    QTextBlock nextItem(const QTextBlock &block) const;
    bool itemValid(const QTextBlock &first) const;
    // Lays out the root item that begins with block and keeps its height in the block's line count.
    void layOutItem(const QTextBlock &first) const;
    qreal gapBefore(const QTextBlock &block) const;
    // Gives a paragraph of the root laid out whole the height its lines and the space above it now take, without
    // laying it out again; false where it must be laid out again (it stands beside a table, or is not laid out).
    bool takeNewGap(const QTextBlock &block) const;
    // Lets a long paragraph just laid out by an edit keep its shaped glyphs (see KeptShapes).
    void keepShaped(const QTextBlock &block) const;
    // Lays a block out at the given width, or unbounded with its lines placed in that width; returns the height it
    // takes (its line advances).
    qreal layOutBlock(const QTextBlock &block, qreal width, bool unbounded = false) const;
    // Lays out the blocks and frames of a frame or a cell, from begin to end, at the width; their positions are
    // relative to the flow's origin. Returns the flow's height.
    qreal layOutFlow(QTextFrame::iterator begin, QTextFrame::iterator end, qreal width, QPointF origin) const;
    // Lays out a table whose top left stands at origin; returns its geometry.
    const TableGeometry &layOutTable(QTextTable *table, qreal width, QPointF origin) const;
    qreal layOutFrame(QTextFrame *frame, qreal width, QPointF origin) const;
    // Moves a frame laid out, and all it holds, by an offset.
    void moveFrame(QTextFrame *frame, QPointF by) const;

    qreal width() const;
    // The paragraphs of the root frame are not wrapped (a view without wrapping, or no width given).
    bool unwrapped() const;
    // Where a paragraph of the root frame is drawn.
    QPointF rootBlockOffset(const QTextBlock &block) const;
    // Gives a paragraph of the root frame's layout the place it is drawn at, where what is above it may have moved it
    // since it was laid out: Qt's accessible text tells its characters' places from it. Returns the place.
    QPointF placeRootBlock(const QTextBlock &block) const;
    // Moves a frame of the root (a table) laid out, with the layouts of all it holds, to where its item now stands,
    // where what is above it may have moved it since: Qt's accessible text tells the places of the characters of its
    // cells from their layouts' positions.
    void placeItem(QTextFrame *frame, const QTextBlock &first) const;
    void invalidateFrame(QTextFrame *frame);
    // Lays the whole text out again from the top: at a new width (as tall as it was till it is laid out), or a new
    // text (changed under a hold), whose start is laid out at once.
    void startOver(bool newText);
    // Where what an edit beginning at a position in the item that starts with itemStart may have changed begins on
    // screen, once it is laid out.
    qreal changedFrom(const QTextBlock &itemStart, int from) const;
    // The lines of the paragraphs an edit touches as they stood before it, and the heights the tree kept for them.
    struct LinesBefore;
    std::optional<LinesBefore> linesBefore(const QTextBlock &first, const QTextBlock &after, int from) const;
    // Where what an edit changed ends on screen once it is laid out: above the first line after it that stands as it
    // stood with the same text (all below it does too), or nowhere (all below it may have moved).
    qreal changedTo(const LinesBefore &before, int from, int charsRemoved, int charsAdded) const;
    // Announces a new size of the document.
    void tellSize(Told when = Told::Now) const;
    // Lays out as far as the block at once.
    void ensureLaidOut(const QTextBlock &block) const;
    // The first laid-out root item whose bottom is below y (or the last one laid out).
    QTextBlock itemAt(qreal y) const;

    void drawFlowBlock(QPainter *painter, const QTextBlock &block, QPointF offset, const PaintContext &context) const;
    void drawFrameContents(QPainter *painter, QTextFrame *frame, QPointF offset, const PaintContext &context) const;
    void drawTable(QPainter *painter, QTextTable *table, QPointF offset, const PaintContext &context) const;
    static void drawCellBorders(QPainter *painter, const QRectF &inside, const QTextTableCellFormat &format);
    int hitFlow(QTextFrame::iterator begin, QTextFrame::iterator end, QPointF point, QPointF offset,
        Qt::HitTestAccuracy accuracy) const;
    int hitBlock(const QTextBlock &block, QPointF point, QPointF offset, Qt::HitTestAccuracy accuracy) const;
    int hitTable(QTextTable *table, QPointF point, QPointF offset, Qt::HitTestAccuracy accuracy) const;

    // What the document says of how all of its text is laid out, beside its width.
    struct Settings
    {
        QFont font;
        QTextOption::WrapMode wrap = QTextOption::WrapAtWordBoundaryOrAnywhere;
        Qt::Alignment alignment;
        QTextOption::Flags flags;
        qreal tabStop = 0;
        QList<QTextOption::Tab> tabs;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qreal margin = 0;
        qreal indentWidth = 0;
        bool designMetrics = false;
        bool operator==(const Settings &) const = default;
    };
    Settings settings() const;

    QTextDocument *m_document;
    mutable int m_frontier = 0;
    int m_holds = 0;
    bool m_changedWhileHeld = false;
    bool m_laysOutWhenAsked = true;
    bool m_showPageBreaks = true;
    mutable int m_generation = 1;
    mutable qreal m_width = -1;
    Settings m_settings; // as the text was laid out from the top the last time
    mutable qreal m_widest = 0; // the widest line laid out, for a text that does not wrap
    mutable int m_cellDepth = 0; // while above 0, the cells of a table are laid out: their words are not broken
    mutable QHash<const QTextFrame *, std::shared_ptr<TableGeometry>> m_tables;
    mutable QSizeF m_toldSize;
    mutable QElapsedTimer m_sizeTold; // since the size was told last
    mutable std::deque<QTextCursor> m_shaped; // at the start of each paragraph that keeps its glyphs, oldest first
};

} // namespace qel
