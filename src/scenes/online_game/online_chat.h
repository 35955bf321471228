#pragma once
// Scene 2's message panel and gift panel with the seats' chat and gift
// buttons wired to them, and the board gift's collect popup with its coin
// animation and the particle shown when the gift is paid.
#include "platform/core/engine.h"
#include "scenes/game/local_game_scene.h"

namespace scenes {

// After `build_online_table`: it wires the seats' buttons that one made.
void build_online_chat(platform::Engine& engine, LocalGameScene& scene);

}  // namespace scenes
