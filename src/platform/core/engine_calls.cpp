// Timed calls: running the due ones in the order they fell due, and noting
// the earliest left for a fast clock.
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/engine_detail.h"

namespace platform {

using engine_detail::kNever;
using engine_detail::kTimeEpsilon;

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

int Engine::pending_calls() const {
    int n = 0;
    for (auto& r : call_owners_)
        if (auto* c = r.get())
            for (auto& call : c->calls_)
                if (!call->cancelled && call->rate <= 0) ++n;
    return n;
}

}  // namespace platform
