// The back key in the menu: one popup closes per press in a fixed order of
// precedence, the set-up popups forget the fourteen set-up keys, a held key
// acts again every 0.5 s, and with nothing open it asks whether to quit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/tools/driver.h"
#include "game/menu/localmultiplayerload.h"
#include "support/scene_fixture.h"

namespace {

using namespace testsupport;

// The popups the back key closes, highest precedence first.
struct Row {
    const char* popup;
    bool shows_list;  // the main menu's list comes back
    bool forgets;     // the fourteen set-up keys are deleted
};
// The order is what the test checks, and the test also relies on positions: row 0 is the one that
// switches the computer players off, and rows 1 to 4 are the seat pickers. A row added above them
// shifts both.
const Row kRows[] = {
    {"offline number of players selection popup", true, true},
    {"red_avt_select_cmpnt", false, false},
    {"green_avt_select_cmpnt", false, false},
    {"yellow_avt_select_cmpnt", false, false},
    {"blue_avt_select_cmpnt", false, false},
    {"Themes popup", false, false},
    {"avatar selection", true, true},
    {"bet and number of players", true, true},
    {"playeronlineselection", true, true},
    {"play with friends popup", true, true},
    {"SETTINGS_popup", true, false},
    {"profileinfopopup", true, false},
    {"addownerinfopopup_(profile)", true, false},
};

class BackKey : public SceneFixture {
protected:
    // Runs once from the test framework and again by hand for each row of the precedence test, so
    // the counter is reset and the counting callback set anew on the current menubutton.
    void SetUp() override {
        SceneFixture::SetUp();
        enter_menu();
        robo_off_calls = 0;
        back_key().lml_robo_off = [this] { ++robo_off_calls; };
    }
    // Looked up on each call and not kept, because SetUp may run again within a test. The menu
    // must already be entered, as the result is dereferenced unchecked.
    menubutton& back_key() { return *any("menubutton").get<menubutton>(); }
    void press_back() {
        engine().key_press(platform::Key::back);
        // The press is only acted on when a frame runs, so the checks that follow need this step.
        engine().step();
    }
    void store_setup_keys() {
        for (const char* key : menubutton::kSetupKeys) store().set_int(key, 1);
        // A key outside kSetupKeys: if closing a popup deleted more than the set-up keys, this 3
        // would be lost too.
        store().set_int("numberOfPlayers", 3);
    }
    int setup_keys_left() {
        int n = 0;
        for (const char* key : menubutton::kSetupKeys) n += store().has(key) ? 1 : 0;
        return n;
    }
    int robo_off_calls = 0;
};

TEST_F(BackKey, ClosesTheFirstOpenPopupInOrderOfPrecedence) {
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        SCOPED_TRACE(row.popup);
        // Each row starts from a fresh menu, since the press for the row before has closed a popup
        // and may have deleted keys.
        SetUp();
        // This row's popup and every popup below it are open, opened from the
        // bottom up (the avatar selection before its seat pickers).
        for (std::size_t j = std::size(kRows); j-- > i;) any(kRows[j].popup).set_active(true);
        // The loop has already opened the avatar selection, which is row 6. It is set active once
        // more after the pickers, so that it is open beneath them whatever their opening did.
        if (i >= 1 && i <= 4) any("avatar selection").set_active(true);
        for (std::size_t j = i; j < std::size(kRows); ++j) ASSERT_TRUE(any(kRows[j].popup).active_self()) << kRows[j].popup;
        store_setup_keys();
        // Hidden first, so that finding the list shown afterwards proves the press brought it
        // back.
        any("scrollview").set_active(false);
        engine().run_for(0.6);

        press_back();
        EXPECT_FALSE(any(row.popup).active_self());
        // One press closes one popup: those of lower precedence must still be open.
        for (std::size_t j = i + 1; j < std::size(kRows); ++j) EXPECT_TRUE(any(kRows[j].popup).active_self()) << kRows[j].popup;
        EXPECT_EQ(shown("scrollview"), row.shows_list);
        EXPECT_EQ(setup_keys_left(), row.forgets ? 0 : 14);
        EXPECT_EQ(store().get_int("numberOfPlayers"), 3) << "not one of the fourteen";
        EXPECT_EQ(robo_off_calls, i == 0 ? 1 : 0);
        EXPECT_FALSE(shown("exitpopup"));
    }
}

TEST_F(BackKey, WithNothingOpenItAsksToQuitAndNoBringsTheListBack) {
    press_back();
    EXPECT_TRUE(shown("exitpopup"));
    EXPECT_FALSE(shown("scrollview"));
    ASSERT_TRUE(tap("no"));
    EXPECT_FALSE(shown("exitpopup"));
    EXPECT_TRUE(shown("scrollview"));
    EXPECT_FALSE(platform::Device::instance().quit_requested());
    // The first press started the 0.5 s wait, and a second one inside it would be ignored, so 0.6
    // s go by first.
    engine().run_for(0.6);
    press_back();
    ASSERT_TRUE(tap("yes"));
    EXPECT_TRUE(platform::Device::instance().quit_requested());
}

// Does not enter the menu in SetUp, because its test needs the title screen still up.
class BackKeyOnTheTitle : public SceneFixture {};

TEST_F(BackKeyOnTheTitle, TheTitleShrinksAwayAndNoRestoresIt) {
    open_menu();  // a fresh launch: the title with its language popup
    engine().key_press(platform::Key::back);
    engine().step();
    EXPECT_EQ(any(scenes::kTitleScreen).local_scale(), (platform::Vec3{0, 0, 0}));
    EXPECT_TRUE(any(scenes::kTitleScreen).active_self()) << "scaled, not hidden";
    EXPECT_TRUE(shown("exitpopup"));
    ASSERT_TRUE(tap("no"));
    EXPECT_EQ(any(scenes::kTitleScreen).local_scale(), (platform::Vec3{1, 1, 1}));
    EXPECT_FALSE(shown("exitpopup"));
    EXPECT_TRUE(shown(scenes::kTitleLanguagePopup));
}

TEST_F(BackKey, AHeldKeyActsAtOnceAndAgainEveryHalfSecondUntilReleased) {
    any("Themes popup").set_active(true);
    engine().set_key_held(platform::Key::back, true);
    engine().step();
    EXPECT_FALSE(shown("Themes popup")) << "at once";
    // Shown because nothing had hidden it here. Closing the themes popup does not itself bring the
    // list back, as its row in kRows says.
    EXPECT_TRUE(shown("scrollview"));
    // 0.46 s after the first action the wait still holds; the next 0.06 s make 0.52 s and pass the
    // 0.5 s mark.
    engine().run_for(0.46);
    EXPECT_FALSE(shown("exitpopup"));
    engine().run_for(0.06);
    EXPECT_TRUE(shown("exitpopup")) << "0.5 s later, with nothing open";
    EXPECT_FALSE(shown("scrollview"));
    // The held key has acted twice by now, yet this line stands in the log once.
    EXPECT_EQ(count_logged("****************"), 1);

    ASSERT_TRUE(tap("no"));
    engine().set_key_held(platform::Key::back, false);
    // Three times the repeat interval, so a repeat that outlived the release would have opened the
    // quit question again.
    engine().run_for(1.5);
    EXPECT_FALSE(shown("exitpopup")) << "released: nothing more";
    EXPECT_TRUE(shown("scrollview"));
}

TEST_F(BackKey, APressWhileTheRepeatWaitsIsIgnored) {
    any("Themes popup").set_active(true);
    any("rules").set_active(true);
    press_back();
    EXPECT_FALSE(shown("Themes popup"));
    engine().run_for(0.2);
    press_back();
    EXPECT_FALSE(shown("exitpopup"));
    // Since the first press 0.2 + 0.35 = 0.55 s have passed, so the third one acts. Had the
    // ignored press restarted the wait, only 0.35 s would count and this press would be ignored
    // too.
    engine().run_for(0.35);
    press_back();
    EXPECT_TRUE(shown("exitpopup"));
    EXPECT_TRUE(shown("rules")) << "the rules are not among the popups it closes";
}

TEST_F(BackKey, TheDriverHoldsAndReleasesTheKeyByName) {
    app::Driver driver;
    auto run = [&](const std::string& line) { return nlohmann::json::parse(driver.execute(line)); };
    run("set-string LANGUAGE_DEFINED english");
    run("load 0");
    run("run 1.3");
    run("tap guest");
    run("tap themes button");
    EXPECT_TRUE(run("obj Themes popup")["active"].get<bool>());
    EXPECT_EQ(run("hold back")["hold"], "back");
    // The popup is already closed in the answer right after the hold, with no run command in
    // between.
    EXPECT_FALSE(run("obj Themes popup")["active"].get<bool>());
    run("run 0.55");
    EXPECT_TRUE(run("obj exitpopup")["active"].get<bool>());
    run("release back");
    run("tap no");
    run("run 1");
    EXPECT_FALSE(run("obj exitpopup")["active"].get<bool>());
    EXPECT_TRUE(run("obj scrollview")["active"].get<bool>());
}

}  // namespace

namespace {

using namespace testsupport;

// Unlike BackKey, this fixture leaves lml_robo_off as the scene wired it, so the test sees the
// real effect on localmultiplayerload and not a counter.
class BackKeyOnTheSetUp : public SceneFixture {};

TEST_F(BackKeyOnTheSetUp, ClosingTheSeatPopupSwitchesTheComputerPlayersOff) {
    enter_menu();
    ASSERT_TRUE(tap("offline"));
    ASSERT_TRUE(shown("offline number of players selection popup"));
    ASSERT_TRUE(tap("red_human"));
    ASSERT_TRUE(tap("Robo_OnAndOff"));
    auto& lml = *any("localmultiplayerload").get<localmultiplayerload>();
    // The number runs opposite to the flag: 0 means the computer players are on, and 1, checked at
    // the end beside a false robo_on_bool, means off.
    ASSERT_EQ(lml.isRoboOnOrOff, 0);
    engine().run_for(0.6);
    engine().key_press(platform::Key::back);
    engine().step();
    EXPECT_FALSE(shown("offline number of players selection popup"));
    EXPECT_TRUE(shown("scrollview"));
    EXPECT_FALSE(lml.robo_on_bool);
    EXPECT_EQ(lml.isRoboOnOrOff, 1);
}

}  // namespace
