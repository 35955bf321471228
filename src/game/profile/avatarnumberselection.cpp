/*
 * Turns a press on a face into an avatar number by reading the name of the engine's selected
 * object. A seat's pick is written to the store at once, while the owner's pick only goes into
 * `ownerav`, to be stored by the profile commit. Both paths close their picker even when the press
 * named no face.
 */
#include "game/profile/avatarnumberselection.h"

#include "game/menu/local_setup.h"
#include "platform/services/store.h"

using namespace platform;

int avatarnumberselection::avatar_number(const std::string& name) {
    // Exactly three characters are accepted, so "av3" gives 3, while "av0", "av9" and "av10" give
    // 0.
    if (name.size() != 3 || name[0] != 'a' || name[1] != 'v' || name[2] < '1' || name[2] > '8') return 0;
    return name[2] - '0';
}

void avatarnumberselection::seat_avatar(int colour) {
    const std::array<const Ref<GameObject>*, 4> pickers{&redavatarpopup, &greenavatarpopup, &yellowavatarpopup,
                                                        &blueavatarpopup};
    const std::array<const Ref<GameObject>*, 4> buttons{&redavatar, &greenavatar, &yellowavatar, &blueavatar};
    // `colour` must be 0..3 in the order of the two arrays above; it is not checked.
    const auto c = static_cast<std::size_t>(colour);
    GameObject* pressed = engine().selected();
    // Zero doubles as "no face pressed", which also keeps number - 1 inside `av`: "av3" shows
    // av[2], "avatar_3".
    if (const int number = pressed ? avatar_number(pressed->name()) : 0) {
        if (GameObject* button = buttons[c]->get())
            if (auto* image = button->get<Image>()) image->sprite = av[static_cast<std::size_t>(number - 1)];
        store().set_int(menu::avatar_key(colour), number);
    }
    if (GameObject* picker = pickers[c]->get()) picker->set_active(false);
}

void avatarnumberselection::owner_avatar() {
    GameObject* pressed = engine().selected();
    if (const int number = pressed ? avatar_number(pressed->name()) : 0) {
        if (auto* image = owner_avatr_edit_button.get()) image->sprite = av[static_cast<std::size_t>(number - 1)];
        ownerav = number;
    }
    if (GameObject* picker = owner_avatar_edit_popup.get()) picker->set_active(false);
}

void avatarnumberselection::describe(Fields& f) const {
    f("ownerav", ownerav);
    f("redavatarpopup", redavatarpopup)("greenavatarpopup", greenavatarpopup)("yellowavatarpopup",
                                                                              yellowavatarpopup)(
        "blueavatarpopup", blueavatarpopup);
}
