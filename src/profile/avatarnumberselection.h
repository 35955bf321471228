#pragma once
// The avatar pickers of the menu: the owner's picker of the profile editor
// sets a pending choice (`ownerav`) that only the profile commit stores.
#include "platform/engine.h"
#include "platform/ui.h"

class avatarnumberselection : public platform::ComponentOf<avatarnumberselection> {
public:
    LUDO_COMPONENT(avatarnumberselection);

    platform::Ref<platform::GameObject> owner_avatar_edit_popup;
    platform::Ref<platform::Image> owner_avatr_edit_button;
    // The owner's avatar number chosen and not yet committed.
    int ownerav = 0;

    // The owner's picker: decides by the pressed object's name "av1" .. "av8".
    void owner_avatar();

    void describe(platform::Fields& f) const override;
};
