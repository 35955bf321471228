/*
 * Drives the run's interstitial and the rewarded video from one object that survives scene loads.
 * Awake settles which copy is kept, and only that copy's first enable starts the requests and a
 * repeating check. The interstitial is shown on loading, or by the check if it loaded during an
 * online game. The rewarded video cycles through request, loaded, shown and closed, with paced
 * retries after failures. Its state word is what the menu's button reads, and its reward leaves
 * through the store.
 */
#include "game/ads/admob.h"

#include "platform/standins/ads.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/services/store.h"
#include "game/ads/ad_settings.h"

using namespace platform;

namespace {
constexpr int kOnlineScene = 2;
constexpr double kFirstRetry = 5;
constexpr double kLongestRetry = 60;
}  // namespace

void admob::reset_process_state() {
    instance.reset();
    videoString = "null";
}

admob* admob::live() {
    // The search by name covers the time before awake has set the instance, and skips an object
    // already being destroyed.
    if (admob* a = instance.get()) return a;
    if (GameObject* o = platform::find(kObjectName))
        if (!o->destroyed()) return o->get<admob>();
    return nullptr;
}

void admob::awake() {
    // A later copy leaves the instance alone, so references to the kept manager stay valid. It
    // also fails the instance test in on_enable and starts no ads.
    if (admob* kept = instance.get(); kept && kept != this) {
        engine().destroy(object());
        return;
    }
    instance = this;
    engine().keep_across_loads(object());
}

void admob::on_enable() {
    if (instance.get() != this || started) return;
    started = true;
    log_info("admob: started");
    begin();
}

std::function<void()> admob::on_main(std::function<void()> fn) {
    return [life = life_token(), fn = std::move(fn)] {
        MainQueue::instance().post([life, fn] {
            if (life->alive) fn();
        });
    };
}

void admob::begin() {
    log_info("intrestitial initialized");
    Ads::instance().initialize(ads_settings::app_id());
    RequestInterstitial();
    initRewardVideo();
    // This check is what shows an interstitial held back by the online scene; the loaded event
    // comes only once and would not try again.
    invoke_repeating("adShow", 1, 3, [this] { adShow(); });
}

void admob::RequestInterstitial() {
    // One interstitial a run: shown, or failed, it is not asked for again.
    if (interstitial_requested_) return;
    interstitial_requested_ = true;
    isAdReady = 0;
    AdEvents ev;
    ev.loaded = on_main([this] { HandleOnAdLoaded(); });
    ev.failed = [this, life = life_token()](const std::string& m) {
        MainQueue::instance().post([this, life, m] {
            if (life->alive) HandleOnAdFailedToLoad(m);
        });
    };
    ev.opened = on_main([this] { HandleOnAdOpened(); });
    ev.closed = on_main([this] { HandleOnAdClosed(); });
    ev.left_application = on_main([this] { HandleOnAdLeavingApplication(); });
    Ads& ads = Ads::instance();
    // The handle is stored before loading begins, because the loaded handler shows the ad through
    // it.
    interstitial = ads.create_interstitial(ads_settings::interstitial_unit(), std::move(ev));
    ads.load(interstitial);
}

void admob::initRewardVideo() {
    AdEvents ev;
    ev.loaded = on_main([this] { HandleRewardBasedVideoLoaded(); });
    ev.failed = [this, life = life_token()](const std::string& m) {
        MainQueue::instance().post([this, life, m] {
            if (life->alive) HandleRewardBasedVideoFailedToLoad(m);
        });
    };
    ev.opened = on_main([this] { HandleRewardBasedVideoOpened(); });
    ev.started = on_main([this] { HandleRewardBasedVideoStarted(); });
    ev.rewarded = [this, life = life_token()](const std::string& type, double amount) {
        MainQueue::instance().post([this, life, type, amount] {
            if (life->alive) HandleRewardBasedVideoRewarded(type, amount);
        });
    };
    ev.closed = on_main([this] { HandleRewardBasedVideoClosed(); });
    ev.left_application = on_main([this] { HandleRewardBasedVideoLeftApplication(); });
    Ads::instance().set_rewarded_events(std::move(ev));
    rewardBasedVideo = true;
    RequestRewardBasedVideo();
}

void admob::adShow() {
    if (engine().active_scene() == kOnlineScene || isAdReady != 1) return;
    // Cleared before the show, so the next repeat of the check cannot show the same interstitial
    // twice.
    isAdReady = 0;
    Ads::instance().show(interstitial);
}

void admob::RequestRewardBasedVideo() {
    // A retry may still be pending when a closed video asks for the next one; cancelling it keeps
    // the two from loading twice.
    cancel_invoke("RequestRewardBasedVideo");
    videoString = "request";
    Ads::instance().load_rewarded(ads_settings::rewarded_unit());
}

void admob::ShowRewardVideo() {
    Ads& ads = Ads::instance();
    if (!ads.rewarded_loaded()) return;
    // The reward is opened again only by a show that succeeded. If the show is refused, a repeated
    // report for the previous video still finds its reward handed over.
    if (ads.show_rewarded()) reward_handed_ = false;
}

void admob::HandleOnAdLoaded() {
    isAdReady = 1;
    log_info("HandleAdLoaded event received");
    // Never over an online game: the 3-s check shows it once the player has left.
    if (engine().active_scene() != kOnlineScene) {
        // The flag set above stays 1 only in the online scene; here it drops back before the show,
        // so the repeating check leaves this ad alone.
        isAdReady = 0;
        Ads::instance().show(interstitial);
    }
}

void admob::HandleOnAdFailedToLoad(const std::string& message) {
    log_info("HandleFailedToReceiveAd event received with message: " + message);
}
void admob::HandleOnAdOpened() { log_info("HandleAdOpened event received"); }
void admob::HandleOnAdClosed() { log_info("HandleAdClosed event received"); }
void admob::HandleOnAdLeavingApplication() { log_info("HandleAdLeavingApplication event received"); }

void admob::HandleRewardBasedVideoLoaded() {
    videoString = "videoLoaded";
    // A success ends the row of failures, so the next failure waits 5 seconds again.
    retry_delay_ = kFirstRetry;
    log_info("HandleRewardBasedVideoLoaded event received");
}

void admob::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    videoString = "failed";
    log_info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    // Offline every request fails at once: retry at a pace, not every frame.
    const double wait = retry_delay_;
    // The wait was read before doubling, so failures in a row wait 5, 10, 20, 40 and then 60
    // seconds each time.
    retry_delay_ = std::min(retry_delay_ * 2, kLongestRetry);
    invoke("RequestRewardBasedVideo", wait, [this] { RequestRewardBasedVideo(); });
}

void admob::HandleRewardBasedVideoOpened() { log_info("HandleRewardBasedVideoOpened event received"); }
void admob::HandleRewardBasedVideoStarted() { log_info("HandleRewardBasedVideoStarted event received"); }

void admob::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
    videoString = "rewarded";
    log_info("HandleRewardBasedVideoRewarded event received for " + std::to_string(static_cast<long long>(amount)) +
             " " + type);
    // A second report for the same show must not write the key: the collect may already have paid
    // and deleted it, and a new 1 would pay again.
    if (reward_handed_) return;
    reward_handed_ = true;
    store().set_int("videoRewarded", 1);
}

void admob::HandleRewardBasedVideoClosed() {
    log_info("HandleRewardBasedVideoClosed event received");
    // A shown video is used up, so the next is requested whether or not a reward came. The state
    // word leaves "rewarded" or "videoLoaded" here, and the menu's button stays disabled until the
    // new video has loaded.
    RequestRewardBasedVideo();
}

void admob::HandleRewardBasedVideoLeftApplication() { log_info("HandleRewardBasedVideoLeftApplication event received"); }

void admob::describe(Fields& f) const {
    f("videoString", videoString)("isAdReady", isAdReady)("interstitial", interstitial);
    f("rewardBasedVideo", rewardBasedVideo)("started", started)("retry_delay", retry_delay_);
}
