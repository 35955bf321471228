// The sprite cache: pictures rasterised by the procedural art at the size
// they take on screen, kept as textures per (name, pixel size); the white
// texture; and a new screen's pictures drawn ahead on several threads.
#include "platform/sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/media/sprites.h"
#include "platform/sdl/renderer_detail.h"

namespace platform::sdl {

using renderer_detail::is_soft_picture;
using renderer_detail::length;
using renderer_detail::soft_factor;

namespace {

constexpr unsigned kRasterThreads = 6;  // helper threads drawing a new screen's pictures
constexpr long kAheadPixels = 256 << 10;  // less than this is drawn on the spot
constexpr long kBandPixels = 96 << 10;  // a band of a big picture drawn on its own

}  // namespace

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

}  // namespace platform::sdl
