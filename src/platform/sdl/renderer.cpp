// Drawing a draw list: the partial redraw of what changed, the bars, images
// (plain, filled and radial), texts with their shadow or rim, and the upkeep
// of both texture caches. The list itself is made in draw_list.cpp; the
// sprite cache is sprite_cache.cpp, the text cache text_cache.cpp.
#include "platform/sdl/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/sdl/renderer_detail.h"

namespace platform::sdl {

using renderer_detail::length;
using renderer_detail::soft_factor;

namespace {

// Bytes of textures kept. A scene's pictures at a phone's full resolution
// take some 40 MB; a new scene drops what it does not show.
constexpr std::size_t kSpriteBudget = 64u << 20;
constexpr std::size_t kTextBudget = 16u << 20;

Uint8 to_byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color to_sdl(Color c) { return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)}; }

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
    const std::vector<char> hidden = hidden_items(list);
    const std::size_t on_canvas = std::min(list.over_window_from, list.items.size());
    SDL_Rect inside;
    if (SDL_IntersectRect(&clip_rect, &canvas, &inside)) {
        SDL_RenderSetClipRect(renderer_, &inside);
        const PixelRect inside_px{static_cast<float>(inside.x), static_cast<float>(inside.y),
                                  static_cast<float>(inside.x + inside.w), static_cast<float>(inside.y + inside.h)};
        const bool everything = inside.w >= canvas.w && inside.h >= canvas.h;
        rasterise_ahead(list, hidden, inside_px, everything);
        for (std::size_t i = 0; i < on_canvas; ++i)
            if (const DrawItem& item = list.items[i]; !hidden[i] && (everything || bounds(item).overlaps(inside_px)))
                draw_item(item);
    }
    // What the ad networks show lies over the bars and the banner's band too.
    if (on_canvas < list.items.size()) {
        SDL_RenderSetClipRect(renderer_, &clip_rect);
        const PixelRect clip_px{static_cast<float>(clip_rect.x), static_cast<float>(clip_rect.y),
                                static_cast<float>(clip_rect.x + clip_rect.w), static_cast<float>(clip_rect.y + clip_rect.h)};
        for (std::size_t i = on_canvas; i < list.items.size(); ++i)
            if (const DrawItem& item = list.items[i]; !hidden[i] && bounds(item).overlaps(clip_px)) draw_item(item);
    }
    made_ahead_.clear();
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
