/*
 * Works out what a seat displays from the stored line-up. stored_line_up reads the flags,
 * seat_shows reduces them to one SeatShows value, and the caption and picture functions take that
 * value instead of the line-up. A caller should therefore compute it once per seat and pass the
 * same value to both, so that name and picture agree.
 */
#include "rules/seat_display.h"

#include <algorithm>

#include "rules/avatars.h"

namespace board {

namespace {

bool is_person(const SeatEntry& s) { return s.present && !s.bot; }

}  // namespace

LineUp stored_line_up(const platform::Store& st) {
    LineUp line_up;
    for (Seat seat : kAllSeats) {
        const std::string n = colour(seat).name;
        // A missing key reads as 0, so a colour that was never stored is absent and not a
        // computer.
        line_up[static_cast<std::size_t>(seat_index(seat))] = {st.get_int(n + "_is_present", 0) == 1,
                                                               st.get_int(n + "_is_bot", 0) == 1};
    }
    return line_up;
}

SeatShows seat_shows(const LineUp& line_up, Seat seat) {
    const SeatEntry& own = line_up[static_cast<std::size_t>(seat_index(seat))];
    if (!own.present) return SeatShows::nobody;
    if (own.bot) return SeatShows::computer;
    // Counts the whole table, own seat included: one person against three computers is "you", but
    // with two people each is shown as a person.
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
    // Plain ASCII arithmetic, which relies on the colour name being non-empty and starting with a
    // lower-case letter: "red" becomes "Red".
    word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return word;
}

bool shows_own_social_picture(SeatShows shows, int chosen_picture, const std::string& own_social_picture) {
    return shows == SeatShows::you && !profile::is_avatar_number(chosen_picture) && !own_social_picture.empty();
}

std::string seat_picture(SeatShows shows, int chosen_picture, const std::string& own_social_picture) {
    // Tested first, so a computer seat shows the robot even when a picture number is passed for
    // it.
    if (shows == SeatShows::computer) return profile::kRobotSprite;
    if (shows_own_social_picture(shows, chosen_picture, own_social_picture)) return own_social_picture;
    return profile::avatar_sprite(chosen_picture);
}

}  // namespace board
