/*
 * Pairs a delayed show on enabling with an immediate hide on disabling, so the particle does not
 * stay active once its owner is hidden.
 */
#pragma once
// Shows a coin-collection particle shortly after its object is shown.
#include "platform/core/engine.h"

class OnAnimationEnable : public platform::ComponentOf<OnAnimationEnable> {
public:
    LUDO_COMPONENT(OnAnimationEnable);

    bool isGameScene = false;
    platform::Ref<platform::GameObject> coincollectionparticle;

    platform::Sequence EnableCoinCollectionparticle();
    void Off_coinParticle();

    void describe(platform::Fields& f) const override { f("isGameScene", isGameScene); }

protected:
    void on_enable() override;
    void on_disable() override { Off_coinParticle(); }
};
