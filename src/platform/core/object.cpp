/*
 * Implements scene objects and their components: the tree and its order, transforms, timed calls
 * and coroutine sequences. Objects own their children and components through unique_ptr, while
 * root objects sit in the engine's list. Changes to activity are written here first and then
 * passed to the engine, and only for registered objects. Each object and component clears its
 * shared Life flag on destruction, which is how a Ref learns that its target is gone.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

// The product applies o first and then this map, so a parent's matrix belongs on the left of its
// child's.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverse() const {
    float det = a * d - b * c;
    // A map squashed flat, such as one with scale 0, has no inverse; the all-zero result sends
    // every point to (0, 0) instead of dividing by almost nothing.
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone through the inverted 2x2 part: for scale 2 and tx 10, ia is 0.5
    // and the new tx is -5, so x = 10 maps back to 0.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

namespace {
// Lets allocate_shared put the Life and its reference counts in one pool block. The library
// rebinds the allocator to its own block type, which is why the converting constructor is needed.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(pool_take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool_give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        // There is no state, so memory taken through one instance can be given back through
        // another.
        return true;
    }
};
}  // namespace

std::shared_ptr<Life> make_life() { return std::allocate_shared<Life>(PoolAllocator<Life>{}); }

void fail_dead_reference(const char* what) {
    log_error(std::string("use of a destroyed or unwired reference: ") + what);
    // abort need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

// ---------------------------------------------------------------- Component

Component::Component(const Component& o) : enabled_(o.enabled_) {}

// The flag falls before the members are destroyed, so a Ref read while the calls and coroutine
// frames are torn down already gives null.
Component::~Component() {
    life_->alive = false;
    // Coroutine frames are destroyed with `sequences_`; calls with `calls_`.
}

const std::string& Component::name() const { return object_->name(); }

void Component::set_enabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Outside a registered, active object only the flag changes; no engine step is due for it now.
    if (!object_ || !object_->registered_ || !object_->active_in_hierarchy()) return;
    Engine& e = object_->engine();
    if (enabled) {
        e.activate_component(*this);
    } else {
        e.deactivate_component(*this);
    }
}

void Component::invoke(const std::string& name, double delay, std::function<void()> fn) {
    Engine& e = object_->engine();
    auto call = std::make_unique<TimedCall>();
    call->name = name;
    call->due = e.time() + delay;
    // The order number settles which of two calls with the same due time goes first.
    call->order = e.next_call_order();
    e.call_added(call->due);
    call->fn = std::move(fn);
    calls_.push_back(std::move(call));
    e.call_owners_.push_back(Ref<Component>(this));
}

void Component::invoke_repeating(const std::string& name, double first_delay, double rate, std::function<void()> fn) {
    invoke(name, first_delay, std::move(fn));
    // Relies on invoke having just appended its call at the back. A rate of zero or less becomes
    // one fixed step, since a negative rate would mean a single run.
    calls_.back()->rate = rate > 0 ? rate : kFixedStep;
}

void Component::cancel_invoke(const std::string& name) {
    // Calls are only marked, not erased, so a call may cancel itself or others while the list is
    // being walked.
    for (auto& c : calls_)
        if (c->name == name) c->cancelled = true;
}

void Component::cancel_invoke() {
    for (auto& c : calls_) c->cancelled = true;
}

bool Component::is_invoking(const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](auto& c) { return !c->cancelled && c->name == name; });
}

bool Component::is_invoking() const {
    return std::any_of(calls_.begin(), calls_.end(), [&](auto& c) { return !c->cancelled; });
}

SequenceId Component::start_sequence(Sequence sequence) {
    // Zero is the id returned for a sequence that was not started.
    if (!sequence.valid()) return 0;
    if (!object_ || !object_->active_in_hierarchy() || object_->destroyed()) {
        // Like a coroutine started on an inactive object: it does not run.
        log_info("sequence not started: object " + (object_ ? object_->name() : std::string("?")) + " is inactive");
        return 0;
    }
    Engine& e = object_->engine();
    auto frame = std::make_unique<SequenceFrame>();
    frame->id = e.next_sequence_id();
    frame->handle = sequence.release();
    frame->owner = this;
    // The coroutine's promise points back at its frame record. The record is on the heap, so this
    // pointer and raw hold even if sequences_ grows during the first step.
    frame->handle.promise().frame = frame.get();
    SequenceFrame* raw = frame.get();
    SequenceId id = raw->id;
    // Stored before the first step, so that the step can already find and stop its own sequence.
    sequences_.push_back(std::move(frame));
    e.register_sequence_owner(*this);
    e.sequence_started();
    // The first step runs now.
    auto life = life_;
    raw->running = true;
    raw->handle.resume();
    // The local copy of life_ keeps the flag readable after the component has gone. In that case
    // raw and every member are gone too, so nothing below may run.
    if (!life->alive) return id;  // the step destroyed its own component
    raw->running = false;
    if (raw->handle.done()) {
        raw->stopped = true;
    } else if (!raw->stopped) {
        // Reports the wake time only if the first step neither finished nor stopped its own
        // sequence.
        e.sequence_waits(raw->handle.promise().wake);
    }
    return id;
}

void Component::stop_sequence(SequenceId id) {
    for (auto& f : sequences_)
        if (f->id == id) {
            // The engine is told once for each sequence; stopping it again changes nothing. The
            // frame is kept, since the caller may be the very coroutine being stopped, and a
            // running coroutine must not be destroyed.
            if (!f->stopped && object_) object_->engine().sequence_stopped();
            f->stopped = true;
        }
}

void Component::stop_all_sequences() {
    for (auto& f : sequences_) {
        if (!f->stopped && object_) object_->engine().sequence_stopped();
        f->stopped = true;
    }
}

bool Component::sequence_running(SequenceId id) const {
    return std::any_of(sequences_.begin(), sequences_.end(),
                       [&](auto& f) { return f->id == id && !f->stopped && !f->handle.done(); });
}

int Component::running_sequences() const {
    return static_cast<int>(std::count_if(sequences_.begin(), sequences_.end(),
                                          [](auto& f) { return !f->stopped && !f->handle.done(); }));
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

// Children go first, then components, both while the name, parent and engine pointer of this
// object still exist for their destructors.
GameObject::~GameObject() {
    life_->alive = false;
    children_.clear();
    components_.clear();
}

void GameObject::set_name(std::string name) {
    // The index entry is removed while the object still has its old name, and added again under
    // the new one.
    engine_->unindex_name(*this);
    name_ = std::move(name);
    engine_->index_name(*this);
}

void GameObject::change_active(bool active) {
    bool was = active_in_hierarchy();
    active_self_ = active;
    bool now = active_in_hierarchy();
    // Switching an object below an inactive parent changes its own flag but not its effective
    // state, so the engine hears nothing.
    if (was != now && registered_) engine_->on_activation_changed(*this, now);
}

void GameObject::set_parent(GameObject* parent) {
    if (parent == parent_) {
        set_as_last_sibling();
        return;
    }
    // The walk starts at the new parent itself, so it refuses this object as its own parent as
    // well as any of its descendants.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            log_error("set_parent: " + name_ + " cannot become its own descendant");
            return;
        }
    bool was = active_in_hierarchy();
    // From here until the push below, self is the sole owner of the object. The old activity had
    // to be read before this, while parent_ still named the old parent.
    std::unique_ptr<GameObject> self = engine_->detach(*this);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
        ++parent->children_version_;
    } else {
        engine_->roots_.push_back(std::move(self));
    }
    bool now = active_in_hierarchy();
    if (was != now && registered_) engine_->on_activation_changed(*this, now);
}

int GameObject::sibling_index() const {
    const auto& list = parent_ ? parent_->children_ : engine_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::set_sibling_index(int index) {
    auto& list = parent_ ? parent_->children_ : engine_->roots_;
    if (list.empty()) return;
    // Indexes out of range go to the nearest end, which set_as_last_sibling relies on.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    // Orders are mostly set again unchanged (every hand-over re-states the
    // pawns' order): that costs one look, not a search.
    if (list[static_cast<std::size_t>(index)].get() == this) return;
    // An object usually moves a few places: look outwards from the new place.
    int from = -1;
    const int n = static_cast<int>(list.size());
    for (int d = 1; d < n && from < 0; ++d) {
        if (index + d < n && list[static_cast<std::size_t>(index + d)].get() == this) from = index + d;
        else if (index - d >= 0 && list[static_cast<std::size_t>(index - d)].get() == this) from = index - d;
    }
    if (from < 0) return;
    // Only a parent has a version to raise; the root list has none here.
    if (parent_) ++parent_->children_version_;
    if (index < from) {
        // Rotating shifts the objects in between by one place and keeps their order. In A B C D,
        // moving D from 3 to 1 gives A D B C; the other branch, moving A from 0 to 2, gives B C A
        // D.
        std::rotate(list.begin() + index, list.begin() + from, list.begin() + from + 1);
    } else {
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + index + 1);
    }
}

bool GameObject::permute_children(int first, std::span<const std::uint8_t> from) {
    const std::size_t n = from.size();
    // The places are marked in one 64-bit word and held has 64 slots, so a longer list is refused.
    if (first < 0 || n > 64 || static_cast<std::size_t>(first) + n > children_.size()) return false;
    std::uint64_t named = 0;
    bool moves = false;
    for (std::size_t j = 0; j < n; ++j) {
        const std::uint64_t bit = std::uint64_t{1} << from[j];
        if (from[j] >= n || (named & bit)) return false;
        named |= bit;
        moves = moves || from[j] != j;
    }
    // An order that already stands counts as success and leaves the version alone, so callers
    // comparing it see no change.
    if (!moves) return true;
    std::array<GameObject*, 64> held;
    auto slice = children_.begin() + first;
    // All pointers are released before any is put back, so no reset below finds an old child to
    // delete. With children X Y Z and from = {2, 0, 1} the result is Z X Y.
    for (std::size_t k = 0; k < n; ++k) held[k] = slice[static_cast<std::ptrdiff_t>(k)].release();
    for (std::size_t j = 0; j < n; ++j) slice[static_cast<std::ptrdiff_t>(j)].reset(held[from[j]]);
    ++children_version_;
    return true;
}

void GameObject::set_as_last_sibling() { set_sibling_index(1 << 30); }
void GameObject::set_as_first_sibling() { set_sibling_index(0); }

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= child_count()) return nullptr;
    return children_[index].get();
}

// Takes the first child with a matching name at each level and does not go back: for "a/b", if the
// first "a" has no "b", a second "a" is not tried.
GameObject* GameObject::find_child(const std::string& path) const {
    const GameObject* at = this;
    std::size_t begin = 0;
    while (at) {
        std::size_t slash = path.find('/', begin);
        std::string part = path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (slash == std::string::npos) return const_cast<GameObject*>(next);
        at = next;
        begin = slash + 1;
    }
    return nullptr;
}

// A child's whole subtree is searched before its next sibling, so a deep match can win over a
// direct child further on.
GameObject* GameObject::find_descendant(const std::string& name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (auto* d = c->find_descendant(name)) return d;
    }
    return nullptr;
}

void GameObject::set_local_position(Vec3 p) {
    engine_->cancel_move_tweens(*this);
    position_ = p;
}

void GameObject::set_local_euler(Vec3 e) { euler_ = e; }
void GameObject::set_local_scale(Vec3 s) { scale_ = s; }

// Builds the matrix anew on each call. A y turn of 180 degrees makes cy -1 and r00 -1, a
// left-right mirror; an x turn of 180 makes r11 -1, an upside-down one.
Affine GameObject::local_matrix() const {
    // The x and y Euler turns only matter for how they flip the plane; the 2D
    // part of the full rotation (z first, then x, then y) gives exactly that.
    float cx = std::cos(euler_.x * kDegToRad), sx = std::sin(euler_.x * kDegToRad);
    float cy = std::cos(euler_.y * kDegToRad), sy = std::sin(euler_.y * kDegToRad);
    float cz = std::cos(euler_.z * kDegToRad), sz = std::sin(euler_.z * kDegToRad);
    // R = Ry * Rx * Rz, top-left 2x2.
    float r00 = cy * cz + sy * sx * sz;
    float r01 = -cy * sz + sy * sx * cz;
    float r10 = cx * sz;
    float r11 = cx * cz;
    Affine m;
    m.a = r00 * scale_.x;
    m.b = r10 * scale_.x;
    m.c = r01 * scale_.y;
    m.d = r11 * scale_.y;
    m.tx = position_.x;
    m.ty = position_.y;
    return m;
}

Affine GameObject::world_matrix() const {
    Affine m = local_matrix();
    // Goes from the object up to its root, putting each parent on the left, so the cost grows with
    // the depth.
    for (const GameObject* p = parent_; p; p = p->parent_) m = p->local_matrix() * m;
    return m;
}

Vec3 GameObject::world_position() const {
    if (!parent_) return position_;
    Vec2 w = parent_->world_matrix().apply(position_.x, position_.y);
    // Parents act on x and y only; z is passed through as the local value.
    return {w.x, w.y, position_.z};
}

void GameObject::set_world_position(Vec3 p) {
    if (!parent_) {
        set_local_position(p);
        return;
    }
    // Under a parent scaled to zero the inverse is all zeros, and the object lands at local (0,
    // 0). Like any direct move, this cancels the move tweens.
    Vec2 l = parent_->world_matrix().inverse().apply(p.x, p.y);
    set_local_position({l.x, l.y, p.z});
}

Component* GameObject::component_by_type(const std::string& type_name) const {
    for (auto& c : components_)
        if (type_name == c->type_name()) return c.get();
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    // The owner is set before activation, because lifecycle steps may call object().
    component->object_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    // In an unregistered or inactive object, or while the engine is building, the component is
    // only stored here and not activated.
    if (registered_ && !engine_->building_ && active_in_hierarchy()) {
        engine_->activate_component(c);
    }
}

}  // namespace platform
