/*
 * Fills the four seat panels once, at start, from the stored line-up. An online game just has its
 * seat names hidden. In a local game an unused seat is blanked, and any other gets its picture, an
 * English caption and then the caption's language key. Panels and children that are absent are
 * skipped one by one.
 */
#include "scenes/game/views/seat_panels.h"

#include <string>

#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "game/social/social_picture.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "rules/seat_display.h"
#include "scenes/game/local_game_scene.h"

namespace scenes {

using board::Seat;
using platform::GameObject;

namespace {

// The computer and "you" have captions of their own; a person is called by colour, so one at
// yellow gets kColourYellow. Empty seats never ask, as start() passes over them first.
const char* caption_key(board::SeatShows shows, Seat seat) {
    switch (shows) {
        case board::SeatShows::computer: return localisation::kLocalComputer;
        case board::SeatShows::you: return localisation::kIngameYou;
        case board::SeatShows::nobody:
        case board::SeatShows::person: break;
    }
    switch (seat) {
        case Seat::red: return localisation::kColourRed;
        case Seat::green: return localisation::kColourGreen;
        case Seat::yellow: return localisation::kColourYellow;
        case Seat::blue: return localisation::kColourBlue;
    }
    // Reached just for a value outside the four seats, so that every path returns a key.
    return localisation::kColourRed;
}

}  // namespace

void SeatPanels::start() {
    platform::Store& st = platform::store();
    // Both tests count: scene 1 with "isonline" set to 1 is still treated as online. A store
    // without the entry reads as 0, local.
    if (platform::engine().active_scene() != kLocalGameScene || st.get_int("isonline", 0) == 1) {
        // The online table names its players on labels of its own.
        for (auto& p : panels)
            if (GameObject* who = p ? p->find_child("seatname") : nullptr) who->set_active(false);
        return;
    }
    const board::LineUp line_up = board::stored_line_up(st);
    const std::string own_picture = profile::cached_own_picture();
    for (Seat seat : board::kAllSeats) {
        GameObject* panel = panels[static_cast<std::size_t>(board::seat_index(seat))].get();
        if (!panel) continue;
        const board::SeatShows shows = board::seat_shows(line_up, seat);
        GameObject* avatar = panel->find_child("avatar");
        GameObject* who = panel->find_child("seatname");
        GameObject* token = panel->find_child("seatpawn");
        if (shows == board::SeatShows::nobody) {
            // An empty seat: the panel fades out of the way.
            if (auto* img = panel->get<platform::Image>()) img->color.a = 0;
            for (GameObject* o : {avatar, who, token})
                if (o) o->set_active(false);
            continue;
        }
        if (auto* img = avatar ? avatar->get<platform::Image>() : nullptr) {
            // The choice is stored per colour, and 0 stands in when none was saved.
            const int chosen = st.get_int(std::string(board::colour(seat).name) + "_av_image", 0);
            img->sprite = board::seat_picture(shows, chosen, own_picture);
        }
        if (!who) continue;
        // The English stands where the scene runs without its language holder.
        if (auto* t = who->get<platform::Text>()) t->text = board::seat_caption(shows, seat);
        if (auto* label = who->get<LocalizedText>()) label->set_key(caption_key(shows, seat));
    }
}

}  // namespace scenes
