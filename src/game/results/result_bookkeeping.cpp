#include "game/results/result_bookkeeping.h"

#include "platform/core/log.h"
#include "platform/services/dates.h"
#include "platform/services/store.h"
#include "rules/online_servers.h"

namespace results {

using board::Seat;
using platform::Store;

namespace {

constexpr int kPlaceExperience = 10;
// Inside the online scene a friends room is a room of four with the friends mark.
bool friends_room(const Store& s) {
    return online::friends_room_in_play(s.get_int("online_number_of_players"), s.get_int("frndsMode"));
}

// Counters stop at the int limit rather than wrapping round to negative.
void add_one(Store& s, const char* key) { s.add_int(key, 1); }

// A streak that is broken is written back as 0, but one never started stays absent.
void reset_streak(Store& s, const char* key) {
    if (s.has(key)) s.set_int(key, 0);
}

void add_experience(Store& s, int points) {
    if (points > 0) s.add_int("exppoints", points);
}

const char* bot_key(Seat seat) {
    switch (seat) {
        case Seat::red: return "red_is_bot";
        case Seat::green: return "green_is_bot";
        case Seat::yellow: return "yellow_is_bot";
        case Seat::blue: return "blue_is_bot";
    }
    return "";
}

struct Seats {
    const Store& s;
    bool bot(Seat seat) const { return s.get_int(bot_key(seat)) == 1; }
    bool person(Seat seat) const { return s.get_int(bot_key(seat)) == 0; }
};

// A win against the computer, one rule per colour as the game has always
// counted it (red also wins against the computer when only yellow is one).
bool first_place_vs_computer(const Seats& k, Seat colour) {
    switch (colour) {
        case Seat::red: return k.person(Seat::red) && (k.bot(Seat::yellow) || (k.bot(Seat::green) && k.bot(Seat::blue)));
        case Seat::green: return k.person(Seat::green) && k.bot(Seat::blue);
        case Seat::yellow: return k.person(Seat::yellow) && k.bot(Seat::red);
        case Seat::blue: return k.person(Seat::blue) && k.bot(Seat::green);
    }
    return false;
}

void write_first_place(Store& s, Seat colour, PlaceReports& reports) {
    const Seats k{s};
    if (first_place_vs_computer(k, colour)) {
        add_experience(s, kPlaceExperience);
        add_one(s, "winvscomputer");
        reports.vs_computer = true;
        add_one(s, "WarAgainstAi");
        add_one(s, "SquashAllTinCans");
    }
    if (s.get_int("isonline") == 1 && s.get_int("selected") == board::colour(colour).colour_number) {
        add_one(s, "WinVsOnline");
        reports.vs_online = true;
        const int players = s.get_int("online_number_of_players");
        if (friends_room(s)) {
            add_one(s, "PartyWithFriends");
            add_one(s, "FriendlyFire");
        } else if (players != 0) {
            add_one(s, "GlobalDomination");
            add_one(s, "NoOffenceIamBetter");
        }
        add_experience(s, kPlaceExperience);
    }
}

// Second and third places: which other colours must be computers for the
// place to count as a loss against the computer, and the experience it earns.
struct LaterPlace {
    bool vs_computer = false;
    int experience = 0;
};

LaterPlace later_place(const Store& s, Seat colour, int place, int active_scene) {
    const Seats k{s};
    const bool online_scene = active_scene == 2;
    const bool selected_self = s.get_int("selected") == board::colour(colour).colour_number;
    const bool online_self = online_scene && selected_self;
    const bool r = k.bot(Seat::red), g = k.bot(Seat::green), y = k.bot(Seat::yellow), b = k.bot(Seat::blue);
    const bool self_person = k.person(colour);
    LaterPlace out;
    auto award = [&](bool local_rule, bool online_rule) {
        out.experience = local_rule ? kPlaceExperience : (online_rule ? kPlaceExperience : 0);
    };
    switch (colour) {
        case Seat::red:
            // Red's rows look neither at red's own seat nor at "selected".
            if (place == 2) {
                out.vs_computer = g && b;
                award(g && b, online_scene);
            } else {
                out.vs_computer = g && y && b;
                award(g && y && b, online_scene);
            }
            break;
        case Seat::green:
            out.vs_computer = r && y && b;
            award(self_person && r && b && (place == 2 || y), online_self);
            break;
        case Seat::yellow:
        case Seat::blue: {
            const Seat other = colour == Seat::yellow ? Seat::green : Seat::yellow;
            const bool others_bots = r && k.bot(other) && (colour == Seat::yellow ? b : g);
            out.vs_computer = others_bots;
            if (place == 2) {
                const bool second_rule = self_person && r && (colour == Seat::yellow ? b : g);
                award(second_rule, online_self);
            } else if (others_bots) {
                out.experience = kPlaceExperience + ((self_person || online_self) ? kPlaceExperience : 0);
            } else {
                award(false, online_self);
            }
            break;
        }
    }
    return out;
}

void write_later_place(Store& s, Seat colour, int place, int active_scene) {
    const LaterPlace rule = later_place(s, colour, place, active_scene);
    if (rule.vs_computer) reset_streak(s, "SquashAllTinCans");
    add_experience(s, rule.experience);
    if (s.get_int("selected") == board::colour(colour).colour_number) {
        const int players = s.get_int("online_number_of_players");
        const bool applies = !(colour == Seat::red && place == 2 && players == 0);
        if (applies) reset_streak(s, friends_room(s) ? "FriendlyFire" : "NoOffenceIamBetter");
    }
}

}  // namespace

PlaceReports write_place(Store& store, Seat colour, int place, int active_scene) {
    PlaceReports reports;
    // A place steps several counters, and an achievement is offered when one
    // of them meets a milestone: they are written together or not at all,
    // never a win counted here and not there.
    Store::Transaction counted(store);
    if (place == 1) {
        write_first_place(store, colour, reports);
    } else if (place == 2 || place == 3) {
        write_later_place(store, colour, place, active_scene);
    }
    if (!counted.commit()) {
        platform::log_error("results: the place of " + std::string(board::colour(colour).name) +
                            " could not be saved; nothing counted");
        return {};
    }
    return reports;
}

void set_home_sweet_home(Store& store) {
    if (!store.has("homesweethome")) store.set_int("homesweethome", 1);
}

void advance_daily_streak(Store& store, const std::string& today_text) {
    const auto today = platform::parse_iso_date(today_text);
    if (!today) {
        platform::log_error("daily play: today's date '" + today_text + "' is not YYYY-MM-DD, streak left alone");
        return;
    }
    // The streak and its day are one write, or a day would count twice.
    Store::Transaction counted(store);
    auto start_over = [&] {
        store.set_int(kStreakKey, 1);
        store.set_string(kStreakDateKey, platform::iso_date(*today));
    };
    std::optional<std::chrono::sys_days> last;
    if (store.has(kStreakDateKey)) {
        const std::string stored = store.get_string(kStreakDateKey);
        last = platform::parse_iso_date(stored);
        if (!last) platform::log_info("daily play: stored date '" + stored + "' unreadable, counting from today");
    }
    if (!last) {
        start_over();
        if (!counted.commit()) platform::log_error("daily play: today could not be saved");
        return;
    }
    const int streak = store.get_int(kStreakKey);
    if (platform::days_between(*last, *today) == 1) {
        if (streak == kLoyalStreak) {
            if (!store.has("loyalludoplayer")) store.set_int("loyalludoplayer", 1);
        } else {
            store.add_int(kStreakKey, 1);
            store.set_string(kStreakDateKey, platform::iso_date(*today));
        }
    } else if (*last != *today) {
        start_over();
    }
    if (!counted.commit()) platform::log_error("daily play: today could not be saved");
}

}  // namespace results
