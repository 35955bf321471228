#include "scenes/game/views/seat_panels.h"

#include <string>

#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "rules/seat_display.h"
#include "scenes/game/local_game_scene.h"

namespace scenes {

using board::Seat;
using platform::GameObject;

namespace {

// The line-up as the setup screen left it in the store.
board::LineUp stored_line_up(platform::Store& st) {
    board::LineUp line_up;
    for (Seat seat : board::kAllSeats) {
        const std::string n = board::colour(seat).name;
        line_up[static_cast<std::size_t>(board::seat_index(seat))] = {st.get_int(n + "_is_present", 0) == 1,
                                                                      st.get_int(n + "_is_bot", 0) == 1};
    }
    return line_up;
}

}  // namespace

void SeatPanels::start() {
    platform::Store& st = platform::store();
    if (platform::engine().active_scene() != kLocalGameScene || st.get_int("isonline", 0) == 1) return;
    const board::LineUp line_up = stored_line_up(st);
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
            const int chosen = st.get_int(std::string(board::colour(seat).name) + "_av_image", 0);
            img->sprite = board::seat_avatar(shows, seat, chosen);
        }
        if (auto* t = who ? who->get<platform::Text>() : nullptr) t->text = board::seat_caption(shows, seat);
    }
}

}  // namespace scenes
