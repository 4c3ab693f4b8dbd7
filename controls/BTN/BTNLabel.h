#pragma once

#include "platform/core/Colors.h"
#include "platform/ui/ClickLabel.h"

#include <QRectF>
#include <functional>

class QMouseEvent;

namespace qel {

// A caption label placed in twips, as a form places it: it keeps its position to the twip and shows it at the
// nearest pixel. Its mouse events stay with it (the holder hears them through onMouse) and its clicks are
// ClickLabel's.
class BTNLabel final : public qel::ClickLabel
{
public:
    explicit BTNLabel(QWidget *parent = nullptr);

    double Left() const { return m_twips.left(); }
    double Top() const { return m_twips.top(); }
    double Width() const { return m_twips.width(); }
    double Height() const { return m_twips.height(); }
    void Move(double left, double top, double width, double height);

    QString Caption() const { return m_Caption; }
    // "&&" shows one "&".
    void SetCaption(const QString &caption);
    qel::OleColor ForeColor() const { return m_ForeColor; }
    void SetForeColor(qel::OleColor colour);

    // Every press, release, move and double click over the label, after the label's own handling.
    std::function<void(QMouseEvent *)> onMouse;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void report(QMouseEvent *event);

    QRectF m_twips;
    QString m_Caption;
    qel::OleColor m_ForeColor = 0;
};

} // namespace qel
