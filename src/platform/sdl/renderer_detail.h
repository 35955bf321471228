#pragma once
// What the renderer's own files share and nothing else includes: how far an
// axis of a matrix stretches, and how much smaller the soft scene backgrounds
// are drawn (the sprite cache draws them so; a partial redraw lines up with
// their pixels).
#include <algorithm>
#include <cmath>
#include <string>

namespace platform::sdl::renderer_detail {

inline constexpr int kSoftPictureSide = 800;

inline float length(float x, float y) { return std::sqrt(x * x + y * y); }

// The scene backgrounds: soft enough to be kept at half size or less.
inline bool is_soft_picture(const std::string& sprite) { return sprite.rfind("bg_", 0) == 0; }
// How many times smaller a background w x h pixels on screen is drawn: a
// whole number, so that a partial redraw can line up with its pixels.
inline int soft_factor(int w, int h) { return std::max(2, (std::max(w, h) + kSoftPictureSide - 1) / kSoftPictureSide); }

}  // namespace platform::sdl::renderer_detail
