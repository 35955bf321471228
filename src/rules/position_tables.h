#pragma once
// The names of the board's squares, as every colour's table reads them.
#include <array>
#include <string>
#include <vector>

#include "rules/colours.h"

namespace board {

// Ring square 1..52 under path index 0..50 of a colour; 0 for the home column and home.
int ring_square(Seat seat, int index);
// "greensafe", "2" .. "52" (start squares by colour).
std::string ring_square_name(int square);
// The object name under path index 0..56 of a colour's table; "" outside 0..56.
std::string square_name(Seat seat, int index);

// The twenty gift squares in entry order: in each quarter starting at a start
// square s, the squares s+5, s+6, s+7, s+9 and s+10.
inline constexpr std::array<int, kGiftSquares> kGiftRingSquares{6,  7,  8,  10, 11, 19, 20, 21, 23, 24,
                                                                32, 33, 34, 36, 37, 45, 46, 47, 49, 50};

// The 76 square objects the tables need: the ring, then each home column and home.
std::vector<std::string> all_square_names();

}  // namespace board
