// Entering the menu: a fresh store's first launch, the network coming up
// while the title waits, the probe that never floods a dead network, the
// guest entry's calls, and coming back to the menu signed in or not.
#include <gtest/gtest.h>

#include "support/scene_fixture.h"
#include "game/ads/AdMobBannerAd.h"
#include "game/rewards/DailyBonus.h"
#include "support/web_server.h"

namespace {

using namespace testsupport;

class TitleEntry : public SceneFixture {
protected:
    admob* ads() { return any("Ad manager").get<admob>(); }
    AdMobBannerAd* banner() { return any("Ad manager").get<AdMobBannerAd>(); }
};

TEST_F(TitleEntry, AFreshStoresFirstLaunchWritesItsKeysAndAsksForTheLanguage) {
    open_menu();
    EXPECT_EQ(store().get_int("Sound"), 1);
    EXPECT_EQ(store().get_int("Bgm"), 1);
    EXPECT_EQ(store().get_int("Vibrate"), 1);
    EXPECT_FALSE(store().has("Vocals"));
    EXPECT_FALSE(store().has("Notification"));
    EXPECT_EQ(store().get_int("frndsMode", -1), 0);
    EXPECT_EQ(store().get_int("fbImgLocalSave", -1), 0);
    EXPECT_EQ(language(), "english");
    const int avatar = store().get_int("avatarselectedis");
    EXPECT_TRUE(avatar >= 1 && avatar <= 8) << avatar;
    EXPECT_TRUE(platform::Device::instance().keep_awake());

    EXPECT_TRUE(shown(scenes::kTitleScreen));
    EXPECT_TRUE(shown(scenes::kTitleLanguagePopup));
    for (const char* hidden : {scenes::kMainMenu, "tophud", "ad_button", "guest", "facebook", "exitpopup"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    // No ad is asked for before the player has entered once.
    EXPECT_FALSE(ads()->enabled());
    EXPECT_FALSE(banner()->enabled());
    EXPECT_TRUE(logged("DailyBonus: MiniGameActivation"));
    EXPECT_FALSE(logged("DailyBonus: DailyBonusFn"));
}

TEST_F(TitleEntry, OfflineTheTitleOffersTheGuestAndTheSignInAppearsOnceTheNetworkAnswers) {
    testsupport::WebServer server;
    server.set_network(false);
    platform::Settings::set(menusetresolution::kProbeSetting, server.probe_url());
    open_returning();
    ASSERT_TRUE(run_until_network(false));
    engine().run_for(1.3);
    EXPECT_TRUE(shown("guest"));
    EXPECT_TRUE(shown("likeusinthispages"));
    EXPECT_FALSE(shown("facebook"));
    EXPECT_TRUE(logged("!!!!!!!!! No net connection "));

    server.set_network(true);
    // The frame that hands the first good answer to the game shows the
    // button: at most one probe tick (0.1 s) after the reply.
    auto& probe = platform::NetProbe::instance();
    auto& queue = platform::MainQueue::instance();
    for (int frame = 0; frame < 600 && !menusetresolution::isNetwrkConnectionActive; ++frame) {
        EXPECT_FALSE(shown("facebook"));
        if (probe.in_flight()) queue.wait_for(0.05);
        engine().step();
    }
    ASSERT_TRUE(menusetresolution::isNetwrkConnectionActive);
    EXPECT_TRUE(shown("facebook"));

    // Down again: the flag follows, the button stays for the player.
    server.set_network(false);
    ASSERT_TRUE(run_until_network(false));
    EXPECT_TRUE(shown("facebook"));
}

// The tick runs ten times a second, but the network is asked once a second:
// three seconds of a quick network make three or four requests, not thirty,
// and the flag holds the last answer in between.
TEST_F(TitleEntry, TheNetworkIsAskedOnceASecondAndTheTicksBetweenKeepItsAnswer) {
    testsupport::WebServer server;
    platform::Settings::set(menusetresolution::kProbeSetting, server.probe_url());
    auto& probe = platform::NetProbe::instance();
    auto& queue = platform::MainQueue::instance();
    const auto before = probe.started();
    open_returning();
    const double start = engine().time();
    while (engine().time() < start + 3) {
        if (probe.in_flight()) queue.wait_for(0.05);
        engine().step();
    }
    EXPECT_GE(probe.started() - before, 3u);
    EXPECT_LE(probe.started() - before, 4u);
    EXPECT_TRUE(menusetresolution::isNetwrkConnectionActive);
}

TEST_F(TitleEntry, ASlowNetworkHasOneProbeInFlightAndTheTicksWait) {
    testsupport::WebServer server;
    platform::Settings::set(menusetresolution::kProbeSetting, server.base_url() + "/__delay/400");
    auto& probe = platform::NetProbe::instance();
    const auto before = probe.started();
    open_returning();
    // Two seconds of game time pass in far less real time: twenty ticks, one request.
    engine().run_for(2);
    EXPECT_EQ(probe.started() - before, 1u);
    EXPECT_TRUE(probe.in_flight());
    ASSERT_TRUE(run_until_network(true));
    engine().run_for(0.12);
    EXPECT_EQ(probe.started() - before, 2u) << "the next tick after the answer probes again";
    int delayed = 0;
    for (const auto& r : server.requests())
        if (r["path"] == "/__delay/400") ++delayed;
    EXPECT_LE(delayed, 2);
}

TEST_F(TitleEntry, AServiceThatTakesTheProbeAndNeverAnswersIsNotConnectedAfterTheTimeOut) {
    testsupport::WebServer server;
    platform::Settings::set(menusetresolution::kProbeSetting, server.probe_url());
    open_returning();
    ASSERT_TRUE(run_until_network(true));
    const std::string silent_url = server.base_url() + "/__silence/probe";
    platform::Settings::set(menusetresolution::kProbeSetting, silent_url);
    // Frames until the silent probe has ended by its time-out (waited in real
    // time, with room to spare); a probe of the old address still in flight
    // may answer first.
    const std::string failed = "HTTP GET " + silent_url + " failed: ";
    auto timed_out = [&] {
        int n = 0;
        for (const auto& e : platform::EventLog::instance().snapshot())
            if (e.text.rfind(failed, 0) == 0 && e.text.find("timed out") != std::string::npos) ++n;
        return n;
    };
    auto& queue = platform::MainQueue::instance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(4 * platform::NetProbe::kTimeout);
    while (timed_out() == 0 && std::chrono::steady_clock::now() < deadline) {
        if (platform::NetProbe::instance().in_flight()) queue.wait_for(0.05);
        engine().step();
    }
    ASSERT_EQ(timed_out(), 1) << "the probe ended by its time-out";
    ASSERT_TRUE(run_until_network(false));
    int silent = 0;
    for (const auto& r : server.requests())
        if (r["path"] == "/__silence/probe") ++silent;
    // One probe waited out its time-out while thirty ticks passed; the tick of
    // the frame that took its result may have started the next one.
    EXPECT_GE(silent, 1);
    EXPECT_LE(silent, 2) << "the ticks piled probes up on a silent service";
}

TEST_F(TitleEntry, AProbeResultThatComesAfterANewerProbeIsDropped) {
    testsupport::WebServer server;
    auto& probe = platform::NetProbe::instance();
    auto& queue = platform::MainQueue::instance();
    std::vector<std::string> results;
    ASSERT_TRUE(probe.start(server.base_url() + "/__delay/200", [&](bool c) { results.push_back(c ? "old up" : "old down"); }));
    EXPECT_FALSE(probe.start(server.probe_url(), [&](bool) { results.push_back("refused"); })) << "one in flight";
    probe.reset();
    server.set_network(false);
    ASSERT_TRUE(probe.start(server.probe_url(), [&](bool c) { results.push_back(c ? "new up" : "new down"); }));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (platform::HttpClient::instance().in_flight() > 0 && std::chrono::steady_clock::now() < deadline) {
        queue.wait_for(0.05);
        queue.drain();
    }
    queue.drain();
    EXPECT_EQ(results, std::vector<std::string>{"new down"});
}

TEST_F(TitleEntry, TheGuestEntryCallsTheDailyBonusThenTheAdComponentsInOrder) {
    open_returning();
    engine().run_for(1.3);
    platform::EventLog::instance().clear();
    ASSERT_TRUE(tap("guest"));
    EXPECT_TRUE(logged_in_order({"DailyBonus: DailyBonusFn", "DailyBonus: MiniGameActivation", "AdMobBannerAd: started",
                                 "admob: started", "playerprefandintialstartup: enter_as_guest"}));
    EXPECT_TRUE(ads()->enabled());
    EXPECT_TRUE(banner()->enabled());
    EXPECT_TRUE(shown(scenes::kMainMenu));
    EXPECT_TRUE(shown("tophud"));
    EXPECT_TRUE(shown("ad_button"));
    EXPECT_FALSE(shown(scenes::kTitleScreen));
    EXPECT_EQ(menusetresolution::isStrtOn, 0);
    EXPECT_EQ(menusetresolution::tittlestart, 1);
}

struct Return {
    const char* name;
    bool network;
    bool signed_in;
    bool guest_road;  // the guest entry runs again
};

class ReturnToMenu : public TitleEntry, public ::testing::WithParamInterface<Return> {};

TEST_P(ReturnToMenu, EntersTheMenuDirectlyAndRunsTheGuestEntryUnlessOnlineAndSignedIn) {
    const Return& c = GetParam();
    testsupport::WebServer server;
    server.set_network(c.network);
    platform::Settings::set(menusetresolution::kProbeSetting, server.probe_url());
    enter_menu();
    ASSERT_TRUE(run_until_network(c.network));
    // Signed in later in the run, from the menu.
    FacebookScript::logged_in = c.signed_in;
    admob* kept = ads();
    store().set_int("earned_coins", 4321);

    engine().load_scene_now(kElsewhere);
    EXPECT_NE(engine().find_any("Ad manager"), nullptr) << "kept across loads";
    platform::EventLog::instance().clear();
    engine().load_scene_now(scenes::kMenuScene);
    engine().step();

    EXPECT_TRUE(shown(scenes::kMainMenu));
    EXPECT_TRUE(shown("tophud"));
    EXPECT_TRUE(shown("ad_button"));
    EXPECT_FALSE(shown(scenes::kTitleScreen));
    EXPECT_EQ(any("coins").get<platform::Text>()->text, "4321") << "the profile's reload shows the balance";
    EXPECT_EQ(count_logged("DailyBonus: DailyBonusFn"), c.guest_road ? 1 : 0);
    // The second visit's ad manager gives way to the kept one, which started once.
    int managers = 0;
    for (platform::GameObject* root : engine().roots())
        if (root->name() == "Ad manager" && !root->destroyed()) ++managers;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(ads(), kept);
    EXPECT_EQ(count_logged("admob: started"), 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, ReturnToMenu,
                         ::testing::Values(Return{"OnlineSignedIn", true, true, false},
                                           Return{"OnlineSignedOut", true, false, true},
                                           Return{"OfflineSignedIn", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
