#pragma once

#include <QLabel>

namespace qel {

// A word-wrapped label that breaks a word too long for its width between letters, as the desktop's labels do,
// where a plain label would cut the word at its edge.
class WrapLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit WrapLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace qel
