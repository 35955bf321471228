#pragma once
// Where the canvas sits in the window: the 1080 x 2400 canvas is scaled to
// fit the window's pixels and centred, the rest is letter-box bars.
//
// Canvas units have their origin at the centre and y up; window pixels have
// theirs at the top-left corner and y down.
#include <algorithm>

#include "platform/core/engine.h"

namespace platform::sdl {

struct CanvasView {
    int window_w = 0, window_h = 0;  // output pixels
    float scale = 1;                 // pixels per canvas unit
    float left = 0, top = 0;         // pixel position of the canvas's top-left corner

    static CanvasView fit(int w, int h) {
        CanvasView v;
        v.window_w = std::max(w, 1);
        v.window_h = std::max(h, 1);
        v.scale = std::min(v.window_w / kCanvasWidth, v.window_h / kCanvasHeight);
        v.left = (v.window_w - kCanvasWidth * v.scale) / 2;
        v.top = (v.window_h - kCanvasHeight * v.scale) / 2;
        return v;
    }

    Vec2 to_pixels(Vec2 canvas) const {
        return {left + (canvas.x + kCanvasWidth / 2) * scale, top + (kCanvasHeight / 2 - canvas.y) * scale};
    }
    Vec2 to_canvas(float px, float py) const {
        return {(px - left) / scale - kCanvasWidth / 2, kCanvasHeight / 2 - (py - top) / scale};
    }
    bool inside_canvas(float px, float py) const {
        return px >= left && py >= top && px <= left + kCanvasWidth * scale && py <= top + kCanvasHeight * scale;
    }
    // The canvas rectangle in whole pixels, for clipping.
    int canvas_x() const { return static_cast<int>(left + 0.5f); }
    int canvas_y() const { return static_cast<int>(top + 0.5f); }
    int canvas_w() const { return static_cast<int>(kCanvasWidth * scale + 0.5f); }
    int canvas_h() const { return static_cast<int>(kCanvasHeight * scale + 0.5f); }
};

// The map from canvas units to window pixels, as an affine map objects' own
// matrices compose with.
inline Affine canvas_to_pixels(const CanvasView& view) {
    return {view.scale, 0, 0, -view.scale, view.left + kCanvasWidth / 2 * view.scale,
            view.top + kCanvasHeight / 2 * view.scale};
}

}  // namespace platform::sdl
