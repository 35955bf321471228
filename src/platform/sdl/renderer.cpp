#include "platform/sdl/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>
#include <thread>

#include "platform/ui/animator.h"
#include "platform/media/sprites.h"
#include "platform/ui/fonts.h"
#include "platform/ui/line_break.h"
#include "platform/ui/text_shaping.h"
#include "platform/core/log.h"

namespace platform::sdl {

namespace {

// Bytes of textures kept. A scene's pictures at a phone's full resolution
// take some 40 MB; a new scene drops what it does not show.
constexpr std::size_t kSpriteBudget = 64u << 20;
constexpr std::size_t kTextBudget = 16u << 20;
constexpr int kSoftPictureSide = 800;
// The smallest share of its size a label shrinks to before it wraps.
constexpr double kTextSizeFloor = 0.6;
constexpr std::size_t kMaxFonts = 24;  // open faces
constexpr int kMaxTextPt = 600;
constexpr unsigned kRasterThreads = 6;  // helper threads drawing a new screen's pictures
constexpr long kAheadPixels = 256 << 10;  // less than this is drawn on the spot
constexpr long kBandPixels = 96 << 10;  // a band of a big picture drawn on its own

float length(float x, float y) { return std::sqrt(x * x + y * y); }

Uint8 to_byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color to_sdl(Color c) { return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)}; }

// FNV-1a over the bytes that decide what a frame shows.
class Hasher {
public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h_ ^= p[i];
            h_ *= 1099511628211ull;
        }
    }
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    void text(const std::string& s) {
        value(s.size());
        bytes(s.data(), s.size());
    }
    std::uint64_t result() const { return h_; }

private:
    std::uint64_t h_ = 1469598103934665603ull;
};

Script script_for(const std::string& font_key, const std::string& text) {
    for (Script s : kAllScripts)
        if (font_key == to_string(s)) {
            // A Latin label may still carry a name in another script.
            return s == Script::latin ? script_of_text(text) : s;
        }
    return script_of_text(text);
}

// ISO 15924 tags for HarfBuzz. Arabic arrives already shaped into
// presentation forms in display order, so it is laid out as common
// left-to-right text rather than shaped (and reversed) a second time.
const char* harfbuzz_script(Script s) {
    switch (s) {
        case Script::latin: return "Latn";
        case Script::cyrillic: return "Cyrl";
        case Script::arabic: return "Zyyy";
        case Script::devanagari: return "Deva";
        case Script::bengali: return "Beng";
        case Script::tamil: return "Taml";
        case Script::telugu: return "Telu";
        case Script::kannada: return "Knda";
        case Script::malayalam: return "Mlym";
        case Script::cjk: return "Hani";
    }
    return "Zyyy";
}

// The scene backgrounds: soft enough to be kept at half size or less.
bool is_soft_picture(const std::string& sprite) { return sprite.rfind("bg_", 0) == 0; }
// How many times smaller a background w x h pixels on screen is drawn: a
// whole number, so that a partial redraw can line up with its pixels.
int soft_factor(int w, int h) { return std::max(2, (std::max(w, h) + kSoftPictureSide - 1) / kSoftPictureSide); }

bool has_text_in(const GameObject& o) {
    if (o.get<Text>()) return true;
    for (auto& child : o.children())
        if (child->get<Text>()) return true;
    return false;
}

// Whether a "when_interactable" object's parent button takes taps now.
bool parent_interactable(const GameObject& o) {
    const GameObject* parent = o.parent();
    const Button* b = parent ? parent->get<Button>() : nullptr;
    return b && b->enabled() && b->interactable;
}

// The pixel shift that brings an object's rectangle inside the canvas
// (less a margin), for objects whose place is data but must be seen whole.
Vec2 inside_canvas_shift(const Affine& m, const GameObject& o, const CanvasView& view) {
    float lo_x = 1e9f, lo_y = 1e9f, hi_x = -1e9f, hi_y = -1e9f;
    auto take = [&](const Affine& at, const GameObject& part) {
        const float x0 = -part.pivot.x * part.size.x, y0 = -part.pivot.y * part.size.y;
        const float x1 = x0 + part.size.x, y1 = y0 + part.size.y;
        for (Vec2 p : {at.apply(x0, y0), at.apply(x1, y0), at.apply(x0, y1), at.apply(x1, y1)}) {
            lo_x = std::min(lo_x, p.x), hi_x = std::max(hi_x, p.x);
            lo_y = std::min(lo_y, p.y), hi_y = std::max(hi_y, p.y);
        }
    };
    take(m, o);
    // What the object shows round itself counts too: the die's glow ring,
    // pulsing with the die, was cut by the window's bottom edge while the die
    // itself was whole. (Its invisible tap area does not count.)
    for (const auto& child : o.children()) {
        const Image* image = child->get<Image>();
        if (child->active_self() && child->size.x > 0 && child->size.y > 0 && image && image->enabled() &&
            image->color.a > 0)
            take(m * child->local_matrix(), *child);
    }
    const float margin = 12 * view.scale;
    const float left = view.left + margin, right = view.left + kCanvasWidth * view.scale - margin;
    const float top = view.top + margin, bottom = view.top + kCanvasHeight * view.scale - margin;
    Vec2 shift{0, 0};
    if (hi_x - lo_x <= right - left) shift.x = lo_x < left ? left - lo_x : (hi_x > right ? right - hi_x : 0);
    if (hi_y - lo_y <= bottom - top) shift.y = lo_y < top ? top - lo_y : (hi_y > bottom ? bottom - hi_y : 0);
    return shift;
}

bool pulsing(const GameObject& o) {
    const Animator* a = o.get<Animator>();
    if (!a || !a->active_and_enabled()) return false;
    for (const auto& s : a->states)
        if (s.name == a->current_state()) return s.scale_pulse > 0;
    return false;
}

}  // namespace

namespace {

// Opaque pictures are kept without an alpha channel: they blend only while
// they are drawn see-through (a fade), else they are plain copies.
void set_blend_for(SDL_Texture* texture, Uint8 alpha) {
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    SDL_SetTextureBlendMode(texture, SDL_ISPIXELFORMAT_ALPHA(format) || alpha < 255 ? SDL_BLENDMODE_BLEND
                                                                                    : SDL_BLENDMODE_NONE);
}

}  // namespace

void draw_textured_quad(SDL_Renderer* renderer, SDL_Texture* texture, const Affine& m, float x0, float y0, float x1,
                        float y1, float u0, float v0, float u1, float v1, Color color) {
    const SDL_Color c = to_sdl(color);
    if (texture) set_blend_for(texture, c.a);
    if (texture && std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
        // No turn: a plain copy, which every renderer (the software one
        // above all) does much faster than triangles.
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const Vec2 p0 = m.apply(x0, y1), p1 = m.apply(x1, y0);
        SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
        SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0, 0};
        src.w = static_cast<int>(std::lround(u1 * tw)) - src.x;
        src.h = static_cast<int>(std::lround(v1 * th)) - src.y;
        if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
        int flip = SDL_FLIP_NONE;
        if (p1.x < p0.x) flip |= SDL_FLIP_HORIZONTAL;
        if (p1.y < p0.y) flip |= SDL_FLIP_VERTICAL;
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyExF(renderer, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    if (texture && std::fabs(m.a) < 1e-6f && std::fabs(m.d) < 1e-6f) {
        // A quarter turn (a board turned to the player's seat) is a turned
        // copy: SDL's software triangles lose precision on a big picture and
        // drew half a phone-sized board as garbage.
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0, 0};
        src.w = static_cast<int>(std::lround(u1 * tw)) - src.x;
        src.h = static_cast<int>(std::lround(v1 * th)) - src.y;
        const float w = length(m.a, m.b) * std::fabs(x1 - x0), h = length(m.c, m.d) * std::fabs(y1 - y0);
        if (src.w <= 0 || src.h <= 0 || w <= 0 || h <= 0) return;
        const Vec2 centre = m.apply((x0 + x1) / 2, (y0 + y1) / 2);
        const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
        // The texture's right (local +x) points down the window at 90 degrees
        // clockwise, up at 270; its down (local -y) then points left, or right.
        const float right_y = m.b * (x1 - x0), down_x = -m.c * (y1 - y0);
        const double angle = right_y > 0 ? 90 : 270;
        const bool flip = angle == 90 ? down_x > 0 : down_x < 0;
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyExF(renderer, texture, &src, &dst, angle, nullptr, flip ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return;
    }
    auto vertex = [&](float x, float y, float u, float v) {
        Vec2 p = m.apply(x, y);
        return SDL_Vertex{{p.x, p.y}, c, {u, v}};
    };
    // Local y grows upwards, texture v downwards: the top edge (y1) takes v0.
    const std::array<SDL_Vertex, 4> vertices{vertex(x0, y1, u0, v0), vertex(x1, y1, u1, v0), vertex(x1, y0, u1, v1),
                                             vertex(x0, y0, u0, v1)};
    static constexpr std::array<int, 6> kIndices{0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(renderer, texture, vertices.data(), 4, kIndices.data(), 6);
}

std::uint64_t item_hash(const DrawItem& item) {
    Hasher h;
    h.value(item.kind);
    h.value(item.to_pixels);
    h.value(item.x0);
    h.value(item.y0);
    h.value(item.x1);
    h.value(item.y1);
    h.value(item.color);
    h.text(item.sprite);
    h.value(item.fill);
    h.value(item.fill_amount);
    h.value(item.resizing);
    h.text(item.text);
    h.text(item.font);
    h.value(item.font_size);
    h.value(item.align);
    h.value(item.bold);
    h.value(item.shadow);
    h.value(item.outline);
    return h.result();
}

void DrawList::append(std::vector<DrawItem> more) {
    Hasher h;
    h.value(signature);
    for (DrawItem& item : more) {
        h.value(item_hash(item));
        items.push_back(std::move(item));
    }
    signature = h.result();
}

void PixelRect::unite(const PixelRect& o) {
    if (o.empty()) return;
    if (empty()) {
        *this = o;
        return;
    }
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) keeps_picture_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (SDL_Window* window = SDL_RenderGetWindow(renderer); window && keeps_picture_) {
        const Uint32 format = SDL_GetWindowPixelFormat(window);
        if (SDL_BYTESPERPIXEL(format) == 4 && !SDL_ISPIXELFORMAT_FOURCC(format)) opaque_format_ = format;
    }
    ttf_ = TTF_Init() == 0;
    if (!ttf_) log_error(std::string("window: SDL_ttf failed: ") + TTF_GetError());
}

Renderer::~Renderer() {
    for (auto& [key, e] : sprites_) SDL_DestroyTexture(e.texture);
    for (auto& [key, e] : texts_) SDL_DestroyTexture(e.texture);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (white_) SDL_DestroyTexture(white_);
    if (ttf_) TTF_Quit();
}

namespace {

// Whether a text sits on a light picture (a yellow or grey button): the
// picture of the nearest ancestor that has one, up to two levels (a button's
// label, or a language's own label object under it).
bool on_light_picture(const GameObject& o) {
    const GameObject* p = o.parent();
    for (int level = 0; p && level < 2; ++level, p = p->parent()) {
        if (const auto* img = p->get<Image>(); img && !img->sprite.empty()) {
            const std::string& s = img->sprite;
            return s.find("yellow") != std::string::npos || s.find("grey") != std::string::npos;
        }
    }
    return false;
}

}  // namespace

DrawList Renderer::collect(const Engine& engine, const CanvasView& view) const {
    DrawList list;
    list.view = view;
    const Affine to_pixels = canvas_to_pixels(view);
    const GameObject* pressed = engine.pressed();
    const GameObject* selected = engine.selected();

    std::function<void(const GameObject&, const Affine&, bool)> walk = [&](const GameObject& o, const Affine& parent,
                                                                          bool parent_resizing) {
        if (!o.active_self() || o.destroyed()) return;
        if (o.draw_hints.has(DrawHint::when_interactable) && !parent_interactable(o)) return;
        Affine m = parent * o.local_matrix();
        if (o.draw_hints.has(DrawHint::on_canvas) && o.size.x > 0 && o.size.y > 0) {
            const Vec2 shift = inside_canvas_shift(m, o, view);
            m.tx += shift.x;
            m.ty += shift.y;
        }
        const bool resizing = parent_resizing || engine.is_tweening(o) || pulsing(o);
        DrawItem base;
        base.to_pixels = m;
        base.x0 = -o.pivot.x * o.size.x;
        base.y0 = -o.pivot.y * o.size.y;
        base.x1 = base.x0 + o.size.x;
        base.y1 = base.y0 + o.size.y;
        const bool has_rect = o.size.x > 0 && o.size.y > 0;

        const Button* button = o.get<Button>();
        for (const auto& component : o.components()) {
            if (!component->enabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(component.get())) {
                if (!has_rect || image->color.a <= 0) continue;
                DrawItem item = base;
                item.kind = DrawItem::Kind::image;
                item.sprite = image->sprite;
                item.color = image->color;
                item.fill = image->fill;
                item.fill_amount = image->fill_amount;
                item.resizing = resizing;
                // A button tints its own picture, as the phone platform's buttons do.
                if (button && button->enabled() && !o.draw_hints.has(DrawHint::undimmed)) {
                    // Disabled: darker and half see-through; pressed: darker.
                    const Color c = item.color;
                    if (!button->interactable) {
                        item.color = {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f};
                    } else if (pressed == &o) {
                        item.color = {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a};
                    }
                }
                list.items.push_back(std::move(item));
            } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
                if (text->text.empty() || text->color.a <= 0) continue;
                DrawItem item = base;
                item.kind = DrawItem::Kind::text;
                item.text = text->text;
                item.font = text->font;
                item.font_size = text->font_size;
                item.color = text->color;
                item.align = text->align;
                item.bold = text->bold;
                // Words never read mirrored: under a flipped parent (a panel
                // turned over) the text is flipped back in its own rectangle.
                if (m.a * m.d - m.b * m.c > 0) {
                    item.to_pixels = m * Affine{-1, 0, 0, 1, 0, 0};
                    item.x0 = -base.x1;
                    item.x1 = -base.x0;
                }
                const float luma = 0.299f * text->color.r + 0.587f * text->color.g + 0.114f * text->color.b;
                item.shadow = text->kind == TextKind::distance_field && luma > 0.6f;
                item.outline = luma > 0.6f && on_light_picture(o);
                list.items.push_back(std::move(item));
            } else if (const auto* field = dynamic_cast<const InputField*>(component.get())) {
                // A field without a label of its own shows its text, and a caret while typing.
                if (!has_rect || has_text_in(o)) continue;
                const float pad = o.size.y * 0.2f;
                DrawItem item = base;
                item.kind = DrawItem::Kind::text;
                item.text = field->text + (selected == &o && field->interactable ? "|" : "");
                item.font = "latin";
                item.font_size = o.size.y * 0.45f;
                item.color = {0.15f, 0.15f, 0.18f, 1};
                item.align = Align::left;
                item.x0 += pad;
                item.x1 -= pad;
                if (!item.text.empty()) list.items.push_back(std::move(item));
            } else if (const auto* dropdown = dynamic_cast<const Dropdown*>(component.get())) {
                if (!has_rect || has_text_in(o)) continue;
                if (dropdown->value < 0 || dropdown->value >= static_cast<int>(dropdown->options.size())) continue;
                const float pad = o.size.y * 0.2f;
                DrawItem item = base;
                item.kind = DrawItem::Kind::text;
                item.text = dropdown->options[static_cast<std::size_t>(dropdown->value)] + "  \u25BE";
                item.font = "latin";
                item.font_size = o.size.y * 0.45f;
                item.color = {0.15f, 0.15f, 0.18f, 1};
                item.align = Align::left;
                item.x0 += pad;
                item.x1 -= pad;
                list.items.push_back(std::move(item));
            }
        }
        // Children hinted "on_top" (a pawn on its way) go over their siblings.
        bool raised = false;
        for (const auto& child : o.children()) {
            if (child->draw_hints.has(DrawHint::on_top)) {
                raised = true;
            } else {
                walk(*child, m, resizing);
            }
        }
        if (raised)
            for (const auto& child : o.children())
                if (child->draw_hints.has(DrawHint::on_top)) walk(*child, m, resizing);
    };
    for (const GameObject* root : engine.roots()) {
        // A root hinted "backdrop" lends its picture, dimmed, to the letter-box bars.
        if (list.backdrop.empty() && root->active_self() && root->draw_hints.has(DrawHint::backdrop))
            if (const Image* bg = root->get<Image>(); bg && bg->enabled() && !bg->sprite.empty())
                list.backdrop = bg->sprite;
        walk(*root, to_pixels, false);
    }

    Hasher h;
    h.value(view.window_w);
    h.value(view.window_h);
    h.text(list.backdrop);
    for (const DrawItem& item : list.items) h.value(item_hash(item));
    list.signature = h.result();
    return list;
}

PixelRect Renderer::bounds(const DrawItem& item) {
    auto box_of = [&](float x0, float y0, float x1, float y1) {
        PixelRect r{1e9f, 1e9f, -1e9f, -1e9f};
        for (Vec2 p : {item.to_pixels.apply(x0, y0), item.to_pixels.apply(x1, y0), item.to_pixels.apply(x0, y1),
                       item.to_pixels.apply(x1, y1)}) {
            r.x0 = std::min(r.x0, p.x);
            r.y0 = std::min(r.y0, p.y);
            r.x1 = std::max(r.x1, p.x);
            r.y1 = std::max(r.y1, p.y);
        }
        // Filtering reaches a pixel past the edge.
        return PixelRect{r.x0 - 2, r.y0 - 2, r.x1 + 2, r.y1 + 2};
    };
    if (item.kind != DrawItem::Kind::text) return box_of(item.x0, item.y0, item.x1, item.y1);
    TextPlace t;
    if (!place_text(item, t)) return {};
    PixelRect r = box_of(t.left, t.bottom, t.left + t.w, t.bottom + t.h);
    if (item.shadow || item.outline) {
        const float k = item.outline ? 1.2f : 1.0f;
        r.unite(box_of(t.left - std::fabs(t.shadow_dx) * k, t.bottom - std::fabs(t.shadow_dy) * k,
                       t.left + t.w + std::fabs(t.shadow_dx) * k, t.bottom + t.h + std::fabs(t.shadow_dy) * k));
    }
    return r;
}

namespace {

PixelRect pixel_box(const Affine& m, float x0, float y0, float x1, float y1) {
    PixelRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 p : {m.apply(x0, y0), m.apply(x1, y0), m.apply(x0, y1), m.apply(x1, y1)}) {
        r.x0 = std::min(r.x0, p.x);
        r.y0 = std::min(r.y0, p.y);
        r.x1 = std::max(r.x1, p.x);
        r.y1 = std::max(r.y1, p.y);
    }
    return r;
}

bool inside_of(const PixelRect& a, const PixelRect& b) { return a.x0 >= b.x0 && a.y0 >= b.y0 && a.x1 <= b.x1 && a.y1 <= b.y1; }

}  // namespace

std::vector<char> hidden_items(const DrawList& list) {
    // The opaque cores of unturned, unfaded pictures that promise one (a
    // popup's card), and what is drawn before them wholly inside: the title's
    // logo under the first screen's language popup is neither drawn nor
    // rasterised.
    std::vector<char> hidden(list.items.size(), 0);
    std::map<std::string, art::SpriteInfo> infos;
    for (std::size_t j = list.items.size(); j-- > 0;) {
        const DrawItem& cover = list.items[j];
        if (cover.kind == DrawItem::Kind::text || cover.color.a < 1.0f) continue;
        if (cover.fill != Image::Fill::none && cover.fill_amount < 1.0f) continue;
        const Affine& m = cover.to_pixels;
        if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f) continue;
        PixelRect core = pixel_box(m, cover.x0, cover.y0, cover.x1, cover.y1);
        // A plain opaque rectangle (an ad card's backing sheet) covers all of itself.
        const bool plain = cover.kind == DrawItem::Kind::rect || cover.sprite.empty() || cover.sprite == "white";
        if (!plain) {
            auto it = infos.find(cover.sprite);
            if (it == infos.end()) it = infos.emplace(cover.sprite, art::sprite_info(cover.sprite)).first;
            const art::SpriteInfo& info = it->second;
            if (info.opaque_inset < 0 || info.design_h <= 0) continue;
            const float inset = info.opaque_inset * std::min(core.x1 - core.x0, core.y1 - core.y0) / info.design_h + 1;
            core = {core.x0 + inset, core.y0 + inset, core.x1 - inset, core.y1 - inset};
        } else {
            core = {core.x0 + 1, core.y0 + 1, core.x1 - 1, core.y1 - 1};
        }
        if (core.empty()) continue;
        for (std::size_t i = 0; i < j; ++i) {
            if (hidden[i]) continue;
            const DrawItem& item = list.items[i];
            PixelRect box;
            if (item.kind == DrawItem::Kind::text) {
                // A text may spill out of its rectangle (a word wider than the
                // line, its shadow or rim): only one well inside counts.
                if (item.x1 <= item.x0 || item.y1 <= item.y0) continue;
                const float pad = item.font_size;
                box = pixel_box(item.to_pixels, item.x0 - pad, item.y0 - pad, item.x1 + pad, item.y1 + pad);
            } else {
                box = pixel_box(item.to_pixels, item.x0, item.y0, item.x1, item.y1);
                box = {box.x0 - 2, box.y0 - 2, box.x1 + 2, box.y1 + 2};
            }
            if (inside_of(box, core)) hidden[i] = 1;
        }
    }
    return hidden;
}

bool Renderer::render(const DrawList& list, const DrawList* previous) {
    ++frame_;
    const CanvasView& v = list.view;
    view_w_ = v.window_w;
    view_h_ = v.window_h;
    const SDL_Rect canvas{v.canvas_x(), v.canvas_y(), v.canvas_w(), v.canvas_h()};
    const PixelRect whole{0, 0, static_cast<float>(v.window_w), static_cast<float>(v.window_h)};
    PixelRect region = whole;
    if (keeps_picture_ && previous && previous->view.window_w == v.window_w && previous->view.window_h == v.window_h) {
        // The items in one list and not in the other, where they were and are.
        std::vector<std::pair<std::uint64_t, const DrawItem*>> before, after;
        for (const DrawItem& item : previous->items) before.emplace_back(item_hash(item), &item);
        for (const DrawItem& item : list.items) after.emplace_back(item_hash(item), &item);
        auto by_hash = [](const auto& a, const auto& b) { return a.first < b.first; };
        std::sort(before.begin(), before.end(), by_hash);
        std::sort(after.begin(), after.end(), by_hash);
        region = {};
        std::size_t i = 0, j = 0;
        while (i < before.size() || j < after.size()) {
            if (j == after.size() || (i < before.size() && before[i].first < after[j].first)) {
                region.unite(bounds(*before[i++].second));
            } else if (i == before.size() || after[j].first < before[i].first) {
                region.unite(bounds(*after[j++].second));
            } else {
                ++i;
                ++j;
            }
        }
        // The same items in another order overlap differently.
        if (region.empty() && list.signature != previous->signature) region = whole;
        if (region.empty()) {
            last_region_ = {};
            return false;
        }
    }
    last_region_ = region;
    const SDL_Rect clip{static_cast<int>(std::floor(std::max(region.x0, 0.0f))),
                        static_cast<int>(std::floor(std::max(region.y0, 0.0f))), 0, 0};
    SDL_Rect clip_rect = clip;
    clip_rect.w = static_cast<int>(std::ceil(std::min(region.x1, whole.x1))) - clip.x;
    clip_rect.h = static_cast<int>(std::ceil(std::min(region.y1, whole.y1))) - clip.y;
    // The backgrounds are stretched n times their size from the canvas's
    // corner: a region starting and ending a multiple of n pixels from it
    // makes the clipped stretch sample the texture where the full one does.
    const int n = soft_factor(canvas.w, canvas.h);
    auto align_from = [n](int& at, int& size, int origin, int limit) {
        const auto past = [n](int d) { return ((d % n) + n) % n; };
        int end = std::min(at + size, limit);
        at -= past(at - origin);
        if (past(end - origin)) end += n - past(end - origin);
        at = std::max(at, 0);
        size = std::min(end, limit) - at;
    };
    align_from(clip_rect.x, clip_rect.w, canvas.x, v.window_w);
    align_from(clip_rect.y, clip_rect.h, canvas.y, v.window_h);
    SDL_RenderSetClipRect(renderer_, &clip_rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 10, 12, 18, 255);
    SDL_RenderFillRect(renderer_, nullptr);
    const bool bars = canvas.x > 0 || canvas.y > 0 || canvas.w < v.window_w || canvas.h < v.window_h;
    if (bars && !list.backdrop.empty()) {
        // The scene's own background, dimmed, so the bars read as part of the game.
        if (SDL_Texture* t = sprite_texture(list.backdrop, v.window_w, v.window_h, false)) {
            SDL_SetTextureColorMod(t, 92, 98, 118);
            SDL_SetTextureAlphaMod(t, 255);
            set_blend_for(t, 255);
            SDL_RenderCopy(renderer_, t, nullptr, nullptr);
        }
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &canvas);
    SDL_Rect inside;
    if (SDL_IntersectRect(&clip_rect, &canvas, &inside)) {
        SDL_RenderSetClipRect(renderer_, &inside);
        const PixelRect inside_px{static_cast<float>(inside.x), static_cast<float>(inside.y),
                                  static_cast<float>(inside.x + inside.w), static_cast<float>(inside.y + inside.h)};
        const bool everything = inside.w >= canvas.w && inside.h >= canvas.h;
        const std::vector<char> hidden = hidden_items(list);
        rasterise_ahead(list, hidden, inside_px, everything);
        for (std::size_t i = 0; i < list.items.size(); ++i)
            if (const DrawItem& item = list.items[i]; !hidden[i] && (everything || bounds(item).overlaps(inside_px)))
                draw_item(item);
        made_ahead_.clear();
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    evict();
    return true;
}

void Renderer::draw_item(const DrawItem& item) {
    switch (item.kind) {
        case DrawItem::Kind::image: draw_image(item); break;
        case DrawItem::Kind::text: draw_text(item); break;
        case DrawItem::Kind::rect: draw_plain(item.to_pixels, item.x0, item.y0, item.x1, item.y1, item.color); break;
    }
}

void Renderer::draw_image(const DrawItem& item) {
    const Affine& m = item.to_pixels;
    const float w = item.x1 - item.x0, h = item.y1 - item.y0;
    int w_px = static_cast<int>(std::lround(length(m.a, m.b) * w));
    int h_px = static_cast<int>(std::lround(length(m.c, m.d) * h));
    if (w_px < 1 || h_px < 1) return;
    SDL_Texture* texture = item.sprite.empty() ? white_texture() : sprite_texture(item.sprite, w_px, h_px, item.resizing);
    if (!texture) return;

    const float f = std::clamp(item.fill_amount, 0.0f, 1.0f);
    if (texture == white_ && (item.fill == Image::Fill::none || f >= 1.0f)) {
        draw_plain(m, item.x0, item.y0, item.x1, item.y1, item.color);
        return;
    }
    if (item.fill == Image::Fill::none || f >= 1.0f) {
        draw_textured_quad(renderer_, texture, m, item.x0, item.y0, item.x1, item.y1, 0, 0, 1, 1, item.color);
        return;
    }
    if (f <= 0) return;
    switch (item.fill) {
        case Image::Fill::horizontal:  // from the left edge
            draw_textured_quad(renderer_, texture, m, item.x0, item.y0, item.x0 + w * f, item.y1, 0, 0, f, 1,
                               item.color);
            return;
        case Image::Fill::vertical:  // from the bottom edge
            draw_textured_quad(renderer_, texture, m, item.x0, item.y0, item.x1, item.y0 + h * f, 0, 1 - f, 1, 1,
                               item.color);
            return;
        default: break;
    }
    // Radial: a fan from the centre, starting at twelve o'clock and going
    // clockwise, traced on the rectangle's edge (corners included so the
    // full fill is the whole rectangle).
    const float cx = (item.x0 + item.x1) / 2, cy = (item.y0 + item.y1) / 2;
    const float hw = w / 2, hh = h / 2;
    const SDL_Color c = to_sdl(item.color);
    auto edge_vertex = [&](double turn) {
        const double a = turn * 2 * M_PI;
        double dx = std::sin(a), dy = std::cos(a);
        const double k = 1.0 / std::max(std::fabs(dx), std::fabs(dy));
        dx *= k;
        dy *= k;
        Vec2 p = m.apply(cx + static_cast<float>(dx) * hw, cy + static_cast<float>(dy) * hh);
        return SDL_Vertex{{p.x, p.y}, c, {static_cast<float>(0.5 + 0.5 * dx), static_cast<float>(0.5 - 0.5 * dy)}};
    };
    std::vector<double> turns;
    const int segments = std::max(2, static_cast<int>(std::ceil(f * 64)));
    for (int i = 0; i <= segments; ++i) turns.push_back(f * i / segments);
    for (double corner : {0.125, 0.375, 0.625, 0.875})
        if (corner < f) turns.push_back(corner);
    std::sort(turns.begin(), turns.end());
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(turns.size() + 1);
    Vec2 centre = m.apply(cx, cy);
    vertices.push_back(SDL_Vertex{{centre.x, centre.y}, c, {0.5f, 0.5f}});
    for (double t : turns) vertices.push_back(edge_vertex(t));
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

bool Renderer::place_text(const DrawItem& item, TextPlace& place) {
    const Affine& m = item.to_pixels;
    const float ux = length(m.a, m.b), uy = length(m.c, m.d);
    const int pt = std::clamp(static_cast<int>(std::lround(item.font_size * uy)), 0, kMaxTextPt);
    if (pt < 1 || ux <= 0) return false;
    const int wrap_px = item.x1 > item.x0 ? static_cast<int>((item.x1 - item.x0) * ux) : 0;
    const int max_h_px = item.y1 > item.y0 ? static_cast<int>((item.y1 - item.y0) * uy) : 0;
    const TextEntry* e = text_texture(item, pt, wrap_px, max_h_px);
    if (!e) return false;
    // Sizes back in the object's local units: the texture lands pixel for pixel.
    place.entry = e;
    place.w = e->w / ux;
    place.h = e->h / uy;
    const bool bounded = item.x1 > item.x0;
    switch (item.align) {
        case Align::left: place.left = bounded ? item.x0 : 0; break;
        case Align::center: place.left = (bounded ? (item.x0 + item.x1) / 2 : 0) - place.w / 2; break;
        case Align::right: place.left = (bounded ? item.x1 : 0) - place.w; break;
    }
    const float mid = item.y1 > item.y0 ? (item.y0 + item.y1) / 2 : 0;
    place.bottom = mid - place.h / 2;
    const float off = std::max(1.0f, pt * 0.05f);
    place.shadow_dx = off / ux;
    place.shadow_dy = -off / uy;
    return true;
}

bool Renderer::measure_text(const DrawItem& item, int& w_px, int& h_px) {
    TextPlace t;
    if (!place_text(item, t)) return false;
    w_px = t.entry->w;
    h_px = t.entry->h;
    return true;
}

void Renderer::draw_text(const DrawItem& item) {
    TextPlace t;
    if (!place_text(item, t)) return;
    const Affine& m = item.to_pixels;
    if (item.outline) {
        // A dark rim, the text drawn round itself: white letters on a yellow
        // or grey button stay readable.
        const float rx = t.shadow_dx * 1.2f, ry = -t.shadow_dy * 1.2f;
        const Color rim{0.25f, 0.16f, 0.02f, 0.85f * item.color.a};
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * 0.785398f;
            const float dx = rx * std::cos(a), dy = ry * std::sin(a);
            draw_textured_quad(renderer_, t.entry->texture, m, t.left + dx, t.bottom + dy, t.left + t.w + dx,
                               t.bottom + t.h + dy, 0, 0, 1, 1, rim);
        }
    }
    if (item.shadow)
        draw_textured_quad(renderer_, t.entry->texture, m, t.left + t.shadow_dx, t.bottom + t.shadow_dy,
                           t.left + t.w + t.shadow_dx, t.bottom + t.h + t.shadow_dy, 0, 0, 1, 1,
                           Color{0, 0, 0, 0.35f * item.color.a});
    draw_textured_quad(renderer_, t.entry->texture, m, t.left, t.bottom, t.left + t.w, t.bottom + t.h, 0, 0, 1, 1,
                       item.color);
}

void Renderer::draw_plain(const Affine& m, float x0, float y0, float x1, float y1, Color color) {
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
        // A plain rectangle is a fill: stretching a texture over a window-sized
        // dimming sheet cost the software renderer a window-sized scratch picture.
        const Vec2 p0 = m.apply(x0, y1), p1 = m.apply(x1, y0);
        const SDL_FRect r{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
        const SDL_Color c = to_sdl(color);
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    draw_textured_quad(renderer_, white_texture(), m, x0, y0, x1, y1, 0, 0, 1, 1, color);
}

SDL_Texture* Renderer::white_texture() {
    if (!white_) {
        const std::array<Uint32, 16> pixels = [] {
            std::array<Uint32, 16> p{};
            p.fill(0xFFFFFFFFu);
            return p;
        }();
        white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 4, 4);
        if (white_) {
            SDL_UpdateTexture(white_, nullptr, pixels.data(), 16);
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        }
    }
    return white_;
}

namespace {

void clamp_to_max_side(int& w, int& h) {
    if (w > art::kMaxSide || h > art::kMaxSide) {
        const double k = static_cast<double>(art::kMaxSide) / std::max(w, h);
        w = std::max(1, static_cast<int>(w * k));
        h = std::max(1, static_cast<int>(h * k));
    }
}

// The scene backgrounds are soft gradients and blurred spots: drawn and kept
// at a half of their size, or a third or less on a big window (at most 800 px
// on the longer side), and stretched when drawn, they look the same for a
// small share of the drawing time and of the memory.
void drawn_size(const std::string& name, int w, int h, int& draw_w, int& draw_h) {
    draw_w = w;
    draw_h = h;
    if (is_soft_picture(name)) {
        const int n = soft_factor(w, h);
        draw_w = std::max(1, static_cast<int>(std::lround(static_cast<double>(w) / n)));
        draw_h = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) / n)));
    }
}

}  // namespace

void Renderer::rasterise_ahead(const DrawList& list, const std::vector<char>& hidden, const PixelRect& inside,
                               bool everything) {
    // The pictures a new screen needs are drawn side by side on several
    // cores, a big one (a background, a popup, the board) in bands, while
    // this thread lays out and renders the screen's texts: a scene's first
    // picture waits for the slowest share of the work instead of for all of
    // it in turn.
    struct Job {
        SpriteKey key;
        int draw_w, draw_h;
        std::vector<art::Pixmap> bands;
    };
    struct Piece {
        std::size_t job;
        int row0, rows;  // rows < 0: the whole picture
        long pixels;
    };
    std::vector<Job> jobs;
    long pixels = 0;
    auto want = [&](const std::string& name, int w, int h) {
        if (name.empty() || name == "white" || w < 1 || h < 1) return;
        clamp_to_max_side(w, h);
        SpriteKey key{name, w, h};
        if (sprites_.count(key)) return;
        for (const Job& j : jobs)
            if (j.key == key) return;
        Job job{std::move(key), 0, 0, {}};
        drawn_size(name, w, h, job.draw_w, job.draw_h);
        pixels += static_cast<long>(job.draw_w) * job.draw_h;
        jobs.push_back(std::move(job));
    };
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        if (item.kind != DrawItem::Kind::image || item.resizing || hidden[i]) continue;
        if (!everything && !bounds(item).overlaps(inside)) continue;
        const Affine& m = item.to_pixels;
        want(item.sprite, static_cast<int>(std::lround(length(m.a, m.b) * (item.x1 - item.x0))),
             static_cast<int>(std::lround(length(m.c, m.d) * (item.y1 - item.y0))));
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // A die face or two is quicker drawn here than a thread is started.
    if (cores < 2 || jobs.empty() || pixels < kAheadPixels) return;
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const Job& j = jobs[i];
        const long area = static_cast<long>(j.draw_w) * j.draw_h;
        const int bands = static_cast<int>(std::min<long>(j.draw_h, std::max<long>(1, area / kBandPixels)));
        if (bands <= 1) {
            pieces.push_back({i, 0, -1, area});
            continue;
        }
        for (int b = 0; b < bands; ++b) {
            const int row0 = j.draw_h * b / bands, row1 = j.draw_h * (b + 1) / bands;
            pieces.push_back({i, row0, row1 - row0, static_cast<long>(j.draw_w) * (row1 - row0)});
        }
    }
    for (Job& j : jobs) {
        int n = 0;
        for (const Piece& p : pieces) n += &jobs[p.job] == &j;
        j.bands.resize(static_cast<std::size_t>(n));
    }
    std::vector<std::size_t> slot(pieces.size());
    {
        std::vector<int> next_band(jobs.size(), 0);
        for (std::size_t k = 0; k < pieces.size(); ++k) slot[k] = static_cast<std::size_t>(next_band[pieces[k].job]++);
    }
    std::vector<std::size_t> order(pieces.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return pieces[a].pixels > pieces[b].pixels; });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < order.size(); i = next++) {
            const Piece& p = pieces[order[i]];
            Job& j = jobs[p.job];
            j.bands[slot[order[i]]] = p.rows < 0 ? art::draw_sprite(std::get<0>(j.key), j.draw_w, j.draw_h)
                                                : art::draw_sprite_rows(std::get<0>(j.key), j.draw_w, j.draw_h, p.row0, p.rows);
        }
    };
    const unsigned workers = std::min<unsigned>({static_cast<unsigned>(pieces.size()), cores - 1, kRasterThreads});
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < workers; ++t) pool.emplace_back(work);
    // Texts go through SDL_ttf, which stays on this thread.
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        if (item.kind != DrawItem::Kind::text || hidden[i]) continue;
        TextPlace place;
        if (everything || bounds(item).overlaps(inside)) place_text(item, place);
    }
    work();
    for (std::thread& t : pool) t.join();
    for (Job& j : jobs) {
        if (j.bands.size() == 1) {
            made_ahead_[j.key] = std::move(j.bands.front());
            continue;
        }
        art::Pixmap whole;
        whole.w = j.draw_w;
        whole.h = j.draw_h;
        whole.rgba.reserve(static_cast<std::size_t>(j.draw_w) * static_cast<std::size_t>(j.draw_h) * 4);
        for (art::Pixmap& band : j.bands) {
            whole.rgba.insert(whole.rgba.end(), band.rgba.begin(), band.rgba.end());
            band = {};
        }
        made_ahead_[j.key] = std::move(whole);
    }
}

SDL_Texture* Renderer::sprite_texture(const std::string& name, int w, int h, bool resizing) {
    clamp_to_max_side(w, h);
    const SpriteKey key{name, w, h};
    if (auto it = sprites_.find(key); it != sprites_.end()) {
        it->second.last_used = frame_;
        return it->second.texture;
    }
    // A plain white sprite (dimming sheets, bars, tap areas) is the tiny white
    // texture stretched: a window-sized one took 10 MB at a phone's resolution.
    if (name == "white") return white_texture();
    int draw_w = w, draw_h = h;
    drawn_size(name, w, h, draw_w, draw_h);
    if (resizing) {
        // While a size is animated every frame asks for a new size: a texture
        // of nearly the same shape, scaled by the GPU, looks the same and
        // spares a rasterisation per frame. The exact size follows once the
        // animation stops.
        SpriteEntry* best = nullptr;
        double best_score = 0;
        const double aspect = static_cast<double>(w) / h;
        for (auto it = sprites_.lower_bound(SpriteKey{name, 0, 0}); it != sprites_.end() && std::get<0>(it->first) == name;
             ++it) {
            SpriteEntry& e = it->second;
            const double ratio = static_cast<double>(e.w) / w;
            const double e_aspect = static_cast<double>(e.w) / e.h;
            if (ratio < 0.5 || ratio > 2.0 || std::fabs(e_aspect / aspect - 1) > 0.1) continue;
            const double score = std::fabs(std::log(ratio));
            if (!best || score < best_score) {
                best = &e;
                best_score = score;
            }
        }
        if (best) {
            best->last_used = frame_;
            return best->texture;
        }
    }
    art::Pixmap pixmap;
    if (auto ahead = made_ahead_.find(key); ahead != made_ahead_.end()) {
        pixmap = std::move(ahead->second);
        made_ahead_.erase(ahead);
    } else {
        pixmap = art::draw_sprite(name, draw_w, draw_h);
    }
    ++sprite_rasterisations_;
    if (pixmap.w <= 0 || pixmap.h <= 0 ||
        pixmap.rgba.size() < static_cast<std::size_t>(pixmap.w) * static_cast<std::size_t>(pixmap.h) * 4)
        return nullptr;
    // A picture with no see-through pixel (a background) is kept in the
    // window's own format and copied without blending: the software renderer
    // then stretches it straight into the window, where a blended or
    // converted one first went through window-sized scratch pictures.
    bool opaque = opaque_format_ != SDL_PIXELFORMAT_UNKNOWN;
    for (std::size_t i = 3; opaque && i < pixmap.rgba.size(); i += 4) opaque = pixmap.rgba[i] == 255;
    const Uint32 format = opaque ? opaque_format_ : Uint32{SDL_PIXELFORMAT_RGBA32};
    SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, pixmap.w, pixmap.h);
    if (!texture) {
        log_error(std::string("window: cannot make a texture for ") + name + ": " + SDL_GetError());
        return nullptr;
    }
    if (format != SDL_PIXELFORMAT_RGBA32) {
        SDL_ConvertPixels(pixmap.w, pixmap.h, SDL_PIXELFORMAT_RGBA32, pixmap.rgba.data(), pixmap.w * 4, format,
                          pixmap.rgba.data(), pixmap.w * 4);
    }
    SDL_UpdateTexture(texture, nullptr, pixmap.rgba.data(), pixmap.w * 4);
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    sprites_[key] = SpriteEntry{texture, pixmap.w, pixmap.h, frame_};
    sprite_bytes_ += pixmap.rgba.size();
    return texture;
}

TTF_Font* Renderer::font(const std::string& file, int index, int pt) {
    // One open face per font file, set to the size each use needs: a face is
    // read once however many sizes the labels ask for (the CJK face alone is
    // several megabytes).
    // Sizing a face empties its glyph cache, so it is sized only when the
    // size changes: a label measured and then rendered at one size loads its
    // glyphs once.
    const FontKey key{file, index, 0};
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        int& current = font_sizes_[it->second];
        if (current != pt) {
            if (TTF_SetFontSize(it->second, pt) != 0) {
                log_error("window: cannot size font " + file + ": " + TTF_GetError());
                current = 0;
                return nullptr;
            }
            current = pt;
        }
        return it->second;
    }
    if (fonts_.size() >= kMaxFonts) {
        // Rendered texts stay valid: only the faces are opened again on need.
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
        font_sizes_.clear();
    }
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), pt, index);
    if (!f) {
        log_error("window: cannot open font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    fonts_[key] = f;
    font_sizes_[f] = pt;
    return f;
}

TTF_Font* Renderer::styled_font(const FontFace& face, bool synthetic_bold, Script script, Align align, int pt) {
    TTF_Font* f = font(face.file, face.index, pt);
    if (!f) return nullptr;
    TTF_SetFontStyle(f, synthetic_bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
    TTF_SetFontScriptName(f, harfbuzz_script(script));
    TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
#endif
    TTF_SetFontWrappedAlign(f, align == Align::left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == Align::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_CENTER);
    return f;
}

Renderer::TextLayout Renderer::lay_out_text(const DrawItem& item, const FontFace& face, bool synthetic_bold,
                                            Script script, int pt, int wrap_px, int max_h_px) {
    TextLayout out;
    const bool rtl = is_rtl_text(item.text);
    const int floor_pt = std::max(6, static_cast<int>(std::ceil(pt * kTextSizeFloor)));
    for (int size = pt;; size = std::max(floor_pt, static_cast<int>(size * 0.92))) {
        TTF_Font* f = styled_font(face, synthetic_bold, script, item.align, size);
        if (!f) return out;
        const auto width = [f](const std::string& line) {
            int w = 0, h = 0;
            TTF_SizeUTF8(f, line.c_str(), &w, &h);
            return w;
        };
        out.pt = size;
        out.lines = wrap_px > 0 ? break_lines(item.text, wrap_px, width, rtl) : break_lines(item.text, 1 << 30, width, rtl);
        int widest = 0;
        for (const std::string& l : out.lines) widest = std::max(widest, width(l));
        const int height = static_cast<int>(out.lines.size()) * TTF_FontLineSkip(f);
        // One line always fits its height: the faces of some scripts (Arabic,
        // Malayalam) have line heights far above their letters, and the line
        // is centred on its rectangle anyway.
        const bool fits = (wrap_px <= 0 || widest <= wrap_px * 1.02) &&
                          (out.lines.size() <= 1 || max_h_px <= 0 || height <= max_h_px * 1.15);
        if (fits || size <= floor_pt) return out;
    }
}

Renderer::TextLayout Renderer::text_layout(const DrawItem& item) {
    TextLayout out;
    const Affine& m = item.to_pixels;
    const float ux = length(m.a, m.b), uy = length(m.c, m.d);
    const int pt = std::clamp(static_cast<int>(std::lround(item.font_size * uy)), 0, kMaxTextPt);
    if (pt < 1 || ux <= 0 || item.text.empty()) return out;
    const Script script = script_for(item.font, item.text);
    const FontFace regular = font_face_for(script, false);
    const FontFace face = item.bold ? font_face_for(script, true) : regular;
    if (face.file.empty()) return out;
    const bool synthetic_bold = item.bold && face.file == regular.file && face.index == regular.index;
    const int wrap_px = item.x1 > item.x0 ? static_cast<int>((item.x1 - item.x0) * ux) : 0;
    const int max_h_px = item.y1 > item.y0 ? static_cast<int>((item.y1 - item.y0) * uy) : 0;
    out = lay_out_text(item, face, synthetic_bold, script, pt, wrap_px, max_h_px);
    out.asked_pt = pt;
    return out;
}

const Renderer::TextEntry* Renderer::text_texture(const DrawItem& item, int pt, int wrap_px, int max_h_px) {
    const Script script = script_for(item.font, item.text);
    const FontFace regular = font_face_for(script, false);
    const FontFace face = item.bold ? font_face_for(script, true) : regular;
    if (face.file.empty()) return nullptr;
    // No bold face installed: let SDL_ttf embolden the regular one.
    const bool synthetic_bold = item.bold && face.file == regular.file && face.index == regular.index;
    const int align = static_cast<int>(item.align);
    const TextKey key{face.file + "#" + std::to_string(face.index) + "#" + harfbuzz_script(script),
                      pt,
                      wrap_px,
                      synthetic_bold,
                      item.text,
                      max_h_px,
                      align};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.last_used = frame_;
        return &it->second;
    }

    // A label that does not fit its rectangle shrinks, down to a floor that
    // stays legible, wrapping between words where it has room for more lines;
    // below the floor it wraps anyway and may overflow. Lines break only where
    // ICU's line-break rules allow, never inside a word or a cluster.
    const TextLayout layout = lay_out_text(item, face, synthetic_bold, script, pt, wrap_px, max_h_px);
    if (layout.lines.empty()) return nullptr;
    TTF_Font* f = font(face.file, face.index, layout.pt);
    if (!f) return nullptr;
    std::string joined;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) joined += (i ? "\n" : "") + layout.lines[i];
    // Newlines only: the lines are already broken.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, joined.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface) {
        log_error(std::string("window: cannot render text: ") + TTF_GetError());
        return nullptr;
    }
    if (!surface) return nullptr;
    ++text_renders_;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        log_error(std::string("window: cannot make a text texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    text_bytes_ += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    auto [it, inserted] = texts_.emplace(key, TextEntry{texture, w, h, frame_});
    return &it->second;
}

void Renderer::drop_unused() {
    auto drop = [this](auto& cache, std::size_t& bytes) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.last_used == frame_) {
                ++it;
                continue;
            }
            bytes -= static_cast<std::size_t>(it->second.w) * static_cast<std::size_t>(it->second.h) * 4;
            SDL_DestroyTexture(it->second.texture);
            it = cache.erase(it);
        }
    };
    drop(sprites_, sprite_bytes_);
    drop(texts_, text_bytes_);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    font_sizes_.clear();
}

void Renderer::evict() {
    auto trim = [this](auto& cache, std::size_t& bytes, std::size_t budget) {
        if (bytes <= budget) return;
        // Oldest first, down to three quarters of the budget; what this frame
        // drew stays.
        std::vector<std::pair<std::uint64_t, typename std::decay_t<decltype(cache)>::iterator>> order;
        for (auto it = cache.begin(); it != cache.end(); ++it) order.emplace_back(it->second.last_used, it);
        std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [used, it] : order) {
            if (bytes <= budget * 3 / 4 || used == frame_) break;
            bytes -= static_cast<std::size_t>(it->second.w) * static_cast<std::size_t>(it->second.h) * 4;
            SDL_DestroyTexture(it->second.texture);
            cache.erase(it);
        }
    };
    // A window of pictures besides what the current picture shows: more kept
    // what earlier screens showed long after (a phone-sized window's language
    // popup alone is 6 MB, the title's logo 2 MB under the menu), and resident
    // memory is the scarcer. A popup opened again is drawn again.
    const std::size_t window_bytes = static_cast<std::size_t>(std::max(view_w_, 1)) * static_cast<std::size_t>(std::max(view_h_, 1)) * 4;
    trim(sprites_, sprite_bytes_, std::clamp(window_bytes, std::size_t{8} << 20, kSpriteBudget));
    trim(texts_, text_bytes_, std::clamp(window_bytes / 2, std::size_t{4} << 20, kTextBudget));
}

}  // namespace platform::sdl
