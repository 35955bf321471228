// The tables of online play: the game server of each room size and stake,
// and the numberings the protocol's fields use.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "rules/online_numberings.h"
#include "rules/online_servers.h"

namespace {

using board::Seat;

// A server is found by the exact pair of size and stake. Rows with port 0 expect a null pointer,
// which covers a size without servers, a stake no server takes, and negative values, so a caller
// has to test the result before reading it.
TEST(OnlineServers, EachStakeAndSizeHasItsPortAndPotAndNothingElseHasOne) {
    struct Case {
        int size, stake;
        int port;  // 0: no server
        const char* field;
        const char* pot;
    };
    const Case cases[] = {
        {2, 500, 10088, "url5_500_2p", "1000"},
        {2, 1000, 10089, "url6_1000_2p", "2000"},
        {2, 2500, 10090, "url7_2500_2p", "5000"},
        {2, 5000, 10091, "url8_5000_2p", "10000"},
        {4, 500, 10092, "url1_500_4p", "2000"},
        {4, 1000, 10093, "url2_1000_4p", "4000"},
        {4, 2500, 10094, "url3_2500_4p", "10000"},
        {4, 5000, 10095, "url4_5000_4p", "20000"},
        {5, 500, 12058, "url1_500_private", "2000"},
        {5, 1000, 12059, "url2_1000_private", "4000"},
        {5, 2500, 12060, "url3_2500_private", "10000"},
        {5, 5000, 12061, "url4_5000_private", "20000"},
        {3, 500, 0, nullptr, nullptr},
        {2, 750, 0, nullptr, nullptr},
        {4, 0, 0, nullptr, nullptr},
        {0, 0, 0, nullptr, nullptr},
        {1, 500, 0, nullptr, nullptr},
        {6, 1000, 0, nullptr, nullptr},
        {-2, 500, 0, nullptr, nullptr},
        {2, -500, 0, nullptr, nullptr},
        {4, 50000, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " players, stake " + std::to_string(c.stake));
        const online::GameServer* s = online::game_server(c.size, c.stake);
        // The null result is the whole expectation here, and the checks further down would read
        // through it.
        if (c.port == 0) {
            EXPECT_EQ(s, nullptr);
            continue;
        }
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->port, c.port);
        EXPECT_STREQ(s->field, c.field);
        EXPECT_STREQ(s->pot, c.pot);
        // The pot is the stake of every seat, a friends room seating four.
        EXPECT_EQ(std::stoi(s->pot), c.stake * (c.size == online::kFriendsRoomSize ? 4 : c.size));
    }
    // The port given here belongs to none of the rows above: the address is put together from the
    // host and port passed in.
    EXPECT_EQ(online::socket_address("10.0.0.7", 12062), "ws://10.0.0.7:12062/socket.io/?EIO=4&transport=websocket");
}

// Four numberings of the same colours that must not be mixed. Selected numbers and seat codes
// follow seat order, from 1 and from 0. Private ids and capture codes put green before red: red is
// private id 2 and capture code 1, green is 1 and 0. Each private id is one more than the capture
// code of its colour.
TEST(OnlineNumberings, EachColourInEveryNumbering) {
    struct Case {
        Seat seat;
        int selected;     // colour number
        int seat_code;
        int private_id;
        int capture_code;
    };
    const Case cases[] = {
        {Seat::red, 1, 0, 2, 1},
        {Seat::green, 2, 1, 1, 0},
        {Seat::yellow, 3, 2, 3, 2},
        {Seat::blue, 4, 3, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(board::colour(c.seat).name);
        EXPECT_EQ(online::seat_code_of_selected(c.selected), c.seat_code);
        EXPECT_EQ(online::private_seat_id(c.seat), c.private_id);
        EXPECT_EQ(online::seat_of_private_id(c.private_id), c.seat);
        EXPECT_EQ(online::seat_code_of_private_id(c.private_id), c.seat_code);
        EXPECT_EQ(online::capture_colour_code(c.seat), c.capture_code);
        EXPECT_EQ(online::seat_of_capture_code(c.capture_code), c.seat);
    }
    // What is none of the four.
    for (int bad : {0, 5, -1, 99, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(bad);
        // The fallback 0 is also red's real code, so it cannot tell a bad number from red.
        // seat_of_private_id, which gives nullopt, can.
        EXPECT_EQ(online::seat_code_of_selected(bad), 0) << "red's code for any other colour number";
        EXPECT_EQ(online::seat_of_private_id(bad), std::nullopt);
        EXPECT_EQ(online::seat_code_of_private_id(bad), 0);
    }
    // Capture codes have their own list of bad values because they start at 0: here 0 is green and
    // 4 is out of range, while private id 4 is blue.
    for (int bad : {-1, 4, 9, std::numeric_limits<int>::max()}) EXPECT_EQ(online::seat_of_capture_code(bad), std::nullopt);
}

// Pawns travel numbered from 1 in one field and from 0 in another, so the same value can mean two
// pawns: 3 is pawn 3 as a number and pawn 4 as an index. Only 1 to 3 are valid in both.
TEST(OnlineNumberings, PawnNumbersAndPawnSteps) {
    struct Number {
        int value;
        std::optional<int> from_number;  // "moving_coin": 1 to 4
        std::optional<int> from_index;   // "crossing": 0 to 3
    };
    const Number numbers[] = {
        {0, std::nullopt, 1}, {1, 1, 2}, {3, 3, 4}, {4, 4, std::nullopt}, {5, std::nullopt, std::nullopt},
        {-1, std::nullopt, std::nullopt}, {std::numeric_limits<int>::max(), std::nullopt, std::nullopt},
    };
    for (const Number& n : numbers) {
        SCOPED_TRACE(n.value);
        EXPECT_EQ(online::pawn_number(n.value), n.from_number);
        EXPECT_EQ(online::pawn_number_from_index(n.value), n.from_index);
    }
    EXPECT_EQ(online::pawn_index(4), 3);

    using Kind = online::PawnStep::Kind;
    // An empty kind means that pawn_step refuses the value altogether. That differs from
    // Kind::unknown, which is an accepted step carrying no position.
    struct Step {
        int value;
        std::optional<Kind> kind;
        int index;
    };
    const Step steps[] = {
        {-1, Kind::yard, 0}, {0, Kind::unknown, 0}, {1, Kind::path, 1}, {55, Kind::path, 55},
        {56, Kind::path, 56}, {57, std::nullopt, 0}, {-2, std::nullopt, 0}, {1000, std::nullopt, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        const auto step = online::pawn_step(s.value);
        // Has to be an ASSERT: if only one side held a value, the lines below would read an empty
        // optional.
        ASSERT_EQ(step.has_value(), s.kind.has_value());
        if (!step) continue;
        EXPECT_EQ(step->kind, *s.kind);
        EXPECT_EQ(step->index, s.index);
    }
}

}  // namespace
