#pragma once
// Input for the window front end: mouse and touch become pointer presses in
// canvas units, Escape and the Android back button the back key, the digit
// keys 1 to 6 the alpha keys; typing goes into the selected input field and
// a clicked drop-down opens its list of options over the scene.
//
// The open list lies below its field, or above it when it fits only there;
// a list taller than the canvas on both sides takes the side with more room
// and scrolls (the wheel, a drag, the arrow and page keys, Home and End), a
// scroll bar on its edge, with the current option in view when it opens.
// Enter picks the option the keys moved to.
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
    // The first option the open list shows, and how many it shows at once.
    int first_shown() const { return first_; }
    int rows_shown() const { return layout().rows; }

private:
    // Where the open list lies, in canvas units.
    struct ListLayout {
        float left = 0, w = 0, h = 0;  // the rows' left edge, width and height
        float top = 0;                 // the top of the first row shown
        int options = 0, rows = 0;     // all options; rows shown at once
        bool ok() const { return rows > 0 && w > 0 && h > 0; }
    };
    ListLayout layout() const;
    // Scrolls so that the first row shows option `first` (kept in range).
    void scroll_to(int first);
    void scroll_into_view(int option);
    bool list_key(int key);
    void drag_list(Vec2 canvas);
    void press(Vec2 canvas, bool touch = false);
    void release(Vec2 canvas, bool touch = false);
    Vec2 from_points(float x, float y) const { return view_.to_canvas(x * ppx_, y * ppy_); }
    Vec2 from_touch(float nx, float ny) const {
        return view_.to_canvas(nx * static_cast<float>(view_.window_w), ny * static_cast<float>(view_.window_h));
    }
    // The option shown at a point of the open list; -1 when none.
    int option_at(Vec2 canvas) const;
    bool in_list(Vec2 canvas) const;
    void start_typing(GameObject& field);
    void stop_typing();

    Engine& engine_;
    CanvasView view_ = CanvasView::fit(540, 1200);
    float ppx_ = 1, ppy_ = 1;
    Ref<GameObject> editing_;
    bool text_input_ = false;
    Ref<GameObject> dropdown_;
    int dropdown_pressed_ = -2;  // option pressed while the list is open (-1: outside)
    int first_ = 0;              // the first option shown
    int cursor_ = -1;            // the option the keys moved to (-1: none yet)
    bool list_held_ = false;     // pressed inside the list: motion scrolls it
    float drag_from_y_ = 0;      // where that press was
    int drag_first_ = 0;         // the first option shown then
    bool dragged_ = false;       // the press scrolled the list: its release picks nothing
    long long finger_ = -1;      // the touch that acts as the pointer
};

}  // namespace platform::sdl
