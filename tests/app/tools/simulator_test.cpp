// Whole games between computer colours through the real game scene.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/tools/simulator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

using ai::GameResult;
using ai::GameSetup;
using ai::Mover;
using board::Seat;

namespace {

// Movers pair with colours by position but are stored by seat index: {green, blue} with {random,
// computer} puts random in green's slot and computer in blue's. The list may be shorter than the
// colours, and the remaining seats then keep GameSetup's default mover. It must not be longer,
// since s.colours[i] would read past the end.
GameSetup setup_of(std::vector<Seat> colours, std::vector<Mover> movers, std::uint64_t seed, bool fast) {
    GameSetup s;
    s.colours = std::move(colours);
    for (std::size_t i = 0; i < movers.size(); ++i)
        s.movers[static_cast<std::size_t>(board::seat_index(s.colours[i]))] = movers[i];
    s.seed = seed;
    s.fast_clock = fast;
    return s;
}

struct Lineup {
    const char* name;
    std::vector<Seat> colours;
    std::vector<Mover> movers;
};

// Each name becomes the suffix of a test name, so it must be unique and hold only letters, digits
// and underscores. An empty mover list leaves the default movers in place.
const Lineup kLineups[] = {
    {"four_computers", {Seat::red, Seat::green, Seat::yellow, Seat::blue}, {}},
    {"three_computers", {Seat::red, Seat::green, Seat::yellow}, {}},
    {"two_computers", {Seat::green, Seat::blue}, {}},
    {"computer_against_random_movers",
     {Seat::red, Seat::green, Seat::yellow, Seat::blue},
     {Mover::random, Mover::computer, Mover::random, Mover::random}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Lineup. Failures then show the lineup's name rather than its raw bytes.
void PrintTo(const Lineup& l, std::ostream* os) { *os << l.name; }

class WholeGame : public ::testing::TestWithParam<Lineup> {
protected:
    void SetUp() override { platform::EventLog::instance().set_echo(false); }
};

TEST_P(WholeGame, ReachesThePodiumWithEveryColourPlaced) {
    const Lineup& l = GetParam();
    const GameResult r = ai::play_game(setup_of(l.colours, l.movers, 7, true));
    ASSERT_TRUE(r.completed) << "stopped after " << r.game_seconds << " s of game time";
    std::set<Seat> placed(r.places.begin(), r.places.end());
    // Comparing sets ignores the finishing order, which depends on the seed. A set also hides a
    // colour placed twice, which the size check on the next line catches.
    EXPECT_EQ(placed, std::set<Seat>(l.colours.begin(), l.colours.end()));
    EXPECT_EQ(r.places.size(), l.colours.size());
    // The winner alone moved four pawns 56 squares each: 224 pips, 38 rolls at the least.
    EXPECT_GE(r.rolls, 224 / 6);
    // The counts per seat are checked two ways: a seat has rolls exactly when its colour plays,
    // and together they add up to the game's total, so no roll is lost or credited to an absent
    // seat.
    int rolls = 0;
    for (Seat s : board::kAllSeats) {
        const int n = r.rolls_by[static_cast<std::size_t>(board::seat_index(s))];
        const bool plays = std::count(l.colours.begin(), l.colours.end(), s) > 0;
        EXPECT_EQ(n > 0, plays) << board::colour(s).name;
        rolls += n;
    }
    EXPECT_EQ(rolls, r.rolls);
}

// Skipping frames in which nothing is due must not change a single event.
TEST_P(WholeGame, JumpingToTheNextWakeUpPlaysTheSameGameAsEveryFrame) {
    const Lineup& l = GetParam();
    const GameResult fast = ai::play_game(setup_of(l.colours, l.movers, 11, true));
    // Lineup and seed match the run above; only the clock differs, so any difference between the
    // results comes from skipping frames.
    const GameResult fixed = ai::play_game(setup_of(l.colours, l.movers, 11, false));
    ASSERT_TRUE(fixed.completed);
    EXPECT_TRUE(fast.same_game(fixed)) << ai::result_line(0, setup_of(l.colours, l.movers, 11, true), fast) << "\n"
                                       << ai::result_line(0, setup_of(l.colours, l.movers, 11, false), fixed);
    // Without this, the comparison would also pass if the fast clock stepped through every frame
    // and skipped nothing.
    EXPECT_LT(fast.frames, fixed.frames);
}

INSTANTIATE_TEST_SUITE_P(Lineups, WholeGame, ::testing::ValuesIn(kLineups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Simulator, OneSeedPlaysTheSameGameEveryRun) {
    platform::EventLog::instance().set_echo(false);
    const auto s = setup_of({Seat::red, Seat::green, Seat::yellow, Seat::blue},
                            {Mover::computer, Mover::random, Mover::computer, Mover::random}, 99, true);
    const GameResult a = ai::play_game(s);
    // The second game runs in the same process as the first, so state left over from one game to
    // the next would show up here as a difference.
    const GameResult b = ai::play_game(s);
    EXPECT_TRUE(a.same_game(b));
    const GameResult other = ai::play_game(setup_of(s.colours, {}, 100, true));
    EXPECT_FALSE(a.same_game(other));
}

// Game g moves the mover list g seats along the colours: the computer has red in game 0, green in
// game 1, yellow in game 2, and is back on red in game 3.
TEST(Simulator, RotationPutsEveryMoverOnEverySeat) {
    ai::RunOptions o;
    o.colours = {Seat::red, Seat::green, Seat::yellow};
    o.movers = {Mover::computer, Mover::random, Mover::random};
    o.rotate = true;
    // The options are captured by reference, so clearing o.rotate further down changes what this
    // lambda returns.
    const auto mover_of = [&](int game, Seat s) {
        return ai::game_setup(o, game).movers[static_cast<std::size_t>(board::seat_index(s))];
    };
    EXPECT_EQ(mover_of(0, Seat::red), Mover::computer);
    EXPECT_EQ(mover_of(1, Seat::green), Mover::computer);
    EXPECT_EQ(mover_of(2, Seat::yellow), Mover::computer);
    EXPECT_EQ(mover_of(3, Seat::red), Mover::computer);
    EXPECT_EQ(mover_of(1, Seat::red), Mover::random);
    o.rotate = false;
    for (int g = 0; g < 3; ++g) EXPECT_EQ(mover_of(g, Seat::red), Mover::computer);
    // The seed depends on the game's number even with rotation off; otherwise a series would
    // repeat one game.
    EXPECT_NE(ai::game_setup(o, 0).seed, ai::game_setup(o, 1).seed);
}

TEST(Simulator, ParsesColourAndMoverLists) {
    EXPECT_EQ(ai::parse_colours("red,yellow"), (std::vector<Seat>{Seat::red, Seat::yellow}));
    EXPECT_EQ(ai::parse_colours("blue,green,red"), (std::vector<Seat>{Seat::blue, Seat::green, Seat::red}));
    // In turn: no colour, a single colour, a repeated one, an unknown name, an empty item, and
    // five entries.
    for (const char* bad : {"", "red", "red,red", "red,purple", "red,,yellow", "red,green,yellow,blue,red"})
        EXPECT_FALSE(ai::parse_colours(bad)) << bad;
    EXPECT_EQ(ai::parse_movers("computer,random"), (std::vector<Mover>{Mover::computer, Mover::random}));
    EXPECT_FALSE(ai::parse_movers("computer,human"));
}

// The random mover draws only among legal pawns, and reaches each of them.
TEST(RandomMover, DrawsUniformlyAmongLegalPawnsOnly) {
    struct Case {
        const char* name;
        int die;
        std::array<ai::PawnView, 4> pawns;
        std::set<int> legal;
    };
    const ai::PawnView yard{}, home{56, false, true, false, 62};
    // A pawn on the path can move if the die takes it no further than 56. With a three, 53 lands
    // exactly on 56 and may move, while 54 would reach 57 and may not.
    const auto path = [](int i, int die) { return ai::PawnView{i, true, false, i + die <= 56, i + die}; };
    // Legal pawns are numbered from 1 in array order, as 0 means that no pawn can move. In the
    // first case pawn 1 is in the yard, which a six lets out, and pawn 2 goes from 10 to 16; pawn
    // 4 would go from 53 to 59.
    const Case cases[] = {
        {"six: yard pawns and pawns on the path", 6, {yard, path(10, 6), home, path(53, 6)}, {1, 2}},
        {"three: only pawns on the path", 3, {yard, path(10, 3), path(53, 3), path(54, 3)}, {2, 3}},
        {"nothing to move", 4, {yard, yard, home, path(55, 4)}, {}},
    };
    for (const Case& c : cases) {
        ai::Snapshot s;
        s.die = c.die;
        s.pawns = c.pawns;
        platform::Random random(5);
        std::set<int> seen;
        // With two legal pawns, 200 even draws practically cannot miss one, and the fixed seed
        // makes the outcome the same on each run.
        for (int n = 0; n < 200; ++n) {
            const int k = ai::random_legal_pawn(s, random);
            if (c.legal.empty()) {
                EXPECT_EQ(k, 0) << c.name;
            } else {
                EXPECT_TRUE(c.legal.count(k)) << c.name << ": drew " << k;
                seen.insert(k);
            }
        }
        if (!c.legal.empty()) {
            EXPECT_EQ(seen, c.legal) << c.name;
        }
    }
}

}  // namespace
