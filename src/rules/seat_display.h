#pragma once
// Who a local game's player panel names for each colour, from the line-up
// the setup screen stored: a colour out of the game shows nothing, a computer
// seat the computer, a person their colour's name, or "You" when they are the
// only person at the table; and which picture a seat shows, the same on its
// panel and on the podium. Data in, answer out: the panels only show it.
#include <array>
#include <string>

#include "platform/services/store.h"
#include "rules/colours.h"

namespace board {

struct SeatEntry {
    bool present = false;
    bool bot = false;
};
// Indexed by seat (red, green, yellow, blue).
using LineUp = std::array<SeatEntry, kSeats>;

// The line-up the setup keys ("red_is_present", "red_is_bot", ...) hold.
LineUp stored_line_up(const platform::Store& store);

enum class SeatShows { nobody, computer, person, you };

SeatShows seat_shows(const LineUp& line_up, Seat seat);

// "Computer", "You" or the colour's name with a capital ("Red"); empty for
// nobody. The English words, for a scene without its language holder.
std::string seat_caption(SeatShows shows, Seat seat);

// The picture of a seat, on its panel and on the podium alike: the robot for
// the computer; for a person the picture they chose (1..8); on the player's
// own seat ("you") without a chosen picture, the player's own social picture
// when one is cached (`own_social_picture`, as the menu's top bar shows it);
// the default picture otherwise.
std::string seat_picture(SeatShows shows, int chosen_picture, const std::string& own_social_picture = {});

// Whether that picture is the player's own social one.
bool shows_own_social_picture(SeatShows shows, int chosen_picture, const std::string& own_social_picture);

}  // namespace board
