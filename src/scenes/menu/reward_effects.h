#pragma once
// The coin and star bursts of the reward screens: pieces that fly out from
// the middle each time the burst is shown, over its animator's one state.
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/animator.h"
#include "scenes/kit/kit.h"
#include "scenes/menu/views/coin_burst.h"

namespace scenes {

inline platform::GameObject& reward_burst(platform::Engine& e, platform::GameObject& parent, const std::string& name,
                                          const std::string& sprite, double length, float radius = 200,
                                          float piece = 110) {
    using namespace platform;
    GameObject& o = e.create(name, &parent);
    o.size = {radius * 2, radius * 2};
    auto& anim = o.add<Animator>();
    anim.states = {{"burst", length, false, "", {}, 0.1f}};
    anim.default_state = "burst";
    auto& fly = o.add<CoinBurst>();
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785398f + 0.39f;
        const Vec3 at{std::cos(a) * radius, std::sin(a) * radius, 0};
        GameObject& p = kit::image(e, o, name + " " + std::to_string(i + 1), sprite, at, {piece, piece});
        fly.pieces.emplace_back(&p);
        fly.places.push_back(at);
    }
    kit::image(e, o, name + " centre", sprite, {0, 0, 0}, {piece * 1.8f, piece * 1.8f});
    o.set_active(false);
    return o;
}

}  // namespace scenes
