/*
 * Filters text for display and turns a leaderboard reply into the strings the board shows.
 * shown_board fills all ten rows in reply order first and then writes the player's own name and
 * total over the row of their rank. It takes the reply's text as it stands and does not call
 * clean_text itself.
 */
#include "rules/leaderboard.h"

#include <algorithm>

#include "rules/avatars.h"

namespace profile::web {

int avatar_number_of(const std::string& image_text) {
    if (image_text.size() == 1 && image_text[0] >= '1' && image_text[0] <= '8') return image_text[0] - '0';
    return 0;
}

std::string clean_text(std::string_view text) {
    std::string out;
    // A UTF-8 character takes at most four bytes, so this is enough for the longest result without
    // reserving the full size of an oversized input.
    out.reserve(std::min(text.size(), kMaxTextCharacters * 4));
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size() && kept < kMaxTextCharacters;) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // substr shortens the piece at the end of the text, and i moves on by the piece's real
        // size, so a cut-off last character cannot push i past the end.
        const std::string_view ch = text.substr(i, length);
        i += ch.size();
        if (lead < 0x20 || lead == 0x7F) continue;
        // U+0080..U+009F: C2 80 .. C2 9F; U+2028, U+2029: E2 80 A8, E2 80 A9.
        if (ch.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(ch[1]) <= 0x9F) continue;
        if (ch == "\xE2\x80\xA8" || ch == "\xE2\x80\xA9") continue;
        out += ch;
        ++kept;
    }
    return out;
}

}  // namespace profile::web

namespace profile {

ShownBoard shown_board(const web::LeaderboardReply& reply, const std::string& own_name) {
    ShownBoard out;
    // Widened before adding, so the largest int rank does not overflow; rank 0 is shown as "1".
    out.rank = std::to_string(static_cast<long long>(reply.rank) + 1);
    out.total = reply.total_won;
    out.own_avatar_sprite = avatar_sprite(web::avatar_number_of(reply.image));
    out.own_social_id = reply.fb_id;
    const std::size_t count = std::min(reply.rows.size(), web::kMaxRows);
    for (std::size_t k = 0; k < web::kMaxRows; ++k) {
        ShownRow& row = out.rows[k];
        if (k >= count) {
            row.avatar_sprite = avatar_sprite(0);
            continue;
        }
        const web::BoardRow& line = reply.rows[k];
        row = {line.username, line.total_won, avatar_sprite(web::avatar_number_of(line.image)), line.fb_id};
    }
    // Has to follow the loop, which would otherwise overwrite it. The picture and social id stay
    // those of the row: with rank 7 and three rows, row 7 gets the name and total beside the
    // default picture.
    if (reply.rank >= 0 && reply.rank < static_cast<int>(web::kMaxRows)) {
        out.rows[static_cast<std::size_t>(reply.rank)].name = own_name;
        out.rows[static_cast<std::size_t>(reply.rank)].won = reply.total_won;
    }
    return out;
}

}  // namespace profile
