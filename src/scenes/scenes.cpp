#include "scenes/scenes.h"

#include "scenes/demo_scene.h"

namespace scenes {

void register_game_scenes(platform::Engine& engine) {
    engine.register_scene(kDemoScene, build_demo_scene);
}

}  // namespace scenes
