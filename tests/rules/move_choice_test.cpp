// The computer's move choice over drawn boards: one table of fixtures, each a
// die value, the colour's four pawns and where opponents stand, with the pawn
// and the preference that must win.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/board_geometry.h"
#include "rules/move_choice.h"
#include "rules/position_tables.h"

using ai::Choice;
using ai::Step;
using board::Seat;
using platform::Vec3;

namespace {

// A board of our own for the rule alone: ring squares along one line, each
// home column and each yard apart from the ring and from each other.
Vec3 ring(int square) { return {static_cast<float>(square) * 40.0f, 0, 0}; }
Vec3 square_of(Seat seat, int index) {
    if (index <= 50) return ring(board::ring_square(seat, index));
    return {static_cast<float>(board::seat_index(seat)) * 300.0f, 500.0f + static_cast<float>(index) * 40.0f, 0};
}
Vec3 yard_of(Seat seat, int number) {
    return {-500.0f - static_cast<float>(board::seat_index(seat)) * 100.0f, -300.0f - static_cast<float>(number) * 40.0f, 0};
}

constexpr int kYard = -1;
constexpr int kHome = 56;

struct Opponent {
    Seat seat;
    int number;  // 1..4
    int index;   // path index on that colour's own table
};

struct Case {
    const char* name;
    Seat colour;
    int die;
    std::array<int, 4> own;  // path index, kYard or kHome
    std::vector<Opponent> opponents;
    Choice expected;
};

// The flags and targets as the die sets them after the roll.
ai::Snapshot snapshot(const Case& c) {
    ai::Snapshot s;
    s.die = c.die;
    for (int k = 0; k < 4; ++k) {
        ai::PawnView& p = s.pawns[static_cast<std::size_t>(k)];
        const int own = c.own[static_cast<std::size_t>(k)];
        p.i = own == kYard ? 0 : own;
        p.home = own == kHome;
        p.out = own != kYard && !p.home;
        p.target = p.i + c.die;
        p.chance = p.out && p.target <= 56;
    }
    for (int index = 0; index <= 56; ++index) s.table[static_cast<std::size_t>(index)] = square_of(c.colour, index);
    const auto order = ai::opponent_order(c.colour);
    for (std::size_t o = 0; o < 3; ++o)
        for (int n = 1; n <= 4; ++n) {
            Vec3 at = yard_of(order[o], n);
            for (const Opponent& op : c.opponents)
                if (op.seat == order[o] && op.number == n) at = square_of(op.seat, op.index);
            s.opponents[o * 4 + static_cast<std::size_t>(n - 1)] = at;
        }
    return s;
}

const std::vector<Case> kCases = {
    // Step 0: out of the yard on a six.
    {"six brings out the lowest yard pawn", Seat::red, 6, {10, kYard, kYard, 20}, {}, {2, Step::yard_exit}},
    {"six brings a pawn out even when another could capture", Seat::red, 6, {10, kYard, 4, 20},
     {{Seat::green, 1, 29}}, {2, Step::yard_exit}},  // red 16 and green 29 are ring square 30
    {"six brings a pawn out even when another could reach a safe square", Seat::green, 6, {2, 30, kYard, kYard}, {},
     {3, Step::yard_exit}},
    {"a home pawn is not in the yard", Seat::blue, 6, {kHome, 5, kHome, kHome}, {}, {2, Step::first_with_chance}},
    {"six with every pawn out or home goes on as for 1 to 5", Seat::red, 6, {10, 20, kHome, 40},
     {{Seat::yellow, 2, 20}}, {4, Step::capture}},  // red 46 and yellow 20 are ring square 8
    // Step 1: capture.
    {"capture: pawn landing on an opponent", Seat::red, 3, {5, 12, 30, kYard}, {{Seat::blue, 3, 20}},
     {3, Step::capture}},  // red 33 and blue 20 are ring square 47
    {"capture: two pawns can capture, the lower one moves", Seat::yellow, 4, {kYard, 6, 15, 2},
     {{Seat::red, 1, 36}, {Seat::green, 4, 6}}, {2, Step::capture}},  // ring squares 50 and 7
    {"capture beats a lower pawn reaching a safe square", Seat::green, 2, {6, 10, kYard, kYard},
     {{Seat::blue, 2, 38}}, {2, Step::capture}},  // green 8 is safe; green 12 and blue 38 are ring square 13
    {"capture: opponent on a safe square still counts", Seat::red, 5, {3, 16, kYard, kYard},
     {{Seat::blue, 1, 47}}, {1, Step::capture}},  // red 8 and blue 47 are the safe ring square 22
    {"capture: the last opponent in comparison order", Seat::red, 1, {1, 2, 3, 4}, {{Seat::blue, 4, 44}},
     {4, Step::capture}},  // red 5 and blue 44 are ring square 19
    {"capture: own pawn on the landing square does not count", Seat::red, 2, {10, 12, kYard, kYard}, {},
     {2, Step::farthest}},
    {"capture: opponent in its yard never matches", Seat::yellow, 3, {4, 9, kYard, kYard}, {}, {2, Step::farthest}},
    {"capture: opponent at home never matches", Seat::green, 5, {51, 4, kYard, kYard}, {{Seat::red, 1, 56}},
     {1, Step::farthest}},
    {"capture: a pawn without a chance is not moved", Seat::red, 5, {53, 1, kYard, kYard}, {},
     {2, Step::first_with_chance}},  // 53 + 5 passes home, and 53 keeps pawn 2 from being the farthest
    // Step 2: safe squares.
    {"safe: star square 8", Seat::red, 3, {2, 5, 6, kYard}, {}, {2, Step::safe_square}},
    {"safe: another colour's start square 13", Seat::green, 4, {2, 9, 20, kYard}, {}, {2, Step::safe_square}},
    {"safe: another colour's start square 26", Seat::blue, 6, {20, 30, 3, kHome}, {}, {1, Step::safe_square}},
    {"safe: another colour's start square 39", Seat::yellow, 1, {38, 40, kYard, kYard}, {}, {1, Step::safe_square}},
    {"safe: star square 21", Seat::red, 2, {kYard, 10, 19, kYard}, {}, {3, Step::safe_square}},
    {"safe: star square 34", Seat::green, 5, {29, 40, kYard, kYard}, {}, {1, Step::safe_square}},
    {"safe: star square 47", Seat::blue, 4, {43, 44, kYard, kYard}, {}, {1, Step::safe_square}},
    {"safe: two pawns reach safe squares, the lower one moves", Seat::red, 3, {5, 18, 30, kYard}, {},
     {1, Step::safe_square}},
    {"safe: the home column is not safe", Seat::yellow, 4, {48, 20, kYard, kYard}, {}, {1, Step::farthest}},
    // Step 3: farthest ahead.
    {"farthest: the one pawn ahead of all others", Seat::red, 1, {10, 30, 3, kYard}, {}, {2, Step::farthest}},
    {"farthest: equal top indices give none, first with a chance moves", Seat::green, 1, {3, 30, 30, kYard}, {},
     {1, Step::first_with_chance}},
    {"farthest: a home pawn blocks it", Seat::blue, 2, {10, kHome, 40, kYard}, {}, {1, Step::first_with_chance}},
    {"farthest: a pawn without a chance at the top blocks it", Seat::red, 4, {5, 54, 20, kYard}, {},
     {1, Step::first_with_chance}},
    {"farthest: yard pawns never block a pawn on index 1 or more", Seat::yellow, 2, {kYard, kYard, 1, kYard}, {},
     {3, Step::farthest}},
    {"farthest: a pawn on its start square and the rest in the yard", Seat::red, 3, {kYard, 0, kYard, kYard}, {},
     {2, Step::first_with_chance}},
    {"farthest: two pawns on the start square", Seat::green, 2, {0, 0, kYard, kYard}, {},
     {1, Step::first_with_chance}},
    {"farthest: an exact roll home still counts", Seat::blue, 5, {51, 10, kYard, kYard}, {}, {1, Step::farthest}},
    // Step 4 and none.
    {"all in the yard with 1 to 5: none", Seat::red, 3, {kYard, kYard, kYard, kYard}, {}, {0, Step::none}},
    {"six with no chance and nobody in the yard: none", Seat::yellow, 6, {53, kHome, kHome, kHome}, {},
     {0, Step::none}},
    {"everything home: none", Seat::green, 6, {kHome, kHome, kHome, kHome}, {}, {0, Step::none}},
    {"die value 0: none", Seat::red, 0, {kYard, 10, 20, kYard}, {}, {0, Step::none}},
    {"die value 10: none", Seat::red, 10, {kYard, 10, 20, kYard}, {}, {0, Step::none}},
    {"die value 7: none", Seat::blue, 7, {kYard, 10, 20, kYard}, {}, {0, Step::none}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MoveChoice : public ::testing::TestWithParam<Case> {};

TEST_P(MoveChoice, NamesThePawnOfTheFirstPassingStep) {
    const Case& c = GetParam();
    EXPECT_EQ(ai::choose_move(snapshot(c)), c.expected)
        << "got pawn " << ai::choose_move(snapshot(c)).pawn << " by " << ai::to_string(ai::choose_move(snapshot(c)).step)
        << ", expected pawn " << c.expected.pawn << " by " << ai::to_string(c.expected.step);
}

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    std::string out;
    for (const char* p = info.param.name; *p; ++p) out += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return out;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MoveChoice, ::testing::ValuesIn(kCases), case_name);

// Flags as the rule reads them, where they differ from what a roll would give.
TEST(MoveChoiceFlags, StepsOneAndTwoGuardTheTableReadWithTheTarget) {
    ai::Snapshot s = snapshot({"", Seat::red, 3, {50, 11, kYard, kYard}, {}, {}});
    // A chance flag with a target past home (not a state the die makes): never a landing.
    s.pawns[0].chance = true;
    s.pawns[0].target = 57;
    s.opponents[0] = s.table[56];
    EXPECT_EQ(ai::choose_move(s), (Choice{1, Step::farthest}));
}

TEST(MoveChoiceFlags, YardExitReadsOnlyTheOutAndHomeFlags) {
    ai::Snapshot s = snapshot({"", Seat::green, 6, {12, 22, 32, 42}, {}, {}});
    // Pawn 3 shows neither flag: on a six it counts as standing in its yard.
    s.pawns[2].out = false;
    EXPECT_EQ(ai::choose_move(s), (Choice{3, Step::yard_exit}));
    s.pawns[2].home = true;
    EXPECT_EQ(ai::choose_move(s), (Choice{4, Step::farthest}));
}

// Whenever a legal move exists exactly one pawn is named, and it is a legal one.
TEST(MoveChoiceLegality, NamesALegalPawnWheneverOneExists) {
    const int states[] = {kYard, 0, 3, 10, 21, 47, 50, 53, 55, kHome};
    std::array<int, 4> own{};
    for (int die = 1; die <= 6; ++die)
        for (int a : states)
            for (int b : states)
                for (int c : states)
                    for (int d : states) {
                        own = {a, b, c, d};
                        // Opponents on the squares four and nine ahead of pawn 1, so captures happen too.
                        std::vector<Opponent> opponents;
                        if (a >= 0 && a + 4 <= 50) opponents.push_back({Seat::green, 2, (a + 4 + 13) % 52});
                        if (a >= 0 && a + 9 <= 50) opponents.push_back({Seat::blue, 3, (a + 9 + 52 - 13) % 52});
                        const ai::Snapshot s = snapshot({"", Seat::red, die, own, opponents, {}});
                        std::vector<int> legal;
                        for (int k = 0; k < 4; ++k) {
                            const ai::PawnView& p = s.pawns[static_cast<std::size_t>(k)];
                            if (p.chance || (die == 6 && !p.out && !p.home)) legal.push_back(k + 1);
                        }
                        const Choice choice = ai::choose_move(s);
                        if (legal.empty()) {
                            ASSERT_EQ(choice.pawn, 0) << "die " << die << " pawns " << a << " " << b << " " << c << " " << d;
                        } else {
                            ASSERT_TRUE(std::count(legal.begin(), legal.end(), choice.pawn))
                                << "die " << die << " pawns " << a << " " << b << " " << c << " " << d << ": chose "
                                << choice.pawn;
                        }
                    }
}

TEST(MoveChoiceOrder, OpponentsAreTheOtherThreeColoursInSeatOrder) {
    using A = std::array<Seat, 3>;
    EXPECT_EQ(ai::opponent_order(Seat::red), (A{Seat::green, Seat::yellow, Seat::blue}));
    EXPECT_EQ(ai::opponent_order(Seat::green), (A{Seat::red, Seat::yellow, Seat::blue}));
    EXPECT_EQ(ai::opponent_order(Seat::yellow), (A{Seat::red, Seat::green, Seat::blue}));
    EXPECT_EQ(ai::opponent_order(Seat::blue), (A{Seat::red, Seat::green, Seat::yellow}));
}

TEST(SamePosition, MatchesOnlyWithinTheTolerance) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Pair {
        Vec3 a, b;
        bool equal;
    };
    const Pair pairs[] = {
        {{1, 2, 3}, {1, 2, 3}, true},
        {{0, 0, 0}, {0.000009f, 0, 0}, true},
        // Exactly the bound away is elsewhere: its float square is one step below the float nearest 1e-10.
        {{0, 0, 0}, {0.00001f, 0, 0}, false},
        {{0, 0, 0}, {0, 0.000005f, 0.000005f}, true},
        {{0, 0, 0}, {0.00002f, 0, 0}, false},
        {{0, 0, 0}, {0, 0, 0.00002f}, false},
        {{-240, 80, 0}, {-240, 81, 0}, false},
        {{nan, 0, 0}, {nan, 0, 0}, false},
        {{0, 0, 0}, {0, nan, 0}, false},
    };
    for (const Pair& p : pairs)
        EXPECT_EQ(board::same_position(p.a, p.b), p.equal)
            << p.a.x << "," << p.a.y << "," << p.a.z << " vs " << p.b.x << "," << p.b.y << "," << p.b.z;
}

}  // namespace
