#pragma once
// The social sign-in as the menu sees it, in its smallest form: the
// signed-in state and the player's own social id. Signing in and out, the
// friends and the pictures come with the social network.
#include <string>

#include "platform/engine.h"

class FacebookScript : public platform::ComponentOf<FacebookScript> {
public:
    LUDO_COMPONENT(FacebookScript);

    // Signed in as far as the game knows.
    static inline bool logged_in = false;
    static inline bool created = false;
    // The player's own social id; empty while signed out.
    static inline std::string player_id_info;

    static void reset_process_state();
    void describe(platform::Fields& f) const override;
};
