// The online result at game over: the pot for a winning local player, the
// coin animation, the winner's social picture, the popups closed.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "support/game_fixture.h"
#include "scenes/online_game/online_game_scene.h"
#include "game/online/ludoserver.h"
#include "platform/standins/social.h"

namespace {

using board::Seat;

// Loads the online scene on a headless engine from a set of store keys, then stands in for the
// server: a case calls finish to complete a colour, steps the engine, and reads the outcome from
// the store, the scene objects and the event log. The log and the social sign-in are reached
// through instance() rather than owned here, so they outlast one game and a case that changes them
// has to clean up.
struct OnlineGame {
    testsupport::Sandbox sandbox;
    platform::Engine engine;
    wincondition* wc = nullptr;
    ludoserver* ld = nullptr;

    // The case's keys are written after the defaults, so a case can override any of them, and all
    // are in the store before the scene loads.
    explicit OnlineGame(const std::map<std::string, int>& keys) {
        auto& st = engine.store();
        st.set_int("isonline", 1);
        st.set_int("red_is_present", 1);
        st.set_int("green_is_present", 1);
        st.set_int("Remove", 2);
        for (auto& [k, v] : keys) st.set_int(k, v);
        engine.register_scene(scenes::kOnlineGameScene, scenes::build_online_game_scene);
        engine.load_scene_now(scenes::kOnlineGameScene);
        wc = engine.find("game")->get<wincondition>();
        ld = engine.find("game")->get<ludoserver>();
        engine.step();
    }
    // What the online client does when the server's positions finish a colour.
    void finish(Seat s) {
        // All four home flags are set before the check runs, so it sees a complete colour.
        for (int k = 1; k <= 4; ++k) wc->pawn_home(s, k) = true;
        switch (s) {
            case Seat::red: wc->redcheckwin(); break;
            case Seat::green: wc->greencheckwin(); break;
            case Seat::yellow: wc->yellowcheckwin(); break;
            case Seat::blue: wc->bluecheckwin(); break;
        }
    }
    // A missing object counts as inactive, so a false result does not prove that the object
    // exists.
    bool active(const std::string& name) const {
        auto* o = engine.find_any(name);
        return o && o->active_self();
    }
    // Matches the clip name plus " @" at the very start of the entry, so "coin" does not count a
    // clip named "coinsound".
    int sounds(const std::string& clip) const {
        int n = 0;
        for (auto& e : platform::EventLog::instance().snapshot())
            if (e.kind == platform::LogKind::sound && e.text.rfind(clip + " @", 0) == 0) ++n;
        return n;
    }
    // The trailing & in the pattern keeps game_id=3 from also matching an id such as 30.
    int online_posts() const {
        int n = 0;
        for (auto& e : platform::EventLog::instance().snapshot())
            if (e.kind == platform::LogKind::http && e.text.find("/leaderboard/update game_id=3&") != std::string::npos)
                ++n;
        return n;
    }
};

// How a case gets its online game: `start` makes one, in place of the last.
class OnlineResult : public ::testing::Test {
protected:
    OnlineGame& start(const std::map<std::string, int>& keys) {
        // The old game is destroyed before the new one is built; assigning directly would have two
        // engines alive at once. References from an earlier start dangle after this.
        game_.reset();
        game_ = std::make_unique<OnlineGame>(keys);
        return *game_;
    }
    void TearDown() override { game_.reset(); }

    std::unique_ptr<OnlineGame> game_;
};

// The results' own coin animation (the board gift's popup has one of the same name).
template <class Game>
bool results_coins_shown(const Game& g) {
    const platform::GameObject* o = g.wc ? g.wc->CoinAnim.get() : nullptr;
    return o && o->active_self();
}

TEST_F(OnlineResult, AWinInAPublicRoomPaysThePotAndShowsTheCoins) {
    OnlineGame& g = start({{"selected", 1}, {"online_number_of_players", 4}, {"online_bet_amount", 1000},
                           {"earned_coins", 2500}, {"Sound", 1}});
    g.ld->redNameString = "Asha & Ravi";
    g.engine.find_any("leavepopup")->set_active(true);
    auto* die = g.engine.find("dice")->get<SHUFFLEDICE>();
    // Read before the win, to compare afterwards.
    const int slot = die->p;
    g.finish(Seat::red);
    // Game over happens inside finish, so this is the zero point for the coin timings below.
    const double over = g.engine.time();

    auto& st = g.engine.store();
    EXPECT_TRUE(g.wc->redwin);
    EXPECT_EQ(g.wc->won, 1);
    EXPECT_EQ(g.wc->first, 21);
    EXPECT_TRUE(g.active("gameover"));
    // The local player is red (selected 1): 2500 held plus a pot of 1000 x 4 players gives 6500.
    EXPECT_EQ(st.get_int("earned_coins"), 6500);
    EXPECT_EQ(g.engine.find_any("COINS")->get<platform::Text>()->text, "6500");
    EXPECT_EQ(st.get_int("WinVsOnline"), 1);
    EXPECT_EQ(st.get_int("GlobalDomination"), 1);
    EXPECT_EQ(st.get_int("NoOffenceIamBetter"), 1);
    EXPECT_EQ(st.get_int("exppoints"), 10);
    EXPECT_EQ(g.online_posts(), 1);
    EXPECT_FALSE(g.active("leavepopup"));
    EXPECT_EQ(g.engine.find_any("firstplacename")->get<platform::Text>()->text, "Asha & Ravi");
    for (const char* label : {"ingameredname", "ingamegreenname", "ingameyellowname", "ingamebluename"})
        EXPECT_FALSE(g.active(label)) << label;
    // Has to come before the next step, which destroys the die and leaves this pointer dangling.
    EXPECT_EQ(die->p, slot);  // the server owns the turn
    g.engine.step();
    EXPECT_EQ(g.engine.find_any("dice"), nullptr);  // destroyed at the end of the frame

    // The coin animation 1.2 s after game over, for one length of its state.
    while (g.engine.time() < over + 1.18) g.engine.step();
    // At 60 frames a second the loop overshoots 1.18 by less than 0.017 s, so this still falls
    // before the start at 1.2.
    EXPECT_FALSE(results_coins_shown(g));
    EXPECT_EQ(g.sounds("coin"), 0);
    while (g.engine.time() < over + 1.22) g.engine.step();
    EXPECT_TRUE(results_coins_shown(g));
    EXPECT_EQ(g.sounds("coin"), 1);
    g.engine.run_for(1.5 + 0.05);
    EXPECT_FALSE(results_coins_shown(g));
    EXPECT_FALSE(g.engine.find_any("coinsound")->get<platform::AudioSource>()->is_playing());
}

// With "Remove" at 4 one finished colour leaves the game running, so the die survives and its slot
// can still be read after the win.
TEST_F(OnlineResult, TheTurnSlotStaysWithTheServer) {
    OnlineGame& g = start({{"selected", 2}, {"online_number_of_players", 4}});
    auto* die = g.engine.find("dice")->get<SHUFFLEDICE>();
    const int slot = die->p;
    // A colour finishing in a four-seat room does not end an online game of "Remove" 4.
    g.engine.store().set_int("Remove", 4);
    g.finish(Seat::red);
    EXPECT_EQ(die->p, slot);
    EXPECT_EQ(g.wc->won, 1);
    EXPECT_FALSE(g.active("gameover"));
}

TEST_F(OnlineResult, ALossPaysNothingButShowsTheWinnersPicture) {
    // The social picture (avatar_8) needs both a signed-in player and a winner's id; otherwise the
    // seat's own avatar from red_av_image 2 is expected.
    struct Case {
        const char* name;
        bool signed_in;
        std::string fb_id;
        std::string want_avatar;
    };
    for (const Case& c : {Case{"signed in, winner has an id", true, "1029384756", "avatar_8"},
                          Case{"signed out", false, "1029384756", "avatar_2"},
                          Case{"winner without an id", true, "", "avatar_2"}}) {
        SCOPED_TRACE(c.name);
        platform::Social::instance().set_signed_in_for_test(c.signed_in, c.signed_in ? "own-id" : "");
        OnlineGame& g = start({{"selected", 2}, {"online_number_of_players", 2}, {"online_bet_amount", 500},
                               {"earned_coins", 2000}, {"red_av_image", 2}, {"Sound", 1}});
        // The online client's loaded social picture of the red seat.
        platform::GameObject& picture = g.engine.create("redfbpicture");
        picture.add<platform::Image>().sprite = "avatar_8";
        g.ld->fb_img[0] = picture.get<platform::Image>();
        g.ld->red_fbId = c.fb_id;
        g.engine.find_any("leavepopup")->set_active(true);

        g.finish(Seat::red);
        // Three seconds is past the whole coin window (1.2 + 1.5 = 2.7), so the zero sound count
        // below shows that the animation never played, not just that it has ended.
        g.engine.run_for(3);

        auto& st = g.engine.store();
        EXPECT_TRUE(g.active("gameover"));
        EXPECT_EQ(st.get_int("earned_coins"), 2000);
        // has() tells a key that was never written from one stored as 0.
        EXPECT_FALSE(st.has("WinVsOnline"));
        EXPECT_FALSE(st.has("exppoints"));
        EXPECT_EQ(g.online_posts(), 0);
        EXPECT_FALSE(g.active("leavepopup"));
        EXPECT_EQ(g.sounds("coin"), 0);
        EXPECT_FALSE(results_coins_shown(g));
        EXPECT_EQ(g.engine.find_any("firstpositionav")->get<platform::Image>()->sprite, c.want_avatar);
        // Empties the shared log so that the next case's sound and post counts start from zero.
        platform::EventLog::instance().clear();
    }
    // The sign-in state would otherwise carry over into later tests.
    platform::Social::instance().set_signed_in_for_test(false);
}

TEST_F(OnlineResult, SoundOffKeepsTheCoinsSilent) {
    OnlineGame& g = start({{"selected", 4}, {"online_number_of_players", 4}, {"online_bet_amount", 2500},
                           {"earned_coins", 100}, {"Sound", 0}});
    // The constructor marks only red and green as present.
    g.engine.store().set_int("blue_is_present", 1);
    g.finish(Seat::blue);
    // Runs past the 1.2 s coin start, so a sound would have been logged by now.
    g.engine.run_for(2);
    auto& st = g.engine.store();
    EXPECT_EQ(st.get_int("earned_coins"), 100 + 2500 * 4);
    EXPECT_EQ(st.get_int("GlobalDomination"), 1);
    EXPECT_EQ(st.get_int("NoOffenceIamBetter"), 1);
    EXPECT_EQ(g.sounds("coin"), 0);
    EXPECT_EQ(g.sounds("win"), 0);
}

}  // namespace
