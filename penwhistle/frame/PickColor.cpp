/*
 * Opens the colour dialog with the custom colours kept in core.g.btCustomColors as four bytes
 * each, low byte first. The bytes are packed into the dialog's CustomColors, the dialog runs, and
 * whatever colours it leaves are unpacked back into the same bytes, whether a colour was chosen or
 * not.
 */
#include "penwhistle/frame/PickColor.h"

#include "penwhistle/core/modMain.h"
#include "platform/ui/ColorDialogService.h"

namespace penwhistle {

namespace {

constexpr int BytesPerColour = 4;

} // namespace

std::optional<qel::OleColor> PickColor(modMain &core, QWidget *owner)
{
    // sixteen 0x00BBGGRR numbers, low byte first
    std::array<std::uint8_t, 64> &bytes = core.g.btCustomColors;
    qel::CustomColors colours {};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Bytes are read from the highest down, each shifted in below the last. For example, bytes
        // 11 22 33 00 (hex) give 0x00332211.
        for (int b = BytesPerColour - 1; b >= 0; --b)
            colours[i] = colours[i] << 8 | bytes[i * BytesPerColour + b];
    }
    const std::optional<qel::OleColor> chosen = core.colorDialog().chooseColor(owner, colours);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Unpacking shifts the colour down 8 bits per byte, so byte 0 gets the lowest 8 bits.
        for (int b = 0; b < BytesPerColour; ++b)
            bytes[i * BytesPerColour + b] = std::uint8_t(colours[i] >> (8 * b));
    }
    return chosen;
}

} // namespace penwhistle
