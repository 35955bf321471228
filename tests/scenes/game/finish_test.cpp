// Pawns arriving home, colours finishing, places, game over and the podium,
// played through real moves on the local game scene.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/ai/ArtificialIntelligence.h"
#include "game/menu/menusetresolution.h"
#include "support/game_fixture.h"
#include "game/results/ParticleBurst.h"

namespace {

using board::Seat;
using testsupport::LocalGame;
using testsupport::results_game;
using HomeArrival = testsupport::GameFixture;
using GameOver = testsupport::GameFixture;
using Podium = testsupport::GameFixture;
using PersonAgainstComputer = testsupport::GameFixture;
using DailyPlay = testsupport::GameFixture;

// Three pawns of `s` home, the fourth `roll` squares short of it, and the
// turn given to `s`; then the roll that brings the fourth home.
// A computer colour rolls by itself 1.2 s after the hand-over and chooses 0.6 s after its roll.
void finish_colour(LocalGame& g, Seat s, int roll = 1) {
    // With three pawns already home, the fourth is the one pawn the roll can move, so no branch
    // below has to tap a pawn.
    for (int k = 1; k <= 3; ++k) g.place(s, k, board::kHomeIndex);
    // The distance equals the roll, so the pawn lands on home exactly: with roll 3 it starts at
    // kHomeIndex - 3.
    g.place(s, 4, board::kHomeIndex - roll);
    if (g.m->artificialintelligencecheckscript->isbot(s)) {
        // The roll is queued before the turn is given, because the computer draws its number by
        // itself while the time below runs. A value queued after that would come too late.
        g.engine.random().queue(1, 6, {roll});
        g.give_turn(s);
        // These are the waits before the computer's roll, for the roll itself and before its
        // choice, 2.35 s together. A person's colour needs just the middle one, since the roll is
        // made by the call above.
        g.run(1.2 + 0.55 + 0.6);
    } else {
        g.give_turn(s);
        g.roll(roll);
        g.run(0.55);
    }
    // The walk takes longer the further the pawn goes, so the wait grows by 0.15 s a square: 0.65
    // s for a roll of 1, 0.95 s for 3 and 1.4 s for 6. Both branches share it.
    g.run(0.1 + 0.15 * roll + 0.4);
}

// Builds the object name of a place badge from the colour's name and a word, so red in first place
// gives "rednumberone". The place counts from 1 and has to be 1, 2 or 3, because it indexes the
// array without a check.
std::string badge(Seat s, int place) {
    const char* words[3] = {"numberone", "numbertwo", "numberthree"};
    return std::string(board::colour(s).name) + words[place - 1];
}

// Red is the first of four colours to finish, so one move shows both everything a finish sets off
// and that play carries on after it.
TEST_F(HomeArrival, ExactRollHomeWithTheColoursFourthPawn) {
    LocalGame& g = start("red:person green:person yellow:person blue:person", results_game());
    // Read before finish_colour(), which itself gives the turn to red. That hand-over is therefore
    // part of the difference checked at the end.
    const int handovers = g.pt->handovers();
    const int slot_before = g.sh->p;  // red, the first colour
    finish_colour(g, Seat::red, 3);

    EXPECT_TRUE(g.wc->r4win);
    EXPECT_TRUE(g.wc->redwin);
    EXPECT_EQ(g.wc->won, 1);
    // The place fields hold a code for the colour, not the place: red is 21 here, and the tests
    // below expect 22 for green and 23 for yellow.
    EXPECT_EQ(g.wc->first, 21);
    EXPECT_TRUE(g.active("redcrown"));
    EXPECT_TRUE(g.active(badge(Seat::red, 1)));
    EXPECT_FALSE(g.active(badge(Seat::red, 2)));
    EXPECT_FALSE(g.active(badge(Seat::red, 3)));
    EXPECT_EQ(g.wc->place_of(Seat::red), 1);
    // A pawn that has arrived is finished and no longer out. Both flags have to change, or it
    // would still count as a pawn on the track.
    EXPECT_FALSE(g.pawn(Seat::red, 4)->out);
    EXPECT_TRUE(g.pawn(Seat::red, 4)->finished);
    // The counter is 1 and not 4: the three pawns that were placed on home did not walk there, so
    // just the move counts.
    EXPECT_EQ(g.engine.store().get_int("homesweethome"), 1);
    // Celebrated twice: the pawn home and the colour finished.
    EXPECT_EQ(g.sounds("home").size(), 2u);
    // The pawn's own burst and the colour's burst are separate objects, and each plays once for
    // this one arrival.
    EXPECT_EQ(g.engine.find_any("redpawnfinishparticle")->get<ParticleBurst>()->plays(), 1);
    EXPECT_EQ(g.engine.find_any("redwinparticle")->get<ParticleBurst>()->plays(), 1);
    // A person's finished colour takes no more taps.
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(g.pawn(Seat::red, k)->own_button()->interactable);
    // Four colours: the game goes on, and green gets the turn once.
    EXPECT_FALSE(g.active("gameover"));
    // The dice object is removed when the game ends, so finding it is a sign that play continues.
    // The game over cases below rely on the same sign.
    EXPECT_NE(g.engine.find("dice"), nullptr);
    EXPECT_EQ(g.sh->p, slot_before + 1);
    EXPECT_EQ(g.pt->player, 2);
    // The hand-over to red, then exactly one at the end of the move.
    EXPECT_EQ(g.pt->handovers(), handovers + 2);
}

// The counterpart of the finish above: the same kind of arrival, but with a fourth pawn still
// missing, must set the pawn's flag without touching the colour's flag, the crown or the count of
// winners.
TEST_F(HomeArrival, ThirdPawnHomeIsNoFinish) {
    LocalGame& g = start("red:person green:person", results_game());
    g.place(Seat::red, 1, board::kHomeIndex);
    g.place(Seat::red, 2, board::kHomeIndex);
    // Two squares short, so the roll of 2 below is exact. Pawn 4 is never placed, which keeps the
    // colour unfinished.
    g.place(Seat::red, 3, board::kHomeIndex - 2);
    g.give_turn(Seat::red);
    // Read after the turn is given, since red must still hold this same slot once the move is
    // over.
    const int slot = g.sh->p;
    g.roll(2);
    g.run(1.5);
    EXPECT_TRUE(g.wc->r3win);
    EXPECT_FALSE(g.wc->r4win);
    EXPECT_FALSE(g.wc->redwin);
    EXPECT_EQ(g.wc->won, 0);
    EXPECT_FALSE(g.active("redcrown"));
    // One sound for the pawn alone. A fourth pawn gives two, as the colour's finish is celebrated
    // as well.
    EXPECT_EQ(g.sounds("home").size(), 1u);
    EXPECT_FALSE(g.active("gameover"));
    // Home earns another roll.
    EXPECT_EQ(g.sh->p, slot);
    EXPECT_EQ(g.pt->player, 1);
}

TEST_F(HomeArrival, AMoveShortOfHomeChangesNothing) {
    LocalGame& g = start("red:person green:person", results_game());
    // 50 plus the roll of 4 makes 54, which is still on the way, so the pawn moves without
    // arriving.
    g.place(Seat::red, 1, 50);
    g.give_turn(Seat::red);
    g.roll(4);
    g.run(1.5);
    EXPECT_EQ(g.pawn(Seat::red, 1)->i, 54);
    EXPECT_FALSE(g.wc->r1win);
    EXPECT_TRUE(g.sounds("home").empty());
    // Asks for the key itself and not for its value, because a counter written as 0 would also be
    // a change.
    EXPECT_FALSE(g.engine.store().has("homesweethome"));
    EXPECT_EQ(g.engine.find_any("redpawnfinishparticle")->get<ParticleBurst>()->plays(), 0);
}

// Three colours are needed here: with two, green's finish would already end the game and the
// repeated calls would not meet a game in play.
TEST_F(HomeArrival, AFinishCheckRunsItsPlaceOnlyOnce) {
    LocalGame& g = start("red:person green:person yellow:person", results_game());
    finish_colour(g, Seat::green);
    ASSERT_EQ(g.wc->won, 1);
    // This is the number of stored keys, not a score. A repeated check that wrote a further key
    // would raise it.
    const auto exp = g.engine.store().all().size();
    const int slot = g.sh->p;
    g.wc->greencheckwin();  // again, as an online resync or a second call would
    g.wc->green4burst();
    EXPECT_EQ(g.wc->won, 1);
    EXPECT_EQ(g.wc->first, 22);
    // Zero means the place is still free. If the second check were taken for a new finish, green's
    // 22 would turn up here too and won would be 2.
    EXPECT_EQ(g.wc->second, 0);
    EXPECT_EQ(g.sh->p, slot);
    EXPECT_EQ(g.engine.store().all().size(), exp);
    EXPECT_FALSE(g.active("gameover"));
}

// One row of the table below. The order of the finishers matters, since it decides both the places
// and the sprites expected for them.
struct GameOverCase {
    const char* name;
    const char* lineup;
    // The value expected under the stored key "Remove", which is the number of colours in the
    // lineup in each row.
    int remove;
    std::vector<Seat> finishers;  // the last one ends the game
    // Second and third place appear just when somebody took them: a game of three stops at its
    // second finisher, so it shows the second place and not the third.
    bool second_shown, third_shown;
    std::vector<std::pair<std::string, std::string>> sprites;  // object name, sprite
};

// The game ends once a single colour is left unfinished: at the first finisher of two, the second
// of three and the third of four. The last row repeats the case of two with a computer as the
// winner.
TEST_F(GameOver, EndsAtTheFinisherTheColourCountNames) {
    const std::vector<GameOverCase> cases = {
        {"two colours end at the first finisher",
         "red:person green:person",
         2,
         {Seat::red},
         false,
         false,
         {{"firstpositioncolor", "pawn_red"}, {"firstpositionav", "avatar_3"}}},
        {"three colours end at the second finisher",
         "red:person green:person yellow:person",
         3,
         {Seat::green, Seat::yellow},
         true,
         false,
         {{"firstpositioncolor", "pawn_green"},
          {"firstpositionav", "avatar_default"},
          {"secondposcolr", "pawn_yellow"},
          {"secondposimage", "avatar_7"}}},
        {"four colours end at the third finisher",
         "red:person green:person yellow:person blue:person",
         4,
         {Seat::blue, Seat::red, Seat::yellow},
         true,
         true,
         {{"firstpositioncolor", "pawn_blue"},
          {"firstpositionav", "avatar_default"},
          {"secondposcolr", "pawn_red"},
          {"secondposimage", "avatar_3"},
          {"thirdposcolor", "pawn_yellow"},
          {"thirdposimage", "avatar_7"}}},
        {"a computer's place shows the computer's picture",
         "red:person green:computer",
         2,
         {Seat::green},
         false,
         false,
         {{"firstpositioncolor", "pawn_green"}, {"firstpositionav", "avatar_bot"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Green has no avatar number, blue one outside 1..8.
        LocalGame& g = start(c.lineup, results_game({{"Sound", 1}, {"red_av_image", 3}, {"yellow_av_image", 7},
                                                     {"blue_av_image", 12}}));
        EXPECT_EQ(g.engine.store().get_int("Remove"), c.remove);
        for (std::size_t n = 0; n < c.finishers.size(); ++n) {
            // True for the final finisher alone, so the checks below also prove that the earlier
            // ones did not end the game: with four colours it is false, false, true.
            const bool last = n + 1 == c.finishers.size();
            // Without dice the game is already over and there is nothing to roll for the next
            // finisher. The failure is recorded and the loop left, so the remaining checks and
            // rows still run.
            if (g.engine.find("dice") == nullptr) {
                ADD_FAILURE() << "the game ended before finisher " << n + 1;
                break;
            }
            finish_colour(g, c.finishers[n]);
            EXPECT_EQ(g.wc->won, static_cast<int>(n + 1));
            EXPECT_EQ(g.active("gameover"), last) << "after finisher " << n + 1;
            EXPECT_EQ(g.wc->game_is_over(), last);
        }
        // Counted over the whole game: the win sound belongs to the game's end, not to each
        // finisher, so three finishers still give one.
        EXPECT_EQ(g.sounds("win").size(), 1u);
        EXPECT_FALSE(g.active("board"));
        EXPECT_FALSE(g.active("menu"));
        EXPECT_FALSE(g.active("back"));
        for (const char* panel : {"redpanel", "greenpanel", "yellowpanel", "bluepanel"}) EXPECT_FALSE(g.active(panel));
        // The dice are gone altogether, whereas the board, menu and panels above are merely not
        // active.
        EXPECT_EQ(g.engine.find_any("dice"), nullptr);
        EXPECT_EQ(g.engine.find_any("animateddice"), nullptr);
        // Both the computer's component and the one behind g.m are switched off, so neither can
        // carry on playing behind the podium.
        EXPECT_FALSE(g.engine.find("game")->get<ArtificialIntelligence>()->enabled());
        EXPECT_FALSE(g.m->enabled());
        for (const char* o : {"secondposcolr", "secondposimage", "secondposnumber"})
            EXPECT_EQ(g.active(o), c.second_shown) << o;
        for (const char* o : {"thirdposcolor", "thirdposimage", "thirdposnumber"})
            EXPECT_EQ(g.active(o), c.third_shown) << o;
        // No flag in the table covers first place, because a game cannot end without a finisher.
        EXPECT_TRUE(g.active("firstpositionav"));
        for (auto& [name, sprite] : c.sprites)
            EXPECT_EQ(g.engine.find_any(name)->get<platform::Image>()->sprite, sprite) << name;
        // A local game writes no names on the podium.
        for (const char* name : {"firstplacename", "secondplacename", "thirdplacename"})
            EXPECT_EQ(g.engine.find_any(name)->get<platform::Text>()->text, "") << name;
    }
}

// What a seat showed in the game is what its place shows on the podium: a
// chosen picture, none (the default picture), the computer's, and on the
// player's own seat the social picture the menu's top bar shows, whichever
// order the scene starts its components in. Nothing of the game in play is
// left over the end panel.
TEST_F(GameOver, EachPlaceShowsThePictureItsSeatShowedInTheGame) {
    // Pictures runs parallel to finishers: entry n is the sprite of the colour that finished at
    // position n, so both lists need the same length.
    struct Case {
        const char* name;
        const char* lineup;
        std::map<std::string, int> keys;
        std::vector<Seat> finishers;  // the last one ends the game
        std::vector<const char*> pictures;  // of the places, in place order
    };
    // In the first row blue finishes first with picture 12, which is outside the range and gives
    // avatar_default, then red with 3 gives avatar_3 and yellow, a computer, gives avatar_bot. The
    // last two rows limit the social picture: red's chosen 5 beats it, and green does not get it
    // even when green wins.
    const std::vector<Case> cases = {
        {"people with and without a picture, and the computer",
         "red:person green:person yellow:computer blue:person",
         {{"red_av_image", 3}, {"blue_av_image", 12}},
         {Seat::blue, Seat::red, Seat::yellow},
         {"avatar_default", "avatar_3", "avatar_bot"}},
        {"against the computer with the own picture",
         "red:person green:computer",
         {{"ainumberofplayers", 2}, {"avatarselectedis", 4}, {"red_av_image", 4}},
         {Seat::red},
         {"avatar_4"}},
        {"against the computer on the cached social picture",
         "red:person green:computer",
         {{"ainumberofplayers", 2}, {"avatarselectedis", 2}, {"fbImgLocalSave", 1}},
         {Seat::red},
         {"fb_own_picture"}},
        {"alone with a picture chosen over the social one",
         "red:person yellow:computer",
         {{"fbImgLocalSave", 1}, {"red_av_image", 5}},
         {Seat::red},
         {"avatar_5"}},
        {"the social picture is the player's seat's only",
         "red:person green:person",
         {{"fbImgLocalSave", 1}},
         {Seat::green},
         {"avatar_default"}},
    };
    const char* places[] = {"firstpositionav", "secondposimage", "thirdposimage"};
    for (const auto& c : cases) {
        for (const bool reverse : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reverse ? ", starts reversed" : ""));
            // This is static and outlives a scene, so it is set before each start for the
            // components to find, and the process state is reset when the test ends.
            menusetresolution::FbImg_localSave = "fb_own_picture";
            // The row is const, so the sound setting is added to a copy.
            auto keys = c.keys;
            keys["Sound"] = 1;
            LocalGame& g = start(c.lineup, results_game(keys, reverse));
            g.run(0.1);
            // Taken before anyone finishes, because the seat panels are no longer active once the
            // game is over.
            std::map<Seat, std::string> in_game;
            for (Seat seat : board::kAllSeats)
                in_game[seat] = g.engine.find_any(std::string(board::colour(seat).name) + "panel")
                                    ->find_child("avatar")
                                    ->get<platform::Image>()
                                    ->sprite;
            EXPECT_TRUE(g.active("new game"));
            for (Seat f : c.finishers) finish_colour(g, f);
            ASSERT_TRUE(g.active("gameover"));
            EXPECT_FALSE(g.active("new game")) << "the pill is gone from over the end panel";
            for (std::size_t n = 0; n < c.finishers.size(); ++n) {
                // Checked twice: against the table, and against what the seat showed during play.
                // The first alone would miss a seat that had shown something else, the second
                // alone would accept the same wrong picture in both.
                const std::string shown = g.engine.find_any(places[n])->get<platform::Image>()->sprite;
                EXPECT_EQ(shown, c.pictures[n]) << places[n];
                EXPECT_EQ(shown, in_game[c.finishers[n]]) << places[n] << ": the seat showed another picture";
            }
        }
    }
    menusetresolution::reset_process_state();
}

// Once the podium is up nothing rolls, moves or reports again, whoever was to play next.
TEST_F(GameOver, TenSecondsLaterNothingHasRun) {
    // The lineups differ in who would be next: a person after a person's win, a computer after a
    // person's win, and a person after a computer's win. A computer is the one that could act with
    // no tap.
    for (const char* lineup : {"red:person green:person", "red:person green:computer", "red:computer green:person"}) {
        SCOPED_TRACE(lineup);
        LocalGame& g = start(lineup, results_game());
        // A pawn in mid-track gives the loser something a stray roll could move.
        g.place(Seat::green, 1, 20);  // the loser has a pawn on the board
        const bool red_is_computer = std::string(lineup).find("red:computer") != std::string::npos;
        if (red_is_computer) {
            for (int k = 1; k <= 3; ++k) g.place(Seat::red, k, board::kHomeIndex);
            g.place(Seat::red, 4, board::kHomeIndex - 1);
            g.engine.random().queue(1, 6, {1});
            g.give_turn(Seat::red);  // the computer rolls by itself and moves its one pawn
            // 3.35 s in all, a little more than the 3 s finish_colour() would allow a computer for
            // the same roll of 1.
            g.run(1.2 + 0.55 + 0.6 + 0.5 + 0.5);
        } else {
            finish_colour(g, Seat::red);
        }
        ASSERT_TRUE(g.wc->game_is_over());
        // Cleared after the end, so that the finish's own sounds and reports are not mistaken for
        // late ones.
        platform::EventLog::instance().clear();
        const platform::Vec3 loser = g.object(Seat::green, 1).local_position();
        // Five sixes lie ready for any roll that should still happen. Each draw would use one up,
        // so a count of 5 after ten seconds proves that nobody rolled.
        g.engine.random().queue(1, 6, {6, 6, 6, 6, 6});
        g.run(10);
        EXPECT_FALSE(g.engine.busy());
        EXPECT_EQ(g.engine.pending_sequences(), 0);
        EXPECT_EQ(g.engine.random().queued_count(1, 6), 5) << "something rolled";
        EXPECT_EQ(g.object(Seat::green, 1).local_position(), loser);
        for (auto& e : platform::EventLog::instance().snapshot()) {
            EXPECT_NE(e.kind, platform::LogKind::sound) << e.text;
            EXPECT_NE(e.kind, platform::LogKind::http) << e.text;
            EXPECT_NE(e.kind, platform::LogKind::error) << e.text;
        }
        // Tapping what is left changes nothing either.
        g.engine.tap(g.object(Seat::green, 1));
        g.run(1);
        EXPECT_EQ(g.object(Seat::green, 1).local_position(), loser);
    }
}

// Runs the same game with the components started in both orders. Win flags or places left behind
// by a start would show before the first finish.
TEST_F(GameOver, TheSceneStartOrderChangesNothing) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "in order");
        LocalGame& g =
            start("red:person green:person yellow:person", results_game({{"Sound", 1}, {"red_av_image", 5}}, reversed));
        EXPECT_EQ(g.wc->won, 0);
        EXPECT_FALSE(g.wc->redwin || g.wc->greenwin || g.wc->yellowwin || g.wc->bluewin);
        finish_colour(g, Seat::yellow);
        finish_colour(g, Seat::red);
        EXPECT_TRUE(g.wc->game_is_over());
        // Yellow (23) stands before red (21): places follow the order of finishing, not the order
        // of the seats.
        EXPECT_EQ(g.wc->first, 23);
        EXPECT_EQ(g.wc->second, 21);
        EXPECT_EQ(g.engine.find_any("secondposimage")->get<platform::Image>()->sprite, "avatar_5");
        EXPECT_FALSE(g.active("thirdposimage"));
    }
}

TEST_F(GameOver, SoundOffStillEndsTheGameSilently) {
    LocalGame& g = start("red:person green:person", results_game({{"Sound", 0}}));
    // With two colours this finish ends the game, so the sounds for the pawn, the colour and the
    // end would all be due here.
    finish_colour(g, Seat::green);
    EXPECT_TRUE(g.active("gameover"));
    EXPECT_TRUE(g.sounds("win").empty());
    EXPECT_TRUE(g.sounds("home").empty());
}

TEST_F(GameOver, AComputerColourKeepsItsButtonsAndWinsNothing) {
    LocalGame& g = start("red:person green:computer yellow:person", results_game());
    // Switched on by hand, so that a check which disabled them, as it does for a person's colour,
    // would be noticed.
    for (int k = 1; k <= 4; ++k) g.pawn(Seat::green, k)->own_button()->interactable = true;
    for (int k = 1; k <= 3; ++k) g.place(Seat::green, k, board::kHomeIndex);
    g.place(Seat::green, 4, board::kHomeIndex);
    // All four pawns were placed, not moved, so the check is called directly. Yellow is in the
    // lineup to keep one finish from ending the game.
    g.wc->greencheckwin();
    EXPECT_TRUE(g.wc->greenwin);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(g.pawn(Seat::green, k)->own_button()->interactable);
    EXPECT_FALSE(g.engine.store().has("exppoints"));
}

TEST_F(Podium, HomeButtonLeavesForTheMenu) {
    LocalGame& g = start("red:person green:person", results_game());
    finish_colour(g, Seat::red);
    ASSERT_TRUE(g.active("gameover"));
    ASSERT_TRUE(g.engine.tap(*g.engine.find("home")));
    // The tap just asks for the menu; the scene has changed after the next step.
    g.engine.step();
    EXPECT_EQ(g.engine.active_scene(), 0);
    EXPECT_NE(g.engine.find("menu scene"), nullptr);
}

TEST_F(Podium, LeavePopupAsksFirst) {
    LocalGame& g = start("red:person green:person", results_game());
    ASSERT_TRUE(g.engine.tap(*g.engine.find("back")));
    EXPECT_TRUE(g.active("leavepopup"));
    ASSERT_TRUE(g.engine.tap(*g.engine.find("leave no")));
    EXPECT_FALSE(g.active("leavepopup"));
    // Answering no keeps the game scene, so the popup can be opened again for the other answer.
    EXPECT_EQ(g.engine.active_scene(), 1);
    ASSERT_TRUE(g.engine.tap(*g.engine.find("back")));
    ASSERT_TRUE(g.engine.tap(*g.engine.find("leave yes")));
    g.engine.step();
    EXPECT_EQ(g.engine.active_scene(), 0);
}

TEST_F(PersonAgainstComputer, AWinIsCountedAndReported) {
    LocalGame& g = start("red:person yellow:computer", results_game());
    // The date is fixed before the finish, because the end of the game stores it as the last day
    // played.
    g.engine.set_today("2026-12-27");
    finish_colour(g, Seat::red);
    ASSERT_TRUE(g.wc->game_is_over());
    auto& st = g.engine.store();
    EXPECT_EQ(st.get_int("exppoints"), 10);
    EXPECT_EQ(st.get_int("winvscomputer"), 1);
    EXPECT_EQ(st.get_int("WarAgainstAi"), 1);
    EXPECT_EQ(st.get_int("SquashAllTinCans"), 1);
    EXPECT_EQ(st.get_int("DailyPlay"), 1);
    EXPECT_EQ(st.get_string("CurrentDailyPlayDate"), "2026-12-27");
    // Reports are counted in the log by address and game number. The "&" after the 2 keeps a
    // number such as 20 from matching.
    int posts = 0;
    for (auto& e : platform::EventLog::instance().snapshot())
        if (e.kind == platform::LogKind::http && e.text.find("/leaderboard/update game_id=2&") != std::string::npos)
            ++posts;
    EXPECT_EQ(posts, 1);
}

// Stored counters stop at the int limit: a finished game, won with a six,
// leaves every counter it steps at the limit instead of wrapping to negative.
TEST_F(PersonAgainstComputer, CountersAtTheLimitStayThereAfterAFinishedGame) {
    // The largest 32-bit int, so adding even 1 to it would overflow.
    const int limit = 2147483647;
    LocalGame& g = start("red:person yellow:computer",
                         results_game({{"Sound", 1}, {"exppoints", limit}, {"winvscomputer", limit},
                                       {"WarAgainstAi", limit}, {"SquashAllTinCans", limit}, {"DailyPlay", limit},
                                       {"sixercount", limit}}));
    g.engine.set_today("2026-12-27");
    // The stored day is the one before today, which is the case in which DailyPlay is stepped.
    // Without that, its limit would not be put to the test.
    g.engine.store().set_string("CurrentDailyPlayDate", "2026-12-26");
    // The fourth pawn starts six squares short, so the winning roll is a six and sixercount is
    // stepped in the same game.
    finish_colour(g, Seat::red, 6);
    ASSERT_TRUE(g.wc->game_is_over());
    auto& st = g.engine.store();
    for (const char* key : {"exppoints", "winvscomputer", "WarAgainstAi", "SquashAllTinCans", "DailyPlay", "sixercount"})
        EXPECT_EQ(st.get_int(key), limit) << key;
}

TEST_F(DailyPlay, EveryGameOverCheckCountsTheDay) {
    LocalGame& g = start("red:person green:person yellow:person blue:person", results_game());
    g.engine.set_today("2026-12-27");
    // Four days with yesterday as the last one: red's finish today makes it five and moves the
    // stored date on.
    g.engine.store().set_int("DailyPlay", 4);
    g.engine.store().set_string("CurrentDailyPlayDate", "2026-12-26");
    finish_colour(g, Seat::red);  // the game goes on, the day counts
    EXPECT_EQ(g.engine.store().get_int("DailyPlay"), 5);
    EXPECT_EQ(g.engine.store().get_string("CurrentDailyPlayDate"), "2026-12-27");
    g.engine.set_today("2026-12-28");
    finish_colour(g, Seat::green);
    // The next day DailyPlay stays at 5 and loyalludoplayer becomes 1 instead. The stored date
    // also stays on the 27th, although today is the 28th.
    EXPECT_EQ(g.engine.store().get_int("DailyPlay"), 5);
    EXPECT_EQ(g.engine.store().get_int("loyalludoplayer"), 1);
    EXPECT_EQ(g.engine.store().get_string("CurrentDailyPlayDate"), "2026-12-27");
}

}  // namespace
