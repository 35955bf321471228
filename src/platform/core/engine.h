#pragma once
// The engine: owns the objects of the loaded scenes, runs the frame loop,
// timed calls, sequences and tweens, and holds the services game code uses.
//
// One engine is current at a time (`engine()`); tests make a fresh one each.
// Its definitions are split by concern: engine.cpp (making and ending one,
// its services) and engine_frame, _objects, _lifecycle, _updates, _calls,
// _sequences, _tweens and _input .cpp beside it.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/tween.h"

namespace platform {

class Store;

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 2400;
inline constexpr double kFixedStep = 1.0 / 60.0;

enum class Key { back, alpha1, alpha2, alpha3, alpha4, alpha5, alpha6, count };

// One step of the pointer (mouse or the first finger), in canvas units.
struct PointerEvent {
    enum class Phase { began, moved, ended };
    Phase phase = Phase::began;
    Vec2 position{};
    bool touch = false;
};

struct EngineOptions {
    std::uint64_t seed = 1;
    bool headless = true;
    bool reverse_start_order = false;
    std::string store_path;  // empty: in-memory store
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool has_current();

    // Scenes by build index. A builder creates the scene's objects under `engine.create`.
    using SceneBuilder = std::function<void(Engine&)>;
    void register_scene(int index, SceneBuilder builder);
    bool has_scene(int index) const;
    // Takes effect at the end of the frame.
    void load_scene(int index);
    void load_scene_async(int index) { load_scene(index); }
    int active_scene() const { return active_scene_; }
    bool load_pending() const { return pending_scene_.has_value(); }
    // Loads now, between frames (tools and tests).
    void load_scene_now(int index);
    // Keeps the object across scene loads. False when an object of that name is
    // kept already: the caller is a later copy and decides what to do.
    bool keep_across_loads(GameObject& object);
    void set_reverse_start_order(bool reverse) { options_.reverse_start_order = reverse; }

    // Objects.
    GameObject& create(const std::string& name, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, GameObject* parent);
    void destroy(GameObject& object);
    void destroy(Component& component);
    // An active object by name anywhere in the loaded scenes.
    GameObject* find(const std::string& name) const;
    // Every object by name, inactive ones included.
    GameObject* find_any(const std::string& name) const;
    std::vector<GameObject*> roots() const;
    template <class T>
    std::vector<T*> find_components() const {
        std::vector<T*> out;
        for (auto* root : roots()) collect<T>(*root, out);
        return out;
    }
    // The components of type T whose per-frame step runs now (enabled, active
    // and started), without a walk of the whole tree: a window asks for its
    // animators after every frame.
    template <class T>
    std::vector<const T*> running_components() const {
        std::vector<const T*> out;
        for (const LiveUpdate& u : live_updates_)
            if (const auto* t = dynamic_cast<const T*>(u.ref.get())) out.push_back(t);
        return out;
    }

    // The frame loop.
    void step(double dt = kFixedStep);
    void run_for(double seconds);
    // Runs until nothing is pending (timed calls, sequences, tweens, scene loads,
    // HTTP in flight) or `max_seconds` passed. Returns the seconds run.
    double run_until_idle(double max_seconds);
    bool busy() const;
    // The earliest time something is due, for fast clocks and an idle window
    // (nullopt: something needs the next frame, such as a frame wait or a
    // starting tween, or nothing at all is pending). With `jump_tweens` a
    // running tween counts only by its end, for clocks that need no pictures.
    // A sequence waiting on a reply (`wait_reply`) needs every frame unless
    // `replies_wake`: a clock that is woken by work posted to the main queue
    // (the window) then gets the time of the rest, or infinity when the
    // replies are all that is pending.
    std::optional<double> next_wakeup(bool jump_tweens = false, bool replies_wake = false) const;
    // The same as a number, NaN where that is nothing (for a clock that asks every frame).
    double next_wakeup_time(bool jump_tweens = false, bool replies_wake = false) const;
    static constexpr double kNoWakeup = std::numeric_limits<double>::quiet_NaN();
    double time() const { return time_; }
    double delta_time() const { return delta_; }
    // How fast the game clock runs: 1 normally, 0 stopped (timed calls,
    // sequences and tweens wait; frames, input and the main queue go on).
    void set_time_scale(double scale) { time_scale_ = scale < 0 ? 0 : scale; }
    double time_scale() const { return time_scale_; }
    // Seconds since the engine began, which the time scale does not slow or
    // stop (headless: the steps' whole ticks before scaling, so it is exact too).
    double real_time() const { return real_time_; }
    std::uint64_t frame() const { return frame_; }
    // Fixed steps the headless clock has counted (time() is ticks() / 60).
    long ticks() const { return ticks_; }
    // Changes whenever objects or components are destroyed: while it stays the
    // same, pointers checked against their Refs once are still good.
    std::uint64_t destroys() const { return destroys_; }

    // Services.
    Store& store() { return *store_; }
    void set_store(std::unique_ptr<Store> store);
    Random& random() { return random_; }
    // Today's date, YYYY-MM-DD; injectable for tests and tools.
    std::string today() const;
    void set_today(std::string date) { today_ = std::move(date); }
    bool headless() const { return options_.headless; }

    // Tweens.
    TweenHandle move_local(GameObject& target, Vec3 to, double duration);
    TweenHandle move_local_x(GameObject& target, float x, double duration);
    TweenHandle move_local_y(GameObject& target, float y, double duration);
    TweenHandle scale_to(GameObject& target, Vec3 to, double duration);
    TweenHandle rotate_to(GameObject& target, float z_degrees, double duration);
    TweenHandle rotate_by(GameObject& target, float z_degrees, double duration);
    void cancel_tweens(GameObject& target);
    void cancel_move_tweens(GameObject& target);
    bool is_tweening(const GameObject& target) const;
    int running_tweens() const;
    Tween* tween(std::uint64_t id);

    // Input. Pointer positions are canvas units, origin at the centre, y up.
    void pointer_down(Vec2 canvas_point, bool touch = false);
    void pointer_up(Vec2 canvas_point, bool touch = false);
    // A drag while pressed; it presses nothing.
    void pointer_move(Vec2 canvas_point, bool touch = false);
    // The pointer's presses, drags and releases that arrived before this frame, in order.
    const std::vector<PointerEvent>& pointer_events() const { return pointer_events_; }
    bool pointer_held() const { return pointer_held_; }
    // Presses and releases on the object as a pointer on its centre would.
    // Returns whether it was an interactable button that got the click.
    bool tap(GameObject& object);
    void key_press(Key key);
    bool key_down(Key key) const;
    // A key held down (the window's key down and up, the driver's hold): held
    // from the press, which also counts as a press, until the release.
    void set_key_held(Key key, bool held);
    // Held now, or pressed in this frame.
    bool key_held(Key key) const;
    // The topmost active element under the point that takes pointer input.
    GameObject* hit_test(Vec2 canvas_point) const;
    GameObject* selected() const { return selected_.get(); }
    void set_selected(GameObject* object) { selected_.reset(object); }
    GameObject* pressed() const { return pressed_.get(); }

    // Application notifications, sent to every component of the loaded scenes.
    void application_pause(bool paused);
    void application_focus(bool focused);

    // Timed calls and sequences (through their components).
    void register_sequence_owner(Component& owner);
    SequenceId next_sequence_id() { return ++sequence_counter_; }
    std::uint64_t next_call_order() { return ++call_counter_; }
    // What a fast clock must know of new calls and sequences between frames.
    void call_added(double due);
    void sequence_started();
    // A sequence's first step ended in this wait.
    void sequence_waits(const Wake& wake);
    // A running sequence was stopped.
    void sequence_stopped() { ++sequence_stops_; }
    int pending_calls() const;
    int pending_sequences() const;

    // Hooks for a window: an overlay of debug text, etc. Kept minimal.
    std::function<void()> on_frame_end;

private:
    friend class GameObject;
    friend class Component;
    friend class TweenHandle;
    template <class T>
    static void collect(GameObject& o, std::vector<T*>& out) {
        for (auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : o.children()) collect<T>(*child, out);
    }

    void register_object(GameObject& object);   // joins the loaded scene: lifecycle steps
    void on_activation_changed(GameObject& object, bool now_active);
    void run_creation(GameObject& object, std::vector<Component*>& starts);
    void activate_component(Component& c);
    void deactivate_component(Component& c);
    void run_starts(std::vector<Component*>& starts);
    void run_pending_starts();
    void run_updates();
    void run_calls();
    void run_sequences();
    void run_tweens();
    void end_of_frame();
    bool sequences_due_without_io() const;
    // Adds a wait to the pass's note of when the sequences wake.
    void note_wait(const Wake& wake);
    void finish_destroy(GameObject& object);
    void do_scene_load(int index);
    void index_name(GameObject& object);
    void unindex_name(GameObject& object);
    std::unique_ptr<GameObject> detach(GameObject& object);
    TweenHandle add_tween(Tween tween);
    TweenHandle add_tween(Tween::Kind kind, GameObject& target, Vec3 to, double duration);
    void apply_tween(Tween& t, double progress);

    EngineOptions options_;
    Engine* previous_ = nullptr;
    std::map<int, SceneBuilder> builders_;
    int active_scene_ = -1;
    std::optional<int> pending_scene_;
    int building_scene_ = -1;
    bool building_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
    // Keyed by a view of each object's own name: an object leaves the index
    // before its name changes or it goes.
    std::unordered_multimap<std::string_view, GameObject*> by_name_;
    std::vector<Ref<GameObject>> pending_destroy_;
    std::vector<Ref<Component>> pending_component_destroy_;
    std::vector<Ref<Component>> pending_start_;
    // Every component that may have per-frame work, in the order they woke;
    // and those of them whose step runs now (enabled, active and started), in
    // the same order, so a frame visits only those.
    std::vector<Ref<Component>> updatable_;
    struct LiveUpdate {
        Ref<Component> ref;
        std::uint64_t order;
    };
    std::vector<LiveUpdate> live_updates_;
    std::uint64_t update_counter_ = 0;
    std::uint64_t listed_destroys_ = 0;
    bool updates_changed_ = false;
    void refresh_live(Component& c);
    void run_rest_of_updates(std::size_t listed, std::uint64_t after, bool& dropped);
    bool update_step(Component& c, bool& dropped);
    std::unordered_set<std::type_index> no_update_types_;
    std::vector<Ref<Component>> sequence_owners_;
    std::vector<Ref<Component>> call_owners_;
    struct DueCall {
        Ref<Component> owner;
        TimedCall* call;
    };
    std::vector<Ref<Component>> call_scratch_;
    std::vector<DueCall> due_scratch_;
    std::uint64_t call_counter_ = 0;
    std::uint64_t destroys_ = 0;
    // The earliest due time of the calls and of the sequences' waits, as the
    // last frame left them (next_wakeup reads these instead of searching).
    double calls_due_ = std::numeric_limits<double>::infinity();
    double sequences_due_ = std::numeric_limits<double>::infinity();
    bool sequences_every_frame_ = false;
    bool sequences_wait_replies_ = false;
    bool sequences_noted_ = false;
    double pass_due_ = std::numeric_limits<double>::infinity();
    bool pass_every_frame_ = false;
    bool pass_waits_replies_ = false;
    std::uint64_t sequence_stops_ = 0;
    bool in_run_sequences_ = false;
    std::vector<Tween> tweens_;
    std::vector<std::function<void()>> completions_;
    // The tweens as the frame's pass left them (next_wakeup reads this while it holds).
    bool tweens_noted_ = false;
    std::uint64_t tweens_noted_destroys_ = 0;
    double tweens_end_ = std::numeric_limits<double>::infinity();
    bool tweens_short_ = false;
    void note_tweens();
    Tween* find_tween(std::uint64_t id);
    std::uint64_t tween_counter_ = 0;
    std::uint64_t sequence_counter_ = 0;
    double time_ = 0;
    double delta_ = 0;
    double time_scale_ = 1;
    double real_time_ = 0;
    long real_ticks_ = 0;
    long ticks_ = 0;
    std::uint64_t frame_ = 0;
    std::unique_ptr<Store> store_;
    Random random_;
    std::string today_;
    std::array<bool, static_cast<int>(Key::count)> keys_{};
    std::array<bool, static_cast<int>(Key::count)> keys_next_{};
    std::array<bool, static_cast<int>(Key::count)> held_{};
    Ref<GameObject> selected_;
    Ref<GameObject> pressed_;
    std::vector<PointerEvent> pointer_events_, pointer_events_next_;
    bool pointer_held_ = false;
};

// Shorthands for game code: the current engine's services.
inline Engine& engine() { return Engine::current(); }
inline GameObject* find(const std::string& name) { return Engine::current().find(name); }
inline Store& store() { return Engine::current().store(); }
inline Random& random() { return Engine::current().random(); }
inline double time_now() { return Engine::current().time(); }

}  // namespace platform
