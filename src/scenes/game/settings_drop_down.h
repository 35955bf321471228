#pragma once
// The game scenes' settings drop-down under the gear button: sound, music
// and vibration, on `ButtonScript`.
#include "platform/core/engine.h"

namespace scenes {

struct LocalGameScene;

void build_settings_drop_down(platform::Engine& e, LocalGameScene& s);

}  // namespace scenes
