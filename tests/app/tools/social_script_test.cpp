// The driver script beside this file, run through the real driver against
// the test web service and the scripted social network.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tools/driver.h"
#include "game/menu/menusetresolution.h"
#include "platform/standins/ads.h"
#include "platform/services/http.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/core/settings.h"
#include "platform/standins/social.h"
#include "game/ads/AdMobBannerAd.h"
#include "game/social/FacebookScript.h"
#include "game/ads/admob.h"
#include "support/web_server.h"

namespace {

using nlohmann::json;

// The command is kept beside its reply so that the test can look answers up by the text of the
// script line.
struct Answer {
    std::string line;
    json reply;
};

// Runs the script one line at a time. Commands with an empty answer leave no entry, so the result
// can be shorter than the file. If the file cannot be opened, the expectation fails and the list
// comes back empty, and the .at(0) lookups in the test then throw.
std::vector<Answer> run_script(app::Driver& driver, const std::string& file) {
    std::ifstream in(std::string(LUDO_SOURCE_DIR) + "/tests/app/tools/" + file);
    EXPECT_TRUE(in.good()) << file;
    std::vector<Answer> out;
    for (std::string line; std::getline(in, line);) {
        std::string answer = driver.execute(line);
        if (answer.empty()) continue;
        json j = json::parse(answer);
        // This failure does not stop the run: the answer is still recorded and the remaining lines
        // are executed.
        if (j.contains("error")) ADD_FAILURE() << line << " -> " << answer;
        out.push_back({line, j});
    }
    auto& queue = platform::MainQueue::instance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Requests may still be running after the last line, so the loop waits until none is in flight
    // and the queue is empty, stepping the engine meanwhile. The five second limit keeps a stuck
    // request from hanging the test; reaching it is not reported here.
    while ((platform::HttpClient::instance().in_flight() > 0 || !queue.empty()) &&
           std::chrono::steady_clock::now() < deadline) {
        queue.wait_for(0.05);
        driver.engine().step();
    }
    return out;
}

// Matches the whole line and keeps script order, so a command given twice yields its earlier reply
// first.
std::vector<json> answers_to(const std::vector<Answer>& all, const std::string& line) {
    std::vector<json> out;
    for (const auto& a : all)
        if (a.line == line) out.push_back(a.reply);
    return out;
}

// These are process-wide objects that outlive a driver, so the test resets them at both ends to
// keep state from passing between tests.
void reset_process() {
    platform::Ads::instance().reset();
    platform::Social::instance().reset();
    admob::reset_process_state();
    AdMobBannerAd::reset_process_state();
    FacebookScript::reset_process_state();
    menusetresolution::reset_process_state();
}

TEST(SocialDriverScript, SignInFriendsInviteShareAdsAndSignOut) {
    testsupport::WebServer server;
    reset_process();
    // The server's address is known only once it is running, so both settings are written here,
    // before the driver exists.
    platform::Settings::set("web_base", server.base_url());
    platform::Settings::set(menusetresolution::kProbeSetting, server.probe_url());
    platform::EventLog::instance().set_echo(false);
    server.set_reply("/leaderboard/data", 200,
                     json{{"player", {{"image", "2"}, {"fb_id", nullptr}, {"total_won", "4"}}},
                          {"rank", "6"},
                          {"board", {{{"username", "Rohan K"}, {"total_won", "90"}, {"image", "1"}, {"fb_id", nullptr}}}}});
    std::vector<Answer> answers;
    std::vector<platform::LogEntry> log;
    {
        // The driver lives only in this block. Answers and log are copied out so that the checks
        // run after it has been destroyed.
        app::Driver driver;
        answers = run_script(driver, "sign_in_friends_ads.txt");
        log = platform::EventLog::instance().snapshot();
    }
    EXPECT_EQ(answers_to(answers, "obj vs computer board row 0 name").at(0)["text"], "Rohan K");
    // The reply prepared above gives rank 6, and the board is expected to read 7.
    EXPECT_EQ(answers_to(answers, "obj online board own rank").at(0)["text"], "7");
    EXPECT_EQ(answers_to(answers, "obj ad_button").at(0)["interactable"], true);
    EXPECT_EQ(answers_to(answers, "obj rewardvideopopup").at(0)["active"], true);
    EXPECT_EQ(answers_to(answers, "get earned_coins").at(0)["value"], 1250);
    const auto fb = answers_to(answers, "inspect fb");
    // Has to be an assert, because the lines below index both entries: the first was taken while
    // signed in, the second after signing out.
    ASSERT_EQ(fb.size(), 2u);
    EXPECT_EQ(fb[0]["components"]["FacebookScript"]["player_id_info"], "1001");
    EXPECT_EQ(fb[0]["components"]["FacebookScript"]["friends_id_array"], json::parse(R"(["2001","2002"])"));
    EXPECT_EQ(fb[1]["components"]["FacebookScript"]["logged_in"], false);
    EXPECT_EQ(fb[1]["components"]["FacebookScript"]["friend_rows"], 0);
    EXPECT_EQ(answers_to(answers, "obj tittle").at(0)["active"], true) << "back on the title";
    EXPECT_EQ(answers_to(answers, "ads state").at(0)["banner"], true);

    bool invited = false, shared = false;
    for (const auto& e : log) {
        if (e.text == R"(fb: invitation sent: {"request":"1","to":[]})") invited = true;
        if (e.kind == platform::LogKind::share && e.text.find("https://example.invalid/ludo") != std::string::npos)
            shared = true;
    }
    EXPECT_TRUE(invited);
    EXPECT_TRUE(shared);
    std::vector<std::string> fb_ids;
    // The size test comes first because the id is read from the fourth field; requests with
    // another number of fields are passed over.
    for (auto& r : server.requests())
        if (r["path"] == "/leaderboard/updateusername" && r["fields"].size() == 4) fb_ids.push_back(r["fields"][3][1]);
    // Both are in flight at once: the service may see them in either order.
    std::sort(fb_ids.begin(), fb_ids.end());
    EXPECT_EQ(fb_ids, (std::vector<std::string>{"", "1001"}));
    reset_process();
    // The settings still hold the address of a server that ends with this test, so they must not
    // reach the next one.
    platform::Settings::reset();
}

}  // namespace
