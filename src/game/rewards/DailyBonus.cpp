/*
 * Runs the seven-day bonus, the mini-game's daily gate and the low-coin prompt, with the store as
 * their shared state. DailyBonusFn moves the stored day on and opens the popup; collect pays days
 * 1 to 6 directly, but for day 7 only marks a box as pending, which seventhdaydailybonus pays
 * later. Day changes and payments are committed first, and buttons, animations and the displayed
 * balance follow only on success.
 */
#include "game/rewards/DailyBonus.h"

#include "game/menu/localmultiplayerload.h"
#include "platform/ui/animator.h"
#include "platform/core/log.h"
#include "platform/services/store.h"
#include "game/rewards/StoreNotice.h"
#include "game/rewards/calendar.h"

using namespace platform;

namespace {

constexpr double kEntryWait = 1.5;
constexpr double kSlide = 0.3;
// Both positions share x and z, so the popup slides along y alone, between -123 and 2683.
const Vec3 kShownAt{0, -123, 0};
const Vec3 kGoneAt{0, 2683, 0};

void show_balance(const Ref<Text>& text) {
    if (Text* t = text.get()) t->text = std::to_string(store().get_int("earned_coins"));
}

}  // namespace

void DailyBonus::start() {
    Store& s = store();
    s.set_int(kRefillKey, 1);
    // First runs after 5 seconds and then every 5. coinFillPopupClose cancels it by this same
    // name, so the two strings must match.
    invoke_repeating("chk_coinrefill", 5, 5, [this] { chk_coinrefill(); });
    // A box that was claimed but not yet opened is still marked in the store, so it is shown again
    // here.
    if (s.get_int(kBoxPendingKey) == 1)
        if (GameObject* box = SeventhdayAnimation.get()) box->set_active(true);
}

Sequence DailyBonus::DailyBonusFn() {
    log_info("DailyBonus: DailyBonusFn");
    co_await wait_seconds(kEntryWait);
    Store& s = store();
    const std::string today = engine().today();
    // The day and its date are one write: a day moved on without its date
    // would move on again at the next start and skip a day's bonus. A day
    // the store refused offers nothing, or it could be claimed again.
    Store::Transaction day(s);
    switch (profile::stored_day_of(kDateKey)) {
        // Today's day was already stored, so this leaves without a write and without opening the
        // popup again.
        case profile::StoredDay::today:
            co_return;
        case profile::StoredDay::yesterday: {
            const int d = s.get_int(kDayKey);
            // Day 7 wraps round to 1; otherwise the count goes up by one, so 3 becomes 4.
            const int next = d == 7 ? 1 : d + 1;
            s.set_int(kDayKey, next);
            s.set_string(kDateKey, today);
            log_info("daily bonus: day " + std::to_string(next));
            break;
        }
        case profile::StoredDay::absent:
        case profile::StoredDay::earlier:
            // A missed day breaks the run, and a first visit has none, so both begin at day 1.
            s.set_int(kDayKey, 1);
            s.set_string(kDateKey, today);
            break;
    }
    if (!day.commit()) {
        log_error("daily bonus: today's day could not be saved; no bonus offered");
        co_return;
    }
    ActivateDailyBonusButton();
}

void DailyBonus::ActivateDailyBonusButton() {
    if (GameObject* popup = DailyBonusPopup.get()) {
        popup->set_active(true);
        engine().move_local(*popup, kShownAt, kSlide);
    }
    const int d = store().get_int(kDayKey);
    // A stored day outside 1..7 matches no button, so the buttons are left as they were.
    if (d < 1 || d > 7) return;
    // Leaves only the current day's button usable: for day 3 that is index 2, and the other six
    // are disabled.
    for (int i = 0; i < 7; ++i)
        if (Button* b = days[static_cast<std::size_t>(i)].get()) b->interactable = i + 1 == d;
}

void DailyBonus::CollectDailyBonus() {
    GameObject* pressed = engine().selected();
    // With nothing selected the name is empty, which collect takes for no day and does not pay.
    collect(pressed ? pressed->name() : std::string());
}

void DailyBonus::collect(const std::string& name) {
    Store& s = store();
    int day = 0;
    // Accepts exactly Day1 to Day7: "Day3" gives 3, while "Day10" fails on length and "Day8" on
    // range. The length is tested first, so name[3] is read only when it exists.
    if (name.size() == 4 && name.rfind("Day", 0) == 0 && name[3] >= '1' && name[3] <= '7') day = name[3] - '0';
    Button* button = day ? days[static_cast<std::size_t>(day - 1)].get() : nullptr;
    // A button already used (a second tap in the same frame) pays nothing.
    // A claim the store refused pays nothing and leaves its button usable.
    if (day && button && button->interactable) {
        Store::Transaction paid(s);
        if (day <= 6) {
            // The coin table counts from 0, so day 3 pays entry 2.
            s.add_int("earned_coins", kDayCoins[static_cast<std::size_t>(day - 1)]);
        } else {
            // Day 7 pays no coins here. The stored mark records that a box is owed, so it outlives
            // leaving the menu before opening it.
            s.set_int(kBoxPendingKey, 1);
        }
        if (!paid.commit()) {
            StoreNotice::payment_not_saved("daily bonus: " + name);
        } else if (day <= 6) {
            button->interactable = false;
            GameObject* anim = dayanims[static_cast<std::size_t>(day - 1)].get();
            double length = 0;
            if (anim) {
                anim->set_active(true);
                if (const Animator* a = anim->get<Animator>()) length = a->current_state_length();
            }
            if (AudioSource* sound = coincollect.get()) sound->play();
            start_sequence(disablepopup(length, anim));
            show_balance(coinstext);
        } else {
            button->interactable = false;
            if (GameObject* popup = DailyBonusPopup.get()) popup->set_active(false);
            if (GameObject* box = SeventhdayAnimation.get()) box->set_active(true);
        }
    }
    // Outside the payment's block, so the key goes back to 1 whatever became of the claim.
    // chk_coinrefill needs that value before it prompts.
    s.set_int(kRefillKey, 1);
}

Sequence DailyBonus::disablepopup(double timetaken, GameObject* gm) {
    // The object is held through a Ref across the wait and the slide and looked up again at the
    // end, because it may be gone by then.
    Ref<GameObject> anim(gm);
    co_await wait_seconds(timetaken);
    if (AudioSource* sound = coincollect.get()) sound->stop();
    GameObject* popup = DailyBonusPopup.get();
    if (!popup) co_return;
    Ref<GameObject> popup_ref(popup);
    // The popup is hidden only when the slide completes; hiding it at once would cut the movement
    // short.
    engine().move_local(*popup, kGoneAt, kSlide).on_complete([popup_ref, anim] {
        if (GameObject* p = popup_ref.get()) p->set_active(false);
        if (GameObject* a = anim.get()) a->set_active(false);
    });
}

bool DailyBonus::seventhdaydailybonus() {
    Store& s = store();
    // Without a pending box nothing is paid, yet the result is true: false is kept for a refused
    // write, after which the caller resets the box for another try.
    if (s.get_int(kBoxPendingKey) != 1) {
        log_info("daily bonus: the seventh-day box has paid already");
        return true;
    }
    // The box's key goes with its coins, in one write.
    Store::Transaction paid(s);
    s.remove(kBoxPendingKey);
    s.add_int("earned_coins", kSeventhDayCoins);
    if (!paid.commit()) {
        StoreNotice::payment_not_saved("daily bonus: the seventh-day box");
        return false;
    }
    show_balance(coinstext);
    return true;
}

void DailyBonus::MiniGameActivation() {
    log_info("DailyBonus: MiniGameActivation");
    // Works from the stored date alone and writes nothing to the store itself.
    switch (profile::stored_day_of(kMiniGameDateKey)) {
        case profile::StoredDay::yesterday:
            noMiniGame = false;
            return;
        case profile::StoredDay::today:
            noMiniGame = true;
            return;
        case profile::StoredDay::absent:
        case profile::StoredDay::earlier:
            // Played before today (or never): today's game is still there.
            noMiniGame = false;
            if (Button* b = MiniGameButton.get()) b->interactable = true;
            return;
    }
}

void DailyBonus::chk_coinrefill() {
    GameObject* menu = mainmenu_obj.get();
    if (!menu || !menu->active_self()) return;
    bool popup_open = false;
    if (const localmultiplayerload* lobby = lml.get())
        for (const auto& p : lobby->popups)
            if (p && p->active_self()) popup_open = true;
    Store& s = store();
    // The limit itself counts as enough: only a balance below kLowCoins can bring up the prompt.
    if (s.get_int("earned_coins") >= kLowCoins) return;
    // An open lobby popup only postpones the prompt, since the key stays 1 for the next check.
    // Showing the prompt sets it to 0, so later checks do not repeat it.
    if (!popup_open && s.get_int(kRefillKey) == 1) {
        s.set_int(kRefillKey, 0);
        if (GameObject* prompt = coinRefilPopup.get()) prompt->set_active(true);
    }
}

void DailyBonus::coinFillPopupClose(int) {
    if (GameObject* prompt = coinRefilPopup.get()) prompt->set_active(false);
    // Closing the prompt also ends the repeating check, which start() sets up.
    cancel_invoke("chk_coinrefill");
}

void DailyBonus::describe(Fields& f) const {
    f("noMiniGame", noMiniGame)("DailyBonusPopup", DailyBonusPopup)("coinRefilPopup", coinRefilPopup)(
        "SeventhdayAnimation", SeventhdayAnimation)("MiniGameButton", MiniGameButton);
}
