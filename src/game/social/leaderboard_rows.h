#pragma once
// What one leaderboard shows of a reply: the player's own line and the ten
// rows. Rows the reply no longer fills are cleared, so nobody stale stays on
// the board; a row's social picture is set when its own fetch answers, and
// an answer for an older refresh, or for a row that shows someone else by
// now, is dropped.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/ui.h"
#include "game/social/web_api.h"

namespace profile {

inline constexpr std::size_t kBoardRows = web::kMaxRows;

// The screen objects of one board; unwired ones are skipped.
struct BoardView {
    platform::Ref<platform::Text> rank, total;
    platform::Ref<platform::Image> own_avatar;
    std::array<platform::Ref<platform::Text>, kBoardRows> names{}, won{};
    std::array<platform::Ref<platform::Image>, kBoardRows> avatars{}, social{};

    // Shared with the picture fetches in flight.
    struct State {
        std::uint64_t refresh = 0;
        std::array<std::string, kBoardRows> shown_fb{};
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

// Shows `reply`. With `social_pictures` (the player's own social picture is
// cached in this run) the own line and every row with a social id fetch
// their social pictures; ids that are empty or "null" are never asked for.
void show_board(BoardView& view, const web::LeaderboardReply& reply, const std::string& own_name, bool social_pictures);

}  // namespace profile
