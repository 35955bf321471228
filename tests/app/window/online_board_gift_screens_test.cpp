// The online table's board gift in a real window: a local pawn that ends its
// move on the gift opens the collect popup, whose coin animation shows over
// the board before the gift is paid.
//
// LUDO_KEEP_SCREENSHOTS=folder keeps the picture (online_board_gift.png)
// for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/localisation/LocalizationManager.h"
#include "game/menu/menusetresolution.h"
#include "game/online/ludoserver.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/sdl/canvas_view.h"
#include "platform/sdl/window.h"
#include "platform/services/device.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "scenes/game/local_game_scene.h"
#include "scenes/scenes.h"
#include "support/display.h"
#include "support/pixels.h"
#include "support/web_server.h"
#include "support/window_fixture.h"
#include "online_table_window.h"

namespace fs = std::filesystem;
using namespace platform;
using platform::sdl::Window;
using platform::sdl::WindowOptions;

namespace {

constexpr int kWidth = 540, kHeight = 1200;

TEST(OnlineBoardGiftScreens, TheCollectPopupPlaysItsCoinsOverTheBoard) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    // The table's probe is answered, so the table stays; no game server listens.
    testsupport::OnlineTableWindow table("ludo-board-gift-shots", 2500, 500);
    ASSERT_TRUE(table.window.ok()) << table.window.error();
    table.load();
    Engine& engine = table.engine;
    Window& window = table.window;
    const testsupport::TempDir& dir = table.dir;
    Store& s = engine.store();
    GameObject* game = engine.find_any("game");
    ASSERT_NE(game, nullptr);
    ludoserver* ld = game->get<ludoserver>();
    OnlineGiftCollection* gifts = game->get<OnlineGiftCollection>();
    ASSERT_TRUE(ld && gifts);
    // The server's greeting takes the connecting notice away, as at any table.
    ld->receive("connected", nlohmann::json{{"socketid", "window"}}.dump());
    ld->receive("start_new_game", nlohmann::json{{"reply", {{"gift_id", "5"}, {"turn_id", "0"}}}}.dump());
    testsupport::run_frames(engine, 0.3);
    GameObject* gift = gifts->gift.get();
    ASSERT_TRUE(gift && gift->active_in_hierarchy());
    const testsupport::Picture before = testsupport::quiet_shot(window, dir, "before.png");

    GameObject* pawn = engine.find_any("red3");
    ASSERT_NE(pawn, nullptr);
    pawn->set_local_position(gift->local_position());
    gifts->collcetgiftAmount(*pawn);
    auto* show = gifts->CollectGiftAmountPopup->get<OnlineGift_Popup>();
    ASSERT_NE(show, nullptr);
    testsupport::run_frames(engine, OnlineGift_Popup::kCoinAnimDelay + 0.3);
    ASSERT_TRUE(show->CoinAnim->active_in_hierarchy());
    const testsupport::Picture during = testsupport::shoot(window, dir, "online_board_gift.png");
    EXPECT_GT(testsupport::difference(before, during).count, kWidth * kHeight / 4) << "the popup covers the table";
    EXPECT_GT(during.distinct_colours(), 400);

    testsupport::run_frames(engine, 2);
    EXPECT_FALSE(gifts->CollectGiftAmountPopup->active_self());
    EXPECT_EQ(s.get_int("earned_coins"), 2750);
    engine.load_scene_now(0);
    testsupport::end_window_process();
}

}  // namespace
