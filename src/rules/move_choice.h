#pragma once
// The computer's move choice as a pure function over a snapshot of the board,
// so every preference and tie-break can be checked as a table of fixtures.
//
// The rule is a fixed list of preferences tried in order; within one the
// pawns are tried 1, 2, 3, 4 and the first that passes is the choice. It keeps
// no memory, uses no random numbers and looks no further than this roll.
#include <array>
#include <optional>

#include "rules/colours.h"
#include "platform/core/object.h"

namespace ai {

using platform::Vec3;
using PositionTable = std::array<Vec3, board::kPathLength>;

// One pawn of the colour to move, as the rule reads it.
struct PawnView {
    int i = 0;            // path index
    bool out = false;     // left the yard and not yet home
    bool home = false;    // arrived home
    bool chance = false;  // the die's chance flag for this roll
    int target = 0;       // path index + die value, as the board computed it
};

struct Snapshot {
    int die = 0;  // 1..6; anything else chooses nothing
    std::array<PawnView, board::kPawnsPerColour> pawns{};
    PositionTable table{};  // the colour's own position table
    // Where the other three colours' pawn buttons stand, in comparison order
    // (red, green, yellow, blue without the colour to move; pawns 1..4 each).
    std::array<Vec3, 12> opponents{};
};

// Which preference named the pawn.
enum class Step { yard_exit = 0, capture = 1, safe_square = 2, farthest = 3, first_with_chance = 4, none = 5 };

struct Choice {
    int pawn = 0;  // 1..4, 0 for none
    Step step = Step::none;
    friend bool operator==(const Choice&, const Choice&) = default;
};

Choice choose_move(const Snapshot& s);

// The opponent colours of a colour, in the order their pawns are compared.
std::array<board::Seat, 3> opponent_order(board::Seat own);

const char* to_string(Step step);

}  // namespace ai
