#pragma once
// The nineteen achievements as data, and the rules that read them: when a
// claim button is clickable and what a claim pays. The component
// `Achievements` shows and pays; everything it decides comes from here.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Store;
}

namespace profile {

enum class AchievementKind { counter, flag, unearnable };

struct Achievement {
    const char* button;        // the designed button field
    const char* claim;         // the claim button's object name
    const char* key;           // the counter or flag key ("" when none)
    const char* marker;        // the claimed marker key
    AchievementKind kind;
    std::vector<int> milestones;  // counters: clickable at these values
    std::vector<int> tiers;       // counters: reward up to each milestone, same length
    int fixed_reward;             // flags: the reward
    bool experience;              // pays experience points instead of coins
    const char* reward_field;     // the designed reward field
    const char* reward_text;      // the reward text field ("" when none)
};

inline constexpr std::size_t kAchievementCount = 19;
inline constexpr const char* kGlobalDomination = "globaldominationclaim";
inline constexpr int kWentShoppingPoints = 2500;
// What the party would pay; nothing earns it yet.
inline constexpr int kItsAPartyReward = 1000;

const std::array<Achievement, kAchievementCount>& achievements();
const Achievement* find_by_claim(const std::string& claim_name);

// The reward of a counter's tier; nullopt above the last tier.
std::optional<int> tier_reward(const Achievement& a, int counter);

struct AchievementState {
    bool claimed = false;
    bool clickable = false;
    std::optional<int> reward;  // what the text shows and a claim pays; nullopt: keep the last
};
// The state of one achievement as the store has it now.
AchievementState evaluate(const Achievement& a, const platform::Store& store);

}  // namespace profile
