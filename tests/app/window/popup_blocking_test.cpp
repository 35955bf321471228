// Popups over the board take the taps meant for what lies under them: while
// one is up, a tap on the die, a pawn or a top-bar control reports it covered
// and changes nothing, and the popup's own buttons still work.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "support/game_fixture.h"

namespace {

using testsupport::LocalGame;
using board::Seat;

struct GamePopup {
    const char* name;
    std::function<void(LocalGame&)> open;
    const char* own_button;  // a button on the popup that must still take a tap
};

const std::vector<GamePopup>& game_popups() {
    static const std::vector<GamePopup> popups{
        {"leavepopup", [](LocalGame& g) { ASSERT_TRUE(g.engine.tap(*g.engine.find("back"))); }, "leave no"},
        {"gameover", [](LocalGame& g) { g.engine.find_any("gameover")->set_active(true); }, "home"},
    };
    return popups;
}

class PopupOverBoard : public ::testing::TestWithParam<GamePopup> {};

TEST_P(PopupOverBoard, CoveredTapsDoNothing) {
    LocalGame g("red:person green:person", testsupport::results_game());
    g.give_turn(Seat::red);
    platform::GameObject* die = g.engine.find("dice");
    ASSERT_TRUE(die->get<platform::Button>()->interactable) << "the die should wait for red's tap";
    platform::Button* pawn = g.pawn(Seat::red, 1)->own_button();
    pawn->interactable = true;
    int pawn_clicks = 0;
    pawn->on_click.add([&] { ++pawn_clicks; });

    GetParam().open(g);
    g.engine.step();
    ASSERT_TRUE(g.active(GetParam().name));

    const int rolls_before = g.sh->number;
    g.engine.random().queue(1, 6, {6});
    platform::EventLog::instance().clear();
    for (const char* covered : {"dice", "back", "menu", "new game"}) {
        // The end panel takes the pill away with it: hidden, it takes no tap either.
        platform::GameObject* o = g.engine.find_any(covered);
        ASSERT_NE(o, nullptr) << covered;
        EXPECT_FALSE(g.engine.tap(*o)) << covered << " took a tap through the " << GetParam().name;
    }
    EXPECT_FALSE(g.engine.tap(g.pawn(Seat::red, 1)->own_button()->object()));
    g.run(1.0);
    EXPECT_EQ(pawn_clicks, 0);
    EXPECT_EQ(g.sh->number, rolls_before) << "the die rolled under the popup";
    EXPECT_FALSE(g.active("animateddice"));
    EXPECT_TRUE(g.active(GetParam().name));
    bool logged_cover = false;
    for (const auto& entry : platform::EventLog::instance().snapshot())
        logged_cover |= entry.text.find("tap dice: covered by") != std::string::npos;
    EXPECT_TRUE(logged_cover) << "a covered tap is reported as such";

    platform::GameObject* own = g.engine.find(GetParam().own_button);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(g.engine.tap(*own)) << "the popup's own button is reachable";
}

INSTANTIATE_TEST_SUITE_P(Game, PopupOverBoard, ::testing::ValuesIn(game_popups()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PopupOverBoard, TheDieTakesTapsAgainOnceTheLeavePopupCloses) {
    LocalGame g("red:person green:person", testsupport::results_game());
    g.give_turn(Seat::red);
    ASSERT_TRUE(g.engine.tap(*g.engine.find("back")));
    ASSERT_TRUE(g.engine.tap(*g.engine.find("leave no")));
    EXPECT_FALSE(g.active("leavepopup"));
    g.roll(3);
    g.engine.step();
    EXPECT_TRUE(g.active("animateddice")) << "the die rolls";
}

}  // namespace
