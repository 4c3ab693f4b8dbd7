#include "platform/richtext/RichTextDecorations.h"

#include "platform/core/Twips.h"
#include "platform/richtext/LayoutSteps.h"
#include "platform/richtext/ListNumberMarks.h"
#include "platform/richtext/ParagraphPieces.h"
#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RtfCodePages.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfKept.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>

namespace qel {

namespace {

constexpr double MarkerFontShare = 0.6; // of the text's size
constexpr double MinimumMarkerPoints = 6.0;
constexpr double MarkerPadding = 2.0; // pixels left and right of the label
// A line laid out without a width (in a view that does not wrap) is wider than this.
constexpr double UnboundedLine = 1e6;

QFont markerFont(const QTextFormat &format)
{
    QFont font = format.toCharFormat().font();
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : DefaultFontPoints;
    font.setPointSizeF(std::max(points * MarkerFontShare, MinimumMarkerPoints));
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

// The painter draws in the layout's pixels, and a printer's painter is scaled up to the printer's resolution
// already: a font for what is drawn beside the text is sized for the layout's pixels, so that it is not sized for the
// printer twice.
QFont inLayoutPixels(QFont font, const QPainter &painter)
{
    constexpr double LayoutDpi = TwipsPerInch / TwipsPerLayoutPixel;
    const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 0;
    if (deviceDpi > 0 && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * LayoutDpi / deviceDpi);
    return font;
}

MarkerObjects &sharedMarkers(MarkersShown shown)
{
    static MarkerObjects *const onScreen = new MarkerObjects(MarkersShown::OnScreen);
    static MarkerObjects *const onPaper = new MarkerObjects(MarkersShown::NotOnPaper);
    return shown == MarkersShown::OnScreen ? *onScreen : *onPaper;
}

} // namespace

MarkerObjects::MarkerObjects(MarkersShown shown, QObject *parent)
    : QObject(parent)
    , m_shown(shown)
{
}

void MarkerObjects::install(QTextDocument &document, MarkersShown shown)
{
    document.documentLayout()->registerHandler(MarkerObjectType, &sharedMarkers(shown));
}

QString MarkerObjects::labelOf(const QTextFormat &format) const
{
    if (m_shown == MarkersShown::NotOnPaper)
        return QString();
    return markerLabel(static_cast<MarkerKind>(format.intProperty(RtfProp::MarkerKind)));
}

QSizeF MarkerObjects::intrinsicSize(QTextDocument *document, int position, const QTextFormat &format)
{
    Q_UNUSED(document);
    Q_UNUSED(position);
    const QString label = labelOf(format);
    if (label.isEmpty())
        return QSizeF(0, 0);
    const QFontMetricsF metrics(markerFont(format));
    return QSizeF(metrics.horizontalAdvance(label) + 2 * MarkerPadding, metrics.height());
}

void MarkerObjects::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                               const QTextFormat &format)
{
    Q_UNUSED(document);
    Q_UNUSED(position);
    const QString label = labelOf(format);
    if (label.isEmpty() || rect.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QColor(0x90, 0x90, 0x90));
    painter->setBrush(QColor(0xEC, 0xEC, 0xEC));
    painter->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter->setFont(inLayoutPixels(markerFont(format), *painter));
    painter->setPen(QColor(0x40, 0x40, 0x40));
    painter->drawText(rect, Qt::AlignCenter, label);
    painter->restore();
}

QString shownBullet(const QString &bullet)
{
    if (bullet.isEmpty() || bullet == QString(QChar(UsualBullet)) || bullet == QString(QChar(0xF0B7)))
        return QString(QChar(0x2022));
    // glyphs of the symbol fonts that documents use for bullets, by their numbers there
    switch (bullet.at(0).unicode()) {
    case 0xF0A7:
        return QString(QChar(0x25AA));
    case 0xF0D8:
        return QString(QChar(0x27A2));
    case 0xF0FC:
        return QString(QChar(0x2713));
    case 0xF076:
        return QString(QChar(0x2756));
    case 0xF06E:
        return QString(QChar(0x25A0));
    case 0xF0A8:
        return QString(QChar(0x25CB));
    default:
        return bullet;
    }
}

QTextBlock firstBlockBelow(const QTextDocument &document, qreal y)
{
    // A search over the laid-out paragraphs in the order they stand: Qt's hit test goes over every table of the
    // document each time. The paragraphs of a table's cells do not stand strictly in order; the paragraph found is
    // at or before the first one below.
    QAbstractTextDocumentLayout &layout = *document.documentLayout();
    const QTextBlock notLaidOut = firstBlockNotLaidOut(document);
    int low = 0;
    int high = notLaidOut.isValid() ? notLaidOut.blockNumber() : document.blockCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (layout.blockBoundingRect(document.findBlockByNumber(middle)).bottom() < y)
            low = middle + 1;
        else
            high = middle;
    }
    QTextBlock block = document.findBlockByNumber(std::min(low, document.blockCount() - 1));
    // back to the start of the table the paragraph stands in, whose cells side by side begin above it
    if (const QTextTable *table = QTextCursor(block).currentTable()) {
        while (const QTextTable *outer = qobject_cast<QTextTable *>(table->parentFrame()))
            table = outer;
        block = document.findBlock(table->firstPosition());
    }
    return block;
}

int paintListLabels(QPainter &painter, QTextDocument &document, const QRectF &clip)
{
    int walked = 0;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    // labels count from the start of the list that the first paragraph shown belongs to, or from a place kept in it
    ListNumberMarks &marks = ListNumberMarks::of(document);
    const auto [start, numbering] = marks.startFor(firstBlockBelow(document, clip.top()));
    walkListLabels(
        start,
        [&](const QTextBlock &block, const RtfParaState &para, const QString &label) {
            ++walked;
            // the paragraphs below the clip hold no label it shows: a list goes on below it without being walked to
            // its end, but for the cells of a table, which stand beside one another
            const QRectF rect = layout->blockBoundingRect(block);
            if (rect.top() > clip.bottom() && (para.numbering == 0 || !QTextCursor(block).currentTable()))
                return false;
            if (para.numbering == 0 || label.isEmpty() || !rect.intersects(clip))
                return true;
            const QTextLayout *text = block.layout();
            if (!text || text->lineCount() == 0)
                return true;
            const QTextLine first = text->lineAt(0);
            // the label stands at the first-line indent, on the first line's baseline; a paragraph in a table cell has
            // its layout placed in the cell, so where it stands in the document is taken from its bounding rectangle,
            // which starts where the layout does
            const QPointF origin = rect.topLeft();
            double x = origin.x() + (para.li + para.fi) / TwipsPerLayoutPixel;
            const double baseline = origin.y() + first.y() + first.ascent();
            ShownLabel shown = shownLabel(block, para, label);
            if (text->textOption().textDirection() == Qt::RightToLeft) {
                // a right-to-left paragraph starts at the right: its first line's room, mirrored, holds the label at
                // its right end (a line laid out without a width ends where its text does)
                const double start
                    = first.x() + (first.width() < UnboundedLine ? first.width() : first.naturalTextWidth());
                const double labelRight
                    = origin.x() + start + block.blockFormat().textIndent() - para.fi / TwipsPerLayoutPixel;
                x = labelRight - QFontMetricsF(shown.font).horizontalAdvance(shown.text);
            }
            painter.save();
            painter.setFont(inLayoutPixels(shown.font, painter));
            painter.setPen(shown.color);
            painter.drawText(QPointF(x, baseline), shown.text);
            painter.restore();
            return true;
        },
        // the pieces of a long paragraph below the clip hold no label: the walk ends at the first of them
        [&](const QTextBlock &piece) { return layout->blockBoundingRect(piece).top() <= clip.bottom(); }, numbering,
        &marks);
    return walked;
}

QTextBlock listStartOf(QTextBlock block)
{
    while (block.isValid() && block.previous().isValid() && paraStateOf(block.previous().blockFormat()).numbering != 0)
        block = block.previous();
    return block;
}

void walkListLabels(QTextBlock block,
    const std::function<bool(const QTextBlock &block, const RtfParaState &para, const QString &label)> &visit,
    const std::function<bool(const QTextBlock &piece)> &goOn, ListNumbering numbering, ListNumberMarks *marks,
    ListNumbering *counted)
{
    if (counted)
        *counted = numbering;
    ListNumbering &current = counted ? *counted : numbering;
    for (; block.isValid(); block = block.next()) {
        // the pieces of a paragraph after its first are neither counted nor labelled
        if (continuesParagraph(block)) {
            if (goOn && !goOn(block))
                return;
            continue;
        }
        if (marks)
            marks->passed(block, current);
        const RtfParaState para = paraStateOf(block.blockFormat());
        const QString label = current.next(para).second;
        if (!visit(block, para, label))
            return;
    }
}

ShownLabel shownLabel(const QTextBlock &block, const RtfParaState &para, const QString &label)
{
    const QTextCharFormat format = listLabelFormat(block);
    ShownLabel shown;
    // What the format leaves open is the document's, as for the text. A font that says it sets nothing is set on a
    // painter as the painted widget's font (a larger sans face beside a list of Times), so it says it sets all.
    shown.font = format.font().resolve(block.document()->defaultFont());
    shown.font.setResolveMask(QFont::AllPropertiesResolved);
    shown.text = label;
    if (para.numbering == 1) {
        shown.text = shownBullet(para.bullet);
        if (!para.bulletFont.isEmpty() && usualCharset(para.bulletFont) != Charset::Symbol)
            shown.font.setFamilies({para.bulletFont});
    }
    shown.color = format.foreground().style() != Qt::NoBrush ? format.foreground().color() : QColor(Qt::black);
    return shown;
}

int listLabelEnd(const QTextBlock &block, const RtfParaState &para, const QString &label)
{
    const ShownLabel shown = shownLabel(block, para, label);
    const QFontMetricsF metrics(shown.font);
    const double pixels = metrics.horizontalAdvance(shown.text) + metrics.horizontalAdvance(QLatin1Char(' '));
    return para.li + para.fi + static_cast<int>(std::ceil(pixels * TwipsPerLayoutPixel));
}

} // namespace qel
