#pragma once
// Who a local game's player panel names for each colour, from the line-up
// the setup screen stored: a colour out of the game shows nothing, a computer
// seat the computer, a person their colour's name, or "You" when they are the
// only person at the table. Data in, answer out: the panels only show it.
#include <array>
#include <string>

#include "rules/colours.h"

namespace board {

struct SeatEntry {
    bool present = false;
    bool bot = false;
};
// Indexed by seat (red, green, yellow, blue).
using LineUp = std::array<SeatEntry, kSeats>;

enum class SeatShows { nobody, computer, person, you };

SeatShows seat_shows(const LineUp& line_up, Seat seat);

// "Computer", "You" or the colour's name with a capital ("Red"); empty for nobody.
std::string seat_caption(SeatShows shows, Seat seat);

// The robot for the computer; for a person the picture they chose (1..8),
// or the seat's own when the choice is out of range.
std::string seat_avatar(SeatShows shows, Seat seat, int chosen_picture);

}  // namespace board
