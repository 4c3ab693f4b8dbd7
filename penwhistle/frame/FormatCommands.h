#pragma once

#include "penwhistle/frame/FrameContext.h"

namespace penwhistle {

// The Format menu: font replacement, the paragraph format and the tab stops.
class FormatCommands final
{
public:
    explicit FormatCommands(const FrameContext &frame);

    void mnuFormatReplaceFonts_Click();
    void mnuFormatParagraph_Click();
    void mnuFormatTabs_Click();

private:
    FrameContext m_frame;
};

} // namespace penwhistle
