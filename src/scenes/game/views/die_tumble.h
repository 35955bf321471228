#pragma once
// The rolling die spins as it tumbles, for the length of a roll. Only the eye
// sees the spin, so headless runs leave it upright.
#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace scenes {

class DieTumble : public platform::ComponentOf<DieTumble> {
public:
    LUDO_COMPONENT(DieTumble);
    double seconds = 0.55;
    float turns = 1.5f;

protected:
    void on_enable() override;
    void on_disable() override;
};

}  // namespace scenes
