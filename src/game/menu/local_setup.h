#pragma once
// The game set-up hand-over: the store keys the lobby writes before it loads a
// game scene, the reset that keeps an old set-up from leaking into the next
// game, and the seat rules every local set-up screen shares. The lobby's
// screens, the vs-computer entry and the game program's --lineup all write
// their seats through here, so the keys have one writer.
#include <array>
#include <optional>
#include <string>

#include "platform/services/store.h"

namespace menu {

// Seat colours in turn-slot order: red 0, green 1, yellow 2, blue 3.
inline constexpr int kRed = 0, kGreen = 1, kYellow = 2, kBlue = 3;
inline constexpr std::array<const char*, 4> kSeatNames{"red", "green", "yellow", "blue"};

// In a two-player game a colour plays its diagonal partner: red-yellow, green-blue.
constexpr int partner(int colour) { return (colour + 2) % 4; }

std::string present_key(int colour);
std::string human_key(int colour);
std::string bot_key(int colour);
std::string avatar_key(int colour);

// The set-up reset, in the order the lobby deletes them.
inline constexpr std::array<const char*, 19> kSetupResetKeys{
    "online_bet_amount", "online_number_of_players", "green_is_human", "green_is_present", "red_is_human",
    "red_is_present",    "yellow_is_human",          "yellow_is_present", "blue_is_human", "blue_is_present",
    "red_is_bot",        "yellow_is_bot",            "blue_is_bot",       "green_is_bot",  "Remove",
    "selected",          "isonline",                 "ainumberofplayers", "aicolourselection"};

void setup_reset(platform::Store& store);
// The twelve present, human and computer keys.
void clear_seat_keys(platform::Store& store);
void clear_avatar_keys(platform::Store& store);

// Colours whose present key reads exactly 1.
int present_count(const platform::Store& store);
// The present count the OK button wants for a stored "numberOfPlayers":
// 2 and 3 as stored, 4 for anything else.
int players_wanted(int number_of_players);
// Whether the stored seats make the game "numberOfPlayers" asks for (2 to 4):
// the guard before the game scene loads.
bool seats_complete(const platform::Store& store);

enum class Seat { none = 0, person = 1, computer = 2 };
// Indexed red, green, yellow, blue.
using Lineup = std::array<Seat, 4>;

// "green=person,red=computer": the colours that play and who plays each.
// Nothing, with `why` set, for a line-up that is not a game of two to four colours.
std::optional<Lineup> parse_lineup(const std::string& text, std::string& why);

// The whole hand-over for a line-up chosen in one go (vs-computer entry,
// --lineup): the set-up reset, "numberOfPlayers", the seat keys, and each
// person's avatar, starting from the player's own (none when the own is the
// social picture).
void store_lineup(platform::Store& store, const Lineup& lineup);

// The vs-computer entry's game: its colour numbering is green 1, red 2,
// yellow 3, blue 4. The chosen colour is the person; with two players the
// computer takes its partner, with four the other three. Nothing for values
// outside those.
std::optional<Lineup> vs_computer_lineup(int players, int aicolourselection);

}  // namespace menu
