/*
 * Outside headless runs, trades two of the four cups every 0.42 seconds while enabled; each
 * enabling first puts them back on the home row.
 */
#include "scenes/minigame/views/cup_shuffle_show.h"

#include <utility>

namespace scenes {

using platform::GameObject;
using platform::Vec3;

void CupShuffleShow::on_enable() {
    for (std::size_t i = 0; i < cups.size(); ++i)
        if (GameObject* c = cups[i].get()) c->set_local_position(home[i], 0);
    if (object().engine().headless()) return;
    invoke_repeating("swap", 0.05, 0.42, [this] { swap(); });
}

void CupShuffleShow::on_disable() { cancel_invoke("swap"); }

void CupShuffleShow::swap() {
    std::uniform_int_distribution<int> pick(0, 3);
    const int a = pick(gen_);
    int b = pick(gen_);
    // A repeated draw moves on by 1 to 3 places, so the pair differs: a = b = 2 and a third draw
    // of 1 give (2 + 1 + 1) % 4 = 0.
    if (b == a) b = (a + 1 + pick(gen_) % 3) % 4;
    GameObject* ca = cups[static_cast<std::size_t>(a)].get();
    GameObject* cb = cups[static_cast<std::size_t>(b)].get();
    if (!ca || !cb) return;
    platform::Engine& e = object().engine();
    const Vec3 pa = ca->local_position(), pb = cb->local_position();
    e.move_local(*ca, {pb.x, 0, 0}, 0.36).ease(platform::Tween::Ease::in_out_quad);
    e.move_local(*cb, {pa.x, 0, 0}, 0.36).ease(platform::Tween::Ease::in_out_quad);
    std::swap(cups[static_cast<std::size_t>(a)], cups[static_cast<std::size_t>(b)]);
}

}  // namespace scenes
