/*
 * Maps sprite names to drawing functions and turns a name and a pixel size into RGBA pixels.
 * Registration writes straight to the shared storage, whereas lookups go through `registry()`,
 * which first adds the built-in "white". The three public draw functions all end in `draw_rows`,
 * which checks the size, works out the design box and then draws on one canvas or takes the
 * shortcut for alike columns. Registration takes no lock, so it has to be over before several
 * threads start drawing.
 */
#include "platform/media/sprites.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/media/draw.h"
#include "platform/core/log.h"

namespace platform::art {
namespace {

struct Registry {
    std::map<std::string, SpriteDef> sprites;
    std::vector<std::string> duplicates;
};
// Sprite files register during static initialisation, in no fixed order.
Registry& registry_storage() {
    // Built on first use, so it exists for whichever file happens to register first.
    static Registry r;
    return r;
}
const std::map<std::string, SpriteDef>& registry() {
    static std::once_flag generic;
    // Runs at the first lookup. `register_sprite` must keep using `registry_storage()`: going
    // through `registry()` would enter this `call_once` again from inside itself.
    std::call_once(generic, [] {
        register_sprite("white", {1, true, 100, [](Canvas& c, float w, float h) { c.fill(rect({-1, -1, w + 1, h + 1}), kWhite); }});
    });
    return registry_storage().sprites;
}

Pixmap checker(int w, int h) {
    Pixmap p;
    p.w = w;
    p.h = h;
    p.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // Eight cells along the shorter side: 64x32 gives cells of 4 pixels, 16 across and 8 down. The
    // lower bound of 1 avoids a division by zero when a side is under 8.
    const int cell = std::max(1, std::min(w, h) / 8);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
            px[0] = magenta ? 255 : 0;
            px[1] = 0;
            px[2] = magenta ? 255 : 0;
            px[3] = 255;
        }
    }
    return p;
}

}  // namespace

void register_sprite(const std::string& name, SpriteDef def) {
    Registry& r = registry_storage();
    // A name registered three times is listed twice.
    if (r.sprites.count(name)) r.duplicates.push_back(name);
    r.sprites[name] = std::move(def);
}

std::vector<std::string> duplicate_sprite_names() { return registry_storage().duplicates; }

namespace {

// Rows [row0, row0 + rows) drawn from the picture's two edges and one middle
// column repeated: the columns in between are alike.
Pixmap draw_alike_middle(const SpriteDef& def, int w, int h, float dw, float dh, int row0, int rows, int edge) {
    const auto part = [&](int col0, int cols) {
        // Each part is a window onto a canvas of the full size and design box, so its pixels fall
        // where the whole picture would have them. `def.draw` runs three times and must draw the
        // same thing each time.
        Canvas canvas(w, h, dw, dh, row0, rows, col0, cols);
        def.draw(canvas, dw, dh);
        return canvas.to_pixmap();
    };
    const Pixmap left = part(0, edge), middle = part(edge, 1), right = part(w - edge, edge);
    Pixmap out;
    out.w = w;
    out.h = left.h;
    out.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(out.h) * 4);
    const auto edge_bytes = static_cast<std::size_t>(edge) * 4;
    for (int y = 0; y < out.h; ++y) {
        std::uint8_t* row = &out.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4];
        const auto at = static_cast<std::size_t>(y);
        std::copy_n(&left.rgba[at * edge_bytes], edge_bytes, row);
        // With w = 100 and edge = 11, column 11 fills columns 11 to 88, between the left part (0
        // to 10) and the right part (89 to 99).
        for (int x = edge; x < w - edge; ++x) std::copy_n(&middle.rgba[at * 4], 4, row + static_cast<std::size_t>(x) * 4);
        std::copy_n(&right.rgba[at * edge_bytes], edge_bytes, row + static_cast<std::size_t>(w - edge) * 4);
    }
    return out;
}

Pixmap draw_rows(const std::string& name, int w, int h, int row0, int rows, bool band, bool shortcuts = true) {
    if (w <= 0 || h <= 0) {
        log_error("art: sprite '" + name + "' asked at " + std::to_string(w) + "x" + std::to_string(h) + ", drawing nothing");
        return {};
    }
    if (w > kMaxSide || h > kMaxSide) {
        log_error("art: sprite '" + name + "' asked at " + std::to_string(w) + "x" + std::to_string(h) + ", clamped to " +
                  std::to_string(kMaxSide));
        // Each side is clamped by itself, so 5000x1000 becomes 4096x1000 and the proportions
        // change. `row0` and `rows` are not rescaled; they count rows of the clamped picture.
        w = std::min(w, kMaxSide);
        h = std::min(h, kMaxSide);
    }
    const auto& sprites = registry();
    const auto it = sprites.find(name);
    Pixmap whole;
    if (it == sprites.end()) {
        log_error("art: unknown sprite '" + name + "'");
        whole = checker(w, h);
    } else {
        const SpriteDef& def = it->second;
        float dw = def.design_h * def.aspect, dh = def.design_h;
        if (def.stretchable) {
            // Scaling by the shorter side keeps a design unit equally long on both axes. With
            // `design_h` 100, a 300x150 request gives a 200x100 box at 1.5 pixels per unit.
            const float shorter = static_cast<float>(std::min(w, h));
            dw = def.design_h * static_cast<float>(w) / shorter;
            dh = def.design_h * static_cast<float>(h) / shorter;
        }
        if (shortcuts && def.stretchable && def.uniform_inset >= 0) {
            const float per_unit = static_cast<float>(std::min(w, h)) / def.design_h;
            // An inset of 10 units at 1.5 pixels per unit gives 15, plus one pixel to put the
            // repeated column clear of the boundary: 16. The shortcut then needs a width above 40,
            // which also keeps the two edges from overlapping.
            const int edge = static_cast<int>(std::ceil(def.uniform_inset * per_unit)) + 1;
            if (w > 2 * edge + 8) return draw_alike_middle(def, w, h, dw, dh, band ? row0 : 0, band ? rows : h, edge);
        }
        // Without `band` the row arguments are ignored, since the caller passed the height as it
        // was before clamping.
        Canvas canvas(w, h, dw, dh, band ? row0 : 0, band ? rows : h);
        def.draw(canvas, dw, dh);
        return canvas.to_pixmap();
    }
    if (!band) return whole;
    // Just the checker gets here. It is cut from the full picture because its cell size depends on
    // the full height, so bands line up. `row0` is clamped first: with h = 10, rows 8 to 13 shrink
    // to the last 2.
    row0 = std::clamp(row0, 0, h);
    rows = std::clamp(rows, 0, h - row0);
    Pixmap cut;
    cut.w = w;
    cut.h = rows;
    const auto row_bytes = static_cast<std::size_t>(w) * 4;
    cut.rgba.assign(whole.rgba.begin() + static_cast<std::ptrdiff_t>(row_bytes * static_cast<std::size_t>(row0)),
                    whole.rgba.begin() + static_cast<std::ptrdiff_t>(row_bytes * static_cast<std::size_t>(row0 + rows)));
    return cut;
}

}  // namespace

Pixmap draw_sprite(const std::string& name, int w, int h) { return draw_rows(name, w, h, 0, h, false); }

Pixmap draw_sprite_rows(const std::string& name, int w, int h, int row0, int rows) {
    return draw_rows(name, w, h, row0, rows, true);
}

Pixmap draw_sprite_in_full(const std::string& name, int w, int h) { return draw_rows(name, w, h, 0, h, false, false); }

bool has_sprite(const std::string& name) { return registry().count(name) > 0; }

// Names come in the map's sorted order and include "white".
std::vector<std::string> sprite_names() {
    std::vector<std::string> names;
    for (const auto& entry : registry()) names.push_back(entry.first);
    return names;
}

SpriteInfo sprite_info(const std::string& name) {
    const auto& sprites = registry();
    const auto it = sprites.find(name);
    if (it == sprites.end()) return {};
    const SpriteDef& def = it->second;
    // Insets count for stretchable sprites alone, so any set on a fixed-aspect one are reported as
    // no promise, just as `draw_rows` ignores its `uniform_inset`.
    return {def.aspect, def.stretchable, def.design_h, def.stretchable ? def.opaque_inset : -1.0f,
            def.stretchable ? def.uniform_inset : -1.0f};
}

}  // namespace platform::art
