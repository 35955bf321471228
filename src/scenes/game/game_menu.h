#pragma once
// The game scenes' menu: the drop-down under the gear button with the sound,
// music and vibration toggles, leave and replay (and, online, the room id and
// its share button), the leave confirmation and the loading overlay, all
// driven by `ButtonScript`.
#include "scenes/game/local_game_scene.h"

namespace scenes {

void build_game_menu(platform::Engine& engine, LocalGameScene& scene);

}  // namespace scenes
