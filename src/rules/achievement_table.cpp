/*
 * Holds the achievement rows and works out, from the values in a store, whether a row is claimed,
 * whether its button can be clicked and which reward it shows. find_by_claim leads from a claim
 * button's name to its row; evaluate then reads that row's marker and its counter or flag, and
 * asks tier_reward for a counter's reward. Nothing here writes to the store, so marking a claim
 * and paying it are left to the caller, and each evaluate call works from the values present at
 * that moment.
 */
#include "rules/achievement_table.h"

#include <algorithm>

#include "platform/services/store.h"

namespace profile {

namespace {

using K = AchievementKind;
// Three counter rows share these milestones. Two of them pair the list with kRunTiers and
// squashalltincans pairs it with tiers of its own, so a milestone added here needs a tier in both
// places.
const std::vector<int> kRunMilestones{3, 4, 5, 8, 10};
const std::vector<int> kRunTiers{500, 850, 1500, 3600, 5800};

}  // namespace

const std::array<Achievement, kAchievementCount>& achievements() {
    // Built once, at the first call, so the row pointers find_by_claim hands out stay valid
    // afterwards. Spellings differ between the columns of one row, so copy each string exactly: a
    // changed key or marker would no longer find what was stored under the old spelling.
    static const std::array<Achievement, kAchievementCount> table{{
        {"waragainstmachine", "waragainstmachineclaim", "WarAgainstAi", "waragainstmachineclaimed", K::counter,
         {1, 10, 50, 100, 350, 500}, {50, 150, 450, 850, 1200, 3000}, 0, false, "waragainstmachinereward",
         "warAgainstMachinestext"},
        {"partywithfriends", "partywithfriendsclaim", "PartyWithFriends", "partywithfriendscliamed", K::counter,
         {1, 30, 70, 200, 350, 500}, {50, 250, 650, 1200, 3200, 5500}, 0, false, "partywithfriendreward",
         "partywithfriendstext"},
        {"globaldomination", kGlobalDomination, "GlobalDomination", "globaldominationclaimed", K::counter,
         {1, 40, 80, 250, 400, 500}, {50, 250, 650, 1200, 3200, 5500}, 0, false, "GlobalDominsationreward",
         "globaldominationtext"},
        {"squashalltincans", "squashalltinclaim", "SquashAllTinCans", "squahalltincansclaimed", K::counter,
         kRunMilestones, {250, 820, 1110, 2200, 5300}, 0, false, "SquashAllTinCansreward", "squashalltincanstext"},
        {"friendlyfire", "friendlyfireclaim", "FriendlyFire", "friendlyfireclaimed", K::counter, kRunMilestones,
         kRunTiers, 0, false, "friendlyfirereward", "friendlyfiretext"},
        {"nooffenceiambetter", "nooffenceiambetterclaim", "NoOffenceIamBetter", "nooffenceiambetterclaimed",
         K::counter, kRunMilestones, kRunTiers, 0, false, "nooffenceiambetterreward", "NoOffenceIamBettertext"},
        {"ilovesurprises", "ilovesurprisesclaim", "ILoveSurprises", "ilovesurpriesesclaimed", K::counter,
         {5, 15, 35, 50, 100}, {20, 40, 60, 80, 100}, 0, true, "ilovesurprisesxp", ""},
        {"secretAdmirer", "secretamirerclaim", "secretadmirer", "secretadmirerclaimed", K::counter,
         {1, 5, 15, 30, 60, 80}, {20, 30, 55, 70, 100, 180}, 0, false, "SecretAdmirerReward", "secretAdmirerText"},
        {"loyalludoplayer", "loyalludoplayerclaim", "loyalludoplayer", "loyalludoplayerclaimed", K::flag, {}, {}, 550,
         false, "LoyalLudoPlayerreward", ""},
        {"awholenewworld", "awholenewworldcliam", "awholenewworld", "awholenewwhorldclaimed", K::flag, {}, {}, 550,
         false, "awholenewworldreward", ""},
        {"hellocomeinpeace", "hellocomepeaceclaim", "HelloComeInPeace", "hellocomeinpeaceclaimed", K::flag, {}, {},
         500, false, "hellocomeinpeacereward", ""},
        {"wentshopping", "wentshoppingclaim", "wentshopping", "swentshopingclaimed", K::flag, {}, {},
         kWentShoppingPoints, true, "wentshoppingxp", ""},
        {"sixer", "sixerclaim", "sixer", "sixerclaimed", K::flag, {}, {}, 250, false, "sixerreward", ""},
        {"homesweethome", "homesweethomeclaim", "homesweethome", "homesweethomeclaimed", K::flag, {}, {}, 550, false,
         "homesweethomereward", ""},
        {"luckyyou", "luckyyouclaim", "luckyyou", "luckyyouclaimed", K::flag, {}, {}, 550, false, "luckyyoureward", ""},
        {"itsmyluckyday", "isitmyluckydayclaim", "IsItMyLuckyDay", "itsmyluckydayclaimed", K::flag, {}, {}, 50, true,
         "ItsMyLuckyDayxp", ""},
        {"lottery", "lotteryclaim", "Lottery", "lotteryclaimed", K::flag, {}, {}, 50, true, "Lotteryxp", ""},
        {"helloworld", "helloworldclaim", "HelloWorld", "helloworldclaimed", K::flag, {}, {}, 50, true,
         "Helloworldxp", ""},
        {"itsaparty", "itspartyclaim", "", "itspartyclaimed", K::unearnable, {}, {}, kItsAPartyReward, false,
         "ItsAPartyreward", "ItsApartytext"},
    }};
    return table;
}

const Achievement* find_by_claim(const std::string& claim_name) {
    for (const Achievement& a : achievements())
        if (claim_name == a.claim) return &a;
    // An unknown name ends here, so the result has to be tested before use.
    return nullptr;
}

std::optional<int> tier_reward(const Achievement& a, int counter) {
    // The first milestone not below the counter picks the tier. For waragainstmachine a counter of
    // 7 passes 1, stops at 10 and gives 150; 10 itself also gives 150, and 501 passes them all and
    // gives nothing. Testing both sizes keeps the index inside the shorter list, and a flag row,
    // with both lists empty, gives nothing.
    for (std::size_t i = 0; i < a.milestones.size() && i < a.tiers.size(); ++i)
        if (counter <= a.milestones[i]) return a.tiers[i];
    return std::nullopt;
}

AchievementState evaluate(const Achievement& a, const platform::Store& store) {
    AchievementState s;
    // Only the marker's presence is asked for; its value is not read.
    s.claimed = store.has(a.marker);
    switch (a.kind) {
        case AchievementKind::counter: {
            const int counter = store.get_int(a.key);
            // An exact match, not "at least": waragainstmachine is at a milestone with 10 but not
            // with 11, and then not again until 50.
            const bool at_milestone = std::find(a.milestones.begin(), a.milestones.end(), counter) != a.milestones.end();
            // Only the global row is claimed again at each later milestone.
            s.clickable = at_milestone && (!s.claimed || a.claim == std::string(kGlobalDomination));
            // Set whether or not the button is clickable, so the reward of the tier being worked
            // towards can be shown before it is reached.
            s.reward = tier_reward(a, counter);
            break;
        }
        case AchievementKind::flag:
            // The flag has to be exactly 1; any other number leaves the button unclickable.
            s.clickable = !s.claimed && store.get_int(a.key) == 1;
            s.reward = a.fixed_reward;
            break;
        case AchievementKind::unearnable:
            // `clickable` keeps its default of false and the key is not read, so no stored value
            // can open this claim.
            s.reward = a.fixed_reward;
            break;
    }
    return s;
}

}  // namespace profile
