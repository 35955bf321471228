/*
 * Lets the lobby controller act first and then reads the room size back from the store, so the
 * confirm button follows the stored value and not a count kept here.
 */
#include "game/menu/online_room_size.h"

#include "platform/services/store.h"

using namespace platform;

void OnlineRoomSize::open() {
    if (auto* l = lml.get()) l->onlineselected();
    show_confirm_of_stored_size();
}

void OnlineRoomSize::step_size() {
    if (auto* l = lml.get()) l->OnlineNumberOfPlayerSelectionFn();
    show_confirm_of_stored_size();
}

void OnlineRoomSize::show_confirm_of_stored_size() {
    // Any stored number other than 4 shows the two-player button.
    const bool four_players = store().get_int("online_number_of_players") == 4;
    if (GameObject* two = confirm_two.get()) two->set_active(!four_players);
    if (GameObject* four = confirm_four.get()) four->set_active(four_players);
}
