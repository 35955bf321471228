// The board model, the set-up read, the turn order, the marking, the start-up
// with its board orientation, die placement and the game-scene support.
#include <gtest/gtest.h>

#include "rules/position_tables.h"
#include "support/game_fixture.h"
#include "game/menu/menusetresolution.h"

using board::Seat;
using testsupport::GameOptions;
using testsupport::LocalGame;
using platform::Vec3;

namespace {

using PositionTables = testsupport::GameFixture;
using SetupRead = testsupport::GameFixture;
using TurnOrder = testsupport::GameFixture;
using Marking = testsupport::GameFixture;
using Facing = testsupport::GameFixture;
using DiePlacement = testsupport::GameFixture;
using SceneSupport = testsupport::GameFixture;
using BrokenScene = testsupport::GameFixture;

// Looks a square up by its object name, inactive or not being no matter to the callers here. The
// name must exist in the scene, because the result is used without a null check.
Vec3 square(LocalGame& g, const std::string& name) { return g.engine.find_any(name)->local_position(); }

// ---------------------------------------------------------------- position tables

TEST_F(PositionTables, NamesFollowTheRingFromEachStart) {
    // One row asks for the name a colour gives to one of its own path indices. An empty name is
    // the expected answer off either end of the path.
    struct Case {
        Seat seat;
        int index;
        const char* name;
    };
    // Each colour counts from its own start, so one square has a different index per colour.
    // Taking green as offset 0, red starts 13 further on, blue 26 and yellow 39, and the ring has
    // 52 squares. Red 47 is (47 + 13) % 52 = 8, the same as green 8, which is square "9". Indices
    // 51 to 55 are the home column and 56 is the final square.
    const Case cases[] = {
        {Seat::green, 0, "greensafe"}, {Seat::red, 39, "greensafe"}, {Seat::blue, 26, "greensafe"},
        {Seat::yellow, 13, "greensafe"}, {Seat::green, 8, "9"},      {Seat::red, 47, "9"},
        {Seat::blue, 34, "9"},           {Seat::yellow, 21, "9"},    {Seat::green, 50, "51"},
        {Seat::red, 38, "52"},           {Seat::red, 50, "12"},      {Seat::blue, 50, "25"},
        {Seat::yellow, 50, "38"},        {Seat::red, 0, "redsafe"},  {Seat::blue, 0, "bluesafe"},
        {Seat::yellow, 0, "yellowsafe"}, {Seat::green, 51, "g1"},    {Seat::red, 55, "r5"},
        {Seat::yellow, 56, "yellowwin"}, {Seat::blue, 56, "bluewin"}, {Seat::green, 57, ""},
        {Seat::red, -1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board::square_name(c.seat, c.index), c.name) << board::colour(c.seat).name << " index " << c.index;
    }
}

// A colour walks 51 of the 52 ring squares, indices 0 to 50, and then turns into its home column.
// The square left out is the one index 51 would have reached: for red (51 + 13) % 52 = 12, which
// is square "13".
TEST_F(PositionTables, EachColourSkipsTheSquareBeforeItsStart) {
    const std::pair<Seat, const char*> never[] = {
        {Seat::green, "52"}, {Seat::red, "13"}, {Seat::blue, "26"}, {Seat::yellow, "39"}};
    for (auto [seat, name] : never)
        for (int i = 0; i <= 56; ++i) EXPECT_NE(board::square_name(seat, i), name) << board::colour(seat).name;
}

// Safe squares are stored as path indices, not squares, so one list serves the four colours only
// if it maps onto the same squares from each start. Green's names serve as the reference the
// others are searched for.
TEST_F(PositionTables, SafeIndicesFallOnTheSameEightSquaresForEveryColour) {
    for (int safe : board::kSafeIndices) {
        std::string green = board::square_name(Seat::green, safe);
        bool on_every_table = true;
        for (Seat s : board::kAllSeats) {
            bool found = false;
            // The match may sit at a different position in the list for another colour, so the
            // whole list is searched rather than comparing entry by entry.
            for (int other : board::kSafeIndices) found = found || board::square_name(s, other) == green;
            on_every_table = on_every_table && found;
        }
        EXPECT_TRUE(on_every_table) << green;
    }
}

// Gift squares are given as ring numbers and safe squares as path indices, so both are turned into
// names before they are compared. Green is enough for the safe side, since the test above shows
// the colours agree.
TEST_F(PositionTables, GiftSquaresAreRingSquaresAndNeverSafe) {
    for (int sq : board::kGiftRingSquares)
        for (int safe : board::kSafeIndices)
            EXPECT_NE(board::ring_square_name(sq), board::square_name(Seat::green, safe));
}

TEST_F(PositionTables, SceneTablesHoldTheSquaresPositions) {
    LocalGame& g = start("red:person green:person");
    auto& m = *g.m;
    // These lines tie the tables to the scene twice over: green's entries are compared with the
    // square objects, then the other colours' entries with green's, at indices that mean the same
    // square.
    EXPECT_EQ(m.greenpos3[0], square(g, "greensafe"));
    EXPECT_EQ(m.redpos3[39], m.greenpos3[0]);
    EXPECT_EQ(m.bluepos4[26], m.greenpos3[0]);
    EXPECT_EQ(m.yellowpos3[13], m.greenpos3[0]);
    EXPECT_EQ(m.greenpos3[8], square(g, "9"));
    EXPECT_EQ(m.redpos3[47], m.greenpos3[8]);
    EXPECT_EQ(m.bluepos4[34], m.greenpos3[8]);
    EXPECT_EQ(m.yellowpos3[21], m.greenpos3[8]);
    EXPECT_EQ(m.redpos3[38], square(g, "52"));
    // Index 56 is the last entry of a colour's path, and it has to be the centre of that colour's
    // own final square.
    for (Seat s : board::kAllSeats) EXPECT_EQ(m.table(s)[56], square(g, board::colour(s).final_name));
    // Home columns of two colours never share a square, and no two squares share a place.
    for (Seat a : board::kAllSeats) {
        for (Seat b : board::kAllSeats) {
            if (a == b) continue;
            for (int i = 51; i <= 56; ++i)
                for (int j = 51; j <= 56; ++j) EXPECT_NE(m.table(a)[i], m.table(b)[j]);
        }
    }
    // Pawns are told apart by place, so two squares at one position would make different indices
    // look alike. Each pair is compared once, with j starting after i.
    std::vector<Vec3> places;
    for (auto& name : board::all_square_names()) places.push_back(square(g, name));
    for (std::size_t i = 0; i < places.size(); ++i)
        for (std::size_t j = i + 1; j < places.size(); ++j) EXPECT_NE(places[i], places[j]);
    // The start squares: green's is the second cell from the bottom in the left lane of the bottom arm.
    EXPECT_EQ(square(g, "greensafe"), (Vec3{-100, -600, 0}));
    // The other starts are green's turned clockwise by quarter turns, (x, y) to (y, -x): (-100,
    // -600) gives (-600, 100), then (100, 600), then (600, -100).
    EXPECT_EQ(square(g, "redsafe"), (Vec3{-600, 100, 0}));
    EXPECT_EQ(square(g, "bluesafe"), (Vec3{100, 600, 0}));
    EXPECT_EQ(square(g, "yellowsafe"), (Vec3{600, -100, 0}));
}

TEST_F(PositionTables, ReadsOffTheBoardAreIgnoredWithALogLine) {
    LocalGame& g = start("red:person green:person");
    // The path ends at index 56, so 57 is the first index past it and -1, the value used for a
    // pawn in the yard, lies before it. Both give an empty result instead of reading outside the
    // table.
    EXPECT_FALSE(g.m->position(Seat::red, 57));
    EXPECT_FALSE(g.m->position(Seat::red, -1));
    EXPECT_TRUE(g.log_has("off the board"));
    EXPECT_EQ(*g.m->position(Seat::red, 56), g.m->redpos3[56]);
}

// Calling getonline again must be harmless to the tables, which are refilled with the same values
// rather than extended. What does add up is the timed image sequence: each call starts another
// one.
TEST_F(PositionTables, GetonlineRebuildsTheSameTablesAndStartsOneImageSequenceEach) {
    LocalGame& g = start("red:person green:person");
    auto before = g.m->redpos3;
    // Counted before the calls because the scene's own start may already have sequences running;
    // only the difference of two is checked.
    int running = g.m->running_sequences();
    g.m->getonline();
    g.m->getonline();
    EXPECT_EQ(g.m->redpos3, before);
    EXPECT_EQ(g.m->giftSpawn[0], square(g, "6"));
    EXPECT_EQ(g.m->giftSpawn[19], square(g, "50"));
    EXPECT_EQ(g.m->running_sequences(), running + 2);
    auto* img = g.scene.dice->get<platform::Image>();
    // Hidden by hand so that the sequence's effect can be seen. The image is still hidden after
    // 11.9 seconds and shown by 12.1, which brackets the delay without depending on the exact
    // frame.
    img->set_shown(false);
    g.run(11.9);
    EXPECT_FALSE(img->shown());
    g.run(0.2);
    EXPECT_TRUE(img->shown());
}

// ---------------------------------------------------------------- set-up read

TEST_F(SetupRead, KeysGiveInGameAndComputerFlags) {
    // Both arrays are read through seat_index, so their order has to stay red, green, yellow,
    // blue.
    struct Case {
        const char* lineup;
        std::array<bool, 4> in_game, bot;  // red, green, yellow, blue
    };
    const Case cases[] = {
        {"red:person green:person", {true, true, false, false}, {false, false, false, false}},
        {"red:person green:computer yellow:computer blue:computer", {true, true, true, true}, {false, true, true, true}},
        {"green:computer blue:person", {false, true, false, true}, {false, true, false, false}},
    };
    for (const Case& c : cases) {
        LocalGame& g = start(c.lineup);
        for (Seat s : board::kAllSeats) {
            EXPECT_EQ(g.pt->isingame(s), c.in_game[board::seat_index(s)]) << c.lineup << " " << board::colour(s).name;
            EXPECT_EQ(g.cai->isbot(s), c.bot[board::seat_index(s)]) << c.lineup << " " << board::colour(s).name;
        }
    }
}

// The computer key wins when a colour carries both marks. Blue shows the other edge: present with
// neither mark, it is in the game and is not a computer.
TEST_F(SetupRead, BothHumanAndComputerKeysMakeAComputerColour) {
    LocalGame& both = start("red:person green:person", {}, [](platform::Store& st) {
        st.set_int("yellow_is_present", 1);
        st.set_int("yellow_is_human", 1);
        st.set_int("yellow_is_bot", 1);
        st.set_int("blue_is_present", 1);
    });
    EXPECT_TRUE(both.cai->yellowisbot);
    EXPECT_TRUE(both.pt->blueisingame);
    EXPECT_FALSE(both.cai->blueisbot);
}

// Online, a stored presence of 0 or 1 sets the flag and another number leaves the flag as it was.
// Yellow starts in the game and stays in on a 2, while red drops out on a 0.
TEST_F(SetupRead, OnlinePresenceOtherThanZeroOrOneLeavesTheFlag) {
    GameOptions o;
    o.online = true;
    o.selected = 1;
    LocalGame& g = start("red:person green:person yellow:person", o);
    EXPECT_TRUE(g.pt->yellowisingame);
    g.store().set_int("yellow_is_present", 2);
    g.store().set_int("red_is_present", 0);
    // The keys were changed after the start, so the read is run again by hand. The flags do not
    // follow the store by themselves.
    g.pt->setup_read();
    EXPECT_TRUE(g.pt->yellowisingame);
    EXPECT_FALSE(g.pt->redisingame);
    // Works from the flags just read: red's pawns are switched off, and yellow's stay because its
    // flag survived the 2.
    g.pt->OnlineOtherPlayersDeactivate();
    EXPECT_FALSE(g.pawn("red1")->object().active_self());
    EXPECT_TRUE(g.pawn("yellow1")->object().active_self());
    // The online scene never has computer colours.
    for (Seat s : board::kAllSeats) EXPECT_FALSE(g.cai->isbot(s));
}

// ---------------------------------------------------------------- turn order

TEST_F(TurnOrder, FirstHandOverSkipsAbsentColours) {
    // The slot counts from 0 and the player number from 1, so on a first hand-over the player is
    // the slot plus one.
    struct Case {
        const char* lineup;
        int slot, player;
    };
    const Case cases[] = {
        {"red:person green:person", 0, 1},
        {"green:person yellow:person", 1, 2},
        {"yellow:person blue:person", 2, 3},
        {"blue:person", 3, 4},
    };
    for (const Case& c : cases) {
        LocalGame& g = start(c.lineup);
        EXPECT_EQ(g.sh->p, c.slot) << c.lineup;
        EXPECT_EQ(g.pt->player, c.player) << c.lineup;
        // Passing over absent colours does not count as handing over: with only blue present,
        // three slots are skipped and the count is still 1.
        EXPECT_EQ(g.pt->handovers(), 1) << c.lineup;
        EXPECT_TRUE(g.die_button().interactable);
    }
}

// The slot p keeps growing and is not wrapped back to 0; the colour comes from its remainder by 4.
// The caller adds one step before turn(), and turn() adds one more for each colour it has to skip.
TEST_F(TurnOrder, SkipsAndSlotArithmetic) {
    LocalGame& g = start("red:person blue:person");
    ASSERT_EQ(g.pt->player, 1);
    // From red past absent green and yellow to blue in one call: one step by the caller, two skips.
    g.sh->p += 1;
    g.pt->turn(22);
    EXPECT_EQ(g.pt->player, 4);
    EXPECT_EQ(g.sh->p, 3);
    // Blue to red: slot 4 is red.
    g.sh->p += 1;
    g.pt->turn(22);
    EXPECT_EQ(g.pt->player, 1);
    EXPECT_EQ(g.sh->p, 4);
    // A finished colour is skipped like an absent one.
    g.wc->bluewin = true;
    // From slot 4, the caller's step gives 5 (green, absent), then 6 (yellow, absent), 7 (blue,
    // finished) and 8, which is red again.
    g.sh->p += 1;
    g.pt->turn(22);
    EXPECT_EQ(g.pt->player, 1);
    EXPECT_EQ(g.sh->p, 8);
    // A negative slot hands the turn to nobody.
    int handovers = g.pt->handovers();
    // A negative slot has no colour, so the hand-over count must not change.
    g.sh->p = -3;
    g.pt->turn(22);
    EXPECT_EQ(g.pt->handovers(), handovers);
}

// With both present colours finished, no slot can be accepted. The search stops after one round of
// four, from slot 0 to slot 4, and logs a line; without that limit it would go round for good.
TEST_F(TurnOrder, NoColourInPlayTriesEachOnceAndHandsToNobody) {
    LocalGame& g = start("red:person green:person");
    g.wc->redwin = g.wc->greenwin = true;
    int handovers = g.pt->handovers();
    g.sh->p = 0;
    g.pt->turn(22);
    EXPECT_EQ(g.sh->p, 4);
    EXPECT_EQ(g.pt->handovers(), handovers);
    EXPECT_TRUE(g.log_has("no colour is left"));
}

// An empty line-up has nobody to take the first turn. The start must still return, with no
// hand-over and a stored colour count of 0.
TEST_F(TurnOrder, EmptySetupStartsNoGameAndDoesNotHang) {
    LocalGame& g = start("");
    EXPECT_EQ(g.pt->handovers(), 0);
    EXPECT_EQ(g.store().get_int("Remove"), 0);
}

TEST_F(TurnOrder, OnlineturnVibratesOnlyForServerTags) {
    // selected counts the colours from 1 and turn counts them from 0, so selected 3 with turn 2 is
    // the local player's own turn.
    struct Case {
        int selected, turn, tag;
        bool die_enabled;
        int vibrations;
    };
    // On the local turn, tags 0 and 1 vibrate and tag 14 does not, though the die is enabled for
    // each of them. On another player's turn the die stays disabled and nothing vibrates, whatever
    // the tag.
    const Case cases[] = {
        {3, 2, 0, true, 1}, {3, 2, 1, true, 1}, {3, 2, 14, true, 0}, {1, 2, 0, false, 0}, {1, 2, 14, false, 0},
    };
    for (const Case& c : cases) {
        GameOptions o;
        o.online = true;
        o.selected = c.selected;
        LocalGame& g = start("red:person green:person yellow:person blue:person", o,
                             [](platform::Store& st) { st.set_int("Vibrate", 1); });
        // The log may already hold vibrations from before the call, so the check is on the
        // difference.
        int before = g.count_log(platform::LogKind::vibration);
        // A leftover die value, set so that the reset to 0 by Onlineturn can be seen.
        g.sh->number = 4;
        g.pt->Onlineturn(c.turn, c.tag);
        EXPECT_EQ(g.sh->number, 0);
        EXPECT_EQ(g.pt->player, c.turn + 1);
        EXPECT_EQ(g.ld->ONLINETURN, c.turn);
        EXPECT_EQ(g.die_button().interactable, c.die_enabled) << c.selected << " " << c.tag;
        EXPECT_EQ(g.count_log(platform::LogKind::vibration) - before, c.vibrations) << c.selected << " " << c.tag;
    }
}

// Turn 5 belongs to no seat. The die value is still cleared and the number is still recorded in
// both places, but no colour receives the turn.
TEST_F(TurnOrder, OnlineturnOutsideTheSeatsHandsToNobody) {
    GameOptions o;
    o.online = true;
    o.selected = 1;
    LocalGame& g = start("red:person green:person", o);
    g.sh->number = 3;
    int handovers = g.pt->handovers();
    g.pt->Onlineturn(5, 0);
    EXPECT_EQ(g.sh->number, 0);
    EXPECT_EQ(g.pt->onlineturn, 5);
    EXPECT_EQ(g.ld->ONLINETURN, 5);
    EXPECT_EQ(g.pt->handovers(), handovers);
}

// ---------------------------------------------------------------- marking

TEST_F(Marking, HighlightsAndEnablesTheLegalPawns) {
    // Highlight and tap are kept as separate expectations because they are separate states: an
    // online turn can leave a pawn tappable with no highlight.
    struct Case {
        const char* what;
        std::array<int, 4> index;  // red pawns 1..4; -1 in the yard
        int die;
        std::array<bool, 4> highlighted, tappable;
    };
    // A pawn on the path may move when its index plus the die is at most 56: 53 + 3 = 56 is
    // offered, 53 + 4 = 57 is not. A pawn in the yard needs a 6, and a pawn already on 56 is not
    // offered.
    const Case cases[] = {
        {"all in yard, 3", {-1, -1, -1, -1}, 3, {false, false, false, false}, {false, false, false, false}},
        {"all in yard, 6", {-1, -1, -1, -1}, 6, {true, true, true, true}, {true, true, true, true}},
        {"53 with a 4 is beyond home", {53, -1, -1, -1}, 4, {false, false, false, false}, {false, false, false, false}},
        {"53 with a 3 reaches home", {53, -1, -1, -1}, 3, {true, false, false, false}, {true, false, false, false}},
        {"51 with a 5", {51, 10, -1, -1}, 5, {true, true, false, false}, {true, true, false, false}},
        {"home is never offered", {56, 20, -1, -1}, 6, {false, true, true, true}, {false, true, true, true}},
        {"two out with a 2", {3, 30, -1, 40}, 2, {true, true, false, true}, {true, true, false, true}},
    };
    for (const Case& c : cases) {
        // A fresh game for each row, so highlights and button states from the row before cannot
        // carry over.
        LocalGame& g = start("red:person green:person");
        for (int k = 1; k <= 4; ++k) g.place("red" + std::to_string(k), c.index[k - 1]);
        // The positions and the die value are set before the two marking calls, since the marks
        // describe that one moment and do not update when a pawn or the die changes later.
        g.sh->number = c.die;
        g.m->CheckChanceOfMovement();
        g.m->turnandnumberdecide();
        for (int k = 1; k <= 4; ++k) {
            std::string name = "red" + std::to_string(k);
            EXPECT_EQ(g.highlighted(name), c.highlighted[k - 1]) << c.what << " " << name;
            EXPECT_EQ(g.tappable(name), c.tappable[k - 1]) << c.what << " " << name;
            EXPECT_FALSE(g.tappable("green" + std::to_string(k))) << c.what;
        }
        // The mover's pawns are drawn on top, pawn 4 highest; the others below in seat order.
        EXPECT_EQ(g.pawn("red4")->object().sibling_index(), 20);
        // The sixteen pawns fill child places 5 to 20. With red to move, red1 to red4 take 17 to
        // 20; below them green1 is at 16, and blue, the last seat, reaches down to blue4 at 5.
        EXPECT_EQ(g.pawn("red1")->object().sibling_index(), 17);
        EXPECT_EQ(g.pawn("green1")->object().sibling_index(), 16);
        EXPECT_EQ(g.pawn("blue4")->object().sibling_index(), 5);
        EXPECT_TRUE(g.scene.turn_indicators[0]->active_self());
        EXPECT_FALSE(g.scene.turn_indicators[1]->active_self());
    }
}

// A computer colour picks its pawn without taps, so its pawns must not look like choices. A 6
// would let red2 to red4 leave the yard, yet they get no highlight.
TEST_F(Marking, AComputerColourIsNeverOffered) {
    LocalGame& g = start("red:computer green:person");
    g.place("red1", 53);
    // Switched on by hand to show that marking does not touch it. With red1 on 53, a 6 would reach
    // 59, so the pawn is marked not possible while its button keeps this value.
    g.button("red1").interactable = true;
    g.sh->number = 6;
    g.m->CheckChanceOfMovement();
    g.m->turnandnumberdecide();
    EXPECT_TRUE(g.m->notpossible_of(Seat::red, 1));
    EXPECT_TRUE(g.tappable("red1"));  // a computer's not-possible pawn is left as it was
    for (int k = 2; k <= 4; ++k) EXPECT_FALSE(g.highlighted("red" + std::to_string(k)));
}

// The local colour is red. On green's turn neither red's pawns nor green's may be tapped here,
// even though a 6 would let pawns of either colour move.
TEST_F(Marking, OnlineAnotherPhonesColourDisablesEverything) {
    GameOptions o;
    o.online = true;
    o.selected = 1;
    LocalGame& g = start("red:person green:person", o);
    g.place("red1", 10).place("green1", 10);
    g.pt->Onlineturn(1, 0);  // green, another phone
    g.sh->number = 6;
    g.m->CheckChanceOfMovement();
    g.m->turnandnumberdecide();
    for (const char* n : {"red1", "green1", "green2"}) {
        EXPECT_FALSE(g.tappable(n)) << n;
        EXPECT_FALSE(g.highlighted(n)) << n;
    }
    // The drawing order still follows the mover when the mover is another phone's colour: green4
    // gets the top place.
    EXPECT_EQ(g.pawn("green4")->object().sibling_index(), 20);
    // The local colour's turn begins: its pawn out of the yard is tappable without a highlight.
    g.pt->Onlineturn(0, 0);
    // Onlineturn has cleared the die, so no move has been worked out yet and nothing is
    // highlighted. Only the pawn on the path is tappable; red2 is still in the yard.
    EXPECT_TRUE(g.tappable("red1"));
    EXPECT_FALSE(g.highlighted("red1"));
    EXPECT_FALSE(g.tappable("red2"));
}

// ---------------------------------------------------------------- start-up and orientation

TEST_F(Facing, LineUpsChooseTheColourThatFacesThePerson) {
    using A = std::array<int, 4>;  // red, green, yellow, blue
    // human and bot are the stored numbers, not booleans, so a row can also try a value other than
    // 0 and 1. An empty facing means the board is not turned.
    struct Case {
        int count;
        A human, bot;
        std::optional<Seat> facing;
    };
    // A colour faces the person only when it is the one person and the computers are the exact
    // colours expected beside it. With two colours the accepted pairs are red with yellow and
    // green with blue. With three, each person colour has its own pair of computers, so red with
    // green and blue is accepted but red with yellow and blue is not.
    const Case cases[] = {
        {4, {1, 0, 0, 0}, {0, 1, 1, 1}, Seat::red},
        {4, {0, 1, 0, 0}, {1, 0, 1, 1}, Seat::green},
        {4, {0, 0, 1, 0}, {1, 1, 0, 1}, Seat::yellow},
        {4, {0, 0, 0, 1}, {1, 1, 1, 0}, Seat::blue},
        {4, {1, 1, 0, 0}, {0, 0, 1, 1}, std::nullopt},   // two people
        {4, {0, 0, 0, 0}, {1, 1, 1, 1}, std::nullopt},   // nobody
        {3, {1, 0, 0, 0}, {0, 1, 0, 1}, Seat::red},
        {3, {1, 0, 0, 0}, {0, 0, 1, 1}, std::nullopt},   // red needs green as a computer
        {3, {0, 0, 0, 1}, {1, 1, 0, 0}, Seat::blue},
        {3, {0, 1, 0, 0}, {1, 0, 1, 0}, Seat::green},
        {3, {0, 0, 1, 0}, {1, 0, 0, 1}, Seat::yellow},
        {2, {1, 0, 0, 0}, {0, 1, 0, 0}, std::nullopt},   // red pairs with yellow only
        {2, {1, 0, 0, 0}, {0, 0, 1, 0}, Seat::red},
        {2, {0, 0, 1, 0}, {1, 0, 0, 0}, Seat::yellow},
        {2, {0, 1, 0, 0}, {0, 0, 0, 1}, Seat::green},
        {2, {0, 0, 0, 1}, {0, 1, 0, 0}, Seat::blue},
        {2, {2, 0, 0, 0}, {0, 0, 1, 0}, std::nullopt},   // only 1 counts as yes
        {1, {1, 0, 0, 0}, {0, 0, 0, 0}, std::nullopt},
        {0, {0, 0, 0, 0}, {0, 0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(board::facing_colour(c.count, c.human, c.bot), c.facing)
            << "count " << c.count << " human " << c.human[0] << c.human[1] << c.human[2] << c.human[3];
}

TEST_F(Facing, RedAgainstThreeComputersTurnsTheBoard) {
    LocalGame& g = start("red:person green:computer yellow:computer blue:computer");
    auto& s = g.scene;
    EXPECT_EQ(g.cai->facing(), Seat::red);
    // The board's quarter turn is undone by the pictures on it: 90 for the board plus 270 for a
    // crown or the centre image is a full turn, and the homes' -90 gives 0.
    EXPECT_FLOAT_EQ(s.board->local_euler().z, 90);
    EXPECT_EQ(s.board->local_position(), (Vec3{-0.47f, 0, 0}));
    for (auto* c : s.crowns) EXPECT_FLOAT_EQ(c->local_euler().z, 270);
    for (auto* h : s.homes) EXPECT_FLOAT_EQ(h->local_euler().z, -90);
    EXPECT_FLOAT_EQ(s.centerImage->local_euler().z, 270);
    EXPECT_EQ(s.panels[1]->local_position(), (Vec3{509, -968, 0}));
    EXPECT_EQ(s.panels[2]->local_position(), (Vec3{509, 968, 0}));
    EXPECT_EQ(s.panels[3]->local_position(), (Vec3{-510, 978, 0}));
    EXPECT_EQ(s.panels[3]->local_euler(), (Vec3{180, 0, 180}));
    // Red's turn: the die stands bottom-left.
    EXPECT_EQ(g.pt->player, 1);
    // The die must use red's anchor as the turned layout places it. Placing the die before the
    // anchors move would leave it at the old spot.
    EXPECT_EQ(s.dice->local_position(), (Vec3{-434, -1155, 0}));
    // The rolling die is a second object and has to stand where the resting die stands, or it
    // would jump when one replaces the other.
    EXPECT_EQ(s.animateddice->local_position(), s.dice->local_position());
    // Every yard slot is the turned layout's, and a pawn's slot follows it.
    EXPECT_EQ(g.pawn("red1")->yard_slot[0], (Vec3{-541.1f, 563.8f, 0}));
    EXPECT_EQ(g.pawn("blue4")->yard_slot[0], (Vec3{568, 374, 0}));
    // Remove holds the number of colours in the game, here four.
    EXPECT_EQ(g.store().get_int("Remove"), 4);
    EXPECT_FALSE(g.store().has("calledscript"));
    EXPECT_EQ(g.sh->number, 0);
    // The computer colours' first roll is still made exactly once per hand-over.
    EXPECT_EQ(g.pt->handovers(), 1);
}

TEST_F(Facing, TurnedLayoutsTable) {
    // red_anchor is the die's place for red, blue_panel is blue's panel, and green_yard1 is the
    // first yard slot of green's first pawn. One object of each kind is sampled per row.
    struct Case {
        const char* lineup;
        float board_z, crown_z, home_z, centre_z;
        Vec3 board_at, red_anchor, blue_panel;
        Vec3 green_yard1;
    };
    // The layout depends on the facing colour and not on how many play: the yellow rows with four
    // and two colours expect the same numbers, as do the blue rows with four and three. In each
    // row the board's angle and the crown's add up to 360.
    const Case cases[] = {
        {"yellow:person red:computer green:computer blue:computer", 270, 90, 90, 90, {0.5f, 0, 0}, {230, 782, 0},
         {510, -968, 0}, {-567.5f, -374.9f, 0}},
        {"blue:person red:computer green:computer yellow:computer", 180, 180, 180, 180, {0, -0.43f, 0},
         {238, -1155, 0}, {-510, -968, 0}, {-562.5f, -391.2f, 0}},
        {"blue:person red:computer green:computer", 180, 180, 180, 180, {0, -0.43f, 0}, {238, -1155, 0},
         {-510, -968, 0}, {-562.5f, -391.2f, 0}},
        {"yellow:person red:computer", 270, 90, 90, 90, {0.5f, 0, 0}, {230, 782, 0}, {510, -968, 0},
         {-567.5f, -374.9f, 0}},
    };
    for (const Case& c : cases) {
        LocalGame& g = start(c.lineup);
        auto& s = g.scene;
        EXPECT_FLOAT_EQ(s.board->local_euler().z, c.board_z) << c.lineup;
        EXPECT_FLOAT_EQ(s.crowns[0]->local_euler().z, c.crown_z) << c.lineup;
        EXPECT_FLOAT_EQ(s.homes[2]->local_euler().z, c.home_z) << c.lineup;
        EXPECT_FLOAT_EQ(s.centerImage->local_euler().z, c.centre_z) << c.lineup;
        EXPECT_EQ(s.board->local_position(), c.board_at) << c.lineup;
        EXPECT_EQ(s.die_anchors[0]->local_position(), c.red_anchor) << c.lineup;
        EXPECT_EQ(s.panels[3]->local_position(), c.blue_panel) << c.lineup;
        EXPECT_EQ(g.pawn("green1")->yard_slot[0], c.green_yard1) << c.lineup;
        // The die went to the anchor of the colour whose turn it is.
        auto seat = *board::seat_from_number(g.pt->player);
        // Compared with the anchor rather than with fixed numbers, so the row holds whichever
        // colour got the first turn.
        EXPECT_EQ(s.dice->local_position(), s.die_anchors[board::seat_index(seat)]->local_position()) << c.lineup;
    }
}

TEST_F(Facing, ThreeColoursFacingBlueSetsTheBoardOutright) {
    LocalGame& g = start("red:computer green:computer blue:person", {}, [](platform::Store&) {});
    // A board already turned by the scene would still end at 180.
    EXPECT_EQ(g.scene.board->local_euler(), (Vec3{0, 0, 180}));
}

TEST_F(Facing, UnrecognisedLineUpsMoveNothing) {
    // The number beside each line-up is the colour count, which is stored even when the board is
    // not turned.
    const std::pair<const char*, int> lineups[] = {
        {"red:person green:person yellow:computer blue:computer", 4},
        {"red:computer green:computer yellow:computer blue:computer", 4},
        {"red:person green:computer", 2},
        {"red:person yellow:computer blue:computer", 3},
        {"green:person red:computer yellow:computer blue:computer", 4},  // green faces: nothing moves
    };
    for (auto [lineup, count] : lineups) {
        LocalGame& g = start(lineup);
        EXPECT_EQ(g.scene.board->local_euler(), (Vec3{0, 0, 0})) << lineup;
        // These are the places in the unturned layout. Panel, yard slot and board are checked
        // together because a partial turn would leave them out of step.
        EXPECT_EQ(g.scene.panels[0]->local_position(), (Vec3{-510, 968, 0})) << lineup;
        EXPECT_EQ(g.pawn("red1")->yard_slot[0], (Vec3{-555, 565, 0})) << lineup;
        EXPECT_EQ(g.store().get_int("Remove"), count) << lineup;
    }
}

// Only a presence of exactly 1 is counted, so yellow's 2 leaves the count at red and green.
TEST_F(Facing, PresenceOtherThanOneDoesNotCount) {
    LocalGame& g = start("red:person green:person", {},
                         [](platform::Store& st) { st.set_int("yellow_is_present", 2); });
    EXPECT_EQ(g.store().get_int("Remove"), 2);
}

// Online the stored count and the calledscript mark keep the values given here, 7 and 5, because
// the offline start-up that writes them does not run. The computer flag ends false even with
// red_is_bot stored as 1.
TEST_F(Facing, OnlineSceneOnlyClearsTheComputerFlags) {
    GameOptions o;
    o.online = true;
    o.selected = 2;
    LocalGame& g = start("red:person green:person", o, [](platform::Store& st) {
        st.set_int("Remove", 7);
        st.set_int("calledscript", 5);
        st.set_int("red_is_bot", 1);
    });
    EXPECT_EQ(g.store().get_int("Remove"), 7);
    EXPECT_EQ(g.store().get_int("calledscript"), 5);
    EXPECT_FALSE(g.cai->redisbot);
    EXPECT_EQ(g.scene.board->local_euler(), (Vec3{0, 0, 0}));
}

// The scene-start steps give the same game in either order. (One engine is
// current at a time, so each game runs on its own before the next is made.)
struct StartState {
    // rolls_after_2s is filled in later than the rest, after the game has run on; the other fields
    // are read straight after the start.
    int p, player, handovers, rolls_after_2s;
    bool die_enabled;
    Vec3 die;
    movement::Table red, blue;
    std::vector<Vec3> yards;
    // The defaulted comparison covers each field in turn, so a field added here joins the forward
    // and reverse check with no further change.
    bool operator==(const StartState&) const = default;
};

// Starts a line-up with its scene-start steps in the chosen order and reduces the game to a value
// that can be compared. The result holds copies, since the first game is gone by the time the
// second is made.
class StartOrder : public testsupport::GameFixture {
protected:
    StartState start_state(const char* lineup, bool reverse) {
        GameOptions o;
        o.reverse_start_order = reverse;
        LocalGame& g = start(lineup, o);
        // The initialisers follow the field order of StartState. The 0 holds the place of the roll
        // count and the last braces that of the yards, both filled below.
        StartState s{g.sh->p, g.pt->player, g.pt->handovers(), 0, g.die_button().interactable,
                     g.scene.dice->local_position(), g.m->redpos3, g.m->bluepos4, {}};
        for (Seat seat : board::kAllSeats)
            for (int k = 1; k <= 4; ++k) s.yards.push_back(g.pawn(seat, k)->yard_slot[0]);
        // Two seconds give a computer that has the first turn time to roll, so a start that set
        // off a second roll in one of the two orders would show up in the count.
        g.run(2);
        s.rolls_after_2s = g.sh->rolls();
        return s;
    }
};

TEST_F(StartOrder, ForwardAndReverseGiveTheSameState) {
    const char* lineups[] = {
        "red:person green:computer yellow:computer blue:computer",
        "red:computer green:person",
        "blue:person red:computer green:computer",
        "yellow:person red:computer green:computer blue:computer",
        "green:person yellow:person",
    };
    for (const char* lineup : lineups) {
        StartState forward = start_state(lineup, false);
        StartState reverse = start_state(lineup, true);
        EXPECT_TRUE(forward == reverse) << lineup;
        // Equal states alone would also pass if both orders handed over twice, so the count itself
        // is checked too.
        EXPECT_EQ(forward.handovers, 1) << lineup;
    }
}

// ---------------------------------------------------------------- die placement

TEST_F(DiePlacement, FollowsAnAnchorThatMoved) {
    // The anchor is moved after the start to show that the die's place is read from it at each
    // call and not remembered from the set-up.
    LocalGame& g = start("red:person green:person");
    g.scene.die_anchors[1]->set_local_position(100, 200);
    g.m->greendicepositiondecider();
    EXPECT_EQ(g.scene.dice->local_position(), (Vec3{100, 200, 0}));
    EXPECT_EQ(g.scene.animateddice->local_position(), (Vec3{100, 200, 0}));
    // Outside 1..4 the chooser leaves everything as it was.
    for (int player : {0, 5}) {
        // Players 0 and 5 lie just outside the valid numbers. Red's anchor is moved first, so a
        // chooser that fell back to red would be caught by the unchanged position.
        g.pt->player = player;
        g.scene.die_anchors[0]->set_local_position(-1, -1);
        g.m->Onlinedicepositiondecider();
        EXPECT_EQ(g.scene.dice->local_position(), (Vec3{100, 200, 0}));
    }
    // With a valid player the same call does move the die, to the anchor changed in the loop,
    // which shows that the earlier calls were refused and not simply without effect.
    g.pt->player = 1;
    g.m->Onlinedicepositiondecider();
    EXPECT_EQ(g.scene.dice->local_position(), (Vec3{-1, -1, 0}));
}

// ---------------------------------------------------------------- game-scene support

TEST_F(SceneSupport, SoundSettingMutesOrUnmutesEveryGameSound) {
    // An empty sound means that the key is not written at all, which is a different case from a
    // stored 0.
    struct Case {
        std::optional<int> sound;
        bool muted;
    };
    // The scene starts these muted; only 1 unmutes them, 0 mutes, other values leave them.
    const Case cases[] = {{1, false}, {0, true}, {2, true}, {std::nullopt, true}};
    for (const Case& c : cases) {
        LocalGame& g = start("red:person green:person", {}, [&](platform::Store& st) {
            if (c.sound) st.set_int("Sound", *c.sound);
        });
        EXPECT_EQ(g.scene.dice_sound->mute, c.muted);
        EXPECT_EQ(g.scene.hop_sound->mute, c.muted);
        EXPECT_EQ(g.scene.six_sound->mute, c.muted);
    }
}

TEST_F(SceneSupport, EachGameSceneCountsAndClearsTheOnlineDieLock) {
    // The counter is static and goes on from game to game in the same process, so the checks are
    // relative to its value here.
    int before = menusetresolution::totalPlay;
    // Set as if an online game had left the lock on. The new scene must clear it, and the tap on
    // the die below must then start a roll.
    ludoserver::isDiceInteractable = 1;
    {
        LocalGame& g = start("red:person green:person");
        EXPECT_EQ(menusetresolution::totalPlay, before + 1);
        EXPECT_EQ(ludoserver::isDiceInteractable, 0);
        g.queue_die({3});
        EXPECT_TRUE(g.tap("dice"));
        EXPECT_TRUE(g.sh->rolling());
    }
    start("red:person green:person");
    EXPECT_EQ(menusetresolution::totalPlay, before + 2);
}

// Offline the label stays empty though the store has coins. Online it shows the stored number as
// it is, minus sign included.
TEST_F(SceneSupport, CoinsShowOnlineOnly) {
    LocalGame& local = start("red:person green:person", {},
                             [](platform::Store& st) { st.set_int("earned_coins", 2500); });
    EXPECT_EQ(local.scene.coins->get<platform::Text>()->text, "");
    GameOptions o;
    o.online = true;
    o.selected = 1;
    LocalGame& online = start("red:person green:person", o,
                              [](platform::Store& st) { st.set_int("earned_coins", -40); });
    EXPECT_EQ(online.scene.coins->get<platform::Text>()->text, "-40");
}

TEST_F(SceneSupport, NewGameLoadsTheMenuAndLeavesTheStore) {
    LocalGame& g = start("red:person green:person");
    bool menu_built = false;
    // A small scene registered under number 0 takes the menu's place, so the test sees that the
    // scene was built without needing the real menu.
    g.engine.register_scene(0, [&](platform::Engine& e) {
        menu_built = true;
        e.create("menu root");
    });
    auto before = g.store().all().size();
    EXPECT_TRUE(g.tap("new game"));
    // The scene change is checked after a step of the engine, not straight after the tap.
    g.engine.step();
    EXPECT_TRUE(menu_built);
    EXPECT_EQ(g.engine.active_scene(), 0);
    // Compares the number of keys, so it shows that none was dropped or added on balance; the
    // values themselves are not looked at.
    EXPECT_EQ(g.store().all().size(), before);
}

// ---------------------------------------------------------------- a broken scene

TEST_F(BrokenScene, MissingSquaresAreNamedAndTheGameDoesNotStart) {
    GameOptions o;
    // One square of each kind is left out: a ring square, a home column square and a final square.
    o.leave_out = {"28", "g3", "yellowwin"};
    LocalGame& g = start("red:person green:person", o);
    std::string error;
    for (auto& e : platform::EventLog::instance().snapshot())
        if (e.kind == platform::LogKind::error) error += e.text;
    // The names are searched with their quotation marks, so "28" cannot be matched by digits that
    // happen to stand elsewhere in a message.
    for (const char* name : {"\"28\"", "\"g3\"", "\"yellowwin\""}) EXPECT_NE(error.find(name), std::string::npos) << name;
    EXPECT_TRUE(g.m->blocked);
    EXPECT_EQ(g.pt->handovers(), 0);
    EXPECT_FALSE(g.die_button().interactable);
    // Calls the die directly, past its disabled button, to show that the block holds in the die's
    // own logic and not only in the button.
    g.sh->click(2);
    EXPECT_FALSE(g.sh->rolling());
    g.run(3);
    EXPECT_EQ(g.sh->rolls(), 0);
}

TEST_F(BrokenScene, UnwiredReferencesAreNamed) {
    platform::EventLog::instance().set_echo(false);
    // The log is shared between tests, so errors from an earlier one would otherwise be searched
    // as well.
    platform::EventLog::instance().clear();
    platform::Engine engine;
    engine.store().set_int("red_is_present", 1);
    engine.store().set_int("green_is_present", 1);
    engine.store().set_int("red_is_human", 1);
    engine.store().set_int("green_is_human", 1);
    // Declared outside the builder so that the wiring can be cut there and the hand-over count
    // read after the load.
    scenes::LocalGameScene scene;
    engine.register_scene(1, [&](platform::Engine& e) {
        scene = scenes::build_game_scene(e);
        results::wire_results(e, scene);
        // The references are cleared after the scene is built and wired but before it is checked.
        // Cleared earlier, they could be filled in again; cleared later, the check would not
        // notice.
        scene.m->dice1position.reset();
        // Seat 0 is red and index 2 is its third pawn, hence playermovered3 in the expected
        // message.
        scene.pawns[0][2]->pawnmovement.reset();
        scenes::check_game_scene(scene);
    });
    engine.load_scene_now(1);
    std::string error;
    for (auto& e : platform::EventLog::instance().snapshot())
        if (e.kind == platform::LogKind::error) error += e.text;
    EXPECT_NE(error.find("movement.dice1position"), std::string::npos);
    EXPECT_NE(error.find("playermovered3.pawnmovement"), std::string::npos);
    EXPECT_EQ(scene.pt->handovers(), 0);
    // No expectation follows: the run passes if two seconds of frames on the half-wired scene end
    // without a crash.
    engine.run_for(2);
}

}  // namespace

// Each change of mover re-orders the sixteen pawns: the mover's on top, pawn
// 4 highest, the others below in seat order; the board's other children keep
// their places, also when something else moved a pawn in between.
TEST_F(Marking, PawnOrderFollowsEveryChangeOfMover) {
    LocalGame& g = start("red:computer green:computer yellow:computer blue:computer");
    const char* seats[4] = {"red", "green", "yellow", "blue"};
    // The pawns share this parent with other children, so reordering the pawns could also shift
    // those.
    platform::GameObject* board = g.pawn("red1")->object().parent();
    ASSERT_NE(board, nullptr);
    std::vector<std::string> others_before;
    // Places 5 to 20 belong to the pawns; what lies below or above is remembered by name and must
    // come out the same after each change.
    for (int i = 0; i < board->child_count(); ++i)
        if (i < 5 || i > 20) others_before.push_back(board->child(i)->name());
    // Takes the mover as a player number from 1. For mover 2 it expects blue4 to blue1 at 5 to 8,
    // yellow at 9 to 12, red at 13 to 16, and green1 to green4 at 17 to 20.
    auto check = [&](int mover, const std::string& when) {
        int place = 5;
        for (int s = 3; s >= 0; --s) {
            if (s == mover - 1) continue;
            for (int k = 4; k >= 1; --k)
                EXPECT_EQ(board->child(place++)->name(), seats[s] + std::to_string(k)) << when;
        }
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(board->child(16 + k)->name(), seats[mover - 1] + std::to_string(k)) << when;
        std::vector<std::string> others;
        for (int i = 0; i < board->child_count(); ++i)
            if (i < 5 || i > 20) others.push_back(board->child(i)->name());
        EXPECT_EQ(others, others_before) << when;
    };
    // The sequence goes up, back down and repeats 2, so the order has to be right from different
    // earlier orders and also when the mover stays the same.
    for (int mover : {1, 2, 3, 4, 2, 2, 1, 4}) {
        g.pt->player = mover;
        g.m->turnandnumberdecide();
        check(mover, "mover " + std::to_string(mover));
    }
    // A pawn moved by something else: the next change of mover still orders all sixteen.
    g.pawn("yellow3")->object().set_sibling_index(9);
    g.pt->player = 3;
    g.m->turnandnumberdecide();
    check(3, "after a move from outside");
    // The mover is still 3 here, so skipping the work because the mover has not changed would
    // leave red2 out of place.
    g.pawn("red2")->object().set_sibling_index(12);
    g.m->turnandnumberdecide();
    check(3, "the same mover after a move from outside");
}
