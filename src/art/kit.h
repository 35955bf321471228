#pragma once
// What the game's sprite files share: the seat colours, gold, and the two
// ways a sprite registers itself (fixed aspect, or stretchable to any size).
#include <array>
#include <functional>
#include <string>

#include "platform/media/draw.h"

namespace ludo_art {
using namespace platform::art;

// Palette

struct Tone {
    Rgba base, light, dark;
};
constexpr Tone tone(std::uint32_t base, std::uint32_t light, std::uint32_t dark) { return {hex(base), hex(light), hex(dark)}; }

// Seat order: red, green, yellow, blue.
enum Colour { kRed = 0, kGreen = 1, kYellow = 2, kBlue = 3 };
inline constexpr std::array<const char*, 4> kColourNames{"red", "green", "yellow", "blue"};

inline const std::array<Tone, 4>& classic_tones() {
    static const std::array<Tone, 4> tones{tone(0xE53935, 0xFF7468, 0xA81B1B), tone(0x2EB24B, 0x6EDB86, 0x17752F),
                                           tone(0xFFC20E, 0xFFE46B, 0xD08E00), tone(0x1E88E5, 0x6CB8F7, 0x0D56A8)};
    return tones;
}

inline constexpr Tone kGold = tone(0xFFC83D, 0xFFF0A8, 0xD99100);
inline constexpr Rgba kGoldEdge = hex(0xA5650A);

inline Paint gold_paint(float y0, float y1) {
    return linear({0, y0}, {0, y1}, {{0, kGold.light}, {0.45f, kGold.base}, {1, kGold.dark}});
}
inline Paint vertical(float y0, float y1, Rgba top, Rgba bottom) { return linear({0, y0}, {0, y1}, {{0, top}, {1, bottom}}); }


// A sprite with a fixed aspect, drawn in a design box `design_h` units high.
inline void fixed(const std::string& name, float aspect, std::function<void(Canvas&)> fn, float design_h = 100) {
    register_sprite(name, {aspect, false, design_h, [fn = std::move(fn)](Canvas& c, float, float) { fn(c); }});
}
// A stretchable sprite: its shorter side is `short_side` design units and it
// lays itself out for the w × h design size it is given.
inline void stretch(const std::string& name, float aspect, SpriteDef::Draw fn, float short_side = 100) {
    register_sprite(name, {aspect, true, short_side, std::move(fn)});
}

// Each sprite file registers its sprites at start-up through one of these.
struct SpriteSet {
    explicit SpriteSet(void (*add)()) { add(); }
};

}  // namespace ludo_art
