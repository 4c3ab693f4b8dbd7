#pragma once

#include "penwhistle/frame/FrameContext.h"

namespace penwhistle {

// The Tools menu: the document statistics and the live word count.
class ToolsCommands final
{
public:
    explicit ToolsCommands(const FrameContext &frame);

    // Greys the document items and names the statistics after the selection as the menu opens.
    void mnuTools_Click();
    void mnuToolsDocStatistics_Click();
    // Turns the live word count on or off; on, the status line shows the active document's word count.
    void mnuToolsLiveWC_Click();

private:
    // Document Info names the selection while text is selected.
    void refreshStatisticsCaption();

    FrameContext m_frame;
};

} // namespace penwhistle
