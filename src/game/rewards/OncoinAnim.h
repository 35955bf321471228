#pragma once
// Hides a coin animation shortly after each time it is shown.
#include "platform/core/engine.h"

class OncoinAnim : public platform::ComponentOf<OncoinAnim> {
public:
    LUDO_COMPONENT(OncoinAnim);

    static constexpr double kShownFor = 0.9;

    void Off_coinParticle() { object().set_active(false); }

protected:
    void on_enable() override {
        cancel_invoke("Off_coinParticle");
        invoke("Off_coinParticle", kShownFor, [this] { Off_coinParticle(); });
    }
};
