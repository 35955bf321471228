/*
 * Plays a social network inside the process: a request is recorded, its reply is queued, and the
 * reply's content is worked out only on delivery. Calls with a reply callback go through
 * enqueue(), which posts to the main queue or, when scripted, keeps the reply in queue_ until
 * release() runs it. On delivery, sign-in, Graph and invitation replies first ask take_failure()
 * for a planted error, then look at the sign-in state and account. Signing out and sharing a link
 * act at once. The members have no lock, so calls and deliveries belong on one thread.
 */
#include "platform/standins/social.h"

#include <charconv>
#include <sstream>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/core/settings.h"

namespace platform {

namespace {

constexpr const char* kDefaultFriends =
    "100000000000002:Priya Shah,100000000000003:Tom Becker,100000000000004:Lena Kowalski";

// An empty part is found in every text, so a failure planted with an empty part hits the next
// reply that looks for one.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string strip_slash(const std::string& q) { return !q.empty() && q[0] == '/' ? q.substr(1) : q; }

// The picture a person without one of their own gets: one of the avatar
// drawings, always the same for the same id.
std::string default_picture(const std::string& id) {
    // Unsigned arithmetic wraps without error on long ids. Id "1" gives 49, and 49 % 8 + 1 is 2,
    // so that person gets avatar_2; results run from avatar_1 to avatar_8.
    unsigned sum = 0;
    for (unsigned char c : id) sum = sum * 31 + c;
    return "avatar_" + std::to_string(sum % 8 + 1);
}

}  // namespace

Social& Social::instance() {
    // Queued replies capture `this`, which stays valid because the one instance lives until the
    // program exits.
    static Social social;
    return social;
}

Social::Social() { reset(); }

// next_id_ is left alone, so the ids of pending replies keep rising across resets.
void Social::reset() {
    initialized_ = false;
    signed_in_ = false;
    remembered_ = false;
    scripted_ = false;
    cancel_next_login_ = false;
    own_id_.clear();
    account_ = SocialAccount{};
    pictures_.clear();
    failures_.clear();
    queue_.clear();
    requests_.clear();
    on_hide_ = nullptr;
}

// Settings are read anew on each call, so a changed setting shows in the next reply that is
// computed.
SocialAccount Social::local_account() const {
    SocialAccount a;
    a.id = Settings::get("social_id", "100000000000001");
    a.name = Settings::get("social_name", "Alex Morgan");
    a.picture = Settings::get("social_picture", "avatar_6");
    std::stringstream list(Settings::get("social_friends", kDefaultFriends));
    for (std::string entry; std::getline(list, entry, ',');) {
        auto colon = entry.find(':');
        // Entries without a colon or with an empty id are dropped: "5:Ann,:Bob,Cy" yields only
        // friend 5. The first colon splits, so a name may itself contain colons.
        if (colon == std::string::npos || colon == 0) continue;
        SocialFriend f{entry.substr(0, colon), entry.substr(colon + 1), ""};
        f.picture = default_picture(f.id);
        a.friends.push_back(std::move(f));
    }
    return a;
}

void Social::set_scripted(bool scripted) {
    scripted_ = scripted;
    // Fills in a test account only when none has an id yet, so one set before scripting was turned
    // on survives.
    if (scripted && account_.id.empty()) account_ = SocialAccount{"1001", "Test Player", "avatar_5", {}};
}

void Social::set_account(SocialAccount account) { account_ = std::move(account); }

void Social::set_remembered_sign_in(bool remembered) { remembered_ = remembered; }

// Replaces the entry of a known id, which keeps at most one picture per id in pictures_.
void Social::set_picture(const std::string& id, const std::string& sprite, int width, int height) {
    for (auto& p : pictures_)
        if (p.id == id) {
            p = {id, sprite, width, height};
            return;
        }
    pictures_.push_back({id, sprite, width, height});
}

void Social::fail_next(const std::string& part, const std::string& error) { failures_.emplace_back(part, error); }

void Social::cancel_next_login() { cancel_next_login_ = true; }

// Uses up the oldest planted failure whose part occurs in `what`. Each one serves a single reply,
// and matching happens on delivery, so a failure can still be planted after the request was made.
std::optional<std::string> Social::take_failure(const std::string& what) {
    for (auto it = failures_.begin(); it != failures_.end(); ++it) {
        if (contains(what, it->first)) {
            std::string e = it->second;
            failures_.erase(it);
            return e;
        }
    }
    return std::nullopt;
}

void Social::enqueue(std::string what, std::function<void()> deliver) {
    // The mode is read when the request is made: a reply queued while scripted still waits for
    // release() after a switch to local.
    if (!scripted_) {
        // A reply of the network arrives in a later frame, never inside the call.
        MainQueue::instance().post(std::move(deliver));
        return;
    }
    queue_.push_back({++next_id_, std::move(what), std::move(deliver)});
}

std::vector<Social::Pending> Social::pending() const {
    std::vector<Pending> out;
    for (const auto& q : queue_) out.push_back({q.id, q.what});
    return out;
}

bool Social::release(const std::string& part) {
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (!part.empty() && !contains(it->what, part)) continue;
        // The reply leaves the queue before it runs, because its callback may make new requests;
        // those add to queue_ and would invalidate the iterator.
        auto deliver = std::move(it->deliver);
        queue_.erase(it);
        deliver();
        return true;
    }
    return false;
}

// Also delivers, and counts, replies that callbacks queue along the way; it ends once the queue is
// empty.
int Social::release_all() {
    int n = 0;
    while (release()) ++n;
    return n;
}

void Social::init(std::function<void()> on_init, std::function<void(bool)> on_hide) {
    requests_.push_back("init");
    // The hide callback is in place at once, before the init reply arrives.
    on_hide_ = std::move(on_hide);
    enqueue("init", [this, on_init = std::move(on_init)] {
        initialized_ = true;
        // A remembered sign-in is restored before on_init runs, so the callback already sees
        // signed_in() and own_id().
        if (remembered_ && !signed_in_) {
            signed_in_ = true;
            own_id_ = (scripted_ ? account_ : local_account()).id;
        }
        if (on_init) on_init();
    });
}

void Social::activate_app() { requests_.push_back("activate"); }

void Social::log_in_with_read_permissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> callback) {
    // Permissions become part of the text, as in "login email", so a script can match on "login"
    // or on one permission.
    std::string what = "login";
    for (const auto& p : permissions) what += " " + p;
    requests_.push_back(what);
    enqueue(what, [this, what, callback = std::move(callback)] {
        LoginResult r;
        if (auto e = take_failure(what)) {
            r.error = *e;
        } else if (cancel_next_login_) {
            // The flag is cleared only when it is used; a planted error comes first and leaves the
            // cancellation for a later sign-in.
            cancel_next_login_ = false;
            r.cancelled = true;
        } else {
            signed_in_ = true;
            remembered_ = true;
            own_id_ = (scripted_ ? account_ : local_account()).id;
            log_info("social: signed in as " + own_id_);
        }
        if (callback) callback(r);
    });
}

// Graph replies still waiting see the signed-out state when they are delivered.
void Social::log_out() {
    requests_.push_back("logout");
    signed_in_ = false;
    remembered_ = false;
    own_id_.clear();
    log_info("social: signed out");
}

GraphResult Social::answer(const std::string& raw) const {
    GraphResult r;
    const std::string q = strip_slash(raw);
    const SocialAccount acc = scripted_ ? account_ : local_account();
    // Pictures are answered before the sign-in check, so they work signed out too.
    // "/42/picture?type=large" gives id "42" and a side of 320.
    const auto picture = q.find("/picture");
    if (picture != std::string::npos) {
        const std::string id = q.substr(0, picture);
        if (id.empty() || id == "null") {
            r.error = "(#803) Some of the aliases you requested do not exist: " + id;
            return r;
        }
        std::string sprite;
        const int side = contains(q, "type=large") ? 320 : 200;
        int width = side, height = side;
        if (id == acc.id) sprite = acc.picture;
        for (const auto& f : acc.friends)
            if (f.id == id && !f.picture.empty()) sprite = f.picture;
        // A picture from set_picture() overrides that of the account or a friend; its size counts
        // only if both numbers are non-negative, otherwise the query's square size stays.
        for (const auto& p : pictures_)
            if (p.id == id) {
                sprite = p.sprite;
                if (p.width >= 0 && p.height >= 0) width = p.width, height = p.height;
            }
        if (sprite.empty()) sprite = default_picture(id);
        r.texture = SocialTexture{sprite, width, height};
        return r;
    }
    if (!signed_in_) {
        r.error = "An active access token must be used to query information about the current user.";
        return r;
    }
    // Queries must match in full, apart from one leading slash.
    if (q == "me?fields=name") {
        r.result = {{"name", acc.name}};
    } else if (q == "me?fields=id") {
        r.result = {{"id", acc.id}};
    } else if (q == "me/friends") {
        auto data = nlohmann::json::array();
        for (const auto& f : acc.friends) data.push_back({{"name", f.name}, {"id", f.id}});
        r.result = {{"data", data}};
    } else {
        r.error = "Unknown query: " + raw;
    }
    return r;
}

void Social::graph_get(const std::string& query, std::function<void(const GraphResult&)> callback) {
    requests_.push_back(query);
    enqueue(query, [this, query, callback = std::move(callback)] {
        GraphResult r;
        // A planted error wins even while signed out, and is matched against the query as the
        // caller wrote it.
        if (auto e = take_failure(query)) {
            r.error = *e;
        } else {
            r = answer(query);
        }
        if (callback) callback(r);
    });
}

void Social::app_request(const std::string& message, const std::string& data, const std::string& title,
                         std::function<void(const AppRequestResult&)> callback) {
    requests_.push_back("apprequest " + title);
    log_event(LogKind::share, "social invitation: " + title + ": " + message + (data.empty() ? "" : " [" + data + "]"));
    // The queued text is the fixed word, without the title, so failures and releases can't pick an
    // invitation by title.
    enqueue("apprequest", [this, callback = std::move(callback)] {
        AppRequestResult r;
        if (auto e = take_failure("apprequest")) {
            r.error = *e;
        } else if (!signed_in_) {
            // An invitation made without a sign-in is reported as cancelled, with no error text.
            r.cancelled = true;
        } else {
            r.raw = R"({"request":"1","to":[]})";
        }
        if (callback) callback(r);
    });
}

void Social::share_link(const std::string& link, const std::string& title, const std::string& description) {
    requests_.push_back("share " + link);
    log_event(LogKind::share, "social share: " + title + " | " + description + " | " + link);
}

void Social::cover_game(bool covered) {
    // The callback takes whether the game is shown, the opposite of covered.
    if (on_hide_) on_hide_(!covered);
}

void Social::set_signed_in_for_test(bool signed_in, std::string own_id) {
    signed_in_ = signed_in;
    own_id_ = signed_in ? std::move(own_id) : std::string{};
    log_info(std::string("social: ") + (signed_in_ ? "signed in" : "signed out"));
}

nlohmann::ordered_json Social::command(const std::vector<std::string>& w) {
    using nlohmann::ordered_json;
    // Called after a command has acted, so the reply shows the resulting state.
    auto state = [&] {
        auto p = ordered_json::array();
        for (const auto& q : queue_) p.push_back(q.what);
        return ordered_json{{"scripted", scripted_}, {"signed_in", signed_in_}, {"own_id", own_id_}, {"pending", p}};
    };
    if (w.empty() || w[0] == "state") return state();
    if (w[0] == "script") {
        set_scripted(true);
        return state();
    }
    if (w[0] == "local") {
        set_scripted(false);
        return state();
    }
    if (w[0] == "account" && w.size() >= 3) {
        // social account ID NAME...
        std::string name;
        for (std::size_t i = 2; i < w.size(); ++i) name += (i > 2 ? " " : "") + w[i];
        // Changes the account in place, so its friends stay and an existing picture is kept.
        account_.id = w[1];
        account_.name = name;
        if (account_.picture.empty()) account_.picture = default_picture(w[1]);
        return state();
    }
    if (w[0] == "friend" && w.size() >= 3) {
        std::string name;
        for (std::size_t i = 2; i < w.size(); ++i) name += (i > 2 ? " " : "") + w[i];
        account_.friends.push_back({w[1], name, default_picture(w[1])});
        return state();
    }
    if (w[0] == "picture" && (w.size() == 3 || w.size() == 5)) {
        // social picture ID SPRITE [WIDTH HEIGHT]
        int width = -1, height = -1;
        auto whole = [](const std::string& t, int& out) {
            auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
            // The whole word must be a number: "12px" and "-5" are both refused, before any
            // picture is changed.
            return ec == std::errc{} && end == t.data() + t.size() && out >= 0;
        };
        if (w.size() == 5 && !(whole(w[3], width) && whole(w[4], height)))
            return {{"error", "social picture: WIDTH and HEIGHT are whole numbers"}};
        set_picture(w[1], w[2], width, height);
        return state();
    }
    if (w[0] == "remembered" && w.size() == 2) {
        set_remembered_sign_in(w[1] == "1");
        return state();
    }
    if (w[0] == "fail" && w.size() >= 3) {
        std::string error;
        for (std::size_t i = 2; i < w.size(); ++i) error += (i > 2 ? " " : "") + w[i];
        fail_next(w[1], error);
        return state();
    }
    if (w[0] == "release") {
        // "all" is a reserved word here, not text to search for.
        if (w.size() >= 2 && w[1] == "all") {
            int n = release_all();
            auto s = state();
            s["released"] = n;
            return s;
        }
        const bool ok = release(w.size() >= 2 ? w[1] : "");
        auto s = state();
        s["released"] = ok ? 1 : 0;
        return s;
    }
    return {{"error", "usage: social state|script|local|account ID NAME|friend ID NAME|remembered 0|1|"
                      "picture ID SPRITE [WIDTH HEIGHT]|fail PART ERROR|release [PART|all]"}};
}

}  // namespace platform
