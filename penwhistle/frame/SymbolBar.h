#pragma once

#include <QWidget>
#include <array>
#include <vector>

class QLabel;

namespace penwhistle {

// The frame's symbol bar: a row of 40 accented letters and signs, and two arrows that scroll the row when the
// frame is too narrow for it.
class SymbolBar final : public QWidget
{
    Q_OBJECT

public:
    explicit SymbolBar(QWidget *parent);

    std::vector<QLabel *> lblSymbol; // made by the first layout
    std::array<QLabel *, 2> lblSymbolMove {};

    // Lays the row out with its first symbol at leftTwips, never right of its resting place.
    void LayoutSymbolBar(int leftTwips);
    int symbolLeftTwips(int index) const { return m_symbolLeft.at(index); }
    int symbolMoveLeftTwips(int index) const { return m_symbolMoveLeft.at(index); }
    // Fits the row to the frame's inner width in twips, as the frame does whenever it is resized.
    void fitTo(int innerWidth);

private:
    void layoutSymbolRow();

    std::vector<int> m_symbolLeft;
    std::array<int, 2> m_symbolMoveLeft {};
};

} // namespace penwhistle
