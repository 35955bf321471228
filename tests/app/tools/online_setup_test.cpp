// The lobby's online set-up: the stake strip and the room-size slider, the
// colour choice, the coin rule at play, the friends entry and the
// no-network notice, pressed by name as a player would.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <fstream>

#include "app/tools/driver.h"
#include "game/menu/localmultiplayerload.h"
#include "support/free_port.h"
#include "support/scene_fixture.h"
#include "platform/services/http.h"
#include "support/web_server.h"

using namespace platform;

namespace {

constexpr int kOnlineScene = 2;

// Every case runs the real lobby scene against a test web server that plays the network. Tests
// write store values first, then call enter(), then press controls by their object names.
// StakeAndSize derives from this class and shares the same static server_ pointer, which each
// suite fills at its start and empties at its end.
class OnlineSetup : public testsupport::LobbyFixture {
protected:
    static void SetUpTestSuite() { server_ = std::make_unique<testsupport::WebServer>(); }
    static void TearDownTestSuite() { server_.reset(); }

    // The menu with the network up (the probe answered) or down.
    void enter(bool network = true, bool online_scene = true) {
        // The probe address is in place before enter_lobby(), so the lobby finds it when it
        // starts. With the network up it points at a status path on the test server, so no outside
        // host is needed.
        Settings::set(menusetresolution::kProbeSetting,
                      network ? server_->base_url() + "/__status/200" : std::string());
        // A placeholder of one object stands at index 2, so a test can see that the load happened
        // without running the real table. ThePlayButtonLoadsTheOnlineTable passes false here to
        // get the real scene.
        if (online_scene) engine().register_scene(kOnlineScene, [](Engine& e) { e.create("online table"); });
        enter_lobby();
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The probe is answered over real HTTP, in wall-clock time, so the loop sleeps 2 ms and
        // steps the engine once per turn until the flag matches or 10 s pass. If the flag already
        // has the wanted value, no step is made.
        while (menusetresolution::isNetwrkConnectionActive != network && std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            engine().step();
        }
        // A failed ASSERT leaves only the function it stands in, which must return void. The
        // calling test goes on after enter() and press().
        ASSERT_EQ(menusetresolution::isNetwrkConnectionActive, network);
    }
    // Looked up again on each call instead of being kept, so it needs the lobby to be the loaded
    // scene. It fails once engine_ has been reset.
    localmultiplayerload& lml() { return *any("localmultiplayerload").get<localmultiplayerload>(); }
    void press(const std::string& name) {
        ASSERT_TRUE(tap(name)) << name;
        // Position checks that follow a press rely on this quarter second of game time; without it
        // they would read a strip or slider still on its way.
        engine().run_for(0.25);  // the strip's and the slider's moves
    }
    // The -1 tells a key that was never written from one that holds 0. The checks of the present
    // keys after a two-player confirmation depend on that.
    int stored(const char* key) { return store().get_int(key, -1); }

    static std::unique_ptr<testsupport::WebServer> server_;
};

std::unique_ptr<testsupport::WebServer> OnlineSetup::server_;

// One row is a balance, the presses made with it and the state expected afterwards. The stake
// steps are 500, 1000, 2500 and 5000 for index 0 to 3, so stake and index must agree in a new row.
// The text in what becomes part of the test's name and may hold only letters, digits and
// underscores.
struct StakeCase {
    const char* what;
    int coins;
    std::vector<const char*> presses;  // on the stake and size popup, after it opens
    int stake;                         // "online_bet_amount" then
    int index;                         // `bet_amount_int`
    int players;                       // "online_number_of_players" after the confirm
    // A plus moves the slider to -292.1, and a minus after it brings it to -4.3, not back to the
    // opening -1.5. A minus at two players leaves it at -1.5.
    float slider;                      // the room-size slider's x (the opening puts it at -1.5)
    // True exactly when coins is greater than stake: 2501 against 2500 loads, 2500 against 2500
    // does not.
    bool loads;                        // the play button loads the online scene
};

// The fixture already has a base class that is a test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class StakeAndSize : public OnlineSetup, public ::testing::WithParamInterface<StakeCase> {};

// Walks the whole path once per row: open the stake popup, check its starting values, make the
// row's presses, confirm the size, choose a colour, play. The stake and the index are checked
// before the confirmation, the number of players in the store after it.
TEST_P(StakeAndSize, StakeStripSizeSliderAndTheCoinRule) {
    const StakeCase c = GetParam();
    store().set_int("earned_coins", c.coins);
    enter();
    press("online");
    ASSERT_TRUE(shown("bet and number of players"));
    EXPECT_EQ(stored("online_bet_amount"), 500);
    EXPECT_EQ(stored("online_number_of_players"), 2);
    for (const char* p : c.presses) press(p);
    EXPECT_EQ(stored("online_bet_amount"), c.stake);
    EXPECT_EQ(lml().bet_amount_int, c.index);
    EXPECT_NEAR(any("betamount_random").local_position().x, localmultiplayerload::strip_x_of(c.index), 0.01);
    EXPECT_NEAR(any("onlineNumberofplayersGameobjct").local_position().x, c.slider, 0.01);
    // The button is picked by the row's players value and not by where the slider stands, so a row
    // must keep players and slider in step.
    press(c.players == 4 ? "onlinenumberofplayerselection_4" : "onlinenumberofplayerselection_2");
    EXPECT_EQ(stored("online_number_of_players"), c.players);
    EXPECT_FALSE(shown("bet and number of players"));
    ASSERT_TRUE(shown("playeronlineselection"));
    for (const char* colour : {"red", "green", "yellow", "blue"})
        EXPECT_EQ(stored((std::string(colour) + "_is_present").c_str()), c.players == 4 ? 1 : -1)
            << "only the size-4 confirmation writes the present keys";
    // Play stays disabled until a colour is chosen; the yellow press on the next line is what
    // enables it.
    EXPECT_FALSE(interactable("onlineplay"));
    press("onlineselectionyellow");
    // A bare tap and one step, not press(), so the scene and the notice are checked right after
    // the tap, with no quarter second run in between.
    ASSERT_TRUE(tap("onlineplay"));
    engine().step();
    // Scene 0 is the lobby, so a refused play must leave the player where he was.
    EXPECT_EQ(engine().active_scene(), c.loads ? kOnlineScene : 0);
    if (!c.loads) {
        EXPECT_TRUE(shown("notEnoughCoinsPopup")) << "a short notice instead of nothing";
    }
    EXPECT_EQ(store().get_int("earned_coins"), c.coins) << "the stake is taken at the table, not here";
}

// The rows sit on the edges. A balance equal to the stake is refused and one coin more is
// accepted. A minus at 500 stays at index 0, and five pluses go 500, 1000, 2500, 5000 and then
// stay at index 3. The lambda names each test after its row, so two rows must not share a name.
INSTANTIATE_TEST_SUITE_P(
    Table, StakeAndSize,
    ::testing::Values(
        StakeCase{"500_of_1000", 1000, {}, 500, 0, 2, -1.5f, true},
        StakeCase{"1000_of_1000", 1000, {"random plus"}, 1000, 1, 2, -1.5f, false},
        StakeCase{"2500_of_2501", 2501, {"random plus", "random plus", "number of players plus"}, 2500, 2, 4, -292.1f,
                  true},
        StakeCase{"2500_of_2500", 2500, {"random plus", "random plus"}, 2500, 2, 2, -1.5f, false},
        StakeCase{"minus_at_500", 1000, {"random minus"}, 500, 0, 2, -1.5f, true},
        StakeCase{"five_plus_end_at_5000",
                  100000,
                  {"random plus", "random plus", "random plus", "random plus", "random plus"},
                  5000,
                  3,
                  2,
                  -1.5f,
                  true},
        StakeCase{"down_again", 100000, {"random plus", "random plus", "random minus"}, 1000, 1, 2, -1.5f, true},
        StakeCase{"size_minus_at_2", 1000, {"number of players minus"}, 500, 0, 2, -1.5f, true},
        StakeCase{"size_plus_twice", 1000, {"number of players plus", "number of players plus"}, 500, 0, 4, -292.1f,
                  true},
        StakeCase{"size_back_to_2", 1000, {"number of players plus", "number of players minus"}, 500, 0, 2, -4.3f,
                  true}),
    [](const auto& info) { return std::string(info.param.what); });

// Two pluses bring the stake to 2500 before the popup is closed. Reopening must put back the
// stored amount, the index and the strip together; if one of the three lagged, the strip would
// show a different stake from the stored one.
TEST_F(OnlineSetup, OpeningTheStakePopupAlwaysStartsAt500) {
    store().set_int("earned_coins", 100000);
    enter();
    press("online");
    press("random plus");
    press("random plus");
    EXPECT_EQ(stored("online_bet_amount"), 2500);
    press("bet_amount_popup_close");
    press("online");
    EXPECT_EQ(stored("online_bet_amount"), 500);
    EXPECT_EQ(lml().bet_amount_int, 0);
    EXPECT_FLOAT_EQ(any("betamount_random").local_position().x, 0);
}

// bet_amount_int serves both the public and the private buttons, and both write online_bet_amount.
// From index 2, a private plus gives 3 and 5000, and a private minus then goes back to 2500.
TEST_F(OnlineSetup, ThePublicAndFriendsStripsShareOneIndex) {
    store().set_int("earned_coins", 100000);
    enter();
    press("online");
    press("random plus");
    press("random plus");
    lml().friendspopupclose();
    any("bet and number of players").set_active(false);
    // The friends popup's own opening resets the index; with the popup
    // already open the public choice is the starting point.
    any("play with friends popup").set_active(true);
    // Set by hand so the start does not depend on what the calls above did to the index.
    lml().bet_amount_int = 2;
    press("private plus");
    EXPECT_EQ(lml().bet_amount_int, 3);
    EXPECT_EQ(stored("online_bet_amount"), 5000);
    EXPECT_TRUE(logged(" increment bet amount 5000"));
    press("private minus");
    EXPECT_TRUE(logged(" decrement bet amount 2500"));
}

// Choosing blue after red must replace the choice: selected holds 4, red's tick goes off and
// blue's comes on. Closing the colour popup brings the menu's scrollview back.
TEST_F(OnlineSetup, TheColourChoiceWritesTheKeysAndMovesTheTick) {
    enter();
    press("online");
    press("onlinenumberofplayerselection_2");
    press("onlineselectionred");
    press("onlineselectionblue");
    EXPECT_EQ(stored("selected"), 4);
    EXPECT_EQ(stored("isonline"), 1);
    EXPECT_FALSE(shown("GlobalRedclick"));
    EXPECT_TRUE(shown("GlobalBlueClick"));
    EXPECT_TRUE(interactable("onlineplay"));
    press("randomonlinemultiplayercolurselctionpopupclose");
    EXPECT_FALSE(shown("playeronlineselection"));
    EXPECT_TRUE(shown("scrollview"));
}

TEST_F(OnlineSetup, ThePlayButtonLoadsTheOnlineTable) {
    store().set_int("earned_coins", 1000);
    // The table's socket dials where nothing listens.
    Settings::set("game_port_offset", std::to_string(testsupport::free_port() - 10088));
    // The second argument keeps the placeholder from being registered, so index 2 is the real
    // table.
    enter(true, false);
    press("online");
    press("onlinenumberofplayerselection_2");
    press("onlineselectiongreen");
    ASSERT_TRUE(tap("onlineplay"));
    engine().step();
    EXPECT_EQ(engine().active_scene(), kOnlineScene);
    EXPECT_FALSE(logged("onlineplay: the online game scene is not built; the load is refused"));
    EXPECT_TRUE(shown("connecting")) << "the real table, waiting for its server";
    EXPECT_NE(engine().find_any("SocketIO"), nullptr);
    // Opening the table costs nothing by itself: with no server to answer, the balance is
    // untouched.
    EXPECT_EQ(store().get_int("earned_coins"), 1000);
}

// Uses tap() and not press(), whose extra 0.25 s would upset the timing. The notice must still be
// up 0.9 s after the tap and gone at 1.05 s. The second entry is tapped after the first notice has
// gone, so its own notice is what gets checked.
TEST_F(OnlineSetup, WithoutNetworkBothEntriesShowTheNoticeForOneSecond) {
    enter(false);
    for (const char* entry : {"online", "friends"}) {
        ASSERT_TRUE(tap(entry));
        EXPECT_TRUE(shown("noInternetPopup")) << entry;
        EXPECT_FALSE(shown("bet and number of players"));
        EXPECT_FALSE(shown("play with friends popup"));
        engine().run_for(0.9);
        EXPECT_TRUE(shown("noInternetPopup"));
        engine().run_for(0.15);
        EXPECT_FALSE(shown("noInternetPopup")) << entry;
    }
    EXPECT_TRUE(logged("No net connection "));
}

// Popups are switched on directly and friendselection() is called without a press, so the test
// sees just what that method hides. Entry 0 goes while entry 4 stays, unlike the online entry,
// which hides up to entry 5.
TEST_F(OnlineSetup, TheFriendsEntryHidesTheFirstPopupsAndForgetsAJoinId) {
    store().set_string("join_id", "ABCDE");
    enter();
    any("SETTINGS_popup").set_active(true);  // entry 4: stays
    any("offline number of players selection popup").set_active(true);  // entry 0: hidden
    lml().friendselection();
    EXPECT_TRUE(logged("clickedddddddddddddd"));
    EXPECT_FALSE(shown("offline number of players selection popup"));
    EXPECT_TRUE(shown("SETTINGS_popup"));
    EXPECT_TRUE(shown("play with friends popup"));
    EXPECT_FALSE(store().has("join_id"));
}

// Pins the strict comparison for a friends room: 500 coins are refused and 501 pass. The balance
// is read at the press, so changing the store between two presses is enough and the popup need not
// be reopened.
TEST_F(OnlineSetup, TheFriendsRoomNeedsTheStakeBelowTheBalance) {
    store().set_int("earned_coins", 500);
    enter();
    press("friends");
    ASSERT_TRUE(shown("play with friends popup"));
    press("onlinenumberofplayerselection_private");
    EXPECT_TRUE(shown("notEnoughCoinsPopup"));
    // The refusal must come before the room size is written, so a refused press leaves no 5
    // behind.
    EXPECT_NE(stored("online_number_of_players"), 5);
    // With the 0.25 s inside press() this makes 1.85 s since the tap, by which time the notice
    // must have closed itself.
    engine().run_for(1.6);
    EXPECT_FALSE(shown("notEnoughCoinsPopup"));
    store().set_int("earned_coins", 501);
    press("onlinenumberofplayerselection_private");
    EXPECT_EQ(stored("online_number_of_players"), 5);
    for (const char* colour : {"red", "green", "yellow", "blue"})
        EXPECT_EQ(stored((std::string(colour) + "_is_present").c_str()), 1);
}

// Entries 5 and 6 lie on either side of the limit: the last one hidden and the first one kept.
// Adding or moving a popup in the list shifts these positions and breaks the checks.
TEST_F(OnlineSetup, TheOnlineEntryHidesTheFirstSixPopupsOnlyAndEntry15IsRateUs) {
    enter();
    any("offline number of players selection popup").set_active(true);  // entry 0
    any("play with friends colour selection popup").set_active(true);   // entry 5
    any("Themes popup").set_active(true);                               // entry 6
    lml().onlineselected();
    EXPECT_FALSE(shown("offline number of players selection popup"));
    EXPECT_FALSE(shown("play with friends colour selection popup"));
    EXPECT_TRUE(shown("Themes popup"));
    EXPECT_TRUE(shown("bet and number of players"));
    EXPECT_EQ(lml().popup(15), engine().find_any("rateusPopup"));
    // An index one past the end and a negative one must both give null, so callers can pass any
    // number without reading outside the list.
    EXPECT_EQ(lml().popup(static_cast<int>(lml().popups.size())), nullptr);
    EXPECT_EQ(lml().popup(-1), nullptr);
}

TEST_F(OnlineSetup, TheDriverScriptPressesTheSetUpByName) {
    Settings::set(menusetresolution::kProbeSetting, server_->base_url() + "/__status/200");
    // The offset is the free port less 10088, so a table on 10088 lands on that port. With free
    // port 41000 the offset is 30912, and 10088 + 30912 = 41000.
    Settings::set("game_port_offset", std::to_string(testsupport::free_port() - 10088));
    engine_.reset();  // the driver brings its own engine
    app::Driver driver;
    std::ifstream in(std::string(LUDO_SOURCE_DIR) + "/tests/app/tools/online_setup_script.txt");
    ASSERT_TRUE(in.good());
    std::vector<nlohmann::json> answers;
    for (std::string line; std::getline(in, line);) {
        // Lines that give no answer are skipped. Every other answer must be JSON without an error
        // entry, and is kept in script order, since the checks below rely on that order.
        const std::string answer = driver.execute(line);
        if (answer.empty()) continue;
        answers.push_back(nlohmann::json::parse(answer));
        EXPECT_FALSE(answers.back().contains("error")) << line << " -> " << answer;
    }
    auto stake_answers = std::vector<int>{};
    for (const auto& a : answers)
        if (a.value("key", "") == "online_bet_amount") stake_answers.push_back(a["value"].get<int>());
    EXPECT_EQ(stake_answers, (std::vector<int>{500, 1000, 500}));
    bool notice = false, refused = false;
    for (const auto& a : answers) {
        // The last answer about the popup wins here, while refused stays true once any log entry
        // has matched.
        if (a.value("name", "") == "notEnoughCoinsPopup") notice = a["active"].get<bool>();
        if (a.contains("log"))
            for (const auto& entry : a["log"])
                refused = refused || entry["text"] == "onlineplay: the online game scene is not built; the load is refused";
    }
    EXPECT_TRUE(notice);
    EXPECT_FALSE(refused);
    // Counted from the end of the script: the last but one answer carries the store and the one
    // before it the scene. Adding answering lines at the end of the script shifts both.
    const auto& st = answers[answers.size() - 2]["store"];
    EXPECT_EQ(st["selected"], 1);
    EXPECT_EQ(st["isonline"], 1);
    EXPECT_EQ(st["online_number_of_players"], 2);
    EXPECT_EQ(st["earned_coins"], 1000);
    EXPECT_EQ(answers[answers.size() - 3]["scene"], kOnlineScene) << "stake 500 of 1000 loads the table";
}

}  // namespace
