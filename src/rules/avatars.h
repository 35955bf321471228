#pragma once
// The profile's picture tables: avatar numbers and flag numbers to the
// sprites that show them. Every scene takes its pictures from here, so no
// number can reach a picture a scene forgot to wire.
#include <array>
#include <string>
#include <vector>

namespace profile {

// Avatar numbers 1..4 are the boy pictures, 5..8 the girl pictures; 9 is the
// player's social picture (own avatar only).
inline constexpr int kAvatarCount = 8;
inline constexpr int kSocialAvatar = 9;
inline constexpr const char* kDefaultAvatarSprite = "avatar_default";
inline constexpr const char* kRobotSprite = "avatar_bot";
inline constexpr const char* kEmptySeatSprite = "avatar_none";

inline bool is_avatar_number(int n) { return n >= 1 && n <= kAvatarCount; }
// "avatar_1" .. "avatar_8"; anything else the default picture.
std::string avatar_sprite(int avatar_number);
// "av1" .. "av8" gives 1..8 (the pickers' buttons and the animation
// triggers); any other name 0.
int avatar_number_of_name(const std::string& name);

struct FlagInfo {
    const char* name;    // the designed field name, "india"
    const char* sprite;  // the sprite that draws it
    const char* display;  // the country's name in the flag drop-down
};

// Flag numbers 1..60 in their fixed order; 0 and anything else is no flag.
inline constexpr int kFlagCount = 60;
inline constexpr const char* kDefaultFlagSprite = "flag_default";
const std::array<FlagInfo, kFlagCount>& flag_table();

// The sprite of a flag number; outside 1..60 the default flag.
std::string flag_sprite(int flag_number);
// The one clamp used wherever a flag number is stored: 1..60 stay, anything
// else becomes 0 (no flag).
int clamp_flag(int flag_number);
// The drop-down's options: index 0 no flag, then the table in order.
std::vector<std::string> flag_options();

}  // namespace profile
