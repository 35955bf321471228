// The components' lifecycle: creation, enable and disable steps as objects
// join the scene and change activation, the queued scene-start steps (in
// build order or reversed), and the application notifications.
#include "platform/core/engine.h"

#include <algorithm>
#include <typeindex>

#include "platform/core/engine_detail.h"

namespace platform {

using engine_detail::for_each_in_tree;

// Takes a component as far as its state allows: awake once, on_enable at each enabling, and one
// place in the start queue. The flags make repeated calls harmless. The life record is held apart
// from the component because awake() or on_enable() may destroy it, and alive must still be
// readable then.
void Engine::activate_component(Component& c) {
    auto life = c.life_;
    if (!c.awoken_) {
        // Set before awake() runs, so an activation triggered from inside it cannot run it a
        // second time.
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
        // If awake() switched its object off, the enable step is left to a later activation.
        if (!life->alive || !c.object_->active_in_hierarchy()) return;
    }
    if (c.enabled_ && !c.enable_called_) {
        // Raised before the call, so a deactivation from within on_enable() is still answered by
        // on_disable().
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

// Registers the whole tree first, so the first awake() already finds each object of it registered.
void Engine::run_creation(GameObject& object, std::vector<Component*>& starts) {
    for_each_in_tree(object, [&](GameObject& o) {
        o.registered_ = true;
    });
    for_each_in_tree(object, [&](GameObject& o) {
        if (!o.active_in_hierarchy() || o.destroyed()) return;
        // Counted by index with the size read anew each turn, since awake() may add components and
        // move the list.
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            bool queued_before = c.start_queued_;
            activate_component(c);
            // Comparing the flag before and after picks out just the components this call queued.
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
                // Sequences stop even on a component that was not enabled, as this does not depend
                // on enable_called_.
                c.stop_all_sequences();
            }
        });
    }
}

// These components also stand in pending_start_; started_ keeps the later pass from starting them
// twice.
void Engine::run_starts(std::vector<Component*>& starts) {
    if (options_.reverse_start_order) std::reverse(starts.begin(), starts.end());
    // Turned into references before any start() runs, so one destroyed by an earlier start() reads
    // as null.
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
    // The queue is taken whole, so components queued by a start() in this batch wait for the next
    // call.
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

// Components that have not had awake() are left out, so no class hears of a pause before its
// setup.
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

}  // namespace platform
