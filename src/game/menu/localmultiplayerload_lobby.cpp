// The lobby controller's side actions: the popups it opens and closes, the
// friends-list tabs, the rewarded-video payout, the mini-game entry and the
// outside links.
#include <array>

#include "game/menu/links.h"
#include "game/menu/localmultiplayerload.h"
#include "game/menu/menusetresolution.h"
#include "game/rewards/StoreNotice.h"
#include "platform/ui/animator.h"
#include "platform/core/log.h"
#include "platform/services/store.h"
#include "rules/lottery.h"

using namespace platform;

namespace {

// An unset reference or a destroyed object is skipped, so the one-line handlers below need no
// checks.
void show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->set_active(on);
}

// Gives 0 when the object or its Animator is missing, so a sequence waiting on it finishes without
// a delay instead of failing.
double state_length(const Ref<GameObject>& o) {
    const Animator* a = o ? o->get<Animator>() : nullptr;
    return a ? a->current_state_length() : 0;
}


// Strip x for each tab, in the order friend_tab numbers them: tab 0 rests at 0 and tab 2 at -2348.
// The entries must stay in step with the marks array there.
constexpr std::array<float, 4> kFriendTabX{0, -1151, -2348, -3546};
constexpr double kFriendTabSeconds = 0.15;
// The y the friends list slides to before it is switched off.
constexpr float kFriendListAway = 2562;
constexpr double kFriendListSeconds = 0.3;

}  // namespace

void localmultiplayerload::Themes() { show(theme_list_popup, true); }
void localmultiplayerload::themes_close() { show(theme_list_popup, false); }
void localmultiplayerload::help() { show(rule, true); }
void localmultiplayerload::rule_close() { show(rule, false); }
void localmultiplayerload::lobbylanguagepopupopen() { show(lobbylanguagepopup, true); }
void localmultiplayerload::lobbylanguagepopupclose() { show(lobbylanguagepopup, false); }

// With no social_signed_in callback set, the player counts as not signed in and the popup opens.
void localmultiplayerload::profileditavatarpopup() {
    if (!social_signed_in || !social_signed_in()) show(intialprofileeditpopup, true);
}

void localmultiplayerload::editprof() {
    show(profile_info, false);
    show(profile_editor, true);
    show(add_info_close_button, true);
}

void localmultiplayerload::profile_editorclose() {
    show(profile_editor, false);
    show(profile_info, true);
}

void localmultiplayerload::no_network_notice() {
    log_info("No net connection ");
    show(noInternetPopup, true);
    start_sequence(checkInternetConnetworkpopup_off());
}

// The network test comes first, so without a connection the open popups stay as they are and only
// the notice is added.
void localmultiplayerload::leaderBoard() {
    if (!menusetresolution::isNetwrkConnectionActive) {
        no_network_notice();
        return;
    }
    // Goes through popup() because an entry's object may be gone; such entries are passed over.
    for (int i = 0; i < static_cast<int>(popups.size()); ++i)
        if (GameObject* p = popup(i)) p->set_active(false);
    if (!leaderboardpopup) {
        // The leaderboard screens come with the web leaderboard.
        log_info("leaderboard: its screen is not built yet");
        show_notice(notbuiltnotice);
        return;
    }
    show(leaderboardpopup, true);
}

void localmultiplayerload::leaderboardclose() { show(leaderboardpopup, false); }

void localmultiplayerload::FriendListClose() {
    GameObject* list = friendListPopup.get();
    if (!list) return;
    // The list is switched off only when the slide ends, 0.3 seconds later. A Ref is captured, not
    // the raw pointer, because the object may be destroyed in the meantime.
    Ref<GameObject> target = list;
    engine().move_local_y(*list, kFriendListAway, kFriendListSeconds).on_complete([target] {
        if (GameObject* g = target.get()) g->set_active(false);
    });
}

// The tab indexes the table without a range check, so callers must pass 0 to 3, as the four tab
// handlers do.
void localmultiplayerload::friend_tab(int tab) {
    if (GameObject* data = friendlistdata.get())
        engine().move_local_x(*data, kFriendTabX[static_cast<std::size_t>(tab)], kFriendTabSeconds);
    const std::array<const Ref<GameObject>*, 4> marks{&challengeselected, &pendingrequestselectd, &ludofriendsselected,
                                                       &facebookfriendsselected};
    for (int i = 0; i < 4; ++i) show(*marks[static_cast<std::size_t>(i)], i == tab);
}

void localmultiplayerload::colectcoins() { show(collect_coin_popup, false); }

// Pays one reported view once: the view's hand-over key "videoRewarded"
// goes in the payment's own write, with the coins and the "Lottery" flag a
// balance above 9999 earns, so a view is paid exactly once however the app
// ends, and one not yet paid waits for the next visit. The collect button
// stays inert from the first press until the popup has gone.
void localmultiplayerload::collectrewardvideo() {
    Button* collect = RewardVideo.get();
    // Two guards against a repeated press: the button's own state, and reward_collecting_, which
    // also works when no button is wired up.
    if (collect && !collect->interactable) return;
    if (reward_collecting_) return;
    Store& s = store();
    if (s.get_int("videoRewarded") != 1) {
        log_info("collectrewardvideo: no reported view to pay");
        return;
    }
    // Removing the view's key and adding the coins belong to one transaction; split apart, an app
    // closed between them could lose the payment or pay it twice. As for the flag, 9750 coins plus
    // 250 make 10000 and earn it, while 9749 end on 9999 and do not.
    Store::Transaction paid(s);
    s.remove("videoRewarded");
    rewards::note_lottery(s, s.add_int("earned_coins", kRewardCoins));
    // A failed write returns before reward_collecting_ is set and before any sound or animation,
    // so nothing suggests a payment and the button still answers.
    if (!paid.commit()) {
        StoreNotice::payment_not_saved("rewarded video");
        return;
    }
    reward_collecting_ = true;
    if (AudioSource* sound = coincollection.get()) sound->play();
    if (collect) collect->interactable = false;
    show(rewardvideoanim, true);
    start_sequence(disablepopup(state_length(rewardvideoanim)));
}

// Ends what collectrewardvideo began. The coin text changes only after the wait, so the new total
// appears as the animation finishes. Each reference is looked up again, since objects may have
// gone during the wait.
Sequence localmultiplayerload::disablepopup(double seconds) {
    co_await wait_seconds(seconds);
    if (Text* t = coins.get()) t->text = std::to_string(store().get_int("earned_coins"));
    show(rewardvideopopup, false);
    show(rewardvideoanim, false);
    if (Button* collect = RewardVideo.get()) collect->interactable = true;
    if (AudioSource* sound = coincollection.get()) sound->stop();
    // Without this, every later press would be ignored while this component lives.
    reward_collecting_ = false;
}

// An unset noMiniGame counts as not played, so the scene is loaded. The scene is looked up first,
// and a missing one brings up a notice instead of a load.
void localmultiplayerload::PlayMiniGame() {
    const bool played_today = noMiniGame && noMiniGame();
    if (!played_today) {
        if (!engine().has_scene(kMiniGameScene)) {
            log_info("PlayMiniGame: the mini-game scene is not built; the load is refused");
            show_notice(notbuiltnotice);
            return;
        }
        engine().load_scene(kMiniGameScene);
        return;
    }
    // Already played today: the button's image is disabled and its shake started.
    // stopnogameanimation undoes both, so a change to one needs its match in the other.
    if (Image* button = minigameButton.get()) {
        button->set_enabled(false);
        if (auto* shake = button->object().get<Animator>()) shake->set_bool("nogamevibration", true);
    }
    show(comebcakanotherday, true);
    // Stays 0 without an Animator, and the notice then closes with no set delay.
    double length = 0;
    if (Image* button = minigameButton.get())
        if (auto* shake = button->object().get<Animator>()) length = shake->current_state_length();
    start_sequence(stopnogameanimation(length));
}

Sequence localmultiplayerload::stopnogameanimation(double seconds) {
    co_await wait_seconds(seconds);
    show(comebcakanotherday, false);
    if (Image* button = minigameButton.get()) {
        if (auto* shake = button->object().get<Animator>()) shake->set_bool("nogamevibration", false);
        button->set_enabled(true);
    }
}

void localmultiplayerload::moregames() { menu::open_link(menu::Link::moregames); }
void localmultiplayerload::facebook() { menu::open_link(menu::Link::facebook); }
void localmultiplayerload::Instagram() { menu::open_link(menu::Link::instagram); }
void localmultiplayerload::Twitter() { menu::open_link(menu::Link::twitter); }
void localmultiplayerload::GooglePlus() { menu::open_link(menu::Link::googleplus); }
