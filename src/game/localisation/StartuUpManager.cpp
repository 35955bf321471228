/*
 * Checks once per frame until a localisation manager exists and reports ready, then loads the menu
 * scene; there is no time limit.
 */
#include "game/localisation/StartuUpManager.h"

#include "game/localisation/LocalizationManager.h"

using namespace platform;

void StartuUpManager::start() { start_sequence(wait_for_language()); }

Sequence StartuUpManager::wait_for_language() {
    for (;;) {
        LocalizationManager* manager = LocalizationManager::find_in_scene();
        if (manager && manager->getisready()) break;
        co_await next_frame();
    }
    engine().load_scene(kMenuScreen);
}
