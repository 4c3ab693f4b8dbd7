#pragma once

#include "penwhistle/frame/BarRules.h"

namespace penwhistle {

// What a bar button's picture means, as a screen reader names it, and whether the button shows an on/off state.
struct BarButtonMeaning
{
    const char *name = "";
    bool staysChecked = false;
};

// The meaning of button index of a bar; a separator's name is empty.
BarButtonMeaning barButtonMeaning(BarKind bar, int index);

} // namespace penwhistle
