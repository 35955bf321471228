// Whole four-computer games through the real game scene against a bare loop
// of the same rules' move choice (`ai::choose_move`, no scenes, no engine), as
// a ratio: a slower scene shows as a larger ratio whatever the machine's speed.
// Usage: scene_vs_bare_loop [GAMES] (default 300; both sides play that many).
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "rules/board_geometry.h"
#include "rules/move_choice.h"
#include "app/tools/simulator.h"
#include "rules/colours.h"
#include "platform/core/log.h"

namespace {

using board::Seat;
using Clock = std::chrono::steady_clock;

// A board with no pictures: ring squares, home columns and yards as distinct points.
platform::Vec3 ring_point(int square) { return {100.0f * static_cast<float>(square), 0, 0}; }

// The bare side of the comparison. A pawn is only a path index from its own colour's start, so the
// same ring square has a different index for each colour; the tables turn an index into a point
// that can be compared across colours.
struct BareGame {
    std::array<std::array<int, 4>, 4> at{};  // path index, -1 in the yard
    std::array<ai::PositionTable, 4> tables{};
    std::mt19937_64 gen;
    long moves = 0;

    explicit BareGame(std::uint64_t seed) : gen(seed) {
        for (auto& row : at) row.fill(-1);
        for (int s = 0; s < 4; ++s) {
            const int start = board::kColours[static_cast<std::size_t>(s)].start_square;
            for (int i = 0; i < board::kPathLength; ++i) {
                auto& p = tables[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)];
                // Indices 0 to 50 lie on the shared ring. Squares count from 1, so the sum drops
                // to zero-based for the modulo and then adds 1 back: the square after kRingSquares
                // is 1, and i = 0 gives the start square itself. Later indices are the colour's
                // own column, at y = 1 where the ring has y = 0.
                p = i <= 50 ? ring_point((start - 1 + i) % board::kRingSquares + 1)
                            : platform::Vec3{1000.0f * static_cast<float>(s + 1) + static_cast<float>(i), 1, 0};
            }
        }
    }

    platform::Vec3 place(int s, int k) const {
        const int i = at[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
        // One point for each pawn in a yard: pawn 1 of colour 2 stands at x = -1000, since 2 * 4 +
        // 1 + 1 is 10.
        if (i < 0) return {-100.0f * static_cast<float>(s * 4 + k + 1), -1, 0};
        return tables[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)];
    }

    bool finished(int s) const {
        for (int i : at[static_cast<std::size_t>(s)])
            if (i != board::kHomeIndex) return false;
        return true;
    }

    // One roll of colour s; true when it rolls again.
    bool turn(int s) {
        const int die = std::uniform_int_distribution<int>(1, 6)(gen);
        ai::Snapshot snap;
        snap.die = die;
        for (int k = 0; k < 4; ++k) {
            const int i = at[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
            ai::PawnView& v = snap.pawns[static_cast<std::size_t>(k)];
            // A pawn in the yard holds -1, which is no table index, so it is shown as 0 with out
            // false; chance is then false too.
            v.i = std::max(i, 0);
            v.out = i >= 0 && i < board::kHomeIndex;
            v.home = i == board::kHomeIndex;
            v.target = v.i + die;
            // Home needs an exact roll: two squares short of it, a 2 is a chance and a 3 is not.
            v.chance = v.out && v.target <= board::kHomeIndex;
        }
        snap.table = tables[static_cast<std::size_t>(s)];
        std::size_t n = 0;
        for (Seat other : ai::opponent_order(board::seat_at(s)))
            for (int k = 0; k < 4; ++k) snap.opponents[n++] = place(board::seat_index(other), k);
        const int pawn = ai::choose_move(snap).pawn;
        // Pawns are numbered from 1 in the answer, so anything lower means no move. A six still
        // earns the next roll.
        if (pawn < 1) return die == 6;
        int& i = at[static_cast<std::size_t>(s)][static_cast<std::size_t>(pawn - 1)];
        if (i < 0) {
            if (die != 6) return false;
            // Leaving the yard uses up the six: the pawn lands on index 0, not 6.
            i = 0;
        } else if (i + die <= board::kHomeIndex) {
            i += die;
        } else {
            return false;
        }
        ++moves;
        bool again = die == 6 || i == board::kHomeIndex;
        // Only the ring can hold pawns of other colours, so a pawn in its home column skips the
        // search.
        if (i <= 50) {
            bool safe = false;
            for (int idx : board::kSafeIndices) safe = safe || idx == i;
            const platform::Vec3 here = tables[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)];
            // Pawns are compared by point, not index, because colours count the same square
            // differently. Yard pawns and the mover's own colour are left out, and every pawn
            // found there goes back to its yard.
            for (int o = 0; o < 4 && !safe; ++o)
                for (int k = 0; k < 4 && o != s; ++k)
                    if (at[static_cast<std::size_t>(o)][static_cast<std::size_t>(k)] >= 0 &&
                        board::same_position(place(o, k), here)) {
                        at[static_cast<std::size_t>(o)][static_cast<std::size_t>(k)] = -1;
                        again = true;
                    }
        }
        return again;
    }

    // Plays until three colours are home; returns the rolls.
    long play() {
        long rolls = 0;
        int s = 0, done = 0;
        std::array<bool, 4> out{};
        // The roll limit ends a game that would otherwise go on without three finishers.
        while (done < 3 && rolls < 100000) {
            if (!out[static_cast<std::size_t>(s)]) {
                ++rolls;
                const bool again = turn(s);
                // Tested before again, because the last pawn reaching home also earns a roll that
                // the finished colour can no longer use.
                if (finished(s)) {
                    out[static_cast<std::size_t>(s)] = true;
                    ++done;
                } else if (again) {
                    continue;
                }
            }
            s = (s + 1) % 4;
        }
        return rolls;
    }
};

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number becomes 0 and is refused below.
    const int games = argc > 1 ? std::atoi(argv[1]) : 300;
    if (games < 1) {
        std::fprintf(stderr, "usage: scene_vs_bare_loop [GAMES]\n");
        return 2;
    }
    platform::EventLog::instance().set_echo(false);

    ai::RunOptions options;
    options.games = games;
    auto start = Clock::now();
    double scene_rolls = 0;
    int completed = 0;
    for (int g = 0; g < games; ++g) {
        const ai::GameResult r = ai::play_game(ai::game_setup(options, g));
        scene_rolls += r.rolls;
        completed += r.completed ? 1 : 0;
    }
    const double scene_s = seconds_since(start);

    start = Clock::now();
    double bare_rolls = 0;
    // Building the tables is part of each bare game's time.
    for (int g = 0; g < games; ++g) bare_rolls += static_cast<double>(BareGame(ai::game_seed(1, g)).play());
    const double bare_s = seconds_since(start);

    const double scene_rate = games / scene_s, bare_rate = games / bare_s;
    std::printf("scene 1 (ludo-sim's games): %d games (%d completed), %.1f rolls each, %.1f games/s\n", games,
                completed, scene_rolls / games, scene_rate);
    std::printf("bare loop of ai::choose_move: %d games, %.1f rolls each, %.1f games/s\n", games, bare_rolls / games,
                bare_rate);
    // With 100 scene games/s against 10000 bare ones, a scene game costs 100. If a bare game takes
    // 200 rolls and a scene game 250, the cost per roll is 100 * 200 / 250 = 80.
    std::printf("ratio: a scene game costs %.1f bare-loop games (%.1f per roll)\n", bare_rate / scene_rate,
                (bare_rate / scene_rate) * (bare_rolls / games) / (scene_rolls / games));
    // The figures are printed even when a scene game did not complete, but the exit code then
    // reports it.
    return completed == games ? 0 : 1;
}
