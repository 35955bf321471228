#pragma once
// Chains reward animations by the name of the object that carries it: the
// standings after a game's win animation, the seventh-day box opening with
// its payout, and the box's coin effect clearing itself away.
#include "platform/core/engine.h"

class DailyBonus;

class AnimationTransitionScript : public platform::ComponentOf<AnimationTransitionScript> {
public:
    LUDO_COMPONENT(AnimationTransitionScript);

    static constexpr const char* kWinning = "winning";
    static constexpr const char* kCoinCollection = "coin collection";
    static constexpr const char* kBoxTrigger = "boxopentrigger";

    platform::Ref<platform::GameObject> StandingsAnimation, openboxgm, coincollection, dailybonuseventhday;
    platform::Ref<DailyBonus> dailybonus;

    void openbox();
    platform::Sequence PlaySecondAnimation();
    platform::Sequence disable();
    platform::Sequence startcoinanimation(double timetaken);

    void describe(platform::Fields& f) const override;

protected:
    void on_enable() override;
};
