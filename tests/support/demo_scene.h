#pragma once
#include "platform/core/engine.h"

namespace testsupport {

// A small scene that exercises the engine: used by the platform's tests, the
// driver's own tests and the window smoke test. Not part of the game.
inline constexpr int kDemoScene = 9;

void build_demo_scene(platform::Engine& engine);

}  // namespace testsupport
