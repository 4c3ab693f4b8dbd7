/*
 * Runs the Format menu's three items, each opening its dialog with the program's core and the
 * frame's services.
 */
#include "penwhistle/frame/FormatCommands.h"

#include "penwhistle/dialogs/frmFormat.h"
#include "penwhistle/dialogs/frmReplaceFonts.h"
#include "penwhistle/dialogs/frmTabStops.h"

namespace penwhistle {

// The context holds references, so this copy reaches the same core, frame and documents as the
// caller's.
FormatCommands::FormatCommands(const FrameContext &frame)
    : m_frame(frame)
{
}

void FormatCommands::mnuFormatReplaceFonts_Click()
{
    frmReplaceFonts::showFor(m_frame.core, m_frame.frame);
}

void FormatCommands::mnuFormatParagraph_Click()
{
    frmFormat::showFor(m_frame.core, m_frame.frame);
}

void FormatCommands::mnuFormatTabs_Click()
{
    frmTabStops::showFor(m_frame.core, m_frame.frame);
}

} // namespace penwhistle
