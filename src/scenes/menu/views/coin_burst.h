#pragma once
// The pieces of a coin or star burst fly out from its middle each time the
// burst is shown. Only the window needs the flight: a headless run puts the
// pieces straight at their places.
#include <vector>

#include "platform/core/engine.h"

namespace scenes {

class CoinBurst : public platform::ComponentOf<CoinBurst> {
public:
    LUDO_COMPONENT(CoinBurst);
    std::vector<platform::Ref<platform::GameObject>> pieces;
    std::vector<platform::Vec3> places;

protected:
    void on_enable() override;
};

}  // namespace scenes
