#pragma once
// The cups mini-game's and the daily rewards' own pictures; the cup, ball,
// dice, coins and gift they share with the rest of the game live elsewhere.
namespace ludo_art {

inline constexpr const char* kCupsBackground = "bg_cups";   // the mini-game's backdrop
inline constexpr const char* kCupsTable = "cups_table";     // the felt the cups stand on
inline constexpr const char* kCupLane = "cup_lane";         // a colour's place on the felt, tinted by the colour
inline constexpr const char* kPrizeRung = "prize_rung";     // one plaque of the prize ladder
inline constexpr const char* kRungGlow = "rung_glow";       // the halo on the reached rung
inline constexpr const char* kLostHeart = "heart_lost";     // a chance used up
inline constexpr const char* kLightRays = "light_rays";     // rays behind the seventh-day box
inline constexpr const char* kOpenGift = "gift_open";       // the box once opened

}  // namespace ludo_art
