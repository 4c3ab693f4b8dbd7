#pragma once

#include "penwhistle/frame/PaneKeys.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <vector>

class QLabel;

namespace penwhistle {

class DocumentArea;
class StatusLine;
class FrameServices;
class modMain;

// The frame's symbol bar: a row of 40 accented letters and signs, and two arrows that scroll the row when the
// frame is too narrow for it. A click on a symbol types it into the active document, Shift-click its capital.
class SymbolBar final : public QWidget
{
    Q_OBJECT

public:
    SymbolBar(modMain &core, FrameServices &frame, const DocumentArea &documents, StatusLine &status, QWidget *parent);

    std::vector<QLabel *> lblSymbol; // made by the first layout
    std::array<QLabel *, 2> lblSymbolMove {};

    // What the keyboard stops at: the symbols (Shift with Space or Enter types the capital), then the scroll
    // arrows while they show.
    std::vector<PaneStop> keyStops();

    // Lays the row out with its first symbol at leftTwips, never right of its resting place.
    void LayoutSymbolBar(int leftTwips);
    int symbolLeftTwips(int index) const { return m_symbolLeft.at(index); }
    int symbolMoveLeftTwips(int index) const { return m_symbolMoveLeft.at(index); }
    // Fits the row to the frame's inner width in twips, as the frame does whenever it is resized.
    void fitTo(int innerWidth);

    // The symbol labels' events; Shift held makes a click type the capital.
    void lblSymbol_Click(int Index, bool shift);
    void lblSymbol_DblClick(int Index, bool shift);
    void lblSymbol_MouseDown(int Index);
    void lblSymbol_MouseUp(int Index);
    void lblSymbol_MouseMove(int Index);
    // The scroll arrows' events: 0 scrolls back towards the row's start, 1 forward.
    void lblSymbolMove_Click(int Index);
    void lblSymbolMove_MouseDown(int Index);
    void lblSymbolMove_MouseUp(int Index);

private:
    void layoutSymbolRow();

    modMain &m_core;
    FrameServices &m_frame;
    const DocumentArea &m_documents;
    StatusLine &m_status;
    std::vector<int> m_symbolLeft;
    std::array<int, 2> m_symbolMoveLeft {};
    int m_innerWidth = 0; // the frame's inner width in twips at its last resize
    std::array<QPixmap, 2> m_arrowNormal; // lblSymbolMove(2) and (3)
    std::array<QPixmap, 2> m_arrowPressed; // imgSymbolMoveHover(0) and (1)
};

} // namespace penwhistle
