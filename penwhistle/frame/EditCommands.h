#pragma once

#include "penwhistle/dialogs/frmPrefs.h"
#include "penwhistle/frame/FrameContext.h"

namespace penwhistle {

// The Edit menu: the preferences window.
class EditCommands final
{
public:
    explicit EditCommands(const FrameContext &frame);

    // The frame's DoToolbars, which the preferences window runs for a newly chosen icon set.
    DoToolbarsCall doToolbars;

    void mnuEditPreferences_Click();
    // The preferences window that stays open beside the frame, as the start-up option "Show &Prefs" opens it.
    void showPreferencesModeless();

private:
    FrameContext m_frame;
};

} // namespace penwhistle
