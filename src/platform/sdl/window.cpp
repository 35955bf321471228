#include "platform/sdl/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <malloc.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "platform/services/open_url.h"
#include "platform/services/device.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/core/settings.h"
#include "platform/sdl/ad_overlay.h"
#include "platform/standins/ads.h"
#include "platform/sdl/frame_pacing.h"
#include "platform/sdl/input.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sound.h"

namespace platform::sdl {

// Wakes the blocked frame loop when another thread posts to the main queue.
// On X11 the loop waits on the display's connection and an eventfd of its
// own, and a post writes to the eventfd: a wake-up then costs no trip
// through the X server (an event sent to the window and read back), which
// the menu's network probe paid ten times a second. Elsewhere
// SDL_WaitEventTimeout only returns for SDL events, so the post becomes one,
// pushed by the posting thread itself (through the queue's post hook; a
// thread of our own watching the queue woke some forty times a second at the
// idle menu).
class Waker {
public:
    Waker(Uint32 event_type, bool own_fd) : event_type_(event_type) {
        if (own_fd) fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        MainQueue::instance().set_on_post([this] {
            if (!armed_.exchange(false)) return;
            if (fd_ >= 0) {
                const std::uint64_t one = 1;
                [[maybe_unused]] const ssize_t n = write(fd_, &one, sizeof one);
                return;
            }
            SDL_Event e{};
            e.type = event_type_;
            SDL_PushEvent(&e);
        });
    }
    ~Waker() {
        MainQueue::instance().set_on_post(nullptr);
        if (fd_ >= 0) close(fd_);
    }
    Waker(const Waker&) = delete;
    Waker& operator=(const Waker&) = delete;
    void arm() { armed_ = true; }
    void disarm() { armed_ = false; }
    // The eventfd a post writes to, or -1 when posts push SDL events.
    int fd() const { return fd_; }
    // Takes what posts wrote; returns whether there was any.
    bool drain() {
        std::uint64_t count = 0;
        return fd_ >= 0 && read(fd_, &count, sizeof count) == static_cast<ssize_t>(sizeof count) && count > 0;
    }

private:
    Uint32 event_type_;
    int fd_ = -1;
    std::atomic<bool> armed_{false};
};

namespace {

// How long the loop watches for the reply to a request the last frame started.
constexpr double kQuickReplySeconds = 0.003;

Uint32 wake_event_type() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

// The X server connection's socket, when the window is on X11; else -1.
int x11_connection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
        return ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
    return -1;
}

// Starts at 540 x 1200 points, or smaller to fit the display's usable height.
void initial_size(const WindowOptions& options, int& w, int& h) {
    w = options.width > 0 ? options.width : 540;
    h = options.height > 0 ? options.height : 1200;
    if (options.width > 0 && options.height > 0) return;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h * 0.92 < h) {
        h = std::max(400, static_cast<int>(usable.h * 0.9));
        w = static_cast<int>(std::lround(h * kCanvasWidth / kCanvasHeight));
    }
}

// OpenGL drawn by the CPU (llvmpipe under Xvfb, in a VM) costs several
// times what SDL's own software renderer does for the same 2D picture.
bool gl_is_software(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    const std::string name = info.name;
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get_string) return false;
    const unsigned char* text = get_string(0x1F01);  // GL_RENDERER
    if (!text) return false;
    const std::string gl = reinterpret_cast<const char*>(text);
    return gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
           gl.find("Software") != std::string::npos;
}

SDL_Renderer* software_renderer(SDL_Window* window) {
    // The window's picture then goes to the display as it is, not through GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Without a DRM device or NVIDIA's, Mesa can only draw GL on the CPU: asking
// for a GL renderer would just load llvmpipe (some 50 MB resident and a few
// hundred milliseconds before the first frame) to find that out.
bool machine_has_no_gpu() {
#ifdef __linux__
    std::error_code ec;
    for (const char* dir : {"/dev/dri"}) {
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            const std::string n = entry.path().filename().string();
            if (n.rfind("renderD", 0) == 0 || n.rfind("card", 0) == 0) return false;
        }
    }
    if (std::filesystem::exists("/dev/nvidia0", ec)) return false;
    return true;
#else
    return false;
#endif
}

// The "renderer" setting: "gpu" keeps any accelerated renderer, "software"
// forces SDL's own; by default a GPU renderer is used unless it is GL on the CPU.
SDL_Renderer* make_renderer(SDL_Window* window) {
    const std::string choice = Settings::get("renderer", "");
    if (choice == "software" || (choice != "gpu" && machine_has_no_gpu())) return software_renderer(window);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r && choice != "gpu" && gl_is_software(r)) {
        SDL_DestroyRenderer(r);
        r = nullptr;
    }
    return r ? r : software_renderer(window);
}

}  // namespace

bool Window::display_available() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}

Window::Window(Engine& engine, WindowOptions options) : engine_(engine), options_(std::move(options)) {
    for (const std::string& line : options_.tour) {
        std::istringstream in(line);
        TourStep step;
        if (line.empty() || line[0] == '#') continue;
        if (!(in >> step.at >> step.verb) || (step.verb != "tap" && step.verb != "report" && step.verb != "quit")) {
            log_error("tour: cannot read \"" + line + "\"");
            continue;
        }
        std::getline(in >> std::ws, step.arg);
        tour_.push_back(step);
    }
    std::stable_sort(tour_.begin(), tour_.end(), [](const TourStep& a, const TourStep& b) { return a.at < b.at; });
    if (!display_available()) {
        error_ = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
        return;
    }
    // One heap for every thread: pictures drawn on helper threads and freed on
    // this one left several megabytes in the helpers' own heaps, which
    // malloc_trim did not give back.
    mallopt(M_ARENA_MAX, 1);
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("SDL could not start video: ") + SDL_GetError();
        return;
    }
    video_ = true;
    int w = 0, h = 0;
    initial_size(options_, w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error_ = std::string("SDL could not open a window: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, 216, 480);
    sdl_renderer_ = make_renderer(window_);
    if (!sdl_renderer_) {
        error_ = std::string("SDL could not make a renderer: ") + SDL_GetError();
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_renderer_, &info);
    log_info("window: " + std::to_string(w) + "x" + std::to_string(h) + ", renderer " +
             (info.name ? info.name : "?"));

    // Typing is on only while an input field is selected. Motion counts only
    // while pressed (drags); the input ignores hovering.
    SDL_StopTextInput();

    renderer_ = std::make_unique<Renderer>(sdl_renderer_);
    if (renderer_->keeps_picture()) {
        // A phone-sized window's picture is 10 MB of fresh shared memory: the
        // first drawing into it took some 15 ms of page faults on the way to
        // the first frame. Touched now, that happens while the scene is built.
        if (SDL_Surface* picture = SDL_GetWindowSurface(window_); picture && picture->pixels) {
            void* pixels = picture->pixels;
            const std::size_t bytes = static_cast<std::size_t>(picture->pitch) * static_cast<std::size_t>(picture->h);
            warm_up_ = std::thread([pixels, bytes] { std::memset(pixels, 0, bytes); });
        }
    }
    input_ = std::make_unique<Input>(engine_);
    if (options_.sound) sound_ = std::make_unique<SoundSink>();
    display_fd_ = x11_connection(window_);
    waker_ = std::make_unique<Waker>(wake_event_type(), display_fd_ >= 0);
    if (waker_->fd() < 0) display_fd_ = -1;

    Device::instance().set_clipboard_handler([](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    Device::instance().set_url_handler([](const std::string& url) {
        if (Settings::get_int("open_urls", 1) == 0) return;
        open_with_desktop(url);
    });
}

Window::~Window() {
    if (warm_up_.joinable()) warm_up_.join();
    if (ok()) {
        Device::instance().set_clipboard_handler(nullptr);
        Device::instance().set_url_handler(nullptr);
    }
    waker_.reset();
    sound_.reset();
    input_.reset();
    renderer_.reset();
    if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

CanvasView Window::view() const {
    int w = 0, h = 0;
    if (sdl_renderer_) SDL_GetRendererOutputSize(sdl_renderer_, &w, &h);
    return CanvasView::above_banner(w, h);
}

int Window::run() {
    if (!ok()) return 1;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto now_s = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    const double frame_interval = 1.0 / std::max(1.0, options_.max_fps);
    const double shot_at = options_.screenshot.empty() ? kForever : engine_.time() + options_.screenshot_after;
    const double quit_at = options_.quit_after > 0 ? engine_.time() + options_.quit_after : kForever;

    double last_step = now_s();
    double next_step = last_step;
    double planned_gap = frame_interval;
    bool settling = false;
    // Whether the next wait may take a reply in a frame of its own at once:
    // after a frame in the frame rate's pace, not after such a frame itself.
    bool quick_reply = false;
    while (!quit_) {
        const double now = now_s();
        const double soonest = last_step + frame_interval;
        const bool in_flight = MainQueue::instance().outstanding() > 0;
        // A request the frame started is mostly answered within a few
        // milliseconds when it is answered at once (a refused or nearby
        // connection, as the menu's probe ten times a second): a short watch
        // takes the reply in a frame of its own straight away, while what the
        // frame touched is still in the caches, instead of a second wake-up
        // later on. At most every other frame is one of these, so posts never
        // drive the loop past twice the frame rate.
        if (quick_reply && (in_flight || !MainQueue::instance().empty()) && now < next_step && next_step > soonest) {
            quick_reply = false;
            MainQueue& queue = MainQueue::instance();
            const bool woken = queue.empty() && wait_for_event(std::min(kQuickReplySeconds, next_step - now), true) > 0;
            if (woken || !queue.empty()) next_step = now_s();
            continue;
        }
        // Results posted by other threads are taken in the next frame.
        if (!MainQueue::instance().empty()) next_step = std::min(next_step, soonest);
        if (now < next_step) {
            // The reply to a request in flight may still land within a
            // frame's time of its start: waiting out that time first takes it
            // when the wait ends, with no wake-up of its own.
            if (now < soonest && next_step > soonest && in_flight) {
                if (wait_for_event(soonest - now, false) > 0) next_step = std::min(next_step, soonest);
                continue;
            }
            // A post needs waking for only when it would bring the next frame forward.
            if (wait_for_event(next_step - now, next_step > soonest) > 0) next_step = std::min(next_step, soonest);
            continue;
        }
        quick_reply = now - last_step >= frame_interval - 1e-9;
        // Real time, except that a stall (the window dragged, the machine
        // busy) counts for little more than the frame that was planned.
        const double dt = std::min(now - last_step, planned_gap + 0.1);
        last_step = now;
        frame(std::max(dt, 0.0));
        const double tour_at = run_tour();
        if (engine_.time() >= shot_at - 1e-9) {
            return save_screenshot(options_.screenshot) ? 0 : 1;
        }
        if (engine_.time() >= quit_at - 1e-9) break;

        const IdlePlan plan = plan_idle(engine_);
        double wait = plan.seconds;
        if (plan.unsure && !settling) {
            wait = 0;
            settling = true;
        } else if (!plan.unsure) {
            settling = false;
        }
        wait = std::max(wait, frame_interval);
        wait = std::min({wait, std::max(0.0, shot_at - engine_.time()), std::max(0.0, quit_at - engine_.time()),
                         std::max(0.0, tour_at - engine_.time())});
        planned_gap = wait;
        next_step = now + wait;
    }
    return 0;
}

namespace {

// Resident and peak resident memory, in MiB.
std::pair<double, double> resident_mib() {
    std::ifstream status("/proc/self/status");
    double rss = 0, hwm = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) rss = std::atof(line.c_str() + 6) / 1024.0;
        if (line.rfind("VmHWM:", 0) == 0) hwm = std::atof(line.c_str() + 6) / 1024.0;
    }
    return {rss, hwm};
}

// Seconds since the process started (its start as the kernel counts it).
double seconds_since_process_start() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    unsigned long long start_ticks = 0;
    for (int i = 3; i <= 22 && rest >> field; ++i)
        if (i == 22) start_ticks = std::strtoull(field.c_str(), nullptr, 10);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - static_cast<double>(start_ticks) / ticks;
}

}  // namespace

double Window::run_tour() {
    while (tour_next_ < tour_.size() && tour_[tour_next_].at <= engine_.time() + 1e-9) {
        const TourStep& step = tour_[tour_next_++];
        if (step.verb == "tap") {
            GameObject* target = engine_.find(step.arg);
            if (!target) {
                log_error("tour: nothing active is called " + step.arg);
            } else if (!engine_.tap(*target)) {
                log_error("tour: " + step.arg + " did not take the tap");
            }
        } else if (step.verb == "report") {
            const auto [rss, hwm] = resident_mib();
            std::printf("tour: %s: %.1f MiB resident (peak %.1f MiB; textures %.1f MiB) at %.2f s, scene %d; "
                        "%lld frames, %lld pictures, %lld wake-ups\n",
                        step.arg.c_str(), rss, hwm,
                        static_cast<double>(renderer_->sprite_cache_bytes() + renderer_->text_cache_bytes()) / (1 << 20),
                        engine_.time(), engine_.active_scene(), stats_.steps, stats_.presents, stats_.wakeups);
            std::fflush(stdout);
        } else if (step.verb == "quit") {
            quit_ = true;
        }
    }
    return tour_next_ < tour_.size() ? tour_[tour_next_].at : kForever;
}

double Window::wait_for_event(double seconds, bool posts_wake) {
    if (display_fd_ >= 0 && seconds > 0) return wait_on_display(seconds, posts_wake);
    SDL_Event event;
    int got = 0;
    if (seconds <= 0) {
        got = SDL_PollEvent(&event);
    } else {
        // Work already posted gets its frame when this wait ends; watching
        // the queue now would only wake the loop again at once, and again.
        // Armed first and looked at after, a post in between is never missed.
        bool watch = posts_wake && MainQueue::instance().empty();
        if (watch) {
            waker_->arm();
            if (!MainQueue::instance().empty()) {
                waker_->disarm();
                watch = false;
                seconds = std::min(seconds, 0.001);
            }
        }
        if (std::isinf(seconds)) {
            got = SDL_WaitEvent(&event);
        } else {
            const int ms = static_cast<int>(std::ceil(std::min(seconds, 3600.0) * 1000));
            got = SDL_WaitEventTimeout(&event, std::max(ms, 1));
        }
        if (watch) waker_->disarm();
        ++stats_.wakeups;
    }
    int needs_frame = 0;
    while (got) {
        if (handle(event)) ++needs_frame;
        got = SDL_PollEvent(&event);
    }
    return needs_frame;
}

double Window::wait_on_display(double seconds, bool posts_wake) {
    // What the connection already holds (events read by a reply the frame
    // waited for sit in Xlib's queue, not in the socket) comes first, and
    // the requests the frame made go out.
    SDL_PumpEvents();
    SDL_Event event;
    int needs_frame = 0;
    auto take_events = [&] {
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
            if (handle(event)) ++needs_frame;
    };
    take_events();
    if (needs_frame > 0 || quit_) return needs_frame;
    // As in wait_for_event: armed first and looked at after.
    bool watch = posts_wake && MainQueue::instance().empty();
    if (watch) {
        waker_->arm();
        if (!MainQueue::instance().empty()) {
            waker_->disarm();
            watch = false;
            seconds = std::min(seconds, 0.001);
        }
    }
    pollfd fds[2] = {{display_fd_, POLLIN, 0}, {waker_->fd(), POLLIN, 0}};
    const int ms = std::isinf(seconds) ? -1 : std::max(1, static_cast<int>(std::ceil(std::min(seconds, 3600.0) * 1000)));
    const int ready = poll(fds, 2, ms);
    if (watch) waker_->disarm();
    ++stats_.wakeups;
    if (ready > 0 && (fds[1].revents & POLLIN) && waker_->drain()) ++needs_frame;
    // Only input or the window's own events come through the connection: a
    // wait that timed out, or that a post ended, has nothing to read there.
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLERR | POLLHUP))) {
        SDL_PumpEvents();
        take_events();
    }
    return needs_frame;
}

bool Window::handle(const SDL_Event& e) {
    if (e.type == wake_event_type()) return true;
    switch (e.type) {
        case SDL_QUIT: quit_ = true; return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: dirty_ = true; return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.application_focus(true); return true;
                case SDL_WINDOWEVENT_FOCUS_LOST: engine_.application_focus(false); return true;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!minimised_) engine_.application_pause(true);
                    minimised_ = true;
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (minimised_) engine_.application_pause(false);
                    minimised_ = false;
                    dirty_ = true;
                    return true;
                case SDL_WINDOWEVENT_CLOSE: quit_ = true; return true;
                default: return false;
            }
        case SDL_APP_WILLENTERBACKGROUND: engine_.application_pause(true); return true;
        case SDL_APP_DIDENTERFOREGROUND:
            engine_.application_pause(false);
            dirty_ = true;
            return true;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The textures are gone with the device: draw everything afresh.
            renderer_ = std::make_unique<Renderer>(sdl_renderer_);
            dirty_ = true;
            return true;
        default: break;
    }
    if (ad_takes_event(e)) return true;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const CanvasView v = view();
    input_->set_view(v, ww > 0 ? static_cast<float>(v.window_w) / ww : 1, wh > 0 ? static_cast<float>(v.window_h) / wh : 1);
    return input_->handle(e);
}

void Window::frame(double dt) {
    const auto t0 = std::chrono::steady_clock::now();
    engine_.step(dt);
    ++stats_.steps;
    const auto t1 = std::chrono::steady_clock::now();
    stats_.step_seconds += std::chrono::duration<double>(t1 - t0).count();
    input_->sync();
    if (Device::instance().quit_requested()) quit_ = true;
    const bool awake = Device::instance().keep_awake();
    if (awake != keep_awake_) {
        keep_awake_ = awake;
        if (awake) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    }
    if (!minimised_) {
        const bool new_scene = engine_.active_scene() != drawn_scene_;
        if (new_scene) dirty_ = true;  // a full picture touches everything the scene shows
        draw(false);
        if (new_scene && drawn_scene_ >= 0) {
            // The last scene's pictures go, and the heap they took goes back to the system.
            renderer_->drop_unused();
            malloc_trim(0);
        } else if (renderer_->sprite_rasterisations() + renderer_->text_renders() != made_at_trim_) {
            // Drawing a picture goes through large scratch buffers (a float canvas four
            // times the picture), which the allocator keeps unless asked to give them back.
            malloc_trim(0);
        }
        made_at_trim_ = renderer_->sprite_rasterisations() + renderer_->text_renders();
        drawn_scene_ = engine_.active_scene();
    }
    stats_.draw_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
}

DrawList Window::collect(const CanvasView& view, AdScreen* ads) const {
    DrawList list = renderer_->collect(engine_, view);
    list.append(input_->overlay());
    const AdScreen screen = Ads::instance().screen();
    list.append_over_window(ad_overlay(view, screen));
    if (ads) *ads = screen;
    return list;
}

bool Window::still_shown(const CanvasView& view) const {
    if (!shown_ || !renderer_->still_shows(engine_, view, *shown_)) return false;
    // The ads' items follow from their screen and the view (which matched).
    if (!same_ad_look(Ads::instance().screen(), shown_ads_)) return false;
    const std::vector<DrawItem> over = input_->overlay();
    const std::size_t scene = shown_->scene_items;
    const std::size_t ads_from = std::min(shown_->over_window_from, shown_->items.size());
    return ads_from == scene + over.size() && same_items(over.data(), shown_->items.data() + scene, over.size());
}

void Window::draw(bool force) {
    if (warm_up_.joinable()) warm_up_.join();
    const CanvasView v = view();
    // Most frames of an idle screen change nothing: the walk that finds so
    // builds no list.
    if (!force && !dirty_ && still_shown(v)) return;
    AdScreen ads;
    DrawList list = collect(v, &ads);
    if (!force && !dirty_ && shown_ && list.signature == shown_->signature) return;
    const bool full = force || dirty_ || !shown_;
    if (renderer_->render(list, full ? nullptr : shown_.get())) {
        SDL_RenderPresent(sdl_renderer_);
        ++stats_.presents;
        if (!first_shown_) {
            first_shown_ = true;
            if (sound_) sound_->make_clips();
            stats_.first_frame_seconds = seconds_since_process_start();
            if (options_.report_first_frame) {
                // The CPU time too: on a busy machine the wall time mostly says how busy it is.
                timespec cpu{};
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
                std::printf("first frame: %.0f ms after start (%.0f ms of CPU)\n", stats_.first_frame_seconds * 1000.0,
                            static_cast<double>(cpu.tv_sec) * 1000.0 + static_cast<double>(cpu.tv_nsec) / 1e6);
                std::fflush(stdout);
            }
        }
    }
    shown_ = std::make_unique<DrawList>(std::move(list));
    shown_ads_ = std::move(ads);
    dirty_ = false;
}

void Window::draw_now() {
    if (ok()) draw(true);
}

bool Window::picture(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    if (!ok()) return false;
    if (warm_up_.joinable()) warm_up_.join();
    const CanvasView v = view();
    AdScreen ads;
    DrawList list = collect(v, &ads);
    renderer_->render(list);
    w = v.window_w;
    h = v.window_h;
    rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    const bool read = SDL_RenderReadPixels(sdl_renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
    if (!read) log_error(std::string("picture: cannot read the window: ") + SDL_GetError());
    SDL_RenderPresent(sdl_renderer_);
    ++stats_.presents;
    shown_ = std::make_unique<DrawList>(std::move(list));
    shown_ads_ = std::move(ads);
    return read;
}

bool Window::read_shown(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    if (!ok() || !renderer_->keeps_picture()) return false;
    const CanvasView v = view();
    w = v.window_w;
    h = v.window_h;
    rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    return SDL_RenderReadPixels(sdl_renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

bool Window::save_screenshot(const std::string& path) {
    if (!ok()) return false;
    if (warm_up_.joinable()) warm_up_.join();
    const CanvasView v = view();
    AdScreen ads;
    DrawList list = collect(v, &ads);
    renderer_->render(list);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, v.window_w, v.window_h, 32, SDL_PIXELFORMAT_RGBA32);
    bool saved = false;
    if (!surface) {
        log_error(std::string("screenshot: ") + SDL_GetError());
    } else if (SDL_RenderReadPixels(sdl_renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) !=
               0) {
        log_error(std::string("screenshot: cannot read the window: ") + SDL_GetError());
    } else if (IMG_SavePNG(surface, path.c_str()) != 0) {
        log_error("screenshot: cannot write " + path + ": " + IMG_GetError());
    } else {
        saved = true;
        log_info("screenshot: " + path + " (" + std::to_string(v.window_w) + "x" + std::to_string(v.window_h) + ")");
    }
    if (surface) SDL_FreeSurface(surface);
    SDL_RenderPresent(sdl_renderer_);
    ++stats_.presents;
    shown_ = std::make_unique<DrawList>(std::move(list));
    shown_ads_ = std::move(ads);
    return saved;
}

}  // namespace platform::sdl
