#pragma once
// How the results compare places on the board.
#include <cmath>

#include "platform/core/object.h"

namespace results {

// Two board positions are the same when their squared distance is below 1e-10.
inline bool same_board_position(const platform::Vec3& a, const platform::Vec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < 1e-10f;
}

// The nearest whole number, halves going to the even neighbour (2.5 -> 2, -3.5 -> -4).
// Written out rather than left to the floating-point rounding mode.
inline double nearest_whole(double v) {
    const double below = std::floor(v);
    const double rest = v - below;
    if (rest < 0.5) return below;
    if (rest > 0.5) return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

}  // namespace results
