/*
 * Gives the engine one builder per scene constant, all in a single call, so that a scene can be
 * asked for by its number afterwards.
 */
#include "scenes/scenes.h"

#include "scenes/game/local_game_scene.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/minigame/minigame_scene.h"
#include "scenes/online_game/online_game_scene.h"

namespace scenes {

void register_game_scenes(platform::Engine& engine) {
    engine.register_scene(kLocalGameScene, build_local_game_scene);
    engine.register_scene(kOnlineGameScene, build_online_game_scene);
    engine.register_scene(kMenuScene, build_menu_scene);
    engine.register_scene(kMiniGameScene, build_minigame_scene);
}

}  // namespace scenes
