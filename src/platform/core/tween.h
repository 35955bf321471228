#pragma once
// A tween as the engine keeps it, and the handle a caller gets back to set
// its ease and what runs when it lands. The engine makes and runs them
// (engine_tweens.cpp).
#include <cstdint>
#include <functional>

#include "platform/core/object.h"

namespace platform {

class Engine;

// A move, scale or turn of an object over a duration.
struct Tween {
    enum class Kind { move, move_x, move_y, scale, rotate_to, rotate_by };
    enum class Ease { linear, out_quad, in_out_quad, out_back };
    std::uint64_t id = 0;
    Kind kind = Kind::move;
    Ref<GameObject> target;
    Vec3 from{}, to{};
    double start = 0, duration = 0;
    Ease ease = Ease::linear;
    std::function<void()> on_complete;
    bool started = false;
    bool cancelled = false;
};

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Engine* e, std::uint64_t id) : engine_(e), id_(id) {}
    TweenHandle& on_complete(std::function<void()> fn);
    TweenHandle& ease(Tween::Ease e);
    std::uint64_t id() const { return id_; }

private:
    Engine* engine_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace platform
