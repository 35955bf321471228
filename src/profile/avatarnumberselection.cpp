/*
 * Turns the pressed picture into a pending avatar number. The name comes from the engine's
 * selected object, which Button::click sets before its listeners run. No selection or another name
 * keeps the old choice but still closes the popup.
 */
#include "profile/avatarnumberselection.h"

#include "profile/avatars.h"

using namespace platform;

void avatarnumberselection::owner_avatar() {
    GameObject* pressed = engine().selected();
    const int n = pressed ? profile::avatar_number_of_name(pressed->name()) : 0;
    if (n != 0) {
        if (auto* img = owner_avatr_edit_button.get()) img->sprite = profile::avatar_sprite(n);
        ownerav = n;
    }
    if (auto* popup = owner_avatar_edit_popup.get()) popup->set_active(false);
}

void avatarnumberselection::describe(Fields& f) const { f("ownerav", ownerav); }
