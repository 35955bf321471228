#pragma once
// The online table of two in a real window, red the local seat: the table's
// probe answered by the test web service, no game server (the server's
// events are handed to the controller by the test). The scene is loaded as
// the game program starts one past the menu.
#include <string>

#include "game/localisation/LocalizationManager.h"
#include "platform/core/engine.h"
#include "platform/core/settings.h"
#include "platform/sdl/window.h"
#include "platform/services/store.h"
#include "scenes/online_game/online_game_scene.h"
#include "scenes/scenes.h"
#include "support/display.h"
#include "support/web_server.h"
#include "support/window_fixture.h"

namespace testsupport {

struct OnlineTableWindow {
    static constexpr int kWidth = 540, kHeight = 1200;

    OnlineTableWindow(const char* folder, int coins, int stake)
        : dir(folder),
          engine((prepare_window_process(dir.path()), platform::Settings::set("probe_url", probe.probe_url()),
                  windowed_engine(5))),
          window(engine, window_options<platform::sdl::WindowOptions>(kWidth, kHeight)) {
        if (!window.ok()) return;
        scenes::register_game_scenes(engine);
        platform::Store& s = engine.store();
        s.set_string(LocalizationManager::kLanguageKey, "english");
        s.set_int("earned_coins", coins);
        s.set_int("online_bet_amount", stake);
        s.set_int("online_number_of_players", 2);
        s.set_int("selected", 1);
        s.set_int("isonline", 1);
    }

    // Loads the table once the test has put what else it needs in the store.
    void load() {
        LocalizationManager::keep_for_start_past_the_menu(engine);
        engine.load_scene_now(scenes::kOnlineGameScene);
        engine.step(platform::kFixedStep);
    }

    TempDir dir;
    WebServer probe;
    platform::Engine engine;
    platform::sdl::Window window;
};

}  // namespace testsupport
