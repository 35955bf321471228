#pragma once
// Input for the window front end: mouse and touch become pointer presses in
// canvas units, Escape and the Android back button the back key, the digit
// keys 1 to 6 the alpha keys; typing goes into the selected input field and
// a clicked drop-down opens its list of options over the scene.
#include <vector>

#include "platform/core/engine.h"
#include "platform/sdl/canvas_view.h"
#include "platform/sdl/renderer.h"
#include "platform/ui/ui.h"

union SDL_Event;

namespace platform::sdl {

class Input {
public:
    explicit Input(Engine& engine) : engine_(engine) {}

    // The window's geometry: output pixels per window point, for HiDPI screens.
    void set_view(const CanvasView& view, float pixels_per_point_x, float pixels_per_point_y) {
        view_ = view;
        ppx_ = pixels_per_point_x;
        ppy_ = pixels_per_point_y;
    }

    // Returns whether the event concerned the game (so a frame should follow).
    bool handle(const SDL_Event& event);
    // After each frame: starts or stops text entry as the selection changed.
    void sync();
    bool typing() const { return text_input_; }

    // The open drop-down's list, drawn over the scene (empty when closed).
    std::vector<DrawItem> overlay() const;
    bool dropdown_open() const { return dropdown_.get() != nullptr; }

private:
    void press(Vec2 canvas, bool touch = false);
    void release(Vec2 canvas, bool touch = false);
    Vec2 from_points(float x, float y) const { return view_.to_canvas(x * ppx_, y * ppy_); }
    Vec2 from_touch(float nx, float ny) const {
        return view_.to_canvas(nx * static_cast<float>(view_.window_w), ny * static_cast<float>(view_.window_h));
    }
    // The canvas rectangle of option i of the open drop-down (left, bottom, width, height).
    bool option_rect(int i, float& left, float& bottom, float& w, float& h) const;
    int option_at(Vec2 canvas) const;
    void start_typing(GameObject& field);
    void stop_typing();

    Engine& engine_;
    CanvasView view_ = CanvasView::fit(540, 1200);
    float ppx_ = 1, ppy_ = 1;
    Ref<GameObject> editing_;
    bool text_input_ = false;
    Ref<GameObject> dropdown_;
    int dropdown_pressed_ = -2;  // option pressed while the list is open (-1: outside)
    long long finger_ = -1;      // the touch that acts as the pointer
};

}  // namespace platform::sdl
