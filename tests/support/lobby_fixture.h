#pragma once
// The menu scene entered as a returning guest (English, no network, today's
// daily bonus taken), with the game scenes registered, for the lobby popups' tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/menu/menusetresolution.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "scenes/scenes.h"

namespace lobbytest {

class LobbyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.reset();
        platform::Settings::reset();
        platform::Settings::set(menusetresolution::kProbeSetting, "");
        menusetresolution::reset_process_state();
        platform::EventLog::instance().set_echo(false);
        platform::EventLog::instance().clear();
        engine_ = std::make_unique<platform::Engine>();
        scenes::register_game_scenes(*engine_);
        store().set_string("LANGUAGE_DEFINED", "english");
        // Today's daily bonus already taken: its popup stays out of the way.
        store().set_string("CurrentDate", engine_->today());
        // A returning player: the first-start profile (name, coins, theme) is behind them.
        store().set_int("installed", 1);
    }
    void TearDown() override {
        engine_.reset();
        platform::Settings::reset();
        menusetresolution::reset_process_state();
    }

    platform::Engine& engine() { return *engine_; }
    platform::Store& store() { return engine_->store(); }

    // Loads the menu and enters it as a guest once the title offers the entry.
    void enter_menu() {
        engine_->load_scene_now(0);
        engine_->step();
        for (int i = 0; i < 300 && !engine_->find("guest"); ++i) engine_->step();
        ASSERT_TRUE(tap("guest"));
        engine_->run_for(0.2);
    }

    platform::GameObject& any(const std::string& name) {
        platform::GameObject* o = engine_->find_any(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return o ? *o : *engine_->roots().front();
    }
    bool shown(const std::string& name) {
        platform::GameObject* o = engine_->find_any(name);
        return o && o->active_in_hierarchy();
    }
    bool interactable(const std::string& name) {
        auto* b = any(name).get<platform::Button>();
        return b && b->interactable;
    }
    bool tap(const std::string& name) {
        platform::GameObject* o = engine_->find(name);
        if (!o) {
            ADD_FAILURE() << "nothing to tap: " << name;
            return false;
        }
        const bool pressed = engine_->tap(*o);
        engine_->step();
        return pressed;
    }
    // A finger drag from the object's centre by (dx, dy), over a few frames.
    void drag(const std::string& name, float dx, float dy) {
        platform::GameObject& o = any(name);
        const platform::Vec2 from = o.world_matrix().apply(0, 0);
        engine_->pointer_down(from, true);
        engine_->step();
        engine_->pointer_move({from.x + dx / 2, from.y + dy / 2}, true);
        engine_->step();
        engine_->pointer_up({from.x + dx, from.y + dy}, true);
        engine_->step();
    }
    bool logged(const std::string& text) {
        for (auto& e : platform::EventLog::instance().snapshot())
            if (e.text == text) return true;
        return false;
    }

    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace lobbytest
