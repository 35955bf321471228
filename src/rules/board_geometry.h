#pragma once
// How places on the board are compared, and the results' rounding.
#include <cmath>

#include "platform/core/object.h"

namespace board {

// Positions closer than this are one place. The moves, the captures, the
// arrivals home and the computer's choice all ask this one test, so they
// never disagree about where a pawn stands.
inline constexpr float kSamePositionDistance = 0.00001f;

// Compared by the single-precision squared distance against the square of the
// bound (9.99999944e-11, one step below the float nearest 1e-10), so a pawn
// exactly 0.00001 away is elsewhere; a NaN coordinate never matches.
inline bool same_position(const platform::Vec3& a, const platform::Vec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < kSamePositionDistance * kSamePositionDistance;
}

}  // namespace board

namespace results {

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
