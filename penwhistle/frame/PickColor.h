#pragma once

#include "platform/core/Colors.h"

#include <optional>

class QWidget;

namespace penwhistle {

class modMain;

// The colour dialog over the frame with the custom colours the program keeps (btCustomColors): the colour
// chosen, or nothing when the dialog was cancelled. The dialog's custom colours are kept either way.
std::optional<qel::OleColor> PickColor(modMain &core, QWidget *owner);

} // namespace penwhistle
