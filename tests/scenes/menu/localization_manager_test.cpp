// The localisation manager in the menu scene: the language buttons, loading
// the language files (and failing to), lookups, the kept holder across scene
// loads, the start-up scene and the online scene's load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/localisation/AddButtonFnOnEnabled.h"
#include "game/localisation/StartuUpManager.h"
#include "game/localisation/dontDestroylocalization.h"
#include "game/localisation/label_keys.h"
#include "support/scene_fixture.h"
#include "platform/ui/text_shaping.h"

namespace {

using namespace testsupport;
using localisation::kLabelChildCount;

constexpr int kBareScene = 5;    // a scene holding only a manager
constexpr int kOnlineScene = 2;

// One button and what a tap on it must lead to. The button's name, the stored value and the file's
// name can differ, as for "chineese", "china" and "localizedText_china", so each has its own
// field.
struct ButtonRow {
    const char* button;
    const char* stored;
    const char* file;    // nullptr: shown through pre-made children, nothing loaded
    const char* check_mark;
    int child;           // the label child that shows it; -1 its own text
};

// Every selectable language as its button leads to it.
const ButtonRow kButtons[] = {
    {"English", "english", "localizedText_en", "englishCheckMark", -1},
    {"hindi", "hindi", nullptr, "hindiCheckMark", 1},
    {"arabic", "arabic", "localizedText_arabic", "arabicCheckMark", 6},
    {"portugeese", "portugal", "localizedText_portugal", "portugeseCheckMark", -1},
    {"malay", "malay", "localizedText_malay", "malayCheckMark", -1},
    {"italiano", "italiano", "localizedText_italiano", "italianoCheckMark", -1},
    {"dutch", "dutch", "localizedText_de", "duetchCheckMark", -1},
    {"malayalam", "malayalam", nullptr, "malayalamCheckMark", 0},
    {"tamil", "tamil", nullptr, "tamilCheckMark", 4},
    {"telungu", "telungu", nullptr, "telunguCheckMark", 5},
    {"kannada", "kannada", nullptr, "kannadaCheckMark", 3},
    {"spanish", "spanish", "localizedText_spanish", "spanishCheckMark", -1},
    {"french", "french", "localizedText_french", "frenchCheckMark", -1},
    {"chineese", "china", "localizedText_china", "chineseCheckMark", 2},
    {"russian", "russian", "localizedText_russian", "russianCheckMark", -1},
};

// Holds the mark of each language in the button table, so that a mark left on from an earlier pick
// is found. A mark missing here would go unnoticed.
const std::vector<std::string> kCheckMarks = {
    "englishCheckMark", "hindiCheckMark",    "arabicCheckMark",   "portugeseCheckMark", "malayCheckMark",
    "italianoCheckMark", "duetchCheckMark",  "malayalamCheckMark", "tamilCheckMark",    "telunguCheckMark",
    "kannadaCheckMark", "spanishCheckMark",  "frenchCheckMark",   "chineseCheckMark",   "russianCheckMark",
};

class LocalisationMenu : public SceneFixture {
protected:
    // A later launch in `language`, entered as a guest, the lobby's language popup open.
    void enter_menu_and_open_lobby_languages(const std::string& language = "english") {
        // The language is stored before the menu opens. With none stored, the title scene opens
        // its own language popup first and the guest button is not shown.
        store().set_string(LocalizationManager::kLanguageKey, language);
        open_menu();
        engine().run_for(1.3);
        ASSERT_TRUE(tap("guest"));
        ASSERT_TRUE(tap("settings_popup_on"));
        ASSERT_TRUE(tap("languages row"));
        ASSERT_TRUE(shown(scenes::kLobbyLanguagePopup));
    }
    // Returns the marks in the order of the list above, not in the order of the taps.
    std::vector<std::string> shown_check_marks() {
        std::vector<std::string> out;
        for (const auto& m : kCheckMarks)
            if (shown(m)) out.push_back(m);
        return out;
    }
    // The scene holds nothing but the manager, so its lookups and loads can be tested without the
    // menu's labels, and no language is loaded until a test asks for one.
    void add_bare_scene() {
        engine().register_scene(kBareScene, [](platform::Engine& e) {
            e.create(LocalizationManager::kObjectName).add<LocalizationManager>();
        });
    }
};

// The buttons are tapped one after another in the same open popup, so each row also checks that
// the previous language's mark and label child have gone.
TEST_F(LocalisationMenu, EachLanguageButtonStoresItsValueLoadsItsFileAndShowsOnlyItsCheckMark) {
    enter_menu_and_open_lobby_languages();
    const LocalizedText& offline = *manager().offline;
    // Remembers the last file that was really loaded. After English, for example, a tap on hindi
    // stores "hindi" but loads nothing, so the loaded file must still be localizedText_en.
    std::string previous_file = manager().loaded_file();
    for (const ButtonRow& row : kButtons) {
        SCOPED_TRACE(row.button);
        ASSERT_TRUE(tap(row.button));
        EXPECT_EQ(language(), row.stored);
        if (row.file) {
            EXPECT_EQ(manager().loaded_file(), row.file);
            previous_file = row.file;
        } else {
            // Nothing is loaded: the table keeps the previous language's texts.
            EXPECT_EQ(manager().loaded_file(), previous_file);
        }
        EXPECT_EQ(shown_check_marks(), std::vector<std::string>{row.check_mark});
        const Shown s = shown_by(offline);
        EXPECT_EQ(s.child, row.child);
        // A label showing its own text takes it from the file just loaded, and a pre-made child
        // holds fixed text. For a child at or above kPremadeChildCount only the index is checked.
        if (row.child == -1) {
            EXPECT_EQ(s.text, file_texts(row.file)[localisation::kPlayLocal]);
        } else if (row.child < localisation::kPremadeChildCount) {
            EXPECT_EQ(s.text, localisation::premade_text(localisation::kPlayLocal, row.child));
        }
    }
}

// The buttons get their handlers when the popup is enabled. Three more openings would pile up
// handlers if each one simply added another, and a single tap would then pick the language several
// times.
TEST_F(LocalisationMenu, AButtonRunsItsHandlerOnceHoweverOftenThePopupWasShown) {
    enter_menu_and_open_lobby_languages();
    platform::GameObject& popup = any(scenes::kLobbyLanguagePopup);
    for (int i = 0; i < 3; ++i) {
        popup.set_active(false);
        engine().step();
        popup.set_active(true);
        engine().step();
    }
    for (const ButtonRow& row : kButtons) {
        platform::GameObject* button = popup.find_descendant(row.button);
        ASSERT_NE(button, nullptr) << row.button;
        EXPECT_EQ(button->get<platform::Button>()->on_click.count(), 1) << row.button;
    }
    // The listener count alone doesn't show what a tap does, so the log is cleared and must then
    // hold exactly one pick of tamil.
    platform::EventLog::instance().clear();
    ASSERT_TRUE(tap("tamil"));
    int picks = 0;
    for (const auto& e : platform::EventLog::instance().snapshot())
        if (e.text == "local language selected: tamil") ++picks;
    EXPECT_EQ(picks, 1);
}

struct BrokenFile {
    const char* what;
    const char* text;  // nullptr: the file is missing
};

// Each row fails at a different point of loading. In the fourth, the first item is valid and the
// second is not: a loader that filled the live table while reading would already have replaced
// play_local with "ok" before it failed.
const BrokenFile kBrokenFiles[] = {
    {"missing", nullptr},
    {"not JSON", "{\"items\": [ {\"key\": \"play_local\", \"value\": "},
    {"items not an array", "{\"items\": {\"key\": \"play_local\", \"value\": \"x\"}}"},
    {"a value that is not text", "{\"items\": [{\"key\": \"play_local\", \"value\": \"ok\"}, {\"key\": \"b\", \"value\": 3}]}"},
    {"an item without a key", "{\"items\": [{\"value\": \"x\"}]}"},
};

// A failed load must change nothing: the stored language, the table, the check mark and the labels
// have to agree on French afterwards. Storing the language before the load succeeds would break
// that agreement.
TEST_F(LocalisationMenu, AFileThatCannotBeLoadedLeavesLanguageTableMarksAndLabelsAsTheyWere) {
    for (const BrokenFile& broken : kBrokenFiles) {
        SCOPED_TRACE(broken.what);
        // Every broken file gets a fresh fixture through these direct calls. They come on top of
        // the test runner's own SetUp and TearDown, so both must bear being called more than once
        // in a row.
        SetUp();
        // Lives for one pass of the loop, so a file damaged or removed here does not carry over to
        // the next case. It is changed before the menu opens.
        LanguageFolderCopy folder;
        if (broken.text) {
            folder.write("localizedText_arabic", broken.text);
        } else {
            folder.remove("localizedText_arabic");
        }
        enter_menu_and_open_lobby_languages("french");
        const std::string french = file_texts("localizedText_french")[localisation::kPlayLocal];
        ASSERT_EQ(shown_by(*manager().offline).text, french);
        // Picking French by its button makes sure that its check mark is on before the failing
        // tap. The log is cleared afterwards, so that the line looked for below can come only from
        // the Arabic attempt.
        ASSERT_TRUE(tap("french"));
        platform::EventLog::instance().clear();

        ASSERT_TRUE(tap("arabic"));
        EXPECT_EQ(language(), "french");
        EXPECT_EQ(manager().loaded_file(), "localizedText_french");
        EXPECT_EQ(manager().getlocalizedvalue(localisation::kPlayLocal), french);
        EXPECT_EQ(shown_check_marks(), std::vector<std::string>{"frenchCheckMark"});
        EXPECT_EQ(shown_by(*manager().offline).child, -1);
        EXPECT_EQ(shown_by(*manager().offline).text, french);
        EXPECT_TRUE(logged("!!!!!!!!!!!!!!!"));
        TearDown();
    }
}

// Here no earlier table exists to fall back on, unlike in the test above. The call returns false,
// yet the manager counts as ready and answers with the English texts, while the language key stays
// unset.
TEST_F(LocalisationMenu, AFailedFirstLoadGivesTheEnglishTextsAndStoresNothing) {
    LanguageFolderCopy folder;
    folder.write("localizedText_french", "not json at all");
    add_bare_scene();
    engine().load_scene_now(kBareScene);
    EXPECT_FALSE(manager().LoadLocalizedText("localizedText_french"));
    EXPECT_FALSE(store().has(LocalizationManager::kLanguageKey));
    EXPECT_TRUE(manager().getisready());
    EXPECT_EQ(manager().getlocalizedvalue(localisation::kPlayLocal),
              file_texts("localizedText_en")[localisation::kPlayLocal]);
}

// With no language stored, the title popup stands before the guest button. A pick that fails must
// not close it, or the player would go on without having chosen a language.
TEST_F(LocalisationMenu, OnTheFirstLaunchABrokenPickKeepsThePopupOpen) {
    LanguageFolderCopy folder;
    folder.remove("localizedText_arabic");
    open_menu();
    ASSERT_TRUE(shown(scenes::kTitleLanguagePopup));
    ASSERT_TRUE(tap("arabic"));
    EXPECT_TRUE(shown(scenes::kTitleLanguagePopup));
    EXPECT_FALSE(shown("guest"));
    EXPECT_EQ(language(), "english");
}

// Lookups on a manager without a menu: before a load, in English, and in the two languages whose
// text is shaped for right-to-left display. A missing key gives "not found" in each state.
TEST_F(LocalisationMenu, LookupsShapeArabicAndUrduOnlyAndAnswerNotFoundForMissingKeys) {
    add_bare_scene();
    engine().load_scene_now(kBareScene);
    LocalizationManager& m = manager();
    EXPECT_EQ(m.getlocalizedvalue(localisation::kPlayLocal), "not found");  // before any load

    ASSERT_TRUE(m.LoadLocalizedText("localizedText_en"));
    EXPECT_EQ(m.getlocalizedvalue(localisation::kPlayLocal), "Play Offline");
    EXPECT_EQ(m.getlocalizedvalue("no_such_key"), "not found");

    struct Case {
        const char* file;
        const char* stored;
        bool marks;
        bool eastern_digits;
    };
    // Arabic runs with both options on and then both off, which shows that the manager's two flags
    // reach the shaping. Urdu is loaded from a file spelled "urudu" but must be stored as "urdu".
    for (const Case c : {Case{"localizedText_arabic", "arabic", true, true}, Case{"localizedText_arabic", "arabic", false, false},
                         Case{"localizedText_urudu", "urdu", true, true}}) {
        SCOPED_TRACE(c.file);
        m.tashkeel = c.marks;
        m.hinduNumbers = c.eastern_digits;
        ASSERT_TRUE(m.LoadLocalizedText(c.file));
        EXPECT_EQ(language(), c.stored);
        const std::string raw = file_texts(c.file)[localisation::kPlayLocal];
        platform::ShapeOptions options;
        options.keep_vowel_marks = c.marks;
        options.eastern_digits = c.eastern_digits;
        const std::string shown = m.getlocalizedvalue(localisation::kPlayLocal);
        // The expected text is shaped with the same options as the manager's flags. The next check
        // makes sure that shaping changed the text at all, since equal results would also come
        // from a shaper that does nothing.
        EXPECT_EQ(shown, platform::shape_rtl(raw, options));
        EXPECT_NE(shown, raw);
        // A missing key stays readable: not shaped.
        EXPECT_EQ(m.getlocalizedvalue("no_such_key"), "not found");
    }
}

// The holder outlives its scene, but the popup and labels it points to do not. When the menu is
// loaded again, the kept manager must take over the new scene's objects while the new scene's own
// holder goes.
TEST_F(LocalisationMenu, TheHolderIsKeptAcrossLoadsAndTakesOverTheNextMenuScenesWiring) {
    enter_menu_and_open_lobby_languages();
    ASSERT_TRUE(tap("french"));
    LocalizationManager* kept = &manager();

    engine().load_scene_now(kElsewhere);
    ASSERT_EQ(LocalizationManager::find_in_scene(), kept);
    EXPECT_EQ(kept->loaded_file(), "localizedText_french");
    // The reference must read as empty once its popup is gone, rather than point to a destroyed
    // object.
    EXPECT_FALSE(kept->language) << "the first menu's popup went with its scene";

    engine().load_scene_now(scenes::kMenuScene);
    engine().step();
    int holders = 0;
    for (platform::GameObject* root : engine().roots())
        if (root->name() == LocalizationManager::kObjectName && !root->destroyed()) ++holders;
    EXPECT_EQ(holders, 1);
    ASSERT_EQ(LocalizationManager::find_in_scene(), kept);
    EXPECT_TRUE(dontDestroylocalization::instance);
    ASSERT_TRUE(kept->language);
    // Comparing with the popup found in the scene shows that the manager holds the new object and
    // not just some non-empty reference.
    EXPECT_EQ(kept->language.get(), engine().find_any(scenes::kTitleLanguagePopup));
    ASSERT_TRUE(kept->offline);

    // The new scene's buttons and labels work through the kept manager.
    ASSERT_TRUE(shown(scenes::kMainMenu));
    ASSERT_TRUE(tap("settings_popup_on"));
    ASSERT_TRUE(tap("languages row"));
    ASSERT_TRUE(tap("spanish"));
    EXPECT_EQ(language(), "spanish");
    EXPECT_EQ(shown_by(*kept->offline).text, file_texts("localizedText_spanish")[localisation::kPlayLocal]);
    EXPECT_EQ(shown_check_marks(), std::vector<std::string>{"spanishCheckMark"});
}

// The start-up scene waits for the manager to be ready, however long that takes: after half a
// second without a language it is still active. Once the load succeeds, the menu must open within
// two steps, with the Malay table carried over by the kept holder.
TEST_F(LocalisationMenu, TheStartUpSceneOpensTheMenuOnceALanguageIsReady) {
    engine().register_scene(kBareScene, [](platform::Engine& e) {
        platform::GameObject& holder = e.create(LocalizationManager::kObjectName);
        holder.add<LocalizationManager>();
        holder.add<dontDestroylocalization>();
        e.create("start-up").add<StartuUpManager>();
    });
    engine().load_scene_now(kBareScene);
    engine().run_for(0.5);
    EXPECT_EQ(engine().active_scene(), kBareScene);
    ASSERT_TRUE(manager().LoadLocalizedText("localizedText_malay"));
    engine().step();
    engine().step();
    EXPECT_EQ(engine().active_scene(), scenes::kMenuScene);
    EXPECT_EQ(manager().loaded_file(), "localizedText_malay");
}

// This scene picks its file from the stored language by itself, with no button pressed. Hindi has
// a file here, although its menu button loads none. An unknown or absent language loads English
// and also stores "english".
TEST_F(LocalisationMenu, TheOnlineSceneLoadsTheFileOfEveryLanguageAndEnglishForAnythingElse) {
    engine().register_scene(kOnlineScene, [](platform::Engine& e) {
        e.create(LocalizationManager::kObjectName).add<LocalizationManager>();
    });
    struct Case {
        const char* stored;  // nullptr: none stored
        const char* file;
        const char* stored_after;
    };
    const Case cases[] = {
        {"hindi", "localizedText_hindi", "hindi"},     {"urdu", "localizedText_urudu", "urdu"},
        {"bengali", "localizedText_bengali", "bengali"}, {"dutch", "localizedText_de", "dutch"},
        {"klingon", "localizedText_en", "english"},    {nullptr, "localizedText_en", "english"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // Clears what the previous case stored. Without this the last case would find the
        // "english" written by the one before it and never test an empty store.
        store().clear();
        if (c.stored) store().set_string(LocalizationManager::kLanguageKey, c.stored);
        // Loading the same scene number again builds a new manager each time, as nothing in this
        // scene keeps the old one, so each case starts without a loaded table.
        engine().load_scene_now(kOnlineScene);
        EXPECT_EQ(manager().loaded_file(), c.file);
        EXPECT_EQ(language(), c.stored_after);
    }
}

}  // namespace
