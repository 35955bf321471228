#pragma once
// A leaderboard as the web service answers it, and what each of the board's
// ten rows shows of that answer: the rule the screen follows, apart from the
// pictures it fetches.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace profile::web {

struct BoardRow {
    std::string username, total_won, image, fb_id;
};

inline constexpr std::size_t kMaxRows = 10;

struct LeaderboardReply {
    // The player's own line.
    std::string image, fb_id, total_won;
    int rank = 0;  // counting from 0
    std::vector<BoardRow> rows;  // best first, at most kMaxRows
};

// The avatar picture rule of the boards: "1" .. "8" select that avatar,
// anything else the default picture. Gives 1..8, or 0 for the default.
int avatar_number_of(const std::string& image_text);

// A reply's text as the game keeps it: every control character (U+0000 to
// U+001F, U+007F to U+009F) and the line and paragraph separators dropped, so
// a name cannot break its row or carry terminal escapes into the log, and at
// most kMaxTextCharacters characters kept, a bound that only stops abuse.
// Expects valid UTF-8 (a JSON parser's strings are).
inline constexpr std::size_t kMaxTextCharacters = 1000;
std::string clean_text(std::string_view text);

}  // namespace profile::web

namespace profile {

// One row as shown. A row the reply does not fill is blank, with the default
// picture and no social id, so nobody stale stays on the board.
struct ShownRow {
    std::string name, won, avatar_sprite, social_id;
};

struct ShownBoard {
    std::string rank, total;  // the own line: rank counting from 1
    std::string own_avatar_sprite, own_social_id;
    std::array<ShownRow, web::kMaxRows> rows{};
};

// What the board shows of `reply`: the rows in order, the player's own name
// and total in the row of their rank when it is on the board.
ShownBoard shown_board(const web::LeaderboardReply& reply, const std::string& own_name);

}  // namespace profile
