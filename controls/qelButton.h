#pragma once

// The suite's button moved into a folder of its own; the windows that still name it here get it from there.
#include "controls/qelButton/qelButton.h"
