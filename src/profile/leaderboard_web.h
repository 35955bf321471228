#pragma once
// A minimal client of the web service's leaderboard and friend requests, for
// the leaderboard screen until it folds into the web client
// (CustomisedDataToTheDb). Form posts to "<web_base>/leaderboard/<path>",
// with a time-out; a failure is logged and changes nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/object.h"
#include "profile/leaderboard_rows.h"

namespace leaderboard_web {

// "game_id" 2: wins against the computer; 3: online wins.
void query_board(int game_id, std::shared_ptr<platform::Life> owner, std::function<void(const profile::BoardReply&)> done);
// Every member as text (null as "null"); not JSON, no "player", or a rank that
// is not a whole number: nullopt.
std::optional<profile::BoardReply> parse_board(const std::string& text);
void current_request_poll();
// "sendrequest", "confirm" or "remove" about another player; an empty id or
// the player's own is never sent.
bool friend_request(const std::string& path, const std::string& friend_id);

}  // namespace leaderboard_web
