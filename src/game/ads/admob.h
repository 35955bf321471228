#pragma once
// The ad manager: the run's one interstitial and the rewarded video of the
// ad network. It sits on the object "Ad manager", which is kept across scene
// loads; a later copy of that object destroys itself.
//
// It starts its work the first time it is enabled in the run (the menu's
// guest entry enables it), so no ad is asked for before the player has
// entered the main menu once. The network's events arrive on its own thread
// and are handed to the main thread before they touch anything.
#include <functional>
#include <string>

#include "platform/core/engine.h"

class admob : public platform::ComponentOf<admob> {
public:
    LUDO_COMPONENT(admob);
    static constexpr const char* kObjectName = "Ad manager";

    static inline platform::Ref<admob> instance;
    // The rewarded video's state word: "null", "request", "videoLoaded", "failed", "rewarded".
    static inline std::string videoString = "null";

    int interstitial = 0;       // the network's handle of the run's interstitial
    int isAdReady = 0;          // 1: a loaded interstitial waits to be shown
    bool rewardBasedVideo = false;  // the shared rewarded video is set up
    bool started = false;           // this instance has started the run's ads

    void RequestInterstitial();
    void initRewardVideo();
    void adShow();
    void RequestRewardBasedVideo();
    void ShowRewardVideo();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    // The kept instance, or the live one on "Ad manager"; nullptr when neither exists.
    static admob* live();
    // Seconds until the next retry of a failed rewarded video (5 doubling to 60).
    double retry_delay() const { return retry_delay_; }
    // Tests that run several launches in one process begin each afresh.
    static void reset_process_state();

    void describe(platform::Fields& f) const override;

protected:
    void awake() override;
    void on_enable() override;

private:
    // Runs `fn` on the main thread in the next frame, if this component still lives then.
    std::function<void()> on_main(std::function<void()> fn);
    void begin();

    bool interstitial_requested_ = false;
    bool reward_handed_ = false;  // this shown video's reward has been handed over
    double retry_delay_ = 5;
};
