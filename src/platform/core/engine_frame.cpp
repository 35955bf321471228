// The frame loop and scene loading: one `step` and what runs in it in turn,
// the end of the frame (deferred destroys, then a pending scene load), the
// scene table, running until idle, and when a fast clock may wake next.
#include "platform/core/engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/engine_detail.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"

namespace platform {

using engine_detail::for_each_in_tree;
using engine_detail::kNever;
using engine_detail::kTimeEpsilon;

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
        real_ticks_ += ticks;
        real_time_ = static_cast<double>(real_ticks_) * kFixedStep;
        if (time_scale_ != 1) ticks = std::lround(static_cast<double>(ticks) * time_scale_);
        ticks_ += ticks;
        time_ = static_cast<double>(ticks_) * kFixedStep;
        delta_ = static_cast<double>(ticks) * kFixedStep;
    } else {
        real_time_ += dt;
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

double Engine::next_wakeup_time(bool jump_tweens, bool replies_wake) const {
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
    // A reply wakes such a clock itself: infinity says that something waits,
    // but nothing will fall due by itself.
    if (sequences_noted_) {
        if (sequences_every_frame_ || (sequences_wait_replies_ && !replies_wake)) return kNoWakeup;
        if (sequences_wait_replies_) consider(kNever);
        if (sequences_due_ < kNever) consider(sequences_due_);
        return best;
    }
    for (auto& r : sequence_owners_)
        if (auto* c = r.get())
            for (auto& f : c->sequences_) {
                if (f->stopped || f->handle.done()) continue;
                const Wake& w = f->handle.promise().wake;
                if (w.kind == Wake::Kind::reply && replies_wake) {
                    consider(kNever);
                    continue;
                }
                if (w.kind != Wake::Kind::seconds) return kNoWakeup;
                consider(w.due);
            }
    return best;
}

std::optional<double> Engine::next_wakeup(bool jump_tweens, bool replies_wake) const {
    const double t = next_wakeup_time(jump_tweens, replies_wake);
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
