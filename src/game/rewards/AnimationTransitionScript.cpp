/*
 * Times the follow-ups to reward animations. Enabling the object picks a sequence by the object's
 * name, while openbox starts a separate chain: trigger the box, wait, ask DailyBonus to pay, then
 * show the coins. The waits are based on the length of the current animation state.
 */
#include "game/rewards/AnimationTransitionScript.h"

#include "platform/ui/animator.h"
#include "game/rewards/DailyBonus.h"

using namespace platform;

namespace {

double state_length(const GameObject* o) {
    const Animator* a = o ? o->get<Animator>() : nullptr;
    return a ? a->current_state_length() : 0;
}

}  // namespace

void AnimationTransitionScript::on_enable() {
    // An object with any other name starts nothing here, so renaming it in the scene silently
    // drops its follow-up.
    const std::string& n = object().name();
    if (n == kWinning) start_sequence(PlaySecondAnimation());
    else if (n == kCoinCollection) start_sequence(disable());
}

Sequence AnimationTransitionScript::PlaySecondAnimation() {
    // Shows the standings slightly before the win animation ends: a 2 second state waits 1.7
    // seconds.
    co_await wait_seconds(state_length(&object()) - 0.3);
    if (GameObject* s = StandingsAnimation.get()) s->set_active(true);
}

Sequence AnimationTransitionScript::disable() {
    // Leaves one second after the animation's end, so a 2 second state is hidden after 3.
    co_await wait_seconds(state_length(&object()) + 1);
    object().set_active(false);
    if (GameObject* d = dailybonuseventhday.get()) d->set_active(false);
}

void AnimationTransitionScript::openbox() {
    GameObject* box = openboxgm.get();
    Animator* anim = box ? box->get<Animator>() : nullptr;
    if (anim) anim->set_trigger(kBoxTrigger);
    start_sequence(startcoinanimation(anim ? anim->current_state_length() : 0));
}

Sequence AnimationTransitionScript::startcoinanimation(double timetaken) {
    co_await wait_seconds(timetaken);
    DailyBonus* d = dailybonus.get();
    // The payout comes before the coin effect, so a refused one shows no coins.
    if (d && !d->seventhdaydailybonus()) {
        // Nothing was paid: the box closes again and can be opened once more.
        if (GameObject* box = openboxgm.get())
            if (Animator* anim = box->get<Animator>()) anim->play(anim->default_state);
        co_return;
    }
    if (GameObject* c = coincollection.get()) c->set_active(true);
}

void AnimationTransitionScript::describe(Fields& f) const {
    f("StandingsAnimation", StandingsAnimation)("openboxgm", openboxgm)("coincollection", coincollection)(
        "dailybonuseventhday", dailybonuseventhday);
}
