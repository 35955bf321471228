// The private rooms' screens of the real menu scene: the create-or-join
// choice from the friends stake popup, the creator's colour panel and the
// room id it makes, the join popup with its typed id, the coin check and the
// load of the online scene, and what closing the popups keeps.
#include <array>
#include <cctype>
#include <string>

#include "game/menu/menusetresolution.h"
#include "game/menu/roomnategenerator.h"
#include "platform/core/settings.h"
#include "support/free_port.h"
#include "support/scene_fixture.h"

namespace {

using R = roomnategenerator;

// In the pattern an L stands for a capital from A to Z and any other character for a digit, so
// "AB1C2" fits "LLDLD" but fails "DLLLL" at its first character. The lengths are compared first,
// which keeps pattern[i] in range in the loop.
bool matches(const std::string& id, const std::string& pattern) {
    if (id.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        // std::isdigit is undefined for negative values, which a plain char may hold, hence the
        // cast.
        const unsigned char c = static_cast<unsigned char>(id[i]);
        // The == binds tighter than the ?:, so the pattern's character picks which of the two
        // tests is negated and applied to c.
        if (pattern[i] == 'L' ? !(c >= 'A' && c <= 'Z') : !std::isdigit(c)) return false;
    }
    return true;
}

class PrivateRooms : public testsupport::LobbyFixture {
protected:
    // Tests that run several cases in one body call this again at the start of each pass, on top
    // of the call gtest makes itself, so whatever is added here must bear being repeated.
    void SetUp() override {
        LobbyFixture::SetUp();
        // Scene 2, once loaded, dials where nothing listens.
        platform::Settings::set("game_port_offset", std::to_string(testsupport::free_port() - 12058));
    }
    // The lobby, the friends entry and its stake popup, `coins` on hand.
    void open_friends(int coins = 2500, int stake_steps = 0) {
        enter_lobby();
        menusetresolution::isNetwrkConnectionActive = true;
        // A failed ASSERT returns from this helper but not from the test that called it, so the
        // test goes on from whatever screen is up. When several failures are listed, the first is
        // the one to read.
        ASSERT_TRUE(tap("friends"));
        ASSERT_TRUE(shown("play with friends popup"));
        // With the default of 0 steps the popup keeps the stake it opened with. Each step gets 0.3
        // seconds to settle before the next tap.
        for (int i = 0; i < stake_steps; ++i) {
            ASSERT_TRUE(tap("private plus"));
            engine().run_for(0.3);
        }
        // Written last, so nothing that happens on the way in can replace the balance before the
        // next tap reads it.
        store().set_int("earned_coins", coins);
    }
    // Goes on from the stake popup, so open_friends has to come first. The choice takes the stake
    // popup's place instead of lying over it.
    void open_create_or_join() {
        ASSERT_TRUE(tap("onlinenumberofplayerselection_private"));
        ASSERT_TRUE(shown("createjoinpopup"));
        EXPECT_FALSE(shown("play with friends popup"));
    }
    // The whole way to the colours from a fresh start, with the default balance and stake. No
    // colour is picked yet when it returns.
    void open_creator_panel() {
        open_friends();
        open_create_or_join();
        ASSERT_TRUE(tap("createdroomcoloursselectionpopup"));
        ASSERT_TRUE(shown("play with friends colour selection popup"));
    }
    // The joiner's counterpart of open_creator_panel: it ends on the join popup with nothing
    // typed.
    void open_join() {
        open_friends();
        open_create_or_join();
        ASSERT_TRUE(tap("join"));
        ASSERT_TRUE(shown("joinpopup"));
    }
    void type_id(const std::string& id) { component<platform::InputField>("JOINID").set_text_from_user(id); }
    // Looked up at each call instead of being kept, because a repeated SetUp or a scene load would
    // leave a stored reference pointing at an object that is gone.
    R& rooms() { return component<R>("roomnategenerator"); }
};

// Pins the colour table that the other tests loop over and take their expected values from.
// Without it, a wrong number in the table would be compared with itself there and pass.
TEST_F(PrivateRooms, TheOrderingsOfTheCreatorsColours) {
    struct Row {
        const char* handler;
        const char* pattern;
        int player_id, selected;
        const char* tick;
    };
    // player_id and selected are separate numberings: green is 1 and 2, red is 2 and 1, while
    // yellow and blue have the same number in both.
    const std::array<Row, 4> expected{{{"greengenerateroomid", "LLDLD", 1, 2, "GREENTICK"},
                                       {"redgenerateroomid", "DLLLL", 2, 1, "REDTICK"},
                                       {"yellowgenerateroomid", "LDLLD", 3, 3, "YELLOWTICK"},
                                       {"bluegenerateroomid", "LLDLD", 4, 4, "BLUETICK"}}};
    for (std::size_t i = 0; i < 4; ++i) {
        // Rows are compared by position, so a change in their order fails as well as a change in
        // their values.
        const R::CreatorColour& row = R::creator_colours()[i];
        SCOPED_TRACE(row.handler);
        // Both sides are C strings; wrapping one in std::string compares the text and not the
        // pointers.
        EXPECT_EQ(std::string(row.handler), expected[i].handler);
        EXPECT_EQ(std::string(row.pattern), expected[i].pattern);
        EXPECT_EQ(row.player_id, expected[i].player_id);
        EXPECT_EQ(row.selected, expected[i].selected);
        EXPECT_EQ(std::string(row.tick), expected[i].tick);
    }
}

TEST_F(PrivateRooms, EachColourMakesItsPatternAndALaterPickReplacesTheChoice) {
    open_creator_panel();
    EXPECT_FALSE(interactable("PRIVATEROOMCREATECOLORSELECTION")) << "no room before a colour";
    for (const R::CreatorColour& row : R::creator_colours()) {
        SCOPED_TRACE(row.handler);
        // Several draws, so a digit or letter in the wrong place shows.
        for (int draw = 0; draw < 20; ++draw) {
            ASSERT_TRUE(tap(row.handler));
            const std::string id = store().get_string("roomid");
            EXPECT_TRUE(matches(id, row.pattern)) << id;
            // The id exists in three forms that must agree after each tap: the stored one,
            // roomname, and the five single pieces joined in order.
            EXPECT_EQ(rooms().roomname, id);
            EXPECT_EQ(rooms().firstalpha + rooms().secondalpha + rooms().thirdalpha + rooms().fourthalpha +
                          rooms().fifthalpha,
                      id);
        }
        // 1 marks the creator; a join stores 2 under the same key.
        EXPECT_EQ(store().get_int("play_with_friends"), 1);
        EXPECT_EQ(store().get_int("player_id"), row.player_id);
        EXPECT_EQ(store().get_int("selected"), row.selected);
        // Goes through all the ticks for each pick, so a tick left over from the previous colour
        // fails here.
        for (const R::CreatorColour& other : R::creator_colours())
            EXPECT_EQ(shown(other.tick), std::string(other.tick) == row.tick) << other.tick;
        EXPECT_TRUE(interactable("PRIVATEROOMCREATECOLORSELECTION"));
    }
    // Green, then red: red's whole choice.
    ASSERT_TRUE(tap("greengenerateroomid"));
    // Each stored value has to change with the second pick: player_id from 1 to 2, selected from 2
    // to 1, and the id to red's pattern, which starts with a digit where green's starts with a
    // letter.
    ASSERT_TRUE(tap("redgenerateroomid"));
    EXPECT_TRUE(matches(store().get_string("roomid"), "DLLLL"));
    EXPECT_EQ(store().get_int("player_id"), 2);
    EXPECT_EQ(store().get_int("selected"), 1);
    EXPECT_TRUE(shown("REDTICK"));
    EXPECT_FALSE(shown("GREENTICK"));
}

TEST_F(PrivateRooms, TheCreateButtonLoadsTheOnlineSceneAsTheCreator) {
    open_creator_panel();
    // Already set once the panel is open, before a colour is picked.
    EXPECT_EQ(menusetresolution::isPlayerSelectedPrivateRoom, 1);
    ASSERT_TRUE(tap("yellowgenerateroomid"));
    // Kept from before the load, to show at the end that neither the button nor the new scene
    // draws another id.
    const std::string id = store().get_string("roomid");
    ASSERT_TRUE(tap("PRIVATEROOMCREATECOLORSELECTION"));
    EXPECT_TRUE(logged("loadprivatescene"));
    engine().run_for(0.2);
    EXPECT_EQ(engine().active_scene(), 2);
    EXPECT_EQ(store().get_int("play_with_friends"), 1);
    EXPECT_EQ(store().get_int("player_id"), 3);
    EXPECT_EQ(store().get_int("online_number_of_players"), 5) << "the friends room's address; the scene writes 4";
    EXPECT_EQ(store().get_string("roomid"), id);
}

TEST_F(PrivateRooms, AJoinStoresTheTypedIdAsItIsAndLoadsTheOnlineScene) {
    open_join();
    type_id(" ab1C2");
    ASSERT_TRUE(tap("join_option_selected"));
    // Read before the engine runs on, so this is what the tap itself stored and not something the
    // online scene wrote later.
    EXPECT_EQ(store().get_string("roomid"), " ab1C2") << "no trimming, no case change";
    EXPECT_EQ(store().get_int("play_with_friends"), 2);
    EXPECT_EQ(menusetresolution::isPlayerSelectedPrivateRoom, 1);
    engine().run_for(0.2);
    EXPECT_EQ(engine().active_scene(), 2);
}

TEST_F(PrivateRooms, AnEmptyIdStoresTheMarkAndGoesNowhere) {
    open_join();
    ASSERT_TRUE(tap("join_option_selected"));
    EXPECT_EQ(store().get_string("roomid"), "");
    // The joiner's role is stored even though no load follows, so this key alone does not tell
    // that a game is under way.
    EXPECT_EQ(store().get_int("play_with_friends"), 2);
    engine().run_for(0.3);
    EXPECT_EQ(engine().active_scene(), 0);
    EXPECT_TRUE(shown("joinpopup"));
}

// The stake must be strictly below the balance, both ways in.
TEST_F(PrivateRooms, AStakeEqualToTheBalanceIsRefusedForCreatingAndJoining) {
    for (const bool creating : {true, false}) {
        SCOPED_TRACE(creating ? "create" : "join");
        // Each way in starts from a fresh scene; otherwise the second pass would begin among the
        // popups the first one left.
        SetUp();
        open_friends(2500);
        open_create_or_join();
        // The stake popup's entry already refused a short balance; the balance falls after it.
        store().set_int("earned_coins", store().get_int("online_bet_amount"));
        // The two ways are refused at different taps: creating when the colour panel is asked for,
        // joining when the typed id is confirmed. The join popup therefore still opens with too
        // few coins.
        if (creating) {
            ASSERT_TRUE(tap("createdroomcoloursselectionpopup"));
            EXPECT_FALSE(shown("play with friends colour selection popup"));
            EXPECT_FALSE(shown("createjoinpopup"));
        } else {
            ASSERT_TRUE(tap("join"));
            type_id("AB1C2");
            ASSERT_TRUE(tap("join_option_selected"));
            EXPECT_FALSE(shown("createjoinpopup"));
        }
        engine().run_for(0.3);
        EXPECT_EQ(engine().active_scene(), 0);
        // The active scene alone would not show a load that had begun but not finished.
        EXPECT_FALSE(rooms().load_started());
    }
}

TEST_F(PrivateRooms, ClosingEitherPopupForgetsTheRoleButKeepsTheIdAndColour) {
    struct Case {
        const char* name;
        const char* open;
        const char* close;
        const char* popup;
    };
    // Both cases share the checks at the end, so each must arrive there with a room id stored and
    // with selected at 4.
    for (const Case c : {Case{"creator", "createdroomcoloursselectionpopup", "closeprivateroomcolourpopup",
                              "play with friends colour selection popup"},
                         Case{"joiner", "join", "join_option_popup_close", "joinpopup"}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        open_friends();
        open_create_or_join();
        ASSERT_TRUE(tap(c.open));
        // Blue's row has selected 4. The join way picks no colour here, so its branch writes the
        // same 4 by hand.
        if (std::string(c.name) == "creator") {
            ASSERT_TRUE(tap("bluegenerateroomid"));
        } else {
            store().set_int("selected", 4);
            store().set_int("earned_coins", 0);  // the join stores and stops
            type_id("QW3E4");
            ASSERT_TRUE(tap("join_option_selected"));
            store().set_int("earned_coins", 2500);
            ASSERT_TRUE(shown("joinpopup"));
        }
        const std::string id = store().get_string("roomid");
        // Without this, an id that was never stored would compare equal to itself after the close
        // and prove nothing.
        ASSERT_FALSE(id.empty());
        ASSERT_TRUE(tap(c.close));
        EXPECT_FALSE(shown(c.popup));
        EXPECT_TRUE(shown("createjoinpopup"));
        // has() asks for the key itself: the role must be removed, not set to 0.
        EXPECT_FALSE(store().has("play_with_friends"));
        EXPECT_FALSE(store().has("player_id"));
        EXPECT_EQ(store().get_string("roomid"), id);
        EXPECT_EQ(store().get_int("selected"), 4);
    }
}

TEST_F(PrivateRooms, TheMenuStartForgetsAnEarlierRoleAndTheColourPanelOpensWithCreateOff) {
    // Stored before the menu is entered, as if left by an earlier game, so the menu's start is
    // what has to clear the role.
    store().set_int("play_with_friends", 1);
    store().set_int("player_id", 3);
    store().set_string("roomid", "AB1C2");
    open_creator_panel();
    EXPECT_FALSE(store().has("play_with_friends"));
    EXPECT_FALSE(store().has("player_id"));
    EXPECT_EQ(store().get_string("roomid"), "AB1C2");
    EXPECT_FALSE(interactable("PRIVATEROOMCREATECOLORSELECTION"));
    // Picking green turns the create button on, so the last check can tell a reset at reopening
    // from a button that was never on.
    ASSERT_TRUE(tap("greengenerateroomid"));
    ASSERT_TRUE(tap("closeprivateroomcolourpopup"));
    ASSERT_TRUE(tap("createdroomcoloursselectionpopup"));
    EXPECT_FALSE(interactable("PRIVATEROOMCREATECOLORSELECTION")) << "each showing starts with create off";
}

}  // namespace
