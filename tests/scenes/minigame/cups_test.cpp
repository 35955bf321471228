// The cups mini-game (scene 3) played through its buttons on the headless
// clock, with the shuffle's draws queued so that every game is exact.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "game/localisation/LocalizationManager.h"
#include "game/rewards/Shuffle.h"
#include "rules/cups_ladder.h"
#include "scenes/minigame/minigame_scene.h"

namespace {

using namespace platform;

// Plays the cups game by tapping its buttons and running the engine's own clock, then checks
// labels, object states, the Shuffle component and the stored coins. SetUp() makes an engine with
// a fixed day and 2500 coins, and open() loads the scene, so anything the store must hold is
// written between the two. A turn is one round(): choose a colour, play, wait, pick a cup, wait
// for the result; again() then answers the result before the next turn. The draws are queued just
// before play, so the cups end in a known order.
constexpr const char* kToday = "2026-12-27";
constexpr int kMenu = 0;
// Colours are numbered from 1 in the game and in round(), so colour n is entry n - 1: red is 1 and
// blue is 4.
const std::array<const char*, 4> kColours{"red", "green", "yellow", "blue"};

class Cups : public ::testing::Test {
protected:
    void SetUp() override {
        EventLog::instance().set_echo(false);
        // Assigning over a live engine would build the new one before the old one is destroyed; a
        // case that calls SetUp() again resets engine_ first.
        engine_ = std::make_unique<Engine>();
        engine_->set_today(kToday);
        engine_->register_scene(scenes::kMiniGameScene, scenes::build_minigame_scene);
        engine_->register_scene(kMenu, [](Engine& e) { e.create("menu"); });
        store().set_int("earned_coins", 2500);
    }
    void open() {
        engine_->load_scene_now(scenes::kMiniGameScene);
        engine_->step();
    }

    Store& store() { return engine_->store(); }
    // Call it after open(): before the scene is built the list has no front element to return.
    Shuffle& game() { return *engine_->find_components<Shuffle>().front(); }
    // Stops the case naming what is missing, instead of handing back a null.
    GameObject& any(const std::string& n) {
        GameObject* o = engine_->find_any(n);
        if (!o) throw std::logic_error("no object named \"" + n + "\" in the scene");
        return *o;
    }
    bool shown(const std::string& n) {
        // A missing object counts as not shown, and so does an active one under an inactive
        // parent.
        GameObject* o = engine_->find_any(n);
        return o && o->active_in_hierarchy();
    }
    bool tap(const std::string& n) {
        GameObject* o = engine_->find(n);
        if (!o) return false;
        // False means either that no such object was found or that the press was not taken. The
        // step afterwards lets the tap's effects reach the scene before the caller looks.
        const bool pressed = engine_->tap(*o);
        engine_->step();
        return pressed;
    }
    std::string text(const std::string& n) {
        const Text* t = any(n).get<Text>();
        if (!t) throw std::logic_error("the object \"" + n + "\" has no Text");
        return t->text;
    }
    // Read from the store and not from the label, so it tells what was really paid.
    int coins() { return store().get_int("earned_coins"); }

    // One whole round: choose `colour`, play, let the cups shuffle, pick
    // `pick`, and wait for the result.
    void round(int colour, int pick) {
        // Colour 2, for example, gives entry 1, "green", and so taps "greenselection".
        const std::string chosen = std::string(kColours[static_cast<std::size_t>(colour - 1)]) + "selection";
        // A failed ASSERT leaves round() but not the case that called it, so the case's later
        // checks still run and may fail as well.
        ASSERT_TRUE(tap(chosen)) << "choose " << chosen;
        // Queued before the tap that starts the play, since the shuffle takes its draws during
        // that play.
        queue_shuffle();
        ASSERT_TRUE(tap("initialplaybutton"));
        // One second covers the cups, then the shuffle runs; the extra 0.1 s makes sure the
        // buttons take taps again.
        engine_->run_for(1 + Shuffle::kShuffleTime + 0.1);
        // The buttons that chose the colour now pick the cup.
        ASSERT_TRUE(tap(std::string(kColours[static_cast<std::size_t>(pick - 1)]) + "selection")) << "pick";
        engine_->run_for(Shuffle::kRevealWait + 0.1);
    }
    // The shuffle's three draws (below 3, 2 and 1): every game is the same.
    void queue_shuffle() {
        // Each value is queued for its own range, both ends included: 1 from 0 to 2, then 0 from 0
        // to 1. The last range holds nothing but 0.
        engine_->random().queue(0, 2, {1});
        engine_->random().queue(0, 1, {0});
        engine_->random().queue(0, 0, {0});
    }
    // A pick goes by the cup's colour and not by its place, so the same number twice wins wherever
    // the shuffle has put the cup.
    void right() { round(1, 1); }
    // Green is chosen and the yellow cup picked.
    void wrong() { round(2, 3); }
    // After a result: back to choosing, the popup (if any) answered.
    void again() {
        // The button is hidden once the chances are gone, and then there is nothing to answer.
        if (shown("Play_Try_Btn")) {
            ASSERT_TRUE(tap("Play_Try_Btn"));
        }
    }

    std::unique_ptr<Engine> engine_;
};

TEST_F(Cups, ChoosingAColourShowsPlayAndTappingItAgainDoesNothing) {
    open();
    // The opening text ends in a space, while the one written after a result does not; the
    // comparison is exact.
    EXPECT_EQ(text("totRewarTxt"), "Your reward : 0 ");
    EXPECT_EQ(text("COINS"), "2500");
    EXPECT_FALSE(shown("initialplaybutton"));
    ASSERT_TRUE(tap("redselection"));
    EXPECT_EQ(game().selected, 1);
    EXPECT_TRUE(shown("initialplaybutton"));
    EXPECT_EQ(text("initialinstruction"), "The color you chose is red");
    // The chosen colour's button is locked, which is why a second tap does nothing; choosing blue
    // below frees it again.
    EXPECT_FALSE(any("redselection").get<Button>()->interactable);
    ASSERT_TRUE(tap("blueselection"));
    EXPECT_EQ(game().selected, 4);
    EXPECT_TRUE(shown("initialplaybutton"));
    EXPECT_TRUE(any("redselection").get<Button>()->interactable);
    EXPECT_EQ(text("initialinstruction"), "The color you chose is blue");
}

TEST_F(Cups, APlayCoversTheCupsShufflesForFourSecondsThenAsksForAPick) {
    open();
    ASSERT_TRUE(tap("yellowselection"));
    std::array<Vec3, 4> start;
    // The places are noted before the play, so the end positions can be told as a reordering of
    // them.
    for (std::size_t i = 0; i < 4; ++i) start[i] = game().objects[i]->world_position();
    queue_shuffle();
    ASSERT_TRUE(tap("initialplaybutton"));
    EXPECT_EQ(game().played, 1);
    // The day and the flag are stored as the play starts, before there is any result.
    EXPECT_EQ(store().get_string("CurrentMiniGameDate"), kToday);
    EXPECT_EQ(store().get_int("IsItMyLuckyDay"), 1);
    // Locked while the cups are covered and moving, so no pick can come before the shuffle has
    // ended.
    for (const char* c : kColours) EXPECT_FALSE(any(std::string(c) + "selection").get<Button>()->interactable);
    engine_->run_for(1.05);
    EXPECT_FLOAT_EQ(any("redcover").local_position().y, Shuffle::kCovered);
    EXPECT_TRUE(shown("shuffleanimation"));
    EXPECT_FALSE(shown("redobject"));
    // This brings the clock to 4.95 s, just short of one second of covering plus four of
    // shuffling; the next 0.2 s passes the end.
    engine_->run_for(3.9);
    EXPECT_TRUE(shown("shuffleanimation"));
    engine_->run_for(0.2);
    EXPECT_FALSE(shown("shuffleanimation"));
    EXPECT_TRUE(shown("redobject"));
    // Draws 1, 0, 0: swap 3 with 1, then 2 with 0, then 1 with 0.
    EXPECT_EQ(game().objects[0]->world_position(), start[3]);
    // Traced from places 0 1 2 3: the first swap sends object 3 to place 1 and object 1 to place
    // 3, the second sends object 2 to place 0 and object 0 to place 2, and the third exchanges
    // objects 0 and 1. Objects 0 to 3 end at places 3, 2, 0 and 1.
    EXPECT_EQ(game().objects[1]->world_position(), start[2]);
    EXPECT_EQ(game().objects[2]->world_position(), start[0]);
    EXPECT_EQ(game().objects[3]->world_position(), start[1]);
    EXPECT_EQ(text("selectBoxInstruction"), "Choose the cup you think the yellow dice is present");
    // An emptied queue shows that the order came from the queued draws and not from the generator.
    EXPECT_EQ(engine_->random().queued_count(0, 2), 0) << "the shuffle drew its three values";
    for (const char* c : kColours) EXPECT_TRUE(any(std::string(c) + "selection").get<Button>()->interactable);
}

TEST_F(Cups, TheShuffleLeavesNoCupWhereItWasOverManySeeds) {
    open();
    std::vector<Vec3> start;
    for (auto& o : game().objects) start.push_back(o->world_position());
    std::set<std::vector<int>> seen;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        engine_->random().seed(seed);
        // The shuffle moves the cups from wherever they stand, so they go back to their first
        // places before each seed.
        for (std::size_t i = 0; i < 4; ++i) game().objects[i]->set_world_position(start[i]);
        game().ShuffleObjects(game().objects);
        std::vector<int> where;
        for (std::size_t i = 0; i < 4; ++i) {
            const Vec3 now = game().objects[i]->world_position();
            EXPECT_NE(now, start[i]) << "seed " << seed << ": object " << i << " stayed";
            // Stays -1 if the cup's position equals none of the four first places, which the check
            // after the loop reports.
            int slot = -1;
            for (std::size_t k = 0; k < 4; ++k)
                if (now == start[k]) slot = static_cast<int>(k);
            EXPECT_GE(slot, 0) << "seed " << seed << ": object " << i << " left the four places";
            where.push_back(slot);
        }
        seen.insert(where);
    }
    // One pass of draws below j gives exactly the six cyclic orders of four.
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(Cups, ThreeWrongPicksPayTheConsolationOnce) {
    open();
    wrong();
    EXPECT_EQ(text("winloseText"), "Oops! You chose the wrong color");
    EXPECT_EQ(any("Play_Try_Btn").child(0)->get<Text>()->text, "Try Again");
    EXPECT_EQ(any("yellowRightOrWrong").get<Image>()->sprite, game().wrong);  // the cup picked
    EXPECT_EQ(game().chancesleft, 2);
    EXPECT_FALSE(shown("collectbonuspopup"));
    again();
    wrong();
    EXPECT_EQ(game().chancesleft, 1);
    EXPECT_FALSE(shown("collectbonuspopup")) << "nothing above 1000 reached";
    again();
    wrong();
    EXPECT_EQ(game().chancesleft, 0);
    EXPECT_EQ(game().coins, 0);
    EXPECT_TRUE(shown("collectbonuspopup"));
    EXPECT_EQ(text("Prizeinfo"), "You have zero chances left collect Your Consolation Prize Of 1000 Coins");
    EXPECT_FALSE(shown("continuebutton"));
    // With no button to continue beside it, the collect button stands in the middle.
    EXPECT_FLOAT_EQ(any("collect").local_position().x, 0);
    EXPECT_FALSE(shown("Play_Try_Btn"));
    EXPECT_FALSE(shown("winloseBlocker"));
    // No cups play after the chances are gone.
    EXPECT_FALSE(tap("redselection"));
    // Called directly, past the buttons, so the game itself has to refuse and not just the hidden
    // or locked button.
    game().red();
    game().play();
    EXPECT_EQ(game().played, 0);

    ASSERT_TRUE(tap("collect"));
    EXPECT_FALSE(tap("collect"));
    // The second tap and the direct call must both pay nothing: 2500 + 1000 = 3500, once.
    game().collectfn();
    EXPECT_EQ(coins(), 3500);
    EXPECT_TRUE(shown("coinAnimObj"));
    // The two runs bracket the way out: still in the game at 0.85 s after collecting, in the menu
    // at 0.95 s.
    engine_->run_for(0.85);
    EXPECT_EQ(engine_->active_scene(), scenes::kMiniGameScene);
    engine_->run_for(0.1);
    EXPECT_EQ(engine_->active_scene(), kMenu);
    EXPECT_EQ(coins(), 3500);
}

// The collect stops at the coin limit instead of wrapping round; one the
// store refuses pays nothing and stays to be collected.
TEST_F(Cups, TheCollectStopsAtTheLimitAndARefusedOneStaysToCollect) {
    // Only 10 coins fit below the limit, so adding the 1000 of the consolation would overflow an
    // int.
    store().set_int("earned_coins", INT_MAX - 10);
    open();
    for (int i = 0; i < 3; ++i) {
        if (i) again();
        wrong();
    }
    ASSERT_TRUE(shown("collectbonuspopup"));
    // A hook that returns false makes the store refuse its writes.
    store().set_write_hook([] { return false; });
    ASSERT_TRUE(tap("collect"));
    EXPECT_EQ(coins(), INT_MAX - 10) << "nothing paid";
    // One second is longer than a paid collect takes to leave for the menu, so staying here shows
    // that the refused one did not start it.
    engine_->run_for(1);
    EXPECT_EQ(engine_->active_scene(), scenes::kMiniGameScene) << "still there to collect";
    store().set_write_hook(nullptr);
    ASSERT_TRUE(tap("collect"));
    // The balance rises by the 10 that fit, and this collect counts as paid: the next tap is not
    // taken.
    EXPECT_EQ(coins(), INT_MAX);
    EXPECT_FALSE(tap("collect"));
    EXPECT_EQ(coins(), INT_MAX);
}

// The marks tell the last result until the player chooses again, whichever
// colour that is, the one just played included.
TEST_F(Cups, TheRightOrWrongMarkStaysUntilTheNextColourIsChosen) {
    // Three kinds of next colour: red had no part in the round, green was the one chosen, yellow
    // was the cup picked.
    for (const int next : {1, 2, 3}) {
        SCOPED_TRACE("next colour " + std::to_string(next));
        open();
        wrong();  // green chosen, the yellow cup picked
        EXPECT_TRUE(shown("yellowRightOrWrong"));
        again();
        EXPECT_TRUE(shown("yellowRightOrWrong")) << "the result's mark outlives its text";
        ASSERT_TRUE(tap(std::string(kColours[static_cast<std::size_t>(next - 1)]) + "selection"));
        for (const char* c : kColours) EXPECT_FALSE(shown(std::string(c) + "RightOrWrong")) << c;
        // The locked button shows that the tap counted as a new choice, also for the colour played
        // just before.
        EXPECT_FALSE(any(std::string(kColours[static_cast<std::size_t>(next - 1)]) + "selection")
                         .get<Button>()
                         ->interactable);
    }
}

// With the language holder, the running messages read in the player's
// language, through the label's own text or the pre-made child its language
// shows, and a cleared message says nothing in any.
TEST_F(Cups, TheRunningMessagesReadInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* choice;  // red chosen
        const char* lose;
        const char* try_again;
        const char* reward;  // after a wrong guess: still 0
    };
    const Case cases[] = {
        {"english", "The color you chose is red", "Oops! You chose the wrong color", "Try Again", "Your reward : 0"},
        {"spanish", "Has elegido el rojo", "\u00a1Uy! Has elegido el color equivocado", "Int\u00e9ntalo otra vez",
         "Tu premio: 0"},
        {"hindi", "\u0906\u092a\u0928\u0947 \u0932\u093e\u0932 \u0930\u0902\u0917 \u091a\u0941\u0928\u093e \u0939\u0948",
         "\u0905\u0930\u0947! \u0906\u092a\u0928\u0947 \u0917\u093c\u0932\u0924 \u0930\u0902\u0917 \u091a\u0941\u0928\u093e",
         "\u092b\u093f\u0930 \u0915\u094b\u0936\u093f\u0936 \u0915\u0930\u0947\u0902",
         "\u0906\u092a\u0915\u093e \u0907\u0928\u093e\u092e: 0"},
    };
    // What a message shows: its own text, or the child its language shows.
    auto shows = [&](const std::string& name) {
        GameObject& o = any(name);
        // Where the language uses a pre-made child, the label's own Text is disabled and the
        // search goes on to the children.
        if (Text* own = o.get<Text>(); own && own->enabled()) return own->text;
        for (int i = 0; i < o.child_count(); ++i)
            if (o.child(i)->active_self()) return o.child(i)->get<Text>()->text;
        // A text no message uses, so a label that shows nothing is told apart from one cleared to
        // an empty string.
        return std::string("(nothing shown)");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine_.reset();  // one engine at a time
        SetUp();
        store().set_string(LocalizationManager::kLanguageKey, c.language);
        // The language is stored first and the holder is put in place before open(), so the
        // scene's labels find both when they start.
        LocalizationManager::keep_for_start_past_the_menu(*engine_);
        open();
        ASSERT_TRUE(tap("redselection"));
        EXPECT_EQ(shows("initialinstruction"), c.choice);
        // round() first taps green, so the red chosen above is replaced and this is a normal
        // losing turn.
        round(2, 3);  // green chosen, the yellow cup picked
        EXPECT_EQ(shows("winloseText"), c.lose);
        EXPECT_EQ(shows("Play_Try_Btn text"), c.try_again);
        EXPECT_EQ(shows("totRewarTxt"), c.reward);
        EXPECT_EQ(shows("initialinstruction"), "") << "cleared for the result";
    }
}

TEST_F(Cups, OneRightThenTwoWrongOffersToCollectWhatWasWon) {
    open();
    right();
    EXPECT_EQ(text("winloseText"), "Yay! Lucky you!");
    EXPECT_EQ(any("Play_Try_Btn").child(0)->get<Text>()->text, "Play Again");
    // The first step of the ladder.
    EXPECT_EQ(game().coins, 1100);
    EXPECT_EQ(text("totRewarTxt"), "Your reward : 1100");
    EXPECT_EQ(game().wonColor, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(shown("collectbonuspopup")) << "three chances left";
    again();
    wrong();
    EXPECT_FALSE(shown("collectbonuspopup"));
    again();
    wrong();
    // A right guess costs no chance: the two wrong ones took the count from 3 to 1.
    EXPECT_EQ(game().chancesleft, 1);
    // The offer comes when one chance is left and something has been won; with two wrong picks and
    // no win it does not appear.
    EXPECT_TRUE(shown("collectbonuspopup"));
    EXPECT_EQ(text("Prizeinfo"), "Do you wish to continue? Or Collect What you have won  so far?");
    EXPECT_TRUE(shown("continuebutton"));
    ASSERT_TRUE(tap("collect"));
    // What was won is paid by itself, without the consolation on top.
    EXPECT_EQ(coins(), 2500 + 1100);
}

TEST_F(Cups, ARightGuessOnTheLastChanceOffersToCollect) {
    open();
    wrong();
    again();
    wrong();
    again();
    right();
    EXPECT_EQ(game().chancesleft, 1);
    EXPECT_TRUE(shown("collectbonuspopup"));
    // Continuing closes the offer and keeps both the prize and the last chance; the next right
    // guess climbs to 1200 and brings the offer back.
    ASSERT_TRUE(tap("continuebutton"));
    EXPECT_FALSE(shown("collectbonuspopup"));
    again();
    right();
    EXPECT_EQ(game().coins, 1200);
    EXPECT_TRUE(shown("collectbonuspopup"));
}

TEST_F(Cups, TenRightGuessesReachTheTopAndStayThere) {
    open();
    // The expected coins, rungs and strip positions come from the rules' own table, so the case
    // follows a change made there.
    const auto& steps = profile::ladder();
    for (int i = 0; i < profile::kLadderSteps; ++i) {
        SCOPED_TRACE(i + 1);
        right();
        again();
        EXPECT_EQ(game().coins, steps[static_cast<std::size_t>(i)].coins);
        // Gives the rung's growth and the strip's slide time to finish before they are measured.
        engine_->run_for(1);
        GameObject& rung = any(steps[static_cast<std::size_t>(i)].rung);
        EXPECT_FLOAT_EQ(rung.local_scale().x, 1.25f);
        // The first step has no rung below it to shrink back, and its strip position is not read.
        if (i > 0) {
            EXPECT_FLOAT_EQ(any(steps[static_cast<std::size_t>(i - 1)].rung).local_scale().x, 1);
            EXPECT_FLOAT_EQ(any("collectiontimeline").local_position().x, *steps[static_cast<std::size_t>(i)].strip_x);
            EXPECT_NEAR(any("bg_WonText").world_position().x, rung.world_position().x, 0.01);
        }
    }
    EXPECT_EQ(game().coins, 30000);
    // One right guess more than the ladder has steps: coins, strip and label must stay at the top.
    right();
    again();
    engine_->run_for(1);
    EXPECT_EQ(game().coins, 30000);
    EXPECT_FLOAT_EQ(any("collectiontimeline").local_position().x, -4401);
    EXPECT_EQ(text("totRewarTxt"), "Your reward : 30000");
}

TEST_F(Cups, ALossOnTheLastChanceForfeitsWhatWasReached) {
    open();
    for (int i = 0; i < 8; ++i) {
        right();
        again();
    }
    // Eight steps up, and the two wrong picks that follow do not lower it; they just use up
    // chances until the offer appears.
    EXPECT_EQ(game().coins, 7500);
    wrong();
    again();
    wrong();
    EXPECT_TRUE(shown("collectbonuspopup"));
    ASSERT_TRUE(tap("continuebutton"));
    again();
    wrong();
    EXPECT_EQ(game().coins, 0);
    EXPECT_EQ(text("Prizeinfo"), "You have zero chances left collect Your Consolation Prize Of 1000 Coins");
    ASSERT_TRUE(tap("collect"));
    // Just the consolation is paid, 2500 + 1000; collecting at the offer would have brought 2500 +
    // 7500 = 10000.
    EXPECT_EQ(coins(), 3500);
}

TEST_F(Cups, EveryPlayStoresTodayAndTheLuckyDayFlagOnlyWhenAbsent) {
    // A flag already stored as 0 must stay 0, while the earlier case without the key sees 1
    // written; the old date is replaced either way.
    store().set_int("IsItMyLuckyDay", 0);
    store().set_string("CurrentMiniGameDate", "2026-12-20");
    open();
    right();
    EXPECT_EQ(store().get_string("CurrentMiniGameDate"), kToday);
    EXPECT_EQ(store().get_int("IsItMyLuckyDay"), 0);
    again();
    right();
    EXPECT_EQ(store().get_string("CurrentMiniGameDate"), kToday);
}

TEST_F(Cups, TheBackKeyAndTheExitPopupLeaveWithoutPaying) {
    open();
    right();
    again();
    engine_->key_press(Key::back);
    // The key is handled in the next frame, so the popup can be looked for after this step.
    engine_->step();
    EXPECT_TRUE(shown("exitpopup"));
    ASSERT_TRUE(tap("noExit"));
    EXPECT_FALSE(shown("exitpopup"));
    ASSERT_TRUE(tap("Back"));
    EXPECT_TRUE(shown("exitpopup"));
    ASSERT_TRUE(tap("yesExit"));
    EXPECT_EQ(engine_->active_scene(), kMenu);
    // The 1100 reached is dropped on leaving, as the balance is touched by collecting and not by
    // winning.
    EXPECT_EQ(coins(), 2500);
}

TEST_F(Cups, TheLivesAndTheHelp) {
    open();
    wrong();
    // The lives go from the highest number down: the first loss takes life3 and leaves life2 full.
    EXPECT_EQ(any("life3").get<Animator>()->current_state(), "lost");
    EXPECT_EQ(any("life2").get<Animator>()->current_state(), "full");
    ASSERT_TRUE(tap("openhelp"));
    EXPECT_TRUE(shown("helppopup"));
    ASSERT_TRUE(tap("CloseHelp"));
    EXPECT_FALSE(shown("helppopup"));
}

}  // namespace
