#include "platform/sdl/frame_pacing.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/animator.h"
#include "platform/core/main_queue.h"

namespace platform::sdl {

double animator_wait(const Animator& animator) {
    if (!animator.active_and_enabled()) return kForever;
    const AnimState* state = nullptr;
    for (const auto& s : animator.states)
        if (s.name == animator.current_state()) state = &s;
    if (!state) return kForever;
    if (state->scale_pulse > 0) return 0;
    const double t = animator.state_time();
    double wait = kForever;
    if (!state->loop && !state->next.empty()) wait = std::max(0.0, state->length - t);
    if (state->frames.size() > 1 && state->length > 0 && (state->loop || t < state->length)) {
        const double per = state->length / static_cast<double>(state->frames.size());
        const double into = std::fmod(t, per);
        wait = std::min(wait, std::max(0.0, per - into));
    }
    return wait;
}

IdlePlan plan_idle(const Engine& engine) {
    IdlePlan plan;
    const MainQueue& queue = MainQueue::instance();
    if (!queue.empty()) return plan;
    double wait = kForever;
    // A sequence waiting on a reply costs no frames: the reply comes through
    // the main queue, which wakes the loop (Window's waker) when it lands.
    if (auto due = engine.next_wakeup(/*jump_tweens=*/false, /*replies_wake=*/true)) {
        wait = std::max(0.0, *due - engine.time());
    } else if (engine.running_tweens() > 0 || engine.load_pending() || engine.pending_sequences() > 0) {
        return plan;
    } else {
        // Nothing timed: either nothing at all, or starts and destroys that the
        // next frame carries out. Results from other threads wake the window
        // through the main queue, so outstanding requests need no polling.
        plan.unsure = true;
    }
    // Only running animators change what they show; the live list holds them
    // without a walk of every object (that walk was most of an idle menu's cost).
    for (const Animator* animator : engine.running_components<Animator>()) {
        wait = std::min(wait, animator_wait(*animator));
        if (wait <= 0) break;
    }
    plan.seconds = wait;
    return plan;
}

}  // namespace platform::sdl
