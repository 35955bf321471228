// The lobby's set-up screens on the real menu scene: each seat's avatar
// button opens that seat's picker alone, and the online stake strip shows
// only the stake in the middle and the one sliding in.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "game/menu/menusetresolution.h"
#include "support/scene_fixture.h"

namespace {

constexpr std::array<const char*, 4> kSeats{"red", "green", "yellow", "blue"};

class LobbySetup : public testsupport::LobbyFixture {
protected:
    // The avatar step of a four-player game of people.
    void open_avatars() {
        enter_lobby();
        ASSERT_TRUE(tap("offline"));
        for (int players = 2; players < 4; ++players) ASSERT_TRUE(tap("IncreaseNumberOfPlayers"));
        for (const char* seat : kSeats) ASSERT_TRUE(tap(std::string(seat) + "_human"));
        ASSERT_TRUE(tap("ok"));
        ASSERT_TRUE(shown("avatar selection"));
    }
    std::vector<std::string> open_pickers() {
        std::vector<std::string> open;
        for (const char* seat : kSeats)
            if (shown(std::string(seat) + "_avt_select_cmpnt")) open.emplace_back(seat);
        return open;
    }
    // The stakes of the random game's strip now shown.
    std::set<std::string> shown_stakes() {
        std::set<std::string> out;
        for (const auto& card : any("betamount_random").children())
            if (card->active_self()) out.insert(card->name().substr(card->name().rfind(' ') + 1));
        return out;
    }
};

TEST_F(LobbySetup, EachSeatsAvatarButtonOpensItsOwnPickerAlone) {
    open_avatars();
    for (const char* seat : kSeats) {
        SCOPED_TRACE(seat);
        ASSERT_TRUE(tap(std::string(seat) + "_av"));
        EXPECT_EQ(open_pickers(), std::vector<std::string>{seat});
        // The open picker lies over the seats; a press beside its faces closes it.
        ASSERT_TRUE(tap("picker shade"));
        EXPECT_TRUE(open_pickers().empty());
    }
}

TEST_F(LobbySetup, TheStakeStripShowsTheMiddleStakeAndTheOneSlidingIn) {
    enter_lobby();
    menusetresolution::isNetwrkConnectionActive = true;
    ASSERT_TRUE(tap("online"));
    ASSERT_TRUE(shown("bet and number of players"));
    EXPECT_EQ(shown_stakes(), (std::set<std::string>{"500"}));

    ASSERT_TRUE(tap("random plus"));
    bool both_while_sliding = false;
    for (int frame = 0; frame < 12; ++frame) {
        const auto stakes = shown_stakes();
        EXPECT_TRUE(stakes.size() <= 2 && !stakes.contains("2500") && !stakes.contains("5000")) << "frame " << frame;
        both_while_sliding = both_while_sliding || stakes == std::set<std::string>{"500", "1000"};
        engine().step();
    }
    EXPECT_TRUE(both_while_sliding) << "the stake leaving and the one coming in show together on the way";
    EXPECT_EQ(shown_stakes(), (std::set<std::string>{"1000"}));
}

}  // namespace
