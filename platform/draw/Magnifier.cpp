#include "platform/draw/Magnifier.h"

#include <QPainter>
#include <algorithm>

namespace qel {

QPixmap magnifierPicture(const QSize &size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // the lens takes three fifths of the shorter side; the handle runs on from its lower right to the corner
    const qreal side = std::min(size.width(), size.height());
    const qreal lens = side * 0.6;
    const QColor ink(0x40, 0x40, 0x40);
    painter.setPen(QPen(ink, std::max(1.0, side / 9)));
    painter.setBrush(QColor(0xDD, 0xEE, 0xFF));
    painter.drawEllipse(QRectF(1, 1, lens, lens));
    painter.setPen(QPen(ink, std::max(2.0, side / 5.5), Qt::SolidLine, Qt::RoundCap));
    const qreal handle = 1 + lens * 0.85;
    painter.drawLine(QPointF(handle, handle), QPointF(size.width() - 1.5, size.height() - 1.5));
    return picture;
}

} // namespace qel
