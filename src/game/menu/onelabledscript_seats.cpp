// The avatar popup's refresh: only a person's seat offers an avatar button.
#include <array>

#include "game/menu/local_setup.h"
#include "game/menu/onelabledscript.h"
#include "platform/services/store.h"

using namespace platform;

// Closes the pickers, copies the stored seat set-up into the fields, clears the stored avatar keys
// and then draws the four buttons from the copied values.
void onelabledscript::seat_avatar_buttons() {
    for (auto* picker : {&red_avt_select_cmpnt, &green_avt_select_cmpnt, &yellow_avt_select_cmpnt,
                         &blue_avt_select_cmpnt})
        if (GameObject* o = picker->get()) o->set_active(false);
    Store& st = store();
    struct SeatCopy {
        int colour;
        int *bot, *human, *present;
        Ref<GameObject>* button;
    };
    // Pointers to the fields let one loop fill all twelve; the colour in each row must match its
    // fields.
    const std::array<SeatCopy, 4> seats{{
        {menu::kGreen, &greenbot, &greenhuman, &greenpresent, &green_av},
        {menu::kRed, &redbot, &redhuman, &redpresent, &red_av},
        {menu::kYellow, &yellowbot, &yellowhuman, &yellowpresent, &yellow_av},
        {menu::kBlue, &bluebot, &bluehuman, &bluepresent, &blue_av},
    }};
    for (const SeatCopy& s : seats) {
        *s.bot = st.get_int(menu::bot_key(s.colour));
        *s.human = st.get_int(menu::human_key(s.colour));
        *s.present = st.get_int(menu::present_key(s.colour));
    }
    menu::clear_avatar_keys(st);
    auto look = [](Ref<GameObject>& button, const std::string& sprite, bool interactable) {
        GameObject* o = button.get();
        if (!o) return;
        if (auto* image = o->get<Image>()) image->sprite = sprite;
        if (auto* b = o->get<Button>()) b->interactable = interactable;
    };
    // Every button is first made usable, so a seat locked on an earlier opening is freed if a
    // person now has it.
    for (const SeatCopy& s : seats) look(*s.button, dummypic, true);
    for (const SeatCopy& s : seats) {
        // The computer test comes first: bot 1 shows the robot whatever human holds, bot 0 with
        // human 0 locks the default picture, and bot 0 with human 1 stays usable.
        if (*s.bot == 1)
            look(*s.button, robotinpopup, false);
        else if (*s.human == 0)
            look(*s.button, dummypic, false);
    }
}
