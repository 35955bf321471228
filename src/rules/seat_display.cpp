#include "rules/seat_display.h"

#include <algorithm>

#include "rules/avatars.h"

namespace board {

namespace {

bool is_person(const SeatEntry& s) { return s.present && !s.bot; }

}  // namespace

SeatShows seat_shows(const LineUp& line_up, Seat seat) {
    const SeatEntry& own = line_up[static_cast<std::size_t>(seat_index(seat))];
    if (!own.present) return SeatShows::nobody;
    if (own.bot) return SeatShows::computer;
    const auto people = std::count_if(line_up.begin(), line_up.end(), is_person);
    return people == 1 ? SeatShows::you : SeatShows::person;
}

std::string seat_caption(SeatShows shows, Seat seat) {
    switch (shows) {
        case SeatShows::nobody: return "";
        case SeatShows::computer: return "Computer";
        case SeatShows::you: return "You";
        case SeatShows::person: break;
    }
    std::string word = colour(seat).name;
    word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return word;
}

std::string seat_avatar(SeatShows shows, Seat seat, int chosen_picture) {
    if (shows == SeatShows::computer) return profile::kRobotSprite;
    return profile::avatar_sprite(profile::is_avatar_number(chosen_picture) ? chosen_picture : seat_index(seat) + 1);
}

}  // namespace board
