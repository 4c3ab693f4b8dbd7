#pragma once

#include <cmath>

namespace qel {

// Floating point to whole number, halves to the even neighbour (the default rounding mode).
inline int vbRound(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

inline long long vbRoundLong(double value)
{
    return static_cast<long long>(std::nearbyint(value));
}

} // namespace qel
