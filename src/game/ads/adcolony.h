#pragma once
// The video network's rewarded video for one zone. It belongs to the scene
// that carries it and asks for an ad each time that scene starts it; a view
// is handed to the menu through the stored "videoRewarded".
#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class adcolony : public platform::ComponentOf<adcolony> {
public:
    LUDO_COMPONENT(adcolony);

    int Ad = 0;  // the ready ad, 0 none
    std::string appID;
    std::string zoneID;
    // The scene's control that shows the ad: usable while one is ready.
    platform::Ref<platform::Button> show_button;

    void requestAD();
    void showTheAd();
    void rewarded();
    void RegisterForAdsCallbacks();

    void describe(platform::Fields& f) const override;
    // Tests that run several launches in one process begin each afresh.
    static void reset_process_state();

protected:
    void awake() override;
    void start() override;

private:
    // At most one hand-over per shown ad: a grant and then a close give one,
    // and so does a grant the network reports twice, also when the second
    // report reaches the next visit's copy of this component (the callbacks
    // are the network's, not a copy's): what was shown and handed over is
    // the process's.
    void hand_over_reward();
    void set_ad(int ad);
    std::function<void()> on_main(std::function<void()> fn);
    static inline int shown_ad_ = 0;   // the ad last shown, 0 none
    static inline int handed_ad_ = 0;  // the shown ad whose reward was handed over
};
