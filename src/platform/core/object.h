#pragma once
// Scene objects, components and weak references to them.
//
// An object has a name, an active flag, a parent with ordered children (the
// sibling index is the drawing order), a 2D transform and components. The
// engine owns every object; game code holds `Ref`s, which know when their
// target has been destroyed.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/sequence.h"

namespace platform {

class Engine;
class GameObject;
class Component;

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
};

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Affine operator*(const Affine& o) const;
    Affine inverse() const;
};

// The liveness flag that references share with their target.
struct Life {
    bool alive = true;
};

// A life record from the per-thread pool the sequences' frames use: a game
// scene makes and drops about nine hundred of them.
std::shared_ptr<Life> make_life();

// A weak reference to an object or a component: false once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) { reset(target); }  // NOLINT: implicit on purpose, scenes wire fields with plain pointers
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.target_), life_(other.life_) {}

    void reset(T* target = nullptr) {
        target_ = target;
        life_ = target ? target->life_token() : nullptr;
    }
    T* get() const { return (life_ && life_->alive) ? target_ : nullptr; }
    // The target's life record, for a loop that must not copy the Ref (which
    // counts a reference) yet must see the target go.
    const Life* life() const { return life_.get(); }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    template <class U>
    friend class Ref;
    T* checked() const;
    T* target_ = nullptr;
    std::shared_ptr<Life> life_;
};

[[noreturn]] void fail_dead_reference(const char* what);

template <class T>
T* Ref<T>::checked() const {
    T* p = get();
    if (!p) fail_dead_reference(typeid(T).name());
    return p;
}

// The designed fields of a component, as the driver's `inspect` shows them.
class Fields {
public:
    template <class V>
    Fields& operator()(const char* name, const V& value) {
        json_[name] = to_json_value(value);
        return *this;
    }
    const nlohmann::ordered_json& json() const { return json_; }

private:
    template <class V>
    static nlohmann::ordered_json to_json_value(const V& value);
    nlohmann::ordered_json json_ = nlohmann::ordered_json::object();
};

// Timed calls by name ("Invoke"): once after a delay, or repeating.
struct TimedCall {
    std::string name;
    double due = 0;
    double rate = -1;  // < 0: once
    std::uint64_t order = 0;  // calls due at one time run in this order
    std::function<void()> fn;
    bool cancelled = false;
};

class Component {
public:
    Component() = default;
    Component(const Component&);
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // The type name shown by the driver (the designed class name).
    virtual const char* type_name() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;
    virtual void describe(Fields&) const {}

    GameObject& object() const { return *object_; }
    const std::string& name() const;
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool active_and_enabled() const;

    // Timed calls belong to their component and end with it.
    void invoke(const std::string& name, double delay, std::function<void()> fn);
    void invoke_repeating(const std::string& name, double first_delay, double rate, std::function<void()> fn);
    void cancel_invoke(const std::string& name);
    void cancel_invoke();
    bool is_invoking(const std::string& name) const;
    bool is_invoking() const;

    // Timed sequences. The first step runs inside this call.
    SequenceId start_sequence(Sequence sequence);
    void stop_sequence(SequenceId id);
    void stop_all_sequences();
    bool sequence_running(SequenceId id) const;
    int running_sequences() const;

    std::shared_ptr<Life> life_token() const { return life_; }

protected:
    // Lifecycle steps, called by the engine.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    // The default has no per-frame work; the engine stops calling it after the first time.
    virtual void update() { no_update_ = true; }
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_application_pause(bool) {}
    virtual void on_application_focus(bool) {}

private:
    friend class Engine;
    friend class GameObject;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool start_queued_ = false;
    bool enable_called_ = false;  // on_enable ran without a matching on_disable
    bool no_update_ = false;      // the component has no per-frame work
    bool listed_ = false;         // in the engine's update list
    bool live_ = false;           // in its list of those whose per-frame step runs now
    std::uint64_t update_order_ = 0;  // its place in the update list
    std::shared_ptr<Life> life_ = make_life();
    std::vector<std::unique_ptr<TimedCall>> calls_;
    std::vector<std::unique_ptr<SequenceFrame>> sequences_;
};

// CRTP helper that gives a component its clone and type name.
template <class T>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

#define LUDO_COMPONENT(Type)                                                  \
    const char* type_name() const override { return #Type; }                  \
    static constexpr const char* kTypeName = #Type

// How the window draws an object beyond what its components say; headless
// runs never read them. See platform/sdl/renderer.h for what each one does.
enum class DrawHint : std::uint8_t {
    on_top = 1,             // drawn after all its siblings
    on_canvas = 2,          // shifted to lie wholly on the canvas
    when_interactable = 4,  // drawn only while its parent's button takes taps
    undimmed = 8,           // a button that stays bright when not interactable
    backdrop = 16,          // a scene root whose picture fills the letter-box bars
};

struct DrawHints {
    std::uint8_t bits = 0;
    bool has(DrawHint h) const { return (bits & static_cast<std::uint8_t>(h)) != 0; }
    void set(DrawHint h, bool on = true) {
        bits = on ? (bits | static_cast<std::uint8_t>(h)) : (bits & ~static_cast<std::uint8_t>(h));
    }
};

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name);
    std::string tag;
    DrawHints draw_hints;

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (!o->active_self_) return false;
        return true;
    }
    // Most calls find the object as asked already: those return here, inline.
    void set_active(bool active) {
        if (active != active_self_) change_active(active);
    }
    bool destroyed() const { return destroy_pending_ || !life_->alive; }

    GameObject* parent() const { return parent_; }
    // Moves the object under a new parent (nullptr: a root), as the last child.
    // Keeps the local transform, as UI re-parenting does.
    void set_parent(GameObject* parent);
    int sibling_index() const;
    void set_sibling_index(int index);
    // Moves the child at place first + from[j] to place first + j, for every
    // j: one pass instead of a move per object. False (and nothing moved)
    // unless `from` names each of those places once.
    bool permute_children(int first, std::span<const std::uint8_t> from);
    void set_as_last_sibling();
    void set_as_first_sibling();
    int child_count() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    // A direct child by name, or a path "a/b/c" of children; inactive ones included.
    GameObject* find_child(const std::string& name_or_path) const;
    // Any descendant by name, inactive ones included, depth first.
    GameObject* find_descendant(const std::string& name) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Changes whenever a child is added, removed or moved: a caller that set an
    // order can tell that it still stands without looking at the children.
    std::uint64_t children_version() const { return children_version_; }

    // The transform. Setting the local position directly cancels this object's move tweens.
    const Vec3& local_position() const { return position_; }
    void set_local_position(Vec3 p);
    void set_local_position(float x, float y, float z = 0) { set_local_position(Vec3{x, y, z}); }
    const Vec3& local_euler() const { return euler_; }
    void set_local_euler(Vec3 e);
    float rotation_z() const { return euler_.z; }
    void rotate_z(float degrees) { set_local_euler({euler_.x, euler_.y, euler_.z + degrees}); }
    const Vec3& local_scale() const { return scale_; }
    void set_local_scale(Vec3 s);
    void set_local_scale(float s) { set_local_scale(Vec3{s, s, 1}); }
    Affine local_matrix() const;
    Affine world_matrix() const;
    Vec3 world_position() const;
    void set_world_position(Vec3 p);

    // The rectangle of UI elements (canvas units, centred on the pivot).
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* get_in_children() const {
        if (auto* t = get<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->get_in_children<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* component_by_type(const std::string& type_name) const;

    Engine& engine() const { return *engine_; }
    std::shared_ptr<Life> life_token() const { return life_; }
    bool kept_across_loads() const { return keep_; }
    int scene() const { return scene_; }

    // Moves without cancelling tweens (used by the tweens themselves).
    void tween_set_position(Vec3 p) { position_ = p; }
    void tween_set_euler(Vec3 e) { euler_ = e; }
    void tween_set_scale(Vec3 s) { scale_ = s; }

private:
    friend class Engine;
    friend class Component;
    void attach(std::unique_ptr<Component> component);
    void propagate_activation(bool was_active);
    void change_active(bool active);

    Engine* engine_;
    std::string name_;
    bool active_self_ = true;
    bool destroy_pending_ = false;
    bool keep_ = false;
    bool registered_ = false;  // in a loaded scene: lifecycle steps run
    int scene_ = -1;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::uint64_t children_version_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 position_{};
    Vec3 euler_{};
    Vec3 scale_{1, 1, 1};
    std::shared_ptr<Life> life_ = make_life();
};

inline bool Component::active_and_enabled() const {
    return enabled_ && object_ && object_->active_in_hierarchy() && !object_->destroyed();
}

template <class V>
nlohmann::ordered_json Fields::to_json_value(const V& value) {
    if constexpr (std::is_same_v<V, Vec3>) {
        return nlohmann::ordered_json::array({value.x, value.y, value.z});
    } else if constexpr (std::is_same_v<V, Vec2>) {
        return nlohmann::ordered_json::array({value.x, value.y});
    } else if constexpr (requires { value.get(); value.get()->name(); }) {
        auto* p = value.get();
        return p ? nlohmann::ordered_json(p->name()) : nlohmann::ordered_json(nullptr);
    } else if constexpr (requires { value.begin(); value.end(); typename V::value_type; } &&
                         !std::is_convertible_v<V, std::string>) {
        auto arr = nlohmann::ordered_json::array();
        for (const auto& v : value) arr.push_back(to_json_value(v));
        return arr;
    } else {
        return nlohmann::ordered_json(value);
    }
}

}  // namespace platform
