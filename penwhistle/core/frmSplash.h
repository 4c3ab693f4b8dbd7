#pragma once

#include <QWidget>

class QLabel;

namespace penwhistle {

// The start-up window: a white picture with one grey progress line.
class frmSplash final : public QWidget
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *owner = nullptr);

    QLabel *lblPrinters = nullptr;
    void setProgress(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace penwhistle
