#pragma once

#include "penwhistle/frame/FrameContext.h"

namespace penwhistle {

// The Help menu: the About window.
class HelpCommands final
{
public:
    explicit HelpCommands(const FrameContext &frame);

    void mnuHelpAbout_Click();

private:
    FrameContext m_frame;
};

} // namespace penwhistle
