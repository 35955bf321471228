#pragma once
// A celebration burst (a pawn home, a colour finished): the object pops up,
// grows and fades out again. It stands in for a particle system, which this
// engine does not have; the results only ever ask it to play.
#include "platform/core/engine.h"

class ParticleBurst : public platform::ComponentOf<ParticleBurst> {
public:
    LUDO_COMPONENT(ParticleBurst);

    double duration = 0.6;
    float peak_scale = 1.6f;

    void play();
    int plays() const { return plays_; }

    void describe(platform::Fields& f) const override;

private:
    int plays_ = 0;
};
