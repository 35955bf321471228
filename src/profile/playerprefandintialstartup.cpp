/*
 * Copies the stored coin balance into the top bar's text and the stored avatar number into
 * `ownerav`; nothing here writes to the store.
 */
#include "profile/playerprefandintialstartup.h"

#include <string>

#include "platform/log.h"
#include "platform/store.h"

using namespace platform;

void playerprefandintialstartup::show_balance() {
    // When the reference gives no text object, the balance is left unshown.
    if (Text* t = coins_earned.get()) t->text = std::to_string(store().get_int("earned_coins"));
}

void playerprefandintialstartup::reload() {
    log_info("playerprefandintialstartup: reload");
    show_balance();
}

void playerprefandintialstartup::avatar_sel() {
    ownerav = store().get_int("avatarselectedis");
    log_info("playerprefandintialstartup: avatar_sel");
}

void playerprefandintialstartup::enter_as_guest() {
    log_info("playerprefandintialstartup: enter_as_guest");
    show_balance();
}

void playerprefandintialstartup::describe(Fields& f) const { f("ownerav", ownerav); }
