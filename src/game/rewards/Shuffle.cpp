/*
 * Plays the cups game one round at a time: a first colour press sets the choice, play covers and
 * shuffles the cups, a second press picks a cup, and WinOrFail settles the round. The flag played
 * decides which of the two meanings a colour press has, and the selection buttons stay off while
 * the cups move or the result is pending. Winnings stay in coins, outside the store, until
 * collectfn pays them in one transaction.
 */
#include "game/rewards/Shuffle.h"

#include "platform/ui/animator.h"
#include "platform/core/log.h"
#include "platform/services/store.h"
#include "game/rewards/StoreNotice.h"
#include "rules/cups_ladder.h"

#include <array>
#include <utility>
#include <vector>

#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"

using namespace platform;

namespace {

constexpr int kMenuScene = 0;
constexpr const char* kCollectOffer = "Do you wish to continue? Or Collect What you have won  so far?";
constexpr const char* kConsolation = "You have zero chances left collect Your Consolation Prize Of 1000 Coins";

void show(const Ref<GameObject>& o, bool on) {
    if (GameObject* p = o.get()) p->set_active(on);
}
void show(const Ref<Text>& t, bool on) {
    if (Text* p = t.get()) p->object().set_active(on);
}
void say(const Ref<Text>& t, const std::string& text) {
    if (Text* p = t.get()) p->text = text;
}
// A running message: the design's English, or, where the text is a label of
// the player's language, that language's text of `key` (an empty key says
// nothing).
void say(const Ref<Text>& t, const char* key, const std::string& english,
         std::vector<std::pair<std::string, std::string>> values = {}) {
    Text* p = t.get();
    if (!p) return;
    p->text = english;
    if (auto* label = p->object().get<LocalizedText>()) {
        label->values = std::move(values);
        label->set_key(key);
    }
}
void clear(const Ref<Text>& t) { say(t, "", ""); }

// The colours' messages, by colour number - 1.
constexpr std::array<const char*, 4> kChoiceKeys{localisation::kMinigameChoseRed, localisation::kMinigameChoseGreen,
                                                 localisation::kMinigameChoseYellow, localisation::kMinigameChoseBlue};
constexpr std::array<const char*, 4> kFindKeys{localisation::kMinigameFindRed, localisation::kMinigameFindGreen,
                                               localisation::kMinigameFindYellow, localisation::kMinigameFindBlue};
std::string reward_line(int coins) { return "Your reward : " + std::to_string(coins); }
// Colours count from 1 and arrays from 0, so blue, 4, is index 3. A colour of 0 would wrap to a
// huge index, so callers check the colour first.
std::size_t slot(int colour) { return static_cast<std::size_t>(colour - 1); }

}  // namespace

void Shuffle::start() {
    say(totRewarTxt, localisation::kMinigameReward, "Your reward : 0 ", {{"coins", "0"}});
    say(COINS, std::to_string(store().get_int("earned_coins")));
    chancesleft = profile::kChances;
    // A player who turned sound off hears no shuffle either.
    if (AudioSource* sound = shufflesound.get()) sound->mute = store().get_int("Sound", 1) == 0;
}

void Shuffle::update() {
    if (engine().key_down(Key::back)) show(exitpopup, true);
}

void Shuffle::set_buttons(bool interactable) {
    for (auto& b : selections)
        if (Button* p = b.get()) p->interactable = interactable;
}

void Shuffle::colour_button(int colour) {
    const profile::CupColour* c = profile::cup_colour(colour);
    if (!c) return;
    // The round is on, so this press is the pick. play turned the buttons off and stop_shuffling
    // turns them on again after the shuffle, so a button press cannot come early.
    if (played == 1) {
        show(selectBoxInstruction, false);
        final_selection(colour);
        return;
    }
    for (auto& m : marks)
        if (Image* p = m.get()) p->object().set_active(false);
    // With every chance gone only the collect is left.
    if (chancesleft <= 0 || selected == colour) return;
    selected = colour;
    show(initialplaybutton, true);
    // Choosing 1 and then 3 turns button 3 off and button 1 back on, so the choice can change
    // until play starts.
    for (int i = 1; i <= 4; ++i)
        if (Button* b = selections[slot(i)].get()) b->interactable = i != colour;
    say(initialinstruction, kChoiceKeys[slot(colour)], c->choice_text);
}

void Shuffle::play() {
    if (played == 1 || selected == 0 || chancesleft <= 0) return;
    played = 1;
    Store& s = store();
    // The day is stored as the round starts, before its outcome is known, so leaving halfway does
    // not undo it.
    s.set_string("CurrentMiniGameDate", engine().today());
    if (!s.has("IsItMyLuckyDay")) s.set_int("IsItMyLuckyDay", 1);
    set_buttons(false);
    show(initialplaybutton, false);
    show(initialinstruction, false);
    for (std::size_t i = 0; i < covers.size(); ++i) {
        GameObject* cup = covers[i].get();
        if (!cup) continue;
        TweenHandle t = engine().move_local_y(*cup, kCovered, kCupMove);
        // The cups move together for the same time, so only one carries the follow-up; on all four
        // the shuffle would start four times. It is the second cup, index 1, and without it the
        // round would go no further.
        if (i == slot(2))
            t.on_complete([this] {
                std::string where;
                for (auto& o : objects) {
                    if (GameObject* p = o.get()) {
                        p->set_active(false);
                        const Vec3 w = p->world_position();
                        where += " " + p->name() + "(" + std::to_string(static_cast<int>(w.x)) + "," +
                                 std::to_string(static_cast<int>(w.y)) + ")";
                    }
                }
                log_info("cups: covered at" + where);
                show(shuffleanimation, true);
                if (AudioSource* sound = shufflesound.get()) sound->play();
                ShuffleObjects(objects);
            });
    }
}

void Shuffle::ShuffleObjects(const std::array<Ref<GameObject>, 4>& objs) {
    // Swaps world positions and leaves the array order alone, so an index still means its colour
    // after the shuffle. Four objects take three swaps, for j = 3, 2 and 1; the last can only pair
    // 1 with 0.
    for (int j = static_cast<int>(objs.size()) - 1; j >= 1; --j) {
        // Never j itself: every object ends where another one stood.
        const int a = platform::random().range(0, j - 1);
        GameObject* pj = objs[static_cast<std::size_t>(j)].get();
        GameObject* pa = objs[static_cast<std::size_t>(a)].get();
        if (!pj || !pa) continue;
        const Vec3 wj = pj->world_position();
        pj->set_world_position(pa->world_position());
        pa->set_world_position(wj);
    }
    start_sequence(stop_shuffling());
}

Sequence Shuffle::stop_shuffling() {
    co_await wait_seconds(kShuffleTime);
    if (AudioSource* sound = shufflesound.get()) sound->stop();
    show(shuffleanimation, false);
    if (const profile::CupColour* c = profile::cup_colour(selected))
        say(selectBoxInstruction, kFindKeys[slot(selected)], c->cup_instruction);
    show(selectBoxInstruction, true);
    for (auto& o : objects) show(o, true);
    // played is still 1 here, so turning all four buttons on, the chosen colour's too, makes the
    // next press the pick.
    set_buttons(true);
}

void Shuffle::final_selection(int colour) {
    set_buttons(false);
    finalSelection = colour;
    if (GameObject* cup = covers[slot(colour)].get()) {
        // The picked cup rises first and the others follow when it is up. Two moves of 1 s add up
        // to the 2 s that WinOrFail waits, so the result appears about when the last cups are up.
        engine().move_local_y(*cup, kRevealed, kCupMove).on_complete([this, colour] {
            for (int i = 1; i <= 4; ++i)
                if (i != colour)
                    if (GameObject* other = covers[slot(i)].get()) engine().move_local_y(*other, kRevealed, kCupMove);
        });
    }
    start_sequence(WinOrFail());
    played = 0;
}

// Settles the round from selected, the colour asked for, and finalSelection, the cup picked: a
// match climbs the ladder, anything else costs a chance. The choice is cleared at the end, so play
// refuses to start until a new one is made.
Sequence Shuffle::WinOrFail() {
    co_await wait_seconds(kRevealWait);
    clear(initialinstruction);
    show(winloseText, true);
    show(winloseBlocker, true);
    const int picked = finalSelection;
    Image* mark = picked >= 1 && picked <= 4 ? marks[slot(picked)].get() : nullptr;
    auto play_try_text = [this](const char* key, const char* text) {
        GameObject* b = Play_Try_Btn.get();
        if (!b) return;
        if (GameObject* label = b->child(0)) say(Ref<Text>(label->get<Text>()), key, text);
        b->set_active(true);
    };
    if (selected != 0 && selected == picked) {
        say(winloseText, localisation::kMinigameWin, "Yay! Lucky you!");
        play_try_text(localisation::kMinigamePlayAgain, "Play Again");
        if (mark) {
            mark->sprite = right;
            mark->object().set_active(true);
        }
        // Set before climb_ladder, which paints the reached rung's label with it.
        if (const profile::CupColour* c = profile::cup_colour(picked)) wonColor = c->won;
        climb_ladder();
        say(totRewarTxt, localisation::kMinigameReward, reward_line(coins), {{"coins", std::to_string(coins)}});
        // A win on the last chance offers the collect, since one more loss would wipe the
        // winnings.
        if (chancesleft == 1) offer_collect();
    } else {
        say(winloseText, localisation::kMinigameLose, "Oops! You chose the wrong color");
        play_try_text(localisation::kMinigameTryAgain, "Try Again");
        if (mark) {
            mark->sprite = wrong;
            mark->object().set_active(true);
        }
        if (chancesleft >= 1) --chancesleft;
        // Read after the decrement: going from 3 to 2 plays life3, from 2 to 1 life2, and to 0
        // life1.
        GameObject* life = chancesleft == 2 ? life3.get() : chancesleft == 1 ? life2.get() : life1.get();
        if (life)
            if (Animator* a = life->get<Animator>()) a->set_trigger("decreaselife");
        if (chancesleft == 0) {
            clear(winloseText);
            show(winloseText, false);
            show(Play_Try_Btn, false);
            show(winloseBlocker, false);
            // Zero coins is what makes collectfn pay the consolation sum; the winnings go with the
            // last chance.
            coins = 0;
            show(collectbonuspopup, true);
            say(Prizeinfo, localisation::kMinigameZeroChances, kConsolation);
            if (GameObject* c = collect.get()) {
                c->set_active(true);
                const Vec3 p = c->local_position();
                c->set_local_position(0, p.y, p.z);
            }
            show(continuebutton, false);
        } else if (chancesleft == 1 && coins > profile::kConsolationCoins) {
            // Losing the last chance would still leave the consolation sum, so after a loss
            // stopping is offered only when more than that is at stake.
            offer_collect();
        }
    }
    selected = 0;
    // Nothing is left to play once the chances are gone.
    set_buttons(chancesleft > 0);
    show(initialinstruction, true);
}

// Moves to the next step of the prize table and takes that step's coins as the new total, not as
// an addition. With no next step nothing changes.
void Shuffle::climb_ladder() {
    const auto step = profile::next_step(coins);
    if (!step) return;
    coins = step->coins;
    // Steps count from 1: step 3 is index 2, so that rung grows to 1.25 and rungs 0 and 1 go back
    // to normal size.
    const std::size_t reached = static_cast<std::size_t>(step->step - 1);
    for (std::size_t i = 0; i < rungs.size(); ++i) {
        GameObject* rung = rungs[i].get();
        if (!rung) continue;
        if (i == reached) {
            rung->set_local_scale({1.25f, 1.25f, 1});
            if (GameObject* label = rung->child(0))
                if (Text* t = label->get<Text>()) t->color = wonColor;
        } else if (i < reached) {
            rung->set_local_scale({1, 1, 1});
        }
    }
    // The first step leaves the glow and the strip where they are. From the second step on the
    // table must hold a strip_x, as it is dereferenced below.
    if (step->step == 1) return;
    if (GameObject* rung = rungs[reached].get())
        if (GameObject* glow = bg_WonText.get()) glow->set_world_position(rung->world_position());
    if (GameObject* strip = collectiontimeline.get()) engine().move_local_x(*strip, *step->strip_x, kCupMove);
}

void Shuffle::offer_collect() {
    show(collectbonuspopup, true);
    say(Prizeinfo, localisation::kMinigameContinueOrCollect, kCollectOffer);
    show(collect, true);
    show(continuebutton, true);
}

void Shuffle::Play_tryBtnClk() {
    clear(winloseText);
    show(winloseText, false);
    say(initialinstruction, localisation::kMinigameSelectColour, "Select a color");
    show(Play_Try_Btn, false);
    show(winloseBlocker, false);
}

// Only closes the offer: coins stay at stake and nothing is paid.
void Shuffle::continuefn() { show(collectbonuspopup, false); }

void Shuffle::collectfn() {
    // One payout per game, however often the button is tapped.
    if (collected_) return;
    Store& s = store();
    Store::Transaction paid(s);
    s.add_int("earned_coins", coins == 0 ? profile::kConsolationCoins : coins);
    if (!paid.commit()) {
        // Nothing was paid: the prize is still there to collect.
        StoreNotice::payment_not_saved("cups: the collect");
        return;
    }
    // Set only after the commit has succeeded, so a refused payment can be tried again with
    // another tap.
    collected_ = true;
    if (GameObject* c = collect.get())
        if (Button* b = c->get<Button>()) b->interactable = false;
    if (GameObject* c = continuebutton.get())
        if (Button* b = c->get<Button>()) b->interactable = false;
    say(COINS, std::to_string(s.get_int("earned_coins")));
    show(coinAnimObj, true);
    invoke("scnLoad", kCollectWait, [this] { scnLoad(); });
}

void Shuffle::scnLoad() { engine().load_scene(kMenuScene); }

void Shuffle::Back() { show(exitpopup, true); }
// Winnings not yet collected are dropped here, as this path does not write coins to the store.
void Shuffle::yesExit() { engine().load_scene(kMenuScene); }
void Shuffle::noExit() { show(exitpopup, false); }
void Shuffle::openhelp() { show(helppopup, true); }
void Shuffle::CloseHelp() { show(helppopup, false); }

void Shuffle::describe(Fields& f) const {
    f("selected", selected)("finalSelection", finalSelection)("coins", coins)("chancesleft", chancesleft)(
        "played", played)("wonColor", std::vector<float>{wonColor.r, wonColor.g, wonColor.b, wonColor.a});
}
