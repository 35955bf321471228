/*
 * Sets the seat pictures once, when a game scene's components start. Avatars are shown by firing
 * an animator trigger named after the number, while robots, empty seats and the cached social
 * picture are plain sprites with the animator switched off. avatardisplay first gathers the bot
 * and in-game flags of all seats, lets computer_game_seats decide what each picture becomes, and
 * then applies the result. Seat arrays are all ordered red, green, yellow, blue, so one index fits
 * them all.
 */
#include "game/profile/avatarselection.h"

#include "game/board/checkartificialintelligence.h"
#include "rules/colours.h"
#include "game/board/playerturn.h"
#include "platform/ui/animator.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "rules/avatars.h"
#include "game/social/social_picture.h"

using namespace platform;

namespace profile {

// Picks the first seat that is not a bot as the person's and derives the other seats from it. If
// there is no such seat, every picture is kept.
std::array<SeatPicture, 4> computer_game_seats(int players, const std::array<bool, 4>& is_bot,
                                               const std::array<bool, 4>& in_game) {
    std::array<SeatPicture, 4> out{SeatPicture::keep, SeatPicture::keep, SeatPicture::keep, SeatPicture::keep};
    if (players != 2 && players != 4) return out;
    int person = -1;
    for (int s = 0; s < 4; ++s) {
        const auto i = static_cast<std::size_t>(s);
        // With two players an unused seat may also be "not a bot", so the seat must be in the game
        // as well; with four, all seats play and the flag is not consulted.
        if (!is_bot[i] && (players == 4 || in_game[i])) {
            person = s;
            break;
        }
    }
    if (person < 0) return out;
    if (players == 4) {
        out.fill(SeatPicture::bot);
    } else {
        // Red faces yellow and green faces blue: seat codes two apart.
        out.fill(SeatPicture::none);
        // For a person on green (1) the robot sits at (1 + 2) % 4 = 3, blue; for yellow (2) it
        // wraps round to 0, red. The other two seats show the empty picture.
        out[static_cast<std::size_t>((person + 2) % 4)] = SeatPicture::bot;
    }
    // Written last, because the fill above has also covered the person's seat.
    out[static_cast<std::size_t>(person)] = SeatPicture::own;
    return out;
}

// Adds a new Animator on each call, so call it once per image. State and trigger share the name
// "av" plus the number, which is what the start methods below pass to set_trigger.
void add_avatar_animator(GameObject& image) {
    auto& anim = image.add<Animator>();
    for (int n = 1; n <= kAvatarCount; ++n) {
        const std::string state = "av" + std::to_string(n);
        anim.states.push_back({state, 1, false, "", {avatar_sprite(n)}, 0});
        anim.transitions.push_back({"", state, "", true, state});
    }
}

}  // namespace profile

namespace {

void show_still_picture(GameObject* image, const std::string& sprite) {
    if (!image) return;
    // The animator is stopped first, since its current state has a sprite of its own that could
    // replace the one set here.
    if (auto* anim = image->get<Animator>()) anim->set_enabled(false);
    if (auto* img = image->get<Image>()) img->sprite = sprite;
}

}  // namespace

void avatarselection::start() {
    Store& s = store();
    redav = s.get_int("red_av_image");
    greenav = s.get_int("green_av_image");
    yellowav = s.get_int("yellow_av_image");
    blueav = s.get_int("blue_av_image");
    const std::array<std::pair<GameObject*, int>, 4> seats{
        {{redavathar.get(), redav}, {greenavathar.get(), greenav}, {yellowavathar.get(), yellowav}, {blueavathar.get(), blueav}}};
    for (const auto& [image, number] : seats) {
        // A seat without a valid avatar number fires no trigger and keeps the scene's picture.
        if (!image || !profile::is_avatar_number(number)) continue;
        if (auto* anim = image->get<Animator>()) anim->set_trigger("av" + std::to_string(number));
    }
    auto* cai = artificialintelligencecheckscript.get();
    if (!cai) return;
    // The robot comes last, so a computer seat never keeps an avatar.
    for (board::Seat seat : {board::Seat::green, board::Seat::blue, board::Seat::yellow, board::Seat::red}) {
        // The seat code is the index into `seats`, so that array must stay in seat-code order.
        if (cai->isbot(seat)) show_still_picture(seats[static_cast<std::size_t>(board::seat_index(seat))].first, bot);
    }
}

void avatarselection::describe(Fields& f) const {
    f("redav", redav)("greenav", greenav)("yellowav", yellowav)("blueav", blueav);
}

void avatardisplay::start() {
    avatarselected = store().get_int("avatarselectedis");
    const int players = store().get_int("ainumberofplayers");
    auto* cai = artificialintelligencecheckscript.get();
    auto* turns = pt.get();
    // Both sources are needed to tell the person's seat from the others; without either, the
    // scene's pictures stay.
    if (!cai || !turns) return;
    std::array<bool, 4> is_bot{}, in_game{};
    for (board::Seat seat : board::kAllSeats) {
        const auto i = static_cast<std::size_t>(board::seat_index(seat));
        is_bot[i] = cai->isbot(seat);
        in_game[i] = turns->isingame(seat);
    }
    const auto pictures = profile::computer_game_seats(players, is_bot, in_game);
    const std::array<GameObject*, 4> images{redprofilepic.get(), greenprofilepic.get(), yellowprofilepic.get(),
                                            blueprofilepic.get()};
    for (std::size_t i = 0; i < 4; ++i) {
        GameObject* image = images[i];
        if (!image) continue;
        switch (pictures[i]) {
            case profile::SeatPicture::keep: break;
            case profile::SeatPicture::own:
                // The top bar's picture: the social one while it is cached, else one of
                // the eight; a social avatar (9) without a cached picture keeps the scene's.
                if (const std::string social = profile::cached_own_picture(); !social.empty()) {
                    show_still_picture(image, social);
                } else if (profile::is_avatar_number(avatarselected)) {
                    if (auto* anim = image->get<Animator>()) {
                        // Enabled before the trigger, because show_still_picture leaves an
                        // animator disabled. An image without an animator takes the sprite
                        // directly.
                        anim->set_enabled(true);
                        anim->set_trigger("av" + std::to_string(avatarselected));
                    } else if (auto* img = image->get<Image>()) {
                        img->sprite = profile::avatar_sprite(avatarselected);
                    }
                }
                break;
            case profile::SeatPicture::bot: show_still_picture(image, bot); break;
            case profile::SeatPicture::none: show_still_picture(image, none); break;
        }
    }
}

void avatardisplay::describe(Fields& f) const { f("avatarselected", avatarselected); }
