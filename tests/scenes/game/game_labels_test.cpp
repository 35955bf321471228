/*
 * Starts the local game without passing through the menu and checks that the leave and game over
 * popups still show text in the stored language. For each language a fresh engine gets the
 * setting, then the language holder, then the scene, in that order. Each label is made visible and
 * compared with the manager's value for its key. English runs first and its texts are kept, so the
 * other languages can be shown to differ from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "scenes/game/local_game_scene.h"
#include "scenes/scenes.h"
#include "support/scene_fixture.h"

namespace {

namespace loc = localisation;

using GameLabels = testsupport::SceneFixture;

// A game started straight away (the window's --lineup) skips the menu, which
// keeps the language table: the game's popups must still read in the stored
// language, not show empty labels.
TEST_F(GameLabels, TheLeaveAndGameOverPopupsReadInTheStoredLanguage) {
    platform::EventLog::instance().set_echo(false);
    struct Label {
        const char* object;
        const char* key;
    };
    const Label labels[] = {{"leavetitle", loc::kPodiumLeaveQuestion},
                            {"leave yes/label", loc::kPodiumLeave},
                            {"leave no/label", loc::kCommonContinue},
                            {"gameovertitle", loc::kPodiumGameOver},
                            {"home/label", loc::kPodiumMainMenu}};
    std::string english[std::size(labels)];
    for (const char* language : {"english", "malayalam", "arabic"}) {
        SCOPED_TRACE(language);
        platform::Settings::reset();
        start_engine();
        platform::Engine* engine = engine_.get();
        // Stored before the holder is set up, so the choice is already there when the table is
        // kept.
        engine->store().set_string(LocalizationManager::kLanguageKey, language);
        LocalizationManager::keep_for_start_past_the_menu(*engine);
        LocalizationManager::keep_for_start_past_the_menu(*engine);  // a second call keeps the one holder
        engine->load_scene_now(scenes::kLocalGameScene);
        engine->step();
        auto managers = engine->find_components<LocalizationManager>();
        ASSERT_EQ(managers.size(), 1u);
        for (std::size_t i = 0; i < std::size(labels); ++i) {
            SCOPED_TRACE(labels[i].object);
            const std::string path = labels[i].object;
            // A path such as "leave yes/label" names an object and its child, because several
            // buttons have a child called "label". A path without a slash is the object itself.
            const auto slash = path.find('/');
            platform::GameObject* o = engine->find_any(path.substr(0, slash));
            ASSERT_NE(o, nullptr);
            if (slash != std::string::npos) o = o->find_child(path.substr(slash + 1));
            ASSERT_NE(o, nullptr);
            // The popups are hidden until needed: shown, their labels refresh.
            o->set_active(true);
            // An object shows only if its parents are active too, so the whole chain is switched
            // on.
            for (platform::GameObject* p = o->parent(); p; p = p->parent()) p->set_active(true);
            engine->step();
            ASSERT_NE(o->get<LocalizedText>(), nullptr);
            const std::string text = testsupport::shown_by(*o->get<LocalizedText>()).text;
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text, managers.front()->getlocalizedvalue(labels[i].key));
            if (std::string(language) == "english") english[i] = text;
            else EXPECT_NE(text, english[i]) << "still English";
        }
        // Drops this engine with its manager, so the next language again finds exactly one.
        engine_.reset();
    }
}

}  // namespace
