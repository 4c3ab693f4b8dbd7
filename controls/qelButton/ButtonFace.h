#pragma once

#include "platform/core/Colors.h"

namespace qel {

// What a look painter reads of the button at one repaint. Colours are RGB values; the painters read the
// system colours themselves, at the moment of use.
struct ButtonFace
{
    int state = 1; // 1 normal, 2 hot, 3 pressed, 4 disabled
    bool hasFocus = false;
    bool showFocus = false;
    bool useCustomColors = false;
    OleColor backColor = 0;
    OleColor highlightColor = 0;
    int width = 20;
    int height = 20;

    static constexpr int Normal = 1;
    static constexpr int Hot = 2;
    static constexpr int Pressed = 3;
    static constexpr int Disabled = 4;

    // C(x): the custom colour when custom colours are on, otherwise the system button face.
    OleColor custom(OleColor colour) const { return useCustomColors ? colour : SysColors::Get(COLOR_BTNFACE); }
    OleColor base() const { return custom(backColor); }
};

} // namespace qel
