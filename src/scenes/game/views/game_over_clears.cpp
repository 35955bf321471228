/*
 * Switches off each listed object that still exists when enabled.
 */
#include "scenes/game/views/game_over_clears.h"

namespace scenes {

void GameOverClears::on_enable() {
    for (auto& o : hidden)
        if (platform::GameObject* p = o.get()) p->set_active(false);
}

}  // namespace scenes
