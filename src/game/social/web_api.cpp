#include "game/social/web_api.h"

#include <array>
#include <charconv>
#include <climits>

#include <nlohmann/json.hpp>

#include "platform/services/device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/services/store.h"
#include "game/social/FacebookScript.h"

using namespace platform;

namespace profile::web {

namespace {

struct RequestInfo {
    Request request;
    const char* endpoint;
    const char* what;
};

constexpr std::array<RequestInfo, kRequestCount> kRequests{{
    {Request::leaderboard_vs_computer, "data", "leaderboard query vs computer"},
    {Request::leaderboard_online, "data", "leaderboard query online"},
    {Request::win_vs_computer, "update", "win vs computer"},
    {Request::win_online, "update", "online win"},
    {Request::profile_upload, "updateusername", "profile upload"},
    {Request::profile_upload_with_social_id, "updateusername", "profile upload with social id"},
    {Request::friend_request, "sendrequest", "friend request"},
    {Request::accept_request, "confirm", "accept request"},
    {Request::remove_friend, "remove", "remove friend"},
    {Request::pending_requests, "pendingrequest", "pending requests"},
    {Request::friend_list, "friendlist", "friend list"},
    {Request::current_request_poll, "currentrequest", "current request poll"},
}};

const RequestInfo& info(Request request) { return kRequests[static_cast<std::size_t>(request)]; }

bool is_leaderboard(Request r) { return r == Request::leaderboard_vs_computer || r == Request::leaderboard_online; }

using Json = nlohmann::json;

std::string as_text(const Json* value) {
    if (value == nullptr) return {};
    if (value->is_string()) return value->get<std::string>();
    if (value->is_null()) return "null";
    if (value->is_number_integer() || value->is_number_unsigned()) return value->dump();
    if (value->is_number_float()) {
        // 12.0 is the number 12, as the service's own language would print it.
        const double d = value->get<double>();
        if (d == static_cast<double>(static_cast<long long>(d)) && d > -1e15 && d < 1e15)
            return std::to_string(static_cast<long long>(d));
        return value->dump();
    }
    if (value->is_boolean()) return value->get<bool>() ? "true" : "false";
    return value->dump();
}

const Json* member(const Json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

std::optional<int> whole_number(const Json* value) {
    if (value == nullptr) return std::nullopt;
    if (value->is_number_integer()) {
        const auto v = value->get<long long>();
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value->is_number_unsigned()) {
        const auto v = value->get<unsigned long long>();
        if (v > static_cast<unsigned long long>(INT_MAX)) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value->is_string()) {
        const std::string& s = value->get_ref<const std::string&>();
        int out = 0;
        const char* end = s.data() + s.size();
        auto [ptr, ec] = std::from_chars(s.data(), end, out);
        if (s.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
        return out;
    }
    return std::nullopt;
}

}  // namespace

const char* describe(Request request) { return info(request).what; }
const char* endpoint(Request request) { return info(request).endpoint; }

std::string base_address() {
    std::string base = Settings::get("web_base", "http://127.0.0.1:8087");
    // "http://host/" and "http://host" must give the same endpoints.
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::string url(const char* endpoint_name) { return base_address() + "/leaderboard/" + endpoint_name; }
std::string url(Request request) { return url(endpoint(request)); }

std::string unique_id() { return Device::instance().unique_id(); }

FormFields fields(Request request, const std::string& friend_id) {
    Store& s = store();
    const std::string id = unique_id();
    const std::string name = s.get_string("ownername");
    const std::string image = std::to_string(s.get_int("avatarselectedis"));
    const std::string chips = std::to_string(s.get_int("earned_coins"));
    switch (request) {
        case Request::leaderboard_vs_computer:
            return {{"game_id", "2"}, {"unique_id", id}, {"filter", "2"}, {"username", name}};
        case Request::leaderboard_online:
            return {{"game_id", "3"}, {"unique_id", id},       {"filter", "2"},
                    {"username", name}, {"filter", "2"}, {"username", name}};
        case Request::win_vs_computer:
            return {{"game_id", "2"}, {"unique_id", id}, {"username", name},
                    {"image", image}, {"chips", chips},  {"won", "1"}};
        case Request::win_online:
            return {{"game_id", "3"}, {"unique_id", id}, {"username", name}, {"chips", chips},
                    {"image", image}, {"exp", "1"},      {"won", "1"},       {"image", image}};
        case Request::profile_upload:
            return {{"unique_id", id}, {"username", name}, {"image", image}};
        case Request::profile_upload_with_social_id:
            return {{"unique_id", id}, {"username", name}, {"image", image}, {"fb_id", FacebookScript::player_id_info}};
        case Request::friend_request:
        case Request::accept_request:
        case Request::remove_friend:
            return {{"game_id", "2"}, {"unique_id", id}, {"friend_id", friend_id}};
        case Request::pending_requests:
        case Request::friend_list:
        case Request::current_request_poll:
            return {{"game_id", "2"}, {"unique_id", id}};
    }
    return {};
}

std::shared_ptr<HttpCall> send(Request request, FormFields body, std::shared_ptr<Life> owner, ReplyHandler on_reply) {
    auto call = HttpClient::instance().post_form(url(request), body, kTimeoutSeconds);
    const bool owned = owner != nullptr;
    std::weak_ptr<Life> weak_owner = owner;
    call->on_done([request, owned, weak_owner, on_reply = std::move(on_reply)](const HttpCall& done) {
        if (owned) {
            auto life = weak_owner.lock();
            if (!life || !life->alive) {
                log_info(std::string("leaderboard: ") + describe(request) + " done after its owner went; reply not handled");
                return;
            }
        }
        const HttpResult& r = done.result();
        if (r.network_error || r.http_error) {
            log_info(std::string("leaderboard: ") + describe(request) + " report failed: " + r.error);
            return;
        }
        if (is_leaderboard(request)) {
            if (on_reply) on_reply(r.text);
            return;
        }
        if (request == Request::current_request_poll) return;
        log_info(std::string("leaderboard: ") + describe(request) + " report: " + r.text);
    });
    return call;
}

bool send_about_friend(Request request, const std::string& friend_id, std::shared_ptr<Life> owner) {
    if (friend_id.empty() || friend_id == unique_id()) {
        log_info(std::string("leaderboard: ") + describe(request) + " needs another player's id; not sent");
        return false;
    }
    send(request, fields(request, friend_id), std::move(owner));
    return true;
}

std::optional<LeaderboardReply> parse_leaderboard(const std::string& reply_text) {
    Json doc = Json::parse(reply_text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log_info("web: leaderboard reply is not a JSON object, ignored");
        return std::nullopt;
    }
    const Json* player = member(doc, "player");
    if (player == nullptr || !player->is_object()) {
        log_info("web: leaderboard reply without \"player\", ignored");
        return std::nullopt;
    }
    const auto rank = whole_number(member(doc, "rank"));
    if (!rank) {
        log_info("web: leaderboard reply whose rank is not a whole number, ignored");
        return std::nullopt;
    }
    LeaderboardReply out;
    out.rank = *rank;
    out.image = as_text(member(*player, "image"));
    out.fb_id = as_text(member(*player, "fb_id"));
    out.total_won = as_text(member(*player, "total_won"));
    if (const Json* board = member(doc, "board"); board && board->is_array()) {
        for (const Json& row : *board) {
            if (out.rows.size() == kMaxRows) break;
            out.rows.push_back({as_text(member(row, "username")), as_text(member(row, "total_won")),
                                as_text(member(row, "image")), as_text(member(row, "fb_id"))});
        }
    }
    return out;
}

}  // namespace profile::web
