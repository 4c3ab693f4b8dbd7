#pragma once

#include "penwhistle/frame/FrameContext.h"
#include "penwhistle/frame/FrameRules.h"

#include <Qt>

namespace penwhistle {

// The Window menu: the active document window's state, moving to the next window, cascading, tiling and lining
// up the minimised windows, and the list of open windows.
class WindowArrangement final
{
public:
    explicit WindowArrangement(const FrameContext &frame);

    // Sets the items' state and rebuilds the window list as the menu opens.
    void mnuWindow_Click();
    void mnuWindowRestoreDown_Click();
    void mnuWindowRestoreUp_Click();
    void mnuWindowMinimize_Click();
    void mnuWindowMinimizeAll_Click();
    void mnuWindowNext_Click();
    void mnuWindowCascade_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuWindowArrangeIcons_Click();

private:
    void setDocumentState(Qt::WindowState state);
    void tileDocuments(TileDirection direction);
    void fillWindowList();

    FrameContext m_frame;
};

} // namespace penwhistle
