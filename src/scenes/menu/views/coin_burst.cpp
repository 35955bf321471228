/*
 * Each enable restarts the flight from the middle; pieces and places are parallel lists, so
 * entries beyond the shorter one are ignored and missing pieces skipped.
 */
#include "scenes/menu/views/coin_burst.h"

namespace scenes {

using namespace platform;

void CoinBurst::on_enable() {
    Engine& e = object().engine();
    for (std::size_t i = 0; i < pieces.size() && i < places.size(); ++i) {
        GameObject* p = pieces[i].get();
        if (!p) continue;
        if (e.headless()) {
            p->set_local_position(places[i]);
            continue;
        }
        p->set_local_position({0, 0, 0});
        e.move_local(*p, places[i], 0.45).ease(Tween::Ease::out_back);
    }
}

}  // namespace scenes
