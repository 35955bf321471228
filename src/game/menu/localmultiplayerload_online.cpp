// The lobby controller's online set-up: stake, room size, colour and play,
// and the friends entry. Handlers shared by several buttons decide by the
// name of the pressed object.
#include <array>

#include "game/menu/local_setup.h"
#include "game/menu/localmultiplayerload.h"
#include "game/menu/menusetresolution.h"
#include "game/menu/roomnategenerator.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;

namespace {

// One step of the stake selector: the coins bet, and the local x the strip of amounts slides to
// for it. The offsets are not evenly spaced (699, 546 and 556 apart), so they are looked up and
// not computed from the index.
struct Stake {
    int coins;
    float strip_x;
};
constexpr std::array<Stake, 4> kStakes{{{500, 0}, {1000, -699}, {2500, -1245}, {5000, -1801}}};
constexpr float kTwoPlayersX = -4.3f, kFourPlayersX = -292.1f;

void show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->set_active(on);
}

std::string pressed_name() {
    GameObject* o = engine().selected();
    return o ? o->name() : std::string();
}

// Keeps the field and the stored key equal. OnlineNumberOfPlayerSelectionFn decides from the
// stored one, so changing only the field would leave it working from the old size.
void set_size(localmultiplayerload& l, int players) {
    l.onlinenumberofplayers = players;
    store().set_int("online_number_of_players", players);
}

void all_present() {
    for (int c = 0; c < 4; ++c) store().set_int(menu::present_key(c), 1);
}

// The comparison is strict: a stake of 500 needs at least 501 earned coins, and exactly 500 is
// refused. Both sides come from the store, so the field onlinebetamount plays no part.
bool stake_covered() { return store().get_int("online_bet_amount") < store().get_int("earned_coins"); }

}  // namespace

// Accepts any index: 2 gives 2500, while -1 and 4 give 0. The range test has to come before the
// cast, which would turn a negative index into a huge one.
int localmultiplayerload::stake_of(int index) {
    return index >= 0 && index < 4 ? kStakes[static_cast<std::size_t>(index)].coins : 0;
}

float localmultiplayerload::strip_x_of(int index) {
    return index >= 0 && index < 4 ? kStakes[static_cast<std::size_t>(index)].strip_x : 0;
}

void localmultiplayerload::onlineselected() {
    // Tested before anything is touched, so without a connection the open popups, the size and the
    // stored keys stay as they were. The flag is the last probe's answer, not a fresh request.
    if (!menusetresolution::isNetwrkConnectionActive) {
        log_info("No net connection ");
        show(noInternetPopup, true);
        start_sequence(checkInternetConnetworkpopup_off());
        return;
    }
    for (int i = 0; i < 6; ++i)
        if (GameObject* p = popup(i)) p->set_active(false);
    set_size(*this, 2);
    show(bet_amount_and_number_of_players_online, true);
}

Sequence localmultiplayerload::checkInternetConnetworkpopup_off() {
    co_await wait_seconds(kNoticeSeconds);
    show(noInternetPopup, false);
}

void localmultiplayerload::set_stake(int index) {
    switch (index) {
        case 0: online_bet_amount_500(1); break;
        case 1: online_bet_amount_1000(); break;
        case 2: online_bet_amount_2500(); break;
        case 3: online_bet_amount_5000(); break;
        default: break;
    }
}

// Serves both strips, which share the one index bet_amount_int; the sign of step decides which
// pair of button names counts. From index 1, a plus gives 2: the strip slides to -1245 and 2500 is
// stored. At index 3 a further plus returns before anything changes, as does a minus at 0.
void localmultiplayerload::step_stake(int step) {
    const std::string name = pressed_name();
    const bool random = name == (step > 0 ? "random plus" : "random minus");
    const bool friends = name == (step > 0 ? "private plus" : "private minus");
    if (!random && !friends) return;
    const int next = bet_amount_int + step;
    if (next < 0 || next > 3) return;
    bet_amount_int = next;
    if (GameObject* strip = (random ? random_bet_coins : private_bet_coins).get())
        engine().move_local_x(*strip, strip_x_of(next), kStakeSlideSeconds);
    set_stake(next);
    if (friends)
        log_info(std::string(step > 0 ? " increment bet amount " : " decrement bet amount ") +
                 std::to_string(store().get_int("online_bet_amount")));
}

void localmultiplayerload::increse_betamount() { step_stake(+1); }
void localmultiplayerload::decrease_betamount() { step_stake(-1); }

// Only a tmp of 1 writes the store. With another value the field alone becomes 500, and
// stake_covered still sees the stake stored before.
void localmultiplayerload::online_bet_amount_500(int tmp) {
    onlinebetamount = 500;
    if (tmp == 1) store().set_int("online_bet_amount", 500);
}

void localmultiplayerload::online_bet_amount_1000() {
    onlinebetamount = 1000;
    store().set_int("online_bet_amount", 1000);
}

void localmultiplayerload::online_bet_amount_2500() {
    onlinebetamount = 2500;
    store().set_int("online_bet_amount", 2500);
}

void localmultiplayerload::online_bet_amount_5000() {
    onlinebetamount = 5000;
    store().set_int("online_bet_amount", 5000);
}

// Switches between 2 and 4 only. A stored 5, left by the private-room entry, matches neither
// branch, so both buttons do nothing until another handler stores 2 or 4.
void localmultiplayerload::OnlineNumberOfPlayerSelectionFn() {
    const std::string name = pressed_name();
    const int size = store().get_int("online_number_of_players");
    float x = 0;
    int players = 0;
    if (name == "number of players minus" && size == 4) {
        x = kTwoPlayersX;
        players = 2;
    } else if (name == "number of players plus" && size == 2) {
        x = kFourPlayersX;
        players = 4;
    } else {
        return;
    }
    if (GameObject* slider = onlineNumberofplayersGameobjct.get())
        engine().move_local_x(*slider, x, kSizeSlideSeconds);
    set_size(*this, players);
}

void localmultiplayerload::onlinenumberofplayerselection_2() {
    set_size(*this, 2);
    show(bet_amount_and_number_of_players_online, false);
    show(playeronlineselection, true);
}

void localmultiplayerload::onlinenumberofplayerselection_4() {
    set_size(*this, 4);
    all_present();
    show(bet_amount_and_number_of_players_online, false);
    show(playeronlineselection, true);
}

void localmultiplayerload::onlinenumberofplayerselection_private() {
    if (!stake_covered()) {
        show_notice(notEnoughCoinsPopup);
        return;
    }
    // Size and seats are written before the room screens are looked up, so they stay changed even
    // when the lookup finds none and the notice shows.
    set_size(*this, 5);
    all_present();
    const auto rooms = engine().find_components<roomnategenerator>();
    if (rooms.empty()) {
        log_info("private room: the menu has no private-room screens");
        show_notice(notbuiltnotice);
        return;
    }
    rooms.front()->open_create_or_join();
}

// The colour counts from 1, in the order of the ticks array: 3 lights GlobalYellowClick and hides
// the other three, so at most one of them shows. Play becomes pressable last, once "selected" and
// "isonline" are stored.
void localmultiplayerload::online_colour(int colour) {
    store().set_int("selected", colour);
    store().set_int("isonline", 1);
    const std::array<const Ref<GameObject>*, 4> ticks{&GlobalRedclick, &GlobalGreenTick, &GlobalYellowClick,
                                                       &GlobalBlueClick};
    for (int c = 1; c <= 4; ++c) show(*ticks[static_cast<std::size_t>(c - 1)], c == colour);
    if (Button* play = globalPlay.get()) play->interactable = true;
}

void localmultiplayerload::onlineplay() {
    // The stake buttons do not compare the amount with the player's coins, so a stake that is too
    // high is stopped here, before the scene is looked for.
    if (!stake_covered()) {
        show_notice(notEnoughCoinsPopup);
        return;
    }
    if (!engine().has_scene(kOnlineGameScene)) {
        log_info("onlineplay: the online game scene is not built; the load is refused");
        show_notice(notbuiltnotice);
        return;
    }
    engine().load_scene_async(kOnlineGameScene);
}

void localmultiplayerload::friendselection() {
    log_info("clickedddddddddddddd");
    // Unlike in onlineselected, the popups close before the connection is tested, so they are gone
    // even when only the notice appears.
    for (int i = 0; i < 4; ++i)
        if (GameObject* p = popup(i)) p->set_active(false);
    if (!menusetresolution::isNetwrkConnectionActive) {
        log_info("No net connection ");
        show(noInternetPopup, true);
        start_sequence(checkInternetConnetworkpopup_off());
        return;
    }
    show(friendspopup, true);
    store().remove("join_id");
}

void localmultiplayerload::bet_amount_popup_close() { show(bet_amount_and_number_of_players_online, false); }

void localmultiplayerload::randomonlinemultiplayercolurselctionpopupclose() {
    show(playeronlineselection, false);
    show(scrollview, true);
}

void localmultiplayerload::friendspopupclose() {
    show(friendspopup, false);
    show(scrollview, true);
}

void localmultiplayerload::roomidpopupclose() {
    show(roomidpopup, false);
    show(scrollview, true);
}

void localmultiplayerload::show_notice(Ref<GameObject>& notice) {
    GameObject* o = notice.get();
    if (!o) return;
    o->set_active(true);
    // The callback runs 1.5 s later, when the notice may already be destroyed, so it holds a Ref
    // and asks it again instead of keeping the raw pointer.
    Ref<GameObject> target = o;
    invoke("notice " + o->name(), 1.5, [target] {
        if (GameObject* g = target.get()) g->set_active(false);
    });
}
