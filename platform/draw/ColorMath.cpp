/*
 * Colour helpers split a 0x00BBGGRR value into three 64-bit channels, work on each channel on its
 * own, and join the channels back. Because split reads only the three low bytes, the input's high
 * byte never reaches a result. ToRGB is the exception: it passes plain colours through and looks
 * system-colour references up in the system colour table.
 */
#include "platform/draw/ColorMath.h"

#include "platform/core/VbRound.h"

#include <algorithm>

namespace qel::ColorMath {

namespace {

struct Channels
{
    std::int64_t red = 0;
    std::int64_t green = 0;
    std::int64_t blue = 0;
};

Channels split(std::uint32_t colour)
{
    return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
}

std::uint32_t join(std::int64_t red, std::int64_t green, std::int64_t blue)
{
    // join does no masking, so each channel must already lie in 0..255 or it spills into the next
    // byte.
    return static_cast<std::uint32_t>(red + green * 256 + blue * 65536);
}

std::int64_t clampChannel(std::int64_t value)
{
    return std::clamp<std::int64_t>(value, 0, 255);
}

} // namespace

std::uint32_t BlendColor(std::uint32_t colour, std::int32_t amount)
{
    // 64-bit intermediates: no amount a caller passes can overflow them
    const auto blend = [amount](std::int64_t channel) {
        // Example: with amount 128, channel 0 gives 128 + 127 * 0 / 255 = 128, and channel 255
        // gives 128 + 127 = 255.
        const std::int64_t value = amount + ((255 - std::int64_t {amount}) * channel) / 255;
        // The cap matters only for amounts above 255: amount 300 on channel 0 gives 300, which
        // becomes 255.
        return std::min<std::int64_t>(value, 255);
    };
    const Channels c = split(colour);
    return join(blend(c.red), blend(c.green), blend(c.blue));
}

void BlendColor(std::uint32_t colour, std::int32_t amount, std::uint32_t &result)
{
    result = BlendColor(colour, amount);
}

std::uint32_t AverageColor(std::uint32_t a, std::uint32_t b)
{
    const Channels x = split(a);
    const Channels y = split(b);
    // The mean is taken in floating point before rounding: for example, 1 and 2 give 1.5, which
    // rounds to 2, and 2 and 3 give 2.5, which rounds to 2.
    const auto mean = [](std::int64_t p, std::int64_t q) { return vbRoundLong((p + q) / 2.0); };
    return join(mean(x.red, y.red), mean(x.green, y.green), mean(x.blue, y.blue));
}

std::uint32_t OffsetColor(std::uint32_t colour, std::int32_t delta)
{
    const Channels c = split(colour);
    return join(clampChannel(c.red + delta), clampChannel(c.green + delta), clampChannel(c.blue + delta));
}

std::int32_t ToRGB(std::uint32_t oleColour)
{
    // A zero high byte marks a plain RGB value, returned as it is.
    if ((oleColour & 0xFF000000u) == 0)
        return static_cast<std::int32_t>(oleColour);
    const std::uint32_t index = oleColour & 0x00FFFFFFu;
    // A value with any other high byte, or a system index past the table, falls through to -1.
    if (isSystemColor(oleColour) && index < static_cast<std::uint32_t>(SysColorCount))
        return static_cast<std::int32_t>(SysColors::Get(static_cast<int>(index)));
    return -1;
}

} // namespace qel::ColorMath
