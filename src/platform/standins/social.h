#pragma once
// The social network, as the game reaches it: our own small layer with the
// calls a phone SDK offers (initialise, sign in and out, Graph queries,
// invitations, link sharing), answered by a network we run ourselves.
//
// Two ways to answer:
// - local (the default): one configured account (settings "social_name",
//   "social_id", "social_picture", "social_friends") signs in at once, and
//   every reply reaches the game at the start of the next frame;
// - scripted (tests and driver scripts): accounts, friends, pictures and
//   errors are set by the script, and every reply waits in a queue until the
//   script releases it, in any order.
// Replies always run on the main thread. A reply is computed when it is
// released, so a script can change the network between request and reply.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// What a picture query gives back: the picture to show and its pixel size.
struct SocialTexture {
    std::string sprite;
    int width = 0;
    int height = 0;
};

struct GraphResult {
    std::string error;         // empty: success
    nlohmann::json result;     // the reply's dictionary ("name", "id", "data": [...])
    std::optional<SocialTexture> texture;
};

struct LoginResult {
    std::string error;  // empty: signed in
    bool cancelled = false;
};

struct AppRequestResult {
    bool cancelled = false;
    std::string error;
    std::string raw;
};

struct SocialFriend {
    std::string id, name, picture;
};

struct SocialAccount {
    std::string id, name, picture;
    std::vector<SocialFriend> friends;
};

class Social {
public:
    static Social& instance();

    // ---- what the game calls (main thread)
    bool initialized() const { return initialized_; }
    void init(std::function<void()> on_init, std::function<void(bool game_shown)> on_hide);
    void activate_app();
    bool signed_in() const { return signed_in_; }
    // The player's own id on the network; empty while signed out.
    const std::string& own_id() const { return own_id_; }
    void log_in_with_read_permissions(const std::vector<std::string>& permissions,
                                      std::function<void(const LoginResult&)> callback);
    void log_out();
    void graph_get(const std::string& query, std::function<void(const GraphResult&)> callback);
    void app_request(const std::string& message, const std::string& data, const std::string& title,
                     std::function<void(const AppRequestResult&)> callback);
    void share_link(const std::string& link, const std::string& title, const std::string& description);

    // ---- what tests, tools and the window set
    // Back to a fresh, signed-out local network with nothing queued.
    void reset();
    // Scripted: replies wait for release(); local: they arrive next frame.
    void set_scripted(bool scripted);
    bool scripted() const { return scripted_; }
    // The account a sign-in gets (scripted), and whether the network still
    // holds a sign-in from an earlier run (the next init finds it signed in).
    void set_account(SocialAccount account);
    const SocialAccount& account() const { return account_; }
    void set_remembered_sign_in(bool remembered);
    // Pictures of people by id (a sprite name; unknown ids get a default),
    // with the texture's pixel size (-1: the size the query asks for).
    void set_picture(const std::string& id, const std::string& sprite, int width = -1, int height = -1);
    // The next reply to a request whose text contains `part` carries this error
    // (part "login" for a sign-in, "apprequest" for an invitation).
    void fail_next(const std::string& part, const std::string& error);
    // A sign-in the user cancels on the network's own screen.
    void cancel_next_login();

    // The queue of replies (scripted).
    struct Pending {
        int id = 0;
        std::string what;  // "login", "apprequest", or the Graph query
    };
    std::vector<Pending> pending() const;
    // Releases the oldest pending reply whose text contains `part` (empty: the
    // oldest of all). Returns false when none matched.
    bool release(const std::string& part = {});
    int release_all();

    // Everything asked of the network so far (queries, sign-ins, shares), for tests.
    const std::vector<std::string>& requests() const { return requests_; }
    // The game's hide callback, as the network's own screens would call it.
    void cover_game(bool covered);

    // Test and tool hook: pretend a sign-in (an empty id signs out).
    void set_signed_in_for_test(bool signed_in, std::string own_id = {});

    // The driver's "social ..." commands; nullopt: not a social command.
    nlohmann::ordered_json command(const std::vector<std::string>& words);

private:
    Social();
    struct Queued {
        int id;
        std::string what;
        std::function<void()> deliver;
    };
    void enqueue(std::string what, std::function<void()> deliver);
    std::optional<std::string> take_failure(const std::string& what);
    GraphResult answer(const std::string& query) const;
    SocialAccount local_account() const;

    bool initialized_ = false;
    bool signed_in_ = false;
    bool remembered_ = false;
    bool scripted_ = false;
    bool cancel_next_login_ = false;
    std::string own_id_;
    SocialAccount account_;
    struct Picture {
        std::string id, sprite;
        int width = -1, height = -1;
    };
    std::vector<Picture> pictures_;
    std::vector<std::pair<std::string, std::string>> failures_;
    std::vector<Queued> queue_;
    std::vector<std::string> requests_;
    std::function<void(bool)> on_hide_;
    int next_id_ = 0;
};

}  // namespace platform
