/*
 * Draws the start-up window and keeps its single status label centred. The constructor sizes the
 * window, styles the label and places it through setProgress. paintEvent paints the white ground,
 * the title and a rule on every repaint, and the label sits on top as a child widget.
 */
#include "penwhistle/core/frmSplash.h"

#include "platform/ui/FormColours.h"
#include "platform/ui/FormLayout.h"

#include <QLabel>
#include <QPainter>

namespace penwhistle {

namespace {

constexpr int WidthPx = 256; // 3840 twips
constexpr int HeightPx = 192; // 2880 twips
constexpr int ProgressCentreX = 128;
constexpr int ProgressTop = 167;

} // namespace

frmSplash::frmSplash(QWidget *owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(WidthPx, HeightPx);
    lblPrinters = new QLabel(QStringLiteral("Initializing..."), this);
    lblPrinters->setObjectName(QStringLiteral("lblPrinters"));
    QPalette grey = lblPrinters->palette();
    grey.setColor(QPalette::WindowText, QColor::fromRgb(qel::QuietGrey));
    lblPrinters->setPalette(grey);
    lblPrinters->setAlignment(Qt::AlignCenter);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    lblPrinters->setFont(tahoma);
    // Goes through setProgress so that the first text is centred the same way as every later one.
    setProgress(lblPrinters->text());
    qel::centreOnScreen(this);
}

void frmSplash::setProgress(const QString &text)
{
    lblPrinters->setText(text);
    // adjustSize first, so the width used for centring is that of the new text.
    lblPrinters->adjustSize();
    // Centred on x = 128 by its own width: a 100-pixel label goes to x = 78; its top stays at 167.
    lblPrinters->move(ProgressCentreX - lblPrinters->width() / 2, ProgressTop);
}

void frmSplash::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QFont title(QStringLiteral("Times New Roman"));
    title.setPixelSize(36);
    title.setItalic(true);
    painter.setFont(title);
    painter.setPen(QColor(0x33, 0x44, 0x66));
    painter.drawText(QRect(0, 40, WidthPx, 60), Qt::AlignCenter, QStringLiteral("Penwhistle"));
    painter.setPen(QColor(0xCC, 0xCC, 0xCC));
    // The rule is inset 48 pixels from each side: from x = 48 to 208, at y = 108, under the title
    // band that ends at 100.
    painter.drawLine(48, 108, WidthPx - 48, 108);
}

} // namespace penwhistle
