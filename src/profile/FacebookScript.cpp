/*
 * Puts the process-wide sign-in state back to signed out, with an empty id.
 */
#include "profile/FacebookScript.h"

using namespace platform;

void FacebookScript::reset_process_state() {
    logged_in = false;
    created = false;
    player_id_info.clear();
}

void FacebookScript::describe(Fields& f) const { f("logged_in", logged_in)("player_id_info", player_id_info); }
