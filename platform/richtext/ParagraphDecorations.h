#pragma once

#include <QPointF>

class QPainter;
class QTextBlock;

namespace qel {

// Draws what a paragraph has across the width of its flow, under its text: its background, and a rule (a line
// through the middle of a paragraph without text, below the text of one with text), as the layout placed it at offset.
void drawParagraphDecorations(QPainter &painter, const QTextBlock &block, QPointF offset);

} // namespace qel
