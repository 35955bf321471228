#pragma once
// The player's profile in the menu, in the smallest form the menu start-up
// needs: the balance shown on later menu starts and the avatar copied for the
// owner's picker. The guest profile, the commits and the uploads come with
// the profile.
#include "platform/engine.h"
#include "platform/ui.h"

class playerprefandintialstartup : public platform::ComponentOf<playerprefandintialstartup> {
public:
    LUDO_COMPONENT(playerprefandintialstartup);

    platform::Ref<platform::Text> coins_earned;  // the top bar's balance
    // The avatar number the owner's picker starts from (the picker's `ownerav`).
    int ownerav = 0;

    // Later menu starts: shows the stored balance.
    void reload();
    // Copies the stored "avatarselectedis" for the owner's picker.
    void avatar_sel();
    // The guest entry's own part: shows the stored balance.
    void enter_as_guest();

    void describe(platform::Fields& f) const override;

private:
    void show_balance();
};
