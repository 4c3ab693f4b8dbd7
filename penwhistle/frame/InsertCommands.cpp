#include "penwhistle/frame/InsertCommands.h"

#include "penwhistle/dialogs/frmCharacters.h"
#include "penwhistle/dialogs/frmCitation.h"

namespace penwhistle {

InsertCommands::InsertCommands(const FrameContext &frame)
    : m_frame(frame)
{
}

void InsertCommands::mnuInsertCharacter_Click()
{
    frmCharacters::showFor(m_frame.core, m_frame.frame);
}

void InsertCommands::mnuInsertCitation_Click()
{
    frmCitation::showFor(m_frame.core, m_frame.frame);
}

} // namespace penwhistle
