#include "scenes/game/views/die_tumble.h"

namespace scenes {

void DieTumble::on_enable() {
    object().set_local_euler({0, 0, 0});
    // The spin is undone when the roll ends, so nothing that plays reads it.
    if (platform::engine().headless()) return;
    platform::engine().rotate_by(object(), -360.0f * turns, seconds).ease(platform::Tween::Ease::out_quad);
}

void DieTumble::on_disable() {
    platform::engine().cancel_tweens(object());
    object().set_local_euler({0, 0, 0});
}

}  // namespace scenes
