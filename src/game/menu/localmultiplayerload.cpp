/*
 * Turns lobby presses into stored seats, and loads the local game scene once those seats make a
 * game. Seat taps and the robot switch both write the human, bot and present keys; a colour counts
 * towards the OK button through its present key, whether a person or a computer holds it. Each
 * step reads the seats back from the store, so the marks on screen are display and decide nothing.
 * robo_on_bool chooses which half of robot_on_fn runs and has to be set before that call. The
 * vs-computer entry skips the taps, stores a whole line-up and joins the same guarded load.
 */
#include "game/menu/localmultiplayerload.h"

#include "game/menu/local_setup.h"
#include "game/menu/menusetresolution.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;
using menu::kBlue;
using menu::kGreen;
using menu::kRed;
using menu::kYellow;

namespace {

constexpr double kSlideSeconds = 0.15;
// The order the seat fill looks for a person.
constexpr std::array<int, 4> kFillOrder{kGreen, kRed, kYellow, kBlue};

int get(const std::string& key) { return store().get_int(key); }
void put(const std::string& key, int v) { store().set_int(key, v); }
int human(int c) { return get(menu::human_key(c)); }
int present(int c) { return get(menu::present_key(c)); }
const char* name_of(int c) { return menu::kSeatNames[static_cast<std::size_t>(c)]; }

// Accepts null, so a mark or popup that is not wired up is skipped and callers need no check of
// their own.
void show(GameObject* o, bool on) {
    if (o) o->set_active(on);
}
void show(const Ref<GameObject>& o, bool on) { show(o.get(), on); }

}  // namespace

GameObject* localmultiplayerload::popup(int index) const {
    if (index < 0 || index >= static_cast<int>(popups.size())) return nullptr;
    return popups[static_cast<std::size_t>(index)].get();
}

// The array follows the colour numbering, red 0 to blue 3, so its order must not change. A colour
// outside 0 to 3 gives nullptr, which show() ignores.
GameObject* localmultiplayerload::human_mark(int colour) const {
    const std::array<const Ref<GameObject>*, 4> marks{&red_switch_on, &green_switch_on, &yellow_switch_on,
                                                       &blue_switch_on};
    return colour >= 0 && colour < 4 ? marks[static_cast<std::size_t>(colour)]->get() : nullptr;
}

GameObject* localmultiplayerload::robo_mark(int colour) const {
    const std::array<const Ref<GameObject>*, 4> marks{&red_robo_switch_on, &green_robo_switch_on,
                                                       &yellow_robo_switch_on, &blue_robo_switch_on};
    return colour >= 0 && colour < 4 ? marks[static_cast<std::size_t>(colour)]->get() : nullptr;
}

// The reset leaves "numberOfPlayers" alone, since that key is not in its list. The rating popup
// needs a count of exactly 10 and no "rated" key, so 9 or 11 plays do not open it.
void localmultiplayerload::start() {
    // A finished or abandoned game must not leak into the next one.
    menu::setup_reset(store());
    bet_amount_int = 0;
    robo_on_bool = false;
    if (!store().has("rated") && menusetresolution::totalPlay == 10) rateus_popupopen();
}

void localmultiplayerload::Click() {
    numberOfPlayersInt = 2;
    put("numberOfPlayers", 2);
    show(playerselectionpopup, true);
}

// Places the number strip and the switch directly, without a slide, because the popup is only just
// appearing. The strip goes to x 0, the place for two players, to agree with the count stored
// here.
void localmultiplayerload::local_setup_opening() {
    numberOfPlayersInt = 2;
    put("numberOfPlayers", 2);
    if (numberOfPlayers) numberOfPlayers->set_local_position(0, 0, 0);
    menu::setup_reset(store());
    hide_marks();
    robo_on_bool = false;
    if (roboslidebar) roboslidebar->set_local_position(324.6f, -128, 0);
    put("numberOfPlayers", 2);
}

void localmultiplayerload::hide_marks() {
    for (int c = 0; c < 4; ++c) {
        show(human_mark(c), false);
        show(robo_mark(c), false);
    }
}

// Changing the size empties the seats, since a choice made for one size need not fit another. The
// reset must come before robo_off: with a person still stored in a two-player set-up, robo_off
// would seat the partner as well. The new count is stored last, so robo_off still reads the old
// one, which does no harm with nobody seated.
void localmultiplayerload::IncreaseNumberOfPlayers() {
    if (numberOfPlayersInt > 3) return;
    menu::setup_reset(store());
    hide_marks();
    robo_on_bool = false;
    robo_off();
    ++numberOfPlayersInt;
    // The strip's x for each size: 2 is at 0, 3 at -127 and 4 at -279. DecreaseNumberOfPlayers
    // repeats these numbers, so change both together.
    const float x = numberOfPlayersInt == 3 ? -127.f : numberOfPlayersInt == 4 ? -279.f : 0.f;
    if (numberOfPlayers) engine().move_local_x(*numberOfPlayers, x, kSlideSeconds);
    put("numberOfPlayers", numberOfPlayersInt);
}

void localmultiplayerload::DecreaseNumberOfPlayers() {
    if (numberOfPlayersInt <= 2) return;
    menu::setup_reset(store());
    hide_marks();
    robo_on_bool = false;
    robo_off();
    --numberOfPlayersInt;
    const float x = numberOfPlayersInt == 3 ? -127.f : numberOfPlayersInt == 4 ? -279.f : 0.f;
    if (numberOfPlayers) engine().move_local_x(*numberOfPlayers, x, kSlideSeconds);
    put("numberOfPlayers", numberOfPlayersInt);
}

// Persons and computers count alike. With "numberOfPlayers" at 3, two persons and one computer
// enable the button, while two persons alone leave it disabled.
void localmultiplayerload::enable_disable_offline_ok() {
    if (!offlineok) return;
    offlineok->interactable = menu::present_count(store()) == menu::players_wanted(get("numberOfPlayers"));
}

void localmultiplayerload::Robo_OnAndOff() {
    if (isRoboOnOrOff == 1)
        robo_on();
    else
        robo_off();
}

// Setting robo_on_bool here also freezes the seats: while it is true, seat_tap changes no person
// and only runs the fill again.
void localmultiplayerload::show_switch_on() {
    if (roboonoffindicator) roboonoffindicator->sprite = onindicator;
    if (roboslidebar && robo_on_button)
        engine().move_local(*roboslidebar, robo_on_button->local_position(), kSlideSeconds);
    robo_on_bool = true;
}

// Seats one computer in a three-player game. The human key is left alone, so the caller must pass
// a colour that no person holds.
void localmultiplayerload::fill_robot(int c) {
    show_switch_on();
    put(menu::bot_key(c), 1);
    put(menu::present_key(c), 1);
    show(robo_mark(c), true);
    enable_disable_offline_ok();
}

// Fills the free colours with computers, and seats nobody when no person has been chosen. Three
// players are handled completely here, because robot_on_fn has no fill for that size; two and four
// go on to robot_on_fn.
void localmultiplayerload::robo_on() {
    isRoboOnOrOff = 0;
    const int n = get("numberOfPlayers");
    auto any_human = [] {
        for (int c : {kGreen, kYellow, kBlue, kRed})
            if (human(c) == 1) return true;
        return false;
    };
    if (n == 3) {
        if (menu::present_count(store()) > 2) return;
        const bool r = human(kRed) == 1, g = human(kGreen) == 1, y = human(kYellow) == 1, b = human(kBlue) == 1;
        std::vector<int> fills;
        std::string who;
        // Each branch lists enough colours to reach three, and the loop skips those a person
        // holds. Yellow alone gets blue and red, making three. Yellow with red lands in the same
        // branch, where red is skipped and only blue is added. Yellow with green needs its own
        // branch, or blue and red would both join and make four.
        if (y && g) {
            who = "yellow and green", fills = {kRed};
        } else if (y) {
            who = "yellow", fills = {kBlue, kRed};
        } else if (r) {
            who = "red", fills = {kGreen, kBlue};
        } else if (g) {
            who = "green", fills = {kBlue, kRed};
        } else if (b) {
            who = "blue", fills = {kGreen, kRed};
        }
        for (int c : fills) {
            if (human(c) != 0) continue;
            log_info("Player " + who + " - " + name_of(c) + " is bot");
            fill_robot(c);
        }
        return;
    }
    if (n == 2) {
        if (!any_human()) return;
    } else {
        // With four persons there is no free colour, so the switch is not shown as on.
        bool all = true;
        for (int c = 0; c < 4; ++c) all = all && human(c) == 1;
        if (all || !any_human()) return;
    }
    show_switch_on();
    robot_on_fn();
}

// Brings the bot keys and marks into line with robo_on_bool. It is run after a switch change and
// after each seat tap, so repeating it on the same seats must give the same result.
void localmultiplayerload::robot_on_fn() {
    const int n = get("numberOfPlayers");
    auto first_human = [] {
        for (int c : kFillOrder)
            if (human(c) == 1) return c;
        return -1;
    };
    if (robo_on_bool) {
        if (n == 2) {
            // A two-player tap seats both partners as persons, so one has to give way to the
            // computer. The first in kFillOrder stays: of green and blue, green stays and blue
            // becomes the computer; of red and yellow, red stays. The human key of the partner is
            // cleared so that the colour is not both at once.
            if (const int c = first_human(); c >= 0) {
                const int p = menu::partner(c);
                put(menu::bot_key(p), 1);
                put(menu::present_key(p), 1);
                show(robo_mark(p), true);
                if (human(p) == 1) {
                    put(menu::human_key(p), 0);
                    show(human_mark(p), false);
                }
            }
        } else if (n != 3) {
            for (int c : kFillOrder) {
                const bool absent = !store().has(menu::human_key(c));
                const int h = human(c);
                if (absent || h == 0) {
                    put(menu::bot_key(c), 1);
                    put(menu::present_key(c), 1);
                    show(robo_mark(c), true);
                } else if (h == 1) {
                    put(menu::bot_key(c), 0);
                    show(robo_mark(c), false);
                }
            }
        }
        enable_disable_offline_ok();
        return;
    }
    // With the switch off, a two-player game is person against person, so the partner the computer
    // held becomes a person. This runs before the bot keys are cleared, and before robo_off drops
    // colours without a person.
    if (n == 2) {
        if (const int c = first_human(); c >= 0) set_human(menu::partner(c), true);
    }
    for (int c = 0; c < 4; ++c) {
        put(menu::bot_key(c), 0);
        show(robo_mark(c), false);
    }
    enable_disable_offline_ok();
}

// Sends the computers away. robo_on_bool must be false before robot_on_fn, or the fill would run
// again.
void localmultiplayerload::robo_off() {
    isRoboOnOrOff = 1;
    if (roboonoffindicator) roboonoffindicator->sprite = offindicator;
    if (roboslidebar && robo_off_button)
        engine().move_local(*roboslidebar, robo_off_button->local_position(), kSlideSeconds);
    robo_on_bool = false;
    robot_on_fn();
    // Colours without a person lose their present key. In a four-player set-up with green as the
    // one person, this leaves one colour present and OK is disabled. With two players, robot_on_fn
    // has already made the partner a person, so both stay.
    for (int c = 0; c < 4; ++c)
        if (human(c) == 0) put(menu::present_key(c), 0);
    enable_disable_offline_ok();
}

void localmultiplayerload::set_human(int c, bool on) {
    put(menu::human_key(c), on ? 1 : 0);
    put(menu::present_key(c), on ? 1 : 0);
    show(human_mark(c), on);
}

// What a tap does depends on the size, and it changes seats only while the switch is off. The
// closing robot_on_fn call then settles the computer seats in either state.
void localmultiplayerload::seat_tap(int x) {
    const int n = get("numberOfPlayers");
    if (!robo_on_bool) {
        if (n == 3) {
            const bool has_key = store().has(menu::human_key(x));
            if (!has_key || human(x) == 0) {
                // A fourth person is refused: if the other three colours are all present, the tap
                // does nothing until one is freed.
                bool others_full = true;
                for (int c = 0; c < 4; ++c)
                    if (c != x) others_full = others_full && present(c) != 0;
                if (!others_full) set_human(x, true);
            } else if (human(x) == 1) {
                set_human(x, false);
            }
        } else if (n == 2) {
            // Two players choose a diagonal, not a seat. Tapping red seats red and yellow and
            // clears green and blue; tapping red again changes nothing.
            if (human(x) == 0 && present(x) == 0) set_human(x, true);
            set_human(menu::partner(x), true);
            for (int c = 0; c < 4; ++c)
                if (c != x && c != menu::partner(x)) set_human(c, false);
        } else {
            set_human(x, !(human(x) != 0 || present(x) != 0));
        }
    }
    robot_on_fn();
    enable_disable_offline_ok();
}

void localmultiplayerload::enable_avatr_selection_pup() {
    show(playerselectionpopup, false);
    show(avatarpopup, true);
}

void localmultiplayerload::Click1() {
    robo_on_bool = false;
    show(avatarpopup, false);
    show(playerselectionpopup, true);
    menu::clear_avatar_keys(store());
    menu::clear_seat_keys(store());
    // The seats are gone: so are their marks, and OK with them. The switch
    // goes back to off so that what it shows is what it does.
    hide_marks();
    robo_off();
}

// The keys go before robo_off, which would otherwise find a stored person in a two-player set-up
// and seat the partner again.
void localmultiplayerload::click2() {
    robo_on_bool = false;
    menu::clear_seat_keys(store());
    menu::clear_avatar_keys(store());
    show(playerselectionpopup, false);
    robo_off();
}

// Checks the stored seats again at load time, so a load does not depend on the OK button's state.
// `who` only names the caller in the log.
bool localmultiplayerload::ready_to_load(const char* who) const {
    if (menu::seats_complete(store())) return true;
    log_info(std::string(who) + ": no local game: " + std::to_string(menu::present_count(store())) +
             " colours present for numberOfPlayers " + std::to_string(get("numberOfPlayers")));
    return false;
}

void localmultiplayerload::finalok() {
    if (!ready_to_load("finalok")) return;
    engine().load_scene(kLocalGameScene);
}

void localmultiplayerload::play_game() {
    if (!ready_to_load("play_game")) return;
    // A second press while the load is still running is ignored, so one load is started and not
    // two.
    if (loading_sequence_ && sequence_running(loading_sequence_)) return;
    loading_sequence_ = start_sequence(loadlocalscene());
}

// The loading panel appears only if the load is still pending at the first check, and is switched
// on once, not every frame.
Sequence localmultiplayerload::loadlocalscene() {
    engine().load_scene_async(kLocalGameScene);
    bool shown = false;
    while (engine().load_pending()) {
        if (!shown) {
            shown = true;
            show(loading, true);
            log_info("loadtime");
        }
        co_await next_frame();
    }
}

void localmultiplayerload::vscomputer_open() {
    show(aicolourselectionpopup, false);
    show(ainumberofplayerselectionpopup, true);
}

void localmultiplayerload::ai_size(int players) {
    ainumberofplayers = players;
    put("ainumberofplayers", players);
    show(ainumberofplayerselectionpopup, false);
    show(aicolourselectionpopup, true);
}

void localmultiplayerload::ai_colour(int colour) {
    aicolourselection = colour;
    put("aicolourselection", colour);
}

void localmultiplayerload::play_vs_computer() {
    const int players = get("ainumberofplayers"), colour = get("aicolourselection");
    const auto lineup = menu::vs_computer_lineup(players, colour);
    // The choice is checked before anything is written, so a refused one leaves the stored seats
    // as they were.
    if (!lineup) {
        log_info("vs computer: no game for ainumberofplayers " + std::to_string(players) + ", aicolourselection " +
                 std::to_string(colour));
        return;
    }
    // The line-up's reset drops the entry's two keys; the game scene reads them back.
    menu::store_lineup(store(), *lineup);
    put("ainumberofplayers", players);
    put("aicolourselection", colour);
    numberOfPlayersInt = players;
    play_game();
}

void localmultiplayerload::rateus_popupopen() { show(popup(kRateUsEntry), true); }

// A 1 restarts the play count, so the popup can come back after ten more plays. Other values close
// it and keep the count.
void localmultiplayerload::rateus_popupclose(int num) {
    if (num == 1) menusetresolution::totalPlay = 0;
    show(popup(kRateUsEntry), false);
}

void localmultiplayerload::describe(Fields& f) const {
    f("numberOfPlayersInt", numberOfPlayersInt)("robo_on_bool", robo_on_bool)("isRoboOnOrOff", isRoboOnOrOff)(
        "bet_amount_int", bet_amount_int)("ainumberofplayers", ainumberofplayers)("aicolourselection",
                                                                                   aicolourselection);
    f("offlineok", offlineok ? offlineok->object().name() : std::string())(
        "offlineok_interactable", offlineok ? offlineok->interactable : false);
    f("roboonoffindicator", roboonoffindicator ? roboonoffindicator->sprite : std::string());
    f("popups", static_cast<int>(popups.size()));
}

void SeatPopupOpening::on_enable() {
    if (auto* l = lml.get()) l->local_setup_opening();
}
