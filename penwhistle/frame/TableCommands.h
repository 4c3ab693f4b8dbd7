#pragma once

#include "penwhistle/frame/FrameContext.h"

namespace penwhistle {

// The Table menu: inserting a table.
class TableCommands final
{
public:
    explicit TableCommands(const FrameContext &frame);

    void mnuTableInsert_Click();

private:
    FrameContext m_frame;
};

} // namespace penwhistle
