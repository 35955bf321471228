// Who the local game's panels name, from the line-up: tables of line-ups
// with what each of the four seats must show, then the captions and pictures
// that go with it.
#include <gtest/gtest.h>

#include <string>

#include "rules/seat_display.h"

using board::Seat;
using board::SeatShows;

namespace {

// One letter a seat, red green yellow blue: 'P' a person, 'C' the computer,
// '-' out of the game, 'c' out of the game with a computer flag left over.
board::LineUp line_up(const std::string& seats) {
    board::LineUp out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = {seats[i] == 'P' || seats[i] == 'C', seats[i] != 'P'};
    return out;
}

// 'Y' you, 'P' a person, 'C' the computer, '-' nobody.
char letter(SeatShows s) {
    switch (s) {
        case SeatShows::you: return 'Y';
        case SeatShows::person: return 'P';
        case SeatShows::computer: return 'C';
        case SeatShows::nobody: return '-';
    }
    return '?';
}

TEST(SeatShows, FollowsTheLineUp) {
    struct Case {
        const char* seats;
        const char* shows;
    };
    const Case cases[] = {
        {"P---", "Y---"},  // alone at the table
        {"PC--", "YC--"},  // against the computer: still "You"
        {"CCCP", "CCCY"},
        {"P-P-", "P-P-"},  // two people: each is named by colour
        {"PPCC", "PPCC"},
        {"PPPP", "PPPP"},
        {"CCCC", "CCCC"},  // no person: nobody is "You"
        {"Pc--", "Y---"},  // an absent seat neither shows nor counts, whatever its flag
        {"P-cP", "P--P"},
        {"----", "----"},
    };
    for (const Case& c : cases) {
        const board::LineUp seats = line_up(c.seats);
        std::string shows;
        for (Seat seat : board::kAllSeats) shows += letter(board::seat_shows(seats, seat));
        EXPECT_EQ(shows, c.shows) << "line-up " << c.seats;
    }
}

TEST(SeatShows, CaptionsAndPictures) {
    struct Case {
        SeatShows shows;
        Seat seat;
        int chosen_picture;
        const char* own_social;  // the cached social picture, "" when none
        const char* caption;
        const char* picture;
    };
    const Case cases[] = {
        {SeatShows::you, Seat::red, 5, "", "You", "avatar_5"},
        {SeatShows::person, Seat::red, 5, "", "Red", "avatar_5"},
        {SeatShows::person, Seat::green, 1, "", "Green", "avatar_1"},
        {SeatShows::person, Seat::yellow, 8, "", "Yellow", "avatar_8"},
        // A choice out of range shows the default picture, as the podium does.
        {SeatShows::person, Seat::blue, 0, "", "Blue", "avatar_default"},
        {SeatShows::you, Seat::yellow, 9, "", "You", "avatar_default"},
        {SeatShows::person, Seat::green, -1, "", "Green", "avatar_default"},
        // The player's own seat without a choice shows the cached social picture ...
        {SeatShows::you, Seat::green, 0, "fb_picture_7", "You", "fb_picture_7"},
        {SeatShows::you, Seat::green, 9, "fb_picture_7", "You", "fb_picture_7"},
        // ... but a chosen picture stands, and no other seat takes the player's.
        {SeatShows::you, Seat::green, 4, "fb_picture_7", "You", "avatar_4"},
        {SeatShows::person, Seat::green, 0, "fb_picture_7", "Green", "avatar_default"},
        // The computer is the robot whatever picture the seat once chose.
        {SeatShows::computer, Seat::green, 3, "fb_picture_7", "Computer", "avatar_bot"},
        {SeatShows::computer, Seat::blue, 0, "", "Computer", "avatar_bot"},
        {SeatShows::nobody, Seat::red, 0, "", "", "avatar_default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(board::colour(c.seat).name) + " " + letter(c.shows) + " " +
                     std::to_string(c.chosen_picture) + " " + c.own_social);
        EXPECT_EQ(board::seat_caption(c.shows, c.seat), c.caption);
        EXPECT_EQ(board::seat_picture(c.shows, c.chosen_picture, c.own_social), c.picture);
        EXPECT_EQ(board::shows_own_social_picture(c.shows, c.chosen_picture, c.own_social),
                  std::string(c.picture) == c.own_social);
    }
}

}  // namespace
