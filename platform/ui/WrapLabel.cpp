/*
 * Paints the label's text itself, so that wrapping can break inside a word.
 */
#include "platform/ui/WrapLabel.h"

#include <QPainter>
#include <QTextOption>

namespace qel {

WrapLabel::WrapLabel(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

void WrapLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    QTextOption option(alignment());
    // Breaks at spaces where it can, and between letters only where a word is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const int inset = margin();
    // The margin is taken off every side of the contents rectangle.
    painter.drawText(QRectF(contentsRect().adjusted(inset, inset, -inset, -inset)), text(), option);
}

} // namespace qel
