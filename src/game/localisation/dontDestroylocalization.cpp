/*
 * Keeps the first holder through scene loads and lets later copies pass on their wiring before
 * they are destroyed.
 */
#include "game/localisation/dontDestroylocalization.h"

#include "game/localisation/LocalizationManager.h"

using namespace platform;

void dontDestroylocalization::awake() {
    if (!instance) {
        instance = this;
        object().engine().keep_across_loads(object());
        return;
    }
    if (instance.get() == this) return;
    auto* kept = instance->object().get<LocalizationManager>();
    auto* mine = object().get<LocalizationManager>();
    // Must come before destroy, while this copy's manager can still be read.
    if (kept && mine) kept->adopt_scene_wiring(*mine);
    object().engine().destroy(object());
}

void dontDestroylocalization::describe(Fields& f) const { f("instance", instance.get() == this); }
