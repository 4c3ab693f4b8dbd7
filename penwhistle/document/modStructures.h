#pragma once

#include "platform/richtext/RichTextFormats.h"

#include <cstdint>

namespace penwhistle {

class modMain;

// The text length of the active document in characters, or in bytes; 0 without a document.
int GetTextLength(modMain &core, bool bytes);

// The paragraph format of the active document's selection for the fields in mask. Without a document the
// failure is reported and the record comes back with its size, the mask and zeros.
qel::ParaFormat2 GetParaFormat(modMain &core, std::uint32_t mask);

// A record of size 188 with the mask and zeros, to be filled and sent by the caller.
qel::ParaFormat2 NewParaFormat(std::uint32_t mask);

// The character format of the active document's selection for the fields in mask. Without a document the
// failure is reported and the record comes back all zero, its size included.
qel::CharFormat2 GetCharFormat(modMain &core, std::uint32_t mask);

} // namespace penwhistle
