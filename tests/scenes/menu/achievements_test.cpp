// The achievements panel on the menu: which claim buttons light up for which
// counters and flags, what a claim pays and when, and the badge.
#include <gtest/gtest.h>

#include <optional>

#include "game/profile/PlayerExperience.h"
#include "rules/achievement_table.h"
#include "support/scene_fixture.h"

namespace {

using namespace testsupport;

// One row of the table: the stored state of one achievement and what the panel must show for it.
// The test clears the store between rows, so their order does not matter.
struct Case {
    const char* claim;
    int value;               // the counter or flag
    bool claimed;            // the claimed marker stored before
    bool clickable;
    std::optional<int> text;  // what the reward text shows; nullopt: the achievement has none
};

// Above the last tier the text keeps what the panel showed before (the case above it).
const Case kCases[] = {
    {"waragainstmachineclaim", 0, false, false, 50},
    {"waragainstmachineclaim", 1, false, true, 50},
    {"waragainstmachineclaim", 10, false, true, 150},
    {"waragainstmachineclaim", 11, false, false, 450},
    {"waragainstmachineclaim", 200, false, false, 1200},
    {"waragainstmachineclaim", 500, false, true, 3000},
    {"waragainstmachineclaim", 501, false, false, 3000},
    {"waragainstmachineclaim", 10, true, false, 150},
    {"partywithfriendsclaim", 30, false, true, 250},
    {"partywithfriendsclaim", 71, false, false, 1200},
    {"globaldominationclaim", 40, true, true, 250},
    {"globaldominationclaim", 41, true, false, 650},
    {"squashalltinclaim", 7, false, false, 2200},
    {"squashalltinclaim", 8, false, true, 2200},
    {"squashalltinclaim", 4, false, true, 820},
    {"friendlyfireclaim", 9, false, false, 5800},
    {"nooffenceiambetterclaim", 5, false, true, 1500},
    {"ilovesurprisesclaim", 5, false, true, std::nullopt},
    {"secretamirerclaim", 0, false, false, 20},
    {"secretamirerclaim", 1, false, true, 20},
    {"secretamirerclaim", 80, false, true, 180},
    {"sixerclaim", 1, false, true, std::nullopt},
    {"sixerclaim", 0, false, false, std::nullopt},
    {"sixerclaim", 1, true, false, std::nullopt},
    {"isitmyluckydayclaim", 1, false, true, std::nullopt},
    {"wentshoppingclaim", 1, false, true, std::nullopt},
};

class AchievementPanel : public RewardsFixture {
protected:
    void set(const profile::Achievement& a, int value, bool claimed) {
        // An achievement with an empty key has no counter to write, so the value is ignored for
        // it.
        if (a.key[0]) store().set_int(a.key, value);
        // The marker is written only for claimed rows. In the others it stays absent, which is how
        // an unclaimed achievement looks in the store.
        if (claimed) store().set_int(a.marker, 1);
    }
    // The Text component is used without a null check, so call this only for an achievement that
    // has a reward text.
    std::string text_of(const profile::Achievement& a) { return any(a.reward_text).get<platform::Text>()->text; }
    // Runs the claim animation to its end.
    void settle() { engine().run_for(1.5); }
};

TEST_F(AchievementPanel, ClaimButtonsAndRewardTextsFollowCountersMilestonesAndTiers) {
    open_menu();
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.claim) + " at " + std::to_string(c.value) + (c.claimed ? " claimed" : ""));
        store().clear();
        // Forces the buttons off so that a lit one must come from the refresh below. Without this,
        // the button lit by the row for 10 could still be lit in the row for 11.
        for (auto& b : achievements().claim_buttons) b->interactable = false;
        // The lookup result is dereferenced at once, so every claim name in kCases must exist in
        // the achievement table.
        const profile::Achievement& a = *profile::find_by_claim(c.claim);
        set(a, c.value, c.claimed);
        achievements().AchievementButton(1);
        // The claimed marker does not decide for every achievement: a counter of 10 with the
        // marker keeps waragainstmachineclaim off, while globaldominationclaim at 40 with the
        // marker is still clickable.
        EXPECT_EQ(button(c.claim).interactable, c.clickable);
        if (c.text) {
            EXPECT_EQ(text_of(a), std::to_string(*c.text));
        }
    }
}

TEST_F(AchievementPanel, AClaimPaysTheAmountShownAndStoresItsMarkerAtOnce) {
    // 10 is a milestone worth 150, so the starting 2500 coins become 2650.
    store().set_int("WarAgainstAi", 10);
    enter_past_the_bonus();
    ASSERT_TRUE(tap("achievements button"));
    EXPECT_TRUE(shown(scenes::kAchievementsPopup));
    EXPECT_EQ(any("warAgainstMachinestext").get<platform::Text>()->text, "150");
    ASSERT_TRUE(tap("waragainstmachineclaim"));
    // Checked before the animation has run: the coins and the marker are stored by the tap itself,
    // so the animation is only for show.
    EXPECT_EQ(coins(), 2650);
    EXPECT_EQ(store().get_int("waragainstmachineclaimed"), 1);
    EXPECT_TRUE(shown("achivementsclaimAnimation"));
    EXPECT_FALSE(button("waragainstmachineclaim").interactable);
    settle();
    EXPECT_FALSE(shown("achivementsclaimAnimation"));
    // The same total after the animation shows that its end does not pay a second time.
    EXPECT_EQ(coins(), 2650);
    EXPECT_EQ(any("coins").get<platform::Text>()->text, "2650");
    // The counter moves on; the claimed button stays off.
    store().set_int("WarAgainstAi", 50);
    achievements().AchievementButton(1);
    EXPECT_FALSE(button("waragainstmachineclaim").interactable);
    // The text and the button are worked out separately: at 50 the text moves on to the 450 tier
    // although the marker keeps the button off.
    EXPECT_EQ(any("warAgainstMachinestext").get<platform::Text>()->text, "450");
}

TEST_F(AchievementPanel, LeavingTheMenuDuringTheAnimationLosesNothing) {
    store().set_int("luckyyou", 1);
    enter_past_the_bonus();
    ASSERT_TRUE(tap("achievements button"));
    ASSERT_TRUE(tap("luckyyouclaim"));
    // The scene is left straight after the tap, while the claim animation still has time to run.
    // The 550 coins and the marker must already be in the store, as the panel that plays the
    // animation goes away.
    engine().load_scene(testsupport::kElsewhere);
    engine().run_for(3);
    EXPECT_EQ(coins(), 3050);
    EXPECT_EQ(store().get_int("luckyyouclaimed"), 1);
}

TEST_F(AchievementPanel, AClaimedButtonIsOffAfterAReloadExceptGlobalDomination) {
    store().set_int("sixer", 1);
    store().set_int("WarAgainstAi", 1);
    store().set_int("GlobalDomination", 1);
    enter_and_settle();
    for (const char* claim : {"sixerclaim", "waragainstmachineclaim", "globaldominationclaim"})
        EXPECT_TRUE(achievements().claim(claim)) << claim;
    engine().run_for(1.5);
    // The three claims follow each other without waiting for an animation, and each one is paid in
    // full: 2500 + 250 + 50 + 50 = 2850.
    EXPECT_EQ(coins(), 2500 + 250 + 50 + 50);
    // This claim moves its own counter from 1 to 2, off the milestone. That stops a second payment
    // here, where other achievements rely on their marker.
    EXPECT_EQ(store().get_int("GlobalDomination"), 2);

    // The counter goes back to a milestone, so only the stored marker can keep this button off
    // after the reload. For global domination, 40 is a new milestone and the button must light
    // again.
    store().set_int("WarAgainstAi", 1);
    store().set_int("GlobalDomination", 40);
    engine().load_scene_now(scenes::kMenuScene);
    // The scene is loaded at once, but its components need a frame before the buttons show their
    // state.
    engine().step();
    EXPECT_FALSE(button("sixerclaim").interactable);
    EXPECT_FALSE(button("waragainstmachineclaim").interactable);
    EXPECT_TRUE(button("globaldominationclaim").interactable);
}

TEST_F(AchievementPanel, GlobalDominationIsClaimedAtEachOfItsMilestones) {
    open_menu();
    struct Step {
        int counter, pays;
    };
    int expected = coins();
    // The payments add up across the steps, so a wrong amount at one milestone also shows in the
    // totals after it.
    for (Step s : {Step{40, 250}, Step{80, 650}, Step{400, 3200}, Step{500, 5500}}) {
        SCOPED_TRACE(s.counter);
        store().set_int("GlobalDomination", s.counter);
        achievements().AchievementButton(1);
        ASSERT_TRUE(button("globaldominationclaim").interactable);
        ASSERT_TRUE(achievements().claim("globaldominationclaim"));
        expected += s.pays;
        EXPECT_EQ(coins(), expected);
        // For example 40 becomes 41, which is no milestone, so the refresh that follows turns the
        // button off until the counter reaches 80.
        EXPECT_EQ(store().get_int("GlobalDomination"), s.counter + 1);
        achievements().AchievementButton(1);
        EXPECT_FALSE(button("globaldominationclaim").interactable);
    }
}

TEST_F(AchievementPanel, NothingIsPaidForWhatIsNotClaimableNow) {
    store().set_int("homesweethome", 1);
    open_menu();
    // A double tap: the second claim finds the marker stored.
    EXPECT_TRUE(achievements().claim("homesweethomeclaim"));
    // claim() checks the state itself and does not rely on the button being off, so calling it
    // directly cannot pay twice. The 3050 below is 2500 plus one payment of 550.
    EXPECT_FALSE(achievements().claim("homesweethomeclaim"));
    EXPECT_EQ(coins(), 3050);
    // The party has no way to be earned, whatever the store holds.
    store().set_int("itsaparty", 1);
    // Both spellings of the key are set, so neither of them can make the party claimable.
    store().set_int("ItsAParty", 1);
    achievements().AchievementButton(1);
    EXPECT_FALSE(button("itspartyclaim").interactable);
    EXPECT_FALSE(achievements().claim("itspartyclaim"));
    EXPECT_FALSE(store().has("itspartyclaimed"));
    // Off a milestone, and a name from nowhere.
    store().set_int("WarAgainstAi", 11);
    // 11 lies between milestones. A milestone that was passed without a claim cannot be collected
    // later.
    EXPECT_FALSE(achievements().claim("waragainstmachineclaim"));
    // An unknown name has to give false, so the failed lookup must be handled before its result is
    // used.
    EXPECT_FALSE(achievements().claim("no such claim"));
    EXPECT_EQ(coins(), 3050);
}

TEST_F(AchievementPanel, ExperienceAchievementsPayPointsThroughTheirOwnAnimation) {
    store().set_int("ILoveSurprises", 5);
    store().set_int("exppoints", 7);
    open_menu();
    int refreshed = 0;
    // Stands in for the refresh of the experience display and counts its calls. The check after
    // the animation expects exactly one for this claim.
    achievements().expscript = [&] { ++refreshed; };
    ASSERT_TRUE(achievements().claim("ilovesurprisesclaim"));
    // 27 points complete level 1 (20): the level is stored with the points.
    EXPECT_EQ(store().get_int("explevels"), 2);
    // The claim adds 20 to the 7 points stored, which makes 27. Level 1 takes 20 of them, leaving
    // level 2 with 7 points, so the unchanged number is not a missed write.
    EXPECT_EQ(store().get_int("exppoints"), 7);
    // Experience achievements leave the coins alone, and of the two claim animations only the one
    // for experience may start.
    EXPECT_EQ(coins(), 2500);
    EXPECT_TRUE(any("XP_achivementsclaimAnimation").active_self());
    EXPECT_FALSE(any("achivementsclaimAnimation").active_self());
    engine().run_for(1.5);
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(any("XP_achivementsclaimAnimation").active_self());

    store().set_int("wentshopping", 1);
    achievements().AchievementButton(1);
    ASSERT_TRUE(achievements().claim("wentshoppingclaim"));
    // This claim adds 2500 points to the 7 left over at level 2. The expected state comes from
    // carry_levels, so the test proves that the claim uses that rule, not that the rule itself is
    // right.
    const profile::LevelState carried = profile::carry_levels({2, 7 + 2500});
    EXPECT_EQ(store().get_int("explevels"), carried.level);
    EXPECT_EQ(store().get_int("exppoints"), carried.points);
}

TEST_F(AchievementPanel, TheBadgeCountsClickableClaimsEverySecond) {
    // A theme chosen before: a fresh install's first menu start would earn "awholenewworld".
    store().set_int("selected_theme", 1);
    enter_and_settle();
    EXPECT_FALSE(shown("achievement_notificBtn"));
    store().set_int("sixer", 1);
    store().set_int("luckyyou", 1);
    store().set_int("SquashAllTinCans", 3);
    // Just over one second, so that one count has surely run. The values were written straight to
    // the store, and it is this periodic count that notices them.
    engine().run_for(1.05);
    EXPECT_TRUE(shown("achievement_notificBtn"));
    // The three are sixer, luckyyou and the tin cans, whose counter of 3 is a milestone.
    EXPECT_EQ(any("achievement_notific_Text").get<platform::Text>()->text, "3");
    achievements().claim("sixerclaim");
    achievements().claim("luckyyouclaim");
    achievements().claim("squashalltinclaim");
    engine().run_for(1.05);
    // With nothing left to claim the badge is hidden altogether and does not show a zero.
    EXPECT_FALSE(shown("achievement_notificBtn"));
}

}  // namespace
