// The menu scene's start-up and title sequence, as a new player and a
// returning one meet them: the first launch's language question, the title's
// wait and entry buttons, the network probe, and coming back to the menu.
#include <gtest/gtest.h>

#include "game/localisation/label_keys.h"
#include "support/scene_fixture.h"
#include "platform/media/audio.h"
#include "support/web_server.h"

namespace {

using namespace testsupport;

// Drives the menu scene through the fixture's engine: a case fills the store and the probe
// setting, opens the menu, taps or runs game time, then reads back which objects show, what the
// labels say and the static flags of menusetresolution. The order matters, because the scene takes
// the stored language and sound settings as it starts, so they are written before open_menu(). A
// case that goes through several starts calls SetUp() again before each further one and writes its
// settings anew.
class TitleSequence : public SceneFixture {
protected:
    // The object and its component carry the same name: the string finds the object, the template
    // argument picks the component on it.
    menusetresolution& msr() { return *any("menusetresolution").get<menusetresolution>(); }
    const LocalizedText& guest_label() { return *any("guest_label").get<LocalizedText>(); }
    void settle_probes() { answer_probe(); }
};

// One language button and what must follow from tapping it. The button's name and the stored value
// are separate fields because they can differ: "chineese" stores "china" and "English" stores
// "english".
struct FirstPick {
    const char* button;
    const char* stored;
    int child;  // how the title's labels show it; -1 their own text
    // The language file whose text the label must match; a null skips that comparison.
    const char* file;
};

class FirstLaunch : public TitleSequence, public ::testing::WithParamInterface<FirstPick> {};

TEST_P(FirstLaunch, AsksForALanguageAndAnyPickOffersTheEntryButtons) {
    const FirstPick& pick = GetParam();
    open_menu();
    EXPECT_EQ(language(), "english");
    EXPECT_EQ(manager().loaded_file(), "localizedText_en");
    EXPECT_TRUE(shown(scenes::kTitleScreen));
    EXPECT_TRUE(shown(scenes::kTitleLanguagePopup));
    EXPECT_EQ(shown_by(guest_label()).text, "Play as Guest");
    // Checked with has() as well as by value, so the key must really have been written and not
    // merely read back as a default.
    EXPECT_TRUE(store().has("avatarselectedis"));
    const int avatar = store().get_int("avatarselectedis");
    EXPECT_TRUE(avatar >= 1 && avatar <= 8) << avatar;

    // The title waits for the player, however long.
    engine().run_for(5);
    // Five seconds is well past the 1.3 s after which a later launch shows its buttons, so the
    // question itself is what holds the title here.
    EXPECT_TRUE(shown(scenes::kTitleLanguagePopup));
    EXPECT_FALSE(shown("guest"));
    EXPECT_FALSE(shown("facebook"));
    EXPECT_FALSE(shown(scenes::kMainMenu));
    EXPECT_EQ(menusetresolution::tittlestart, 0);
    EXPECT_EQ(menusetresolution::isStrtOn, 0);

    ASSERT_TRUE(tap(pick.button));
    EXPECT_EQ(language(), pick.stored);
    EXPECT_FALSE(shown(scenes::kTitleLanguagePopup));
    // No game time is run after the pick, so both entries must appear at once and not after the
    // title's wait.
    EXPECT_TRUE(shown("guest"));
    EXPECT_TRUE(shown("facebook"));
    const Shown s = shown_by(guest_label());
    EXPECT_EQ(s.child, pick.child);
    if (pick.file) {
        // This holds for pre-made children too: for "hindi" the text of child 1 must equal the
        // language file's entry.
        std::string expected = file_texts(pick.file)[localisation::kTitlePlayAsGuest];
        // For Arabic the expected text is what the manager's look-up returns, not the raw entry of
        // the file.
        if (pick.child == localisation::kArabicChild) expected = manager().getlocalizedvalue(localisation::kTitlePlayAsGuest);
        EXPECT_EQ(s.text, expected);
    }
    // A pick alone does not set the flag; on a first launch it turns 1 with the guest entry below.
    EXPECT_EQ(menusetresolution::tittlestart, 0);

    ASSERT_TRUE(tap("guest"));
    EXPECT_FALSE(shown(scenes::kTitleScreen));
    EXPECT_TRUE(shown(scenes::kMainMenu));
    EXPECT_TRUE(shown("tophud"));
    EXPECT_TRUE(shown("ad_button"));
    EXPECT_EQ(menusetresolution::tittlestart, 1);
    // A label of the main menu must follow the pick as well, not just the title's own labels.
    EXPECT_EQ(shown_by(*any("offline_label").get<LocalizedText>()).child, pick.child);
}

// The stored value becomes the test's name, so it has to be unique among the rows and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, FirstLaunch,
                         ::testing::Values(FirstPick{"french", "french", -1, "localizedText_french"},
                                           FirstPick{"arabic", "arabic", 6, "localizedText_arabic"},
                                           FirstPick{"chineese", "china", 2, "localizedText_china"},
                                           FirstPick{"hindi", "hindi", 1, "localizedText_hindi"},
                                           FirstPick{"malayalam", "malayalam", 0, "localizedText_malayalam"},
                                           FirstPick{"kannada", "kannada", 3, "localizedText_kannada"},
                                           FirstPick{"English", "english", -1, "localizedText_en"}),
                         [](const auto& info) { return std::string(info.param.stored); });

TEST_F(TitleSequence, ALaterLaunchOfflineOffersOnlyTheGuestEntryAfterItsWait) {
    // A stored language is what makes this a later launch: the popup stays hidden and the timed
    // wait runs instead.
    store().set_string(LocalizationManager::kLanguageKey, "hindi");
    open_menu();
    EXPECT_EQ(manager().loaded_file(), "") << "Hindi shows pre-made labels: no file";
    EXPECT_FALSE(shown(scenes::kTitleLanguagePopup));
    EXPECT_EQ(shown_by(*any("title name").get<LocalizedText>()).child, localisation::kHindiChild);

    // The two runs bracket the wait: nothing at 1.2 s of game time, the entries at 1.3 s.
    engine().run_for(1.2);
    EXPECT_FALSE(shown("guest"));
    EXPECT_EQ(menusetresolution::isStrtOn, 0);
    engine().run_for(0.1);
    EXPECT_TRUE(shown("guest"));
    EXPECT_TRUE(shown("likeusinthispages"));
    EXPECT_FALSE(shown("facebook"));
    EXPECT_EQ(menusetresolution::isStrtOn, 1);
    EXPECT_EQ(menusetresolution::tittlestart, 1);
    EXPECT_TRUE(logged("!!!!!!!!! No net connection "));
    EXPECT_EQ(shown_by(guest_label()).child, localisation::kHindiChild) << "refreshed as it appears";

    ASSERT_TRUE(tap("guest"));
    // The flag is 1 just while the entries are offered; entering puts it back to 0.
    EXPECT_EQ(menusetresolution::isStrtOn, 0);
    EXPECT_TRUE(shown(scenes::kMainMenu));
}

TEST_F(TitleSequence, TheSignInButtonShowsWhenTheNetworkAnswersBeforeOrAfterTheWait) {
    testsupport::WebServer server;
    ASSERT_GT(server.port(), 0);
    // The server answers with the status at the end of the path, so one address stands for a
    // working network and the other for a service that replies with an error.
    const std::string up = server.base_url() + "/__status/200";
    const std::string failing = server.base_url() + "/__status/500";

    // Connected from the start: the wait ends on all three entries.
    platform::Settings::set(menusetresolution::kProbeSetting, up);
    store().set_string(LocalizationManager::kLanguageKey, "english");
    open_menu();
    settle_probes();
    EXPECT_TRUE(menusetresolution::isNetwrkConnectionActive);
    // A good answer is not enough by itself: the button also waits for the title's delay to end.
    EXPECT_FALSE(shown("facebook"));
    engine().run_for(1.3);
    EXPECT_TRUE(shown("facebook"));
    EXPECT_TRUE(shown("guest"));
    EXPECT_TRUE(shown("likeusinthispages"));

    // An error status counts as no network; a later good probe reveals the
    // sign-in button while the title still shows.
    SetUp();
    platform::Settings::set(menusetresolution::kProbeSetting, failing);
    store().set_string(LocalizationManager::kLanguageKey, "english");
    open_menu();
    settle_probes();
    engine().run_for(1.3);
    settle_probes();
    EXPECT_FALSE(menusetresolution::isNetwrkConnectionActive);
    EXPECT_TRUE(shown("guest"));
    EXPECT_FALSE(shown("facebook"));
    platform::Settings::set(menusetresolution::kProbeSetting, up);
    EXPECT_TRUE(run_until_network(true));
    EXPECT_TRUE(shown("facebook"));
}

TEST_F(TitleSequence, ComingBackEntersTheMenuDirectlyInThePickedLanguage) {
    open_menu();
    ASSERT_TRUE(tap("russian"));
    ASSERT_TRUE(tap("guest"));
    // Another scene is loaded in between, so the second load has to build the menu again and find
    // the picked language by itself.
    engine().load_scene_now(kElsewhere);
    engine().load_scene_now(scenes::kMenuScene);
    engine().step();
    EXPECT_FALSE(shown(scenes::kTitleScreen));
    EXPECT_TRUE(shown(scenes::kMainMenu));
    EXPECT_TRUE(shown("tophud"));
    EXPECT_EQ(manager().loaded_file(), "localizedText_russian");
    const Shown s = shown_by(*any("offline_label").get<LocalizedText>());
    EXPECT_EQ(s.text, file_texts("localizedText_russian")[localisation::kPlayLocal]);
    // The right text in the wrong font would pass the check above, so the font is checked
    // separately.
    EXPECT_EQ(s.font, "cyrillic");
}

TEST_F(TitleSequence, MenuStartWritesMissingSettingsAndMutesBySettings) {
    struct Case {
        int sound, bgm;  // -1: absent
        bool coin_muted, music_muted;
    };
    // The last row shows that 0 is what mutes: a stored 2 is kept as it is and leaves the coin
    // sound on.
    for (const Case c : {Case{-1, -1, false, false}, Case{0, 1, true, false}, Case{1, 0, false, true},
                         Case{2, 0, false, true}}) {
        SCOPED_TRACE(std::to_string(c.sound) + "/" + std::to_string(c.bgm));
        SetUp();
        // A negative value leaves the key unwritten, which is how the first row reaches the
        // defaults of 1.
        if (c.sound >= 0) store().set_int("Sound", c.sound);
        if (c.bgm >= 0) store().set_int("Bgm", c.bgm);
        open_menu();
        EXPECT_EQ(store().get_int("Sound"), c.sound < 0 ? 1 : c.sound);
        EXPECT_EQ(store().get_int("Bgm"), c.bgm < 0 ? 1 : c.bgm);
        EXPECT_EQ(store().get_int("Vibrate"), 1);
        // The default of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(store().get_int("frndsMode", -1), 0);
        EXPECT_EQ(store().get_int("fbImgLocalSave", -1), 0);
        EXPECT_EQ(any("coinsfx").get<platform::AudioSource>()->mute, c.coin_muted);
        EXPECT_EQ(any("bgm").get<platform::AudioSource>()->mute, c.music_muted);
    }
}

TEST_F(TitleSequence, TheMenuLoadsTheStoredLanguagesFileOnlyForLanguagesReadFromATable) {
    for (const auto& row : localisation::language_table()) {
        SCOPED_TRACE(row.stored_value);
        SetUp();
        store().set_string(LocalizationManager::kLanguageKey, row.stored_value);
        open_menu();
        // A language not loaded in the menu must leave the file name empty, not fall back to
        // another file.
        EXPECT_EQ(manager().loaded_file(), row.loaded_in_menu ? row.file : "");
        EXPECT_EQ(language(), row.stored_value);
    }
    // A stored value outside the table also loads no file, English included.
    SetUp();
    store().set_string(LocalizationManager::kLanguageKey, "klingon");
    open_menu();
    EXPECT_EQ(manager().loaded_file(), "");
}

TEST_F(TitleSequence, ProbesRepeatEveryTenthOfASecondWhileTheMenuLives) {
    open_menu();
    // The repeat is looked up by its method's name; leaving the scene must cancel it, so no call
    // is left pending.
    EXPECT_TRUE(msr().is_invoking("ChkInternetConnection"));
    engine().load_scene_now(kElsewhere);
    EXPECT_EQ(engine().pending_calls(), 0);
}

}  // namespace
