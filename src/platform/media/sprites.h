#pragma once
// The sprite registry: every picture the game shows is drawn procedurally,
// at the pixel size the window needs, so there are no image files to ship and
// the art stays crisp from a 16 px icon to a 2000 px board.
//
// Drawing is pure (no window, no GPU): a sprite name and a size in, RGBA
// pixels out. The game's art (src/art/) registers its sprites at start-up;
// the primitives they draw with are in platform/draw.h.
#include <cstdint>
#include <functional>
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
    float design_h = 100.0f;
    // Stretchable sprites that promise it: every pixel more than this many
    // design units inside each edge is opaque, so what lies wholly under that
    // core need not be drawn. Negative: no promise.
    float opaque_inset = -1.0f;
    // Stretchable sprites that promise it: the columns more than this many
    // design units from both side edges are all alike (a popup panel's
    // middle), so the picture is drawn from its two edges and one column.
    float uniform_inset = -1.0f;
};

class Canvas;

struct SpriteDef {
    // Draws into a canvas whose design box is dw × dh units.
    using Draw = std::function<void(Canvas&, float dw, float dh)>;
    float aspect = 1.0f;
    bool stretchable = false;
    float design_h = 100.0f;  // design units of the natural height (stretchable: of the shorter side)
    Draw draw;
    float opaque_inset = -1.0f;  // see SpriteInfo
    float uniform_inset = -1.0f;  // see SpriteInfo
};
// A second registration of a name replaces the first and is remembered, so a
// test can catch two art files drawing the same sprite.
void register_sprite(const std::string& name, SpriteDef def);
std::vector<std::string> duplicate_sprite_names();

// The largest side drawn; bigger requests are clamped (with a log line).
inline constexpr int kMaxSide = 4096;

// An unknown name gives a magenta/black checker and a log line; a size of
// zero or less gives an empty pixmap and a log line.
Pixmap draw_sprite(const std::string& name, int w, int h);
// Rows [row0, row0 + rows) of what draw_sprite(name, w, h) gives, the same
// pixels, drawn on the calling thread alone: bands of a big picture are
// drawn side by side. (A sprite that averages drawings of its own makes them
// with `Canvas::like`, so they keep to the band too.)
Pixmap draw_sprite_rows(const std::string& name, int w, int h, int row0, int rows);
// Every column drawn, whatever the sprite promises: what the shortcuts must match.
Pixmap draw_sprite_in_full(const std::string& name, int w, int h);
bool has_sprite(const std::string& name);
std::vector<std::string> sprite_names();
// Unknown names report a square, fixed-aspect sprite.
SpriteInfo sprite_info(const std::string& name);

}  // namespace platform::art
