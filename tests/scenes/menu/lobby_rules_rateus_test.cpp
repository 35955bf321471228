// The rules panel, the star rating popup and the keep-alive object.
#include <gtest/gtest.h>

#include "support/scene_fixture.h"
#include "game/menu/rules_rateus.h"

using namespace platform;

namespace {

class RulesRateUs : public testsupport::LobbyFixture {
protected:
    rules_rateus& rate() { return *any("rateusPopup").get<rules_rateus>(); }
    std::string count_text() { return any("starCount_Text").get<Text>()->text; }
    // A star counts as lit only when its colour is exactly opaque white, so a lit star with a
    // slight tint would not be counted.
    int lit_stars() {
        int n = 0;
        for (int k = 1; k <= 5; ++k)
            if (any("star" + std::to_string(k)).get<Image>()->color == (Color{1, 1, 1, 1})) ++n;
        return n;
    }
    // Gathers the opened pages from the whole log in the order they were logged. Earlier entries
    // count too, so a test that compares the full list clears the log first.
    std::vector<std::string> urls() {
        std::vector<std::string> out;
        for (auto& e : EventLog::instance().snapshot())
            if (e.kind == LogKind::url) out.push_back(e.text);
        return out;
    }
};

// The label and the lit stars must follow each tap, down from five to one and up again to three.
// One star is the case that needs the singular word.
TEST_F(RulesRateUs, TheRatingPopupOpensAtFiveStarsAndCountsOneAsOneStar) {
    enter_lobby();
    any("rateusPopup").set_active(true);
    EXPECT_EQ(rate().starCount, 5);
    EXPECT_EQ(count_text(), "5 STARS");
    EXPECT_EQ(lit_stars(), 5);
    ASSERT_TRUE(tap("star1"));
    EXPECT_EQ(count_text(), "1 STAR");
    EXPECT_EQ(lit_stars(), 1);
    ASSERT_TRUE(tap("star3"));
    EXPECT_EQ(count_text(), "3 STARS");
    EXPECT_EQ(lit_stars(), 3);
    // The count stands at 3 here, so a popup that set five stars just once would still show 3
    // after this closing and opening.
    any("rateusPopup").set_active(false);
    any("rateusPopup").set_active(true);
    EXPECT_EQ(count_text(), "5 STARS") << "every opening starts again at five";
}

// A number of stars to tap and the one page that the rating button must then open.
struct RatingCase {
    int stars;
    const char* url;
};

class Rating : public RulesRateUs, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(Rating, StoresRatedOpensThePageByTheStarsAndCloses) {
    enter_lobby();
    any("rateusPopup").set_active(true);
    ASSERT_TRUE(tap("star" + std::to_string(GetParam().stars)));
    // Cleared after the star is tapped, so that urls() holds just what the rating button opens and
    // the comparison below also catches a second page.
    EventLog::instance().clear();
    ASSERT_TRUE(tap("RateusBtnClk"));
    EXPECT_EQ(store().get_int("rated"), 1);
    EXPECT_EQ(urls(), std::vector<std::string>{GetParam().url});
    EXPECT_FALSE(shown("rateusPopup"));
}

// Five stars lead to the store page, four and one to the contact page, so the choice turns between
// 4 and 5.
INSTANTIATE_TEST_SUITE_P(Table, Rating,
                         ::testing::Values(RatingCase{5, "https://example.invalid/store"},
                                           RatingCase{4, "https://example.invalid/contact"},
                                           RatingCase{1, "https://example.invalid/contact"}));

TEST_F(RulesRateUs, TheRatingPagesAreSettings) {
    // The address is set before the lobby is entered. No star is tapped afterwards: the popup
    // opens at five, which picks the store page.
    Settings::set("link_store_page", "https://shop.example.invalid/ludo");
    enter_lobby();
    any("rateusPopup").set_active(true);
    ASSERT_TRUE(tap("RateusBtnClk"));
    EXPECT_EQ(urls().back(), "https://shop.example.invalid/ludo");
}

TEST_F(RulesRateUs, ReopeningTheRulesShowsThemFromTheTop) {
    enter_lobby();
    GameObject& rules = any("rules");
    rules.set_active(true);
    GameObject& content = any("rules content");
    // Both axes are moved off zero to tell them apart: reopening must put y back from 640 to 0 and
    // leave x at 12.
    content.set_local_position(12, 640, 0);
    rules.set_active(false);
    rules.set_active(true);
    EXPECT_EQ(content.local_position(), (Vec3{12, 0, 0}));
}

// No star button gives these numbers, so starClick is called directly. Its argument is held to 1
// through 5: 9 becomes 5 and -2 becomes 1.
TEST_F(RulesRateUs, StarCountsOutsideTheStarsLightWhatThereIs) {
    enter_lobby();
    any("rateusPopup").set_active(true);
    rate().starClick(9);
    EXPECT_EQ(rate().starCount, 5);
    rate().starClick(-2);
    EXPECT_EQ(rate().starCount, 1);
}

// Scene 6 creates a keeper at every load, so the second load brings a copy beside the kept one.
// After a step one root of that name must remain, and it must be the first object: comparing the
// pointer rules out a new copy replacing the old.
TEST_F(RulesRateUs, TheFirstKeepAliveObjectSurvivesLoadsAndLaterCopiesGo) {
    engine().register_scene(6, [](Engine& e) { e.create("keeper").add<DontDestroy>(); });
    engine().load_scene_now(6);
    engine().step();
    GameObject* first = engine().find("keeper");
    ASSERT_NE(first, nullptr);
    engine().load_scene_now(6);
    engine().step();
    int keepers = 0;
    for (GameObject* root : engine().roots())
        if (root->name() == "keeper") ++keepers;
    EXPECT_EQ(keepers, 1);
    EXPECT_EQ(engine().find("keeper"), first);
}

TEST_F(RulesRateUs, TheMenusKeepAliveObjectIsTheLaunchsOneOnEveryVisit) {
    enter_lobby();
    GameObject* first = engine().find("DontDestroy");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(DontDestroy::instance.get(), first->get<DontDestroy>());
    // The menu is scene 0, so this leaves it and returns twice. Each return could add another
    // keep-alive object. Roots already marked destroyed are left out of the count.
    for (int scene : {1, 0, 1, 0}) {
        engine().load_scene_now(scene);
        engine().step();
        int keepers = 0;
        for (GameObject* root : engine().roots())
            if (root->name() == "DontDestroy" && !root->destroyed()) ++keepers;
        EXPECT_EQ(keepers, 1) << "scene " << scene;
        EXPECT_EQ(engine().find("DontDestroy"), first) << "scene " << scene;
    }
}

}  // namespace
