#pragma once
// The cups mini-game scene (build index 3): one `Shuffle` runs it.
#include "platform/core/engine.h"

namespace scenes {

inline constexpr int kMiniGameScene = 3;

void build_minigame_scene(platform::Engine& engine);

}  // namespace scenes
