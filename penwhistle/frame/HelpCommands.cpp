/*
 * Runs the Help menu's one command, opening the About window over the frame with the core's
 * resources.
 */
#include "penwhistle/frame/HelpCommands.h"

#include "penwhistle/dialogs/frmAbout.h"

namespace penwhistle {

HelpCommands::HelpCommands(const FrameContext &frame)
    : m_frame(frame)
{
}

void HelpCommands::mnuHelpAbout_Click()
{
    frmAbout::showFor(m_frame.core, m_frame.frame);
}

} // namespace penwhistle
