#include "platform/core/engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <typeindex>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/services/dates.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"

namespace platform {

namespace {
Engine* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-6;
constexpr double kNever = std::numeric_limits<double>::infinity();

template <class Fn>
void for_each_in_tree(GameObject& o, Fn& fn) {
    fn(o);
    // Index loop: a step may add children.
    for (std::size_t i = 0; i < o.children().size(); ++i) for_each_in_tree(*o.children()[i], fn);
}

template <class Fn>
void for_each_in_tree(GameObject& o, Fn&& fn) {
    Fn f = std::forward<Fn>(fn);
    for_each_in_tree(o, f);
}

double ease_value(Tween::Ease e, double t) {
    switch (e) {
        case Tween::Ease::linear: return t;
        case Tween::Ease::out_quad: return 1 - (1 - t) * (1 - t);
        case Tween::Ease::in_out_quad: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
        case Tween::Ease::out_back: {
            const double c1 = 1.70158, c3 = c1 + 1;
            return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
        }
    }
    return t;
}
}  // namespace

double sequence_clock_time() { return g_current ? g_current->time() : 0.0; }
std::uint64_t sequence_clock_frame() { return g_current ? g_current->frame() : 0; }

// ---------------------------------------------------------------- Random

int Random::range(int lo, int hi) {
    auto it = queued_.find({lo, hi});
    if (it != queued_.end() && !it->second.empty()) {
        int v = it->second.front();
        it->second.pop_front();
        return v;
    }
    if (hi < lo) return lo;
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(gen_);
}

float Random::range_float(float lo, float hi) {
    if (hi <= lo) return lo;
    std::uniform_real_distribution<float> dist(lo, hi);
    return dist(gen_);
}

void Random::queue(int lo, int hi, std::vector<int> values) {
    auto& q = queued_[{lo, hi}];
    for (int v : values) q.push_back(v);
}

int Random::queued_count(int lo, int hi) const {
    auto it = queued_.find({lo, hi});
    return it == queued_.end() ? 0 : static_cast<int>(it->second.size());
}

// ---------------------------------------------------------------- TweenHandle

TweenHandle& TweenHandle::on_complete(std::function<void()> fn) {
    if (engine_)
        if (Tween* t = engine_->find_tween(id_)) t->on_complete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::ease(Tween::Ease e) {
    if (engine_)
        if (Tween* t = engine_->find_tween(id_)) t->ease = e;
    return *this;
}

// ---------------------------------------------------------------- Engine

Engine::Engine(EngineOptions options) : options_(std::move(options)), random_(options_.seed) {
    previous_ = g_current;
    g_current = this;
    // A game scene has a few hundred objects: the name index is not rebuilt as it fills.
    by_name_.reserve(1024);
    if (options_.store_path.empty()) {
        store_ = Store::in_memory();
    } else {
        store_ = Store::open(options_.store_path);
    }
}

Engine::~Engine() {
    // Components see their destroy step, then everything goes.
    for (auto& root : roots_) {
        for_each_in_tree(*root, [&](GameObject& o) {
            for (auto& c : o.components_) {
                if (c->enable_called_) {
                    c->enable_called_ = false;
                    c->on_disable();
                }
                if (c->awoken_) c->on_destroy();
            }
        });
    }
    tweens_.clear();
    roots_.clear();
    g_current = previous_;
}

Engine& Engine::current() {
    if (!g_current) fail_dead_reference("Engine (none is current)");
    return *g_current;
}

bool Engine::has_current() { return g_current != nullptr; }

void Engine::set_store(std::unique_ptr<Store> store) { store_ = std::move(store); }

std::string Engine::today() const {
    if (!today_.empty()) return today_;
    return iso_date(local_today());
}

void Engine::register_scene(int index, SceneBuilder builder) { builders_[index] = std::move(builder); }
bool Engine::has_scene(int index) const { return builders_.count(index) > 0; }

void Engine::load_scene(int index) {
    if (!has_scene(index)) {
        log_error("load_scene: no scene with build index " + std::to_string(index));
        return;
    }
    pending_scene_ = index;
}

void Engine::load_scene_now(int index) {
    if (!has_scene(index)) {
        log_error("load_scene: no scene with build index " + std::to_string(index));
        return;
    }
    pending_scene_.reset();
    do_scene_load(index);
}

bool Engine::keep_across_loads(GameObject& object) {
    for (auto& root : roots_)
        if (root.get() != &object && root->keep_ && root->name() == object.name() && !root->destroyed()) return false;
    if (object.parent()) object.set_parent(nullptr);
    object.keep_ = true;
    return true;
}

// ---- objects

GameObject& Engine::create(const std::string& name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, name);
    GameObject& ref = *obj;
    ref.parent_ = parent;
    ref.scene_ = building_ ? building_scene_ : active_scene_;
    if (parent) {
        parent->children_.push_back(std::move(obj));
        ++parent->children_version_;
    } else {
        roots_.push_back(std::move(obj));
    }
    index_name(ref);
    // An object joins the loaded scene at once; during a build its steps wait for the build's end.
    ref.registered_ = !building_;
    return ref;
}

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
    bool was_building = building_;
    building_ = true;  // copy the whole tree before any step runs
    std::function<GameObject&(const GameObject&, GameObject*)> copy = [&](const GameObject& src,
                                                                           GameObject* to) -> GameObject& {
        GameObject& o = create(src.name(), to);
        o.tag = src.tag;
        o.draw_hints = src.draw_hints;
        o.active_self_ = src.active_self_;
        o.position_ = src.position_;
        o.euler_ = src.euler_;
        o.scale_ = src.scale_;
        o.size = src.size;
        o.pivot = src.pivot;
        for (auto& c : src.components_) {
            auto clone = c->clone();
            clone->object_ = &o;
            o.components_.push_back(std::move(clone));
        }
        for (auto& child : src.children_) copy(*child, &o);
        return o;
    };
    GameObject& made = copy(original, parent);
    building_ = was_building;
    if (!building_) {
        std::vector<Component*> starts;
        run_creation(made, starts);
    }
    return made;
}

void Engine::destroy(GameObject& object) {
    if (object.destroy_pending_) return;
    object.destroy_pending_ = true;
    pending_destroy_.push_back(Ref<GameObject>(&object));
}

void Engine::destroy(Component& component) { pending_component_destroy_.push_back(Ref<Component>(&component)); }

void Engine::index_name(GameObject& object) { by_name_.emplace(std::string_view(object.name()), &object); }

void Engine::unindex_name(GameObject& object) {
    auto range = by_name_.equal_range(std::string_view(object.name()));
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == &object) {
            by_name_.erase(it);
            return;
        }
}

GameObject* Engine::find(const std::string& name) const {
    auto range = by_name_.equal_range(std::string_view(name));
    GameObject* only = nullptr;
    int active = 0;
    for (auto it = range.first; it != range.second; ++it) {
        GameObject* o = it->second;
        if (!o->life_->alive || !o->active_in_hierarchy()) continue;
        only = o;
        ++active;
    }
    if (active <= 1) return only;
    // Several active objects share the name: the first in tree order wins.
    std::function<GameObject*(GameObject&)> walk = [&](GameObject& o) -> GameObject* {
        if (!o.active_self()) return nullptr;
        if (o.name() == name) return &o;
        for (auto& c : o.children())
            if (auto* f = walk(*c)) return f;
        return nullptr;
    };
    for (auto& root : roots_)
        if (auto* f = walk(*root)) return f;
    return nullptr;
}

GameObject* Engine::find_any(const std::string& name) const {
    for (auto& root : roots_) {
        if (root->name() == name) return root.get();
        if (auto* d = root->find_descendant(name)) return d;
    }
    return nullptr;
}

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

std::unique_ptr<GameObject> Engine::detach(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &object) {
            auto owned = std::move(*it);
            list.erase(it);
            if (object.parent_) ++object.parent_->children_version_;
            return owned;
        }
    return nullptr;
}

// ---- lifecycle

void Engine::activate_component(Component& c) {
    auto life = c.life_;
    if (!c.awoken_) {
        c.awoken_ = true;
        // A class whose per-frame step turned out empty once has it empty for
        // every instance in this engine: those never join the update list.
        if (!no_update_types_.empty() && no_update_types_.count(std::type_index(typeid(c)))) {
            c.no_update_ = true;
        } else {
            updatable_.push_back(Ref<Component>(&c));
            c.listed_ = true;
            c.update_order_ = ++update_counter_;
        }
        c.awake();
        if (!life->alive || !c.object_->active_in_hierarchy()) return;
    }
    if (c.enabled_ && !c.enable_called_) {
        c.enable_called_ = true;
        refresh_live(c);
        c.on_enable();
        if (!life->alive) return;
        if (!c.started_ && !c.start_queued_) {
            c.start_queued_ = true;
            pending_start_.push_back(Ref<Component>(&c));
        }
    }
}

void Engine::deactivate_component(Component& c) {
    if (c.enable_called_) {
        c.enable_called_ = false;
        refresh_live(c);
        c.on_disable();
    }
}

void Engine::refresh_live(Component& c) {
    const bool live = c.listed_ && !c.no_update_ && c.enable_called_ && c.started_;
    if (live == c.live_) return;
    c.live_ = live;
    updates_changed_ = true;
    auto at = std::lower_bound(live_updates_.begin(), live_updates_.end(), c.update_order_,
                               [](const LiveUpdate& u, std::uint64_t order) { return u.order < order; });
    if (live) {
        live_updates_.insert(at, LiveUpdate{Ref<Component>(&c), c.update_order_});
    } else if (at != live_updates_.end() && at->order == c.update_order_) {
        live_updates_.erase(at);
    }
}

void Engine::run_creation(GameObject& object, std::vector<Component*>& starts) {
    for_each_in_tree(object, [&](GameObject& o) {
        o.registered_ = true;
    });
    for_each_in_tree(object, [&](GameObject& o) {
        if (!o.active_in_hierarchy() || o.destroyed()) return;
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            bool queued_before = c.start_queued_;
            activate_component(c);
            if (!queued_before && c.start_queued_) starts.push_back(&c);
        }
    });
}

void Engine::on_activation_changed(GameObject& object, bool now_active) {
    if (now_active) {
        for_each_in_tree(object, [&](GameObject& o) {
            if (!o.active_in_hierarchy() || o.destroyed()) return;
            for (std::size_t i = 0; i < o.components_.size(); ++i) activate_component(*o.components_[i]);
        });
    } else {
        for_each_in_tree(object, [&](GameObject& o) {
            if (&o != &object && !o.active_self_) return;  // was inactive already
            for (std::size_t i = 0; i < o.components_.size(); ++i) {
                Component& c = *o.components_[i];
                deactivate_component(c);
                c.stop_all_sequences();
            }
        });
    }
}

void Engine::run_starts(std::vector<Component*>& starts) {
    if (options_.reverse_start_order) std::reverse(starts.begin(), starts.end());
    std::vector<Ref<Component>> refs(starts.begin(), starts.end());
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c || c->started_) continue;
        if (!c->active_and_enabled()) continue;  // stays queued until it is enabled again
        c->started_ = true;
        refresh_live(*c);
        c->start();
    }
}

void Engine::run_pending_starts() {
    if (pending_start_.empty()) return;
    std::vector<Ref<Component>> batch;
    batch.swap(pending_start_);
    if (options_.reverse_start_order) std::reverse(batch.begin(), batch.end());
    for (auto& r : batch) {
        Component* c = r.get();
        if (!c || c->started_) continue;
        if (!c->active_and_enabled()) {
            c->start_queued_ = false;  // queued again by its next enable
            continue;
        }
        c->started_ = true;
        refresh_live(*c);
        c->start();
    }
}

bool Engine::update_step(Component& c, bool& dropped) {
    c.update();
    if (!c.no_update_) return false;
    dropped = true;
    no_update_types_.insert(std::type_index(typeid(c)));
    return true;
}

void Engine::run_updates() {
    // The pass goes as the full list would: each component in wake order, its
    // flags read when its turn comes, and none that woke during the pass. The
    // live list holds just those whose step would run; when a step changes it,
    // the rest of the pass walks the full list from there.
    const std::size_t listed = updatable_.size();
    bool dropped = false;
    updates_changed_ = false;
    for (std::size_t i = 0; i < live_updates_.size(); ++i) {
        Component* c = live_updates_[i].ref.get();
        if (!c) {
            dropped = true;
            continue;
        }
        const std::uint64_t order = live_updates_[i].order;
        if (!c->active_and_enabled()) continue;
        update_step(*c, dropped);
        if (updates_changed_) {
            run_rest_of_updates(listed, order, dropped);
            break;
        }
    }
    // Forget destroyed components and those without per-frame work, including
    // the waiting (inactive) instances of classes found to have none.
    if (dropped || listed_destroys_ != destroys_) {
        listed_destroys_ = destroys_;
        const auto gone = [this](Component* c) {
            return !c || c->no_update_ || no_update_types_.count(std::type_index(typeid(*c))) > 0;
        };
        std::erase_if(updatable_, [&](const Ref<Component>& r) {
            Component* c = r.get();
            if (!gone(c)) return false;
            if (c) c->listed_ = false;
            return true;
        });
        std::erase_if(live_updates_, [&](const LiveUpdate& u) {
            Component* c = u.ref.get();
            if (!gone(c)) return false;
            if (c) c->live_ = false;
            return true;
        });
    }
}

void Engine::run_rest_of_updates(std::size_t listed, std::uint64_t after, bool& dropped) {
    // The full list only grows during a pass, so its first `listed` entries are those the pass began with.
    std::size_t i = 0;
    while (i < listed && i < updatable_.size()) {
        const Component* c = updatable_[i].get();
        // Entries of destroyed components keep their place until the end of the pass, but not their order number.
        if (c && c->update_order_ > after) break;
        ++i;
    }
    for (; i < listed && i < updatable_.size(); ++i) {
        Component* c = updatable_[i].get();
        if (!c) {
            dropped = true;
            continue;
        }
        if (c->update_order_ <= after) continue;
        if (!c->enable_called_ || !c->started_ || !c->active_and_enabled()) continue;
        update_step(*c, dropped);
    }
}

void Engine::call_added(double due) { calls_due_ = std::min(calls_due_, due); }

void Engine::run_calls() {
    if (call_owners_.empty()) {
        calls_due_ = kNever;
        return;
    }
    // The lists are kept between frames, so a frame allocates nothing.
    std::vector<Ref<Component>>& owners = call_scratch_;
    owners.clear();
    owners.swap(call_owners_);
    std::sort(owners.begin(), owners.end(), [](auto& a, auto& b) { return a.get() < b.get(); });
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    // Due calls run in the order they fall due; calls due together in the
    // order they were set (never by where they happen to sit in memory).
    std::vector<DueCall>& due = due_scratch_;
    due.clear();
    for (auto& r : owners) {
        Component* c = r.get();
        if (!c) continue;
        for (auto& call : c->calls_)
            if (!call->cancelled && call->due <= time_ + kTimeEpsilon) due.push_back({r, call.get()});
    }
    std::sort(due.begin(), due.end(), [](const DueCall& a, const DueCall& b) {
        return a.call->due != b.call->due ? a.call->due < b.call->due : a.call->order < b.call->order;
    });
    for (auto& d : due) {
        Component* c = d.owner.get();
        if (!c || d.call->cancelled) continue;
        auto fn = d.call->fn;
        if (d.call->rate > 0) {
            d.call->due += d.call->rate;
            if (d.call->due <= time_ + kTimeEpsilon) d.call->due = time_ + d.call->rate;
            d.call->order = ++call_counter_;
        } else {
            d.call->cancelled = true;
        }
        fn();
    }
    due.clear();
    // Keep owners that still have calls; drop finished calls.
    for (auto& r : owners) {
        Component* c = r.get();
        if (!c) continue;
        std::erase_if(c->calls_, [](auto& call) { return call->cancelled; });
        if (!c->calls_.empty()) call_owners_.push_back(r);
    }
    owners.clear();
    // The earliest call still to come, for a fast clock (calls set from now on
    // lower it as they are set).
    calls_due_ = kNever;
    for (auto& r : call_owners_)
        if (Component* c = r.get())
            for (auto& call : c->calls_)
                if (!call->cancelled) calls_due_ = std::min(calls_due_, call->due);
}

void Engine::register_sequence_owner(Component& owner) {
    for (auto& r : sequence_owners_)
        if (r.get() == &owner) return;
    sequence_owners_.push_back(Ref<Component>(&owner));
}

void Engine::run_sequences() {
    in_run_sequences_ = true;
    // The note of when the waits end is taken as the pass goes: each frame as
    // the pass leaves it, and frames started meanwhile as they begin waiting.
    // A frame stopped or an object destroyed during the pass can make a frame
    // already noted go away: then the note is taken again at the end.
    pass_due_ = kNever;
    pass_every_frame_ = false;
    const std::uint64_t stops_before = sequence_stops_;
    const std::uint64_t destroys_before = destroys_;
    const auto note = [this](const Wake& w) {
        if (w.kind == Wake::Kind::seconds) {
            pass_due_ = std::min(pass_due_, w.due);
        } else {
            pass_every_frame_ = true;
        }
    };
    for (std::size_t oi = 0; oi < sequence_owners_.size(); ++oi) {
        // The list keeps the owner's life record alive until its end-of-pass
        // erase, also when a step adds owners and the list moves.
        const Life* owner = sequence_owners_[oi].life();
        Component* c = sequence_owners_[oi].get();
        if (!c) continue;
        for (std::size_t i = 0; i < c->sequences_.size(); ++i) {
            SequenceFrame* f = c->sequences_[i].get();
            if (f->running) {
                note(f->handle.promise().wake);
                continue;
            }
            if (f->stopped || f->handle.done()) {
                // Reclaimed now: nothing looks at a finished frame again.
                c->sequences_.erase(c->sequences_.begin() + static_cast<std::ptrdiff_t>(i));
                --i;
                continue;
            }
            const Wake& w = f->handle.promise().wake;
            bool ready = false;
            if (frame_ > w.after_frame) {
                switch (w.kind) {
                    case Wake::Kind::now:
                    case Wake::Kind::frame: ready = true; break;
                    case Wake::Kind::seconds: ready = time_ + kTimeEpsilon >= w.due; break;
                    case Wake::Kind::until: ready = !w.condition || w.condition(); break;
                }
            }
            if (!ready) {
                note(w);
                continue;
            }
            f->running = true;
            f->handle.resume();
            if (!owner->alive) break;  // the step destroyed the component
            f = c->sequences_[i].get();
            f->running = false;
            if (f->handle.done() || f->stopped) {
                f->stopped = true;
                c->sequences_.erase(c->sequences_.begin() + static_cast<std::ptrdiff_t>(i));
                --i;
                continue;
            }
            note(f->handle.promise().wake);
        }
    }
    if (sequence_stops_ != stops_before || destroys_ != destroys_before) {
        // Reclaim finished and stopped frames, and note when the others wake.
        pass_due_ = kNever;
        pass_every_frame_ = false;
        for (auto& r : sequence_owners_) {
            Component* c = r.get();
            if (!c) continue;
            std::erase_if(c->sequences_, [](auto& f) { return (f->stopped || f->handle.done()) && !f->running; });
            for (auto& f : c->sequences_) note(f->handle.promise().wake);
        }
    }
    // A fast clock asks for the note between frames.
    sequences_due_ = pass_due_;
    sequences_every_frame_ = pass_every_frame_;
    std::erase_if(sequence_owners_, [](auto& r) { return !r || r->sequences_.empty(); });
    in_run_sequences_ = false;
    sequences_noted_ = true;
}

void Engine::sequence_started() {
    // A sequence started outside the frame's pass is not in its note.
    if (!in_run_sequences_) sequences_noted_ = false;
}

void Engine::sequence_waits(const Wake& w) {
    // One started during the pass is noted as it begins to wait.
    if (!in_run_sequences_) return;
    if (w.kind == Wake::Kind::seconds) {
        pass_due_ = std::min(pass_due_, w.due);
    } else {
        pass_every_frame_ = true;
    }
}

// ---- tweens

TweenHandle Engine::add_tween(Tween tween) {
    tween.id = ++tween_counter_;
    tween.start = time_;
    tweens_end_ = std::min(tweens_end_, tween.start + tween.duration);
    tweens_short_ = tweens_short_ || tween.duration < 1e-3;
    std::uint64_t id = tween.id;
    tweens_.push_back(std::move(tween));
    return TweenHandle(this, id);
}

TweenHandle Engine::add_tween(Tween::Kind kind, GameObject& target, Vec3 to, double duration) {
    // Made in its place in the list: a tween is a few hundred bytes.
    Tween& t = tweens_.emplace_back();
    t.id = ++tween_counter_;
    t.start = time_;
    t.kind = kind;
    t.target.reset(&target);
    t.to = to;
    t.duration = duration;
    tweens_end_ = std::min(tweens_end_, t.start + t.duration);
    tweens_short_ = tweens_short_ || t.duration < 1e-3;
    return TweenHandle(this, t.id);
}

TweenHandle Engine::move_local(GameObject& target, Vec3 to, double duration) {
    cancel_move_tweens(target);
    return add_tween(Tween::Kind::move, target, to, duration);
}

TweenHandle Engine::move_local_x(GameObject& target, float x, double duration) {
    return add_tween(Tween::Kind::move_x, target, {x, 0, 0}, duration);
}

TweenHandle Engine::move_local_y(GameObject& target, float y, double duration) {
    return add_tween(Tween::Kind::move_y, target, {0, y, 0}, duration);
}

TweenHandle Engine::scale_to(GameObject& target, Vec3 to, double duration) {
    return add_tween(Tween::Kind::scale, target, to, duration);
}

TweenHandle Engine::rotate_to(GameObject& target, float z, double duration) {
    return add_tween(Tween::Kind::rotate_to, target, {0, 0, z}, duration);
}

TweenHandle Engine::rotate_by(GameObject& target, float z, double duration) {
    return add_tween(Tween::Kind::rotate_by, target, {0, 0, z}, duration);
}

void Engine::cancel_tweens(GameObject& target) {
    for (auto& t : tweens_)
        if (!t.cancelled && t.target.get() == &target) {
            t.cancelled = true;
            tweens_noted_ = false;
        }
}

void Engine::cancel_move_tweens(GameObject& target) {
    for (auto& t : tweens_)
        if (!t.cancelled && t.target.get() == &target &&
            (t.kind == Tween::Kind::move || t.kind == Tween::Kind::move_x || t.kind == Tween::Kind::move_y)) {
            t.cancelled = true;
            tweens_noted_ = false;
        }
}

bool Engine::is_tweening(const GameObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return !t.cancelled && t.target.get() == &target; });
}

int Engine::running_tweens() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const Tween& t) { return !t.cancelled && t.target; }));
}

Tween* Engine::find_tween(std::uint64_t id) {
    // Newest last: a handle is mostly asked about the tween just made.
    for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

Tween* Engine::tween(std::uint64_t id) {
    // The caller may change its times or cancel it.
    tweens_noted_ = false;
    return find_tween(id);
}

void Engine::apply_tween(Tween& t, double progress) {
    GameObject* o = t.target.get();
    if (!o) return;
    double e = ease_value(t.ease, progress);
    auto lerp = [&](float a, float b) { return static_cast<float>(a + (b - a) * e); };
    switch (t.kind) {
        case Tween::Kind::move:
            o->tween_set_position({lerp(t.from.x, t.to.x), lerp(t.from.y, t.to.y), lerp(t.from.z, t.to.z)});
            break;
        case Tween::Kind::move_x: {
            Vec3 p = o->local_position();
            p.x = lerp(t.from.x, t.to.x);
            o->tween_set_position(p);
            break;
        }
        case Tween::Kind::move_y: {
            Vec3 p = o->local_position();
            p.y = lerp(t.from.y, t.to.y);
            o->tween_set_position(p);
            break;
        }
        case Tween::Kind::scale:
            o->tween_set_scale({lerp(t.from.x, t.to.x), lerp(t.from.y, t.to.y), lerp(t.from.z, t.to.z)});
            break;
        case Tween::Kind::rotate_to:
        case Tween::Kind::rotate_by: {
            Vec3 r = o->local_euler();
            r.z = lerp(t.from.z, t.to.z);
            o->tween_set_euler(r);
            break;
        }
    }
}

void Engine::note_tweens() {
    // Every tween left stands, with its object: the earliest end, and whether
    // one is too short to jump over. Tweens made from now on lower the note as
    // they are made; a cancel, a change through tween() or a destroy spoils it.
    tweens_end_ = kNever;
    tweens_short_ = false;
    for (const Tween& t : tweens_) {
        tweens_end_ = std::min(tweens_end_, t.start + t.duration);
        tweens_short_ = tweens_short_ || t.duration < 1e-3;
    }
    tweens_noted_ = true;
    tweens_noted_destroys_ = destroys_;
}

void Engine::run_tweens() {
    if (tweens_.empty()) {
        note_tweens();
        return;
    }
    // The list of completions is kept between frames (a completion that runs
    // frames of its own finds it taken and makes its own).
    std::vector<std::function<void()>> completions;
    completions.swap(completions_);
    for (auto& t : tweens_) {
        if (t.cancelled) continue;
        GameObject* o = t.target.get();
        if (!o) {
            t.cancelled = true;
            continue;
        }
        if (!t.started) {
            // A tween starts from where the object stands in the frame after it was made.
            t.started = true;
            switch (t.kind) {
                case Tween::Kind::move:
                case Tween::Kind::move_x:
                case Tween::Kind::move_y: t.from = o->local_position(); break;
                case Tween::Kind::scale: t.from = o->local_scale(); break;
                case Tween::Kind::rotate_to: {
                    t.from = o->local_euler();
                    break;
                }
                case Tween::Kind::rotate_by:
                    t.from = o->local_euler();
                    t.to.z = t.from.z + t.to.z;
                    break;
            }
            if (t.kind == Tween::Kind::move_x) t.to = {t.to.x, t.from.y, t.from.z};
            if (t.kind == Tween::Kind::move_y) t.to = {t.from.x, t.to.y, t.from.z};
        }
        double progress = t.duration <= 0 ? 1.0 : std::min(1.0, (time_ - t.start) / t.duration);
        if (progress >= 1.0 - kTimeEpsilon / std::max(t.duration, 1e-3)) progress = 1.0;
        apply_tween(t, progress);
        if (progress >= 1.0) {
            t.cancelled = true;
            if (t.on_complete) completions.push_back(std::move(t.on_complete));
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.cancelled; });
    note_tweens();
    for (auto& fn : completions) fn();
    completions.clear();
    if (completions_.capacity() < completions.capacity()) completions_.swap(completions);
}

// ---- input

GameObject* Engine::hit_test(Vec2 p) const {
    GameObject* hit = nullptr;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!o.active_self() || o.destroyed()) return;
        if (o.size.x > 0 && o.size.y > 0) {
            bool takes = false;
            for (auto& c : o.components()) {
                if (!c->enabled()) continue;
                if (auto* img = dynamic_cast<Image*>(c.get())) takes = takes || img->raycast_target;
                if (auto* txt = dynamic_cast<Text*>(c.get())) takes = takes || txt->raycast_target;
                if (dynamic_cast<Button*>(c.get()) || dynamic_cast<InputField*>(c.get()) ||
                    dynamic_cast<Dropdown*>(c.get()))
                    takes = true;
            }
            if (takes) {
                Vec2 l = o.world_matrix().inverse().apply(p.x, p.y);
                float left = -o.pivot.x * o.size.x, bottom = -o.pivot.y * o.size.y;
                if (l.x >= left && l.x <= left + o.size.x && l.y >= bottom && l.y <= bottom + o.size.y) hit = &o;
            }
        }
        for (auto& c : o.children()) walk(*c);
    };
    for (auto& root : roots_) walk(*root);
    return hit;
}

namespace {
GameObject* button_owner(GameObject* o) {
    for (; o; o = o->parent())
        if (o->get<Button>() || o->get<InputField>() || o->get<Dropdown>()) return o;
    return nullptr;
}
}  // namespace

void Engine::pointer_down(Vec2 p, bool touch) {
    pointer_events_next_.push_back({PointerEvent::Phase::began, p, touch});
    pointer_held_ = true;
    pressed_.reset(button_owner(hit_test(p)));
}

void Engine::pointer_move(Vec2 p, bool touch) {
    if (!pointer_held_) return;
    pointer_events_next_.push_back({PointerEvent::Phase::moved, p, touch});
}

void Engine::pointer_up(Vec2 p, bool touch) {
    if (pointer_held_) pointer_events_next_.push_back({PointerEvent::Phase::ended, p, touch});
    pointer_held_ = false;
    GameObject* up = button_owner(hit_test(p));
    GameObject* down = pressed_.get();
    pressed_.reset();
    if (!up || up != down) return;
    selected_.reset(up);
    if (auto* b = up->get<Button>(); b && b->interactable && b->active_and_enabled()) b->click();
}

bool Engine::tap(GameObject& object) {
    if (!object.active_in_hierarchy() || object.destroyed()) return false;
    auto* b = object.get<Button>();
    if (object.size.x > 0 && object.size.y > 0) {
        Affine m = object.world_matrix();
        Vec2 centre = m.apply((0.5f - object.pivot.x) * object.size.x, (0.5f - object.pivot.y) * object.size.y);
        GameObject* top = button_owner(hit_test(centre));
        if (top && top != &object) {
            log_info("tap " + object.name() + ": covered by " + top->name());
            return false;
        }
    }
    selected_.reset(&object);
    if (!b || !b->interactable || !b->active_and_enabled()) return false;
    pressed_.reset(&object);
    b->click();
    pressed_.reset();
    return true;
}

void Engine::key_press(Key key) { keys_next_[static_cast<int>(key)] = true; }
bool Engine::key_down(Key key) const { return keys_[static_cast<int>(key)]; }
void Engine::set_key_held(Key key, bool held) {
    const int k = static_cast<int>(key);
    if (held && !held_[k]) keys_next_[k] = true;
    held_[k] = held;
}
bool Engine::key_held(Key key) const { return held_[static_cast<int>(key)] || keys_[static_cast<int>(key)]; }

void Engine::application_pause(bool paused) {
    for (auto* root : roots())
        for_each_in_tree(*root, [&](GameObject& o) {
            for (auto& c : o.components_)
                if (c->awoken_) c->on_application_pause(paused);
        });
}

void Engine::application_focus(bool focused) {
    for (auto* root : roots())
        for_each_in_tree(*root, [&](GameObject& o) {
            for (auto& c : o.components_)
                if (c->awoken_) c->on_application_focus(focused);
        });
}

// ---- the frame

void Engine::step(double dt) {
    ++frame_;
    if (options_.headless) {
        // Whole ticks of the fixed step, counted, so times never drift. The
        // nearest whole count; below one and a half it is one, and the sum
        // rounds as lround does for these sizes.
        const double q = dt / kFixedStep;
        long ticks = 1;
        if (q >= 1.5 && q < 1e15) {
            ticks = static_cast<long>(q + 0.5);
        } else if (!(q < 1.5)) {
            ticks = std::max(1L, std::lround(q));
        }
        if (time_scale_ != 1) ticks = std::lround(static_cast<double>(ticks) * time_scale_);
        ticks_ += ticks;
        time_ = static_cast<double>(ticks_) * kFixedStep;
        delta_ = static_cast<double>(ticks) * kFixedStep;
    } else {
        delta_ = dt * time_scale_;
        time_ += delta_;
    }
    keys_ = keys_next_;
    keys_next_ = {};
    pointer_events_.swap(pointer_events_next_);
    pointer_events_next_.clear();
    MainQueue::instance().drain();
    run_pending_starts();
    run_updates();
    run_calls();
    // Tweens land before sequences resume, so a step that waited for a tween's
    // length finds it at its end and the next tween starts from there.
    run_tweens();
    run_sequences();
    end_of_frame();
    if (on_frame_end) on_frame_end();
}

void Engine::run_for(double seconds) {
    long frames = std::lround(seconds / kFixedStep);
    for (long i = 0; i < frames; ++i) step(kFixedStep);
}

int Engine::pending_calls() const {
    int n = 0;
    for (auto& r : call_owners_)
        if (auto* c = r.get())
            for (auto& call : c->calls_)
                if (!call->cancelled && call->rate <= 0) ++n;
    return n;
}

int Engine::pending_sequences() const {
    int n = 0;
    for (auto& r : sequence_owners_)
        if (auto* c = r.get()) n += c->running_sequences();
    return n;
}

bool Engine::busy() const {
    return pending_calls() > 0 || pending_sequences() > 0 || running_tweens() > 0 || pending_scene_.has_value() ||
           !pending_destroy_.empty() || MainQueue::instance().outstanding() > 0 || !MainQueue::instance().empty();
}

double Engine::run_until_idle(double max_seconds) {
    double start = time_;
    auto wall_limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    MainQueue& queue = MainQueue::instance();
    // Always at least one frame, so work queued by the caller gets its turn.
    do {
        // When only replies from other threads are awaited, wait for them in real
        // time instead of running game time ahead of them.
        bool only_io = queue.outstanding() > 0 && queue.empty() && pending_calls() == 0 && running_tweens() == 0 &&
                       !pending_scene_ && pending_destroy_.empty() && !sequences_due_without_io();
        if (only_io && std::chrono::steady_clock::now() < wall_limit) queue.wait_for(0.05);
        step(kFixedStep);
    } while (busy() && time_ - start < max_seconds - kTimeEpsilon);
    return time_ - start;
}

bool Engine::sequences_due_without_io() const {
    // A sequence waiting on seconds or frames moves on by itself; one waiting on a
    // condition (an HTTP reply, a callback) needs the other thread.
    for (auto& r : sequence_owners_)
        if (auto* c = r.get())
            for (auto& f : c->sequences_) {
                if (f->stopped || f->handle.done()) continue;
                if (f->handle.promise().wake.kind != Wake::Kind::until) return true;
            }
    return false;
}

double Engine::next_wakeup_time(bool jump_tweens) const {
    if (pending_scene_.has_value() || !pending_start_.empty() || !pending_destroy_.empty()) return kNoWakeup;
    // A plain number: NaN for nothing (an optional's flag, stored as a byte
    // and read back as a word, stalls the return on some processors).
    double best = kNoWakeup;
    auto consider = [&](double t) {
        if (std::isnan(best) || t < best) best = t;
    };
    // A tween only matters where it ends: its in-between places are for the
    // eye, and a jumping clock lands it on its end all the same. One that has
    // not started yet starts on the landing frame from where its object stands,
    // which is where it would stand a frame after it was made: nothing else
    // runs in between.
    if (tweens_noted_ && tweens_noted_destroys_ == destroys_) {
        if (!tweens_.empty()) {
            if (!jump_tweens || tweens_short_) return kNoWakeup;
            consider(tweens_end_);
        }
    } else {
        for (const auto& t : tweens_) {
            if (t.cancelled || !t.target) continue;
            if (!jump_tweens || t.duration < 1e-3) return kNoWakeup;
            consider(t.start + t.duration);
        }
    }
    // Calls and sequences as the frame noted them: a call or wait that went
    // away since only makes the clock stop early, on a frame with nothing due.
    if (calls_due_ < kNever) consider(calls_due_);
    if (sequences_noted_) {
        if (sequences_every_frame_) return kNoWakeup;
        if (sequences_due_ < kNever) consider(sequences_due_);
        return best;
    }
    for (auto& r : sequence_owners_)
        if (auto* c = r.get())
            for (auto& f : c->sequences_) {
                if (f->stopped || f->handle.done()) continue;
                const Wake& w = f->handle.promise().wake;
                if (w.kind != Wake::Kind::seconds) return kNoWakeup;
                consider(w.due);
            }
    return best;
}

std::optional<double> Engine::next_wakeup(bool jump_tweens) const {
    const double t = next_wakeup_time(jump_tweens);
    if (std::isnan(t)) return std::nullopt;
    return t;
}

void Engine::end_of_frame() {
    if (!pending_component_destroy_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(pending_component_destroy_);
        ++destroys_;
        for (auto& r : batch) {
            Component* c = r.get();
            if (!c) continue;
            deactivate_component(*c);
            if (c->awoken_) c->on_destroy();
            if (!r) continue;
            auto& list = c->object_->components_;
            std::erase_if(list, [&](auto& p) { return p.get() == c; });
        }
    }
    while (!pending_destroy_.empty()) {
        std::vector<Ref<GameObject>> batch;
        batch.swap(pending_destroy_);
        for (auto& r : batch)
            if (GameObject* o = r.get()) finish_destroy(*o);
    }
    if (pending_scene_) {
        int index = *pending_scene_;
        pending_scene_.reset();
        do_scene_load(index);
    }
}

void Engine::finish_destroy(GameObject& object) {
    if (!object.life_->alive) return;
    ++destroys_;
    // Disable and destroy steps for the whole subtree first, then free it.
    for_each_in_tree(object, [&](GameObject& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            deactivate_component(c);
            c.stop_all_sequences();
            c.cancel_invoke();
            if (c.awoken_) c.on_destroy();
        }
    });
    for_each_in_tree(object, [&](GameObject& o) {
        o.life_->alive = false;
        for (auto& c : o.components_) c->life_->alive = false;
        unindex_name(o);
    });
    if (selected_.get() == &object) selected_.reset();
    auto owned = detach(object);
    // `owned` frees the subtree here; coroutine frames go with their components.
}

void Engine::do_scene_load(int index) {
    // Every object not kept across loads goes, with its destroy steps.
    std::vector<GameObject*> doomed;
    for (auto& root : roots_)
        if (!root->keep_) doomed.push_back(root.get());
    for (auto* o : doomed) finish_destroy(*o);
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.target; }),
                  tweens_.end());
    std::erase_if(pending_start_, [](auto& r) { return !r; });
    std::erase_if(updatable_, [](auto& r) { return !r; });
    std::erase_if(live_updates_, [](auto& u) { return !u.ref; });
    // A load from inside a sequence's step leaves the list to the pass that
    // walks it (it holds the owners' life records until its end).
    if (!in_run_sequences_) std::erase_if(sequence_owners_, [](auto& r) { return !r; });
    std::erase_if(call_owners_, [](auto& r) { return !r; });

    active_scene_ = index;
    std::size_t first_new = roots_.size();
    building_ = true;
    building_scene_ = index;
    builders_.at(index)(*this);
    building_ = false;

    // Creation steps of the whole scene, then its scene-start steps.
    std::vector<Ref<GameObject>> made;
    for (std::size_t i = first_new; i < roots_.size(); ++i) made.push_back(Ref<GameObject>(roots_[i].get()));
    std::vector<Component*> starts;
    for (auto& r : made)
        if (GameObject* o = r.get()) run_creation(*o, starts);
    // Starts made by this load run now; the others keep their queue place.
    std::erase_if(pending_start_, [&](auto& r) {
        return std::find(starts.begin(), starts.end(), r.get()) != starts.end();
    });
    run_starts(starts);
}

}  // namespace platform
