#pragma once

namespace qel {

// Maps the Windows font names the programs ask for onto the installed DejaVu and Liberation families,
// where fontconfig has no alias of its own.
void mapSystemFonts();

} // namespace qel
