#pragma once
// A picture as a list: the draw items the renderer's walk of the tree makes
// (Renderer::collect), in drawing order, with a signature that changes
// whenever what they show does.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/sdl/canvas_view.h"
#include "platform/ui/ui.h"

namespace platform::sdl {

struct DrawItem {
    enum class Kind { image, text, rect } kind = Kind::image;
    Affine to_pixels;     // the object's local space to window pixels
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the local rectangle (y up)
    Color color;
    // Images.
    std::string sprite;
    Image::Fill fill = Image::Fill::none;
    float fill_amount = 1;
    bool resizing = false;  // its size is being tweened or pulsed: reuse a near texture
    // Texts.
    std::string text;
    std::string font;  // font key ("latin", "arabic", ...)
    float font_size = 0;  // local units
    Align align = Align::center;
    bool bold = false;
    bool shadow = false;
    bool outline = false;  // a light text on a light picture gets a dark rim
};

// What decides how an item looks: equal hashes, equal pixels.
std::uint64_t item_hash(const DrawItem& item);
// Whether `n` items in a row are alike in everything the hash reads.
bool same_items(const DrawItem* a, const DrawItem* b, std::size_t n);

struct DrawList {
    std::vector<DrawItem> items;
    CanvasView view;
    // The sprite shown, dimmed, in the letter-box bars: the picture of the
    // first scene root hinted "backdrop" (its background), or none.
    std::string backdrop;
    std::uint64_t signature = 0;
    // The items the walk of the tree made, first in the list; the rest were appended.
    std::size_t scene_items = 0;
    // Items from this one on are drawn over the whole window, its bars and the
    // banner's band included (what the ad networks show); the others only
    // inside the canvas.
    std::size_t over_window_from = static_cast<std::size_t>(-1);
    // Adds items drawn over the rest inside the canvas (the open drop-down's list).
    void append(std::vector<DrawItem> more);
    // Adds items drawn over everything, anywhere in the window.
    void append_over_window(std::vector<DrawItem> more);
    bool over_window(std::size_t i) const { return i >= over_window_from; }
};

struct PixelRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    void unite(const PixelRect& o);
    bool overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Which items are wholly under the opaque core of a picture drawn after them
// (a popup's card), and so need not be drawn.
std::vector<char> hidden_items(const DrawList& list);

}  // namespace platform::sdl
