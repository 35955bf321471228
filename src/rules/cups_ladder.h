#pragma once
// The cups mini-game's data: the four colours and the ten-rung prize ladder.
#include <array>
#include <optional>

#include "platform/core/object.h"

namespace profile {

struct CupColour {
    int number;               // 1 red, 2 green, 3 yellow, 4 blue
    const char* name;         // handler and object-name stem
    platform::Color won;      // the tint of the reached rung
    const char* choice_text;
    const char* cup_instruction;
};
const std::array<CupColour, 4>& cup_colours();
// nullptr outside 1..4.
const CupColour* cup_colour(int number);

struct LadderStep {
    int step;                         // 1..10
    int coins;                        // the prize after the step
    const char* rung;                 // the rung object
    std::optional<float> strip_x;     // where the strip slides; nullopt: it stays
};
inline constexpr int kLadderSteps = 10;
const std::array<LadderStep, kLadderSteps>& ladder();
// The step a right guess takes from `coins`; nullopt at the top (or off the ladder).
std::optional<LadderStep> next_step(int coins);

inline constexpr int kConsolationCoins = 1000;
inline constexpr int kChances = 3;

}  // namespace profile
