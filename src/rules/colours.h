#pragma once
// What differs between the four colours and the sixteen pawns. Every family
// of the board and turn engine (position tables, pawn components, step
// moves, die rules, marking) is written once and reads its differences here.
#include <array>
#include <optional>
#include <string>

namespace board {

// The turn slot order: `SHUFFLEDICE.p` mod 4, the online turn and the server's colour code.
enum class Seat : int { red = 0, green = 1, yellow = 2, blue = 3 };

inline constexpr int kSeats = 4;
inline constexpr int kPawnsPerColour = 4;
inline constexpr int kPawnCount = 16;
inline constexpr int kPathLength = 57;  // path indices 0..56
inline constexpr int kHomeIndex = 56;
inline constexpr int kGiftSquares = 20;
inline constexpr int kRingSquares = 52;

struct ColourInfo {
    Seat seat;
    int colour_number;     // 1..4: the key "selected", `playerturn.player`
    int start_square;      // ring square of path index 0
    int finish_code;       // 21..24, recorded for a place
    int capture_code;      // the victim's colour as reported to the server
    int first_pawn_id;     // pawn ids first_pawn_id .. first_pawn_id + 3
    const char* name;      // "red": object, key and field names are built from it
    const char* start_name;  // the start square's object name
    char home_prefix;      // home column squares "r1" .. "r5"
    const char* final_name;  // the colour's home object
    const char* table_name;  // the position table's field name in `movement`
    // The move hand-off clears highlights and buttons of a computer colour too.
    bool handoff_clears_for_computer;
};

inline constexpr std::array<ColourInfo, kSeats> kColours{{
    {Seat::red, 1, 14, 21, 1, 9, "red", "redsafe", 'r', "redwin", "redpos3", true},
    {Seat::green, 2, 1, 22, 0, 5, "green", "greensafe", 'g', "greenwin", "greenpos3", true},
    {Seat::yellow, 3, 40, 23, 2, 13, "yellow", "yellowsafe", 'y', "yellowwin", "yellowpos3", false},
    {Seat::blue, 4, 27, 24, 3, 1, "blue", "bluesafe", 'b', "bluewin", "bluepos4", false},
}};

// The record names of one pawn, as the driver and the other subsystems know them.
struct PawnInfo {
    int pawn_id;  // 1..16, the key "calledscript"
    Seat seat;
    int number;   // 1..4 within the colour, the online "coin_no"
    const char* class_name;
    const char* object_name;
    const char* release_flag;
    const char* on_board_flag;
    const char* yard_slot;
    const char* out_flag;
};

// Indexed by pawn id - 1.
inline constexpr std::array<PawnInfo, kPawnCount> kPawns{{
    {1, Seat::blue, 1, "playermoveblue", "blue1", "bluerelease", "ouut", "blue1pos", "blueoneout"},
    {2, Seat::blue, 2, "playermoveblue2", "blue2", "bluerelease2", "ouut1", "blue2pos", "bluetwoout"},
    {3, Seat::blue, 3, "playermoveblue3", "blue3", "bluerelease3", "ouut2", "blue3pos", "bluethreeout"},
    {4, Seat::blue, 4, "playermoveblue4", "blue4", "bluerelease4", "ouut3", "blue4pos", "bluefourout"},
    {5, Seat::green, 1, "playermovegreen", "green1", "released", "outtt", "green1pos", "greenoneout"},
    {6, Seat::green, 2, "playermovegreen2", "green2", "released1", "ouuuut1", "green2pos", "greentwoout"},
    {7, Seat::green, 3, "playermovegreen3", "green3", "released2", "ouut2", "green3pos", "greenthreeout"},
    {8, Seat::green, 4, "playermovegreen4", "green4", "released3", "ouut3", "green4pos", "greenfourout"},
    {9, Seat::red, 1, "playermovered", "red1", "redrelease", "ouut", "red1pos", "redoneout"},
    {10, Seat::red, 2, "playermovered2", "red2", "redrelease2", "ouut1", "red2pos", "redtwoout"},
    {11, Seat::red, 3, "playermovered3", "red3", "redrelease3", "ouut2", "red3pos", "redthreeout"},
    {12, Seat::red, 4, "playermovered4", "red4", "redrelease4", "ouut3", "red4pos", "redfourout"},
    {13, Seat::yellow, 1, "playermoveyellow", "yellow1", "releasedyellow", "outttt", "yellow1pos", "yellowoneout"},
    {14, Seat::yellow, 2, "playermoveyellow2", "yellow2", "releasedyellow2", "outttt1", "yellow2pos", "yellowtwoout"},
    {15, Seat::yellow, 3, "playermoveyellow3", "yellow3", "releasedyellow3", "outttt2", "yellow3pos", "yellowthreeout"},
    {16, Seat::yellow, 4, "playermoveyellow4", "yellow4", "releasedyellow4", "outttt3", "yellow4pos", "yellowfourout"},
}};

inline constexpr int seat_index(Seat s) { return static_cast<int>(s); }
inline constexpr const ColourInfo& colour(Seat s) { return kColours[static_cast<std::size_t>(s)]; }
inline constexpr Seat seat_at(int index) { return static_cast<Seat>(index); }
inline constexpr std::array<Seat, kSeats> kAllSeats{Seat::red, Seat::green, Seat::yellow, Seat::blue};

// Seat code 0..3, or nothing.
inline constexpr std::optional<Seat> seat_from_code(int code) {
    if (code < 0 || code >= kSeats) return std::nullopt;
    return static_cast<Seat>(code);
}
// Colour number 1..4 (red, green, yellow, blue), or nothing.
inline constexpr std::optional<Seat> seat_from_number(int number) { return seat_from_code(number - 1); }

inline constexpr int pawn_id(Seat s, int number) { return colour(s).first_pawn_id + number - 1; }
// The pawn of an id 1..16, or nullptr.
inline constexpr const PawnInfo* pawn_info(int id) {
    if (id < 1 || id > kPawnCount) return nullptr;
    return &kPawns[static_cast<std::size_t>(id - 1)];
}
inline constexpr const PawnInfo& pawn_info(Seat s, int number) { return kPawns[static_cast<std::size_t>(pawn_id(s, number) - 1)]; }

// Designed per-pawn field names: "red1haschance", "pg3", ...
inline std::string pawn_field(Seat s, int number, const char* suffix) {
    return std::string(colour(s).name) + std::to_string(number) + suffix;
}
inline std::string pawn_ref_name(Seat s, int number) {
    return std::string("p") + colour(s).home_prefix + std::to_string(number);
}

// Path indices where no capture happens: the four start squares and the four stars.
inline constexpr std::array<int, 8> kSafeIndices{0, 13, 26, 39, 8, 21, 34, 47};

}  // namespace board
