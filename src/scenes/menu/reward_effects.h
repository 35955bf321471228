#pragma once
// The coin and star bursts of the reward screens: pieces that fly out from
// the middle each time the burst is shown, over its animator's one state.
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/animator.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace scenes {

// Moves the pieces out from the middle when shown; only the window needs it.
class CoinBurst : public platform::ComponentOf<CoinBurst> {
public:
    LUDO_COMPONENT(CoinBurst);
    std::vector<platform::Ref<platform::GameObject>> pieces;
    std::vector<platform::Vec3> places;

protected:
    void on_enable() override {
        platform::Engine& e = object().engine();
        for (std::size_t i = 0; i < pieces.size() && i < places.size(); ++i) {
            platform::GameObject* p = pieces[i].get();
            if (!p) continue;
            if (e.headless()) {
                p->set_local_position(places[i]);
                continue;
            }
            p->set_local_position({0, 0, 0});
            e.move_local(*p, places[i], 0.45).ease(platform::Tween::Ease::out_back);
        }
    }
};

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
        GameObject& p = e.create(name + " " + std::to_string(i + 1), &o);
        const Vec3 at{std::cos(a) * radius, std::sin(a) * radius, 0};
        p.set_local_position(at);
        p.size = {piece, piece};
        auto& img = p.add<Image>();
        img.sprite = sprite;
        img.raycast_target = false;
        fly.pieces.emplace_back(&p);
        fly.places.push_back(at);
    }
    GameObject& centre = e.create(name + " centre", &o);
    centre.size = {piece * 1.8f, piece * 1.8f};
    auto& img = centre.add<Image>();
    img.sprite = sprite;
    img.raycast_target = false;
    o.set_active(false);
    return o;
}

}  // namespace scenes
