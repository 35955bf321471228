// The level table and the carry of surplus points, as a table and as the
// menu's top bar and profile details show them.
#include "support/scene_fixture.h"
#include "game/profile/PlayerExperience.h"

namespace {

using namespace testsupport;
using MenuProfile = WebSceneFixture;

// Four needs are pinned to their exact points, while the loop checks that the need of each level
// from 2 up to kMaxLevel is greater than the one below it. A changed entry elsewhere in the table
// passes as long as that order holds.
TEST(Levels, TheTableIsTheDesignedList) {
    EXPECT_EQ(profile::level_need(1), 20);
    EXPECT_EQ(profile::level_need(10), 670);
    EXPECT_EQ(profile::level_need(18), 1605);
    EXPECT_EQ(profile::level_need(30), 3280);
    for (int level = 2; level <= profile::kMaxLevel; ++level)
        EXPECT_GT(profile::level_need(level), profile::level_need(level - 1)) << level;
}

TEST(Levels, SurplusPointsCarryIntoTheFollowingLevels) {
    // The first pair goes in and the want pair comes out of carry_levels. The text and the fill
    // are worked out from the carried pair, not from the input.
    struct Case {
        int level, points;
        int want_level, want_points;
        const char* text;
        float fill;
    };
    // The carry needs strictly more points than the level asks: 20 at level 1 stay as a full bar,
    // 21 become level 2 with 1 point. It runs through several levels at once: levels 1 to 9 take
    // 2190 of the 2500 points, which leaves 310 at level 10.
    const std::vector<Case> cases{
        {1, 0, 1, 0, "0/20XP", 0},
        {1, 15, 1, 15, "15/20XP", 0.75f},
        {1, 20, 1, 20, "20/20XP", 1},
        {1, 21, 2, 1, "1/50XP", 0.02f},
        {1, 2500, 10, 310, "310/670XP", 310.f / 670.f},
        {29, 3135, 29, 3135, "3135/3135XP", 1},
        {29, 3136, 30, 1, "1/3280XP", 1.f / 3280.f},
        // The last level: no carry, the points stay and the bar stays full.
        {30, 5000, 30, 5000, "5000/3280XP", 1},
        {30, 3280, 30, 3280, "3280/3280XP", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " with " + std::to_string(c.points));
        const auto got = profile::carry_levels({c.level, c.points});
        EXPECT_EQ(got.level, c.want_level);
        EXPECT_EQ(got.points, c.want_points);
        EXPECT_EQ(profile::level_text(got), c.text);
        // The fill is held at 1 where points exceed the need, so 5000 of 3280 at level 30 still
        // gives 1 while the text shows the raw numbers.
        EXPECT_FLOAT_EQ(profile::level_fill(got), c.fill);
    }
}

class LevelsInTheMenu : public MenuProfile {};

TEST_F(LevelsInTheMenu, TheTopBarAndTheDetailsShowTheLevelAfterTheCarry) {
    struct Case {
        bool has_level;
        int level, points;
        int want_level, want_points;
        const char* number;
        const char* text;
    };
    // In the second row the level key is removed before the menu opens, so its 0 is never stored.
    // The menu must then take level 1 and, as 20 points just fill that level, write 1 and 20.
    for (const Case& c : std::vector<Case>{{true, 1, 2500, 10, 310, "10", "310/670XP"},
                                           {false, 0, 20, 1, 20, "1", "20/20XP"},
                                           {true, 30, 5000, 30, 5000, "30", "5000/3280XP"}}) {
        SCOPED_TRACE(c.text);
        if (c.has_level) {
            store().set_int("explevels", c.level);
        } else {
            store().remove("explevels");
        }
        store().set_int("exppoints", c.points);
        menusetresolution::reset_process_state();
        engine().load_scene_now(kElsewhere);
        open_title();
        // The carried pair is read back from the store, so opening the title must save the result
        // and not just draw it.
        EXPECT_EQ(store().get_int("explevels"), c.want_level);
        EXPECT_EQ(store().get_int("exppoints"), c.want_points);
        for (const char* row : {"top", "details"}) {
            EXPECT_EQ(text_of(std::string(row) + " level number"), c.number);
            EXPECT_EQ(text_of(std::string(row) + " exp text"), c.text);
        }
        // The bar is compared with level_fill of the wanted pair, which ties the picture to the
        // rule tested above.
        EXPECT_FLOAT_EQ(any("top exp fill").get<platform::Image>()->fill_amount,
                        profile::level_fill({c.want_level, c.want_points}));
    }
}

// The table ends at level 30, so 31 has no need to compare 9000 points with. The pair must stay as
// stored, and the level number stays empty.
TEST_F(LevelsInTheMenu, AStoredLevelOutsideTheTableShowsNothingAndChangesNothing) {
    store().set_int("explevels", 31);
    store().set_int("exppoints", 9000);
    open_title();
    EXPECT_EQ(store().get_int("explevels"), 31);
    EXPECT_EQ(store().get_int("exppoints"), 9000);
    EXPECT_EQ(text_of("top level number"), "");
}

}  // namespace
