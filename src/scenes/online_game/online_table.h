#pragma once
// Scene 2's table over the board: the search panel with its four frames, the
// bet markers, the pot and the countdown, the avatar panels and names on the
// seats' panels, the chat and gift objects and bubbles of each seat, and the
// profile-details buttons with their popup. All of it is wired to the
// scene's `ludoserver`; the controller lays it out at scene start.
#include "platform/core/engine.h"
#include "scenes/game/local_game_scene.h"

namespace scenes {

void build_online_table(platform::Engine& engine, LocalGameScene& scene);

}  // namespace scenes
