/*
 * Shows either the sign-in prompt or the friends list, following the shared sign-in flag.
 */
#include "game/menu/FriendsPopupSignIn.h"

#include "game/social/FacebookScript.h"

using namespace platform;

void FriendsPopupSignIn::on_enable() { show_sign_in_state(); }

void FriendsPopupSignIn::update() {
    if (FacebookScript::logged_in != shown_signed_in_) show_sign_in_state();
}

void FriendsPopupSignIn::show_sign_in_state() {
    // Recorded before either object is tested, so a missing object does not make update() repeat
    // this call.
    shown_signed_in_ = FacebookScript::logged_in;
    if (GameObject* o = friendlistfacebooklogin.get()) o->set_active(!shown_signed_in_);
    if (GameObject* o = frienlistscrollview.get()) o->set_active(shown_signed_in_);
}

void FriendsPopupSignIn::describe(Fields& f) const { f("shown_signed_in", shown_signed_in_); }
