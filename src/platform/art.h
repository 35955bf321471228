#pragma once
// Procedural sprites: every picture the game shows is drawn here, at the
// pixel size the window needs, so there are no image files to ship and the
// art stays crisp from a 16 px icon to a 2000 px board.
//
// Drawing is pure (no window, no GPU): a sprite name and a size in, RGBA
// pixels out. Shapes are signed distance functions, which gives analytic
// anti-aliasing and cheap soft shadows at any scale.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::art {

struct Pixmap {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;  // non-premultiplied RGBA8, row-major, top row first
};

struct SpriteInfo {
    float aspect = 1.0f;        // natural w/h
    // A stretchable sprite (button, panel, popup, background) lays itself
    // out for whatever size it is given, keeping corners round; any other
    // sprite keeps its aspect and is centred in a larger pixmap.
    bool stretchable = false;
};

// The largest side drawn; bigger requests are clamped (with a log line).
inline constexpr int kMaxSide = 4096;

// An unknown name gives a magenta/black checker and a log line; a size of
// zero or less gives an empty pixmap and a log line.
Pixmap draw_sprite(const std::string& name, int w, int h);
bool has_sprite(const std::string& name);
std::vector<std::string> sprite_names();
// Unknown names report a square, fixed-aspect sprite.
SpriteInfo sprite_info(const std::string& name);

// The board's geometry, shared with the scene. The board sprite covers the
// board frame -750..750 on both axes (cells 100 units apart, y up), edge to
// edge, so a board coordinate maps to a pixel of a w × h board pixmap as
// ((x + 750) / 1500 * w, (750 - y) / 1500 * h).
struct BoardPoint {
    float x = 0, y = 0;
};
// Centre of cell (col, row), col 0..14 left to right, row 0..14 bottom to top.
BoardPoint cell_centre(int col, int row);

}  // namespace platform::art
