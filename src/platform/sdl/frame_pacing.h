#pragma once
// How long the window may sleep before the engine needs its next frame.
//
// The window never spins: while something moves every frame (a tween, a
// sequence waiting for the next frame or a condition, a scene load, a
// pulsing animator) it runs at the frame rate; otherwise it sleeps until the
// earliest timed call, sequence wait or animator frame change is due, and
// with nothing pending at all it sleeps until an input event arrives. A
// sequence waiting on a reply (an HTTP request in flight) is woken by the
// reply itself, through the main queue, and keeps no frames running.
#include <limits>

#include "platform/ui/animator.h"
#include "platform/core/engine.h"

namespace platform::sdl {

inline constexpr double kForever = std::numeric_limits<double>::infinity();

struct IdlePlan {
    // 0: the next frame is needed at the frame rate; kForever: only an event
    // (input, window, a result posted by another thread) needs one.
    double seconds = 0;
    // The engine cannot say whether objects created in the last frame still
    // wait for their scene-start step; one more frame settles that.
    bool unsure = false;
};

IdlePlan plan_idle(const Engine& engine);

// When an animator next changes what it shows (kForever: never by itself).
double animator_wait(const Animator& animator);

}  // namespace platform::sdl
