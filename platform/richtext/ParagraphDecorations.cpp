/*
 * Fills a paragraph's background and trailing rule from its block format, across a flow width made
 * of the first laid-out line's room plus the format's indents and as tall as the layout's bounding
 * box. It is meant to run before the text is drawn, so that the text lies over both.
 */
#include "platform/richtext/ParagraphDecorations.h"

#include "platform/richtext/LayoutGeometry.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

namespace qel {

namespace {

// The colour of a rule that names none, as Qt draws a horizontal rule.
const QColor RuleColor(0x80, 0x80, 0x80);

} // namespace

void drawParagraphDecorations(QPainter &painter, const QTextBlock &block, QPointF offset)
{
    const QTextBlockFormat format = block.blockFormat();
    const bool shaded = format.background().style() != Qt::NoBrush;
    const bool ruled = format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    const QTextLayout *layout = block.layout();
    // Nothing is drawn with no background or rule, or before the block has a layout with at least
    // one line, since lineAt(0) needs one.
    if ((!shaded && !ruled) || !layout || layout->lineCount() == 0)
        return;
    // the flow's width: the first line's room with the paragraph's indents around it
    const QTextLine first = layout->lineAt(0);
    const qreal left = fixed(format.leftMargin());
    const qreal width = std::min<qreal>(
        left + fixed(format.textIndent()) + first.width() + fixed(format.rightMargin()), 1e6);
    const QRectF text = layout->boundingRect();
    const QPointF at = offset + layout->position();
    const QRectF across(at.x(), at.y() + text.top(), width, text.height());
    if (shaded)
        painter.fillRect(across, format.background());
    if (ruled) {
        const QTextLength length = format.lengthProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        // A variable length spans the whole flow, while a percentage is taken of it: 50% of 400
        // gives 200, placed 100 in from the left so the rule is centred.
        const qreal ruleWidth = length.type() == QTextLength::VariableLength ? width : length.value(width);
        // A block's length counts its end, so more than 1 means it holds text and the rule takes
        // the bottom pixel row; otherwise it runs through the middle.
        const qreal y = block.length() > 1 ? across.bottom() - 1 : across.center().y();
        painter.fillRect(QRectF(across.left() + (width - ruleWidth) / 2, std::floor(y), ruleWidth, 1), RuleColor);
    }
}

} // namespace qel
