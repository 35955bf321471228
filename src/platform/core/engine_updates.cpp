// The per-frame steps: the full list of components that may have per-frame
// work, the live list of those whose step runs now (kept as they enable,
// disable and start), and the pass over them.
#include "platform/core/engine.h"

#include <algorithm>
#include <typeindex>

namespace platform {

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

}  // namespace platform
