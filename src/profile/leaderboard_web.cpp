/*
 * Posts forms to the leaderboard service and turns its JSON into a BoardReply. Requests go through
 * post, which adds the time-out and a failure log and returns the call, so query_board can attach
 * a second handler. That handler lets parse_board decide whether the caller's function runs; the
 * other requests do not look at the reply text.
 */
#include "profile/leaderboard_web.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/device.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/store.h"
#include "profile/CustomisedDataToTheDb.h"

using namespace platform;

namespace leaderboard_web {

namespace {

constexpr double kTimeout = 15;

// The id held by CustomisedDataToTheDb comes first; the device's id serves only while that one is
// empty.
std::string own_id() {
    return CustomisedDataToTheDb::Uniqueid.empty() ? Device::instance().unique_id() : CustomisedDataToTheDb::Uniqueid;
}

std::string url(const std::string& path) { return CustomisedDataToTheDb::base_address() + "/leaderboard/" + path; }

std::shared_ptr<HttpCall> post(const std::string& path, const FormFields& fields, const std::string& what) {
    auto call = HttpClient::instance().post_form(url(path), fields, kTimeout);
    call->on_done([what](const HttpCall& c) {
        const HttpResult& r = c.result();
        if (r.network_error || r.http_error) log_info("leaderboard: " + what + " failed: " + r.error);
    });
    return call;
}

// A missing key, a non-object, a boolean or a nested value gives empty text, so one odd member
// does not reject the whole reply. Fractions keep their JSON form, such as "2.5".
std::string member(const nlohmann::json& o, const char* key) {
    if (!o.is_object() || !o.contains(key)) return {};
    const auto& v = o[key];
    if (v.is_null()) return "null";
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return v.dump();
    return {};
}

}  // namespace

std::optional<profile::BoardReply> parse_board(const std::string& text) {
    // With false as the third argument a syntax error yields a discarded value instead of an
    // exception.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("player") || !j["player"].is_object()) {
        log_info("leaderboard: reply is not a board, ignored");
        return std::nullopt;
    }
    profile::BoardReply r;
    const auto& rank = j.contains("rank") ? j["rank"] : nlohmann::json();
    long long n = 0;
    if (rank.is_number_integer()) {
        n = rank.get<long long>();
    } else if (rank.is_string()) {
        const std::string s = rank.get<std::string>();
        char* end = nullptr;
        n = std::strtoll(s.c_str(), &end, 10);
        // The whole text must be used up: "12" passes and "12a" does not. Empty text needs its own
        // test, because there end already points at the terminator.
        if (s.empty() || !end || *end != '\0') {
            log_info("leaderboard: rank \"" + s + "\" is not a whole number, reply ignored");
            return std::nullopt;
        }
    } else {
        log_info("leaderboard: reply without a rank ignored");
        return std::nullopt;
    }
    // Keeps the cast to int exact. It also refuses digits too long for strtoll, which come back
    // clamped to the largest or smallest long long.
    if (n < -1000000000LL || n > 1000000000LL) return std::nullopt;
    r.rank = static_cast<int>(n);
    r.image = member(j["player"], "image");
    r.fb_id = member(j["player"], "fb_id");
    r.total_won = member(j["player"], "total_won");
    if (j.contains("board") && j["board"].is_array())
        for (const auto& row : j["board"]) {
            if (r.rows.size() >= profile::kBoardRows) break;
            r.rows.push_back({member(row, "username"), member(row, "total_won"), member(row, "image"), member(row, "fb_id")});
        }
    return r;
}

// On a failed request or an unreadable reply done is not called, so the caller's board stays as it
// was. A null owner skips the life check.
void query_board(int game_id, std::shared_ptr<Life> owner, std::function<void(const profile::BoardReply&)> done) {
    const std::string name = store().get_string("ownername");
    FormFields f{{"game_id", std::to_string(game_id)}, {"unique_id", own_id()}, {"filter", "2"}, {"username", name}};
    if (game_id == 3) {
        f.push_back({"filter", "2"});
        f.push_back({"username", name});
    }
    auto call = post("data", f, "board " + std::to_string(game_id));
    call->on_done([owner, done](const HttpCall& c) {
        const HttpResult& r = c.result();
        // The owner may be destroyed while the request is under way, so its life is checked when
        // the answer comes.
        if (r.network_error || r.http_error || (owner && !owner->alive)) return;
        if (auto reply = parse_board(r.text)) done(*reply);
    });
}

void current_request_poll() { post("currentrequest", {{"game_id", "2"}, {"unique_id", own_id()}}, "current-request poll"); }

// The result tells only whether a request was posted, not whether the service accepted it.
bool friend_request(const std::string& path, const std::string& friend_id) {
    if (friend_id.empty() || friend_id == own_id()) {
        log_info("leaderboard: " + path + " needs another player's id; not sent");
        return false;
    }
    post(path, {{"game_id", "2"}, {"unique_id", own_id()}, {"friend_id", friend_id}}, path);
    return true;
}

}  // namespace leaderboard_web
