#include "scenes/online_game/online_game_scene.h"

#include "scenes/game/game_menu.h"
#include "scenes/game/wire_results.h"

namespace scenes {

void build_online_game_scene(platform::Engine& engine) {
    GameSceneOptions options;
    options.online = true;
    LocalGameScene s = build_game_scene(engine, options);
    results::wire_results(engine, s);
    build_game_menu(engine, s);
    check_game_scene(s);
}

}  // namespace scenes
