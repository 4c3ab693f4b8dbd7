#pragma once

#include "penwhistle/frame/FrameContext.h"

namespace penwhistle {

// The Go menu: the caret to the beginning or the end, a paragraph up or down, a word on or back, to a position and
// to a line.
class GoCommands final
{
public:
    explicit GoCommands(const FrameContext &frame);

    void mnuEditGoTo_Click();
    void mnuGoToEnd_Click();
    void mnuGoToLineAbove_Click();
    void mnuGoToLineBelow_Click();
    void mnuGoToNextWord_Click();
    void mnuGoToPrevWord_Click();
    void mnuGoTo_Click();
    void mnuGoToLine_Click();
    // The caret to the start of display line `line` (from 1; 0 is the caret's own line); a line the document does
    // not have is reported.
    void GoToLine(int line);

private:
    FrameContext m_frame;
};

} // namespace penwhistle
