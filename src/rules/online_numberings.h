#pragma once
// The numberings of online play, besides the seat code the board's colour
// table already is: each field of the game server's protocol names one of
// them, and every value read from the server goes through one of these
// before it picks a colour, a pawn or a square.
#include <optional>

#include "rules/colours.h"

namespace online {

// The local seat code from the colour number in "selected": 2 gives 1, 3
// gives 2, 4 gives 3, anything else 0 (red).
int seat_code_of_selected(int selected);

// Private-room seat id: green 1, red 2, yellow 3, blue 4.
int private_seat_id(board::Seat seat);
std::optional<board::Seat> seat_of_private_id(int id);
// The "color" a private room's request carries: the seat code of the seat
// id, red's 0 when the id is none of the four.
int seat_code_of_private_id(int id);

// Capture colour code (the captured pawn's colour as reported): green 0,
// red 1, yellow 2, blue 3.
int capture_colour_code(board::Seat seat);
std::optional<board::Seat> seat_of_capture_code(int code);

// A pawn's number within its colour: 1 to 4 on "moving_coin", 0 to 3 on
// "crossing". Both answer the 1-to-4 number, or nothing out of range.
std::optional<int> pawn_number(int coin_no);
std::optional<int> pawn_number_from_index(int coin_no);
inline int pawn_index(int number) { return number - 1; }

// The server's value for one pawn in its position lists.
struct PawnStep {
    enum class Kind { yard, unknown, path };
    Kind kind;
    int index;  // the path index 1 to 56 when on the path
};
// -1 the yard, 0 no information, 1 to 56 a path index (56 home); nothing else.
std::optional<PawnStep> pawn_step(int value);

}  // namespace online
