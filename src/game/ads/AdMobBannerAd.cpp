/*
 * Requests one banner and shows it once the network reports it loaded. Enabling leads to the
 * request, and the loaded event leads to the show call; the other events are only logged. Each
 * event crosses from the network's callback to the main queue before it reaches a handler.
 */
#include "game/ads/AdMobBannerAd.h"

#include "platform/standins/ads.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "game/ads/ad_settings.h"
#include "game/ads/admob.h"

using namespace platform;

void AdMobBannerAd::reset_process_state() {}

void AdMobBannerAd::on_enable() {
    // Only the kept ad manager's banner starts; a later copy is on its way out.
    if (started || object().destroyed()) return;
    // Objects are compared, not components, because the banner and the manager share one object.
    // With no kept manager yet the test passes and the banner starts.
    if (admob* kept = admob::instance.get(); kept && &kept->object() != &object()) return;
    started = true;
    log_info("AdMobBannerAd: started");
    Ads::instance().initialize(ads_settings::app_id());
    RequestBanner();
}

void AdMobBannerAd::RequestBanner() {
    // The handlers capture a bare this, so the life token is tested on the main thread just before
    // the call; an event queued before the component died is dropped.
    auto hand = [this, life = life_token()](std::function<void()> fn) {
        MainQueue::instance().post([life, fn = std::move(fn)] {
            if (life->alive) fn();
        });
    };
    AdEvents ev;
    ev.loaded = [this, hand] { hand([this] { HandleOnAdLoaded(); }); };
    ev.failed = [this, hand](const std::string& m) { hand([this, m] { HandleOnAdFailedToLoad(m); }); };
    ev.opened = [this, hand] { hand([this] { HandleOnAdOpened(); }); };
    ev.closed = [this, hand] { hand([this] { HandleOnAdClosed(); }); };
    ev.left_application = [this, hand] { hand([this] { HandleOnAdLeavingApplication(); }); };
    Ads& ads = Ads::instance();
    bannerView = ads.create_banner(ads_settings::banner_unit(), kWidth, kHeight, std::move(ev));
    ads.load(bannerView);
}

void AdMobBannerAd::HandleOnAdLoaded() {
    log_info("HandleAdLoaded event received");
    Ads::instance().show(bannerView);
}
void AdMobBannerAd::HandleOnAdFailedToLoad(const std::string& message) {
    log_info("HandleFailedToReceiveAd event received with message: " + message);
}
void AdMobBannerAd::HandleOnAdOpened() { log_info("HandleAdOpened event received"); }
void AdMobBannerAd::HandleOnAdClosed() { log_info("HandleAdClosed event received"); }
void AdMobBannerAd::HandleOnAdLeavingApplication() { log_info("HandleAdLeftApplication event received"); }

void AdMobBannerAd::describe(Fields& f) const { f("bannerView", bannerView)("started", started); }
