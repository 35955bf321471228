// ludo: the game in a window, or without one (--headless, or when there is no display).
#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/localisation/LocalizationManager.h"
#include "game/menu/local_setup.h"
#include "platform/services/device.h"
#include "platform/core/engine.h"
#include "platform/services/http.h"
#include "platform/core/log.h"
#include "platform/sdl/window.h"
#include "platform/core/settings.h"
#include "platform/ui/ui.h"
#include "scenes/game/local_game_scene.h"
#include "scenes/scenes.h"

namespace {

// The caller picks the stream: standard output when help was asked for, standard error after a
// mistake.
void usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: ludo [--lineup COLOUR=WHO,...] [--headless] [--store PATH] [--seed N] [--scene N]\n"
                 "            [--set name=value]... [--screenshot FILE --after SECONDS] [--size WxH]\n"
                 "            [--quit-after SECONDS] [--no-sound] [--verbose] [--tour FILE]\n"
                 "Opens the game in a window; runs it headless when asked or when there is no display.\n"
                 "It opens on the menu (the title, the language, then the lobby sets up a game).\n"
                 "--lineup starts a local game straight away, stored as the lobby stores its set-up: it\n"
                 "names the colours that play (red, green, yellow, blue; two or more) and who plays each\n"
                 "(person or computer), as in green=person,red=computer.\n"
                 "--scene N opens that scene with the set-up already stored (0 the menu, 1 the local game).\n"
                 "--seed N plays a run again: without it every run draws its own seed (--verbose prints it).\n");
}

// Longer than any run a person or a benchmark asks for; beyond it a number is a mistake.
constexpr double kMaxSeconds = 36000;
// A tour is a short list of timed taps; a line or a file beyond these is no tour
// (/dev/zero would otherwise be read into memory for ever).
constexpr std::size_t kMaxTourLineBytes = 4096;
// With the limit on a line's length this holds a tour to about 410 MB of text.
constexpr std::size_t kMaxTourLines = 100000;
constexpr int kMaxWindowSide = 16384;

// What parse fills in and the rest of the program reads. The optional fields tell "not given" from
// a real 0, since --seed 0 and --scene 0 are both valid.
struct Options {
    bool headless = false;
    std::string store_path;
    std::optional<std::uint64_t> seed;
    std::optional<int> scene;
    std::optional<menu::Lineup> lineup;
    std::string screenshot;
    double after = 1.0;
    // 0 means no size was asked for. parse_size refuses 0, so the command line cannot produce it
    // by itself.
    int width = 0, height = 0;
    // 0 sets no time: a headless run then goes on until the engine is idle.
    double quit_after = 0;
    bool sound = true;
    bool verbose = false;
    std::vector<std::string> tour;
};

// Decimal digits only, so "nan", "1e30" and "-1" are refused rather than cast.
template <class Whole>
bool parse_whole(const std::string& text, Whole max, Whole& out) {
    // The largest 64-bit number has 20 digits. The digit test matters because strtoull itself
    // would skip leading spaces and accept a sign, turning "-1" into a huge value.
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtoull reports overflow through errno and does not clear it on success, so an old error
    // would refuse a good number. A text of twenty nines passes the length test and is caught this
    // way.
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0 || v > static_cast<unsigned long long>(max)) return false;
    out = static_cast<Whole>(v);
    return true;
}

// Seconds: a finite number from 0 to kMaxSeconds.
bool parse_seconds(const std::string& text, double& out) {
    // strtod reads nothing from an empty text and leaves end on its terminator, which would pass
    // the test below as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // end must have reached the terminator, so "1.5s" is refused. "nan" and "inf" are read as
    // numbers and stopped by isfinite; "1e5" is finite but above the limit.
    if (errno != 0 || !end || *end != '\0' || !std::isfinite(v) || v < 0 || v > kMaxSeconds) return false;
    out = v;
    return true;
}

bool parse_size(const std::string& text, int& w, int& h) {
    // Split at the first x: "540x1200" gives 540 and 1200. A second x, as in "5x6x7", stays in the
    // height and fails its digit test, and a missing side fails as empty text. The width may
    // already be written when the height is refused, so the outputs count only on true.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    return parse_whole(text.substr(0, x), kMaxWindowSide, w) && parse_whole(text.substr(x + 1), kMaxWindowSide, h) &&
           w >= 1 && h >= 1;
}

// The lines of a tour file, each at most kMaxTourLineBytes long; an empty
// optional with `why` set when it cannot be a tour.
std::optional<std::vector<std::string>> read_tour(const std::string& path, std::string& why) {
    std::error_code ec;
    // Checked first because a folder can open as a stream without an error. A failed check gives
    // false and leaves the report to the open below.
    if (std::filesystem::is_directory(path, ec)) {
        why = path + " is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot read " + path;
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::string line;
    // Read byte by byte so that the length is checked before the line grows. Input with no newline
    // at all is given up after kMaxTourLineBytes instead of being gathered whole.
    for (char c; in.get(c);) {
        if (c != '\n') {
            // Checked before adding: a line of exactly 4096 bytes is taken, and byte 4097 refuses
            // the file.
            if (line.size() == kMaxTourLineBytes) {
                why = "line " + std::to_string(lines.size() + 1) + " of " + path + " is longer than " +
                      std::to_string(kMaxTourLineBytes) + " bytes";
                return std::nullopt;
            }
            line += c;
            continue;
        }
        if (lines.size() == kMaxTourLines) {
            why = path + " has more than " + std::to_string(kMaxTourLines) + " lines";
            return std::nullopt;
        }
        lines.push_back(std::move(line));
        // A moved-from string has no promised content, so it is emptied before the next line is
        // gathered in it.
        line.clear();
    }
    // The loop ends in the same way at the end of the file and on a read error; only bad() tells a
    // broken read from a complete one.
    if (in.bad()) {
        why = "cannot read " + path;
        return std::nullopt;
    }
    // A last line without a newline still counts, while a file that ends in one gains no blank
    // line. An empty file gives an empty list, not a failure.
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

// A seed of the system's entropy, so no two installs or games play alike.
std::uint64_t entropy_seed() {
    // random_device throws when it cannot get at its source.
    try {
        std::random_device device;
        // Each draw is an unsigned int, so two fill the 64 bits. The cast comes before the shift,
        // since shifting a 32-bit value by 32 is undefined.
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
        // No entropy source: the clock and the process still differ from run to run.
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        // The product is unsigned and may wrap. It is formed before the XOR, so the process number
        // changes its low bits and two runs with the same clock reading still differ.
        return static_cast<std::uint64_t>(now) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(::getpid());
    }
}

// Returns an exit code when the program should stop at once.
std::optional<int> parse(int argc, char** argv, Options& o) {
    // Options are taken from left to right, and a repeated one replaces the earlier value. Checks
    // that need two options together wait until after the loop.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i past the value it returns, so the loop does not read that value as an option.
        // Empty when the option is the last argument.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        // For a mistake in how the options are written: the reason and then the whole usage text.
        auto bad = [&](const std::string& why) {
            std::fprintf(stderr, "ludo: %s\n", why.c_str());
            usage(stderr);
            return std::optional<int>(2);
        };
        // A value that cannot be taken: one line, as the driver refuses its own.
        auto refuse = [&](const std::string& why) {
            std::fprintf(stderr, "ludo: %s\n", why.c_str());
            return std::optional<int>(2);
        };
        if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-sound") {
            o.sound = false;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--store" || a == "--seed" || a == "--scene" || a == "--set" || a == "--screenshot" ||
                   a == "--after" || a == "--size" || a == "--quit-after" || a == "--lineup" || a == "--tour") {
            auto v = value();
            if (!v) return bad(a + " needs a value");
            if (a == "--lineup") {
                std::string why;
                o.lineup = menu::parse_lineup(*v, why);
                if (!o.lineup) return bad("--lineup: " + why);
            } else if (a == "--store") {
                o.store_path = *v;
            } else if (a == "--tour") {
                std::string why;
                auto lines = read_tour(*v, why);
                if (!lines) return refuse("--tour: " + why);
                o.tour = std::move(*lines);
            } else if (a == "--screenshot") {
                o.screenshot = *v;
            } else if (a == "--set") {
                const auto eq = v->find('=');
                // A name is required but a value is not: "a=" sets a to an empty text. Later '='
                // signs belong to the value.
                if (eq == std::string::npos || eq == 0) return bad("--set takes name=value");
                platform::Settings::set(v->substr(0, eq), v->substr(eq + 1));
            } else if (a == "--size") {
                if (!parse_size(*v, o.width, o.height))
                    return refuse("--size takes WxH, each from 1 to " + std::to_string(kMaxWindowSide) + ", such as 540x1200, not '" + *v + "'");
            } else if (a == "--seed") {
                std::uint64_t seed = 0;
                if (!parse_whole(*v, UINT64_MAX, seed))
                    return refuse("--seed takes a whole number from 0 to 18446744073709551615, not '" + *v + "'");
                o.seed = seed;
            } else if (a == "--scene") {
                int scene = 0;
                // Only the number's form is checked here. Whether such a scene exists is known
                // once the scenes are registered, in first_scene.
                if (!parse_whole(*v, INT_MAX, scene)) return refuse("--scene takes a scene's build index, not '" + *v + "'");
                o.scene = scene;
            } else if (a == "--after" || a == "--quit-after") {
                double seconds = 0;
                if (!parse_seconds(*v, seconds))
                    return refuse(a + " takes seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds)) + ", not '" + *v + "'");
                (a == "--after" ? o.after : o.quit_after) = seconds;
            }
        } else {
            return bad("unknown option " + a);
        }
    }
    // After the loop, so the two options may come in either order. Naming the local game along
    // with a line-up is allowed.
    if (o.lineup && o.scene && *o.scene != scenes::kLocalGameScene) {
        std::fprintf(stderr, "ludo: --lineup starts the local game (scene 1), not scene %d\n", *o.scene);
        return 2;
    }
    // No scene named: a line-up starts its local game; otherwise the menu.
    if (!o.scene && o.lineup) o.scene = scenes::kLocalGameScene;
    // Empty means carry on; a code, even the 0 of --help, ends the program.
    return std::nullopt;
}

// What a headless run prints: where the scene got to, in a few lines.
void print_status(platform::Engine& engine, const char* why, std::uint64_t seed) {
    int objects = 0, active = 0;
    std::vector<std::string> buttons, texts;
    // A std::function, because the lambda has to call itself for the children.
    std::function<void(const platform::GameObject&)> walk = [&](const platform::GameObject& o) {
        ++objects;
        // Children are walked whether or not their parent is active, so the object count covers
        // the whole tree, while buttons and texts are listed only from active objects.
        if (o.active_in_hierarchy()) {
            ++active;
            if (auto* b = o.get<platform::Button>(); b && b->interactable) buttons.push_back(o.name());
            if (auto* t = o.get<platform::Text>(); t && !t->text.empty()) texts.push_back("\"" + t->text + "\"");
        }
        for (auto& child : o.children()) walk(*child);
    };
    for (auto* root : engine.roots()) walk(*root);
    std::map<std::string, int> events;
    // drain takes the events out of the log, so a second call would not count them again. The map
    // keeps the kinds in a fixed order whatever order they happened in.
    for (const auto& e : platform::EventLog::instance().drain()) ++events[platform::to_string(e.kind)];
    auto join = [](const std::vector<std::string>& items) {
        std::string out;
        // At most 12 names are printed: a scene with 13 buttons shows twelve and then ", ...".
        for (std::size_t i = 0; i < items.size() && i < 12; ++i) out += (i ? ", " : "") + items[i];
        if (items.size() > 12) out += ", ...";
        return out.empty() ? std::string("none") : out;
    };
    std::string counts;
    for (const auto& [kind, n] : events) counts += (counts.empty() ? "" : ", ") + std::to_string(n) + " " + kind;
    std::printf("ludo: headless%s: scene %d, %.2f s in %llu frames\n", why, engine.active_scene(), engine.time(),
                static_cast<unsigned long long>(engine.frame()));
    std::printf("  objects: %d, %d active\n", objects, active);
    std::printf("  buttons: %s\n", join(buttons).c_str());
    std::printf("  texts: %s\n", join(texts).c_str());
    std::printf("  events: %s\n", counts.empty() ? "none" : counts.c_str());
    std::printf("  seed: %llu\n", static_cast<unsigned long long>(seed));
}

platform::EngineOptions engine_options(const Options& o, bool headless) {
    platform::EngineOptions e;
    // Reads the seed without a check, so main must have filled it in before any engine is made.
    e.seed = *o.seed;
    e.headless = headless;
    e.store_path = o.store_path.empty() ? platform::Device::instance().data_dir() + "/store.sqlite" : o.store_path;
    return e;
}

// The scene to start with: the menu unless another is asked for.
std::optional<int> first_scene(platform::Engine& engine, const Options& o) {
    // The scenes must be registered on this engine before the call, and the chosen one loaded only
    // after it, so that the line-up and settings are in the store when the scene starts.
    const int scene = o.scene.value_or(0);
    if (!engine.has_scene(scene)) {
        std::fprintf(stderr, "ludo: no scene with build index %d\n", scene);
        return std::nullopt;
    }
    if (o.lineup) {
        menu::store_lineup(engine.store(), *o.lineup);
        // The menu, skipped here, would have written the settings' first values.
        for (const char* setting : {"Sound", "Vibrate"})
            if (!engine.store().has(setting)) engine.store().set_int(setting, 1);
    }
    // The game's labels read the language table the menu (scene 0) keeps.
    if (scene != 0) LocalizationManager::keep_for_start_past_the_menu(engine);
    return scene;
}

// Here why is text for the status line, saying what led to a headless run; it is empty when
// --headless asked for one.
int run_headless(const Options& o, const char* why) {
    platform::EventLog::instance().set_echo(o.verbose);
    platform::Engine engine(engine_options(o, true));
    scenes::register_game_scenes(engine);
    const auto scene = first_scene(engine, o);
    if (!scene) return 2;
    engine.load_scene_now(*scene);
    // A given time is run in full; without one the run ends by the engine's own idle test.
    if (o.quit_after > 0) {
        engine.run_for(o.quit_after);
    } else {
        engine.run_until_idle(3.0);
    }
    print_status(engine, why, *o.seed);
    return 0;
}

int run_window(const Options& o) {
    // A player's terminal stays quiet: the debug log is still recorded, and --verbose shows it.
    platform::EventLog::instance().set_echo(o.verbose);
    platform::Engine engine(engine_options(o, false));
    scenes::register_game_scenes(engine);
    // Settled before the window is made, so a wrong scene number ends the run with code 2 and no
    // window appears.
    const auto scene = first_scene(engine, o);
    if (!scene) return 2;
    platform::sdl::WindowOptions w;
    w.width = o.width;
    w.height = o.height;
    w.sound = o.sound;
    w.screenshot = o.screenshot;
    w.screenshot_after = o.after;
    w.quit_after = o.quit_after;
    w.tour = o.tour;
    w.report_first_frame = !o.tour.empty();
    // The window holds on to the engine's scenes while it runs; declared after the engine, it is
    // destroyed before it.
    platform::sdl::Window window(engine, w);
    if (!window.ok()) {
        std::fprintf(stderr, "ludo: %s\n", window.error().c_str());
        // Negative so that main can tell a window that would not open from an ordinary exit code
        // and run headless instead.
        return -1;
    }
    // Loaded only once the window has opened, so a failed window leaves no started scene behind.
    engine.load_scene_now(*scene);
    const int code = window.run();
    if (o.verbose) {
        const auto& s = window.stats();
        std::fprintf(stderr, "ludo: %lld frames, %lld pictures, %lld wake-ups; %.3f s in frames, %.3f s drawing\n",
                     s.steps, s.presents, s.wakeups, s.step_seconds, s.draw_seconds);
        std::fprintf(stderr, "ludo: seed %llu\n", static_cast<unsigned long long>(*o.seed));
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto code = parse(argc, argv, options)) return *code;
    // Drawn once, before the choice of window or headless, so a run that falls back to headless
    // keeps the same seed and the seed printed is the one used.
    if (!options.seed) options.seed = entropy_seed();

    int code = 0;
    if (options.headless) {
        // Refused before any engine is built, since a headless run would end without writing the
        // picture.
        if (!options.screenshot.empty()) {
            std::fprintf(stderr, "ludo: --screenshot needs a window, not --headless\n");
            return 2;
        }
        code = run_headless(options, "");
    } else if (!platform::sdl::Window::display_available()) {
        if (!options.screenshot.empty()) {
            std::fprintf(stderr, "ludo: --screenshot needs a display (set DISPLAY, or run under Xvfb)\n");
            return 2;
        }
        std::fprintf(stderr, "ludo: no display; running headless\n");
        code = run_headless(options, " (no display)");
    } else {
        code = run_window(options);
        // The engine of the failed attempt is gone when run_window returns; the headless run
        // builds its own from the same options.
        if (code < 0) {
            // The display is named but unusable: the same scenes still run.
            if (!options.screenshot.empty()) return 2;
            std::fprintf(stderr, "ludo: no window; running headless\n");
            code = run_headless(options, " (no window)");
        }
    }
    // Nothing waits for a reply once the game is closed.
    platform::HttpClient::instance().cancel_all();
    // By now run_headless or run_window has returned and its engine is destroyed, so no scene is
    // left to start another request.
    platform::HttpClient::instance().shutdown();
    SDL_Quit();
    return code;
}
