#pragma once
// The menu scene on a headless engine, as a new player meets it: a fresh
// in-memory store, no network (the probe reports "not connected" without a
// request) and the process-wide state of a new run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unordered_map>

#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/language_table.h"
#include "game/menu/menusetresolution.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "scenes/menu/menu_scene.h"

namespace menutest {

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

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // One engine is current at a time: the old one goes before the new one comes.
        engine_.reset();
        platform::Settings::reset();
        platform::Settings::set(menusetresolution::kProbeSetting, "");
        menusetresolution::reset_process_state();
        platform::EventLog::instance().set_echo(false);
        platform::EventLog::instance().clear();
        engine_ = std::make_unique<platform::Engine>();
        engine_->register_scene(scenes::kMenuScene, scenes::build_menu_scene);
        engine_->register_scene(kElsewhere, [](platform::Engine& e) { e.create("elsewhere"); });
    }
    void TearDown() override {
        engine_.reset();
        platform::Settings::reset();
        menusetresolution::reset_process_state();
    }

    platform::Engine& engine() { return *engine_; }
    platform::Store& store() { return engine_->store(); }

    void open_menu() {
        engine_->load_scene_now(scenes::kMenuScene);
        engine_->step();
    }

    // An active object by name; fails the test when there is none.
    platform::GameObject& active(const std::string& name) {
        platform::GameObject* o = engine_->find(name);
        if (!o) ADD_FAILURE() << "no active object " << name;
        return o ? *o : *engine_->find_any(name);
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

    LocalizationManager& manager() { return *LocalizationManager::find_in_scene(); }
    std::string language() { return store().get_string(LocalizationManager::kLanguageKey); }

    using Shown = menutest::Shown;
    static Shown shown_by(const LocalizedText& label) { return menutest::shown_by(label); }

    std::unique_ptr<platform::Engine> engine_;
};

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

inline bool logged(const std::string& text) {
    for (const auto& e : platform::EventLog::instance().snapshot())
        if (e.text == text) return true;
    return false;
}

}  // namespace menutest
