/*
 * Builds the leaderboard service's requests, sends them as form posts and turns a leaderboard
 * answer into a LeaderboardReply. A Request value picks its endpoint, log name and body; send()
 * posts the body and, when the answer comes, drops it if the owner has gone, hands leaderboard
 * text to the caller's handler and at most logs the others. parse_leaderboard() runs a streaming
 * reader over that text: the JSON library calls it for each key, value and bracket, and its stack
 * of frames tells which text, row or rank a value belongs to.
 */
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

// info() uses the enum's value as the index and does not search by `request`, so the entries must
// stand in the order of the Request enum. A new request needs its entry at the matching place, or
// it and those after it get another request's endpoint.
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

// A member's text as the game reads it: strings as they are, numbers as their
// decimal text, null as "null". Objects and arrays are no text: they read as
// empty and are never serialised, however deep they go.
std::string float_text(double d) {
    // 12.0 is the number 12, as the service's own language would print it.
    if (d == static_cast<double>(static_cast<long long>(d)) && d > -1e15 && d < 1e15)
        return std::to_string(static_cast<long long>(d));
    // A number with a fraction keeps it: 2.5 reads as "2.5".
    return Json(d).dump();
}

// The leaderboard reply read as it streams past, keeping only what the
// board shows: the own line, "rank" and the first ten rows' four members.
// Nothing else is built, so a reply costs about its own size whatever it
// holds, and nesting deeper than kMaxNesting ends the parse. Repeated
// members count as a parsed document would have them: the last one wins.
class LeaderboardReader {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // The parser itself reports only success or failure, so the reader keeps the reason here for
    // parse_leaderboard() to log.
    enum class Refusal { none, not_json, not_object, too_deep };

    bool null() { return scalar("null", std::nullopt); }
    bool boolean(bool b) { return scalar(b ? "true" : "false", std::nullopt); }
    // A negative number still has its text, but as_rank() gives it no rank.
    bool number_integer(number_integer_t v) { return scalar(std::to_string(v), as_rank(v)); }
    bool number_unsigned(number_unsigned_t v) {
        // The bound is tested while the value is still unsigned, before the cast to a signed type.
        // 5000000000 keeps its text but is no rank.
        return scalar(std::to_string(v), v <= static_cast<number_unsigned_t>(INT_MAX) ? as_rank(static_cast<long long>(v))
                                                                                      : std::nullopt);
    }
    // A number written with a fraction is never a rank, even a whole one: 12.0 reads as the text
    // "12" yet gives no rank.
    bool number_float(number_float_t v, const string_t&) { return scalar(float_text(v), std::nullopt); }
    bool string(string_t& v) {
        int value = 0;
        const char* end = v.data() + v.size();
        auto [ptr, ec] = std::from_chars(v.data(), end, value);
        // The digits must fill the whole string: "7" is rank 7, while "7th", " 7", an empty string
        // and a number too large for int give none.
        const bool whole = !v.empty() && ec == std::errc{} && ptr == end;
        return scalar(v, whole ? as_rank(value) : std::nullopt);
    }
    bool binary(binary_t&) { return scalar("", std::nullopt); }

    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(string_t& k) {
        // A key comes only inside an object, whose frame start_object() has already pushed, so the
        // stack is not empty here.
        frames_.back().member = member_of(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        // A reason noted earlier is kept, so the log names the first cause.
        if (refusal_ == Refusal::none) refusal_ = Refusal::not_json;
        return false;
    }

    Refusal refusal() const { return refusal_; }
    bool has_player() const { return player_is_object_; }
    // A whole number from 0, as text or a number; nullopt for anything else or none.
    std::optional<int> rank() const { return rank_; }
    // Moves the reply out, so it is called once and last. The rank is not in it: that stays in
    // rank_ until parse_leaderboard() copies it over.
    LeaderboardReply take() { return std::move(reply_); }

private:
    // What an open object or array is to the game. Inside an ignored one nothing is kept, and
    // whatever opens within it is ignored too, because the tests for player, board and rank look
    // only at the root's members.
    enum class Role { root, player, board, row, ignored };
    enum class Member { other, player, board, rank, image, fb_id, total_won, username };
    struct Frame {
        bool object;
        Role role;
        Member member = Member::other;  // whose value comes next (objects)
    };

    static Member member_of(std::string_view k) {
        static constexpr std::pair<std::string_view, Member> kMembers[] = {
            {"player", Member::player}, {"board", Member::board},         {"rank", Member::rank},
            {"image", Member::image},   {"fb_id", Member::fb_id},         {"total_won", Member::total_won},
            {"username", Member::username},
        };
        for (const auto& [name, m] : kMembers)
            if (k == name) return m;
        return Member::other;
    }

    static std::optional<int> as_rank(long long v) {
        if (v < 0 || v > INT_MAX) return std::nullopt;
        return static_cast<int>(v);
    }

    // The text a value here fills, if the game keeps it.
    std::string* text_target() {
        if (frames_.empty()) return nullptr;
        const Frame& f = frames_.back();
        if (f.role == Role::player) {
            switch (f.member) {
                case Member::image: return &reply_.image;
                case Member::fb_id: return &reply_.fb_id;
                case Member::total_won: return &reply_.total_won;
                default: return nullptr;
            }
        }
        // A frame gets the row role only after add_row() has succeeded, and no other row can be
        // added while that frame is open, so the last row is the one being read.
        if (f.role == Role::row && !reply_.rows.empty()) {
            BoardRow& row = reply_.rows.back();
            switch (f.member) {
                case Member::username: return &row.username;
                case Member::total_won: return &row.total_won;
                case Member::image: return &row.image;
                case Member::fb_id: return &row.fb_id;
                default: return nullptr;
            }
        }
        return nullptr;
    }

    bool at_root_member(Member m) const {
        // One frame means only the root object is open, so a "rank" inside the player or a row is
        // not taken for the reply's rank.
        return frames_.size() == 1 && frames_.back().member == m;
    }
    bool in_board() const { return !frames_.empty() && frames_.back().role == Role::board; }

    // Any element of the board is a row: one that is not an object has empty texts.
    bool add_row() {
        // Elements past the limit are still parsed but leave no trace. The false result matters to
        // open(): it keeps the extra object from getting the row role, in which its members would
        // overwrite the last kept row.
        if (reply_.rows.size() >= kMaxRows) return false;
        reply_.rows.emplace_back();
        return true;
    }

    // Takes each value that is not an object or array. `rank` is the value as a whole number, if
    // it is one, and counts only for the root's "rank", where an unusable value also wipes an
    // earlier good one: 3 followed by "x" leaves no rank.
    bool scalar(std::string_view text, std::optional<int> rank) {
        // With no frame open the value is the whole document, such as a bare 5, and the parse
        // ends.
        if (frames_.empty()) {
            refusal_ = Refusal::not_object;
            return false;
        }
        if (std::string* target = text_target()) *target = profile::web::clean_text(text);
        if (at_root_member(Member::rank)) rank_ = rank;
        if (in_board()) add_row();
        end_value();
        return true;
    }

    bool open(bool object) {
        // Tested before the push, so at most kMaxNesting frames are ever open, the root included.
        if (frames_.size() >= kMaxNesting) {
            refusal_ = Refusal::too_deep;
            return false;
        }
        if (frames_.empty()) {
            if (!object) {
                refusal_ = Refusal::not_object;
                return false;
            }
            frames_.push_back({true, Role::root});
            return true;
        }
        Role role = Role::ignored;
        if (std::string* target = text_target()) target->clear();  // an object or array is no text
        if (at_root_member(Member::player)) {
            // An array under "player" leaves this false, and parse_leaderboard() then refuses the
            // reply.
            player_is_object_ = object;
            // A second "player" object starts from empty texts; otherwise a member it lacks would
            // keep the first one's value.
            reply_.image.clear();
            reply_.fb_id.clear();
            reply_.total_won.clear();
            if (object) role = Role::player;
        } else if (at_root_member(Member::board)) {
            // Rows of an earlier "board" go as well. A board that is an object instead of an array
            // gives no rows.
            reply_.rows.clear();
            if (!object) role = Role::board;
        } else if (at_root_member(Member::rank)) {
            rank_.reset();
        } else if (in_board()) {
            // An array as an element takes up a row with empty texts, and its contents are
            // ignored.
            if (add_row() && object) role = Role::row;
        }
        // Pushed last, because the tests above ask the enclosing frame which member this value
        // belongs to.
        frames_.push_back({object, role});
        return true;
    }

    bool close() {
        // The closed object or array was itself a value of the frame below, so that frame is the
        // one end_value() now resets.
        frames_.pop_back();
        end_value();
        return true;
    }

    // After a member's value its object waits for the next key.
    void end_value() {
        if (!frames_.empty() && frames_.back().object) frames_.back().member = Member::other;
    }

    std::vector<Frame> frames_;
    LeaderboardReply reply_;
    bool player_is_object_ = false;
    std::optional<int> rank_;
    Refusal refusal_ = Refusal::none;
};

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

// Reads the store at each call, so a body carries the name, avatar and coins of that moment and
// should be built just before sending. `friend_id` goes only into the three requests about one
// friend.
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

// Posts `body` and deals with the answer in the order owner, failure, kind of request. `on_reply`
// runs only for the two leaderboard queries and only on success, so a caller that waits for it
// must allow for its never coming.
std::shared_ptr<HttpCall> send(Request request, FormFields body, std::shared_ptr<Life> owner, ReplyHandler on_reply) {
    auto call = HttpClient::instance().post_form(url(request), body, kTimeoutSeconds);
    // An expired weak pointer looks the same as one made from no owner at all. This flag tells
    // them apart: a call sent without an owner is always handled, one whose owner has gone is not.
    const bool owned = owner != nullptr;
    // The callback holds the owner weakly, so a request under way does not keep it alive.
    std::weak_ptr<Life> weak_owner = owner;
    call->on_done([request, owned, weak_owner, on_reply = std::move(on_reply)](const HttpCall& done) {
        if (owned) {
            auto life = weak_owner.lock();
            // Both are needed: the Life may be destroyed, or still be held somewhere after `alive`
            // was cleared.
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
        // A successful poll leaves no log line; a failed one was logged above like the other
        // requests.
        if (request == Request::current_request_poll) return;
        // Only a bounded part of the reply goes into the log, however long the service's answer
        // is.
        log_info(std::string("leaderboard: ") + describe(request) + " report: " + bounded_prefix(r.text, kLoggedReplyBytes));
    });
    return call;
}

bool send_about_friend(Request request, const std::string& friend_id, std::shared_ptr<Life> owner) {
    // Refuses an empty id and the player's own, so a request about a friend names somebody else.
    if (friend_id.empty() || friend_id == unique_id()) {
        log_info(std::string("leaderboard: ") + describe(request) + " needs another player's id; not sent");
        return false;
    }
    send(request, fields(request, friend_id), std::move(owner));
    // True says the request was handed over, not that the service accepted it; the outcome shows
    // only in the log.
    return true;
}

// Gives a reply only when the text is a JSON object with a "player" object and a usable rank; the
// board may be absent. For {"player":{"image":"3"},"rank":"7","board":[{"username":"Ann"},5]} the
// result has rank 7, the player's image and two rows, the second with empty texts because 5 is no
// object.
std::optional<LeaderboardReply> parse_leaderboard(const std::string& reply_text) {
    LeaderboardReader reader;
    bool parsed = false;
    try {
        parsed = Json::sax_parse(reply_text, &reader);
    } catch (const std::exception& e) {
        // An exception during the parse ends as nullopt, like the refusals below, and does not
        // reach the caller.
        log_info(std::string("web: leaderboard reply could not be read (") + e.what() + "), ignored");
        return std::nullopt;
    }
    // Looked at before `parsed`, since a refusal also makes the parse fail and would otherwise
    // lose its own log line.
    switch (reader.refusal()) {
        case LeaderboardReader::Refusal::too_deep:
            log_info("web: leaderboard reply nested deeper than " + std::to_string(kMaxNesting) + " levels, ignored");
            return std::nullopt;
        case LeaderboardReader::Refusal::not_json:
        case LeaderboardReader::Refusal::not_object:
            log_info("web: leaderboard reply is not a JSON object, ignored");
            return std::nullopt;
        case LeaderboardReader::Refusal::none: break;
    }
    if (!parsed) {
        log_info("web: leaderboard reply is not a JSON object, ignored");
        return std::nullopt;
    }
    if (!reader.has_player()) {
        log_info("web: leaderboard reply without \"player\", ignored");
        return std::nullopt;
    }
    const auto rank = reader.rank();
    // Without a rank the whole reply is dropped, even if its rows were read well. Rank 0 passes,
    // because the test asks whether there is a value and not whether it is zero.
    if (!rank) {
        log_info("web: leaderboard reply whose rank is not a whole number from 0, ignored");
        return std::nullopt;
    }
    LeaderboardReply out = reader.take();
    out.rank = *rank;
    return out;
}

}  // namespace profile::web
