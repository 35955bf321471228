// The ads as a player meets them: nothing before the guest entry, one
// interstitial a run and never over an online game, the banner, the rewarded
// video paying once per view through the worker thread's callbacks, a reward
// that waits across a restart, and a paced retry while offline.
#include "support/scene_fixture.h"

#include "platform/core/main_queue.h"
#include "platform/ui/ui.h"
#include "game/ads/VideoAddButtonEnableDisable.h"
#include "game/ads/adcolony.h"

namespace {

using namespace testsupport;
using platform::AdFill;

// Adds two shorthands to the ads fixture. In these tests an ad request stays pending until
// release() ends it with success or failure, so each test decides when a load completes.
class Ads : public AdsFixture {
protected:
    bool reward_button_usable() {
        // A missing button component counts as not usable, so a check for false does not crash on
        // it.
        auto* b = any("ad_button").get<platform::Button>();
        return b && b->interactable;
    }
    int coins() { return store().get_int("earned_coins"); }
};

TEST_F(Ads, NothingIsAskedForBeforeTheGuestEntry) {
    store().set_string("LANGUAGE_DEFINED", "english");
    open_menu();
    frames(5);
    EXPECT_TRUE(ads().calls().empty());
    // Looks at the pending requests as well as the recorded calls, so a load prepared too early
    // would also be caught.
    EXPECT_TRUE(ads().pending().empty());
    ASSERT_TRUE(tap("guest"));
    frames(0.1);
    EXPECT_EQ(calls_of("initialize"), 2);  // the ad manager and the banner
    EXPECT_EQ(calls_of("load interstitial"), 1);
    EXPECT_EQ(calls_of("load rewarded"), 1);
    EXPECT_EQ(calls_of("create banner ad-unit-banner-0000 320x50 bottom"), 1);
    EXPECT_EQ(calls_of("load banner"), 1);
    EXPECT_EQ(calls_of("request video video-zone-0000"), 1);
    EXPECT_EQ(admob::videoString, "request");
}

TEST_F(Ads, TheIdsAreSettings) {
    // The settings are stored before the guest enters, because that is when the ads start and
    // their ids are used.
    platform::Settings::set("ad_app_id", "app-x");
    platform::Settings::set("ad_interstitial_unit", "unit-i");
    platform::Settings::set("video_zone_id", "zone-z");
    enter_as_guest();
    EXPECT_EQ(calls_of("initialize app-x"), 2);
    EXPECT_EQ(calls_of("create interstitial unit-i"), 1);
    EXPECT_EQ(calls_of("request video zone-z"), 1);
}

TEST_F(Ads, TheBannerShowsOnceLoadedAndStaysInEveryScene) {
    enter_as_guest();
    // The banner has been asked for by now but must stay hidden until its load succeeds.
    EXPECT_FALSE(ads().screen().banner);
    ASSERT_TRUE(ads().release("banner", true));
    frames(0.1);
    EXPECT_TRUE(ads().screen().banner);
    EXPECT_EQ(ads().screen().banner_width, 320);
    EXPECT_EQ(ads().screen().banner_height, 50);
    engine().load_scene(kElsewhere);
    frames(1);
    engine().load_scene(scenes::kMenuScene);
    frames(2);
    EXPECT_TRUE(ads().screen().banner);
    // Still one load after two scene changes: the banner is carried along and not requested again
    // by the second menu.
    EXPECT_EQ(calls_of("load banner"), 1);
}

TEST_F(Ads, AnInterstitialLoadedInTheMenuShowsAtOnceAndOnlyOnceARun) {
    enter_as_guest();
    ASSERT_TRUE(ads().release("interstitial", true));
    frames(0.05);
    EXPECT_TRUE(card("interstitial"));
    ads().close_card(false);
    // Thirty seconds cover about ten of the 3-second checks, any of which could show the ad again
    // if its ready state were left set.
    frames(30);
    EXPECT_FALSE(any_card());
    EXPECT_EQ(calls_of("show interstitial"), 1);
    EXPECT_EQ(calls_of("load interstitial"), 1);
    // A later visit of the menu asks for no second one.
    engine().load_scene(kElsewhere);
    frames(1);
    engine().load_scene(scenes::kMenuScene);
    frames(10);
    EXPECT_EQ(calls_of("load interstitial"), 1);
    // The limit holds for the whole run and not per menu visit, so the second visit must not even
    // create the ad.
    EXPECT_EQ(calls_of("create interstitial"), 1);
}

TEST_F(Ads, AnInterstitialLoadedDuringAnOnlineGameWaitsUntilThePlayerLeaves) {
    enter_as_guest();
    engine().load_scene(kOnlineScene);
    frames(0.1);
    // The rest of the test depends on being in the online scene when the load ends, so a failed
    // change of scene stops it here.
    ASSERT_EQ(engine().active_scene(), kOnlineScene);
    ASSERT_TRUE(ads().release("interstitial", true));
    frames(10);
    EXPECT_FALSE(any_card());
    // The ad stays marked as ready through several checks; it is held back, not thrown away.
    EXPECT_EQ(admob::live()->isAdReady, 1);
    engine().load_scene(kElsewhere);
    frames(0.1);
    EXPECT_FALSE(any_card()) << "only the 3-s check shows it";
    // Leaving the online scene does not show the ad by itself. With the 0.1 s before, this wait is
    // longer than one period, so a check must have fallen in it.
    frames(3);
    EXPECT_TRUE(card("interstitial"));
    // Showing the ad clears the mark, which keeps the later checks from showing it a second time.
    EXPECT_EQ(admob::live()->isAdReady, 0);
    ads().close_card(false);
    frames(10);
    EXPECT_EQ(calls_of("show interstitial"), 1);
}

TEST_F(Ads, AFailedInterstitialIsNotAskedForAgain) {
    enter_as_guest();
    ASSERT_TRUE(ads().release("interstitial", false));
    frames(20);
    // Twenty seconds without a second load: a failed interstitial is given up, unlike the rewarded
    // video, which is retried.
    EXPECT_EQ(calls_of("load interstitial"), 1);
    EXPECT_TRUE(logged("HandleFailedToReceiveAd event received with message: Network Error"));
}

TEST_F(Ads, TheRewardButtonIsUsableOnlyWhileAVideoIsLoaded) {
    enter_as_guest();
    EXPECT_EQ(admob::videoString, "request");
    EXPECT_FALSE(reward_button_usable());
    ASSERT_TRUE(ads().release("rewarded", true));
    frames(0.05);
    EXPECT_EQ(admob::videoString, "videoLoaded");
    EXPECT_TRUE(reward_button_usable());
    // The state string is also written to a text in the scene, so that label has to follow each
    // change of state.
    EXPECT_EQ(any("chk_text").get<platform::Text>()->text, "videoLoaded");
    ASSERT_TRUE(tap("ad_button"));
    frames(0.05);
    EXPECT_TRUE(card("rewarded"));
    // The argument tells whether the video was watched: true gives a reward and a close, false
    // only a close.
    ads().close_card(true);
    frames(0.05);
    // Rewarded, then closed: the next video is already asked for.
    EXPECT_EQ(admob::videoString, "request");
    EXPECT_FALSE(reward_button_usable());
}

TEST_F(Ads, AWatchedVideoPaysOnceThroughTheRewardPopup) {
    enter_as_guest();
    const int before = coins();
    ASSERT_TRUE(ads().release("rewarded", true));
    frames(0.05);
    ASSERT_TRUE(tap("ad_button"));
    frames(0.05);
    // The worker reports "rewarded" and "closed"; the frame after hands them over.
    ads().close_card(true);
    // A single step, so the checks see the state right after the callbacks arrive, before the
    // popup can change by itself.
    engine().step();
    EXPECT_EQ(store().get_int("videoRewarded"), 1) << "kept until the collect pays";
    EXPECT_TRUE(shown(scenes::kRewardPopup));
    ASSERT_TRUE(tap("collectrewardvideo"));
    // The coins are added by the collect button and not by the video's callback. Until the tap,
    // the stored key is the only record of the debt.
    EXPECT_EQ(coins(), before + 250);
    EXPECT_FALSE(store().has("videoRewarded")) << "deleted in the payment's own write";
    EXPECT_FALSE(tap("collectrewardvideo")) << "inert until the popup has gone";
    // The popup goes once its coin animation has played.
    frames(5);
    EXPECT_FALSE(shown(scenes::kRewardPopup));
    // Checked again after the popup has gone, since the end of its coin animation must not add to
    // the coins.
    EXPECT_EQ(coins(), before + 250);
}

TEST_F(Ads, ASkippedVideoOfTheAdNetworkPaysNothing) {
    enter_as_guest();
    ASSERT_TRUE(ads().release("rewarded", true));
    frames(0.05);
    ASSERT_TRUE(tap("ad_button"));
    frames(0.05);
    ads().close_card(false);
    frames(1);
    EXPECT_FALSE(shown(scenes::kRewardPopup));
    EXPECT_FALSE(store().has("videoRewarded"));
}

// How a view on the second network ends. Here a close alone is paid as well, while a skipped
// rewarded video of the other network pays nothing.
struct VideoEnd {
    const char* name;
    bool watched;  // grant then close, or a close alone
};

// Each test of this class runs once for every VideoEnd value given in the instantiation below.
class VideoNetwork : public Ads, public ::testing::WithParamInterface<VideoEnd> {};

TEST_P(VideoNetwork, AViewGivesOnePopupWhateverTheCallbacks) {
    enter_as_guest();
    const int before = coins();
    EXPECT_FALSE(any("showTheAd").get<platform::Button>()->interactable);
    ASSERT_TRUE(ads().release("zone", true));
    frames(0.05);
    auto* colony = any("adcolony").get<adcolony>();
    // Ad is nonzero while a loaded video is held and returns to 0 once that video is used up or
    // expires. The show button follows it.
    EXPECT_NE(colony->Ad, 0);
    EXPECT_TRUE(any("showTheAd").get<platform::Button>()->interactable);
    ASSERT_TRUE(tap("showTheAd"));
    frames(0.05);
    EXPECT_TRUE(card("video"));
    ads().close_card(GetParam().watched);
    // Grant and close may reach the game in different frames.
    int popups = 0;
    // The popup stays up for many frames while its coins play, so only the change from hidden to
    // shown is counted as a new popup.
    bool was_shown = false;
    // 240 frames of 1/60 s give four seconds, in which a late callback could still open a second
    // popup.
    for (int i = 0; i < 240; ++i) {
        frames(1.0 / 60);
        const bool now = shown(scenes::kRewardPopup);
        if (now && !was_shown) {
            ++popups;
            // Every new popup is collected, so a second one would show both in the count and as
            // another 250 coins.
            ASSERT_TRUE(tap("collectrewardvideo"));
        }
        was_shown = now;
    }
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(coins(), before + 250);
    EXPECT_EQ(colony->Ad, 0);
    // Collecting asks the network for the next one.
    EXPECT_EQ(calls_of("request video"), 2);
}

// The names become part of the test names, where gtest accepts no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Ends, VideoNetwork,
                         ::testing::Values(VideoEnd{"GrantThenClose", true}, VideoEnd{"CloseAlone", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A network that reports one view's reward twice: before the collect, after
// it, and after the player has left the menu and come back (the report then
// reaches the next visit's copy of the component). One popup, one payout.
TEST_F(Ads, ARewardReportedTwiceForOneViewPaysOnce) {
    enter_as_guest();
    const int before = coins();
    ASSERT_TRUE(ads().release("zone", true));
    frames(0.05);
    ASSERT_TRUE(tap("showTheAd"));
    frames(0.05);
    ads().close_card(true);
    // The second report comes while the first is still waiting to be collected, and must not add
    // another payment.
    ads().repeat_reward();
    frames(0.1);
    ASSERT_TRUE(shown(scenes::kRewardPopup));
    ASSERT_TRUE(tap("collectrewardvideo"));
    frames(5);
    ASSERT_FALSE(shown(scenes::kRewardPopup));
    // By now the reward has been paid and its stored key deleted. The absence of the key cannot be
    // taken to mean that this view is still unpaid.
    ads().repeat_reward();
    frames(1);
    EXPECT_FALSE(shown(scenes::kRewardPopup));
    engine().load_scene(kElsewhere);
    frames(0.1);
    engine().load_scene(scenes::kMenuScene);
    frames(0.5);
    // The scene change has replaced the component, so what it needs to recognise a paid view must
    // live outside the single instance.
    ads().repeat_reward();
    frames(1);
    EXPECT_FALSE(store().has("videoRewarded"));
    EXPECT_FALSE(shown(scenes::kRewardPopup));
    EXPECT_EQ(coins(), before + 250);
}

// The popup of a view waiting to be paid shows once, not at every frame, and
// the view stays to be paid if the app ends with the popup up.
TEST_F(Ads, AWaitingViewsPopupShowsOnceAndStaysUntilCollected) {
    enter_as_guest();
    // Writing the key directly is enough to open the popup: it follows the stored state and needs
    // no callback.
    store().set_int("videoRewarded", 1);
    frames(0.05);
    ASSERT_TRUE(shown(scenes::kRewardPopup));
    any(scenes::kRewardPopup).set_active(false);  // hidden by something else
    frames(1);
    EXPECT_FALSE(shown(scenes::kRewardPopup)) << "not shown again at every frame";
    EXPECT_EQ(store().get_int("videoRewarded"), 1) << "still waiting to be paid";
}

TEST_F(Ads, AnExpiringVideoCannotBeShown) {
    enter_as_guest();
    ASSERT_TRUE(ads().release("zone", true));
    frames(0.05);
    ads().expire_video();
    frames(0.05);
    EXPECT_EQ(any("adcolony").get<adcolony>()->Ad, 0);
    EXPECT_FALSE(any("showTheAd").get<platform::Button>()->interactable);
}

TEST_F(Ads, OfflineTheRewardedVideoIsRetriedAtAPace) {
    // Set before the guest enters, so that the very first load fails as well and the retry times
    // count from the entry.
    ads().set_fill(AdFill::fail);
    enter_as_guest();
    // Failures come at once; retries follow 5, 10, 20, 40 and then 60 s apart.
    struct Check {
        double at;
        int loads;
    };
    double t = 0;
    // The waits add up to loads at 0, 5, 15, 35, 75, 135 and 195 s. Most checks lie half a second
    // to one side of such a moment, so a retry that comes too early or too late is caught.
    for (Check c : {Check{4.5, 1}, Check{5.5, 2}, Check{14.5, 2}, Check{15.5, 3}, Check{35.5, 4}, Check{75.5, 5},
                    Check{135.5, 6}, Check{194.5, 6}, Check{195.5, 7}}) {
        // The times in the table are counted from the start, so only the difference to the
        // previous check is run.
        frames(c.at - t);
        t = c.at;
        EXPECT_EQ(calls_of("load rewarded"), c.loads) << "at " << c.at << " s";
        EXPECT_FALSE(reward_button_usable());
    }
    EXPECT_EQ(admob::videoString, "failed");
    // Back on line, a loaded video starts the pace again.
    ads().set_fill(AdFill::fill);
    // One second longer than the largest wait, so a retry is certain to fall in this time wherever
    // the current wait stands.
    frames(61);
    EXPECT_EQ(admob::videoString, "videoLoaded");
    // The success has put the delay back to its first value of 5 s; without that, the next failure
    // would wait the full 60 s.
    EXPECT_EQ(admob::live()->retry_delay(), 5);
}

TEST_F(Ads, TheAdManagerIsKeptAndALaterCopyGoes) {
    enter_as_guest();
    admob* first = admob::live();
    ASSERT_NE(first, nullptr);
    // Every return builds the menu again, and with it possibly another manager. Two visits show
    // that the kept one survives more than a single replacement.
    for (int visit = 0; visit < 2; ++visit) {
        engine().load_scene(kElsewhere);
        frames(0.1);
        engine().load_scene(scenes::kMenuScene);
        frames(0.1);
    }
    EXPECT_EQ(admob::live(), first);
    EXPECT_EQ(engine().find_components<admob>().size(), 1u);
    EXPECT_TRUE(first->enabled());
    // Both calls date from the first visit, so a copy that is dropped must go before it
    // initialises the ads again.
    EXPECT_EQ(calls_of("initialize"), 2);
}

TEST_F(Ads, TheButtonDoesNothingWithoutTheAdManager) {
    // Builds the smallest scene that has the button and its popup but no ad manager, in place of
    // the fixture's version of this scene.
    engine().register_scene(kElsewhere, [](platform::Engine& e) {
        platform::GameObject& b = e.create("ad_button");
        b.add<platform::Button>();
        auto& v = b.add<VideoAddButtonEnableDisable>();
        platform::GameObject& popup = e.create("reward");
        popup.set_active(false);
        // The popup is held by the engine and not by this function, so the stored pointer stays
        // good after the builder returns.
        v.rewardvideopopup = &popup;
    });
    store().set_int("videoRewarded", 1);
    engine().load_scene_now(kElsewhere);
    frames(1);
    // The waiting reward is neither shown nor lost: the key stays until a scene with the ad
    // manager can handle it.
    EXPECT_EQ(store().get_int("videoRewarded"), 1);
    EXPECT_FALSE(shown("reward"));
}

// A reward reported just before the app was closed waits in the store.
TEST(AdsRestart, APendingRewardShowsAfterARestart) {
    const auto dir = std::filesystem::temp_directory_path() / ("ludo_ads_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "store.db").string();
    // One launch of the app, from a fresh process state up to the entry as guest. Two of them in
    // turn on the same store file act as a restart.
    struct Run {
        std::unique_ptr<platform::Engine> engine;
        explicit Run(const std::string& store_path) {
            // Static state survives from one Run to the next within this process, though a real
            // restart would lose it. It is reset before the engine is built, so only the store
            // file can carry the reward over.
            platform::Ads::instance().reset();
            admob::reset_process_state();
            AdMobBannerAd::reset_process_state();
            adcolony::reset_process_state();
            FacebookScript::reset_process_state();
            menusetresolution::reset_process_state();
            platform::Settings::set(menusetresolution::kProbeSetting, "");
            platform::EngineOptions o;
            o.store_path = store_path;
            engine = std::make_unique<platform::Engine>(o);
            engine->register_scene(scenes::kMenuScene, scenes::build_menu_scene);
            engine->store().set_string("LANGUAGE_DEFINED", "english");
            engine->load_scene_now(scenes::kMenuScene);
            engine->run_for(1.3);
            engine->tap(*engine->find("guest"));
            engine->step();
        }
        void frames(double s) {
            // Rounding keeps the frame count exact: 0.05 s times 60 could come out just under 3,
            // and truncation would then drop a frame. The ads are settled before each step so that
            // their worker thread's timing does not decide the result.
            for (long i = 0; i < std::lround(s * 60); ++i) {
                platform::Ads::instance().settle();
                engine->step();
            }
        }
    };
    {
        Run first(path);
        platform::Ads::instance().release("rewarded", true);
        first.frames(0.05);
        first.engine->tap(*first.engine->find("ad_button"));
        first.frames(0.05);
        // The view is reported; the app goes before the menu's next frame.
        platform::Ads::instance().close_card(true);
        // Runs the queued callbacks without stepping the engine. The reward gets stored, but the
        // menu has no frame in which to show its popup.
        platform::MainQueue::instance().drain();
        ASSERT_EQ(first.engine->store().get_int("videoRewarded"), 1);
    }
    {
        // The first run has been destroyed at the end of its block, so two engines never have the
        // store file open together.
        Run second(path);
        platform::GameObject* popup = second.engine->find(scenes::kRewardPopup);
        // The popup is already up after the single step that follows the guest tap in the
        // constructor, although no video was loaded in this run.
        EXPECT_TRUE(popup && popup->active_in_hierarchy());
        EXPECT_EQ(second.engine->store().get_int("videoRewarded"), 1) << "still waiting for the collect";
    }
    // This test has no fixture to tidy up after it, so the ads, the settings and the directory are
    // reset here for the tests that follow.
    platform::Ads::instance().reset();
    platform::Settings::reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
