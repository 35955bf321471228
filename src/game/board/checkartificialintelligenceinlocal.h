#pragma once
// Game-scene support: counts the game scenes created, applies the sound
// setting to the die and pawn sounds, shows the coins online, leaves to the menu.
#include "platform/media/audio.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class checkartificialintelligenceinlocal : public platform::ComponentOf<checkartificialintelligenceinlocal> {
public:
    LUDO_COMPONENT(checkartificialintelligenceinlocal);

    platform::Ref<platform::AudioSource> diceclick;
    platform::Ref<platform::AudioSource> pawnmovement;
    platform::Ref<platform::Text> COINS;
    // The six chime follows the sound setting like the roll and the hops.
    platform::Ref<platform::AudioSource> sixsound;

    void newgame();

    void describe(platform::Fields& f) const override;

protected:
    void awake() override;
    void start() override;
};
