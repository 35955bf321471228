// The local set-up the menu hands to the game scene, and the road from the
// title to a game against the computer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "menu/local_setup.h"
#include "platform/store.h"

using menu::Seat;

TEST(LocalSetup, LineUpsParseOrSayWhatIsWrong) {
    struct Case {
        const char* text;
        bool ok;
        menu::Lineup lineup;
    };
    // The expected seats stand in the order red, green, yellow, blue, whatever the order in the
    // text: "green=person,red=computer" gives computer, person, none, none. "human" and "bot" are
    // accepted as other words for the same seats. A single seat, a colour named twice, an unknown
    // colour and a missing value are refused.
    const Case cases[] = {
        {"green=person,red=computer", true, {Seat::computer, Seat::person, Seat::none, Seat::none}},
        {"red=human,green=bot,yellow=computer,blue=person", true,
         {Seat::person, Seat::computer, Seat::computer, Seat::person}},
        {"green=person", false, {}},
        {"green=person,green=computer", false, {}},
        {"purple=person,red=computer", false, {}},
        {"green,red=computer", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        std::string why;
        auto got = menu::parse_lineup(c.text, why);
        EXPECT_EQ(got.has_value(), c.ok) << c.text;
        if (c.ok && got) {
            EXPECT_EQ(*got, c.lineup) << c.text;
        }
        if (!c.ok) {
            EXPECT_FALSE(why.empty()) << c.text;
        }
    }
}

TEST(LocalSetup, StoringALineUpForgetsTheLastGamesSeats) {
    auto st = platform::Store::in_memory();
    // Fills all four seats first, so that the later line-ups have old entries to overwrite or
    // remove.
    menu::store_lineup(*st, {Seat::person, Seat::person, Seat::computer, Seat::computer});
    menu::store_lineup(*st, menu::computer_game());
    EXPECT_EQ(st->get_int("numberOfPlayers"), 4);
    EXPECT_EQ(st->get_int("green_is_human"), 1);
    EXPECT_EQ(st->get_int("green_is_bot"), 0);
    EXPECT_EQ(st->get_int("red_is_human"), 0);
    EXPECT_EQ(st->get_int("red_is_bot"), 1);
    menu::store_lineup(*st, menu::pass_and_play_game());
    // An unused seat loses its keys altogether instead of being set to 0.
    EXPECT_FALSE(st->has("yellow_is_present"));
    EXPECT_FALSE(st->has("blue_is_bot"));
    EXPECT_EQ(st->get_int("numberOfPlayers"), 2);
    EXPECT_EQ(st->get_int("Sound"), 1) << "sound on when never set";
}

TEST(LocalSetup, FromTheTitleToAGameAgainstTheComputer) {
    app::Driver d;
    auto run = [&](const std::string& line) { return nlohmann::json::parse(d.execute(line)); };
    run("load 0");
    run("idle 3");
    // Each tap must land on a button; stopping here names the missed step instead of failing later
    // in the wrong scene.
    ASSERT_EQ(run("tap English")["button"], true);
    ASSERT_EQ(run("tap guest")["button"], true);
    ASSERT_EQ(run("tap computer")["button"], true);
    run("run 0.1");
    EXPECT_EQ(run("time")["scene"], 1);
    // Read from the component in the game scene, which proves that the stored seats arrived there:
    // green for the person, red for the computer.
    auto turn = run("inspect dice")["components"]["playerturn"];
    EXPECT_EQ(turn["greenisingame"], true);
    EXPECT_EQ(turn["green_is_human"], 1);
    EXPECT_EQ(turn["red_is_bot"], 1);
}
