#pragma once
// A start-up scene's component: waits until the localisation manager has
// loaded a language, then opens the menu scene.
#include "platform/core/engine.h"

class StartuUpManager : public platform::ComponentOf<StartuUpManager> {
public:
    LUDO_COMPONENT(StartuUpManager);

    // The scene opened once a language is ready (the menu, "MenuScreen").
    static constexpr int kMenuScreen = 0;

protected:
    void start() override;

private:
    platform::Sequence wait_for_language();
};
