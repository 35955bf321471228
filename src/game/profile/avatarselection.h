#pragma once
// Seat avatars in a game scene. `avatarselection` shows each seat's chosen
// avatar through its image's animation triggers "av1" .. "av8" and the
// robot for computer seats; `avatardisplay`, in games against the computer
// only, shows the player's own avatar on the person's seat.
#include <array>
#include <string>

#include "platform/core/engine.h"

class checkartificialintelligence;
class playerturn;

namespace profile {

// What a seat's picture becomes; `keep` leaves what the scene shows.
enum class SeatPicture { keep, own, bot, none };

// The seat pictures of a game against the computer, by seat code (red,
// green, yellow, blue), for `players` 2 or 4; any other count keeps all.
std::array<SeatPicture, 4> computer_game_seats(int players, const std::array<bool, 4>& is_bot,
                                               const std::array<bool, 4>& in_game);

}  // namespace profile

class avatarselection : public platform::ComponentOf<avatarselection> {
public:
    LUDO_COMPONENT(avatarselection);

    platform::Ref<platform::GameObject> redavathar, greenavathar, yellowavathar, blueavathar;
    std::string bot = "avatar_bot";
    int redav = 0, greenav = 0, yellowav = 0, blueav = 0;
    platform::Ref<checkartificialintelligence> artificialintelligencecheckscript;

    void describe(platform::Fields& f) const override;

protected:
    void start() override;
};

class avatardisplay : public platform::ComponentOf<avatardisplay> {
public:
    LUDO_COMPONENT(avatardisplay);

    platform::Ref<platform::GameObject> redprofilepic, greenprofilepic, yellowprofilepic, blueprofilepic;
    std::string bot = "avatar_bot", none = "avatar_none";
    int avatarselected = 0;
    platform::Ref<checkartificialintelligence> artificialintelligencecheckscript;
    platform::Ref<playerturn> pt;

    void describe(platform::Fields& f) const override;

protected:
    void start() override;
};

namespace profile {
// The animation controller an avatar image needs: one state per avatar
// number, entered by the triggers "av1" .. "av8".
void add_avatar_animator(platform::GameObject& image);
}  // namespace profile
