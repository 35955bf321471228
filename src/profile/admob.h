#pragma once
// The ad manager on the object "Ad manager", kept across scene loads, in the
// smallest form the menu needs: it starts (once per run) the first time the
// guest entry enables it. Interstitials and rewarded videos come with the
// ads.
#include <string>

#include "platform/engine.h"

class admob : public platform::ComponentOf<admob> {
public:
    LUDO_COMPONENT(admob);

    static inline platform::Ref<admob> instance;
    static inline std::string videoString = "null";
    int isAdReady = 0;
    bool started = false;

    // Tests that run several launches in one process begin each afresh.
    static void reset_process_state();
    void describe(platform::Fields& f) const override;

protected:
    void awake() override;
    void on_enable() override;
};
