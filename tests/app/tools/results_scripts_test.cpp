// The two driver scripts beside this file play whole local games to the
// podium; here they run through the real driver against the local test web
// service, and the store and the recorded reports are checked exactly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/tools/driver.h"
#include "platform/services/device.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/core/settings.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "game/social/CustomisedDataToTheDb.h"
#include "support/web_server.h"

namespace {

using nlohmann::json;
using Value = std::variant<int, std::string>;

// Answers stand in script order, without the lines that gave none.
struct ScriptRun {
    std::vector<json> answers;
    int errors = 0;
};

// Runs the script line by line on the caller's driver, which stays alive so that the test can look
// at its engine afterwards. A line that fails is reported and counted, and the script goes on.
ScriptRun run_script(app::Driver& driver, const std::string& file) {
    std::ifstream in(std::string(LUDO_SOURCE_DIR) + "/tests/app/tools/" + file);
    EXPECT_TRUE(in.good()) << file;
    ScriptRun run;
    for (std::string line; std::getline(in, line);) {
        std::string answer = driver.execute(line);
        if (answer.empty()) continue;
        json j = json::parse(answer);
        if (j.contains("error")) {
            ++run.errors;
            ADD_FAILURE() << line << " -> " << answer;
        }
        run.answers.push_back(j);
    }
    // Let reports still in flight arrive, waiting on real I/O rather than game time.
    auto& queue = platform::MainQueue::instance();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Both conditions matter: a request may still be out, or its reply may be queued and not yet
    // handled. Each turn waits up to 0.05 s of real time and steps the engine. After 5 s the loop
    // gives up without failing, and the checks in the test then show what is absent.
    while ((queue.outstanding() > 0 || !queue.empty()) && std::chrono::steady_clock::now() < deadline) {
        queue.wait_for(0.05);
        driver.engine().step();
    }
    return run;
}

// Copies the whole store, so comparing maps also catches keys nobody expected. The variant keeps
// the types apart: the number 1 does not equal the text "1".
std::map<std::string, Value> store_of(platform::Engine& engine) {
    std::map<std::string, Value> out;
    for (auto& e : engine.store().all()) {
        if (e.is_int) {
            out[e.key] = e.int_value;
        } else {
            out[e.key] = e.string_value;
        }
    }
    return out;
}

class DriverScripts : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test programs running at the same time out of each
        // other's data.
        dir_ = std::filesystem::temp_directory_path() / ("ludo_results_scripts_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        platform::Device::instance().set_data_dir(dir_.string());
        server_.reset();
        platform::Settings::set("web_base", server_.base_url());
    }
    void TearDown() override {
        // Settings and the device are global and outlive the test, so both are put back. The
        // driver is a local of the test body and is already gone when its folder is removed.
        platform::Settings::reset();
        platform::Device::instance().set_data_dir("");
        std::filesystem::remove_all(dir_);
    }

    // Both scripts end with red first and no other place shown, so the avatar is the one thing
    // that differs. The board and dice must no longer be found, and the engine must have nothing
    // left running.
    void expect_podium(app::Driver& d, const std::string& avatar) {
        platform::Engine& e = d.engine();
        ASSERT_NE(e.find("gameover"), nullptr);
        EXPECT_EQ(e.find("firstpositioncolor")->get<platform::Image>()->sprite, "pawn_red");
        EXPECT_EQ(e.find("firstpositionav")->get<platform::Image>()->sprite, avatar);
        for (const char* hidden : {"secondposcolr", "secondposimage", "secondposnumber", "thirdposcolor",
                                   "thirdposimage", "thirdposnumber", "board", "dice", "animateddice"})
            EXPECT_EQ(e.find(hidden), nullptr) << hidden;
        EXPECT_FALSE(e.busy());
    }

    testsupport::WebServer server_;
    std::filesystem::path dir_;
};

TEST_F(DriverScripts, TwoPeoplePlayToThePodium) {
    app::Driver driver;
    ScriptRun run = run_script(driver, "two_people_to_podium.txt");
    EXPECT_EQ(run.errors, 0);
    expect_podium(driver, "avatar_default");
    // Persons only: no place is counted and nothing is reported; the die's six
    // counters, the first pawn home and the day's play are.
    const std::map<std::string, Value> want{
        {"CurrentDailyPlayDate", "2026-12-27"},
        {"DailyPlay", 1},
        {"Remove", 2},
        {"Sound", 1},
        {"Vibrate", 0},
        {"calledscript", 12},
        {"green_is_bot", 0},
        {"green_is_human", 1},
        {"green_is_present", 1},
        {"homesweethome", 1},
        {"luckyyou", 1},
        {"red_is_bot", 0},
        {"red_is_human", 1},
        {"red_is_present", 1},
        {"sixer", 1},
    };
    EXPECT_EQ(store_of(driver.engine()), want);
    // No filter is used here as in the other test: with two people at the table not a single
    // request may reach the server.
    EXPECT_EQ(server_.requests().size(), 0u);
}

TEST_F(DriverScripts, APersonBeatsTheComputerToThePodium) {
    app::Driver driver;
    ScriptRun run = run_script(driver, "person_vs_computer_to_podium.txt");
    EXPECT_EQ(run.errors, 0);
    expect_podium(driver, "avatar_4");
    // Against the two-person game this store also has the profile, the coins, the experience
    // points and the counters for beating the computer. Yellow is stored as a bot with its own
    // avatar.
    const std::map<std::string, Value> want{
        {"CurrentDailyPlayDate", "2026-12-27"},
        {"DailyPlay", 1},
        {"Remove", 2},
        {"Sound", 1},
        {"SquashAllTinCans", 1},
        {"Vibrate", 0},
        {"WarAgainstAi", 1},
        {"avatarselectedis", 4},
        {"calledscript", 12},
        {"earned_coins", 2500},
        {"exppoints", 10},
        {"homesweethome", 1},
        {"luckyyou", 1},
        {"ownername", "Zoë & Ravi"},
        {"red_av_image", 4},
        {"red_is_bot", 0},
        {"red_is_human", 1},
        {"red_is_present", 1},
        {"sixer", 1},
        {"winvscomputer", 1},
        {"yellow_av_image", 6},
        {"yellow_is_bot", 1},
        {"yellow_is_human", 0},
        {"yellow_is_present", 1},
    };
    EXPECT_EQ(store_of(driver.engine()), want);
    // The web client's current-request poll runs every 15 s of the game beside the one report.
    json requests = json::array();
    // The number of polls depends on how long the game lasts, so they are left out before the
    // reports are counted.
    for (const auto& r : server_.requests())
        if (r["path"] != "/leaderboard/currentrequest") requests.push_back(r);
    // An ASSERT, because the lines below index the first element.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"], "POST");
    EXPECT_EQ(requests[0]["path"], "/leaderboard/update");
    // An array of pairs and not an object, so the order of the fields is compared too. The name,
    // avatar and coins sent must equal those in the store above.
    json fields = json::array({{"game_id", "2"},
                               {"unique_id", CustomisedDataToTheDb::Uniqueid},
                               {"username", "Zoë & Ravi"},
                               {"image", "4"},
                               {"chips", "2500"},
                               {"won", "1"}});
    EXPECT_EQ(requests[0]["fields"], fields);
    // Without this check the unique_id comparison would also pass if both sides were empty.
    EXPECT_FALSE(CustomisedDataToTheDb::Uniqueid.empty());
}

}  // namespace
