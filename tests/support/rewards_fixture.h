#pragma once
// The menu scene entered as a guest on an injected day, with the rewards'
// components at hand: what the achievements and daily-bonus tests share.
#include "support/menu_fixture.h"
#include "game/rewards/Achievements.h"
#include "game/rewards/DailyBonus.h"
#include "game/rewards/Notific_achievement_minigame.h"
#include "scenes/menu/menu_rewards.h"

namespace rewardstest {

inline constexpr const char* kToday = "2026-12-27";

class RewardsFixture : public menutest::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        engine().set_today(kToday);
        // A returning player: the title offers the entry buttons after its wait.
        store().set_string(LocalizationManager::kLanguageKey, "english");
        store().set_int("earned_coins", 2500);
    }

    // The menu opened and entered as a guest; the bonus sequence has not yet
    // passed its wait.
    void enter_as_guest() {
        open_menu();
        engine().run_for(1.4);
        ASSERT_TRUE(tap("guest"));
    }
    // Entered, with the bonus popup (if any) settled in place.
    void enter_and_settle() {
        enter_as_guest();
        engine().run_for(2);
    }
    // Entered on a day whose bonus was already seen: the menu is free to tap.
    void enter_past_the_bonus() {
        store().set_string("CurrentDate", kToday);
        enter_and_settle();
    }

    Achievements& achievements() { return *engine().find_components<Achievements>().front(); }
    DailyBonus& bonus() { return *engine().find_components<DailyBonus>().front(); }
    platform::Button& button(const std::string& name) { return *any(name).get<platform::Button>(); }
    int coins() { return store().get_int("earned_coins"); }
};

}  // namespace rewardstest
