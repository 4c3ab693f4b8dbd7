#pragma once

#include "penwhistle/frame/FrameContext.h"

namespace penwhistle {

class FindCommands;

// The text tools: Replace Straight Quotes (Format menu, and after opening a document when the preferences ask for
// it), Reverse Text and Count Occurrences (Tools > Extras), and Limit / Unlimit Maximum Length (Tools menu).
class TextTools final
{
public:
    TextTools(const FrameContext &frame, FindCommands &find);

    // The maximum length item names what it would do for the active document, as the Tools menu opens.
    void refreshMaxLengthCaption();
    void mnuToolsUnlimitMaxLength_Click();
    void mnuToolsExtrasReverse_Click();
    void mnuToolsExtrasShowFrequency_Click();
    void mnuFormatReplaceDQ_Click() { ReplaceStraightQuotes(); }
    // Turns the active document's typewriter quotes into opening and closing quotes.
    void ReplaceStraightQuotes();

private:
    FrameContext m_frame;
    FindCommands &m_find;
};

} // namespace penwhistle
