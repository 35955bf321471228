#pragma once
// The online set-up's strip of stakes. The stakes lie closer together than
// the popup is wide, so only the stake in the middle, and one sliding in or
// out, is shown. Runs only while its popup is open.
#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace scenes {

class StakeCards : public platform::ComponentOf<StakeCards> {
public:
    LUDO_COMPONENT(StakeCards);
    // How far from the middle a card may lie and still be shown.
    static constexpr float kShownReach = 500;

protected:
    void update() override;
};

}  // namespace scenes
