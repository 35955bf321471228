/*
 * Builds what a friends room adds to the online scene: the panel where a joiner picks a colour,
 * the creator's start button and the notice for a room that was not found. Presses go to
 * `ludoserver`, except the colour panel's close button, which goes to the in-game menu's
 * `ButtonScript`. The start button hangs beside the room id inside the search panel, so the online
 * table has to be built first. Join and start both begin disabled, and their pointers are stored
 * so that the controller can enable them.
 */
#include "scenes/online_game/online_private.h"

#include <array>
#include <string>

#include "game/localisation/label_keys.h"
#include "game/menu/ButtonScript.h"
#include "game/online/ludoserver.h"
#include "rules/colours.h"
#include "rules/online_numberings.h"
#include "scenes/kit/kit.h"

namespace scenes {

using platform::Button;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;
namespace loc = localisation;

namespace {

constexpr platform::Color kInkOnCard{0.16f, 0.18f, 0.26f, 1};
using L = ludoserver;

GameObject& popup(platform::Engine& e, GameObject& canvas, const std::string& name, Vec2 card) {
    GameObject& p = kit::popup_shell(e, canvas, name);
    kit::blocker(e, p, kDim).add<Button>();
    kit::image(e, p, "card", "popup", {0, 0, 0}, card, kWhite, true);
    return p;
}

void build_colour_panel(platform::Engine& e, GameObject& canvas, L& ld, ButtonScript* menu) {
    constexpr Vec2 kCard{960, 1300};
    GameObject& panel = popup(e, canvas, "colorSeletcionPopup", kCard);
    kit::label(e, panel, "colorSeletciontitle", loc::kPrivateChooseColour, {0, 560, 0}, {{820, 100}, 60, kWhite, true});
    // Seat code order; each button passes its colour's private-room seat id.
    const std::array<Vec3, 4> places{{{-200, 300, 0}, {200, 300, 0}, {-200, -40, 0}, {200, -40, 0}}};
    // Two numberings meet in this loop. The seat code, from 0, picks the place and the slot in
    // `frnds_mode_color_button`; the private-room id, from 1, is what a press sends, and id - 1 is
    // the slot in `colorSelectionOKs`. Mixing them up would show the tick on another colour's
    // button.
    for (board::Seat seat : board::kAllSeats) {
        const int code = board::seat_index(seat);
        const int id = online::private_seat_id(seat);
        const std::string word = board::colour(seat).name;
        Button& b = kit::button(e, panel, "joinColorSelection_" + word, "button_round", places[static_cast<std::size_t>(code)],
                                {260, 260});
        kit::image(e, b.object(), "pawn", "pawn_" + word, {0, 10, 0}, {150, 180});
        GameObject& tick = kit::image(e, b.object(), word + "colorSelectionOK", "check", {95, 95, 0}, {90, 90});
        tick.set_active(false);
        ld.frnds_mode_color_button[static_cast<std::size_t>(code)] = &b;
        ld.colorSelectionOKs[static_cast<std::size_t>(id - 1)] = &tick;
        b.on_click.add([r = platform::Ref<L>(&ld), id] {
            if (L* l = r.get()) l->joinColorSelection(id);
        });
    }
    // The second row: a look at the table from each colour before the pick.
    struct Row {
        const char* word;
        void (L::*fn)();
        platform::Ref<GameObject> L::*tick;
    };
    // Each entry ties a colour word to its handler and its tick field through member pointers, so
    // one loop can build all four. This order sets only where the buttons stand.
    const std::array<Row, 4> row{{{"red", &L::red_selected_for_friends, &L::redselectedforfriendstick},
                                  {"green", &L::green_selected_for_friends, &L::greenselectedforfriendstick},
                                  {"yellow", &L::yellow_selected_for_friends, &L::yellowselectedforfriendstick},
                                  {"blue", &L::blue_selected_for_friends, &L::blueselectedforfriendstick}}};
    for (std::size_t i = 0; i < row.size(); ++i) {
        const std::string word = row[i].word;
        // Buttons stand 200 apart from x = -300: yellow, with i = 2, lands at 100.
        Button& b = kit::button(e, panel, word + "_selected_for_friends", "button_round",
                                {-300 + 200.f * static_cast<float>(i), -330, 0}, {150, 150});
        kit::image(e, b.object(), "pawn", "pawn_" + word, {0, 6, 0}, {80, 100});
        GameObject& tick = kit::image(e, b.object(), word + "selectedforfriendstick", "check", {55, 55, 0}, {60, 60});
        tick.set_active(false);
        ld.*row[i].tick = &tick;
        kit::wire(b, ld, row[i].fn);
    }
    Button& ok = kit::captioned(e, panel, "JoinOk_btn", "button_green", {0, -530, 0}, {460, 140}, loc::kPrivateJoin, 60);
    // Nobody can join before the controller enables this button through `JoinOk_btn`.
    ok.interactable = false;
    kit::wire(ok, ld, &L::join_private_room);
    ld.JoinOk_btn = &ok;
    // A joiner who changes their mind leaves the room search from here.
    if (menu)
        if (GameObject* card = panel.find_child("card"))
            kit::wire(kit::button(e, panel, "closeprivateroomjoinPopup", "icon_close", kit::close_corner(*card), {100, 100}),
                      *menu, &ButtonScript::closeprivateroomjoinPopup);
    // Both fields name the same object, so hiding the panel through one hides it for the other
    // too.
    ld.colorSeletcionPopup = &panel;
    ld.join_enter_id_popup = &panel;
}

void build_no_room(platform::Engine& e, GameObject& canvas, L& ld) {
    GameObject& p = popup(e, canvas, "no_room_present_popup", {900, 480});
    kit::label(e, p, "no_room_present_message", loc::kPrivateRoomNotFound, {0, -40, 0},
               {{780, 300}, 54, kInkOnCard, true});
    ld.no_room_present_popup = &p;
}

// Adds the creator's button 150 below the room id, as its sibling rather than its child: showing
// or hiding the id row leaves the button as it was. With no room id row, or one without a parent,
// no button is made and `startTheGameBtn` is not set.
void build_start_button(platform::Engine& e, L& ld) {
    GameObject* room = ld.privateroomidgenerated.get();
    GameObject* panel = room ? room->parent() : nullptr;
    if (!panel) return;
    const Vec3 at = room->local_position();
    Button& start = kit::captioned(e, *panel, "startTheGameBtn", "button_green", {at.x, at.y - 150, 0}, {460, 130},
                              loc::kPrivateStartGame, 54);
    // Hidden and disabled are separate states, so the button must be both shown and enabled before
    // a press can start the game.
    start.interactable = false;
    start.object().set_active(false);
    kit::wire(start, ld, &L::startTheGameButton);
    ld.startTheGameBtn = &start;
}

}  // namespace

// Call this after `build_online_table`, which creates the room id row that the start button is
// placed by. Without a canvas or controller nothing is built.
void build_online_private(platform::Engine& engine, LocalGameScene& s) {
    if (!s.canvas || !s.ld) return;
    // The in-game menu and its leave question open over the search panel, so
    // a creator can share the room id, and anyone leave, while the room fills.
    if (ButtonScript* menu = s.menu ? s.menu->get<ButtonScript>() : nullptr)
        for (GameObject* o : {menu->menu_dropdown.get(), menu->leaveRoomPopup.get()})
            if (o && o->parent() == s.canvas) o->set_as_last_sibling();
    // The menu objects were raised first, dropdown before leave question, so the question lies
    // over the dropdown. The colour panel and the notice join the canvas after that and so are
    // drawn over both.
    build_start_button(engine, *s.ld);
    build_colour_panel(engine, *s.canvas, *s.ld, s.menu ? s.menu->get<ButtonScript>() : nullptr);
    build_no_room(engine, *s.canvas, *s.ld);
}

}  // namespace scenes
