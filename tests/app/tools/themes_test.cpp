// The themes popup: its opening by the stored theme, the carousel moved by
// drags, the select button, and the looks on the game board.
#include <gtest/gtest.h>

#include <optional>

#include "game/menu/ThemeSelection.h"
#include "platform/media/sprites.h"
#include "game/menu/onelabledscript.h"
#include "support/scene_fixture.h"
#include "app/tools/driver.h"

using namespace platform;

namespace {

class Themes : public testsupport::LobbyFixture {
protected:
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // line.
    void open_themes() {
        enter_lobby();
        ASSERT_TRUE(tap("themes button"));
        ASSERT_TRUE(shown("Themes popup"));
    }
    int page() { return any("Themes popup").get<onelabledscript>()->themesint; }
    float strip_x() { return any("themeset").local_position().x; }
    Vec3 dot() { return any("themeselectiondot").local_position(); }
    // Runs 0.4 s of engine time, enough for a page move to finish. Tests that want to catch a move
    // under way leave this out between two drags.
    void settle() { engine().run_for(0.4); }
};

// An empty stored value means the key is never written, which is a different case from storing 0.
struct OpeningCase {
    std::optional<int> stored;
    int page;                 // the page shown
    int tick;                 // the tick and chosen indicator shown, 0 none
    std::optional<bool> select_interactable;  // nullopt: as the scene made it
};

// Indexed by theme number minus one. The names follow no numbered pattern, unlike the indicators,
// so they have to be listed.
const char* const kTicks[] = {"classictick", "forestclick", "desertclick", "snowclick", "aquaclick"};

// Themes already brings in the GoogleTest fixture base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class ThemesOpening : public Themes, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(ThemesOpening, ShowsTheStoredThemesPageDotTickAndSelectButton) {
    const OpeningCase c = GetParam();
    if (c.stored) store().set_int("selected_theme", *c.stored);
    open_themes();
    EXPECT_EQ(page(), c.page);
    // Later pages open 867 apart, so the five units missing at page 2 carry through: page 3 opens
    // at -1729, where two swipes from 0 would give -1734.
    const float kOpening[] = {0, -862, -1729, -2596, -3463};  // page 2 short of a swipe's 867
    EXPECT_FLOAT_EQ(strip_x(), kOpening[c.page - 1]);
    // The dot starts at -27 and moves 57 per page, so page 3 puts it at -27 + 114 = 87.
    EXPECT_EQ(dot(), (Vec3{-27 + 57.f * static_cast<float>(c.page - 1), 79, 0}));
    // A tick of 0 equals no k, so in those cases all five ticks and indicators must be hidden.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(shown(kTicks[k - 1]), k == c.tick) << "tick " << k;
        EXPECT_EQ(shown("theme" + std::to_string(k) + "choosenindicator"), k == c.tick) << "indicator " << k;
    }
    if (c.select_interactable) {
        EXPECT_EQ(interactable("ThemeSelection_fn"), *c.select_interactable);
    }
    EXPECT_TRUE(logged("thenmemememememe=" + std::to_string(c.stored.value_or(0))));
}

// Stored 1 to 5 open their own page with the select button off, as that theme is already chosen.
// An absent value, 0 and the out-of-range 9 fall back to page 1 with no tick.
INSTANTIATE_TEST_SUITE_P(Table, ThemesOpening,
                         ::testing::Values(OpeningCase{std::nullopt, 1, 0, std::nullopt}, OpeningCase{0, 1, 0, true},
                                           OpeningCase{1, 1, 1, false}, OpeningCase{2, 2, 2, false},
                                           OpeningCase{3, 3, 3, false}, OpeningCase{4, 4, 4, false},
                                           OpeningCase{5, 5, 5, false}, OpeningCase{9, 1, 0, true}));

TEST_F(Themes, DragsMoveOnePageAtATimeWithinTheFivePages) {
    store().set_int("selected_theme", 1);
    open_themes();
    drag("themeset", 300, 0);  // finger to the right on page 1: there is no page 0
    settle();
    EXPECT_EQ(page(), 1);
    EXPECT_FLOAT_EQ(strip_x(), 0);
    for (int expected = 2; expected <= 5; ++expected) {
        drag("themeset", -300, 0);
        settle();
        EXPECT_EQ(page(), expected);
        // Starting from 0, swipes add up to whole page widths, so page 5 ends at -3468 and not at
        // its opening place of -3463.
        EXPECT_FLOAT_EQ(strip_x(), -867.f * static_cast<float>(expected - 1));
        EXPECT_FLOAT_EQ(dot().x, -27 + 57.f * static_cast<float>(expected - 1));
        EXPECT_TRUE(interactable("ThemeSelection_fn")) << "another page than the stored one";
    }
    drag("themeset", -300, 0);  // page 5: nothing further
    settle();
    EXPECT_EQ(page(), 5);
    EXPECT_FLOAT_EQ(strip_x(), -867.f * 4);
    drag("themeset", 300, 0);
    settle();
    EXPECT_EQ(page(), 4);
}

TEST_F(Themes, ASwipeDuringAMoveShortAndUpwardDragsAreDropped) {
    store().set_int("selected_theme", 1);
    open_themes();
    drag("themeset", -300, 0);
    // This drag is dropped, not queued: after settling the page is 2, where two counted swipes
    // would have given 3.
    drag("themeset", -300, 0);  // the first move is still running
    settle();
    EXPECT_EQ(page(), 2);
    drag("themeset", -20, 0);  // shorter than the minimum swipe
    drag("themeset", -40, 300);  // mainly upwards
    // One settle serves both drags, since a move started by either would change the page or the
    // strip.
    settle();
    EXPECT_EQ(page(), 2);
    EXPECT_FLOAT_EQ(strip_x(), -867);
}

// The drag heads for page 3 but the popup closes before the move ends. Reopening must go back to
// the stored page at its exact opening place, with the dot at -27 + 57 = 30. The last swipe shows
// that the interrupted move does not go on blocking new ones.
TEST_F(Themes, ClosingMidMoveAndReopeningShowsTheStoredPageWhole) {
    store().set_int("selected_theme", 2);
    open_themes();
    drag("themeset", -300, 0);
    ASSERT_TRUE(tap("themes_close"));
    ASSERT_TRUE(tap("themes button"));
    settle();
    EXPECT_EQ(page(), 2);
    EXPECT_FLOAT_EQ(strip_x(), -862);
    EXPECT_FLOAT_EQ(dot().x, 30);
    drag("themeset", -300, 0);
    settle();
    EXPECT_EQ(page(), 3) << "the next swipe counts";
    EXPECT_FLOAT_EQ(strip_x(), -1729);
}

// A swipe moves the strip relative to where it stands, not to a place worked out from the page
// number. From -862 a swipe back gives -862 + 867 = 5, and the swipes forward then retrace the
// opening places: 5 - 867 = -862, then -1729 and so on.
TEST_F(Themes, SwipesStepOnePageWidthFromWhereTheOpeningPutTheStrip) {
    store().set_int("selected_theme", 2);
    open_themes();
    ASSERT_FLOAT_EQ(strip_x(), -862);
    drag("themeset", 300, 0);  // back to page 1, a page width from page 2's opening place
    settle();
    EXPECT_EQ(page(), 1);
    EXPECT_FLOAT_EQ(strip_x(), 5);
    for (const float x : {-862.f, -1729.f, -2596.f, -3463.f}) {
        drag("themeset", -300, 0);
        settle();
        EXPECT_FLOAT_EQ(strip_x(), x);
    }
    EXPECT_EQ(page(), 5);
}

// A swipe the other way does not cancel a running move either. Page 3 opens at -1729, the first
// drag completes to -1729 - 867 = -2596, and the drag back is ignored.
TEST_F(Themes, AFingerSwipingBackBeforeAMoveSettlesEndsOnTheNextPage) {
    store().set_int("selected_theme", 3);
    open_themes();
    ASSERT_EQ(page(), 3);
    drag("themeset", -300, 0);  // left: towards page 4
    drag("themeset", 300, 0);   // right again while the strip still moves
    settle();
    EXPECT_EQ(page(), 4);
    EXPECT_FLOAT_EQ(strip_x(), -2596);
    EXPECT_FLOAT_EQ(dot().x, -27 + 57.f * 3);
    drag("themeset", 300, 0);  // once settled, a swipe counts again
    settle();
    EXPECT_EQ(page(), 3);
    EXPECT_FLOAT_EQ(strip_x(), -1729);
}

TEST_F(Themes, SelectingTheStoredPageOnlyClosesThePopup) {
    store().set_int("selected_theme", 3);
    open_themes();
    // Opening on the stored page turns the button off, so it is switched on by hand to reach the
    // code behind the tap.
    any("ThemeSelection_fn").get<Button>()->interactable = true;
    ASSERT_TRUE(tap("ThemeSelection_fn"));
    EXPECT_FALSE(shown("Themes popup"));
    EXPECT_EQ(store().get_int("selected_theme"), 3);
    // A theme is stored before the lobby starts, so the start leaves this flag absent and a value
    // here could only come from the selection.
    EXPECT_FALSE(store().has("awholenewworld"));
}

TEST_F(Themes, SelectingTheFifthThemeStoresItAndTheAchievementFlag) {
    // A stored theme is needed for the last check to mean anything: without one, entering the
    // lobby sets the achievement flag by itself.
    store().set_int("selected_theme", 1);
    open_themes();
    // Four swipes lead from page 1 to page 5, each settled first because a drag during a move does
    // not count.
    for (int i = 0; i < 4; ++i) {
        drag("themeset", -300, 0);
        settle();
    }
    ASSERT_TRUE(tap("ThemeSelection_fn"));
    EXPECT_FALSE(shown("Themes popup"));
    EXPECT_EQ(store().get_int("selected_theme"), 5);
    EXPECT_EQ(store().get_int("awholenewworld"), 1);
}

TEST_F(Themes, AFreshInstallsFirstMenuStartSetsTheAchievementFlag) {
    enter_lobby();
    EXPECT_EQ(store().get_int("awholenewworld"), 1);
}

TEST_F(Themes, ALaterMenuStartWithAThemeStoredLeavesTheFlagAbsent) {
    store().set_int("selected_theme", 1);
    enter_lobby();
    EXPECT_FALSE(store().has("awholenewworld"));
}

// Needs no scene: it walks the looks of a default-made ThemeSelection. A look may leave a
// picture's name empty, and those are skipped.
TEST(ThemeLooks, EveryPictureALookNamesIsDrawnByTheArt) {
    ThemeSelection ts;
    for (const themes::ThemeLook& l : ts.looks)
        for (const std::string* sprite :
             {&l.board, &l.bg, &l.panel, &l.redhome, &l.greenhome, &l.yellowhome, &l.bluehome, &l.center})
            if (!sprite->empty()) {
                EXPECT_TRUE(platform::art::has_sprite(*sprite)) << l.prefix << ": " << *sprite;
            }
}

struct LookCase {
    std::optional<int> stored;
    const char* board;
    const char* bg;
    const char* centre;  // nullptr: hidden
};

class GameBoardLooks : public testsupport::LobbyFixture, public ::testing::WithParamInterface<LookCase> {};

TEST_P(GameBoardLooks, SceneOneIsDressedByTheStoredTheme) {
    const LookCase c = GetParam();
    // The theme and the players must be stored before the scene is loaded, so that they are in
    // place when it is set up.
    if (c.stored) store().set_int("selected_theme", *c.stored);
    store().set_int("red_is_present", 1);
    store().set_int("red_is_human", 1);
    store().set_int("green_is_present", 1);
    store().set_int("green_is_bot", 1);
    engine().load_scene_now(1);
    engine().step();
    EXPECT_EQ(any("board").get<Image>()->sprite, c.board);
    EXPECT_EQ(any("Canvas").get<Image>()->sprite, c.bg);
    GameObject& centre = any("boardCenter");
    // The centre's picture is compared only where one is expected; in the other cases it is enough
    // that the object is inactive.
    EXPECT_EQ(centre.active_self(), c.centre != nullptr);
    if (c.centre) {
        EXPECT_EQ(centre.get<Image>()->sprite, c.centre);
    }
    for (const char* colour : {"red", "green", "yellow", "blue"})
        EXPECT_EQ(any(std::string(colour) + "panel").get<Image>()->sprite, std::string("panel_") + colour)
            << "the side panels keep their colours";
}

// Only 2 to 5 change the board. An absent value, 1, and the values just outside the range, 6 and
// -1, all give the plain board with the centre hidden.
INSTANTIATE_TEST_SUITE_P(
    Table, GameBoardLooks,
    ::testing::Values(LookCase{std::nullopt, "board", "bg_game", nullptr}, LookCase{1, "board", "bg_game", nullptr},
                      LookCase{2, "board_theme2", "bg_game_theme2", "board_center_theme2"},
                      LookCase{3, "board_theme3", "bg_game_theme3", "board_center_theme3"},
                      LookCase{4, "board_theme4", "bg_game_theme4", "board_center_theme4"},
                      LookCase{5, "board_theme5", "bg_game_theme5", "board_center_theme5"},
                      LookCase{6, "board", "bg_game", nullptr}, LookCase{-1, "board", "bg_game", nullptr}));

}  // namespace

namespace {

// There is no fixture here, so the test clears the settings and the process state itself before
// making the driver.
TEST(ThemesDriver, TheDragCommandSwipesTheCarousel) {
    platform::Settings::reset();
    platform::Settings::set(menusetresolution::kProbeSetting, "");
    menusetresolution::reset_process_state();
    app::Driver d;
    for (const char* line : {"set-string LANGUAGE_DEFINED english", "set-int selected_theme 2",
                             // a returning player who took today's bonus
                             "set-int installed 1", "today 2030-01-01", "set-string CurrentDate 2030-01-01",
                             "load 0", "run 1.5",
                             "tap guest", "tap themes button", "run 0.1"})
        ASSERT_EQ(d.execute(line).find("error"), std::string::npos) << line;
    // The answer reports where the finger started and ended: 250 to the left means to x is from x
    // minus 250. The 10 across the swipe is small enough for it to count as sideways.
    const auto answer = nlohmann::json::parse(d.execute("drag themeset -250 10"));
    EXPECT_EQ(answer["dragged"], "themeset");
    EXPECT_FLOAT_EQ(answer["to"][0].get<float>(), answer["from"][0].get<float>() - 250);
    d.execute("run 0.3");
    // Theme 2 was stored, so the popup opened on page 2 and one swipe to the left makes it 3.
    EXPECT_EQ(nlohmann::json::parse(d.execute("inspect Themes popup"))["components"]["onelabledscript"]["themesint"], 3);
    // Bad commands come back as an answer containing an error, not as an exception: here an
    // unknown object, then a drag with its second distance left out.
    EXPECT_NE(d.execute("drag nothing-here 10 0").find("error"), std::string::npos);
    EXPECT_NE(d.execute("drag themeset 10").find("error"), std::string::npos);
    menusetresolution::reset_process_state();
}

}  // namespace
