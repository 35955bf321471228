// The daily bonus on the menu over injected days, the low-coin prompt, and
// whether today's mini-game is still there.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>

#include "game/rewards/AnimationTransitionScript.h"
#include "support/scene_fixture.h"
#include "scenes/minigame/minigame_scene.h"

namespace {

using namespace testsupport;

// The dates in the tables below are written out against this day: "2026-12-26" has to be the day
// before it, so moving it means moving them too.
constexpr const char* kToday = RewardsFixture::kToday;

struct DayCase {
    const char* what;
    const char* today;
    std::optional<std::string> stored_date;  // nullopt: no "CurrentDate"
    int stored_day;
    bool popup;
    int offered;  // the day stored and offered
};

// Only a stored date exactly one day back carries the count on: 3 becomes 4, and 7 wraps round to
// 1. The same day keeps its count and shows nothing, while a gap, a later date or text that does
// not read as a date starts again at day 1.
const DayCase kDays[] = {
    {"the first entry ever", kToday, std::nullopt, 0, true, 1},
    {"the same day", kToday, kToday, 3, false, 3},
    {"the day after day 3", kToday, "2026-12-26", 3, true, 4},
    {"the day after day 7", kToday, "2026-12-26", 7, true, 1},
    {"across a month's end", "2026-12-01", "2026-11-30", 2, true, 3},
    {"a missed day", kToday, "2026-12-25", 5, true, 1},
    {"a date after today", kToday, "2026-12-28", 4, true, 1},
    {"an unreadable date", kToday, "27/12/2026", 4, true, 1},
};

class DailyBonusDays : public RewardsFixture, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DailyBonusDays, TheEntryOffersTheRightDayOnce) {
    const DayCase& c = GetParam();
    if (c.stored_date) store().set_string(DailyBonus::kDateKey, *c.stored_date);
    if (c.stored_day) store().set_int(DailyBonus::kDayKey, c.stored_day);
    engine().set_today(c.today);
    enter_as_guest();
    // The two waits bracket the popup's delay: absent 1.45 s after the entry, present by 1.95 s.
    engine().run_for(1.45);
    EXPECT_FALSE(shown(scenes::kDailyBonusPopup)) << "before the entry's wait";
    engine().run_for(0.5);
    EXPECT_EQ(shown(scenes::kDailyBonusPopup), c.popup);
    EXPECT_EQ(store().get_int(DailyBonus::kDayKey), c.offered);
    if (c.popup) {
        // No day has been tapped yet, so the day and its date are stored when the popup is
        // offered, not when it is claimed.
        EXPECT_EQ(store().get_string(DailyBonus::kDateKey), c.today);
        EXPECT_EQ(any(scenes::kDailyBonusPopup).local_position(), (platform::Vec3{0, -123, 0}));
        for (int d = 1; d <= 7; ++d)
            EXPECT_EQ(button("Day" + std::to_string(d)).interactable, d == c.offered) << "Day" << d;
    } else {
        EXPECT_EQ(store().get_string(DailyBonus::kDateKey), c.stored_date.value_or(""));
    }
}

INSTANTIATE_TEST_SUITE_P(Dates, DailyBonusDays, ::testing::ValuesIn(kDays),
                         [](const auto& info) {
                             std::string n;
                             // Test names may hold only letters, digits and underscores, so "the
                             // day after day 3" becomes the_day_after_day_3. Two texts that differ
                             // only in punctuation would clash.
                             for (char ch : std::string(info.param.what)) n += std::isalnum(ch) ? ch : '_';
                             return n;
                         });

class DailyBonusClaims : public RewardsFixture {};

TEST_F(DailyBonusClaims, ADayPaysOnceAndThePopupLeavesAfterItsAnimation) {
    store().set_string(DailyBonus::kDateKey, "2026-12-26");
    store().set_int(DailyBonus::kDayKey, 2);
    enter_and_settle();
    ASSERT_TRUE(tap("Day3"));
    // Day 2 was stored yesterday, so day 3 is on offer, and it adds 1100 to the starting 2500.
    EXPECT_EQ(coins(), 3600);
    EXPECT_FALSE(tap("Day3"));
    EXPECT_EQ(coins(), 3600);
    EXPECT_FALSE(button("Day3").interactable);
    EXPECT_EQ(any("coins").get<platform::Text>()->text, "3600");
    EXPECT_TRUE(shown("Day3 anim"));
    engine().run_for(0.9);
    EXPECT_TRUE(shown(scenes::kDailyBonusPopup));
    engine().run_for(0.5);
    EXPECT_FALSE(any(scenes::kDailyBonusPopup).active_self());
    // Leaving also moves the popup from its shown place at y -123 to 2683, besides making it
    // inactive.
    EXPECT_EQ(any(scenes::kDailyBonusPopup).local_position(), (platform::Vec3{0, 2683, 0}));
    EXPECT_FALSE(any("Day3 anim").active_self());
    // The same day again: no popup.
    engine().load_scene_now(scenes::kMenuScene);
    engine().step();
    engine().run_for(2);
    EXPECT_FALSE(shown(scenes::kDailyBonusPopup));
    EXPECT_EQ(coins(), 3600);
}

TEST_F(DailyBonusClaims, TheSeventhDayPaysWhenItsBoxOpensAndOnlyOnce) {
    store().set_string(DailyBonus::kDateKey, "2026-12-26");
    store().set_int(DailyBonus::kDayKey, 6);
    enter_and_settle();
    ASSERT_TRUE(tap("Day7"));
    // The tap on day 7 pays nothing: it swaps the popup for the box, and the 5800 coins wait until
    // that opens.
    EXPECT_EQ(coins(), 2500);
    EXPECT_FALSE(any(scenes::kDailyBonusPopup).active_self());
    EXPECT_TRUE(shown(scenes::kSeventhDayBox));
    // Leaving before the box opens keeps it waiting for the next visit.
    engine().load_scene_now(scenes::kMenuScene);
    engine().step();
    EXPECT_TRUE(shown(scenes::kSeventhDayBox));
    EXPECT_EQ(coins(), 2500);

    ASSERT_TRUE(tap("openboxgm"));
    // Both taps get through, so the single payment cannot rest on the button refusing the second
    // one.
    ASSERT_TRUE(tap("openboxgm"));
    engine().run_for(1);
    EXPECT_EQ(coins(), 2500 + 5800);
    EXPECT_TRUE(shown(AnimationTransitionScript::kCoinCollection));
    // The coins clear away one second after their animation, with the box.
    engine().run_for(2.5);
    EXPECT_FALSE(shown(scenes::kSeventhDayBox));
    EXPECT_FALSE(any(AnimationTransitionScript::kCoinCollection).active_self());
    EXPECT_EQ(coins(), 2500 + 5800);
    engine().load_scene_now(scenes::kMenuScene);
    engine().step();
    EXPECT_FALSE(shown(scenes::kSeventhDayBox));
}

class LowCoinPrompt : public RewardsFixture {};

TEST_F(LowCoinPrompt, ShowsBelow500OncePerVisit) {
    for (int balance : {499, 500}) {
        SCOPED_TRACE(balance);
        store().set_int("earned_coins", balance);
        store().set_string(DailyBonus::kDateKey, kToday);  // no bonus popup in the way
        // Both balances are tried in one process, so what the first round left in memory has to go
        // before the second.
        menusetresolution::reset_process_state();
        enter_and_settle();
        engine().run_for(2);  // the first check, 5 s after the scene started
        EXPECT_EQ(shown(scenes::kCoinRefillPopup), balance < 500);
        // The key is 1 while a prompt is still allowed and 0 once it is used, so 499 ends at 0 and
        // 500 at 1.
        EXPECT_EQ(store().get_int(DailyBonus::kRefillKey), balance < 500 ? 0 : 1);
    }
}

TEST_F(LowCoinPrompt, WaitsWhileALobbyPopupIsOpenAndStopsWhenClosed) {
    store().set_int("earned_coins", 100);
    store().set_string(DailyBonus::kDateKey, kToday);
    enter_and_settle();
    ASSERT_TRUE(tap("achievements button"));
    // The check falls due while the achievements popup is open. That does not use up the prompt:
    // the key stays at 1, and a later check shows it once the popup has closed.
    engine().run_for(2);
    EXPECT_FALSE(shown(scenes::kCoinRefillPopup));
    EXPECT_EQ(store().get_int(DailyBonus::kRefillKey), 1);
    ASSERT_TRUE(tap("achievementspopup close"));
    engine().run_for(5);
    EXPECT_TRUE(shown(scenes::kCoinRefillPopup));
    ASSERT_TRUE(tap("coinFillPopupClose"));
    EXPECT_FALSE(shown(scenes::kCoinRefillPopup));
    EXPECT_FALSE(bonus().is_invoking("chk_coinrefill"));
    // A claim would allow one more prompt, but the check has ended for this visit.
    store().set_int(DailyBonus::kRefillKey, 1);
    engine().run_for(10);
    EXPECT_FALSE(shown(scenes::kCoinRefillPopup));
}

struct MiniGameCase {
    const char* what;
    std::optional<std::string> played;
    bool no_mini_game;
    bool button_made_interactable;
};

// noMiniGame is true only when the last play was today. Yesterday is where the two answers part:
// the game is there, but MiniGameActivation leaves the button as it found it.
const MiniGameCase kMiniGame[] = {
    {"never", std::nullopt, false, true},
    {"today", kToday, true, false},
    {"yesterday", "2026-12-26", false, false},
    {"long ago", "2026-10-01", false, true},
    {"a future day", "2027-01-03", false, true},
    {"unreadable", "yesterday", false, true},
};

class MiniGameAvailability : public RewardsFixture, public ::testing::WithParamInterface<MiniGameCase> {};

TEST_P(MiniGameAvailability, FollowsTheDayItWasLastPlayed) {
    const MiniGameCase& c = GetParam();
    if (c.played) store().set_string(DailyBonus::kMiniGameDateKey, *c.played);
    open_menu();
    // Switched off first, so that a true afterwards has to come from MiniGameActivation.
    bonus().MiniGameButton->interactable = false;
    bonus().MiniGameActivation();
    EXPECT_EQ(bonus().noMiniGame, c.no_mini_game);
    EXPECT_EQ(bonus().MiniGameButton->interactable, c.button_made_interactable);
    // The badge on the menu's tile says the same.
    engine().run_for(1.4);
    ASSERT_TRUE(tap("guest"));
    engine().run_for(1.1);
    // The badge follows noMiniGame and not the button, so it shows for yesterday too.
    EXPECT_EQ(shown("minigame_notificBtn"), !c.no_mini_game);
}

INSTANTIATE_TEST_SUITE_P(Days, MiniGameAvailability, ::testing::ValuesIn(kMiniGame),
                         [](const auto& info) {
                             std::string n;
                             for (char ch : std::string(info.param.what)) n += std::isalnum(ch) ? ch : '_';
                             return n;
                         });

// A plain TEST_F on the parameterised fixture has no parameter, so GetParam must not be called
// here.
TEST_F(MiniGameAvailability, TheMenuButtonOpensTheCupsOnlyWhenTheyAreThere) {
    bool loaded = false;
    // The engine keeps this builder, which writes to a local by reference, so the scene may load
    // only while the test body runs.
    engine().register_scene(scenes::kMiniGameScene, [&](platform::Engine& e) {
        loaded = true;
        e.create("cups");
    });
    store().set_string(DailyBonus::kMiniGameDateKey, kToday);
    enter_and_settle();
    // No bonus date is stored, so the entry opens the daily popup, and it is hidden by hand to
    // clear the menu.
    any(scenes::kDailyBonusPopup).set_active(false);
    ASSERT_TRUE(tap("minigame button"));
    engine().step();
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(shown("comebcakanotherday"));
    engine().run_for(1.6);
    EXPECT_FALSE(shown("comebcakanotherday"));

    store().set_string(DailyBonus::kMiniGameDateKey, "2026-12-26");
    // The menu is not entered again, so this call works out noMiniGame from the new date.
    bonus().MiniGameActivation();
    ASSERT_TRUE(tap("minigame button"));
    engine().step();
    EXPECT_TRUE(loaded);
}

}  // namespace
