#pragma once
// Experience levels: "exppoints" holds the points inside the level
// "explevels" (1..30). Other code only adds points; this component carries
// surplus points into the following levels and shows the level, a bar and a
// points-of-need text in the top bar and the profile details.
#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace platform {
class Store;
}

namespace profile {

inline constexpr int kMaxLevel = 30;
// The points that complete each level, 1..30 (a list, not a formula).
inline constexpr std::array<int, kMaxLevel> kLevelNeeds{20,   50,   90,   140,  200,  280,  370,  470,  570,  670,
                                                        770,  870,  990,  1110, 1230, 1350, 1470, 1605, 1740, 1875,
                                                        2010, 2145, 2285, 2425, 2565, 2705, 2845, 2990, 3135, 3280};
inline int level_need(int level) { return kLevelNeeds[static_cast<std::size_t>(level - 1)]; }

struct LevelState {
    int level = 1;
    int points = 0;
};
// Carries points above a level's need into the next levels. A level's own
// need stays in it (a full bar); the last level keeps every point.
LevelState carry_levels(LevelState state);
// Carries the stored points into the levels they complete, writing both
// keys together (inside a caller's transaction, as part of it). False when
// the store refused the write; nothing changed then. A stored level outside
// 1..30 is left alone.
bool store_carried_levels(platform::Store& store);
// "310/670XP".
std::string level_text(const LevelState& state);
// 0..1.
float level_fill(const LevelState& state);

}  // namespace profile

class PlayerExperience : public platform::ComponentOf<PlayerExperience> {
public:
    LUDO_COMPONENT(PlayerExperience);

    platform::Ref<platform::Text> playerlevel, tophudoutof;
    platform::Ref<platform::Image> expbar;
    platform::Ref<platform::Text> profileDetailsPlayerLevel, profiledetailsexpoutof;
    platform::Ref<platform::Image> profileDetailsExp;

    void LevelCalculationFn();
    // Shows the stored level and carries surplus points; the achievements
    // call it after paying experience.
    void ExperiencePointAndLevelFunction();
    void Next_Level_CalculationFn();

    void describe(platform::Fields& f) const override;

protected:
    void start() override { LevelCalculationFn(); }

private:
    void show(const profile::LevelState& state);
};
