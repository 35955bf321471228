#pragma once
// The bottom banner on the object "Ad manager", in the smallest form the menu
// needs: it starts the first time the guest entry enables it.
#include "platform/engine.h"

class AdMobBannerAd : public platform::ComponentOf<AdMobBannerAd> {
public:
    LUDO_COMPONENT(AdMobBannerAd);

    bool started = false;
    void describe(platform::Fields& f) const override;

protected:
    void on_enable() override;
};
