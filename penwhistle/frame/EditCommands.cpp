#include "penwhistle/frame/EditCommands.h"

#include "penwhistle/dialogs/frmPrefs.h"

namespace penwhistle {

EditCommands::EditCommands(const FrameContext &frame)
    : m_frame(frame)
{
}

void EditCommands::mnuEditPreferences_Click()
{
    frmPrefs::showFor(m_frame.core, m_frame.frame, {});
}

void EditCommands::showPreferencesModeless()
{
    frmPrefs::showFor(m_frame.core, m_frame.frame, {}, frmPrefs::Show::Modeless);
}

} // namespace penwhistle
