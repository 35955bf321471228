#pragma once
// The bottom banner of the ad network, on the kept "Ad manager". It is asked
// for the first time the component is enabled in the run and, once loaded,
// stays on screen in every scene for the rest of the run.
#include <string>

#include "platform/core/engine.h"

class AdMobBannerAd : public platform::ComponentOf<AdMobBannerAd> {
public:
    LUDO_COMPONENT(AdMobBannerAd);
    static constexpr int kWidth = 320;   // the standard banner, in points
    static constexpr int kHeight = 50;

    int bannerView = 0;  // the network's handle of the banner
    bool started = false;

    void RequestBanner();
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

    // Nothing is process-wide: only the kept ad manager's banner ever starts.
    static void reset_process_state();
    void describe(platform::Fields& f) const override;

protected:
    void on_enable() override;
};
