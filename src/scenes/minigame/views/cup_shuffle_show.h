#pragma once
// The canned shuffle the player watches while the real cups are hidden: four
// cups trading places. Only the window needs it moving; headless runs leave
// the cups where they stand.
#include <array>
#include <random>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace scenes {

class CupShuffleShow : public platform::ComponentOf<CupShuffleShow> {
public:
    LUDO_COMPONENT(CupShuffleShow);
    std::array<platform::Ref<platform::GameObject>, 4> cups;
    std::array<float, 4> home{-390, -130, 130, 390};

protected:
    void on_enable() override;
    void on_disable() override;

private:
    void swap();
    // Its own generator: the show must not take draws from the game's random source.
    std::minstd_rand gen_{12345};
};

}  // namespace scenes
