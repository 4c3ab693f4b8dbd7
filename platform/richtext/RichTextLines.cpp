#include "platform/richtext/RichTextLines.h"

#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RtfFormatMap.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace qel {

namespace {

enum class Leader { None, Dots, Hyphens, Line, ThickLine, DoubleLine };

// The leader of the stop a tab ends at: the stops kept with the paragraph say theirs (in twips from the margin, with
// the leader in the kind's high bits); Qt's stops count from where the first line starts.
Leader leaderOf(const QTextBlockFormat &format, qreal stop)
{
    const QList<int> stops = format.property(RtfProp::Tabs).value<QList<int>>();
    const QList<int> kinds = format.property(RtfProp::TabKinds).value<QList<int>>();
    const qreal firstLine = format.leftMargin() + format.textIndent();
    for (qsizetype i = 0; i < stops.size() && i < kinds.size(); ++i) {
        if (std::abs(stops[i] / TwipsPerLayoutPixel - firstLine - stop) < 0.5)
            return static_cast<Leader>(std::clamp(kinds[i] >> 4, 0, 5));
    }
    return Leader::None;
}

QTextCharFormat formatAt(const QTextBlock &block, int position)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().contains(position))
            return it.fragment().charFormat();
    }
    return block.charFormat();
}

bool hasLeaders(const QTextBlockFormat &format)
{
    const QList<int> kinds = format.property(RtfProp::TabKinds).value<QList<int>>();
    return std::any_of(kinds.begin(), kinds.end(), [](int kind) { return (kind >> 4) != 0; });
}

// Draws a leader from left to right on a baseline, in the metrics and colour of the text around it.
void drawLeader(
    QPainter *painter, Leader leader, qreal left, qreal right, qreal baseline, const QFont &font, const QColor &color)
{
    const QFontMetricsF metrics(font);
    const qreal pitch = std::max(metrics.horizontalAdvance(QLatin1Char('.')), 2.0);
    const qreal stroke = std::max(metrics.lineWidth(), 1.0);
    // a little room is left next to the text on either side
    left += pitch / 2;
    right -= pitch / 2;
    if (right <= left)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    switch (leader) {
    case Leader::Dots:
    case Leader::Hyphens: {
        // on a grid of the pitch, so that the leaders of lines one under the other line up
        const qreal dot = std::max(metrics.height() / 14, 1.0);
        for (qreal x = std::ceil(left / pitch) * pitch; x + pitch <= right + pitch / 2; x += pitch) {
            if (leader == Leader::Dots)
                painter->fillRect(QRectF(x, baseline - dot, dot, dot), color);
            else
                painter->fillRect(QRectF(x, baseline - metrics.xHeight() / 2 - stroke / 2, pitch * 0.6, stroke), color);
        }
        break;
    }
    case Leader::Line:
    case Leader::ThickLine: {
        const qreal thickness = leader == Leader::ThickLine ? 2 * stroke : stroke;
        painter->fillRect(
            QRectF(left, baseline + metrics.underlinePos() - thickness / 2, right - left, thickness), color);
        break;
    }
    case Leader::DoubleLine:
        painter->fillRect(QRectF(left, baseline - metrics.xHeight() * 0.65, right - left, stroke), color);
        painter->fillRect(QRectF(left, baseline - metrics.xHeight() * 0.3, right - left, stroke), color);
        break;
    case Leader::None:
        break;
    }
    painter->restore();
}

} // namespace

Qt::Alignment lineAlignment(Qt::Alignment format, Qt::LayoutDirection direction)
{
    Qt::Alignment alignment = format;
    if (!(alignment & Qt::AlignAbsolute) && direction == Qt::RightToLeft
        && (alignment & (Qt::AlignLeft | Qt::AlignRight)))
        alignment ^= Qt::AlignLeft | Qt::AlignRight;
    if (alignment & Qt::AlignJustify)
        alignment = (alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignJustify;
    return alignment;
}

qreal unwrappedLineShift(Qt::Alignment alignment, Qt::LayoutDirection direction, qreal room, qreal lineWidth)
{
    const qreal free = std::max<qreal>(room - lineWidth, 0);
    if (alignment & Qt::AlignHCenter)
        return free / 2;
    if ((alignment & Qt::AlignRight) || ((alignment & Qt::AlignJustify) && direction == Qt::RightToLeft))
        return free;
    return 0;
}

QList<QTextOption::Tab> lineTabs(const QList<QTextOption::Tab> &stops, qreal firstLineRoom)
{
    QList<QTextOption::Tab> tabs = stops;
    for (QTextOption::Tab &tab : tabs) {
        if (tab.type != QTextOption::LeftTab && tab.position > firstLineRoom)
            tab.position = std::max<qreal>(firstLineRoom, 0);
    }
    return tabs;
}

void drawTabLeaders(QPainter *painter, const QTextBlock &block, QPointF origin)
{
    const QTextBlockFormat format = block.blockFormat();
    const QTextLayout *layout = block.layout();
    if (!layout || !hasLeaders(format))
        return;
    const QString text = block.text();
    const QList<QTextOption::Tab> tabs = layout->textOption().tabs();
    for (qsizetype i = text.indexOf(u'\t'); i >= 0; i = text.indexOf(u'\t', i + 1)) {
        const QTextLine line = layout->lineForTextPosition(int(i));
        if (!line.isValid())
            continue;
        const qreal left = line.cursorToX(int(i));
        const qreal right = line.cursorToX(int(i) + 1);
        // the stop the tab went to: the first one past where it began, as Qt finds it
        const auto stop = std::find_if(tabs.begin(), tabs.end(),
            [&](const QTextOption::Tab &tab) { return tab.position > left - line.x() + 0.01; });
        if (stop == tabs.end() || right - left < 1)
            continue;
        // the stop's own place, before it was moved to the end of the line
        const Leader leader = leaderOf(format, format.tabPositions().value(stop - tabs.begin()).position);
        if (leader == Leader::None)
            continue;
        const QTextCharFormat charFormat = formatAt(block, block.position() + int(i));
        const QColor color
            = charFormat.foreground().style() != Qt::NoBrush ? charFormat.foreground().color() : painter->pen().color();
        drawLeader(painter, leader, origin.x() + left, origin.x() + right, origin.y() + line.y() + line.ascent(),
            charFormat.font(), color);
    }
}

bool startsPage(const QTextBlock &block)
{
    const QTextBlock previous = block.previous();
    if (!previous.isValid())
        return false;
    // In a table only its first paragraph starts a page, and the whole table with it: a row's other cells keep the
    // break of the first (\pagebb is a paragraph's word until \pard), and no row or cell of a table starts a page.
    const QTextFrame *root = block.document()->rootFrame();
    if (const QTextFrame *frame = block.document()->frameAt(block.position()); frame && frame != root) {
        while (frame->parentFrame() && frame->parentFrame() != root)
            frame = frame->parentFrame();
        if (block.position() != frame->firstPosition())
            return false;
        if (frame->frameFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            return true;
    }
    return (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        || (previous.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter);
}

void drawPageBreakMark(QPainter *painter, qreal y, qreal left, qreal right)
{
    painter->save();
    QPen pen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->drawLine(QPointF(left, y), QPointF(right, y));
    painter->restore();
}

} // namespace qel
