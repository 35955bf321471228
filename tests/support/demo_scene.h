#pragma once
#include "platform/core/engine.h"

namespace scenes {

// A small scene that exercises the engine: used by the platform's tests, the
// driver's own tests and the window smoke test. Not part of the game.
inline constexpr int kDemoScene = 9;

void build_demo_scene(platform::Engine& engine);

}  // namespace scenes
