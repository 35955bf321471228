/*
 * Serves the cups game's two fixed tables and the lookups over them. Both tables are
 * function-local statics, built on first call and then shared, so the pointer cup_colour returns
 * stays valid, while next_step hands back a copy of a rung. No current step is kept here: the
 * caller's coin count alone says where on the ladder it stands.
 */
#include "rules/cups_ladder.h"

namespace profile {

const std::array<CupColour, 4>& cup_colours() {
    static const std::array<CupColour, 4> table{{
        {1, "red", {1, 0, 0, 1}, "The color you chose is red", "Choose the cup you think the red dice is present"},
        {2, "green", {0, 1, 0, 1}, "The color you chose is green",
         "Choose the cup you think the green dice is present"},
        {3, "yellow", {1, 235.f / 255.f, 4.f / 255.f, 1}, "The color you chose is yellow",
         "Choose the cup you think the yellow dice is present"},
        {4, "blue", {0, 0, 1, 1}, "The color you chose is blue", "Choose the cup you think the blue dice is present"},
    }};
    return table;
}

const CupColour* cup_colour(int number) {
    if (number < 1 || number > 4) return nullptr;
    return &cup_colours()[static_cast<std::size_t>(number - 1)];
}

const std::array<LadderStep, kLadderSteps>& ladder() {
    static const std::array<LadderStep, kLadderSteps> table{{
        {1, 1100, "THOUSANDONEHUNDRED", std::nullopt},
        {2, 1200, "THOUSANDTWOHUNDERD", 101.f},
        {3, 1300, "THOUSANDTHREEHUNDRED", -467.f},
        {4, 1400, "THOUSANDFOURHUNDRED", -1041.f},
        {5, 1700, "THOUSANDSEVENHUNDRED", -1582.f},
        {6, 2000, "TWOTHOUSAND", -2190.f},
        {7, 4000, "FOURTHOUSAND", -2739.f},
        {8, 7500, "SEVETHOUSANDFIVEHUNDRED", -3352.f},
        {9, 15000, "FIFTEENTHOUSAND", -3862.f},
        {10, 30000, "THIRTYTHOUNDAND", -4401.f},
    }};
    return table;
}

std::optional<LadderStep> next_step(int coins) {
    if (coins == 0) return ladder()[0];
    // Stops one short of the last rung so that i + 1 stays inside the table: 1400 matches entry 3
    // and gives the 1700 rung, while 30000, or an amount between rungs such as 1150, gives
    // nothing.
    for (std::size_t i = 0; i + 1 < ladder().size(); ++i)
        if (ladder()[i].coins == coins) return ladder()[i + 1];
    return std::nullopt;
}

}  // namespace profile
