#pragma once
// The set-up of a local game as the lobby hands it to the game scene: who
// plays each colour, written to the store keys the game scene reads.
#include <array>
#include <optional>
#include <string>

#include "platform/store.h"

namespace menu {

enum class Seat { none = 0, person = 1, computer = 2 };
// Indexed red, green, yellow, blue.
using Lineup = std::array<Seat, 4>;

// "green=person,red=computer": the colours that play and who plays each.
// Nothing, with `why` set, for a line-up that is not a game of two or more colours.
std::optional<Lineup> parse_lineup(const std::string& text, std::string& why);

// Forgets the last game's seats, then writes who plays each colour, gives the
// people avatars and switches sound and vibration on when never set.
void store_lineup(platform::Store& store, const Lineup& lineup);

// The two games the main menu starts until the lobby exists: the player as
// green against three computer colours, and two people, green and red.
Lineup computer_game();
Lineup pass_and_play_game();

}  // namespace menu
