#pragma once
// Whole local games between computer colours, played through the real game
// scene on the headless clock, for measuring the computer's strength and the
// game's speed. Every game gets its own engine, so a game's result depends
// only on its seed.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/move_choice.h"
#include "rules/colours.h"

namespace ai {

// Who picks the pawn for a colour after its roll.
enum class Mover { computer, random };

const char* to_string(Mover mover);

struct GameSetup {
    // The colours in play; each is played by the computer's component.
    std::vector<board::Seat> colours{board::kAllSeats.begin(), board::kAllSeats.end()};
    // Per seat (red, green, yellow, blue); colours not in play ignore it.
    std::array<Mover, board::kSeats> movers{};
    std::uint64_t seed = 1;
    // Jump the clock to the next pending wake-up instead of stepping every
    // frame when nothing needs every frame. Same results, fewer frames.
    bool fast_clock = true;
    // A game still running after this much game time counts as not completed.
    double max_game_seconds = 36000;
};

struct GameResult {
    std::uint64_t seed = 0;
    bool completed = false;
    // Colours in finishing order; the colour left on the board comes last.
    std::vector<board::Seat> places;
    int rolls = 0;
    std::array<int, board::kSeats> rolls_by{};
    int captures = 0;
    std::array<int, board::kSeats> captures_by{};  // by the capturing colour
    double game_seconds = 0;
    std::uint64_t frames = 0;
    double wall_seconds = 0;

    std::optional<board::Seat> winner() const;
    // The same game, wall time aside.
    bool same_game(const GameResult& other) const;
};

// Plays one game from the loaded scene's first turn to its podium.
GameResult play_game(const GameSetup& setup);

// The seed of game `index` of a run started with `base`.
std::uint64_t game_seed(std::uint64_t base, int index);

struct RunOptions {
    std::vector<board::Seat> colours{board::kAllSeats.begin(), board::kAllSeats.end()};
    // Movers in order of the colours above (shorter: the rest are computer).
    std::vector<Mover> movers;
    // Game g shifts the movers by g places along the colours, so every mover
    // plays every seat equally often.
    bool rotate = false;
    int games = 1;
    std::uint64_t seed = 1;
    bool fast_clock = true;
    double max_game_seconds = 36000;
};

// The setup of game `index` of a run.
GameSetup game_setup(const RunOptions& options, int index);

struct Summary {
    int games = 0;
    int completed = 0;
    int most_colours = 0;
    std::array<int, board::kSeats> wins_by_colour{};
    std::array<int, board::kSeats> games_by_colour{};
    // By place in the turn order of the colours in play (red first).
    std::array<int, board::kSeats> wins_by_turn_position{};
    std::array<int, 2> wins_by_mover{};   // computer, random
    std::array<int, 2> seats_by_mover{};  // colour-games played by each mover
    double total_rolls = 0;
    double total_captures = 0;
    double total_game_seconds = 0;
    double total_frames = 0;
    double wall_seconds = 0;

    void add(const GameSetup& setup, const GameResult& result);
    // Human-readable lines, one fact per line.
    std::string text() const;
};

// "red,yellow" -> seats; nothing for an unknown or repeated name.
std::optional<std::vector<board::Seat>> parse_colours(const std::string& text);
std::optional<std::vector<Mover>> parse_movers(const std::string& text);
std::string result_line(int index, const GameSetup& setup, const GameResult& result);

// One result as one line of text and back, exactly (for games played in other
// processes). Decoding refuses anything malformed.
std::string encode_result(const GameResult& result);
std::optional<GameResult> decode_result(const std::string& line);

// A uniformly random legal pawn (1..4, 0 when none) for the snapshot's die
// value: a pawn that can move the full value without passing home, or on a
// six a pawn in its yard. Drawn with the generator's inclusive range(lo, hi).
template <class Random>
int random_legal_pawn(const Snapshot& s, Random& random) {
    std::array<int, board::kPawnsPerColour> legal{};
    int n = 0;
    for (int k = 0; k < board::kPawnsPerColour; ++k) {
        const PawnView& p = s.pawns[static_cast<std::size_t>(k)];
        const bool along_path = p.chance && p.target <= board::kHomeIndex;
        const bool out_of_yard = s.die == 6 && !p.out && !p.home;
        if (along_path || out_of_yard) legal[static_cast<std::size_t>(n++)] = k + 1;
    }
    if (n == 0) return 0;
    return legal[static_cast<std::size_t>(random.range(0, n - 1))];
}

}  // namespace ai
