// What the board's rows show of a reply: the rows in order, blanks past the
// reply's end, the player's own line in the row of their rank.
#include "rules/leaderboard.h"

#include <gtest/gtest.h>

#include <string>

using profile::ShownBoard;
using profile::web::BoardRow;
using profile::web::LeaderboardReply;

namespace {

// Every field comes from the row number, so a swapped or shifted row shows up. Row 2 is "p2" with
// 98 won, image "2" and "fb-2"; row 0 carries image "0". `rank` counts from zero, as the reply
// sends it.
LeaderboardReply reply_with(int rows, int rank) {
    LeaderboardReply r;
    r.image = "3";
    r.fb_id = "fb-own";
    r.total_won = "77";
    r.rank = rank;
    for (int k = 0; k < rows; ++k)
        r.rows.push_back({"p" + std::to_string(k), std::to_string(100 - k), std::to_string(k % 9), "fb-" + std::to_string(k)});
    return r;
}

// Rank 20 shows as "21" and lies past the last row, so the player's own line replaces none of the
// three rows checked here.
TEST(LeaderboardRows, RowsInOrderThenBlanks) {
    const ShownBoard b = profile::shown_board(reply_with(3, 20), "Me");
    EXPECT_EQ(b.rank, "21");
    EXPECT_EQ(b.total, "77");
    EXPECT_EQ(b.own_avatar_sprite, "avatar_3");
    EXPECT_EQ(b.own_social_id, "fb-own");
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(b.rows[k].name, "p" + std::to_string(k));
        EXPECT_EQ(b.rows[k].won, std::to_string(100 - k));
        EXPECT_EQ(b.rows[k].social_id, "fb-" + std::to_string(k));
    }
    EXPECT_EQ(b.rows[0].avatar_sprite, "avatar_default") << "image \"0\" is no avatar";
    EXPECT_EQ(b.rows[2].avatar_sprite, "avatar_2");
    for (std::size_t k = 3; k < profile::web::kMaxRows; ++k) {
        EXPECT_EQ(b.rows[k].name, "") << k;
        EXPECT_EQ(b.rows[k].won, "") << k;
        EXPECT_EQ(b.rows[k].avatar_sprite, "avatar_default") << k;
        EXPECT_EQ(b.rows[k].social_id, "") << k << ": a blank row asks for no picture";
    }
}

// With {4, 6, 6} the own line lands in row 6, past the reply's four rows, over what would be a
// blank. The largest int is a rank whose shown number, one higher, does not fit an int; it must
// match no row.
TEST(LeaderboardRows, TheOwnLineTakesTheRowOfItsRankOnlyOnTheBoard) {
    struct Case {
        int rows, rank;
        int own_row;  // -1: nowhere
    };
    const Case cases[] = {
        {10, 0, 0}, {10, 9, 9}, {10, 10, -1}, {4, 6, 6}, {10, -1, -1}, {10, 2147483647, -1},
    };
    for (const auto& c : cases) {
        const ShownBoard b = profile::shown_board(reply_with(c.rows, c.rank), "Me");
        for (int k = 0; k < static_cast<int>(profile::web::kMaxRows); ++k) {
            const bool own = k == c.own_row;
            EXPECT_EQ(b.rows[static_cast<std::size_t>(k)].name == "Me", own) << "rank " << c.rank << " row " << k;
            if (own) {
                // 77 is the reply's total_won; the reply's own row 9 would have said 91.
                EXPECT_EQ(b.rows[static_cast<std::size_t>(k)].won, "77");
            }
        }
    }
}

// Rank 30 keeps "Me" out of the last row, leaving p9 visible there.
TEST(LeaderboardRows, MoreRowsThanTheBoardHoldsAreCut) {
    const ShownBoard b = profile::shown_board(reply_with(14, 30), "Me");
    EXPECT_EQ(b.rows.size(), profile::web::kMaxRows);
    EXPECT_EQ(b.rows.back().name, "p9");
}

}  // namespace
