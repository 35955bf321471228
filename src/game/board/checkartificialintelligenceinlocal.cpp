/*
 * Readies a game scene: waking counts the play, unlocks the die and applies the stored sound
 * setting, starting fills in the coin text in the online scene alone, and newgame loads the menu
 * scene.
 */
#include "game/board/checkartificialintelligenceinlocal.h"

#include "game/menu/menusetresolution.h"
#include "game/online/ludoserver.h"
#include "platform/services/store.h"

namespace {
constexpr int kOnlineScene = 2;
constexpr int kMenuScene = 0;
}  // namespace

void checkartificialintelligenceinlocal::awake() {
    menusetresolution::totalPlay += 1;
    // An online game may have left the die locked; a fresh game scene must be able to roll.
    ludoserver::isDiceInteractable = 0;
    int sound = platform::store().get_int("Sound");
    // A stored 0 mutes the three sources and 1 unmutes them; other values leave each mute flag as
    // it was.
    if (sound == 1 || sound == 0)
        for (auto* source : {diceclick.get(), pawnmovement.get(), sixsound.get()})
            if (source) source->mute = sound == 0;
}

void checkartificialintelligenceinlocal::start() {
    if (platform::engine().active_scene() != kOnlineScene) return;
    if (auto* t = COINS.get()) t->text = std::to_string(platform::store().get_int("earned_coins"));
}

void checkartificialintelligenceinlocal::newgame() { platform::engine().load_scene(kMenuScene); }

void checkartificialintelligenceinlocal::describe(platform::Fields& f) const {
    // A source that is not wired is reported as muted.
    f("diceclick_muted", diceclick ? diceclick->mute : true)("pawnmovement_muted",
                                                             pawnmovement ? pawnmovement->mute : true);
    f("sixsound_muted", sixsound ? sixsound->mute : true);
}
