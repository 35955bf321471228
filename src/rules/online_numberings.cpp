/*
 * Translates between the server's several numberings and the local seats, pawns and path steps.
 * Seats are the common middle: an id or code is first turned into a Seat and then into whichever
 * number is wanted. Values out of range give an empty optional, except in the two functions
 * returning a seat code, where they give 0, the same as red.
 */
#include "rules/online_numberings.h"

namespace online {

using board::Seat;

namespace {
// Indexed by private-room seat id - 1.
constexpr std::array<Seat, 4> kPrivateSeats{Seat::green, Seat::red, Seat::yellow, Seat::blue};
}  // namespace

int seat_code_of_selected(int selected) {
    const auto seat = board::seat_from_number(selected);
    return seat ? board::seat_index(*seat) : 0;
}

int private_seat_id(Seat seat) {
    for (std::size_t i = 0; i < kPrivateSeats.size(); ++i)
        if (kPrivateSeats[i] == seat) return static_cast<int>(i) + 1;
    return 0;
}

std::optional<Seat> seat_of_private_id(int id) {
    if (id < 1 || id > 4) return std::nullopt;
    return kPrivateSeats[static_cast<std::size_t>(id - 1)];
}

// Id 1 is green and gives code 1, id 2 is red and gives 0, and id 9 gives 0 too, so a caller that
// must tell red from a bad id needs seat_of_private_id.
int seat_code_of_private_id(int id) {
    const auto seat = seat_of_private_id(id);
    return seat ? board::seat_index(*seat) : 0;
}

int capture_colour_code(Seat seat) { return board::colour(seat).capture_code; }

std::optional<Seat> seat_of_capture_code(int code) {
    for (Seat s : board::kAllSeats)
        if (board::colour(s).capture_code == code) return s;
    return std::nullopt;
}

std::optional<int> pawn_number(int coin_no) {
    if (coin_no < 1 || coin_no > board::kPawnsPerColour) return std::nullopt;
    return coin_no;
}

std::optional<int> pawn_number_from_index(int coin_no) {
    if (coin_no < 0 || coin_no >= board::kPawnsPerColour) return std::nullopt;
    return coin_no + 1;
}

std::optional<PawnStep> pawn_step(int value) {
    if (value == -1) return PawnStep{PawnStep::Kind::yard, 0};
    // Zero is a valid answer without a position, unlike -2 or 57, which give no PawnStep at all.
    if (value == 0) return PawnStep{PawnStep::Kind::unknown, 0};
    if (value >= 1 && value <= board::kHomeIndex) return PawnStep{PawnStep::Kind::path, value};
    return std::nullopt;
}

}  // namespace online
