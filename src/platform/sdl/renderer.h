#pragma once
// Draws the loaded scenes' object tree into an SDL renderer.
//
// Objects are drawn in hierarchy and sibling order (a parent before its
// children, earlier siblings first), inactive ones skipped with their
// subtrees. A scene can give an object drawing hints (`GameObject::draw_hints`):
// - on_top: drawn after all its siblings (the pawn that is moving);
// - on_canvas: its rectangle, with its subtree, is shifted to lie wholly on
//   the canvas when its place would cut it at an edge (its place stays data);
// - when_interactable: drawn only while its parent's button takes taps;
// - undimmed: a button that keeps its picture bright when not interactable;
// - backdrop (on a scene root): its picture, dimmed, fills the letter-box bars.
// Texts are never drawn mirrored, whatever their parents' turns. Sprites are rasterised by the procedural art set at the size
// they take on screen and cached per (name, pixel size); texts are shaped
// and rendered by SDL_ttf and cached per (font, pixel size, text, layout).
//
// Drawing is split in two: `collect` turns the tree into a list of draw
// items with a signature, `render` draws a list. The window first asks
// `still_shows` whether the picture on screen is still the one the tree
// makes, and presents a new picture only when it is not and the signature
// changed, so frames in which nothing visible moved cost no list and no
// drawing; with the software renderer, whose window picture persists
// between frames, only the part that changed is redrawn.
// The list and its items are draw_list.h; `collect` is in draw_list.cpp, the
// caches in sprite_cache.cpp and text_cache.cpp, the drawing in renderer.cpp.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/media/sprites.h"
#include "platform/core/engine.h"
#include "platform/ui/fonts.h"
#include "platform/sdl/canvas_view.h"
#include "platform/sdl/draw_list.h"
#include "platform/ui/ui.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    DrawList collect(const Engine& engine, const CanvasView& view) const;
    // Whether `collect` would now make the scene items of `drawn` (a list it
    // made before) as they are, in the same view: the same walk, compared
    // item by item as it goes and stopped at the first difference, with
    // nothing allocated. An unchanged frame costs the window no new list.
    bool still_shows(const Engine& engine, const CanvasView& view, const DrawList& drawn) const;
    // Draws the bars and the items; does not present. With `previous` (the
    // list drawn last, still on screen) and a renderer that keeps its
    // picture, only the region where the two differ is drawn again.
    // Returns whether anything was drawn.
    bool render(const DrawList& list, const DrawList* previous = nullptr);
    // The pixels an item may touch.
    PixelRect bounds(const DrawItem& item);
    // Whether the window's picture survives a present (software renderer).
    bool keeps_picture() const { return keeps_picture_; }
    // The region the last render drew (the whole window for a full one).
    const PixelRect& last_region() const { return last_region_; }

    // The size in pixels a text would take (after wrapping to the item's width).
    bool measure_text(const DrawItem& item, int& w_px, int& h_px);

    // How a text item is laid out: the point size it is drawn at (after any
    // shrinking), the size asked for, and its lines.
    struct TextLayout {
        int pt = 0, asked_pt = 0;
        std::vector<std::string> lines;
    };
    TextLayout text_layout(const DrawItem& item);

    // Drops every texture the last render did not draw, and the open font
    // faces: a new scene keeps only what it shows (the window calls this
    // after a full picture of a new scene).
    void drop_unused();
    std::size_t text_cache_bytes() const { return text_bytes_; }

    // Texture memory held by the caches, for the logs and tests.
    std::size_t sprite_cache_bytes() const { return sprite_bytes_; }
    int sprite_rasterisations() const { return sprite_rasterisations_; }
    int text_renders() const { return text_renders_; }

private:
    struct SpriteEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t last_used = 0;
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t last_used = 0;
    };
    using SpriteKey = std::tuple<std::string, int, int>;
    using TextKey = std::tuple<std::string, int, int, bool, std::string, int, int>;
    using FontKey = std::tuple<std::string, int, int>;

    void draw_item(const DrawItem& item);
    // Where a text lands, in its item's local units; false when there is nothing to draw.
    struct TextPlace {
        const TextEntry* entry = nullptr;
        float left = 0, bottom = 0, w = 0, h = 0;
        float shadow_dx = 0, shadow_dy = 0;
    };
    bool place_text(const DrawItem& item, TextPlace& place);
    void draw_image(const DrawItem& item);
    void draw_text(const DrawItem& item);
    SDL_Texture* sprite_texture(const std::string& name, int w, int h, bool resizing);
    SDL_Texture* white_texture();
    // A plain rectangle of a colour.
    void draw_plain(const Affine& m, float x0, float y0, float x1, float y1, Color color);
    // The rendered text and its pixel size; nullptr when there is nothing to draw.
    const TextEntry* text_texture(const DrawItem& item, int pt, int wrap_px, int max_h_px);
    TTF_Font* font(const std::string& file, int index, int pt);
    TTF_Font* styled_font(const FontFace& face, bool synthetic_bold, Script script, Align align, int pt);
    TextLayout lay_out_text(const DrawItem& item, const FontFace& face, bool synthetic_bold, Script script, int pt,
                            int wrap_px, int max_h_px);
    void evict();
    // Draws, on several threads, the missing pictures of the items a render will draw.
    void rasterise_ahead(const DrawList& list, const std::vector<char>& hidden, const PixelRect& inside,
                         bool everything);

    SDL_Renderer* renderer_;
    mutable DrawItem check_scratch_;  // the item still_shows makes each object's items in
    bool ttf_ = false;
    bool keeps_picture_ = false;
    PixelRect last_region_;
    SDL_Texture* white_ = nullptr;
    std::uint32_t opaque_format_ = 0;  // the window's format when it has no alpha, for opaque pictures
    std::map<SpriteKey, SpriteEntry> sprites_;
    std::map<SpriteKey, art::Pixmap> made_ahead_;  // drawn by rasterise_ahead, not yet textures
    std::map<TextKey, TextEntry> texts_;
    std::map<FontKey, TTF_Font*> fonts_;
    std::map<TTF_Font*, int> font_sizes_;  // the point size each open face is set to
    std::uint64_t frame_ = 0;
    int view_w_ = 0, view_h_ = 0;  // the last picture's size
    std::size_t sprite_bytes_ = 0;
    std::size_t text_bytes_ = 0;
    int sprite_rasterisations_ = 0;
    int text_renders_ = 0;
};

// A pixel-space quad of a texture, split into triangles for SDL_RenderGeometry:
// the local rectangle (x0, y0)-(x1, y1) with texture coordinates (u0, v0)-(u1, v1)
// (v down), through `to_pixels`.
void draw_textured_quad(SDL_Renderer* renderer, SDL_Texture* texture, const Affine& to_pixels, float x0, float y0,
                        float x1, float y1, float u0, float v0, float u1, float v1, Color color);

}  // namespace platform::sdl
