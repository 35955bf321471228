#pragma once
// Pieces the two flag files share; flags are drawn on a 150 x 100 design.
#include <initializer_list>
#include <utility>

#include "art/kit.h"

namespace ludo_art::flag_kit {

// Horizontal bands, top to bottom, each as tall as its weight's share.
inline void stripes_h(Canvas& c, std::initializer_list<std::pair<float, Rgba>> bands) {
    float total = 0;
    for (const auto& b : bands) total += b.first;
    float y = 0;
    for (const auto& [weight, colour] : bands) {
        const float h = 100.0f * weight / total;
        c.fill(rect({-1, y - 0.01f, 151, y + h + 0.01f}), colour);
        y += h;
    }
}

inline Shape crescent(Vec2 m, float r, Vec2 cut, float cut_r) { return subtract(circle(m, r), circle(m + cut, cut_r)); }

inline void union_jack(Canvas& c) {
    c.fill(rect({-1, -1, 151, 101}), hex(0x012169));
    c.fill(unite(capsule({0, 0}, {150, 100}, 10), capsule({150, 0}, {0, 100}, 10)), kWhite);
    c.fill(unite(capsule({0, 0}, {150, 100}, 3.5f), capsule({150, 0}, {0, 100}, 3.5f)), hex(0xC8102E));
    c.fill(unite(rect({58, -1, 92, 101}), rect({-1, 33, 151, 67})), kWhite);
    c.fill(unite(rect({65, -1, 85, 101}), rect({-1, 40, 151, 60})), hex(0xC8102E));
}

}  // namespace ludo_art::flag_kit
