#pragma once
// Where the canvas sits in the window: the 1080 x 2400 canvas is scaled to
// fit the window's pixels and centred, the rest is letter-box bars.
//
// The game window keeps a band at its bottom for the ad banner, as a phone
// keeps a safe area clear of what covers the screen: the canvas is fitted
// above it, so the banner never covers a scene (the own die at the bottom
// seats, a popup's lower edge), and taps map through the same fit. The band
// is there from the first picture, banner or not, so nothing moves when one
// loads.
//
// Canvas units have their origin at the centre and y up; window pixels have
// theirs at the top-left corner and y down.
#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace platform::sdl {

// The banner's band: the standard banner's 50 points of a phone 360 points
// across, in canvas units at the scale the canvas would have in the whole window.
inline constexpr float kBannerBandUnits = 150;

struct CanvasView {
    int window_w = 0, window_h = 0;  // output pixels
    float scale = 1;                 // pixels per canvas unit
    float left = 0, top = 0;         // pixel position of the canvas's top-left corner
    float band = 0;                  // pixels at the window's bottom kept clear of the canvas

    // The canvas in the whole window.
    static CanvasView fit(int w, int h) { return fit_above(w, h, 0); }

    // The canvas above a band of `band` pixels at the bottom: as large as fits,
    // centred when the bars leave the band clear anyway, else just above it.
    static CanvasView fit_above(int w, int h, float band) {
        CanvasView v;
        v.window_w = std::max(w, 1);
        v.window_h = std::max(h, 1);
        v.band = std::clamp(band, 0.0f, v.window_h * 0.5f);
        v.scale = std::min(v.window_w / kCanvasWidth, (v.window_h - v.band) / kCanvasHeight);
        v.left = (v.window_w - kCanvasWidth * v.scale) / 2;
        v.top = std::min((v.window_h - kCanvasHeight * v.scale) / 2, v.window_h - v.band - kCanvasHeight * v.scale);
        return v;
    }

    // The game window's layout: the canvas above the banner's band.
    static CanvasView above_banner(int w, int h) { return fit_above(w, h, banner_band(w, h)); }

    // The banner band's height in pixels for a window of w x h pixels.
    static float banner_band(int w, int h) {
        return std::ceil(kBannerBandUnits * std::min(std::max(w, 1) / kCanvasWidth, std::max(h, 1) / kCanvasHeight));
    }
    // Pixels per banner unit (canvas units at the whole window's scale).
    float banner_scale() const { return std::min(window_w / kCanvasWidth, window_h / kCanvasHeight); }

    Vec2 to_pixels(Vec2 canvas) const {
        return {left + (canvas.x + kCanvasWidth / 2) * scale, top + (kCanvasHeight / 2 - canvas.y) * scale};
    }
    Vec2 to_canvas(float px, float py) const {
        return {(px - left) / scale - kCanvasWidth / 2, kCanvasHeight / 2 - (py - top) / scale};
    }
    bool inside_canvas(float px, float py) const {
        return px >= left && py >= top && px <= left + kCanvasWidth * scale && py <= top + kCanvasHeight * scale;
    }
    // The canvas rectangle in whole pixels, for clipping. Its far edges are
    // rounded on their own, so the clip never reaches a pixel into the band.
    int canvas_x() const { return static_cast<int>(left + 0.5f); }
    int canvas_y() const { return static_cast<int>(top + 0.5f); }
    int canvas_w() const { return static_cast<int>(left + kCanvasWidth * scale + 0.5f) - canvas_x(); }
    int canvas_h() const { return static_cast<int>(top + kCanvasHeight * scale + 0.5f) - canvas_y(); }
};

// The map from canvas units to window pixels, as an affine map objects' own
// matrices compose with.
inline Affine canvas_to_pixels(const CanvasView& view) {
    return {view.scale, 0, 0, -view.scale, view.left + kCanvasWidth / 2 * view.scale,
            view.top + kCanvasHeight / 2 * view.scale};
}

}  // namespace platform::sdl
