// The lobby's side actions: the rate-us offer, the rewarded-video payout,
// the mini-game entry, the outside links, the leaderboard entry, the
// popups the controller opens and the dimming behind the popups.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "game/menu/localmultiplayerload.h"
#include "game/menu/onelabledscript.h"
#include "support/scene_fixture.h"
#include "platform/ui/animator.h"

using namespace platform;

namespace {

class SideActions : public testsupport::LobbyFixture {
protected:
    localmultiplayerload& lml() { return *any("localmultiplayerload").get<localmultiplayerload>(); }
    // Dimming is read from whether the image is shown, not from whether its object is active.
    bool dimmed() { return any("faded_bg").get<Image>()->shown(); }
    std::vector<std::string> urls() {
        std::vector<std::string> out;
        for (auto& e : EventLog::instance().snapshot())
            if (e.kind == LogKind::url) out.push_back(e.text);
        return out;
    }
};

// The count of games and the rated mark as they stand on entering the lobby, and whether the popup
// is then open.
struct RateCase {
    int games;
    bool rated;
    bool offered;
};

class RateUsOffer : public SideActions, public ::testing::WithParamInterface<RateCase> {};

// The count and the rated mark are set before enter_lobby, because the offer is decided on the way
// in and no later action in the test opens it.
TEST_P(RateUsOffer, ComesAtExactlyTenCountedGamesUntilRated) {
    menusetresolution::totalPlay = GetParam().games;
    if (GetParam().rated) store().set_int("rated", 1);
    enter_lobby();
    EXPECT_EQ(shown("rateusPopup"), GetParam().offered);
}

// The offer needs the count to equal ten: 9 is too early and 11 too late. A stored rating holds it
// back even at ten.
INSTANTIATE_TEST_SUITE_P(Table, RateUsOffer,
                         ::testing::Values(RateCase{9, false, false}, RateCase{10, false, true},
                                           RateCase{11, false, false}, RateCase{10, true, false}));

// Closing the offer puts totalPlay back to 0, so ten more counted games are needed before it can
// come again. This popup must leave the background undimmed, unlike those in the dimming table
// further down that turn it on.
TEST_F(SideActions, LaterStartsTheCountAgainAndTheOfferNeverDimsTheLobby) {
    menusetresolution::totalPlay = 10;
    enter_lobby();
    ASSERT_TRUE(shown("rateusPopup"));
    EXPECT_FALSE(dimmed());
    ASSERT_TRUE(tap("rateus_popupclose"));
    EXPECT_FALSE(shown("rateusPopup"));
    EXPECT_EQ(menusetresolution::totalPlay, 0);
}

// Coins and lottery mark before the payment and after it. In each row of the table the coins grow
// by 250.
struct RewardCase {
    int coins;
    bool lottery_before;
    int after;
    bool lottery_after;
};

class RewardedVideo : public SideActions, public ::testing::WithParamInterface<RewardCase> {};

// The payment hangs on the stored videoRewarded key, which the press uses up. The coins are paid
// at once, while the popup, its animation and the button are put back later, so the test looks
// both before and after the wait.
TEST_P(RewardedVideo, CollectPaysOnceAndSetsLotteryAboveNineThousandNineHundredNinetyNine) {
    const RewardCase c = GetParam();
    store().set_int("earned_coins", c.coins);
    if (c.lottery_before) store().set_int("Lottery", 1);
    store().set_int("videoRewarded", 1);  // a reported view, waiting
    enter_lobby();
    any("rewardvideopopup").set_active(true);
    ASSERT_TRUE(tap("collectrewardvideo"));
    EXPECT_FALSE(store().has("videoRewarded")) << "used up by the payment";
    EXPECT_FALSE(interactable("collectrewardvideo"));
    EXPECT_TRUE(shown("rewardvideoanim"));
    // This call goes past the button, which no longer takes presses. The key removed by the first
    // press is then what must keep 250 more coins from being added.
    lml().collectrewardvideo();  // a second press, as a stuck finger or a script would
    EXPECT_FALSE(tap("collectrewardvideo"));
    EXPECT_EQ(store().get_int("earned_coins"), c.after) << "paid at the press, once";
    // Long enough for the animation to end. The popup then closes by itself and the button takes
    // presses again, ready for the next view.
    engine().run_for(1.25);
    EXPECT_FALSE(shown("rewardvideopopup"));
    EXPECT_FALSE(shown("rewardvideoanim"));
    EXPECT_TRUE(interactable("collectrewardvideo"));
    EXPECT_EQ(any("coins").get<Text>()->text, std::to_string(c.after));
    EXPECT_EQ(store().get_int("earned_coins"), c.after);
    EXPECT_EQ(store().has("Lottery"), c.lottery_after);
}

// The mark depends on the total after payment: 9750 becomes 10000 and sets it, 9749 becomes 9999
// and does not. The last row starts with the mark already set and must keep it.
INSTANTIATE_TEST_SUITE_P(Table, RewardedVideo,
                         ::testing::Values(RewardCase{9800, false, 10050, true}, RewardCase{9700, false, 9950, false},
                                           RewardCase{9750, false, 10000, true}, RewardCase{9749, false, 9999, false},
                                           RewardCase{20000, true, 20250, true}));

// Each pass reports a view, opens the popup and waits until it has closed. Two payments of 250 on
// top of 100 give 600.
TEST_F(SideActions, ASecondViewReportedLaterPaysAgain) {
    store().set_int("earned_coins", 100);
    enter_lobby();
    for (int view = 0; view < 2; ++view) {
        store().set_int("videoRewarded", 1);
        any("rewardvideopopup").set_active(true);
        ASSERT_TRUE(tap("collectrewardvideo"));
        engine().run_for(1.25);
    }
    EXPECT_EQ(store().get_int("earned_coins"), 600);
    // A collect with no reported view waiting pays nothing.
    any("rewardvideopopup").set_active(true);
    // The button can still be pressed with no view waiting, so it is the missing key and not a
    // disabled button that leaves the coins at 600.
    ASSERT_TRUE(tap("collectrewardvideo"));
    engine().run_for(1.25);
    EXPECT_EQ(store().get_int("earned_coins"), 600);
}

// The tile is the lobby's PlayMiniGame, pressed by name; the daily bonus says
// whether today's game has been played.
TEST_F(SideActions, TheMiniGameTilePlayedTodayShakesAndShowsTheNotice) {
    // The tile compares this date with the engine's day. Storing today's date marks the game as
    // already played.
    store().set_string("CurrentMiniGameDate", engine().today());
    enter_lobby();
    ASSERT_TRUE(tap("minigame button"));
    EXPECT_TRUE(shown("comebcakanotherday"));
    EXPECT_FALSE(any("minigame button").get<Image>()->shown());
    EXPECT_TRUE(any("minigame button").get<Animator>()->get_bool("nogamevibration"));
    // The waits bracket the end of the notice: it still shows after 1.45 seconds and is gone by
    // 1.55. The tile's image and its shaking flag must return to normal by the same time.
    engine().run_for(1.45);
    EXPECT_TRUE(shown("comebcakanotherday"));
    engine().run_for(0.1);
    EXPECT_FALSE(shown("comebcakanotherday"));
    EXPECT_TRUE(any("minigame button").get<Image>()->shown());
    EXPECT_FALSE(any("minigame button").get<Animator>()->get_bool("nogamevibration"));
    EXPECT_EQ(engine().active_scene(), 0);
    // One notice: the tile's own handler from the rewards is not there beside the lobby's.
    int notices = 0;
    // Walks the whole tree and includes inactive objects, since the notice is hidden again by now.
    // The lambda is held in a std::function so that it can call itself for the children.
    std::function<void(GameObject&)> count = [&](GameObject& o) {
        if (o.name() == "comebcakanotherday") ++notices;
        for (auto& child : o.children()) count(*child);
    };
    for (GameObject* root : engine().roots()) count(*root);
    EXPECT_EQ(notices, 1);
}

TEST_F(SideActions, TheMiniGameTileLoadsTheCupsWhenNotPlayedToday) {
    enter_lobby();
    ASSERT_TRUE(tap("minigame button"));
    // The step gives the requested scene change a frame to happen before the active scene is read.
    engine().step();
    EXPECT_EQ(engine().active_scene(), 3);
}

// One address is replaced through the settings and the other four keep their defaults, so the test
// covers both sources and shows that each button opens its own page.
TEST_F(SideActions, TheFiveOutsidePagesOpenInTheirOrder) {
    Settings::set("link_twitter", "https://birds.example.invalid/velmora");
    enter_lobby();
    EventLog::instance().clear();
    for (const char* name : {"moregames", "facebook page", "Instagram", "Twitter", "GooglePlus"}) ASSERT_TRUE(tap(name));
    EXPECT_EQ(urls(), (std::vector<std::string>{"https://example.invalid/developer", "https://example.invalid/facebook",
                                                "https://example.invalid/instagram",
                                                "https://birds.example.invalid/velmora",
                                                "https://example.invalid/googleplus"}));
}

// The test never turns the network on, so the entry shows a notice instead. The notice goes away
// without a press within 1.05 seconds.
TEST_F(SideActions, TheLeaderboardEntryNeedsTheNetwork) {
    enter_lobby();
    ASSERT_TRUE(tap("leaderboard button"));
    EXPECT_TRUE(shown("noInternetPopup"));
    engine().run_for(1.05);
    EXPECT_FALSE(shown("noInternetPopup"));
}

TEST_F(SideActions, ThemesAndRulesOpenAndCloseThroughTheController) {
    enter_lobby();
    ASSERT_TRUE(tap("themes button"));
    EXPECT_TRUE(shown("Themes popup"));
    ASSERT_TRUE(tap("themes_close"));
    EXPECT_FALSE(shown("Themes popup"));
    lml().help();
    EXPECT_TRUE(shown("rules"));
    ASSERT_TRUE(tap("rule_close"));
    EXPECT_FALSE(shown("rules"));
}

// The objects made here are assigned to the controller's fields before a tab is used, as the
// handlers work through those pointers. Each tab must move the data strip to its own place and
// leave just its own mark active.
TEST_F(SideActions, FriendListTabsAndClose) {
    enter_lobby();
    // The friends screen comes with the social screens; its parts by name.
    GameObject& list = engine().create("FRIEND LIST POPUP");
    GameObject& data = engine().create("FriendListDetailsData", &list);
    lml().friendListPopup = &list;
    lml().friendlistdata = &data;
    std::array<GameObject*, 4> marks{};
    const char* names[] = {"challengeselected", "pendingrequestselectd", "ludofriendsselected",
                           "facebookfriendsselected"};
    for (int i = 0; i < 4; ++i) marks[static_cast<std::size_t>(i)] = &engine().create(names[i], &list);
    lml().challengeselected = marks[0], lml().pendingrequestselectd = marks[1], lml().ludofriendsselected = marks[2],
    lml().facebookfriendsselected = marks[3];
    engine().step();
    // The names, positions, handlers and marks share one index order. Index 2, for example, means
    // ludofriends, x of -2348 and ludofriendsselected, which is what lets the loop below compare i
    // with t.
    const float xs[] = {0, -1151, -2348, -3546};
    void (localmultiplayerload::*tabs[])() = {&localmultiplayerload::challenges, &localmultiplayerload::pendingrequest,
                                              &localmultiplayerload::ludofriends, &localmultiplayerload::facebookfriends};
    // The order jumps across neighbours in both directions. A strip moved by a fixed step from
    // where it stands, rather than to an absolute x, would end up in the wrong place.
    for (int t : {2, 0, 3, 1}) {
        (lml().*tabs[t])();
        engine().run_for(0.2);
        EXPECT_FLOAT_EQ(data.local_position().x, xs[t]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(marks[static_cast<std::size_t>(i)]->active_self(), i == t);
    }
    lml().FriendListClose();
    // Closing takes time: the list is still active after 0.2 seconds and inactive by 0.35, having
    // reached y 2562. Switching it off at once would cut the slide short.
    engine().run_for(0.2);
    EXPECT_TRUE(list.active_self());
    engine().run_for(0.15);
    EXPECT_FALSE(list.active_self());
    EXPECT_FLOAT_EQ(list.local_position().y, 2562);
}

// The dimming behind the lobby's popups over orders of opening and closing.
struct DimStep {
    const char* popup;
    bool open;
    bool dimmed;  // afterwards
};

// Each parameter is a whole sequence of steps. The popups left open by one step stay open for the
// next, so the order inside a sequence matters.
class Dimming : public SideActions, public ::testing::WithParamInterface<std::vector<DimStep>> {};

TEST_P(Dimming, FollowsTheOpenAndCloseRules) {
    enter_lobby();
    ASSERT_FALSE(dimmed());
    for (const DimStep& s : GetParam()) {
        any(s.popup).set_active(s.open);
        EXPECT_EQ(dimmed(), s.dimmed) << (s.open ? "open " : "close ") << s.popup;
    }
}

// The language popup alone never dims, and closing it over the themes leaves the dimming on.
// Closing the rating popup over the rules does the same. In the last sequence, closing the bet
// popup ends the dimming although playeronlineselection is still open.
INSTANTIATE_TEST_SUITE_P(
    Orders, Dimming,
    ::testing::Values(
        std::vector<DimStep>{{"SETTINGS_popup", true, true}, {"SETTINGS_popup", false, false}},
        std::vector<DimStep>{{"languages lobby", true, false}, {"languages lobby", false, false}},
        std::vector<DimStep>{{"Themes popup", true, true}, {"languages lobby", true, true},
                             {"languages lobby", false, true}, {"Themes popup", false, false}},
        std::vector<DimStep>{{"rules", true, true}, {"rateusPopup", true, true}, {"rateusPopup", false, true}},
        std::vector<DimStep>{{"bet and number of players", true, true}, {"playeronlineselection", true, true},
                             {"bet and number of players", false, false}, {"playeronlineselection", false, false}}));

// The stored avatar and flag numbers, then the sprite and the dropdown value that the popup must
// show for them.
struct ProfileCase {
    int avatar;
    int flag;
    const char* picture;
    int flag_shown;
};

class ProfileEditOpening : public SideActions, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfileEditOpening, ShowsTheStoredAvatarNameAndFlagWithinTheSixtyFlags) {
    const ProfileCase c = GetParam();
    store().set_int("avatarselectedis", c.avatar);
    store().set_int("flagselected", c.flag);
    store().set_string("ownername", "Asha");
    enter_lobby();
    GameObject& popup = any("addownerinfopopup_(profile)");
    auto& refresh = *popup.get<onelabledscript>();
    // The three widgets are created and wired while the popup is still closed. Activating it is
    // what fills them, so wiring them after set_active would leave them without the stored values.
    GameObject& avatar = engine().create("EDIT_POPUP_AVATR", &popup);
    refresh.EDIT_POPUP_AVATR = &avatar.add<Image>();
    refresh.OWNER_NAME_IN_EDIT_POPUP = &engine().create("OWNER_NAME_IN_EDIT_POPUP", &popup).add<InputField>();
    refresh.flag_dropdown = &engine().create("flag_dropdown", &popup).add<Dropdown>();
    popup.set_active(true);
    EXPECT_EQ(refresh.EDIT_POPUP_AVATR->sprite, c.picture);
    EXPECT_EQ(refresh.OWNER_NAME_IN_EDIT_POPUP->text, "Asha");
    EXPECT_EQ(refresh.flag_dropdown->value, c.flag_shown);
}

// Avatar 8 has its own picture, while 9 and 0 fall back to the default one. Flag 60 is the last
// that is kept: 61 and -4 both show as 0.
INSTANTIATE_TEST_SUITE_P(Table, ProfileEditOpening,
                         ::testing::Values(ProfileCase{3, 7, "avatar_3", 7}, ProfileCase{8, 60, "avatar_8", 60},
                                           ProfileCase{9, 61, "avatar_default", 0},
                                           ProfileCase{0, -4, "avatar_default", 0}));

}  // namespace
