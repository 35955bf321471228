/*
 * Runs one rewarded video at a time, from request to stored reward. Starting configures the
 * network, registers the callbacks and asks for an ad; the ready callback keeps its handle and
 * enables the button, and showing it uses the handle up. Grant and close both end in the same
 * hand-over, which writes the stored flag at most once per shown ad.
 */
#include "game/ads/adcolony.h"

#include "platform/standins/ads.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/services/store.h"
#include "game/ads/ad_settings.h"

using namespace platform;

void adcolony::awake() {
    // Ids already set on the component win; the settings only fill empty ones. This has to happen
    // before start, which passes both ids to the network.
    if (appID.empty()) appID = ads_settings::video_app_id();
    if (zoneID.empty()) zoneID = ads_settings::video_zone_id();
}

void adcolony::start() {
    log_info("adcolony: video ads starting");
    requestAD();
}

std::function<void()> adcolony::on_main(std::function<void()> fn) {
    return [life = life_token(), fn = std::move(fn)] {
        MainQueue::instance().post([life, fn] {
            if (life->alive) fn();
        });
    };
}

void adcolony::requestAD() {
    Ads& ads = Ads::instance();
    ads.configure_video(appID, {zoneID});
    RegisterForAdsCallbacks();
    ads.request_video(zoneID);
}

void adcolony::RegisterForAdsCallbacks() {
    auto life = life_token();
    auto post = [life](std::function<void()> fn) {
        MainQueue::instance().post([life, fn = std::move(fn)] {
            if (life->alive) fn();
        });
    };
    VideoCallbacks cb;
    cb.ready = [this, post](int ad) { post([this, ad] { set_ad(ad); }); };
    cb.request_failed = [post](const std::string& zone) {
        post([zone] { log_info("adcolony: request failed for zone " + zone); });
    };
    cb.opened = [](int) {};
    cb.expiring = [this, post](int ad) {
        post([this, ad] {
            // An expiry may arrive after another ad has replaced the expired one, so only the
            // handle still held is cleared.
            if (Ad == ad) set_ad(0);
        });
    };
    cb.reward = [this, post](const std::string&, bool, const std::string&, int) {
        post([this] {
            set_ad(0);
            hand_over_reward();
        });
    };
    cb.custom_message = [post](const std::string& type, const std::string& text) {
        post([type, text] { log_info("adcolony: message " + type + ": " + text); });
    };
    cb.closed = [this, post](int) { post([this] { hand_over_reward(); }); };
    Ads::instance().set_video_callbacks(std::move(cb));
}

void adcolony::reset_process_state() { shown_ad_ = handed_ad_ = 0; }

void adcolony::hand_over_reward() {
    // Show ad 7 and the grant sets the handed handle to 7 and stores 1; the close that follows
    // finds both equal and stops here. Without this test the close could store the flag again
    // after the collect had deleted it.
    if (shown_ad_ == 0 || handed_ad_ == shown_ad_) {
        log_info("adcolony: a reward already handed over, or for no ad shown, ignored");
        return;
    }
    handed_ad_ = shown_ad_;
    store().set_int("videoRewarded", 1);
}

void adcolony::set_ad(int ad) {
    Ad = ad;
    if (Button* b = show_button.get()) b->interactable = Ad != 0;
}

void adcolony::showTheAd() {
    // A refused show leaves the handle and the button as they were. After a successful one the
    // handle must be copied before set_ad clears it.
    if (!Ads::instance().show_video(Ad)) return;
    shown_ad_ = Ad;
    set_ad(0);
}

void adcolony::rewarded() { requestAD(); }

void adcolony::describe(Fields& f) const { f("Ad", Ad)("appID", appID)("zoneID", zoneID); }
