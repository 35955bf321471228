#pragma once
// The game's web service: every request the client sends, their bodies, the
// one completion rule they share and the leaderboard reply.
//
// Requests are form posts to "<web_base>/leaderboard/<endpoint>" (the
// setting "web_base", see CustomisedDataToTheDb.h). A request goes out as
// soon as it is started and lives on its own: when the component or scene
// that started it goes away first, the request still completes at the
// service; only the owner's handling of the reply is skipped.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/http.h"
#include "platform/core/object.h"
#include "rules/leaderboard.h"

namespace profile::web {

enum class Request {
    leaderboard_vs_computer,
    leaderboard_online,
    win_vs_computer,
    win_online,
    profile_upload,
    profile_upload_with_social_id,
    friend_request,
    accept_request,
    remove_friend,
    pending_requests,
    friend_list,
    current_request_poll,
};
inline constexpr int kRequestCount = 12;

// What a request is called in log lines ("online win", "friend request").
const char* describe(Request request);
// "data", "update", "updateusername", ...
const char* endpoint(Request request);
// The base address without trailing slashes.
std::string base_address();
// base_address() + "/leaderboard/" + endpoint.
std::string url(Request request);
std::string url(const char* endpoint);

// The device's unique id. Read from the device on first use, so no request
// can go out with an empty id before a web client has started.
std::string unique_id();

// The body of a request, read from the store (and the social id) now, in
// the service's field order, repeats and empty values kept. `friend_id` is
// used by the three friend requests only.
platform::FormFields fields(Request request, const std::string& friend_id = {});

// Given the reply of a request that succeeded; runs on the main thread.
using ReplyHandler = std::function<void(const std::string& reply_text)>;

// Sends the request. When the client reports it done: a network or HTTP
// error is logged and ends it; the leaderboard queries hand their reply to
// `on_reply`; the poll ends without reading it; every other request logs
// the reply text. Nothing of that runs when `owner` (a component's life
// token) is no longer alive; an empty token means no owner.
std::shared_ptr<platform::HttpCall> send(Request request, platform::FormFields body,
                                         std::shared_ptr<platform::Life> owner = {},
                                         ReplyHandler on_reply = {});

// The three friend requests (send, accept, remove) about `friend_id`: not
// sent (false, one log line) when the id is empty or the player's own.
bool send_about_friend(Request request, const std::string& friend_id, std::shared_ptr<platform::Life> owner = {});

// Each request has a time-out, so a dead service never keeps one open.
inline constexpr double kTimeoutSeconds = 15;
// How much of a reply a log line quotes.
inline constexpr std::size_t kLoggedReplyBytes = 1024;

// ---- The leaderboard reply (its fields: rules/leaderboard.h).

// Deeper nesting than this is no leaderboard: the reply is refused.
inline constexpr std::size_t kMaxNesting = 32;

// Every member read as text: strings as they are (cleaned, clean_text),
// numbers as their decimal text, null as "null", a missing member, an object
// or an array as empty text. Only the own line, "rank" and the first ten
// rows are kept, read as the text streams past. Not JSON, not an object,
// nested deeper than kMaxNesting, no "player" object, or a "rank" that is not
// a whole number from 0: nullopt (logged).
std::optional<LeaderboardReply> parse_leaderboard(const std::string& reply_text);

}  // namespace profile::web
