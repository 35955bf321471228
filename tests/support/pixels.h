/*
 * Copies an SDL surface or an image file into tightly packed RGBA bytes and sorts pixels into hue
 * classes. File loading goes through the surface conversion, and a failure in either gives an
 * empty picture with zero width and height. The box vote classifies pixel by pixel and uses the
 * hue enumerators as array indices, so their order and number matter.
 */
#pragma once
// Pictures read back for the window tests: RGBA pixels and their colours.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    // Needs 0 <= x < w and 0 <= y < h. Rows run top to bottom: with w = 10, pixel (3, 2) starts at
    // byte (2 * 10 + 3) * 4 = 92.
    Rgba at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    // Alpha is ignored. Counting stops at `limit`, so a result equal to it means at least that
    // many.
    int distinct_colours(int limit = 1000) const {
        std::set<std::uint32_t> seen;
        for (std::size_t i = 0; i + 3 < rgba.size() && static_cast<int>(seen.size()) < limit; i += 4)
            seen.insert(static_cast<std::uint32_t>(rgba[i]) << 16 | static_cast<std::uint32_t>(rgba[i + 1]) << 8 |
                        rgba[i + 2]);
        return static_cast<int>(seen.size());
    }
};

// The caller keeps ownership of `surface`; only the converted copy is freed here.
inline Picture from_surface(SDL_Surface* surface) {
    Picture p;
    if (!surface) return p;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return p;
    p.w = rgba->w;
    p.h = rgba->h;
    p.rgba.resize(static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h) * 4);
    for (int y = 0; y < p.h; ++y) {
        // Rows may be padded, so step by pitch and copy only w * 4 bytes.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + p.w * 4, p.rgba.begin() + static_cast<std::ptrdiff_t>(y) * p.w * 4);
    }
    SDL_FreeSurface(rgba);
    return p;
}

inline Picture load_png(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    Picture p = from_surface(s);
    if (s) SDL_FreeSurface(s);
    return p;
}

// The four player colours as a picture shows them; none for white, grey, dark.
enum class Hue { none, red, green, yellow, blue };

inline const char* to_string(Hue h) {
    switch (h) {
        case Hue::red: return "red";
        case Hue::green: return "green";
        case Hue::yellow: return "yellow";
        case Hue::blue: return "blue";
        case Hue::none: break;
    }
    return "none";
}

inline Hue hue_of(Rgba c) {
    const int mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    // Also keeps `d` below above zero, black included.
    if (mx < 70 || mx - mn < 0.35 * mx) return Hue::none;
    const double d = mx - mn;
    double h = 0;
    if (mx == c.r) {
        h = 60 * ((c.g - c.b) / d);
    } else if (mx == c.g) {
        h = 60 * ((c.b - c.r) / d + 2);
    } else {
        h = 60 * ((c.r - c.g) / d + 4);
    }
    // Reds leaning to blue come out negative: (200, 0, 50) gives -15, so 345, still red.
    if (h < 0) h += 360;
    // Hues between the bands count as none: (240, 100, 0) gives 25.
    if (h < 18 || h >= 335) return Hue::red;
    if (h >= 35 && h < 70) return Hue::yellow;
    if (h >= 80 && h < 170) return Hue::green;
    if (h >= 190 && h < 260) return Hue::blue;
    return Hue::none;
}

// The player colour most pixels of a box show.
inline Hue dominant_hue(const Picture& p, int x0, int y0, int x1, int y1) {
    int counts[5] = {};
    for (int y = std::max(0, y0); y < std::min(p.h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.w, x1); ++x) ++counts[static_cast<int>(hue_of(p.at(x, y)))];
    // Starts past `none`, so a single coloured pixel outvotes any number of grey ones; a tie keeps
    // the earlier enumerator.
    int best = 1;
    for (int i = 2; i < 5; ++i)
        if (counts[i] > counts[best]) best = i;
    return counts[best] > 0 ? static_cast<Hue>(best) : Hue::none;
}

}  // namespace testsupport

// The window tests name these by their former namespace.
