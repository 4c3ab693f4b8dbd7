#pragma once

#include "penwhistle/frame/FrameContext.h"

namespace penwhistle {

// The Insert menu: the special-character picker and the citation window.
class InsertCommands final
{
public:
    explicit InsertCommands(const FrameContext &frame);

    void mnuInsertCharacter_Click();
    void mnuInsertCitation_Click();

private:
    FrameContext m_frame;
};

} // namespace penwhistle
