#pragma once
// The game's window: a portrait, resizable SDL2 window showing the canvas,
// fed by the real clock, mouse, touch and keyboard, with sound.
//
// The frame loop never spins. While something moves it runs at up to 60
// frames a second; when nothing animates it blocks in SDL_WaitEventTimeout
// until the next timed call, sequence wait or animator frame is due, or an
// event (input, the window, a result posted by a network thread) arrives.
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/sdl/canvas_view.h"
#include "platform/standins/ads.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform::sdl {

class Renderer;
struct DrawList;
class Input;
class SoundSink;
class Waker;

struct WindowOptions {
    int width = 0, height = 0;  // window points; 0: 540 x 1200, or fitted to the display
    std::string title = "Ludo";
    bool hidden = false;
    bool sound = true;
    // Writes the window's picture as PNG once the engine clock reaches
    // `screenshot_after` seconds, then quits.
    std::string screenshot;
    double screenshot_after = 0;
    // Quits after this many seconds of engine time (0: runs until closed).
    double quit_after = 0;
    double max_fps = 60;
    // Steps run at given engine times, for benchmarks and demos: lines of
    // "SECONDS tap NAME" (through the hit test, as a finger would),
    // "SECONDS report LABEL" (prints the resident memory and the frames,
    // pictures and wake-ups so far to stdout) and
    // "SECONDS quit". Bad lines are logged and skipped.
    std::vector<std::string> tour;
    // Prints when the first picture was shown, counted from the process's start.
    bool report_first_frame = false;
};

struct WindowStats {
    long long steps = 0;      // engine frames run
    long long presents = 0;   // pictures shown
    long long wakeups = 0;    // times the loop woke from a wait
    double step_seconds = 0;  // wall time spent in engine frames
    double draw_seconds = 0;  // wall time spent drawing and presenting
    double first_frame_seconds = -1;  // from the process's start to the first picture shown
};

class Window {
public:
    // Whether a display is there to open a window on (X11 or Wayland, or a
    // video driver named in SDL_VIDEODRIVER).
    static bool display_available();

    Window(Engine& engine, WindowOptions options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False when SDL could not give a window; error() says why.
    bool ok() const { return window_ != nullptr && sdl_renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    // Runs frames until the window is closed, the game quits or a screenshot
    // has been written. Returns 0, or 1 when the screenshot failed.
    int run();

    // Draws the current state now (whatever the signature says) and presents it.
    void draw_now();
    // Writes what the window shows as a PNG.
    bool save_screenshot(const std::string& path);
    // The window's picture, drawn afresh, as RGBA rows from the top; false without one.
    bool picture(std::vector<std::uint8_t>& rgba, int& w, int& h);
    // The picture the window shows now, read back as the last frame left it
    // (nothing drawn): with a renderer that keeps its picture between frames
    // (Renderer::keeps_picture), what a person sees. False without one.
    bool read_shown(std::vector<std::uint8_t>& rgba, int& w, int& h);

    // Where the canvas sits: above the band kept for the ad banner.
    CanvasView view() const;
    const WindowStats& stats() const { return stats_; }
    SDL_Window* sdl_window() const { return window_; }

private:
    // Returns whether the event needs a frame.
    bool handle(const SDL_Event& event);
    void frame(double dt);
    void draw(bool force);
    // What a picture shows: the scene, the open drop-down's list, the ads
    // (drawn from the ad networks' screen, given back in `ads`).
    DrawList collect(const CanvasView& view, AdScreen* ads = nullptr) const;
    // Whether `collect` would make the list on screen again, item for item.
    bool still_shown(const CanvasView& view) const;
    // Waits up to `seconds` for events; `posts_wake`: a post to the main
    // queue from another thread ends the wait too. Returns how many events
    // (and posts) need a frame.
    double wait_for_event(double seconds, bool posts_wake = true);
    // The wait on X11: the display's connection and the waker's eventfd.
    double wait_on_display(double seconds, bool posts_wake);
    // Runs the tour's steps that are due; returns the engine time of the next one.
    double run_tour();

    struct TourStep {
        double at = 0;
        std::string verb, arg;
    };
    std::vector<TourStep> tour_;
    std::size_t tour_next_ = 0;
    bool first_shown_ = false;
    int drawn_scene_ = -1;  // the scene the caches were last trimmed for
    int made_at_trim_ = 0;  // pictures and texts made when the heap was last trimmed

    Engine& engine_;
    WindowOptions options_;
    std::string error_;
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_renderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<SoundSink> sound_;
    std::unique_ptr<Waker> waker_;
    int display_fd_ = -1;  // the X server connection the loop waits on, or -1
    // Touches the software renderer's fresh window picture while the scene is
    // built, so the first picture does not wait for the system to map it in.
    std::thread warm_up_;
    std::unique_ptr<DrawList> shown_;  // what the window shows now
    AdScreen shown_ads_;               // the ad networks' screen it was drawn from
    bool dirty_ = true;      // the window needs drawing whatever the scene does
    bool quit_ = false;
    bool minimised_ = false;
    bool keep_awake_ = false;
    WindowStats stats_;
};

}  // namespace platform::sdl
