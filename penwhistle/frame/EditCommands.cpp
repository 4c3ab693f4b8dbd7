#include "penwhistle/frame/EditCommands.h"

#include "penwhistle/dialogs/frmPrefs.h"

namespace penwhistle {

EditCommands::EditCommands(const FrameContext &frame)
    : m_frame(frame)
{
}

void EditCommands::mnuEditPreferences_Click()
{
    frmPrefs::showFor(m_frame.core, m_frame.frame, doToolbars);
}

void EditCommands::showPreferencesModeless()
{
    frmPrefs::showFor(m_frame.core, m_frame.frame, doToolbars, frmPrefs::Show::Modeless);
}

} // namespace penwhistle
