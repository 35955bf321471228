#pragma once
// The menu scene with its profile, on a headless engine talking to the test
// web service: a fresh in-memory store in English, so the title offers the
// guest button after its wait.
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "game/profile/playerprefandintialstartup.h"
#include "scenes/menu/menu_scene.h"
#include "support/web_fixture.h"

namespace profiletest {

inline constexpr int kElsewhere = 7;

class MenuProfile : public WebTest {
protected:
    void SetUp() override {
        WebTest::SetUp();
        engine_ = std::make_unique<platform::Engine>();
        engine_->register_scene(scenes::kMenuScene, scenes::build_menu_scene);
        engine_->register_scene(kElsewhere, [](platform::Engine& e) { e.create("elsewhere"); });
        store().set_string("LANGUAGE_DEFINED", "english");
    }
    void TearDown() override {
        if (engine_) finish_requests(*engine_);
        engine_.reset();
        WebTest::TearDown();
    }

    platform::Engine& engine() { return *engine_; }
    platform::Store& store() { return engine_->store(); }

    // Opens the menu and waits out the title until the guest button shows.
    void open_menu() {
        engine_->load_scene_now(scenes::kMenuScene);
        engine_->run_for(1.5);
    }
    // A later start of the game: the same store, a new process.
    void restart() {
        finish_requests(*engine_);
        menusetresolution::reset_process_state();
        engine_->load_scene_now(kElsewhere);
        open_menu();
    }
    void enter_as_guest() {
        ASSERT_TRUE(tap("guest"));
        ASSERT_TRUE(finish_requests(*engine_));
    }

    platform::GameObject& any(const std::string& name) {
        platform::GameObject* o = engine_->find_any(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return *o;
    }
    bool shown(const std::string& name) {
        platform::GameObject* o = engine_->find_any(name);
        return o && o->active_in_hierarchy();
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
    std::string text_of(const std::string& name) {
        auto* t = any(name).get<platform::Text>();
        return t ? t->text : "<no text>";
    }
    std::string sprite_of(const std::string& name) {
        auto* i = any(name).get<platform::Image>();
        return i ? i->sprite : "<no image>";
    }
    playerprefandintialstartup& pf() { return *any("playerprefandintialstartup").get<playerprefandintialstartup>(); }

    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace profiletest
