/*
 * Turns one tap on a colour into a full seating of people and computer players. tap() branches on
 * the stored "numberOfPlayers", and small helpers change a colour's marks and keys together. That
 * pairing matters because the marks tell who is a person while the store tells which seats are
 * taken. A completed tap ends by refreshing the lobby's OK button.
 */
#include "game/menu/offline_colrselection.h"

#include <array>

#include "game/menu/local_setup.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;
using menu::kBlue;
using menu::kGreen;
using menu::kRed;
using menu::kYellow;

namespace {

// Per tapped colour (red, green, yellow, blue): the colours filled with
// computer players, in order, in a four- and a three-player game.
constexpr std::array<std::array<int, 3>, 4> kFourFill{{
    {kGreen, kYellow, kBlue},
    {kYellow, kRed, kBlue},
    {kGreen, kRed, kBlue},
    {kYellow, kRed, kGreen},
}};
// Indexed by the tapped colour like the table above. Tapping yellow fills green and blue and
// leaves red out of the game.
constexpr std::array<std::array<int, 2>, 4> kThreeFill{{
    {kYellow, kBlue},
    {kYellow, kRed},
    {kGreen, kBlue},
    {kGreen, kRed},
}};

void put(const std::string& key, int v) { store().set_int(key, v); }
void show(GameObject* o, bool on) {
    if (o) o->set_active(on);
}

}  // namespace

bool offline_colrselection::on(int c) const {
    GameObject* mark = lc ? lc->human_mark(c) : nullptr;
    return mark && mark->active_self();
}

void offline_colrselection::make_human(int c) {
    show(lc->human_mark(c), true);
    put(menu::human_key(c), 1);
    put(menu::present_key(c), 1);
    put(menu::bot_key(c), 0);
    show(lc->robo_mark(c), false);
}

void offline_colrselection::make_computer(int c) {
    show(lc->human_mark(c), false);
    put(menu::human_key(c), 0);
    put(menu::bot_key(c), 1);
    put(menu::present_key(c), 1);
    show(lc->robo_mark(c), true);
}

// A seat already present is left alone, so a person chosen earlier is not replaced by a computer
// player.
void offline_colrselection::fill(int c) {
    if (store().get_int(menu::present_key(c)) == 1) return;
    put(menu::present_key(c), 1);
    put(menu::bot_key(c), 1);
    show(lc->robo_mark(c), true);
}

void offline_colrselection::clear(int c) {
    put(menu::human_key(c), 0);
    put(menu::present_key(c), 0);
    put(menu::bot_key(c), 0);
    show(lc->robo_mark(c), false);
    show(lc->human_mark(c), false);
}

void offline_colrselection::tap(int x) {
    // The helpers below use lc without testing it, so this check has to stay ahead of them.
    if (!lc) return;
    const int n = store().get_int("numberOfPlayers");
    auto another_on = [&] {
        for (int c = 0; c < 4; ++c)
            if (c != x && on(c)) return true;
        return false;
    };
    if (n == 4) {
        if (!on(x)) {
            make_human(x);
            for (int c : kFourFill[static_cast<std::size_t>(x)]) fill(c);
        } else if (another_on()) {
            make_computer(x);
        }
    } else if (n == 2) {
        const int p = menu::partner(x);
        const int other1 = (x + 1) % 4, other2 = menu::partner(other1);
        // A two-player game seats one pair of partners. If the other pair holds a person, both its
        // colours are cleared and the tap starts again; with their marks off, the second call
        // cannot enter this branch, so the recursion ends there.
        if (on(other1) || on(other2)) {
            log_info("green or blue on");
            clear(other1);
            clear(other2);
            tap(x);
            return;
        }
        auto partner_human = [&] {
            put(menu::human_key(p), 1);
            put(menu::present_key(p), 1);
            show(lc->human_mark(p), true);
        };
        // Both people: x goes to the computer. Only the partner: x joins as a person. Neither: x
        // is a person against a computer partner. When x is the only person, no branch applies, so
        // the last person stays.
        if (on(x) && on(p)) {
            make_computer(x);
            partner_human();
        } else if (!on(x) && on(p)) {
            make_human(x);
            partner_human();
        } else if (!on(x) && !on(p)) {
            make_human(x);
            put(menu::human_key(p), 0);
            put(menu::present_key(p), 1);
            show(lc->human_mark(p), false);
            put(menu::bot_key(p), 1);
            show(lc->robo_mark(p), true);
        }
        clear(other1);
        clear(other2);
    } else if (n == 3) {
        const int present = menu::present_count(store());
        if (present == 0) {
            make_human(x);
            for (int c : kThreeFill[static_cast<std::size_t>(x)]) fill(c);
        } else if (present == 1 || present == 2) {
            if (on(x) && another_on())
                make_computer(x);
            else if (!on(x))
                make_human(x);
        } else if (present == 3) {
            // Say red was tapped first, which made yellow and blue computer players. Tapping
            // yellow now makes it a person and tapping it again hands it back, while green is
            // ignored as long as its bot key is not 1.
            if (on(x) && another_on())
                make_computer(x);
            else if (!on(x) && store().get_int(menu::bot_key(x)) == 1)
                make_human(x);
        }
    }
    enable_disable_offline_ok();
}

void offline_colrselection::enable_disable_offline_ok() {
    if (lc) lc->enable_disable_offline_ok();
}

void offline_colrselection::describe(Fields& f) const { f("lc", lc ? lc->object().name() : std::string()); }
