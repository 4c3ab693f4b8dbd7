#include "penwhistle/frame/TableCommands.h"

#include "penwhistle/dialogs/frmTables.h"

namespace penwhistle {

TableCommands::TableCommands(const FrameContext &frame)
    : m_frame(frame)
{
}

void TableCommands::mnuTableInsert_Click()
{
    frmTables::showFor(m_frame.core, m_frame.frame);
}

} // namespace penwhistle
