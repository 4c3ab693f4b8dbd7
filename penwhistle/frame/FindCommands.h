#pragma once

#include "penwhistle/frame/FrameContext.h"

#include <cstdint>

class QLineEdit;
class QWidget;

namespace penwhistle {

// Find and replace: the find box and its flags, and Find Previous.
class FindCommands final
{
public:
    // The find box is made on the frame window, hidden until the find panel shows it.
    FindCommands(const FrameContext &frame, QWidget *window);

    QLineEdit *txtFind = nullptr;
    std::uint32_t lngFindFlags = 0;

    // Searches the active document backwards from the caret for the find box's text and selects it.
    void cmdFindPrev_Click();

private:
    FrameContext m_frame;
};

} // namespace penwhistle
