#pragma once

#include "platform/richtext/RichTextFormats.h"

#include <cstdint>

namespace qel {
class RichTextBox;
}

namespace penwhistle {

class modMain;

// The active document is the caller's: its rich text box, or nullptr when no document is open.

// The text length of the active document in characters, or in bytes; 0 without a document.
int GetTextLength(const qel::RichTextBox *active, bool bytes);

// The paragraph format of the active document's selection for the fields in mask. Without a document the
// failure is reported and the record comes back with its size, the mask and zeros.
qel::ParaFormat2 GetParaFormat(modMain &core, const qel::RichTextBox *active, std::uint32_t mask);

// A record of size 188 with the mask and zeros, to be filled and sent by the caller.
qel::ParaFormat2 NewParaFormat(std::uint32_t mask);

// The character format of the active document's selection for the fields in mask. Without a document the
// failure is reported and the record comes back all zero, its size included.
qel::CharFormat2 GetCharFormat(modMain &core, const qel::RichTextBox *active, std::uint32_t mask);

} // namespace penwhistle
