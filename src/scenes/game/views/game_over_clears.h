#pragma once
// What of the game in play leaves the screen when the end panel comes up:
// the panel dims the whole canvas, and a control left under it would still
// show through, dimmed, above the podium.
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace scenes {

class GameOverClears : public platform::ComponentOf<GameOverClears> {
public:
    LUDO_COMPONENT(GameOverClears);
    std::vector<platform::Ref<platform::GameObject>> hidden;

protected:
    void on_enable() override;
};

}  // namespace scenes
