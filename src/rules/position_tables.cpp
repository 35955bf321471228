/*
 * Turns a colour's path index into the name of a square object. Indices 0 to 50 go through the
 * shared ring, 51 to 55 through the colour's home column, and 56 is its final square.
 */
#include "rules/position_tables.h"

namespace board {

int ring_square(Seat seat, int index) {
    if (index < 0 || index > 50) return 0;
    // The ring counts from 1, so only sums above 52 wrap: from start square 40, index 12 is square
    // 52 and index 13 is square 1.
    int s = colour(seat).start_square + index;
    return s > kRingSquares ? s - kRingSquares : s;
}

std::string ring_square_name(int square) {
    for (const auto& c : kColours)
        if (c.start_square == square) return c.start_name;
    return std::to_string(square);
}

std::string square_name(Seat seat, int index) {
    if (index < 0 || index > kHomeIndex) return "";
    if (index <= 50) return ring_square_name(ring_square(seat, index));
    const ColourInfo& c = colour(seat);
    if (index == kHomeIndex) return c.final_name;
    return std::string(1, c.home_prefix) + std::to_string(index - 50);
}

std::vector<std::string> all_square_names() {
    std::vector<std::string> names;
    // The 24 are four colours with six squares each, indices 51 to 56.
    names.reserve(kRingSquares + 24);
    for (int n = 1; n <= kRingSquares; ++n) names.push_back(ring_square_name(n));
    for (Seat s : kAllSeats)
        for (int index = 51; index <= kHomeIndex; ++index) names.push_back(square_name(s, index));
    return names;
}

}  // namespace board
