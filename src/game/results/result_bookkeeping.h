#pragma once
// What a result writes to the store: the place bookkeeping of a finished
// colour, the first-pawn-home flag and the daily-play streak. `wincondition`
// runs these at the moments the game decides; they are plain functions of the
// store so every rule can be checked without playing a game to that point.
#include <string>

#include "rules/colours.h"

namespace platform {
class Store;
}

namespace results {

// The web reports a place asks for; the caller sends them.
struct PlaceReports {
    bool vs_computer = false;
    bool vs_online = false;
};

// The bookkeeping of `colour` taking place 1, 2 or 3 (anything else writes
// nothing). `active_scene` is the build index: 2 is the online game.
PlaceReports write_place(platform::Store& store, board::Seat colour, int place, int active_scene);

// "homesweethome" := 1 the first time any pawn reaches home.
void set_home_sweet_home(platform::Store& store);

// Counts `today` (YYYY-MM-DD) in the daily-play streak.
void advance_daily_streak(platform::Store& store, const std::string& today);

inline constexpr const char* kStreakKey = "DailyPlay";
inline constexpr const char* kStreakDateKey = "CurrentDailyPlayDate";
inline constexpr int kLoyalStreak = 5;

}  // namespace results
