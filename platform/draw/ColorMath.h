#pragma once

#include "platform/core/Colors.h"

#include <cstdint>

namespace qel::ColorMath {

// Colour arithmetic on 0x00BBGGRR values shared by the suite's owner-drawn buttons. Every helper reads the
// three low bytes as red, green and blue and builds its result from them.

// Each channel moved toward white by amount (0 keeps the colour, 255 gives white):
// amount + ((255 - amount) * channel) / 255, truncated, capped at 255.
std::uint32_t BlendColor(std::uint32_t colour, std::int32_t amount);
void BlendColor(std::uint32_t colour, std::int32_t amount, std::uint32_t &result);

// Each channel the mean of the two, halves to the even neighbour.
std::uint32_t AverageColor(std::uint32_t a, std::uint32_t b);

// Each channel plus delta, clamped to 0..255 on its own; the high byte is ignored.
std::uint32_t OffsetColor(std::uint32_t colour, std::int32_t delta);

// A stored colour translated to RGB: a plain 0x00BBGGRR value unchanged, a valid system-colour reference
// (0x80000000 | index) the current system colour, anything else -1.
std::int32_t ToRGB(std::uint32_t oleColour);

} // namespace qel::ColorMath
