#pragma once

#include "RtfTestSupport.h"
#include "platform/richtext/RichTextLayout.h"
#include "platform/richtext/RtfReader.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

namespace qel::test {

// A document read from RTF and laid out whole by the layout of our own at a width, in layout pixels.
struct LaidOut
{
    explicit LaidOut(const QString &rtf, qreal width = 600)
    {
        layout = new RichTextLayout(&doc);
        doc.setDocumentLayout(layout);
        doc.setDocumentMargin(0); // as the rich document has it
        RtfReader::read(rtf, doc);
        doc.setTextWidth(width);
        layout->layOut(QDeadlineTimer(QDeadlineTimer::Forever));
    }

    // The text as the screen shows it, on white.
    QImage picture(const QSize &size) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(QPointF(0, 0), size);
        layout->draw(&painter, context);
        return image;
    }

    QTextDocument doc;
    RichTextLayout *layout = nullptr;
};

} // namespace qel::test
