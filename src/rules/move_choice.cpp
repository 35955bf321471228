/*
 * Picks a pawn for one roll by running a series of tests over the snapshot, from leaving the yard
 * down to any pawn with a chance. choose_move hands each test to first_passing, which tries the
 * pawns in order and returns a number from 1 to 4, and the first test that finds a pawn ends the
 * search. Inside this code pawns are indexed 0 to 3; only the returned Choice counts from 1.
 */
#include "rules/move_choice.h"

#include "rules/board_geometry.h"

namespace ai {

namespace {

bool movable(const PawnView& p) { return p.chance && p.target <= board::kHomeIndex; }

// Only read for a movable pawn, so the index is always inside the table.
const Vec3& landing(const Snapshot& s, const PawnView& p) {
    return s.table[static_cast<std::size_t>(p.target)];
}

// Compares board positions, not path indices, because an index means a different square in each
// colour's own table.
bool lands_on_opponent(const Snapshot& s, const PawnView& p) {
    if (!movable(p)) return false;
    const Vec3& to = landing(s, p);
    for (const Vec3& other : s.opponents)
        if (board::same_position(to, other)) return true;
    return false;
}

bool lands_on_safe_square(const Snapshot& s, const PawnView& p) {
    if (!movable(p)) return false;
    const Vec3& to = landing(s, p);
    for (int index : board::kSafeIndices)
        if (board::same_position(to, s.table[static_cast<std::size_t>(index)])) return true;
    return false;
}

// Strictly ahead of every other pawn of the colour, whatever their state.
bool farthest_ahead(const Snapshot& s, int k) {
    const PawnView& p = s.pawns[static_cast<std::size_t>(k)];
    if (!p.chance) return false;
    // A tie rules out both pawns: with indices 12, 12, 5 and 0 nobody is farthest. A leader
    // without a chance also blocks the rest, since no other pawn is ahead of it; either way the
    // choice falls to first_with_chance.
    for (int other = 0; other < board::kPawnsPerColour; ++other)
        if (other != k && p.i <= s.pawns[static_cast<std::size_t>(other)].i) return false;
    return true;
}

template <class Test>
std::optional<int> first_passing(Test&& passes) {
    for (int k = 0; k < board::kPawnsPerColour; ++k)
        if (passes(k)) return k + 1;
    return std::nullopt;
}

}  // namespace

std::array<board::Seat, 3> opponent_order(board::Seat own) {
    std::array<board::Seat, 3> out{};
    std::size_t n = 0;
    // Exactly one of the four seats equals own, so n stops at 3 and the array is filled exactly;
    // yellow gives red, green, blue.
    for (board::Seat s : board::kAllSeats)
        if (s != own) out[n++] = s;
    return out;
}

Choice choose_move(const Snapshot& s) {
    if (s.die < 1 || s.die > 6) return {};
    const auto pawn = [&](int k) -> const PawnView& { return s.pawns[static_cast<std::size_t>(k)]; };

    // Leaving the yard outranks even a capture. This test reads only the out and home flags, not
    // chance or target.
    if (s.die == 6)
        if (auto k = first_passing([&](int k) { return !pawn(k).out && !pawn(k).home; })) return {*k, Step::yard_exit};
    if (auto k = first_passing([&](int k) { return lands_on_opponent(s, pawn(k)); })) return {*k, Step::capture};
    if (auto k = first_passing([&](int k) { return lands_on_safe_square(s, pawn(k)); })) return {*k, Step::safe_square};
    if (auto k = first_passing([&](int k) { return farthest_ahead(s, k); })) return {*k, Step::farthest};
    if (auto k = first_passing([&](int k) { return pawn(k).chance; })) return {*k, Step::first_with_chance};
    return {};
}

const char* to_string(Step step) {
    switch (step) {
        case Step::yard_exit: return "yard_exit";
        case Step::capture: return "capture";
        case Step::safe_square: return "safe_square";
        case Step::farthest: return "farthest";
        case Step::first_with_chance: return "first_with_chance";
        case Step::none: return "none";
    }
    return "none";
}

}  // namespace ai
