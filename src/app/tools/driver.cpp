/*
 * Runs the game engine headless from text commands and answers each with a line of JSON.
 * run_script reads lines, execute splits each into a verb and the rest, and command checks the
 * arguments before it acts on the engine, the store or the platform singletons. Commands that let
 * time pass go through frame, which steps the engine and holds it to the wall clock while a socket
 * is open. Errors are ordinary answers whose first key is "error", which is how run_script counts
 * them. The event log is shared by the whole process, so load and store_failure look there for
 * causes.
 */
#include "app/tools/driver.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>
#include <utility>

#include "platform/standins/ads.h"
#include "platform/ui/animator.h"
#include "platform/services/dates.h"
#include "platform/services/device.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/standins/social.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "scenes/scenes.h"

namespace app {

using nlohmann::ordered_json;
using namespace platform;

// strtoull by itself would skip leading blanks and accept a sign, turning "-1" into the largest
// value, so anything but digits is refused first. errno then catches numbers too big for 64 bits.
// out is left alone on failure.
bool parse_seed(const std::string& s, std::uint64_t& out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0') return false;
    out = v;
    return true;
}

bool parse_realtime(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // The comparisons are written as negations so that NaN, for which every comparison is false,
    // is refused as well.
    if (errno != 0 || !end || *end != '\0' || !(v > 0) || !(v <= kMaxRealtime)) return false;
    out = v;
    return true;
}

namespace {

ordered_json vec(const Vec3& v) { return ordered_json::array({v.x, v.y, v.z}); }

// Whole numbers only, in the range of long long; "12abc", "" and overflow are refused.
bool parse_int(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll reports overflow through errno and does not clear it on success, so an old value
    // would make a good number fail.
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

// An int: what the store, the random ranges and scene indices hold.
bool parse_int32(const std::string& s, int& out) {
    long long v = 0;
    // The detour through long long catches numbers that parse but do not fit: "3000000000" passes
    // parse_int and is refused here, with out untouched.
    if (!parse_int(s, v) || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Finite numbers only: "inf" and "nan" are refused.
bool parse_double(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    // Text made of blanks alone has no first character to keep. Without this return, substr would
    // be given npos as its start and throw.
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

ordered_json error(const std::string& text) { return ordered_json{{"error", text}}; }

// The store's own words for a write that failed: its last error line.
std::string store_failure(const std::string& what) {
    std::string cause = "the store file could not be written";
    // Goes through the whole log without stopping at a match, so the latest error that starts with
    // "store:" wins. The generic sentence remains if there is none.
    for (auto& entry : EventLog::instance().snapshot())
        if (entry.kind == LogKind::error && entry.text.rfind("store:", 0) == 0) cause = entry.text;
    return what + ": not saved (" + cause + ")";
}

// What find returns has priority, and find_any is asked only when that gives nothing. The commands
// that just describe objects use this; tap, type, choose and drag call find alone.
GameObject* lookup(Engine& e, const std::string& name) {
    if (GameObject* o = e.find(name)) return o;
    return e.find_any(name);
}

}  // namespace

std::optional<double> parse_seconds(const std::string& s) {
    double v = 0;
    // NaN and infinity were already refused by parse_double, so the two comparisons are enough to
    // keep the range from 0 to kMaxRunSeconds.
    if (!parse_double(s, v) || v < 0 || v > kMaxRunSeconds) return std::nullopt;
    return v;
}

// The frames of `run`, `idle` and the waits while a socket is open. The game
// server keeps the wall clock, so each frame is given its share of wall time
// and spends it blocked on the main queue, where the socket's events land. An
// event that lands early brings its frame forward, by one frame at most, so a
// busy server cannot run the game ahead of the wall clock. A machine that
// falls far behind starts counting again from where it is instead of racing
// through the frames it missed.
class Driver::Pace {
public:
    // The rate is simulated seconds per wall second: at a rate of 2 a frame gets half of
    // kFixedStep in wall time. It must be above 0, which parse_realtime ensures for the values it
    // accepts.
    explicit Pace(double rate) : frame_wall_(kFixedStep / rate) {}

    // Blocks until the next frame may run. Due times are counted from anchor_, not from the
    // previous frame, so small oversleeps do not add up. A frame whose due time has already passed
    // runs at once, which is how a short delay is caught up.
    void before_frame() {
        constexpr double kMaxLag = 0.25;
        double now = wall_now();
        // Starts a new count on the first frame, after stop(), or when the last counted frame was
        // due more than kMaxLag ago. With frames of 0.02 s, up to 12 missed frames are caught up;
        // beyond that they are given up.
        if (frames_ < 0 || now - due(frames_) > kMaxLag) {
            anchor_ = now;
            frames_ = 0;
        }
        ++frames_;
        const double due_at = due(frames_);
        // This is the due time of the previous frame. With an anchor of 10 and frames of 0.02 s,
        // the third frame is due at 10.06 and may run from 10.04: an event at 10.05 releases it at
        // once, while one queued at 10.01 is held until 10.04.
        const double earliest = due_at - frame_wall_;
        MainQueue& queue = MainQueue::instance();
        while ((now = wall_now()) < due_at) {
            if (!queue.empty()) {
                if (now < earliest) std::this_thread::sleep_for(std::chrono::duration<double>(earliest - now));
                return;
            }
            // The wait may end because of an event or because the time is up, so the loop looks at
            // the clock and the queue again instead of relying on the reason.
            queue.wait_for(due_at - now);
        }
    }
    // The socket is gone: the clock is the simulated one again, and a later
    // socket starts its own count.
    void stop() { frames_ = -1; }

private:
    static double wall_now() {
        // The steady clock does not jump when the system time is set, which would otherwise stall
        // the frames or make them rush.
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    double due(long frame) const { return anchor_ + static_cast<double>(frame) * frame_wall_; }

    double frame_wall_;
    double anchor_ = 0;
    // Below zero means that no count is running, and the next before_frame sets a new anchor.
    long frames_ = -1;
};

// Gives one object in detail, with local position, rotation and scale. Keys such as text, sprite
// or interactable appear only if the object has the component they come from, so a reader must
// expect them to be absent.
ordered_json describe_object(const GameObject& o) {
    ordered_json j;
    j["name"] = o.name();
    j["active"] = o.active_self();
    j["active_in_hierarchy"] = o.active_in_hierarchy();
    j["position"] = vec(o.local_position());
    j["rotation"] = vec(o.local_euler());
    j["scale"] = vec(o.local_scale());
    j["sibling"] = o.sibling_index();
    auto comps = ordered_json::array();
    for (auto& c : o.components()) comps.push_back(c->type_name());
    j["components"] = comps;
    // A button counts as interactable only if its own flag is set and the component is enabled.
    if (auto* b = o.get<Button>()) j["interactable"] = b->interactable && b->enabled();
    if (auto* t = o.get<Text>()) j["text"] = t->text;
    if (auto* i = o.get<Image>()) {
        j["sprite"] = i->sprite;
        j["fill"] = i->fill_amount;
        j["image_shown"] = i->shown();
    }
    return j;
}

// Works down through the children by calling itself, with fewer keys per object than
// describe_object. An object without children gets no "children" key instead of an empty list.
ordered_json describe_tree(const GameObject& o) {
    ordered_json j;
    j["name"] = o.name();
    j["active"] = o.active_self();
    j["position"] = vec(o.local_position());
    if (auto* t = o.get<Text>()) j["text"] = t->text;
    if (auto* b = o.get<Button>()) j["interactable"] = b->interactable && b->enabled();
    if (o.child_count() > 0) {
        auto kids = ordered_json::array();
        for (auto& c : o.children()) kids.push_back(describe_tree(*c));
        j["children"] = kids;
    }
    return j;
}

ordered_json describe_components(const GameObject& o) {
    ordered_json comps = ordered_json::object();
    for (auto& c : o.components()) {
        Fields f;
        c->describe(f);
        ordered_json fields = f.json();
        fields["enabled"] = c->enabled();
        // The suffix is the number of entries already present. That number grows with every
        // component, so no two suffixes are alike: with one other component followed by two
        // Images, the keys are "Image" and "Image#2".
        std::string key = c->type_name();
        // Two components of one type on an object keep both.
        if (comps.contains(key)) key += "#" + std::to_string(comps.size());
        comps[key] = fields;
    }
    return comps;
}

Driver::Driver(DriverOptions options) : options_(std::move(options)) {
    EngineOptions eo;
    eo.seed = options_.seed;
    eo.headless = true;
    eo.reverse_start_order = options_.reverse_start_order;
    eo.store_path = options_.store_path;
    engine_ = std::make_unique<Engine>(eo);
    scenes::register_game_scenes(*engine_);
    // Cleared last, so that entries logged while the engine was built and the scenes were
    // registered do not appear in the first log answer.
    EventLog::instance().clear();
}

Driver::~Driver() = default;

void Driver::frame(Pace& pace) {
    // Asked before every frame because a socket can open or close during a step, and the pacing
    // has to change with it from the next frame on.
    if (socket_open()) {
        pace.before_frame();
    } else {
        pace.stop();
    }
    engine_->step();
    if (autoplay_) autoplay_step();
}

void Driver::run_frames(double seconds) {
    Pace pace(options_.realtime);
    // Rounds to the nearest whole number of frames, so a time that division leaves slightly under
    // a whole number does not lose its last frame. Less than half a step runs no frame at all.
    const long frames = std::lround(seconds / kFixedStep);
    for (long i = 0; i < frames; ++i) frame(pace);
}

// The condition is tested before each frame, so one that already holds costs no time and gives
// true even with a limit of 0. False means that the game time ran out first.
bool Driver::frames_until(const std::function<bool()>& done, double max_seconds) {
    constexpr double kTimeEpsilon = 1e-6;
    Pace pace(options_.realtime);
    const double start = engine_->time();
    while (!done()) {
        // Engine time is a sum of steps and can end up a hair below the limit. Without the
        // tolerance that would cost one extra frame.
        if (engine_->time() - start >= max_seconds - kTimeEpsilon) return false;
        frame(pace);
    }
    return true;
}

// The engine's own run until idle, a frame at a time so that a socket opened
// on the way puts the rest on the wall clock. Without one each frame is the
// engine's: a frame that only waits for other threads' replies waits for them
// in real time, for the first 15 s of wall time.
double Driver::idle(double max_seconds) {
    constexpr double kTimeEpsilon = 1e-6;
    Engine& e = *engine_;
    Pace pace(options_.realtime);
    const double start = e.time();
    const auto wall_limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // The body comes before the test, so at least one frame runs even with a limit of 0 or an
    // engine that is not busy.
    do {
        if (socket_open()) {
            frame(pace);
        } else if (std::chrono::steady_clock::now() < wall_limit) {
            pace.stop();
            e.run_until_idle(0);  // one frame
        } else {
            // After 15 s of wall time without a socket, frames are simply stepped, so a reply that
            // never comes cannot hold the run up in real time for ever; the limit in game time
            // then ends it.
            frame(pace);
        }
    } while (e.busy() && e.time() - start < max_seconds - kTimeEpsilon);
    return e.time() - start;
}

// Splits "run 2" into the verb "run" and the rest "2". An empty string means that there is nothing
// to answer, which is the case for blank lines and for lines starting with #.
std::string Driver::execute(const std::string& raw) {
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') return "";
    auto space = line.find_first_of(" \t");
    std::string verb = line.substr(0, space);
    std::string rest = space == std::string::npos ? "" : trim(line.substr(space));
    ordered_json answer = command(verb, rest);
    // Names and texts may hold bytes that are not valid UTF-8. dump throws on them by default;
    // with replace they become replacement characters and the answer still goes out.
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int Driver::run_script(std::istream& in, std::ostream& out) {
    int errors = 0;
    // One byte more than the limit, because getline needs room for the terminating zero. A line of
    // exactly kMaxScriptLineBytes still fits.
    std::vector<char> buffer(kMaxScriptLineBytes + 1);
    for (std::size_t number = 1;; ++number) {
        in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        // The buffer filled before an end of line: the line is longer than it.
        const bool too_long = in.fail() && !in.eof() && got == kMaxScriptLineBytes;
        if (got == 0 && !in) break;
        // gcount includes the newline that getline took out but did not store: "run 2\n" counts 6
        // and the line has 5 characters. A last line without a newline, or one that was cut off,
        // has nothing to subtract.
        const std::string line(buffer.data(), in.eof() || too_long ? got : got - 1);
        if (too_long) {
            out << error("line " + std::to_string(number) + " is longer than " + std::to_string(kMaxScriptLineBytes) +
                         " bytes; the script stops there")
                       .dump()
                << '\n';
            out.flush();
            ++errors;
            // Reading on would take the remainder of the long line for a command of its own.
            break;
        }
        std::string answer = execute(line);
        if (answer.empty()) continue;
        // This relies on the compact dump and on ordered_json keeping insertion order, so that an
        // error answer starts with exactly these characters.
        if (answer.rfind("{\"error\"", 0) == 0) ++errors;
        out << answer << '\n';
        out.flush();
        // Looked at after the answer is written, so the command that led to the quit is still
        // answered.
        if (Device::instance().quit_requested()) break;
    }
    return errors;
}

// The arguments come in two forms: words for numbers and keys, and rest for names and texts, where
// the spacing inside counts. rest has to arrive trimmed, as execute passes it, because set-string
// cuts the key off its front by length.
ordered_json Driver::command(const std::string& verb, const std::string& rest) {
    Engine& e = *engine_;
    std::istringstream args(rest);
    std::vector<std::string> words;
    for (std::string w; args >> w;) words.push_back(w);

    if (verb == "seed") {
        std::uint64_t n = 0;
        if (words.size() != 1 || !parse_seed(words[0], n)) return error("usage: seed N (a whole number from 0)");
        e.random().seed(n);
        return {{"seed", n}};
    }
    if (verb == "random") {
        int lo = 0, hi = 0;
        if (words.size() < 3 || !parse_int32(words[0], lo) || !parse_int32(words[1], hi))
            return error("usage: random LO HI V...");
        if (lo > hi) return error("random: the range " + words[0] + ".." + words[1] + " is empty (LO > HI)");
        std::vector<int> values;
        for (std::size_t i = 2; i < words.size(); ++i) {
            int v = 0;
            if (!parse_int32(words[i], v)) return error("random: not a number: " + words[i]);
            if (v < lo || v > hi) return error("random: " + words[i] + " is outside " + words[0] + ".." + words[1]);
            values.push_back(v);
        }
        // Reached only when every value has passed, so one bad value leaves the queue as it was.
        e.random().queue(lo, hi, values);
        return {{"queued", values.size()}, {"range", {lo, hi}}};
    }
    if (verb == "set-int") {
        int v = 0;
        if (words.size() != 2) return error("usage: set-int KEY V");
        if (!parse_int32(words[1], v))
            return error("set-int: " + words[1] + " is not a whole number from " + std::to_string(INT_MIN) + " to " +
                         std::to_string(INT_MAX));
        if (!e.store().set_int(words[0], v)) return error(store_failure("set-int " + words[0]));
        return {{"key", words[0]}, {"value", v}};
    }
    if (verb == "set-string") {
        if (words.empty()) return error("usage: set-string KEY TEXT");
        // Cut from rest instead of joined from words, so inner spacing survives: "name Big  Dog"
        // stores "Big  Dog" with both spaces.
        std::string text = trim(rest.substr(words[0].size()));
        if (!e.store().set_string(words[0], text)) return error(store_failure("set-string " + words[0]));
        return {{"key", words[0]}, {"value", text}};
    }
    if (verb == "delete") {
        if (words.size() != 1) return error("usage: delete KEY");
        if (!e.store().remove(words[0])) return error(store_failure("delete " + words[0]));
        return {{"deleted", words[0]}};
    }
    if (verb == "get") {
        if (words.size() != 1) return error("usage: get KEY");
        if (auto entry = e.store().entry(words[0]))
            return entry->is_int ? ordered_json{{"key", entry->key}, {"value", entry->int_value}}
                                 : ordered_json{{"key", entry->key}, {"value", entry->string_value}};
        // A missing key is an answer with a null value, not an error, so it does not add to the
        // script's error count.
        return {{"key", words[0]}, {"value", nullptr}};
    }
    if (verb == "store") {
        // Keys come sorted and each once: appended as they come, without the
        // per-key search an object's insertion makes (which made this quadratic).
        ordered_json all = ordered_json::object();
        auto& items = static_cast<ordered_json::object_t::Container&>(all.get_ref<ordered_json::object_t&>());
        for (auto& entry : e.store().all()) {
            if (entry.is_int) {
                items.emplace_back(std::move(entry.key), entry.int_value);
            } else {
                items.emplace_back(std::move(entry.key), std::move(entry.string_value));
            }
        }
        return {{"store", std::move(all)}};
    }
    if (verb == "load") {
        int n = 0;
        if (words.size() != 1 || !parse_int32(words[0], n)) return error("usage: load N");
        if (!e.has_scene(n)) return error("no scene " + words[0]);
        // Taken out beforehand so that the errors gathered below come from this load and its first
        // step, not from earlier commands.
        EventLog::instance().drain();
        e.load_scene(n);
        e.step();
        ordered_json j{{"scene", e.active_scene()}, {"time", e.time()}};
        auto problems = ordered_json::array();
        for (auto& entry : EventLog::instance().snapshot())
            if (entry.kind == LogKind::error) problems.push_back(entry.text);
        if (!problems.empty()) j["errors"] = problems;
        return j;
    }
    if (verb == "run") {
        auto s = words.size() == 1 ? parse_seconds(words[0]) : std::nullopt;
        if (!s) return error("usage: run SECONDS (from 0 to " + std::to_string(static_cast<int>(kMaxRunSeconds)) + ")");
        run_frames(*s);
        return {{"time", e.time()}, {"frame", e.frame()}};
    }
    if (verb == "idle") {
        auto s = words.size() == 1 ? parse_seconds(words[0]) : std::nullopt;
        if (!s) return error("usage: idle MAX (seconds from 0 to " + std::to_string(static_cast<int>(kMaxRunSeconds)) + ")");
        const double ran = idle(*s);
        // "idle" is false when the time limit ended the run while the engine was still busy.
        return {{"ran", ran}, {"time", e.time()}, {"idle", !e.busy()}};
    }
    if (verb == "tap") {
        if (rest.empty()) return error("usage: tap NAME");
        // The whole rest is the name, so names with spaces need no quoting.
        GameObject* o = e.find(rest);
        if (!o) return error("no active object " + rest);
        bool clicked = e.tap(*o);
        return {{"tapped", rest}, {"button", clicked}};
    }
    if (verb == "type" || verb == "choose") {
        // "type NAME = TEXT" types into an input field, "choose NAME = N" picks a drop-down option, as a player would.
        const auto eq = rest.find(" = ");
        if (eq == std::string::npos) return error("usage: " + verb + " NAME = " + (verb == "type" ? "TEXT" : "N"));
        const std::string name = trim(rest.substr(0, eq));
        const std::string value = rest.substr(eq + 3);
        GameObject* o = e.find(name);
        if (!o) return error("no active object " + name);
        if (verb == "type") {
            auto* field = o->get<InputField>();
            if (!field || !field->interactable) return error(name + " takes no typing");
            field->set_text_from_user(value);
            e.step();
            // The text is read back from the field after a step, so the answer shows what the
            // field holds then, which need not be what was typed.
            return {{"typed", name}, {"text", field->text}};
        }
        auto* drop = o->get<Dropdown>();
        long long n;
        if (!drop || !drop->interactable) return error(name + " is no drop-down");
        // Options count from 0: with 3 of them, 0 to 2 are accepted, and an empty list accepts
        // none.
        if (!parse_int(trim(value), n) || n < 0 || n >= static_cast<long long>(drop->options.size()))
            return error("choose: no option " + value);
        drop->set_value_from_user(static_cast<int>(n));
        e.step();
        return {{"chose", name}, {"value", drop->value}};
    }
    if (verb == "drag") {
        double dx, dy;
        if (words.size() < 3 || !parse_double(words[words.size() - 2], dx) || !parse_double(words.back(), dy))
            return error("usage: drag NAME DX DY");
        // The last two words are the distances and all before them form the name: "drag Big Dice
        // 10 -5" moves "Big Dice" by 10 and -5. The words are joined with single spaces.
        std::string name = words[0];
        for (std::size_t i = 1; i + 2 < words.size(); ++i) name += " " + words[i];
        GameObject* o = e.find(name);
        if (!o) return error("no active object " + name);
        // Finds the middle of the object whatever its pivot: with a width of 100, a pivot of 0
        // gives a local x of 50 and a pivot of 0.5 gives 0. The matrix then turns this into world
        // coordinates.
        const Vec2 from = o->world_matrix().apply((0.5f - o->pivot.x) * o->size.x, (0.5f - o->pivot.y) * o->size.y);
        // A finger's drag: pressed for a frame, moved over a few frames, released.
        constexpr int kMoves = 6;
        e.pointer_down(from, true);
        e.step();
        // Each move is measured from the start, not from the previous point, so rounding does not
        // add up. The last one has f = 1 and is already at the release point. With the press and
        // the release, a drag takes 8 steps.
        for (int i = 1; i <= kMoves; ++i) {
            const float f = static_cast<float>(i) / kMoves;
            e.pointer_move({from.x + static_cast<float>(dx) * f, from.y + static_cast<float>(dy) * f}, true);
            e.step();
        }
        const Vec2 to{from.x + static_cast<float>(dx), from.y + static_cast<float>(dy)};
        e.pointer_up(to, true);
        e.step();
        return {{"dragged", name}, {"from", {from.x, from.y}}, {"to", {to.x, to.y}}, {"time", e.time()}};
    }
    if (verb == "key" || verb == "hold" || verb == "release") {
        if (words.size() != 1) return error("usage: " + verb + " back|1..6");
        Key k;
        if (words[0] == "back" || words[0] == "escape") {
            k = Key::back;
        } else if (words[0].size() == 1 && words[0][0] >= '1' && words[0][0] <= '6') {
            // Adds the digit's distance from '1', so "3" becomes alpha1 + 2. This needs the Key
            // values for 1 to 6 to follow one another in order.
            k = static_cast<Key>(static_cast<int>(Key::alpha1) + (words[0][0] - '1'));
        } else {
            return error("unknown key " + words[0]);
        }
        if (verb == "key") {
            e.key_press(k);
        } else {
            // hold and release differ only in the state they set, so a held key stays down over
            // later commands until a release names it.
            e.set_key_held(k, verb == "hold");
        }
        e.step();
        return {{verb == "key" ? "key" : verb, words[0]}, {"time", e.time()}};
    }
    if (verb == "obj") {
        if (rest.empty()) return error("usage: obj NAME");
        GameObject* o = lookup(e, rest);
        if (!o) return error("no object " + rest);
        return describe_object(*o);
    }
    if (verb == "tree") {
        // Without a name, the answer is a list with one tree per root; with a name, "tree" is a
        // single object.
        if (rest.empty()) {
            auto arr = ordered_json::array();
            for (auto* root : e.roots()) arr.push_back(describe_tree(*root));
            return {{"tree", arr}};
        }
        GameObject* o = lookup(e, rest);
        if (!o) return error("no object " + rest);
        return {{"tree", describe_tree(*o)}};
    }
    if (verb == "inspect") {
        if (rest.empty()) return error("usage: inspect NAME");
        GameObject* o = lookup(e, rest);
        if (!o) return error("no object " + rest);
        return {{"name", o->name()}, {"components", describe_components(*o)}};
    }
    if (verb == "log") {
        auto arr = ordered_json::array();
        // The entries are taken with drain, while load and store_failure read theirs with
        // snapshot.
        for (auto& entry : EventLog::instance().drain())
            arr.push_back({{"kind", to_string(entry.kind)}, {"text", entry.text}});
        return {{"log", arr}};
    }
    if (verb == "time") {
        return {{"time", e.time()}, {"frame", e.frame()}, {"scene", e.active_scene()}};
    }
    if (verb == "today") {
        if (words.size() != 1) return error("usage: today YYYY-MM-DD");
        // The game's once-a-day rules read this back as a date: text that is
        // no day of the calendar would only show up later as a day never reached.
        if (!parse_iso_date(words[0])) return error("today: " + words[0] + " is not a date (YYYY-MM-DD)");
        e.set_today(words[0]);
        return {{"today", words[0]}};
    }
    if (verb == "pause" || verb == "focus") {
        // Only "0" and "1" are accepted, so a slip such as "true" gives the usage line instead of
        // counting as off.
        if (words.size() != 1 || (words[0] != "0" && words[0] != "1")) return error("usage: " + verb + " 0|1");
        if (verb == "pause") {
            e.application_pause(words[0] == "1");
        } else {
            e.application_focus(words[0] == "1");
        }
        return {{verb, words[0] == "1"}};
    }
    if (verb == "net") {
        // Splits the rest once more, as execute does with the line: the first word selects the
        // action, and the remainder goes along as one trimmed text.
        const auto space = rest.find_first_of(" \t");
        return net(rest.substr(0, space), space == std::string::npos ? "" : trim(rest.substr(space)));
    }
    if (verb == "social") return Social::instance().command(words);
    if (verb == "ads") return Ads::instance().command(words);
    // An unknown verb is an error answer like any other: run_script counts it and goes on with the
    // next line.
    return error("unknown command " + verb);
}

}  // namespace app
