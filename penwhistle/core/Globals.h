#pragma once

#include <array>
#include <cstdint>

namespace penwhistle {

// The settings the whole program keeps for the run; all start 0, false or empty.
struct GlobalSettings
{
    bool bLoggingEnabled = false;
    std::uint8_t btDefaultView = 0;
    bool bSymbolMatic = false;
    bool bAutoDetectURLs = false;
    bool bBypassNetworkPrinters = false;
    bool bRichEdit20 = false;
    bool bAutoLigatures = false;
    std::uint8_t btScaleMode = 0;
    std::int16_t iUnitTwips = 0;
    std::int16_t iDialogResult = 0;
    int btUntitledCount = 0; // counts every window made in the run, past 255 too
    std::array<std::uint8_t, 64> btCustomColors {};
};

// Twips per display unit: 0 inches and 2 points 1440, 1 centimetres 576, anything else 1440.
constexpr std::int16_t unitTwipsFor(std::uint8_t scaleMode)
{
    return scaleMode == 1 ? 576 : 1440;
}

} // namespace penwhistle
