// Localised labels: what one label shows for every stored language, the
// fonts it picks, its pre-made children, and the refresh of a whole scene.
#include <gtest/gtest.h>

#include <string>

#include "game/localisation/label_keys.h"
#include "support/scene_fixture.h"
#include "platform/ui/text_shaping.h"
#include "rules/achievement_table.h"
#include "scenes/menu/menu_rewards.h"
#include "scenes/minigame/minigame_scene.h"

namespace {

using namespace testsupport;
using localisation::kPlayLocal;

constexpr int kLabelScene = 5;

class LabelScene : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The scene builder fills canvas_ in, so it is nullptr until load_scene_now has run;
        // new_label dereferences it and has to come after that.
        engine().register_scene(kLabelScene, [this](platform::Engine& e) {
            e.create(LocalizationManager::kObjectName).add<LocalizationManager>();
            canvas_ = &e.create("Canvas");
        });
        engine().load_scene_now(kLabelScene);
    }
    LocalizedText& new_label(const std::string& key = kPlayLocal) {
        return localisation::make_localized_label(engine(), *canvas_, "label " + std::to_string(++count_), key);
    }
    platform::GameObject* canvas_ = nullptr;
    int count_ = 0;
};

// One row per stored value. Children 0 to 5 carry texts made in advance and need no loaded table;
// child 6 is Arabic's, filled from the table like a label's own text. A row with a null file must
// therefore name one of children 0 to 5, because otherwise the test would hand the null to
// file_texts.
struct LabelCase {
    const char* stored;
    const char* file;  // loaded into the table first; nullptr: nothing loaded
    int child;         // -1: its own text
    const char* font;  // of the text that shows
    bool shaped;
};

// Every stored value, and one the table does not know.
const LabelCase kLabelCases[] = {
    {"english", "localizedText_en", -1, "latin", false},
    {"french", "localizedText_french", -1, "latin", false},
    {"dutch", "localizedText_de", -1, "latin", false},
    {"portugal", "localizedText_portugal", -1, "latin", false},
    {"spanish", "localizedText_spanish", -1, "latin", false},
    {"italiano", "localizedText_italiano", -1, "latin", false},
    {"malay", "localizedText_malay", -1, "latin", false},
    {"russian", "localizedText_russian", -1, "cyrillic", false},
    {"marathi", "localizedText_marathi", -1, "devanagari", false},
    {"bengali", "localizedText_bengali", -1, "bengali", false},
    {"urdu", "localizedText_urudu", -1, "arabic", true},
    {"arabic", "localizedText_arabic", 6, "arabic", true},
    {"china", "localizedText_china", 2, "cjk", false},
    {"malayalam", nullptr, 0, "malayalam", false},
    {"hindi", nullptr, 1, "devanagari", false},
    {"kannada", nullptr, 3, "kannada", false},
    {"tamil", nullptr, 4, "tamil", false},
    {"telungu", nullptr, 5, "telugu", false},
};

TEST_F(LabelScene, ALabelShowsEachLanguageInItsOwnWayAndFont) {
    // The loaded table outlives a row. From malayalam on nothing is loaded, so the manager still
    // holds the Chinese table, and a label that read the table instead of its pre-made child would
    // show Chinese and fail.
    for (const LabelCase& c : kLabelCases) {
        SCOPED_TRACE(c.stored);
        if (c.file) {
            ASSERT_TRUE(manager().LoadLocalizedText(c.file));
        }
        // Set after the load, so the row's value is the one in the store when the label refreshes,
        // whatever the load itself leaves there.
        store().set_string(LocalizationManager::kLanguageKey, c.stored);
        LocalizedText& label = new_label();
        label.refresh();
        const Shown s = shown_by(label);
        EXPECT_EQ(s.child, c.child);
        EXPECT_EQ(s.font, c.font);
        std::string expected;
        // The expected text of a pre-made child comes from the file of the language that owns the
        // child: for tamil, child 4 leads to its row and that row's file. Arabic's 6 is past the
        // pre-made range and takes the other branch, using the file that was loaded.
        if (c.child >= 0 && c.child < localisation::kPremadeChildCount) {
            const auto* row = localisation::language_of_child(c.child);
            ASSERT_NE(row, nullptr);
            expected = file_texts(row->file)[kPlayLocal];
        } else {
            expected = file_texts(c.file)[kPlayLocal];
        }
        // The shaping is worked out here apart from the manager, so both options have to match the
        // ones used for labels: a dropped vowel mark or a western digit would make the strings
        // differ.
        if (c.shaped) {
            platform::ShapeOptions o;
            o.keep_vowel_marks = true;
            o.eastern_digits = true;
            expected = platform::shape_rtl(expected, o);
        }
        EXPECT_EQ(s.text, expected);
        // Looking up a missing key with [] yields an empty string, which could match an empty
        // label. These two checks keep a row from passing on a missing text.
        EXPECT_FALSE(s.text.empty());
        EXPECT_NE(s.text, "not found");
    }
}

TEST_F(LabelScene, AValueOutsideTheTableShowsTheTableTextInTheFontTheLabelHas) {
    ASSERT_TRUE(manager().LoadLocalizedText("localizedText_italiano"));
    store().set_string(LocalizationManager::kLanguageKey, "klingon");
    LocalizedText& label = new_label();
    // Italian would bring the latin font, so cyrillic, given by hand, shows whether the refresh
    // left the font alone while it replaced the text.
    label.object().get<platform::Text>()->font = "cyrillic";
    label.refresh();
    const Shown s = shown_by(label);
    EXPECT_EQ(s.child, -1);
    EXPECT_EQ(s.text, file_texts("localizedText_italiano")[kPlayLocal]);
    EXPECT_EQ(s.font, "cyrillic");
}

TEST_F(LabelScene, FontsCarryOverToLatinLanguagesOnlyWhereTheyHoldLatinLetters) {
    LocalizedText& label = new_label();
    auto show = [&](const char* file) {
        ASSERT_TRUE(manager().LoadLocalizedText(file));
        label.refresh();
    };
    // The outcome for English depends on the font the label had before. After Russian it keeps
    // cyrillic, after Marathi it goes back to latin, so the order of these loads matters.
    show("localizedText_russian");
    show("localizedText_en");
    EXPECT_EQ(shown_by(label).font, "cyrillic") << "English keeps the Russian font";
    EXPECT_EQ(shown_by(label).text, "Play Offline");
    show("localizedText_marathi");
    EXPECT_EQ(shown_by(label).font, "devanagari");
    show("localizedText_en");
    EXPECT_EQ(shown_by(label).font, "latin") << "a Devanagari font would show English in the wrong face";
}

TEST_F(LabelScene, RightToLeftLanguagesMirrorTheLabelsAlignment) {
    localisation::LabelStyle style;
    style.align = platform::Align::left;
    LocalizedText& label = localisation::make_localized_label(engine(), *canvas_, "left label", kPlayLocal, style);
    // Reads the alignment from the text that shows: for Arabic that is child 6, for the other
    // three languages the label's own text.
    const auto align_shown = [&] {
        const Shown s = shown_by(label);
        const platform::GameObject& o = label.object();
        return (s.child >= 0 ? o.child(s.child) : &o)->get<platform::Text>()->align;
    };
    struct Step {
        const char* file;
        platform::Align align;
    };
    // Right-to-left and left-to-right languages take turns, so a leftover alignment fails at the
    // next step. Urdu and French use the same text, which means French has to undo the mirroring
    // and return to the style's left. There is no refresh call: the load alone has to bring the
    // label up to date.
    for (const Step step : {Step{"localizedText_arabic", platform::Align::right}, Step{"localizedText_en", platform::Align::left},
                            Step{"localizedText_urudu", platform::Align::right}, Step{"localizedText_french", platform::Align::left}}) {
        ASSERT_TRUE(manager().LoadLocalizedText(step.file));
        EXPECT_EQ(align_shown(), step.align) << step.file;
    }
}

TEST_F(LabelScene, BeforeAnyLoadTableLanguagesShowNotFound) {
    // One language shown in the label's own text and one shown in a child, both of which read the
    // table. Languages with pre-made texts are left out because they do not need a loaded table.
    for (const char* stored : {"english", "arabic"}) {
        store().set_string(LocalizationManager::kLanguageKey, stored);
        LocalizedText& label = new_label();
        label.refresh();
        EXPECT_EQ(shown_by(label).text, "not found") << stored;
    }
}

TEST_F(LabelScene, WithoutAManagerObjectARefreshChangesNothing) {
    LocalizedText& label = new_label();
    label.object().get<platform::Text>()->text = "as built";
    engine().destroy(*engine().find_any(LocalizationManager::kObjectName));
    engine().step();
    // With a manager present hindi would switch the label to child 1, so a refresh that went ahead
    // would show in the child number or in the replaced text.
    store().set_string(LocalizationManager::kLanguageKey, "hindi");
    label.refresh();
    EXPECT_EQ(shown_by(label).child, -1);
    EXPECT_EQ(shown_by(label).text, "as built");
}

TEST_F(LabelScene, RefreshingWorksOnHiddenLabelsAndOnEnable) {
    ASSERT_TRUE(manager().LoadLocalizedText("localizedText_spanish"));
    LocalizedText& label = new_label();
    label.object().set_active(false);
    // The label is inactive during this load and refresh is not called, so the French text has to
    // come from the load reaching hidden labels.
    ASSERT_TRUE(manager().LoadLocalizedText("localizedText_french"));
    EXPECT_EQ(shown_by(label).text, file_texts("localizedText_french")[kPlayLocal]);

    store().set_string(LocalizationManager::kLanguageKey, "tamil");  // stored without a refresh
    // Becoming active is what makes the label read the store again and turn from its French text
    // to child 4, Tamil's.
    label.object().set_active(true);
    EXPECT_EQ(shown_by(label).child, 4);
}

// The menu scene's labels as a whole.
class MenuLabels : public SceneFixture {
protected:
    std::vector<LocalizedText*> labels() { return engine().find_components<LocalizedText>(); }
};

TEST_F(MenuLabels, EveryLabelHasItsSevenChildrenWithThePreMadeTextsOfItsKey) {
    open_menu();
    // Keeps the loop below from passing on a scene with no labels or just a few.
    ASSERT_GT(labels().size(), 20u);
    for (LocalizedText* label : labels()) {
        SCOPED_TRACE(label->object().name());
        const platform::GameObject& o = label->object();
        ASSERT_EQ(o.child_count(), localisation::kLabelChildCount);
        EXPECT_EQ(o.child(localisation::kChineseChild)->get<platform::Text>()->kind, platform::TextKind::plain);
        EXPECT_EQ(o.child(localisation::kArabicChild)->get<platform::Text>()->kind, platform::TextKind::plain);
        for (int i = 0; i < localisation::kPremadeChildCount; ++i) {
            const auto* row = localisation::language_of_child(i);
            EXPECT_EQ(o.child(i)->get<platform::Text>()->text, file_texts(row->file)[label->key]) << row->stored_value;
        }
    }
}

// After a pick, every label of the scene (hidden screens and the rate-us
// label included) shows the picked language, none the one before.
TEST_F(MenuLabels, APickRefreshesEveryLabelOfTheScene) {
    store().set_string(LocalizationManager::kLanguageKey, "english");
    open_menu();
    engine().run_for(1.3);
    ASSERT_TRUE(tap("guest"));
    any(scenes::kLobbyLanguagePopup).set_active(true);
    engine().step();

    struct Pick {
        const char* button;
        const char* file;  // the texts the labels show; nullptr: a pre-made child
        int child;
        bool shaped;
    };
    // The order mixes the three ways of showing a language: own text, pre-made child, Arabic
    // child, own text, pre-made child. Each pick therefore has to put away what the one before it
    // had showing, such as child 4 when Arabic turns on child 6.
    for (const Pick& pick : {Pick{"french", "localizedText_french", -1, false}, Pick{"tamil", nullptr, 4, false},
                             Pick{"arabic", "localizedText_arabic", 6, true}, Pick{"dutch", "localizedText_de", -1, false},
                             Pick{"chineese", nullptr, 2, false}}) {
        SCOPED_TRACE(pick.button);
        ASSERT_TRUE(tap(pick.button));
        // Empty for a pick without a file; the loop moves on to the next label before it would
        // call at(), which throws on a missing key.
        const auto texts = pick.file ? file_texts(pick.file) : std::unordered_map<std::string, std::string>{};
        for (LocalizedText* label : labels()) {
            const Shown s = shown_by(*label);
            EXPECT_EQ(s.child, pick.child) << label->object().name();
            if (pick.child >= 0 && pick.child < localisation::kPremadeChildCount) continue;
            std::string expected = localisation::fill_placeholders(texts.at(label->key), label->values);
            // For Arabic the expectation is taken from the manager itself, so this checks that
            // label and manager agree. The shaping proper is compared with shape_rtl in other
            // tests.
            if (pick.shaped)
                expected = LocalizationManager::find_in_scene()->getlocalizedvalue(label->key, label->values);
            EXPECT_EQ(s.text, expected) << label->object().name();
        }
    }
}

// The daily bonus (its popup, the seventh day's box), the low-coin prompt, the
// mini-game's notice and the achievements, entered in each kind of language: a pre-made child,
// the shaped Arabic child, an own-text one. The day numbers are filled in.
TEST_F(MenuLabels, TheRewardPopupsAndNoticesShowTheStoredLanguage) {
    struct Case {
        const char* stored;
        const char* file;
        int child;
        bool shaped;
    };
    struct Part {
        std::string object;
        const char* key;
        const char* day;  // what "{day}" stands for, or nullptr
    };
    const Part parts[] = {
        {"DailyBonus heading", localisation::kMenuDailyBonus, nullptr},
        {"dailybonus hint", localisation::kDailyMessage, nullptr},
        {"Day3 day", localisation::kDailyDay, "3"},
        {"Day7 day", localisation::kDailyDay, "7"},
        {"seventh day heading", localisation::kDailyMegaBonus, nullptr},
        {"seventh day hint", localisation::kDailyTapBox, nullptr},
        {"coinRefilPopup heading", localisation::kMenuFreeCoins, nullptr},
        {"coinRefil text", localisation::kRefillFreeCoins, nullptr},
        {"coinFillPopupClose text", localisation::kCommonOk, nullptr},
        {"comebcakanotherday label", localisation::kMenuComeBackTomorrow, nullptr},
        {std::string(profile::achievements()[0].button) + " title", localisation::kAchievementWarAgainstMachine, nullptr},
        {std::string(profile::achievements()[0].button) + " hint", localisation::kAchievementWarAgainstMachineDesc,
         nullptr},
        {std::string(profile::achievements()[18].button) + " title", localisation::kAchievementItsAParty, nullptr},
        {std::string(profile::achievements()[0].claim) + " text", localisation::kAchievementsClaim, nullptr},
    };
    for (const Case c : {Case{"malayalam", "localizedText_malayalam", 0, false},
                         Case{"arabic", "localizedText_arabic", 6, true},
                         Case{"english", "localizedText_en", -1, false}, Case{"tamil", "localizedText_tamil", 4, false},
                         Case{"french", "localizedText_french", -1, false}}) {
        SCOPED_TRACE(c.stored);
        // Runs the set-up again for each language, on top of the run before the test body: the
        // bonus popup asserted below comes on a first entry, so the former language's entry must
        // not count. The language is stored after this and before the menu opens.
        SetUp();
        store().set_string(LocalizationManager::kLanguageKey, c.stored);
        open_menu();
        engine().run_for(1.3);
        ASSERT_TRUE(tap("guest"));
        engine().run_for(2);
        ASSERT_TRUE(shown(scenes::kDailyBonusPopup)) << "the first entry offers the bonus";
        // The others as they come up for the player.
        for (const char* hidden :
             {scenes::kSeventhDayBox, scenes::kCoinRefillPopup, "comebcakanotherday", scenes::kAchievementsPopup})
            any(hidden).set_active(true);
        engine().step();
        const auto texts = file_texts(c.file);
        for (const Part& part : parts) {
            SCOPED_TRACE(part.object);
            platform::GameObject* o = engine().find_any(part.object);
            ASSERT_NE(o, nullptr);
            LocalizedText* label = o->get<LocalizedText>();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->key, part.key);
            std::string expected = texts.at(part.key);
            // The number goes in before any shaping: "{day}" becomes "3" for Day3, and in Arabic
            // the filled text is then shaped with eastern digits, so the 3 is converted as well.
            if (part.day) expected = localisation::fill_placeholders(expected, {{"day", part.day}});
            if (c.shaped) {
                platform::ShapeOptions o;
                o.keep_vowel_marks = true;
                o.eastern_digits = true;
                expected = platform::shape_rtl(expected, o);
            }
            const Shown s = shown_by(*label);
            EXPECT_EQ(s.child, c.child);
            EXPECT_EQ(s.text, expected);
            // Catches a placeholder that stayed in both the label and the expected text, which the
            // comparison above would let through.
            EXPECT_EQ(s.text.find('{'), std::string::npos);
        }
    }
}

// The cups scene's fixed texts come in the language the menu was left in,
// through the kept language holder; without a holder they read in English.
TEST_F(MenuLabels, TheCupsSceneShowsTheMenusLanguage) {
    const std::pair<const char*, const char*> parts[] = {
        {"title", localisation::kMinigameTitle},         {"chances label", localisation::kMinigameChances},
        {"footer text", localisation::kMinigameWinUpTo}, {"collect heading", localisation::kMinigameYourPrize},
        {"exit heading", localisation::kMinigameLeaveTitle}, {"yesExit text", localisation::kCommonYes},
        {"help step 2", localisation::kMinigameHelp2},
    };
    struct Case {
        const char* stored;
        const char* file;
        int child;
    };
    for (const Case c : {Case{"malayalam", "localizedText_malayalam", 0}, Case{"arabic", "localizedText_arabic", 6},
                         Case{"spanish", "localizedText_spanish", -1}}) {
        SCOPED_TRACE(c.stored);
        SetUp();
        engine().register_scene(scenes::kMiniGameScene, scenes::build_minigame_scene);
        store().set_string(LocalizationManager::kLanguageKey, c.stored);
        open_menu();
        engine().run_for(1.3);
        ASSERT_TRUE(tap("guest"));
        engine().load_scene_now(scenes::kMiniGameScene);
        engine().step();
        const auto texts = file_texts(c.file);
        for (const auto& [object, key] : parts) {
            SCOPED_TRACE(object);
            platform::GameObject* o = engine().find_any(object);
            ASSERT_NE(o, nullptr);
            o->set_active(true);
            // Parts of closed popups sit under inactive parents. Turning on the whole chain up to
            // the root makes those labels active, as they would be for the player.
            for (platform::GameObject* up = o->parent(); up; up = up->parent()) up->set_active(true);
            const LocalizedText* label = o->get<LocalizedText>();
            ASSERT_NE(label, nullptr);
            const Shown s = shown_by(*label);
            EXPECT_EQ(s.child, c.child);
            EXPECT_EQ(s.text, c.child == localisation::kArabicChild
                                  ? LocalizationManager::find_in_scene()->getlocalizedvalue(key)
                                  : texts.at(key));
        }
    }

    // The menu is not opened in this last pass, so no language holder has been brought along to
    // the cups scene.
    SetUp();
    engine().register_scene(scenes::kMiniGameScene, scenes::build_minigame_scene);
    engine().load_scene_now(scenes::kMiniGameScene);
    engine().step();
    EXPECT_EQ(any("title").get<platform::Text>()->text, "Lucky Cups");
    EXPECT_EQ(any("yesExit text").get<platform::Text>()->text, "Yes");
}

}  // namespace
