#pragma once
// The avatar pickers of the lobby: one per seat colour of the local set-up,
// each storing its seat's avatar number (1..8) and showing it on the seat's
// button, and the owner's picker of the profile editor, which only sets a
// pending choice (`ownerav`) that the profile commit stores. The handlers
// decide by the name of the pressed face, "av1" .. "av8".
#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class avatarnumberselection : public platform::ComponentOf<avatarnumberselection> {
public:
    LUDO_COMPONENT(avatarnumberselection);

    platform::Ref<platform::GameObject> redavatarpopup, greenavatarpopup, yellowavatarpopup, blueavatarpopup;
    // The seat buttons that show each seat's avatar.
    platform::Ref<platform::GameObject> redavatar, greenavatar, yellowavatar, blueavatar;
    // The pictures of avatar numbers 1..8.
    std::array<std::string, 8> av{"avatar_1", "avatar_2", "avatar_3", "avatar_4",
                                  "avatar_5", "avatar_6", "avatar_7", "avatar_8"};

    platform::Ref<platform::GameObject> owner_avatar_edit_popup;
    platform::Ref<platform::Image> owner_avatr_edit_button;
    // The owner's avatar number chosen and not yet committed.
    int ownerav = 0;

    void red_avatar() { seat_avatar(0); }
    void green_avatar() { seat_avatar(1); }
    void yellow_avatar() { seat_avatar(2); }
    void blue_avatar() { seat_avatar(3); }
    void owner_avatar();

    // 1..8 for "av1" .. "av8", else 0.
    static int avatar_number(const std::string& pressed_name);

    void describe(platform::Fields& f) const override;

private:
    void seat_avatar(int colour);
};
