// Scripted captures on a drawn board: who is sent back, how it walks, and who rolls next.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/game_fixture.h"
#include "rules/board_geometry.h"

namespace {

using board::Seat;
using testsupport::LocalGame;
using testsupport::results_game;
using Capture = testsupport::GameFixture;

const char* kFourPersons = "red:person green:person yellow:person blue:person";

// The path index of `other`'s table that stands on the same square as index `index` of `s`.
int same_square(Seat s, int index, Seat other) {
    // Index 0 is a colour's start square, so start_square + index, wrapped into 1..kRingSquares,
    // gives the ring square. Red 24 is ring square 38, which is index 37 for green, whose start is
    // square 1.
    const int ring = (board::colour(s).start_square + index - 1) % board::kRingSquares + 1;
    // Adding kRingSquares before the remainder keeps the result from going negative when the other
    // colour starts further round the ring. The answer lies in 0..kRingSquares - 1, so it has
    // meaning only for indexes on the shared ring.
    return (ring - board::colour(other).start_square + board::kRingSquares) % board::kRingSquares;
}

struct Standing {
    Seat seat;
    int pawn;
};

struct CaptureCase {
    const char* name;
    Seat mover;
    int from;  // the mover's path index before the roll
    int roll;
    // Listed in placing order, which the mixed cases set against the expected choice: yellow is
    // placed before green, and pawn 3 before pawn 1, so a rule that took the first one placed
    // would fail.
    std::vector<Standing> on_target;  // opponents standing where the mover lands
    // Empty when the square protects or nobody stands there; the mover must then hand the turn on.
    std::optional<Standing> captured;
};

TEST_F(Capture, ScriptedMoves) {
    const std::vector<CaptureCase> cases = {
        {"off a safe square: the victim goes home", Seat::red, 2, 3, {{Seat::green, 1}}, Standing{Seat::green, 1}},
        {"blue captures yellow", Seat::blue, 10, 4, {{Seat::yellow, 2}}, Standing{Seat::yellow, 2}},
        {"a victim on its first square after the start", Seat::yellow, 10, 5, {{Seat::red, 3}},
         Standing{Seat::red, 3}},
        {"a star square protects", Seat::red, 5, 3, {{Seat::green, 1}}, std::nullopt},
        {"another colour's start square protects", Seat::red, 10, 3, {{Seat::blue, 1}}, std::nullopt},
        {"the square before home protects (index 47)", Seat::green, 44, 3, {{Seat::blue, 2}}, std::nullopt},
        {"index 21 protects", Seat::yellow, 17, 4, {{Seat::green, 4}}, std::nullopt},
        {"index 34 protects", Seat::blue, 30, 4, {{Seat::red, 4}}, std::nullopt},
        {"index 26 protects", Seat::green, 22, 4, {{Seat::yellow, 1}}, std::nullopt},
        {"index 39 protects", Seat::red, 35, 4, {{Seat::yellow, 3}}, std::nullopt},
        {"red finds green and yellow: green goes", Seat::red, 2, 3, {{Seat::yellow, 1}, {Seat::green, 2}},
         Standing{Seat::green, 2}},
        {"yellow finds blue and red: blue goes", Seat::yellow, 15, 2, {{Seat::red, 2}, {Seat::blue, 1}},
         Standing{Seat::blue, 1}},
        {"two of one colour: the lower number goes", Seat::blue, 3, 2, {{Seat::green, 3}, {Seat::green, 1}},
         Standing{Seat::green, 1}},
        {"an empty square captures nothing", Seat::green, 3, 4, {}, std::nullopt},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalGame& g = start(kFourPersons, results_game());
        const int target = c.from + c.roll;
        g.place(c.mover, 1, c.from);
        std::vector<platform::Vec3> before;
        for (const auto& v : c.on_target) {
            g.place(v.seat, v.pawn, same_square(c.mover, target, v.seat));
            before.push_back(g.object(v.seat, v.pawn).local_position());
        }
        // A wrong placement would let the "protects" cases pass for no reason, so it ends the
        // whole test here, not just this case.
        for (const auto& v : c.on_target)  // the setting-up really put them on the mover's square
            ASSERT_TRUE(board::same_position(g.object(v.seat, v.pawn).local_position(), g.square(c.mover, target)));
        g.give_turn(c.mover);
        // Slot and hand-over count are read after give_turn and before the roll, so the later
        // checks measure this one move only.
        const int slot = g.sh->p;
        const int handovers = g.pt->handovers();
        // Emptied here so that the sound count below covers this case alone.
        platform::EventLog::instance().clear();

        g.roll(c.roll);
        // With a roll of 3 this is 0.55 + 0.1 + 0.45 + 0.3 = 1.4 s. The further 2.5 s covers the
        // longest walk, 57 squares * 2 frames / 60 = 1.9 s.
        g.run(0.55 + 0.1 + 0.15 * c.roll + 0.3);  // roll, hops, settle and capture start
        // Walk back at most 57 squares, two frames each, then the hand-over.
        g.run(2.5);

        PawnMove* mover = g.pawn(c.mover, 1);
        EXPECT_EQ(mover->i, target);
        EXPECT_EQ(mover->cut, c.captured.has_value());
        for (std::size_t n = 0; n < c.on_target.size(); ++n) {
            const Standing& v = c.on_target[n];
            PawnMove* p = g.pawn(v.seat, v.pawn);
            // Seat and number must both match: with two pawns of one colour on the square, only
            // the lower one may leave and the other is checked as a bystander.
            const bool is_victim = c.captured && c.captured->seat == v.seat && c.captured->pawn == v.pawn;
            if (is_victim) {
                // Index 0 also belongs to a pawn on its start square, so the cleared flags in the
                // next check are what tell a pawn in the yard apart.
                EXPECT_EQ(p->i, 0);
                EXPECT_FALSE(p->released || p->on_board || p->out);
                EXPECT_EQ(p->object().local_position(), p->yard_slot[0]);  // exactly, no tween left over
                EXPECT_FALSE(p->own_button()->interactable);
            } else {
                EXPECT_EQ(p->object().local_position(), before[n]);
                EXPECT_TRUE(p->released && p->out);
            }
        }
        EXPECT_EQ(g.sounds("capture").size(), c.captured ? 1u : 0u);
        // One hand-over per move: the capturer rolls again, otherwise the next colour.
        EXPECT_EQ(g.pt->handovers(), handovers + 1);
        if (c.captured) {
            EXPECT_EQ(g.sh->p, slot);
            EXPECT_EQ(g.pt->player, board::colour(c.mover).colour_number);
            EXPECT_TRUE(g.engine.find("dice")->get<platform::Button>()->interactable);
        } else {
            // The slot is expected to go up by exactly one with no wrap, whichever of the four
            // colours moved.
            EXPECT_EQ(g.sh->p, slot + 1);
        }
    }
}

// The victim visits every square of its own table from where it stood down to
// its start square, then stands on its yard slot and stays there.
TEST_F(Capture, TheVictimWalksBackSquareBySquare) {
    LocalGame& g = start(kFourPersons, results_game());
    g.place(Seat::red, 1, 20);
    // Red goes from 20 to 24, which green counts as index 37, so the walk is long enough to show a
    // skipped square.
    const int victim_index = same_square(Seat::red, 24, Seat::green);
    g.place(Seat::green, 1, victim_index);
    g.give_turn(Seat::red);
    g.roll(4);
    platform::GameObject& victim = g.object(Seat::green, 1);
    std::vector<platform::Vec3> visited;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        g.engine.step();
        const platform::Vec3 at = victim.local_position();
        // Only changes of position are kept, so frames spent waiting on a square add nothing,
        // while a frame caught between two squares would add an extra entry and fail the size
        // check.
        if (visited.empty() || !(visited.back() == at)) visited.push_back(at);
    }
    std::vector<platform::Vec3> expected;
    expected.push_back(g.square(Seat::green, victim_index));
    // The standing square is already in the list, so this starts one below it and includes index
    // 0. From index 37 that makes 1 + 37 squares and the yard slot, 39 entries.
    for (int index = victim_index - 1; index >= 0; --index) expected.push_back(g.square(Seat::green, index));
    expected.push_back(g.pawn(Seat::green, 1)->yard_slot[0]);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the expected
    // length.
    ASSERT_EQ(visited.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_TRUE(board::same_position(visited[n], expected[n])) << "step " << n;
    }
    EXPECT_EQ(visited.back(), g.pawn(Seat::green, 1)->yard_slot[0]);
}

TEST_F(Capture, TheWalkTakesTwoWaitsPerSquare) {
    // A victim at index i gets two tweens and two 0.01 s waits per square from
    // i down to 0; at 1/60 s per frame each wait lasts exactly one frame.
    LocalGame& g = start(kFourPersons, results_game());
    g.place(Seat::red, 1, 2);
    const int victim_index = same_square(Seat::red, 4, Seat::yellow);
    g.place(Seat::yellow, 1, victim_index);
    g.give_turn(Seat::red);
    g.roll(2);
    // -1 means not seen yet; each time is stored once, on the first frame that shows its event.
    double started = -1, ended = -1;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        g.engine.step();
        if (started < 0 && g.cutting->captures() == 1) started = g.engine.time();
        // The walk counts as over when released is cleared, and this is looked at only once the
        // capture has been counted.
        if (started >= 0 && ended < 0 && !g.pawn(Seat::yellow, 1)->released) ended = g.engine.time();
    }
    // If neither event came, both times would still be -1 and their difference would be a
    // meaningless 0, so both are required first.
    ASSERT_GT(started, 0);
    ASSERT_GT(ended, 0);
    // The + 1 counts index 0 as well: a victim at index 30 would take 2 * 31 = 62 frames, about
    // 1.03 s. The tolerance is far below one frame, so a single extra or lost frame fails.
    EXPECT_NEAR(ended - started, 2.0 * (victim_index + 1) / 60.0, 1e-6);
}

TEST_F(Capture, DecideCutAndDecideTurnFollowThePawnIdTable) {
    LocalGame& g = start(kFourPersons, results_game());
    struct Case {
        int pawn_id;
        std::optional<Standing> marked;
    };
    // The ids run in fours per colour: 1 is blue's first pawn, 5 green's first, 12 red's last and
    // 16 yellow's last. 0 and 17 lie just outside and must mark nobody.
    for (const Case c : {Case{12, Standing{Seat::red, 4}}, Case{1, Standing{Seat::blue, 1}},
                         Case{5, Standing{Seat::green, 1}}, Case{16, Standing{Seat::yellow, 4}}, Case{0, std::nullopt},
                         Case{17, std::nullopt}}) {
        SCOPED_TRACE(c.pawn_id);
        // One game serves all the cases, so a mark left by the previous id would be counted again.
        for (Seat s : board::kAllSeats)
            for (int k = 1; k <= 4; ++k) g.pawn(s, k)->cut = false;
        // DecideCut takes the pawn from this stored id, so it has to be written before the call.
        g.engine.store().set_int("calledscript", c.pawn_id);
        g.cutting->DecideCut(0, 0);
        int marked = 0;
        for (Seat s : board::kAllSeats)
            for (int k = 1; k <= 4; ++k)
                if (g.pawn(s, k)->cut) {
                    ++marked;
                    // Stops before the optional is read when a pawn is marked for an id that
                    // should mark none.
                    ASSERT_TRUE(c.marked);
                    EXPECT_EQ(s, c.marked->seat);
                    EXPECT_EQ(k, c.marked->pawn);
                }
        // The checks inside the loop run only for marked pawns; this count catches an id that
        // marks nobody, or more than one.
        EXPECT_EQ(marked, c.marked ? 1 : 0);
    }
}

TEST(NearestWhole, HalvesGoToEven) {
    // Halves appear on both sides of an even number: 9.5 and 10.5 both give 10, where rounding
    // halves up would give 11 for the second. The negative values mirror this, with -2.5 going to
    // -2 and -3.5 to -4.
    const std::vector<std::pair<double, double>> cases = {
        {10.4, 10}, {10.6, 11}, {9.5, 10}, {10.5, 10}, {11.5, 12}, {2.5, 2},   {3.5, 4},
        {-2.5, -2}, {-3.5, -4}, {-0.4, 0}, {-0.6, -1}, {0, 0},      {-10.5, -10},
    };
    for (auto [v, want] : cases) EXPECT_EQ(results::nearest_whole(v), want) << v;
}

}  // namespace
