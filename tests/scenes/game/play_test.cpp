// Scripted play on the headless engine: the die and its rules, leaving the
// yard, the step move and its timings, the end of a move, and the taps that
// must be ignored.
#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "platform/core/settings.h"

using board::Seat;
using testsupport::GameOptions;
using testsupport::LocalGame;
using platform::Vec3;

namespace {

using Die = testsupport::GameFixture;
using AutoMove = testsupport::GameFixture;
using LeaveYard = testsupport::GameFixture;
using StepMove = testsupport::GameFixture;
using Taps = testsupport::GameFixture;
using Computer = testsupport::GameFixture;
using GameOver = testsupport::GameFixture;

constexpr double kFrame = 1.0 / 60.0;

// A person's game where the forced six is out of the way unless a case wants it.
void no_forced_six(LocalGame& g) { g.sh->Rand_rangeForSix = 1000; }

// Taps the die and runs to the frame in which the value is known.
void roll(LocalGame& g, int value) {
    g.queue_die({value});
    ASSERT_TRUE(g.tap("dice"));
    g.run(0.55);
}

Vec3 at(LocalGame& g, Seat s, int index) { return g.m->table(s)[static_cast<std::size_t>(index)]; }

// ---------------------------------------------------------------- the die

TEST_F(Die, FirstTapStartedRollIsASix) {
    LocalGame& g = start("red:person green:person");
    g.queue_die({3});
    g.engine.random().queue(10, 14, {12});
    ASSERT_TRUE(g.tap("dice"));
    g.run(0.5);
    EXPECT_TRUE(g.sh->rolling());
    EXPECT_FALSE(g.die_button().interactable);
    EXPECT_TRUE(g.scene.animateddice->active_self());
    g.run(0.05);
    EXPECT_FALSE(g.sh->rolling());
    EXPECT_EQ(g.sh->number, 6);
    EXPECT_EQ(g.sh->round, 1);
    EXPECT_EQ(g.sh->Rand_rangeForSix, 12);
    EXPECT_EQ(g.scene.dice->get<platform::Image>()->sprite, "dice_6");
    EXPECT_FALSE(g.scene.animateddice->active_self());
    // All four pawns in the yard may come out: highlighted and tappable, none moves by itself.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(g.highlighted("red" + std::to_string(k)));
        EXPECT_TRUE(g.tappable("red" + std::to_string(k)));
        EXPECT_EQ(g.pawn(Seat::red, k)->i, 0);
    }
}

TEST_F(Die, AComputerRollIsNeverForcedAndNeverCounted) {
    LocalGame& g = start("red:computer green:person");
    g.queue_die({3});
    g.run(1.2 + 0.55);
    EXPECT_EQ(g.sh->rolls(), 1);
    EXPECT_EQ(g.sh->number, 0);  // a 3 with every pawn in the yard passes
    EXPECT_EQ(g.sh->t1, 3);
    EXPECT_EQ(g.sh->round, 0);
    EXPECT_EQ(g.sh->Rand_rangeForSix, 1);
}

TEST_F(Die, NextForcedSixComesWhenTheTapCountReachesTheNewRange) {
    LocalGame& g = start("red:person green:person");
    g.engine.random().queue(10, 14, {10});
    roll(g, 2);  // forced: round 1
    ASSERT_EQ(g.sh->number, 6);
    ASSERT_TRUE(g.tap("red1"));
    g.run(0.3);
    for (int tap = 2; tap <= 10; ++tap) {
        // Keep red rolling without moving: every roll from here is out of the question for the pawn.
        g.place("red1", 56);
        g.wc->r1win = true;
        g.sh->round = tap - 1;
        g.queue_die({1});
        g.sh->click(2);
        g.run(0.55);
        EXPECT_EQ(g.sh->number == 6 || g.sh->t1 == 6, tap == 10) << "tap " << tap;
        g.run(0.8);
        g.sh->p = 0;
        g.pt->turn(1);
    }
}

TEST_F(Die, SixCounterAndItsTwoAchievements) {
    struct Case {
        std::vector<int> rolls;
        std::optional<int> sixercount, luckyyou, sixer;
        std::optional<int> luckyyou_before;
    };
    const Case cases[] = {
        {{6, 6, 4, 6}, 1, 1, std::nullopt, std::nullopt},
        {{6, 6, 6}, 3, 1, 1, std::nullopt},
        {{6, 6, 6, 6, 6}, 5, 1, 1, std::nullopt},
        {{4}, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {{6, 6}, 2, 0, std::nullopt, 0},  // an earned flag (even 0) is never written again
    };
    for (const Case& c : cases) {
        LocalGame& g = start("red:person green:person", {}, [&](platform::Store& st) {
            if (c.luckyyou_before) st.set_int("luckyyou", *c.luckyyou_before);
        });
        for (int v : c.rolls) {
            g.queue_die({v});
            g.sh->click(0);
            g.run(0.6);
        }
        auto read = [&](const char* key) -> std::optional<int> {
            if (!g.store().has(key)) return std::nullopt;
            return g.store().get_int(key);
        };
        EXPECT_EQ(read("sixercount"), c.sixercount);
        EXPECT_EQ(read("luckyyou"), c.luckyyou);
        EXPECT_EQ(read("sixer"), c.sixer);
    }
}

TEST_F(Die, ThreeSixesInARowAreAllowedOffline) {
    LocalGame& g = start("red:person green:person");
    no_forced_six(g);
    roll(g, 6);
    ASSERT_TRUE(g.tap("red1"));
    g.run(0.3);
    roll(g, 6);
    EXPECT_EQ(g.sh->number, 6);
    ASSERT_TRUE(g.tap("red1"));
    g.run(1.2);
    EXPECT_EQ(g.pawn("red1")->i, 6);
    roll(g, 6);
    EXPECT_EQ(g.sh->number, 6);
    EXPECT_EQ(g.pt->player, 1);
    EXPECT_EQ(g.store().get_int("sixer"), 1);
}

TEST_F(Die, NoLegalMovePassesTheTurnAfterSevenTenths) {
    LocalGame& g = start("red:person green:person");
    no_forced_six(g);
    roll(g, 3);
    EXPECT_EQ(g.sh->number, 0);
    g.run(0.68);
    EXPECT_EQ(g.pt->player, 1);
    g.run(0.04);
    EXPECT_EQ(g.pt->player, 2);
    EXPECT_EQ(g.sh->p, 1);
    EXPECT_TRUE(g.die_button().interactable);
}

TEST_F(Die, ASixWithAllChancesBeyondHomePasses) {
    LocalGame& g = start("red:person green:person");
    no_forced_six(g);
    g.place("red1", 53).place("red2", 56).place("red3", 56).place("red4", 56);
    roll(g, 6);
    EXPECT_EQ(g.sh->number, 0);
    g.run(0.72);
    EXPECT_EQ(g.pt->player, 2);
}

// ---------------------------------------------------------------- moves by themselves

TEST_F(AutoMove, ASingleLegalPawnMovesByItselfForOneToFive) {
    for (int d = 1; d <= 5; ++d) {
        LocalGame& g = start("red:person green:person");
        no_forced_six(g);
        g.place("red1", 10);
        roll(g, d);
        EXPECT_EQ(g.store().get_int("calledscript"), 9) << d;
        EXPECT_EQ(g.sh->number, 0) << d;
        g.run(2);
        EXPECT_EQ(g.pawn("red1")->i, 10 + d) << d;
        EXPECT_EQ(g.pawn("red1")->object().local_position(), at(g, Seat::red, 10 + d)) << d;
        EXPECT_EQ(g.pt->player, 2) << d;
        EXPECT_EQ(g.sh->p, 1) << d;
    }
}

TEST_F(AutoMove, TwoLegalPawnsWaitForATap) {
    LocalGame& g = start("red:person green:person");
    no_forced_six(g);
    g.place("red1", 10).place("red2", 20);
    roll(g, 5);
    g.run(1);
    EXPECT_EQ(g.pawn("red1")->i, 10);
    EXPECT_EQ(g.pawn("red2")->i, 20);
    EXPECT_EQ(g.sh->number, 5);
    ASSERT_TRUE(g.tap("red2"));
    g.run(1.2);
    EXPECT_EQ(g.pawn("red2")->i, 25);
    EXPECT_EQ(g.pt->player, 2);
}

TEST_F(AutoMove, TheSixRule) {
    struct Case {
        const char* what;
        std::array<int, 4> index;
        bool moves;
    };
    const Case cases[] = {
        {"one out, three in the yard", {10, -1, -1, -1}, false},
        {"one at 20, three home", {20, 56, 56, 56}, true},
        {"one at 20, one at 52, two home", {20, 52, 56, 56}, true},
        {"two free", {20, 30, 56, 56}, false},
        // The six takes the pawn at 50 exactly home: a second legal pawn.
        {"one at 20, one that lands exactly home, two home", {20, 50, 56, 56}, false},
        {"one at 20, one a step past exact, two home", {20, 51, 56, 56}, true},
    };
    for (const Case& c : cases) {
        LocalGame& g = start("red:person green:person");
        no_forced_six(g);
        for (int k = 1; k <= 4; ++k) g.place("red" + std::to_string(k), c.index[k - 1]);
        roll(g, 6);
        g.run(1.5);
        EXPECT_EQ(g.pawn("red1")->i, c.moves ? c.index[0] + 6 : c.index[0]) << c.what;
        EXPECT_EQ(g.pt->player, 1) << c.what;  // a six keeps the turn either way
    }
}

// ---------------------------------------------------------------- leaving the yard

TEST_F(LeaveYard, ASixBringsThePawnOutAndTheColourRollsAgain) {
    LocalGame& g = start("red:person green:person", {}, [](platform::Store& st) { st.set_int("Sound", 1); });
    roll(g, 2);  // the forced six
    ASSERT_TRUE(g.tap("red3"));
    EXPECT_EQ(g.sh->number, 10);
    EXPECT_TRUE(g.pawn("red3")->out);
    EXPECT_TRUE(g.pawn("red3")->released);
    EXPECT_EQ(g.store().get_int("calledscript"), 11);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(g.highlighted("red" + std::to_string(k)));
        EXPECT_FALSE(g.tappable("red" + std::to_string(k)));
    }
    g.run(0.2);
    EXPECT_NE(g.pawn("red3")->object().local_position(), at(g, Seat::red, 0));
    EXPECT_EQ(g.count_log(platform::LogKind::sound, "@firstout"), 0);
    g.run(0.1);
    EXPECT_EQ(g.pawn("red3")->object().local_position(), at(g, Seat::red, 0));
    EXPECT_EQ(g.count_log(platform::LogKind::sound, "@firstout"), 1);
    EXPECT_EQ(g.pt->player, 1);
    EXPECT_EQ(g.sh->p, 0);
    EXPECT_EQ(g.pt->handovers(), 2);
    EXPECT_TRUE(g.die_button().interactable);
    EXPECT_FALSE(g.m->move_in_progress());
    // No capture check and no end of a move follow a move out of the yard.
    EXPECT_EQ(g.scene.cutting->captures(), 0);
}

// ---------------------------------------------------------------- the step move

TEST_F(StepMove, HopsAndSettleTime) {
    struct Case {
        int from, die;
        bool keeps_turn;
    };
    const Case cases[] = {{10, 1, false}, {10, 3, false}, {0, 5, false}, {50, 6, true}, {40, 6, true}};
    for (const Case& c : cases) {
        LocalGame& g = start("red:person green:person", {}, [](platform::Store& st) { st.set_int("Sound", 1); });
        no_forced_six(g);
        g.place("red1", c.from);
        if (c.die == 6)
            for (int k = 2; k <= 4; ++k) g.place("red" + std::to_string(k), 56);
        roll(g, c.die);
        double settle = 0.1 + 0.05 * c.die + 0.1 * (c.die - 1);
        int hops_before = g.count_log(platform::LogKind::sound, "@movingSound");
        // Lifted while it hops; one hop sound per square.
        g.run(settle - 2 * kFrame);
        EXPECT_FLOAT_EQ(g.pawn("red1")->object().local_scale().x, 1.2f) << c.from << "+" << c.die;
        EXPECT_EQ(g.pawn("red1")->i, c.from + c.die) << c.from << "+" << c.die;
        EXPECT_EQ(g.count_log(platform::LogKind::sound, "@movingSound") - hops_before, c.die - 1);
        g.run(2 * kFrame);
        EXPECT_EQ(g.count_log(platform::LogKind::sound, "@movingSound") - hops_before, c.die);
        // The capture check 0.1 s after the settle ends the move.
        g.run(0.1 - 2 * kFrame);
        EXPECT_TRUE(g.m->move_in_progress()) << c.from << "+" << c.die;
        EXPECT_EQ(g.pt->player, 1);
        // The move that brings red's last pawn home ends the game, and the
        // game over takes the turn order away: it is read through a Ref.
        platform::Ref<playerturn> turn(g.pt);
        g.run(2 * kFrame);
        EXPECT_FALSE(g.m->move_in_progress()) << c.from << "+" << c.die;
        if (c.from + c.die == board::kHomeIndex) {
            EXPECT_TRUE(g.wc->game_is_over()) << c.from << "+" << c.die;
        } else {
            ASSERT_TRUE(turn) << c.from << "+" << c.die;
            EXPECT_EQ(turn->player, c.keeps_turn ? 1 : 2) << c.from << "+" << c.die;
        }
        EXPECT_FLOAT_EQ(g.pawn("red1")->object().local_scale().x, 1.0f);
        EXPECT_EQ(g.pawn("red1")->object().local_position(), at(g, Seat::red, c.from + c.die));
    }
}

TEST_F(StepMove, ExactRollNeededForHome) {
    LocalGame& g = start("red:person green:person");
    no_forced_six(g);
    g.place("red1", 53);
    roll(g, 4);
    EXPECT_EQ(g.sh->number, 0);  // beyond home: no move, the turn passes
    g.run(0.72);
    EXPECT_EQ(g.pt->player, 2);
    EXPECT_EQ(g.pawn("red1")->i, 53);

    g.sh->p = 0;
    g.pt->turn(1);
    roll(g, 3);
    g.run(1);
    EXPECT_EQ(g.pawn("red1")->i, 56);
    EXPECT_TRUE(g.pawn("red1")->finished);
    EXPECT_TRUE(g.wc->r1win);
    EXPECT_FALSE(g.pawn("red1")->out);
    // A pawn reaching home (not the colour's last) keeps the turn.
    EXPECT_EQ(g.pt->player, 1);
    EXPECT_EQ(g.sh->p, 0);
}

TEST_F(StepMove, ATargetBeyondHomeMovesNothing) {
    LocalGame& g = start("red:person green:person");
    g.place("red1", 52);
    g.sh->number = 5;
    g.store().set_int("calledscript", 9);
    g.m->set_moving_pawn(g.pawn("red1"));
    g.pawn("red1")->start_sequence(g.scene.pms->RedMove(&g.pawn("red1")->object()));
    g.run(1.5);
    EXPECT_EQ(g.pawn("red1")->i, 52);
    EXPECT_FALSE(g.m->move_in_progress());
    EXPECT_FLOAT_EQ(g.pawn("red1")->object().local_scale().x, 1.0f);
}

TEST_F(StepMove, TheMovingPawnIsHeldWhileTheKeyChanges) {
    LocalGame& g = start("red:person green:person");
    no_forced_six(g);
    g.place("red1", 10);
    roll(g, 4);
    g.store().set_int("calledscript", 3);  // blue 3: must not take over the move
    g.run(2);
    EXPECT_EQ(g.pawn("red1")->i, 14);
    EXPECT_EQ(g.pawn("blue3")->i, 0);
    EXPECT_EQ(g.pt->player, 2);
}

TEST_F(StepMove, IdsOutsideTheSixteenChangeNothing) {
    LocalGame& g = start("red:person green:person");
    g.store().set_int("calledscript", 17);
    g.scene.pms->CheckChance(4);
    g.scene.pms->WhichItoIncrease();
    g.scene.pms->WhichTosettle();
    EXPECT_EQ(g.scene.pms->c, 0);
    EXPECT_EQ(g.m->pawn_by_id(0), nullptr);
    EXPECT_TRUE(g.log_has("no pawn with id 17"));
    for (auto& row : g.scene.pawns)
        for (PawnMove* p : row) EXPECT_EQ(p->i, 0);
}

// ---------------------------------------------------------------- taps that must be ignored

TEST_F(Taps, OnlyALegalPawnWithARollWaitingMoves) {
    LocalGame& g = start("red:person green:person");
    no_forced_six(g);
    g.place("red1", 10).place("red2", 20).place("green1", 5);
    g.pt->turn(1);  // the marking lets pawns on the board accept a tap before the roll
    ASSERT_TRUE(g.tappable("red1"));
    EXPECT_TRUE(g.tap("red1"));
    g.run(1);
    EXPECT_EQ(g.pawn("red1")->i, 10) << "no roll waiting";

    roll(g, 3);
    g.pawn("green1")->tap();
    g.pawn("red3")->tap();  // in the yard on a 3
    g.run(1);
    EXPECT_EQ(g.pawn("green1")->i, 5);
    EXPECT_EQ(g.pawn("red3")->i, 0);
    EXPECT_FALSE(g.pawn("red3")->out);

    ASSERT_TRUE(g.tap("red1"));
    g.run(0.2);
    g.pawn("red2")->tap();  // a move is in progress
    g.pawn("red1")->tap();
    g.run(0.3);
    // Between the settle and the end of the move the moved pawn stays untappable.
    EXPECT_TRUE(g.m->move_in_progress());
    EXPECT_FALSE(g.tappable("red1"));
    g.run(1);
    EXPECT_EQ(g.pawn("red1")->i, 13);
    EXPECT_EQ(g.pawn("red2")->i, 20);
    EXPECT_EQ(g.pt->player, 2);
    EXPECT_TRUE(g.log_has("red2: tap ignored"));
}

TEST_F(Taps, AComputerColoursPawnIgnoresATap) {
    LocalGame& g = start("red:computer green:person");
    g.place("red1", 10);
    g.sh->number = 6;
    g.sh->t1 = 6;
    EXPECT_FALSE(g.pawn("red1")->tap_allowed());
}

// ---------------------------------------------------------------- computer colours

TEST_F(Computer, ExactlyOneRollPerHandOver) {
    LocalGame& g = start("red:computer green:computer yellow:computer blue:computer");
    int max_gap = 0;
    for (int frame = 0; frame < 60 * 240 && g.scene.sh && g.scene.dice && !g.wc->game_is_over(); ++frame) {
        g.engine.step();
        if (g.wc->game_is_over()) break;
        int gap = g.pt->handovers() - g.sh->rolls();
        ASSERT_GE(gap, 0) << "a roll without a hand-over at " << g.engine.time();
        max_gap = std::max(max_gap, gap);
    }
    EXPECT_LE(max_gap, 1);
    EXPECT_GT(g.pt->handovers(), 40);
}

TEST_F(Computer, FirstComputerColourRollsOnceAtTheStartOfATurnedBoard) {
    LocalGame& g = start("red:computer green:computer yellow:computer blue:person");
    EXPECT_EQ(g.cai->facing(), Seat::blue);
    g.queue_die({3});
    g.run(1.19);
    EXPECT_EQ(g.sh->rolls(), 0);
    g.run(0.02);
    EXPECT_EQ(g.sh->rolls(), 1);
    g.run(0.6);
    EXPECT_EQ(g.sh->rolls(), 1);
}

// ---------------------------------------------------------------- game over

TEST_F(GameOver, NothingRunsOnceTheGameIsOver) {
    LocalGame& g = start("red:person green:person");
    no_forced_six(g);
    g.place("red1", 56).place("red2", 56).place("red3", 56).place("red4", 53);
    platform::Ref<playerturn> turn(g.pt);
    roll(g, 3);
    g.run(1);
    ASSERT_TRUE(g.wc->game_is_over());
    g.run(0.1);
    EXPECT_FALSE(g.engine.find_any("dice"));
    // The turn order went with the die: nothing is left to hand a turn over.
    EXPECT_FALSE(turn);
    if (turn) turn->turn(1);
    g.pawn("green1")->tap();
    g.pawn("green1")->automove();
    g.run(10);
    EXPECT_FALSE(g.pawn("green1")->out);
    EXPECT_FALSE(g.engine.busy());
}

// ---------------------------------------------------------------- online

// The online board seen from the phone of colour number `selected`, the
// forced six out of the way.
class Online : public testsupport::GameFixture {
protected:
    LocalGame& start_online(int selected) {
        LocalGame& g = start("red:person green:person yellow:person blue:person", testsupport::online_game(selected));
        g.sh->Rand_rangeForSix = 1000;
        g.ld->sent.clear();
        return g;
    }
};

TEST_F(Online, ThreeSixesRuleForTheLocalPlayer) {
    LocalGame& g = start_online(1);
    g.pt->Onlineturn(0, 0);
    g.ld->SavediceNum = {6, 6};
    g.queue_die({6});
    g.engine.random().queue(1, 4, {2});
    ASSERT_TRUE(g.tap("dice"));
    g.run(0.55);
    EXPECT_EQ(g.sh->t1, 2);
    EXPECT_EQ(g.scene.dice->get<platform::Image>()->sprite, "dice_2");
    EXPECT_EQ(g.count_log(platform::LogKind::sound, "@sixSound"), 0);
    ASSERT_FALSE(g.ld->sent.empty());
    EXPECT_EQ(g.ld->sent.back().event, "shuffledicetrigger");
    EXPECT_EQ(g.ld->sent.back().field("diceNumber"), "2");
    EXPECT_EQ(g.ld->sent.back().field("turn_change"), "1");
    EXPECT_EQ(g.ld->SavediceNum, (std::vector<int>{6, 6, 6}));
    // Every further own roll of the turn is 1 to 4.
    g.run(1);
    g.pt->Onlineturn(0, 0);
    g.queue_die({5});
    g.engine.random().queue(1, 4, {4});
    ASSERT_TRUE(g.tap("dice"));
    g.run(0.55);
    EXPECT_EQ(g.sh->t1, 4);
}

// The online board draws its first forced six from 1..4 at its start (the
// local board keeps its own start value), and forces it on the local
// player's own tap when the tap count reaches it, then draws 10..14 again.
TEST_F(Online, TheForcedSixHasItsOwnStartRangeAndRule) {
    LocalGame& g = start("red:person green:person yellow:person blue:person", testsupport::online_game(1),
                         [](platform::Store&) { platform::random().queue(1, 4, {3}); });
    EXPECT_EQ(g.sh->Rand_rangeForSix, 3) << "drawn from 1..4 at the online board's start";
    g.ld->sent.clear();
    g.pt->Onlineturn(0, 0);
    g.sh->round = 1;
    g.queue_die({2});
    ASSERT_TRUE(g.tap("dice"));  // the second own tap
    g.run(0.55);
    EXPECT_EQ(g.sh->t1, 2) << "not forced before the count reaches 3";
    g.run(1);
    g.pt->Onlineturn(0, 0);
    g.queue_die({2});
    g.engine.random().queue(10, 14, {13});
    ASSERT_TRUE(g.tap("dice"));  // the third
    g.run(0.55);
    EXPECT_EQ(g.sh->t1, 6) << "forced on the local player's own tap";
    EXPECT_EQ(g.sh->round, 1);
    EXPECT_EQ(g.sh->Rand_rangeForSix, 13) << "the next one from 10..14";
    ASSERT_FALSE(g.ld->sent.empty());
    EXPECT_EQ(g.ld->sent.back().field("diceNumber"), "6");

    LocalGame& local = start("red:person green:person");
    EXPECT_EQ(local.sh->Rand_rangeForSix, 1) << "a local board keeps its start value";
}

TEST_F(Online, DigitKeysSetTheRollOnlyAsADeveloperSetting) {
    for (int on : {0, 1}) {
        platform::Settings::reset();
        if (on) platform::Settings::set("dice_keys", "1");
        LocalGame& g = start_online(1);
        g.pt->Onlineturn(0, 0);
        g.queue_die({2});
        ASSERT_TRUE(g.tap("dice"));
        g.run(0.55 - kFrame);
        g.engine.key_press(platform::Key::alpha2);
        g.engine.key_press(platform::Key::alpha5);
        g.engine.step();
        EXPECT_EQ(g.scene.dice->get<platform::Image>()->sprite, on ? "dice_5" : "dice_2");
        EXPECT_EQ(g.ld->sent.back().field("diceNumber"), on ? "5" : "2");
    }
    platform::Settings::reset();
}

TEST_F(Online, RelayedValuesOutsideOneToSixChangeNothing) {
    LocalGame& g = start_online(1);
    g.pt->Onlineturn(1, 0);  // green, another phone
    g.sh->number = 0;
    for (int bad : {0, 7, -2}) {
        g.ld->ludoservernumber = bad;
        g.sh->click(0);
        g.run(0.6);
        EXPECT_EQ(g.sh->number, 0);
        EXPECT_EQ(g.sh->rolls(), 0);
    }
    EXPECT_TRUE(g.log_has("relayed value 7"));
    g.ld->ludoservernumber = 4;
    g.sh->click(0);
    g.run(0.6);
    EXPECT_EQ(g.sh->number, 0);  // 4 with green all in the yard: no move, consumed
    EXPECT_EQ(g.sh->t1, 0);
    EXPECT_EQ(g.sh->rolls(), 1);
}

// Whose roll it is is fixed when the roll starts: a turn that moves while
// the die spins changes neither the value it lands on nor who reports it.
TEST_F(Online, ARollKeepsWhoseItWasWhenTheTurnMovesWhileItSpins) {
    LocalGame& g = start_online(1);
    g.place("red1", 10).place("red2", 20);
    g.pt->Onlineturn(0, 0);
    g.queue_die({3});
    ASSERT_TRUE(g.tap("dice"));
    g.run(0.3);
    g.pt->onlineturn = 1;  // the turn moved on while the die spun
    g.run(0.3);
    EXPECT_EQ(g.sh->number, 3) << "the local player's own draw";
    ASSERT_FALSE(g.ld->sent.empty());
    EXPECT_EQ(g.ld->sent.back().event, "shuffledicetrigger");
    EXPECT_EQ(g.ld->sent.back().field("diceNumber"), "3");

    LocalGame& r = start_online(1);
    r.place("green1", 10).place("green2", 20);
    r.pt->Onlineturn(1, 0);
    r.ld->ludoservernumber = 4;
    r.sh->click(0);
    r.run(0.3);
    r.pt->onlineturn = 0;  // the local colour's turn now
    r.ld->ludoservernumber = 6;
    r.queue_die({2});
    r.run(0.3);
    EXPECT_EQ(r.sh->number, 4) << "the relayed value the roll started with";
    EXPECT_TRUE(r.ld->sent.empty()) << "another phone's roll is not reported";
}

TEST_F(Online, TheLocalPlayersMoveIsReportedAndTheTurnChangeSent) {
    LocalGame& g = start_online(1);
    g.place("red1", 10);
    g.pt->Onlineturn(0, 0);
    roll(g, 4);
    g.run(2);
    EXPECT_EQ(g.pawn("red1")->i, 14);
    std::vector<std::string> events;
    for (auto& s : g.ld->sent) events.push_back(s.event);
    EXPECT_EQ(events, (std::vector<std::string>{"shuffledicetrigger", "moving_coin", "turn_change"}));
    const auto& coin = g.ld->sent[1];
    EXPECT_EQ(coin.field("coin_no"), "1");
    EXPECT_EQ(coin.field("current_position"), "10");
    EXPECT_EQ(coin.field("final_position"), "14");
    EXPECT_EQ(g.ld->turnchanged_calls, 2);
    EXPECT_EQ(ludoserver::isDiceInteractable, 1);
    EXPECT_EQ(g.sh->p, 0);  // the server owns the turn
    ludoserver::isDiceInteractable = 0;
}

TEST_F(Online, AnotherPhonesMoveUsesTheRelayedValue) {
    LocalGame& g = start_online(1);
    g.place("green1", 5);
    g.pt->Onlineturn(1, 0);
    g.ld->ludoservernumber = 3;
    g.sh->number = 6;  // whatever the local die holds
    g.pawn("green1")->automove();
    g.run(2);
    EXPECT_EQ(g.pawn("green1")->i, 8);
    EXPECT_EQ(g.ld->turnchanged_calls, 1);
    for (auto& s : g.ld->sent) EXPECT_NE(s.event, "moving_coin");
    EXPECT_FALSE(ludoserver::isDiceNumSix);
}

TEST_F(Online, AMoveWithASixUnlocksTheDie) {
    LocalGame& g = start_online(1);
    g.place("red1", 10).place("red2", 56).place("red3", 56).place("red4", 56);
    g.pt->Onlineturn(0, 0);
    ludoserver::isDiceInteractable = 0;
    roll(g, 6);
    g.run(1.0);
    EXPECT_EQ(g.pawn("red1")->i, 16);
    EXPECT_TRUE(ludoserver::isDiceNumSix);
    EXPECT_EQ(ludoserver::isDiceInteractable, 0);
    EXPECT_EQ(g.ld->turnchanged_calls, 2);
    for (auto& s : g.ld->sent) EXPECT_NE(s.event, "turn_change");
    ludoserver::isDiceNumSix = false;
}

}  // namespace
