#pragma once

#include <QLabel>

namespace qel {

// A label with a Click event: a left-button release inside the label.
class ClickLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickLabel(const QString &caption, QWidget *parent = nullptr);

    void setHandCursor(bool hand);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace qel
