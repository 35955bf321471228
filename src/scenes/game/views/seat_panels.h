#pragma once
// What each player's panel shows in a local game: who plays the colour (in
// the player's language), the seat's picture, and nothing for a colour that
// is not in the game. The online game names its players itself. Who shows
// what, and which picture, is the rule in rules/seat_display.h, the podium's
// too; this only reads the line-up and draws it.
#include <array>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace scenes {

class SeatPanels : public platform::ComponentOf<SeatPanels> {
public:
    LUDO_COMPONENT(SeatPanels);
    // Indexed by seat (red, green, yellow, blue).
    std::array<platform::Ref<platform::GameObject>, 4> panels;

protected:
    void start() override;
};

}  // namespace scenes
