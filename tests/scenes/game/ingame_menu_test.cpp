// The game scenes' menu: the drop-down's moves, the toggles, the leave
// confirmation and the road back to the lobby, replay and the room id share.
#include <gtest/gtest.h>

#include "game/menu/ButtonScript.h"
#include "support/free_port.h"
#include "support/scene_fixture.h"
#include "scenes/game/local_game_scene.h"
#include "scenes/online_game/online_game_scene.h"

using namespace platform;

namespace {

// The game-server connection as the in-game menu sees it: records the calls.
class RecordingLink : public ComponentOf<RecordingLink>, public GameServerLink {
public:
    LUDO_COMPONENT(RecordingLink);
    // Kept in call order. Tests compare the whole list, so an extra or swapped call fails as well.
    std::vector<std::string> calls;
    void Close() override { calls.push_back("Close"); }
    void first() override { calls.push_back("first"); }
    void second() override { calls.push_back("second"); }
};

class InGameMenu : public testsupport::LobbyFixture {
protected:
    // Scene 1 is the local game and 2 the online table. The settings are stored before the scene
    // loads, so its components find them when they start.
    void open_game(int scene = 1) {
        store().set_int("red_is_present", 1);
        store().set_int("red_is_human", 1);
        store().set_int("green_is_present", 1);
        store().set_int("green_is_bot", 1);
        store().set_int("Sound", 1);
        store().set_int("Bgm", 1);
        store().set_int("Vibrate", 1);
        if (scene == 2) {
            // The lobby's hand-over for a public room the table can open.
            store().set_int("online_bet_amount", 500);
            store().set_int("online_number_of_players", 2);
            store().set_int("selected", 1);
            // The setting is an offset and not a port: a free port of 50088 is stored as 40000.
            platform::Settings::set("game_port_offset", std::to_string(testsupport::free_port() - 10088));
            engine().register_scene(scenes::kOnlineGameScene, scenes::build_online_game_scene);
        }
        engine().load_scene_now(scene);
        engine().step();
    }
    // Needs a scene opened by open_game(). The count is an expectation that does not stop the
    // test, and front() requires at least one entry.
    ButtonScript& bs() {
        auto all = engine().find_components<ButtonScript>();
        EXPECT_EQ(all.size(), 1u) << "one in-game menu";
        return *all.front();
    }
    GameObject& dropdown() { return any("settings drop down"); }
    float dropdown_y() { return dropdown().local_position().y; }
    // Returns the texts of one kind in log order, from the last clear() on, so a test that
    // compares a full list clears the log first.
    std::vector<std::string> lines(LogKind kind) {
        std::vector<std::string> out;
        for (auto& e : EventLog::instance().snapshot())
            if (e.kind == kind) out.push_back(e.text);
        return out;
    }
};

TEST_F(InGameMenu, TheSceneStartHidesTheDropDownAndTheGearBringsItToItsPlace) {
    open_game();
    EXPECT_FALSE(dropdown().active_self());
    ASSERT_TRUE(tap("menu"));
    EXPECT_TRUE(dropdown().active_self());
    // Long enough for the slide to end, so the position below is the resting place and not a point
    // on the way.
    engine().run_for(0.35);
    EXPECT_EQ(dropdown().local_position(), any("SettingsRefObj").local_position());
    ASSERT_TRUE(tap("menu"));
    EXPECT_FALSE(dropdown().active_self());
}

TEST_F(InGameMenu, TapToCloseLiftsTheDropDownButLeavesItShownSoTheGearThenHidesIt) {
    open_game();
    ASSERT_TRUE(tap("menu"));
    engine().run_for(0.35);
    // Read once the slide down is over, as the lift is measured from the open position.
    const float open_y = dropdown_y();
    ASSERT_TRUE(tap("tap_to_close"));
    engine().run_for(0.35);
    EXPECT_FLOAT_EQ(dropdown_y(), open_y + 965);
    // Lifted is not hidden: the drop-down stays active 965 above its open place. The gear goes by
    // the active state, so the next press hides it instead of bringing it down.
    EXPECT_TRUE(dropdown().active_self());
    ASSERT_TRUE(tap("menu"));
    EXPECT_FALSE(dropdown().active_self());
}

TEST_F(InGameMenu, LeaveRoomLiftsTheDropDownAndAsks) {
    open_game();
    ASSERT_TRUE(tap("menu"));
    engine().run_for(0.35);
    const float open_y = dropdown_y();
    ASSERT_TRUE(tap("exit_room"));
    EXPECT_TRUE(shown("leavepopup"));
    // At 0.3 s the lift must still be under way, and at 0.55 s it must be over, which pins its
    // length between the two.
    engine().run_for(0.3);
    EXPECT_LT(dropdown_y(), open_y + 965) << "half a second to go up";
    engine().run_for(0.25);
    EXPECT_FLOAT_EQ(dropdown_y(), open_y + 965);
    ASSERT_TRUE(tap("leave no"));
    EXPECT_FALSE(shown("leavepopup"));
    EXPECT_EQ(engine().active_scene(), 1);
}

TEST_F(InGameMenu, TheBackKeyAsksExceptOnTheEndOfGameScreen) {
    open_game();
    engine().key_press(Key::back);
    engine().step();
    EXPECT_TRUE(shown("leavepopup"));
    // Hidden by hand, so that the second back key would have to open it anew to fail the check.
    any("leavepopup").set_active(false);
    any("gameover").set_active(true);
    engine().key_press(Key::back);
    engine().step();
    EXPECT_FALSE(shown("leavepopup"));
}

TEST_F(InGameMenu, LeavingClosesTheSocketShowsTheOverlayAndLoadsTheLobby) {
    open_game();
    auto& link = engine().create("SocketIO").add<RecordingLink>();
    engine().step();
    // Cleared after the link is in place, since the debug lines are compared as a complete list.
    EventLog::instance().clear();
    ASSERT_TRUE(tap("back"));
    ASSERT_TRUE(engine().tap(*engine().find("leave yes")));
    EXPECT_EQ(link.calls, std::vector<std::string>{"Close"});
    // The overlay is checked before the step, while the game scene is still there. The lobby is
    // active after that step.
    EXPECT_TRUE(shown("loading"));
    EXPECT_EQ(lines(LogKind::debug), (std::vector<std::string>{"leave_room_yes", "load____________time"}));
    engine().step();
    EXPECT_EQ(engine().active_scene(), 0);
}

TEST_F(InGameMenu, WithoutASocketTheRoadsBackStillLoadTheLobby) {
    open_game();
    bs().Discnnct();
    engine().step();
    EXPECT_EQ(engine().active_scene(), 0);
}

TEST_F(InGameMenu, ReconnectAsksTheSocketToChooseAndConnectAndWithoutOneDoesNothing) {
    open_game();
    bs().Reconnect();
    // The order matters: back() on an empty list is undefined, so emptiness is tested first and
    // ends the condition.
    EXPECT_TRUE(lines(LogKind::debug).empty() || lines(LogKind::debug).back() != "Reconnect");
    auto& link = engine().create("SocketIO").add<RecordingLink>();
    engine().step();
    bs().Reconnect();
    EXPECT_EQ(link.calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(lines(LogKind::debug).back(), "Reconnect");
}

TEST_F(InGameMenu, ReplayReloadsTheLocalGameBehindTheOverlay) {
    open_game();
    EventLog::instance().clear();
    ASSERT_TRUE(tap("menu"));
    ASSERT_TRUE(engine().tap(*engine().find("replay")));
    EXPECT_TRUE(shown("loading"));
    EXPECT_EQ(lines(LogKind::debug).back(), "____________load______________time");
    engine().step();
    EXPECT_EQ(engine().active_scene(), 1);
    // The scene number is 1 before and after, so the missing overlay is what shows that the scene
    // was built again.
    EXPECT_FALSE(shown("loading")) << "a fresh scene";
}

TEST_F(InGameMenu, TheOnlineTableHasNoReplayAndRefusesOne) {
    open_game(2);
    EXPECT_EQ(engine().find_any("replay"), nullptr);
    // With no button to tap, the method is called directly, which shows that it refuses by itself
    // and does not depend on the button being absent.
    bs().replay();
    engine().step();
    EXPECT_EQ(engine().active_scene(), 2);
    EXPECT_FALSE(shown("loading"));
}

TEST_F(InGameMenu, SharingSendsTheFixedTextWithTheRoomIdAndNeedsAnId) {
    open_game(2);
    ASSERT_TRUE(tap("menu"));
    EXPECT_FALSE(interactable("shareroomid")) << "no room id yet";
    // Called past the disabled button, so the method's own check for an id is what keeps the share
    // log empty.
    bs().shareroomid();
    EXPECT_TRUE(lines(LogKind::share).empty());
    any("roomid").get<Text>()->text = "K7Q2Z";
    // The button follows the text on the next step, so it cannot be tapped before this.
    engine().step();
    EXPECT_TRUE(interactable("shareroomid"));
    ASSERT_TRUE(engine().tap(*engine().find("shareroomid")));
    EXPECT_EQ(lines(LogKind::share),
              std::vector<std::string>{"Velmora Invitation: Come lets play The fun board game Velmora enter this room "
                                       "id to join my room K7Q2Z"});
}

// One press of one toggle. The picture is the button's sprite after the press: green for on, grey
// for off.
struct ToggleCase {
    const char* button;
    const char* key;
    int before, after;
    const char* picture;
    bool board_muted;  // the die, six and step sounds after the press
};

class InGameToggles : public InGameMenu, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(InGameToggles, EachPressStoresTheSettingAndSwitchesItsPicture) {
    const ToggleCase c = GetParam();
    open_game();
    // Written after open_game(), which stores 1 for all three settings and would otherwise
    // overwrite a row that begins at 0.
    store().set_int(c.key, c.before);
    ASSERT_TRUE(tap("menu"));
    ASSERT_TRUE(engine().tap(*engine().find(c.button)));
    EXPECT_EQ(store().get_int(c.key), c.after);
    EXPECT_EQ(any(c.button).get<Image>()->sprite, c.picture);
    // Only the sound toggle reaches the die's audio source. Switching music or vibration off must
    // leave it audible.
    EXPECT_EQ(any("diceSound").get<AudioSource>()->mute, c.board_muted);
}

// Each toggle is pressed once in both directions. In the first row Sound goes from 1 to 0, the
// button turns grey and the die is muted.
INSTANTIATE_TEST_SUITE_P(Table, InGameToggles,
                         ::testing::Values(ToggleCase{"sound", "Sound", 1, 0, "button_grey", true},
                                           ToggleCase{"sound", "Sound", 0, 1, "button_green", false},
                                           ToggleCase{"music", "Bgm", 1, 0, "button_grey", false},
                                           ToggleCase{"music", "Bgm", 0, 1, "button_green", false},
                                           ToggleCase{"vibration", "Vibrate", 1, 0, "button_grey", false},
                                           ToggleCase{"vibration", "Vibrate", 0, 1, "button_green", false}));

}  // namespace
