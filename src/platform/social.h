#pragma once
// The social network, as the game sees it until the real sign-in exists.
//
// Everything that asks "is the player signed in?" goes through here, so the
// real SDK bridge can replace this without touching its callers. Until then
// the player is always signed out; tests may flip the state.
#include <string>

namespace platform {

class Social {
public:
    static Social& instance();

    bool signed_in() const { return signed_in_; }
    // The player's own id on the network; empty while signed out.
    const std::string& own_id() const { return own_id_; }

    // Test and tool hook: pretend a sign-in (an empty id signs out).
    void set_signed_in_for_test(bool signed_in, std::string own_id = {});

private:
    Social() = default;
    bool signed_in_ = false;
    std::string own_id_;
};

}  // namespace platform
