// The way between the profile details and the profile editor, tapped as a
// player goes: the editor takes the details' place, closing or saving gives
// it back, and the flag choice shows the country as the drop-down moves.
#include <string>
#include <tuple>
#include <vector>

#include "game/localisation/LocalizationManager.h"
#include "game/localisation/language_table.h"
#include "platform/ui/text_shaping.h"
#include "platform/ui/ui.h"
#include "rules/avatars.h"
#include "scenes/menu/menu_profile.h"
#include "support/scene_fixture.h"

namespace {

using namespace testsupport;

class ProfileEditorWay : public WebSceneFixture {
protected:
    // Entered as a guest, with the details open and settled in place.
    void open_details() {
        open_title();
        enter_as_guest();
        ASSERT_TRUE(tap("owner avatar"));
        engine().run_for(0.4);
        ASSERT_TRUE(shown(scenes::kProfileDetails));
    }
    platform::Dropdown& flags() { return *any("flag_dropdown").get<platform::Dropdown>(); }
};

TEST_F(ProfileEditorWay, TheEditorTakesTheDetailsPlaceAndClosingGivesItBack) {
    open_details();
    ASSERT_TRUE(tap("editprof"));
    EXPECT_FALSE(shown(scenes::kProfileDetails));
    EXPECT_TRUE(shown(scenes::kProfileEditor));

    ASSERT_TRUE(tap("profile_editorclose"));
    EXPECT_FALSE(shown(scenes::kProfileEditor));
    EXPECT_TRUE(shown(scenes::kProfileDetails));
    // Closed without saving: nothing of the edit was stored.
    EXPECT_FALSE(store().has("flagselected"));

    // And the way can be taken again.
    ASSERT_TRUE(tap("editprof"));
    EXPECT_TRUE(shown(scenes::kProfileEditor));
    EXPECT_FALSE(shown(scenes::kProfileDetails));
}

TEST_F(ProfileEditorWay, OpeningTheEditorShowsTheStoredCountry) {
    store().set_int("flagselected", 4);
    open_details();
    ASSERT_TRUE(tap("editprof"));
    // The lobby's refresh puts the stored flag in the drop-down; its caption and preview follow it.
    EXPECT_EQ(flags().value, 4);
    EXPECT_EQ(text_of("flag_dropdown text"), profile::flag_options()[4]);
    EXPECT_EQ(sprite_of("flag preview"), "flag_cn");
}

TEST_F(ProfileEditorWay, TheFlagChoiceShowsTheCountryAsTheDropDownMoves) {
    open_details();
    ASSERT_TRUE(tap("editprof"));
    const auto options = profile::flag_options();
    // A value outside the table (from a damaged drop-down) shows and stores no flag.
    for (auto [value, stored, sprite] : std::vector<std::tuple<int, int, std::string>>{
             {17, 17, "flag_ug"}, {1, 1, "flag_in"}, {60, 60, "flag_gb_eng"}, {0, 0, "flag_default"},
             {75, 0, "flag_default"}}) {
        SCOPED_TRACE(value);
        flags().set_value_from_user(value);
        engine().step();
        EXPECT_EQ(text_of("flag_dropdown text"), options[static_cast<std::size_t>(stored)]);
        EXPECT_EQ(sprite_of("flag preview"), sprite);
        EXPECT_EQ(store().get_int("flagselected"), stored);
        EXPECT_EQ(sprite_of("owner flag"), sprite);
    }
}

// The countries and "No flag" read in the player's language, in the list and
// in the caption, and follow a change of language made in the menu.
TEST_F(ProfileEditorWay, TheCountriesReadInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* no_flag;
        const char* uganda;  // flag number 17
    };
    const Case cases[] = {
        {"english", "No flag", "Uganda"},
        {"spanish", "Sin bandera", "Uganda"},
        {"russian", "\u0411\u0435\u0437 \u0444\u043b\u0430\u0433\u0430", "\u0423\u0433\u0430\u043d\u0434\u0430"},
        // Hindi shows the texts made for it, whatever the table holds.
        {"hindi", "\u0915\u094b\u0908 \u091d\u0902\u0921\u093e \u0928\u0939\u0940\u0902",
         "\u092f\u0941\u0917\u093e\u0902\u0921\u093e"},
    };
    store().set_int("flagselected", 17);
    open_details();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        store().set_string("LANGUAGE_DEFINED", c.language);
        if (const auto* row = localisation::find_by_stored_value(c.language);
            row && row->shows == localisation::LabelShows::own_text) {
            ASSERT_TRUE(LocalizationManager::find_in_scene()->LoadLocalizedText(row->file));
        } else {
            LocalizationManager::find_in_scene()->changeall();
        }
        if (!shown(scenes::kProfileEditor)) {
            ASSERT_TRUE(tap("editprof"));
        }
        ASSERT_EQ(flags().options.size(), 61u);
        EXPECT_EQ(flags().options[0], c.no_flag);
        EXPECT_EQ(flags().options[17], c.uganda);
        EXPECT_EQ(text_of("flag_dropdown text"), c.uganda);
        ASSERT_TRUE(tap("profile_editorclose"));
    }
    // Arabic: the names shaped, as its labels are.
    store().set_string("LANGUAGE_DEFINED", "arabic");
    ASSERT_TRUE(LocalizationManager::find_in_scene()->LoadLocalizedText("localizedText_arabic"));
    ASSERT_TRUE(tap("editprof"));
    EXPECT_EQ(flags().options[17], platform::shape_rtl("\u0623\u0648\u063a\u0646\u062f\u0627", {true, true}));
}

TEST_F(ProfileEditorWay, SavingBringsTheDetailsBackWithTheSavedProfile) {
    open_details();
    ASSERT_TRUE(tap("editprof"));
    any("OWNER_NAME_IN_EDIT_POPUP").get<platform::InputField>()->set_text_from_user("Noor");
    flags().set_value_from_user(17);
    engine().step();

    ASSERT_TRUE(tap("detailsadded"));
    ASSERT_TRUE(finish_requests(engine()));
    EXPECT_FALSE(shown(scenes::kProfileEditor));
    EXPECT_TRUE(shown(scenes::kProfileDetails));
    engine().run_for(0.4);
    EXPECT_EQ(any(scenes::kProfileDetails).local_position(), (platform::Vec3{0, 0, 0}));
    EXPECT_EQ(text_of("popupdetailsname"), "Noor");
    EXPECT_EQ(sprite_of("popupdetailsimage"), "flag_ug");
    EXPECT_EQ(store().get_string("ownername"), "Noor");
}

// A name is kept and edited as typed; where it is shown it reads as its
// script wants, in any language: an Arabic name joined and from the right.
TEST_F(ProfileEditorWay, ANameIsKeptAsTypedAndShownInItsOwnDirectionJoined) {
    struct Case {
        const char* what;
        const char* language;
        const char* typed;
        const char* shown;
    };
    // "Salam": meem alone, then lam-alef ending the word that seen starts.
    const Case cases[] = {
        {"Arabic in English", "english", "\u0633\u0644\u0627\u0645", "\uFEE1\uFEFC\uFEB3"},
        {"Arabic in Arabic", "arabic", "\u0633\u0644\u0627\u0645", "\uFEE1\uFEFC\uFEB3"},
        {"Latin first", "arabic", "Noor \u0633\u0644\u0627\u0645", "Noor \uFEE1\uFEFC\uFEB3"},
        {"Latin", "arabic", "Noor", "Noor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        store().set_string("LANGUAGE_DEFINED", c.language);
        open_details();
        ASSERT_TRUE(tap("editprof"));
        auto& field = *any("OWNER_NAME_IN_EDIT_POPUP").get<platform::InputField>();
        field.set_text_from_user(c.typed);
        ASSERT_TRUE(tap("detailsadded"));
        ASSERT_TRUE(finish_requests(engine()));
        engine().step();
        EXPECT_EQ(store().get_string("ownername"), c.typed);
        EXPECT_EQ(field.text, c.typed) << "the field shows what was typed, in the order typed";
        EXPECT_EQ(text_of("owner name"), c.shown);
        EXPECT_EQ(text_of("popupdetailsname"), c.shown);
        ASSERT_TRUE(tap("editprof"));
        EXPECT_EQ(field.text, c.typed) << "the editor opens on the name as it was typed";
    }
}

TEST_F(ProfileEditorWay, TheNameFieldHoldsAThousandCharactersAndShorterNamesAsTyped) {
    open_details();
    ASSERT_TRUE(tap("editprof"));
    auto& field = *any("OWNER_NAME_IN_EDIT_POPUP").get<platform::InputField>();
    const std::string arabic = "\xD9\x84";  // two bytes, one letter
    struct Case {
        const char* name;
        std::string typed;
        std::string saved;
    };
    const std::vector<Case> cases{
        {"a short name as typed", "  Noor  the\tGreat ", "  Noor  the\tGreat "},
        {"a thousand letters whole", std::string(1000, 'n'), std::string(1000, 'n')},
        {"the thousand and first letter cut", std::string(1001, 'n'), std::string(1000, 'n')},
        {"letters, not bytes, count", [&] {
             std::string t;
             for (int i = 0; i < 1200; ++i) t += arabic;
             return t;
         }(), [&] {
             std::string t;
             for (int i = 0; i < 1000; ++i) t += arabic;
             return t;
         }()},
        {"a pasted million", std::string(1000000, 'p'), std::string(1000, 'p')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_->reset();
        if (!shown(scenes::kProfileEditor)) {
            ASSERT_TRUE(tap("editprof"));
        }
        field.set_text_from_user(c.typed);
        EXPECT_EQ(field.text, c.saved);
        ASSERT_TRUE(tap("detailsadded"));
        ASSERT_TRUE(finish_requests(engine()));
        EXPECT_EQ(store().get_string("ownername"), c.saved);
        const json uploads = requests_to("/leaderboard/updateusername");
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_EQ(uploads[0]["fields"][1], json::array({"username", c.saved}));
    }
}

}  // namespace
