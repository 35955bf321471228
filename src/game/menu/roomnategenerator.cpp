/*
 * Takes a player from the create-or-join choice to the online scene by writing the room's details
 * to the store and then loading that scene. A creator's colour pick writes the id, mode 1, the
 * seat and the colour number together; a joiner's typed id is written with mode 2. Both ways end
 * in the same guarded load. Waking up and closing the colour or join popup remove the mode and the
 * seat, so an abandoned choice is not carried on.
 */
#include "game/menu/roomnategenerator.h"

#include "game/menu/menusetresolution.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;

namespace {

// Letters in alphabetical order; digits in the order 1..9, 0.
const std::array<std::string, 26> kLetters{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                           "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
const std::array<std::string, 10> kDigits{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};

void show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->set_active(on);
}

}  // namespace

const std::array<roomnategenerator::CreatorColour, 4>& roomnategenerator::creator_colours() {
    // The order green, red, yellow, blue is shared with the ticks array in pick() and with the row
    // numbers the header's colour handlers pass; change all three together.
    static const std::array<CreatorColour, 4> rows{{
        {"greengenerateroomid", "LLDLD", 1, 2, "GREENTICK"},
        {"redgenerateroomid", "DLLLL", 2, 1, "REDTICK"},
        {"yellowgenerateroomid", "LDLLD", 3, 3, "YELLOWTICK"},
        {"bluegenerateroomid", "LLDLD", 4, 4, "BLUETICK"},
    }};
    return rows;
}

// Each D draws a digit and any other character a letter. For "LLDLD", draws of 0, 2, 4, 25 and 9
// give "AC5Z0", since digit index 4 is "5" and index 9 is "0".
std::string roomnategenerator::make_room_id(const std::string& pattern) {
    std::string id;
    for (char p : pattern)
        id += p == 'D' ? kDigits[static_cast<std::size_t>(platform::random().range(0, 9))]
                       : kLetters[static_cast<std::size_t>(platform::random().range(0, 25))];
    return id;
}

// Removes what an earlier visit left, so privateroomcreate() refuses until a colour is picked on
// this one.
void roomnategenerator::awake() {
    store().remove("play_with_friends");
    store().remove("player_id");
}

// The balance must exceed the stake: with a stake of 500, a balance of 500 is refused and 501
// passes.
bool roomnategenerator::stake_covered() const {
    return store().get_int("online_bet_amount") < store().get_int("earned_coins");
}

void roomnategenerator::open_create_or_join() {
    show(friendspopup, false);
    show(createjoinpopup, true);
}

void roomnategenerator::create_or_join_close() {
    show(createjoinpopup, false);
    show(scrollview, true);
}

// The row must be 0 to 3, as it indexes the colour table directly. A second pick replaces the
// first completely, with a new room id.
void roomnategenerator::pick(int row) {
    const CreatorColour& c = creator_colours()[static_cast<std::size_t>(row)];
    roomname = make_room_id(c.pattern);
    std::array<std::string*, 5> symbols{&firstalpha, &secondalpha, &thirdalpha, &fourthalpha, &fifthalpha};
    // Counts on every pattern having five characters, one for each symbol field.
    for (std::size_t i = 0; i < symbols.size(); ++i) *symbols[i] = roomname.substr(i, 1);
    store().set_string("roomid", roomname);
    log_info("roomid " + roomname);
    friends = 1;
    store().set_int("play_with_friends", 1);
    playerid = c.player_id;
    store().set_int("player_id", c.player_id);
    store().set_int("selected", c.selected);
    const std::array<const Ref<GameObject>*, 4> ticks{&GREENTICK, &REDTICK, &YELLOWTICK, &BLUETICK};
    for (std::size_t i = 0; i < ticks.size(); ++i) show(*ticks[i], i == static_cast<std::size_t>(row));
    // The confirm button is enabled here, once the store holds everything the load needs.
    if (Button* b = PRIVATEROOMCREATECOLORSELECTION.get()) b->interactable = true;
}

void roomnategenerator::createdroomcoloursselectionpopup() {
    menusetresolution::isPlayerSelectedPrivateRoom = 1;
    show(createjoinpopup, false);
    if (stake_covered()) {
        show(play_with_friends_colourselection, true);
    } else {
        log_info("private room: the stake is not below the balance; no room is made");
    }
}

// The room id stays in the store; removing the mode is enough to make privateroomcreate() refuse.
void roomnategenerator::forget_choice() {
    store().remove("play_with_friends");
    store().remove("player_id");
}

void roomnategenerator::createdroomcolorselectionpopupclose() {
    show(play_with_friends_colourselection, false);
    show(createjoinpopup, true);
    forget_choice();
}

void roomnategenerator::privateroomcreate() {
    // Both are tested because the id can outlive its choice, and because mode 2 belongs to a
    // joiner, not a creator.
    if (store().get_int("play_with_friends") != 1 || store().get_string("roomid").empty()) {
        log_info("privateroomcreate: no colour picked; nothing to create");
        return;
    }
    start_load();
}

void roomnategenerator::join() {
    show(createjoinpopup, false);
    show(joinpopup, true);
}

void roomnategenerator::join_option_selected() {
    menusetresolution::isPlayerSelectedPrivateRoom = 1;
    friends = 2;
    // An unwired input field counts as an empty id, which ends below without a load.
    const std::string typed = JOINID ? JOINID->text : std::string();
    store().set_string("roomid", typed);
    store().set_int("play_with_friends", 2);
    if (typed.empty()) return;
    if (stake_covered()) {
        start_load();
    } else {
        log_info("private room: the stake is not below the balance; no join");
        show(createjoinpopup, false);
    }
}

void roomnategenerator::join_option_popup_close() {
    show(joinpopup, false);
    show(createjoinpopup, true);
    forget_choice();
}

void roomnategenerator::start_load() {
    // One load per visit, however often the button is pressed while it runs.
    if (load_started_) return;
    if (!engine().has_scene(kOnlineGameScene)) {
        log_info("private room: the online game scene is not built; the load is refused");
        return;
    }
    // Set only after the scene check, so a refused load can be tried again. Nothing in this class
    // sets it back to false.
    load_started_ = true;
    start_sequence(loadprivatescene());
}

Sequence roomnategenerator::loadprivatescene() {
    engine().load_scene_async(kOnlineGameScene);
    bool shown = false;
    while (engine().load_pending()) {
        // The loading panel goes up on the first pass only; if no load is pending by then, the
        // loop is skipped and the panel is not shown.
        if (!shown) {
            shown = true;
            show(loading, true);
            log_info("loadprivatescene");
        }
        co_await next_frame();
    }
}

void roomnategenerator::describe(Fields& f) const {
    f("roomname", roomname)("friends", friends)("playerid", playerid);
    f("firstalpha", firstalpha)("secondalpha", secondalpha)("thirdalpha", thirdalpha);
    f("fourthalpha", fourthalpha)("fifthalpha", fifthalpha)("load_started", load_started_);
}
