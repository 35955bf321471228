#pragma once
// A colour of the vs-computer colour popup is the player's whole answer: the
// colour is stored and the game starts at once, with no confirm step.
#include "game/menu/localmultiplayerload.h"
#include "platform/core/engine.h"

class VsComputerStart : public platform::ComponentOf<VsComputerStart> {
public:
    LUDO_COMPONENT(VsComputerStart);

    platform::Ref<localmultiplayerload> lml;

    // `colour` in seat order: red 0, green 1, yellow 2, blue 3; others start nothing.
    void start_as(int colour);
};
