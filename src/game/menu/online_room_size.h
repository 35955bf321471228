#pragma once
// The online set-up's room size has one confirm place: of the two confirm
// buttons ("onlinenumberofplayerselection_2" and "_4") only the one of the
// size the slider shows is up. Opening the set-up and stepping the size go
// through here, so that the button shown and the size stored never disagree.
#include "game/menu/localmultiplayerload.h"
#include "platform/core/engine.h"

class OnlineRoomSize : public platform::ComponentOf<OnlineRoomSize> {
public:
    LUDO_COMPONENT(OnlineRoomSize);

    platform::Ref<localmultiplayerload> lml;
    platform::Ref<platform::GameObject> confirm_two, confirm_four;

    // The main menu's "online".
    void open();
    // "number of players minus" and "number of players plus".
    void step_size();

private:
    void show_confirm_of_stored_size();
};
