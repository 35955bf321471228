#pragma once
// The game scenes' results wiring: adds what the results need to the scene
// the board's builder made (the podium's places, the leave popup's buttons,
// the celebration bursts, the coin animation, the web leaderboard client) and
// wires the fields of `wincondition` and `PlayerCuttingScript`.
#include "platform/core/engine.h"

namespace scenes {
struct LocalGameScene;
}

namespace results {
void wire_results(platform::Engine& engine, scenes::LocalGameScene& scene);
}
