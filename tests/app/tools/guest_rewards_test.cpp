// A guest's first two days, through the driver: a real game against the
// computer, then the daily bonus, the claims that game earned, one cups game
// and the next day's bonus (guest_rewards.txt); the store must end exactly so.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/tools/driver.h"
#include "game/menu/menusetresolution.h"
#include "platform/services/device.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/services/store.h"

namespace {

using nlohmann::json;
using Value = std::variant<int, std::string>;

int run_script(app::Driver& driver, const std::string& path) {
    std::ifstream in(std::string(LUDO_SOURCE_DIR) + "/" + path);
    EXPECT_TRUE(in.good()) << path;
    int errors = 0;
    for (std::string line; std::getline(in, line);) {
        const std::string answer = driver.execute(line);
        if (answer.empty()) continue;
        if (json::parse(answer).contains("error")) {
            ++errors;
            ADD_FAILURE() << line << " -> " << answer;
        }
    }
    return errors;
}

TEST(GuestRewards, TwoDaysOfBonusesClaimsAndCupsEndWithTheStoreAsExpected) {
    platform::EventLog::instance().set_echo(false);
    platform::Settings::reset();
    // No web service and no network: the game's reports fail quietly.
    platform::Settings::set("web_base", "http://127.0.0.1:1");
    platform::Settings::set(menusetresolution::kProbeSetting, "");
    menusetresolution::reset_process_state();
    {
        app::Driver driver;
        EXPECT_EQ(run_script(driver, "tests/app/tools/person_vs_computer_to_podium.txt"), 0);
        EXPECT_EQ(run_script(driver, "tests/app/tools/guest_rewards.txt"), 0);
        EXPECT_EQ(driver.engine().active_scene(), 3) << "the cups are open again on the second day";

        const std::map<std::string, Value> expected{
            // 2500, +250 day 1, +50 +250 +550 +550 claims, +1100 cups, +550 day 2.
            {"earned_coins", 5800},
            // 10 for the game and 50 for the lucky day: level 1's 20 carry into level 2.
            {"exppoints", 40},
            {"explevels", 2},
            {"DailyBonus", 2},
            {"CurrentDate", "2026-12-28"},
            {"CurrentMiniGameDate", "2026-12-27"},
            {"IsItMyLuckyDay", 1},
            {"coinRefill", 1},
            {"waragainstmachineclaimed", 1},
            {"sixerclaimed", 1},
            {"homesweethomeclaimed", 1},
            {"luckyyouclaimed", 1},
            {"itsmyluckydayclaimed", 1},
            {"WarAgainstAi", 1},
        };
        platform::Store& s = driver.engine().store();
        for (const auto& [key, value] : expected) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(s.has(key));
            if (const int* i = std::get_if<int>(&value)) {
                EXPECT_EQ(s.get_int(key), *i);
            } else {
                EXPECT_EQ(s.get_string(key), std::get<std::string>(value));
            }
        }
        for (const char* never : {"squahalltincansclaimed", "DailyBonusBoxPending", "itspartyclaimed"})
            EXPECT_FALSE(s.has(never)) << never;
    }
    platform::Settings::reset();
    menusetresolution::reset_process_state();
}

}  // namespace
