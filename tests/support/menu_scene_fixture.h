#pragma once
// The menu scene as MenuFixture sets it up, plus the process-wide state of
// the menu's own components (sign-in, ads, the network probe) started afresh,
// the game scenes registered, and helpers for the probe's real requests.
#include <chrono>

#include "support/menu_fixture.h"
#include "game/menu/menubutton.h"
#include "platform/services/device.h"
#include "platform/core/main_queue.h"
#include "platform/services/net_probe.h"
#include "game/social/FacebookScript.h"
#include "game/ads/admob.h"
#include "scenes/scenes.h"

namespace menutest {

class MenuSceneFixture : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        FacebookScript::reset_process_state();
        admob::reset_process_state();
        platform::NetProbe::instance().reset();
        platform::Device::instance().clear_quit_request();
        scenes::register_game_scenes(engine());
    }
    void TearDown() override {
        platform::NetProbe::instance().reset();
        FacebookScript::reset_process_state();
        admob::reset_process_state();
        platform::Device::instance().clear_quit_request();
        MenuFixture::TearDown();
    }

    // A later launch: the language was chosen in an earlier run.
    void open_returning() {
        store().set_string(LocalizationManager::kLanguageKey, "english");
        open_menu();
    }
    // Through the title into the main menu as a guest.
    void enter_menu() {
        open_returning();
        engine().run_for(1.3);
        ASSERT_TRUE(tap("guest"));
    }

    // Runs frames until the probe in flight has answered and its answer has
    // reached the game (waiting on the real reply, never on a timer).
    void answer_probe(double limit_seconds = 5) {
        auto& probe = platform::NetProbe::instance();
        auto& queue = platform::MainQueue::instance();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_seconds);
        while (probe.in_flight() && std::chrono::steady_clock::now() < deadline) {
            queue.wait_for(0.05);
            engine().step();
        }
        engine().step();
    }

    // Runs frames (waiting on the probes' real replies) until the menu's
    // network flag reads `up`; false when it did not within the limit.
    bool run_until_network(bool up, double limit_seconds = 5) {
        auto& probe = platform::NetProbe::instance();
        auto& queue = platform::MainQueue::instance();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_seconds);
        while (menusetresolution::isNetwrkConnectionActive != up) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            if (probe.in_flight()) queue.wait_for(0.05);
            engine().step();
        }
        return true;
    }

    bool logged_in_order(const std::vector<std::string>& lines) {
        std::size_t next = 0;
        for (const auto& e : platform::EventLog::instance().snapshot())
            if (next < lines.size() && e.text == lines[next]) ++next;
        return next == lines.size();
    }
    int count_logged(const std::string& text) {
        int n = 0;
        for (const auto& e : platform::EventLog::instance().snapshot())
            if (e.text == text) ++n;
        return n;
    }
};

}  // namespace menutest
