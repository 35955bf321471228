/*
 * Lights the claim buttons from stored progress, pays a claim and plays its animation.
 * AchievementButton evaluates the whole table and refreshes buttons and amounts; claim evaluates
 * one entry again, stores marker and payout together, and then starts a sequence that ends by
 * refreshing the menu from the store. Buttons, texts and rewards share one index, the entry's
 * position in the achievement table, so the arrays must keep that order.
 */
#include "game/rewards/Achievements.h"

#include "game/profile/PlayerExperience.h"
#include "game/rewards/StoreNotice.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;

namespace {

// Finds the position by pointer distance from the table's start, so the third entry gives 2. The
// argument must be a reference into the table itself; a copy would give a meaningless index.
std::size_t index_of(const profile::Achievement& a) {
    return static_cast<std::size_t>(&a - profile::achievements().data());
}

void set_interactable(const Ref<Button>& b, bool on) {
    if (Button* p = b.get()) p->interactable = on;
}

}  // namespace

void Achievements::awake() {
    // Gives reward_of an amount before anything is evaluated: a counter starts at its first tier,
    // other kinds have a single fixed reward.
    for (const auto& a : profile::achievements()) rewards[index_of(a)] = a.kind == profile::AchievementKind::counter
                                                                           ? a.tiers.front()
                                                                           : a.fixed_reward;
}

void Achievements::AchievementButton(int num) {
    // Only 0 opens the panel. start() passes 1, which refreshes the buttons without showing it.
    if (num == 0 && achievementspopup) achievementspopup->set_active(true);
    const Store& s = store();
    for (const auto& a : profile::achievements()) {
        const std::size_t i = index_of(a);
        const profile::AchievementState state = profile::evaluate(a, s);
        set_interactable(claim_buttons[i], state.clickable);
        // Without a reward in the new state, the amount and text from before are kept.
        if (!state.reward) continue;
        rewards[i] = *state.reward;
        if (Text* t = reward_texts[i].get()) t->text = std::to_string(rewards[i]);
    }
}

void Achievements::CliamAchievement() {
    // The selected object's name is the lookup key, so a claim button renamed in the scene no
    // longer matches the table and pays nothing.
    GameObject* pressed = engine().selected();
    if (!pressed) return;
    claim(pressed->name());
}

bool Achievements::claim(const std::string& claim_name) {
    const profile::Achievement* a = profile::find_by_claim(claim_name);
    if (!a) return false;
    Store& s = store();
    // Evaluated afresh from the store, because the button may have been lit by an earlier state
    // and callers can also come here without a button.
    const profile::AchievementState state = profile::evaluate(*a, s);
    if (!state.clickable || !state.reward) {
        log_info("achievements: " + claim_name + " is not claimable now, nothing paid");
        return false;
    }
    // The amount shown at the claim is the one paid, and all of it is stored
    // now, in one write: the marker, the payout and the level it completes.
    // Leaving the menu during the animation loses nothing, and a claim the
    // store refused pays nothing and stays offered.
    const int amount = *state.reward;
    // At most one of the two is non-zero: an amount of 50 gives 50 points and 0 coins for an
    // experience achievement, and the reverse otherwise.
    const int coins = a->experience ? 0 : amount;
    const int points = a->experience ? amount : 0;
    Store::Transaction paid(s);
    if (claim_name == profile::kGlobalDomination) s.add_int(a->key, 1);
    s.set_int(a->marker, 1);
    if (coins) s.add_int("earned_coins", coins);
    if (points) {
        s.add_int("exppoints", points);
        // Has to follow the line that adds the points, so that the new total is what the levels
        // are worked out from.
        profile::store_carried_levels(s);
    }
    if (!paid.commit()) {
        StoreNotice::payment_not_saved("achievements: " + claim_name);
        return false;
    }
    // Reached only after a successful commit, so a refused claim keeps its button lit.
    set_interactable(claim_buttons[index_of(*a)], false);
    anim_achievement(a->experience ? XP_achivementsclaimAnimation.get() : achivementsclaimAnimation.get(), coins, points);
    return true;
}

void Achievements::achievementsclosed() {
    if (achievementspopup) achievementspopup->set_active(false);
}

void Achievements::anim_achievement(GameObject* animObj, int coinAmount, int exp) {
    if (store().get_int("Sound") == 1)
        if (AudioSource* sound = coinsound.get()) sound->play();
    // Stays 0 without an object or Animator; the sequence is still started, so the balance is
    // refreshed anyway.
    double length = 0;
    if (animObj) {
        animObj->set_active(true);
        if (const Animator* anim = animObj->get<Animator>()) length = anim->current_state_length();
    }
    start_sequence(stopachievementanimation(length, coinAmount, exp));
}

Sequence Achievements::stopachievementanimation(double timetaken, int addcoins, int exp) {
    co_await wait_seconds(timetaken);
    // Switches off both animations, so the sequence need not know which one was played.
    if (achivementsclaimAnimation) achivementsclaimAnimation->set_active(false);
    if (XP_achivementsclaimAnimation) XP_achivementsclaimAnimation->set_active(false);
    if (AudioSource* sound = coinsound.get()) sound->stop();
    // The payout was stored at the claim; here the menu catches up with it.
    (void)addcoins;
    if (Text* t = coinstext.get()) t->text = std::to_string(store().get_int("earned_coins"));
    (void)exp;
    // Calling an empty std::function throws, so an unwired callback is skipped.
    if (expscript) expscript();
}

Button* Achievements::button_of(const std::string& claim_name) const {
    const profile::Achievement* a = profile::find_by_claim(claim_name);
    return a ? claim_buttons[index_of(*a)].get() : nullptr;
}

int Achievements::reward_of(const std::string& claim_name) const {
    const profile::Achievement* a = profile::find_by_claim(claim_name);
    return a ? rewards[index_of(*a)] : 0;
}

void Achievements::describe(Fields& f) const {
    for (const auto& a : profile::achievements()) f(a.reward_field, rewards[index_of(a)]);
    f("achievementspopup", achievementspopup)("achivementsclaimAnimation", achivementsclaimAnimation)(
        "XP_achivementsclaimAnimation", XP_achivementsclaimAnimation);
}
