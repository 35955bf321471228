#pragma once
// The one scene fixture of the menu-side tests: a headless engine with the
// game's scenes registered, a fresh in-memory store, no network (the probe
// reports "not connected" without a request) and the process-wide state of a
// new run, with the helpers the cases share. The few extras some suites need
// (the lobby's returning guest, the rewards, held ad networks, the test web
// service) build on it below.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/ads/AdMobBannerAd.h"
#include "game/ads/adcolony.h"
#include "game/ads/admob.h"
#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/language_table.h"
#include "game/menu/menubutton.h"
#include "game/menu/menusetresolution.h"
#include "game/profile/playerprefandintialstartup.h"
#include "game/rewards/Achievements.h"
#include "game/rewards/DailyBonus.h"
#include "game/rewards/Notific_achievement_minigame.h"
#include "game/social/FacebookScript.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/core/settings.h"
#include "platform/services/device.h"
#include "platform/services/net_probe.h"
#include "platform/services/store.h"
#include "platform/standins/ads.h"
#include "platform/standins/social.h"
#include "platform/ui/ui.h"
#include "scenes/menu/menu_rewards.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/menu_social.h"
#include "scenes/scenes.h"
#include "support/web_fixture.h"

namespace testsupport {

// A scene index no game scene uses: somewhere to go and come back from.
inline constexpr int kElsewhere = 7;

// What a label shows now: the text of its own text or of its shown child.
struct Shown {
    int child = -1;  // -1: its own text
    std::string text;
    std::string font;
};
inline Shown shown_by(const LocalizedText& label) {
    const platform::GameObject& o = label.object();
    for (int i = 0; i < o.child_count(); ++i) {
        if (!o.child(i)->active_self()) continue;
        const auto* t = o.child(i)->get<platform::Text>();
        return {i, t ? t->text : "", t ? t->font : ""};
    }
    const auto* own = o.get<platform::Text>();
    if (!own || !own->enabled()) return {-2, "", ""};
    return {-1, own->text, own->font};
}

// A language file's texts by key.
inline std::unordered_map<std::string, std::string> file_texts(const std::string& file) {
    std::unordered_map<std::string, std::string> out;
    auto items = localisation::load_language_items(localisation::language_dir() + "/" + file + ".json");
    if (items)
        for (auto& [k, v] : *items) out.try_emplace(k, v);
    return out;
}

// A copy of the language folder in which some files can be broken.
class LanguageFolderCopy {
public:
    LanguageFolderCopy() {
        char pattern[] = "/tmp/ludo-lang-XXXXXX";
        path_ = mkdtemp(pattern);
        for (const auto& entry : std::filesystem::directory_iterator(localisation::language_dir()))
            std::filesystem::copy_file(entry.path(), path_ / entry.path().filename());
        platform::Settings::set("lang_dir", path_.string());
    }
    ~LanguageFolderCopy() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    void write(const std::string& file, const std::string& text) const {
        std::ofstream(path_ / (file + ".json"), std::ios::binary | std::ios::trunc) << text;
    }
    void remove(const std::string& file) const { std::filesystem::remove(path_ / (file + ".json")); }

private:
    std::filesystem::path path_;
};

// What a test looks for is not there: the case stops, and the message says what.
struct MissingObject : std::logic_error {
    using std::logic_error::logic_error;
};
inline platform::GameObject& any(platform::Engine& engine, const std::string& name) {
    if (platform::GameObject* o = engine.find_any(name)) return *o;
    throw MissingObject("no object named \"" + name + "\" in the scene");
}
template <class T>
T& component(platform::Engine& engine, const std::string& name) {
    if (T* c = any(engine, name).template get<T>()) return *c;
    throw MissingObject("the object \"" + name + "\" has no " + T::kTypeName);
}

inline bool logged(const std::string& text) {
    for (const auto& e : platform::EventLog::instance().snapshot())
        if (e.text == text) return true;
    return false;
}

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        reset_process_state();
        start_engine();
    }
    void TearDown() override {
        engine_.reset();
        reset_process_state();
    }

    // The state a new run of the game starts with, outside any engine.
    static void reset_process_state() {
        platform::Settings::reset();
        platform::Settings::set(menusetresolution::kProbeSetting, "");
        menusetresolution::reset_process_state();
        FacebookScript::reset_process_state();
        admob::reset_process_state();
        adcolony::reset_process_state();
        AdMobBannerAd::reset_process_state();
        platform::Ads::instance().reset();
        platform::Social::instance().reset();
        platform::NetProbe::instance().reset();
        platform::Device::instance().clear_quit_request();
        platform::EventLog::instance().set_echo(false);
        platform::EventLog::instance().clear();
    }
    // A new engine with the game's scenes; one engine is current at a time, so
    // the old one goes before the new one comes.
    void start_engine() {
        engine_.reset();
        engine_ = std::make_unique<platform::Engine>();
        scenes::register_game_scenes(*engine_);
        engine_->register_scene(kElsewhere, [](platform::Engine& e) { e.create("elsewhere"); });
    }

    platform::Engine& engine() { return *engine_; }
    platform::Store& store() { return engine_->store(); }

    // ---- the menu
    void open_menu() {
        engine_->load_scene_now(scenes::kMenuScene);
        engine_->step();
    }
    // A later launch: the language was chosen in an earlier run.
    void open_returning() {
        store().set_string(LocalizationManager::kLanguageKey, "english");
        open_menu();
    }
    // Opened, `title_seconds` of the title run (its entry buttons show after
    // 1.25 s), and in as a guest.
    void enter_through_title(double title_seconds) {
        open_menu();
        engine_->run_for(title_seconds);
        ASSERT_TRUE(tap("guest"));
    }
    // Through the title into the main menu as a returning guest.
    void enter_menu() {
        store().set_string(LocalizationManager::kLanguageKey, "english");
        enter_through_title(1.3);
    }

    // ---- finding
    // An active object by name; fails the test when there is none.
    platform::GameObject& active(const std::string& name) {
        platform::GameObject* o = engine_->find(name);
        if (!o) ADD_FAILURE() << "no active object " << name;
        return o ? *o : any(name);
    }
    // Any object by name, shown or not. When there is none the case stops
    // with a failure that names it (gtest reports the exception), rather
    // than going on with some other object or a null that ends the suite.
    platform::GameObject& any(const std::string& name) { return testsupport::any(*engine_, name); }
    // The component T of the object `name`; stops the case, naming both, when either is missing.
    template <class T>
    T& component(const std::string& name) {
        return testsupport::component<T>(*engine_, name);
    }
    bool shown(const std::string& name) {
        platform::GameObject* o = engine_->find_any(name);
        return o && o->active_in_hierarchy();
    }
    bool interactable(const std::string& name) {
        auto* b = any(name).get<platform::Button>();
        return b && b->interactable;
    }
    platform::Button& button(const std::string& name) { return component<platform::Button>(name); }
    std::string text_of(const std::string& name) {
        auto* t = any(name).get<platform::Text>();
        return t ? t->text : "<no text>";
    }
    std::string sprite_of(const std::string& name) {
        auto* i = any(name).get<platform::Image>();
        return i ? i->sprite : "<no image>";
    }

    // ---- input
    // Presses an active button as a finger would and runs the frame after.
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

    // ---- the network probe's real replies (waited on, never on a timer)
    // Runs frames until the probe in flight has answered and its answer has
    // reached the game.
    void answer_probe(double limit_seconds = 5) {
        auto& probe = platform::NetProbe::instance();
        auto& queue = platform::MainQueue::instance();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_seconds);
        while (probe.in_flight() && std::chrono::steady_clock::now() < deadline) {
            queue.wait_for(0.05);
            engine_->step();
        }
        engine_->step();
    }
    // Runs frames until the menu's network flag reads `up`; false when it did
    // not within the limit.
    bool run_until_network(bool up, double limit_seconds = 5) {
        auto& probe = platform::NetProbe::instance();
        auto& queue = platform::MainQueue::instance();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_seconds);
        while (menusetresolution::isNetwrkConnectionActive != up) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            if (probe.in_flight()) queue.wait_for(0.05);
            engine_->step();
        }
        return true;
    }

    // ---- the log
    bool logged(const std::string& text) { return testsupport::logged(text); }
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

    // ---- the menu's components
    LocalizationManager& manager() { return *LocalizationManager::find_in_scene(); }
    std::string language() { return store().get_string(LocalizationManager::kLanguageKey); }
    playerprefandintialstartup& pf() { return component<playerprefandintialstartup>("playerprefandintialstartup"); }

    std::unique_ptr<platform::Engine> engine_;
};

// The lobby's popups: a returning player (English, the first-start profile
// behind them) whose daily bonus for today is already taken.
class LobbyFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        store().set_string(LocalizationManager::kLanguageKey, "english");
        store().set_string("CurrentDate", engine_->today());
        store().set_int("installed", 1);
    }

    // Loads the menu and enters it as a guest once the title offers the entry.
    void enter_lobby() {
        open_menu();
        for (int i = 0; i < 300 && !engine_->find("guest"); ++i) engine_->step();
        ASSERT_TRUE(tap("guest"));
        engine_->run_for(0.2);
    }
};

// The rewards: the menu entered as a returning guest on an injected day.
class RewardsFixture : public SceneFixture {
public:
    static constexpr const char* kToday = "2026-12-27";

protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine().set_today(kToday);
        store().set_string(LocalizationManager::kLanguageKey, "english");
        store().set_int("earned_coins", 2500);
    }

    // The menu opened and entered as a guest; the bonus sequence has not yet
    // passed its wait.
    void enter_as_guest() { enter_through_title(1.4); }
    // Entered, with the bonus popup (if any) settled in place.
    void enter_and_settle() {
        enter_as_guest();
        engine().run_for(2);
    }
    // Entered on a day whose bonus was already seen: the menu is free to tap.
    void enter_past_the_bonus() {
        store().set_string("CurrentDate", kToday);
        enter_and_settle();
    }

    Achievements& achievements() { return *engine().find_components<Achievements>().front(); }
    DailyBonus& bonus() { return *engine().find_components<DailyBonus>().front(); }
    int coins() { return store().get_int("earned_coins"); }
};

// The ad networks held: every load waits until the test answers it, and a
// shown card stays until the test closes it. The networks report on their own
// worker thread; `frames` lets the worker deliver before each frame, as the
// time between two frames would. Scene 2 is a stand-in online table.
class AdsFixture : public SceneFixture {
public:
    static constexpr int kOnlineScene = 2;

protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine().register_scene(kOnlineScene, [](platform::Engine& e) { e.create("online table"); });
    }

    platform::Ads& ads() { return platform::Ads::instance(); }

    void frames(double seconds) {
        const long n = std::lround(seconds / platform::kFixedStep);
        for (long i = 0; i < n; ++i) {
            ads().settle();
            engine().step();
        }
    }
    // A returning player on the title: the entry buttons appear after the wait.
    void enter_as_guest() {
        if (!store().has(LocalizationManager::kLanguageKey))
            store().set_string(LocalizationManager::kLanguageKey, "english");
        enter_through_title(1.3);
        frames(0.1);
    }
    int calls_of(const std::string& what) {
        auto calls = ads().calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.rfind(what, 0) == 0;
        }));
    }
    bool card(const std::string& kind) {
        auto s = ads().screen();
        return s.card && s.card->kind == kind;
    }
    bool any_card() { return ads().screen().card.has_value(); }
};

// The menu talking to the test web service (and probing it): a returning
// player in English on a fresh install, so the title offers the guest button
// after its wait.
class WebSceneFixture : public WithWebSession<SceneFixture> {
protected:
    void SetUp() override {
        reset_process_state();
        session_.emplace(*server_);
        start_engine();
        store().set_string(LocalizationManager::kLanguageKey, "english");
    }
    void TearDown() override {
        if (engine_) finish_requests(*engine_);
        engine_.reset();
        session_.reset();
        reset_process_state();
    }

    // Opens the menu and waits out the title until the guest button shows.
    void open_title() {
        engine_->load_scene_now(scenes::kMenuScene);
        engine_->run_for(1.5);
    }
    // A later start of the game: the same store, a new process.
    void restart() {
        finish_requests(*engine_);
        menusetresolution::reset_process_state();
        engine_->load_scene_now(kElsewhere);
        open_title();
    }
    void enter_as_guest() {
        ASSERT_TRUE(tap("guest"));
        ASSERT_TRUE(finish_requests(*engine_));
    }
};

}  // namespace testsupport
