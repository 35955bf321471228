// The settings: the lobby popup's refresh from the store as one table, the
// switches keeping knob, indicator, field and key in step with the refresh,
// the music following "Bgm" at once, and the game scene's drop-down.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

#include "game/menu/ButtonScript.h"
#include "game/menu/LobbySettings.h"
#include "support/scene_fixture.h"
#include "platform/media/sprites.h"
#include "platform/media/audio.h"
#include "platform/ui/ui.h"

namespace {

using namespace testsupport;
using platform::Vec3;

// Drives the settings of two scenes through taps and checks that the places holding a setting
// agree: the stored key, the knob's position, the indicator's picture and, where there is one, a
// component's field or an audio source's mute. The table of switches feeds the refresh test, which
// changes the store after entering the menu and then opens the popup, so that the opening has to
// do the copying. The game tests go the other way round and write their keys before the scene
// loads, because the scene start applies them. Waits follow the taps whose movement has to end
// before a position is compared exactly.
struct SwitchInfo {
    const char* key;
    const char* knob;
    Vec3 on, off;
    // A pointer to member lets one loop read and write a different int of the same LobbySettings,
    // as lobby().*field. Test it for null before use: the Notification row has none.
    int LobbySettings::*field;  // null: no lobby field
    const char* track;          // the switch's indicator
};

// The ends are local positions compared exactly. Notification's two ends differ in y as well as in
// x (0 on, 4.2 off), so both coordinates have to land.
const SwitchInfo kSwitches[] = {
    {"Sound", "sound_slidebar", {96, 3, 0}, {-7, 3, 0}, &LobbySettings::isSoundOnOrOff, "Sound_OnAndOff"},
    {"Bgm", "music_slidebar", {104.6f, 4.2f, 0}, {0, 4.2f, 0}, &LobbySettings::isMusicOnOrOff, "Music_OnAndOff"},
    {"Vibrate", "vibrationslider", {401, 3, 0}, {291, 3, 0}, &LobbySettings::isVibrationOnOrOff, "Vibration_OnAndOff"},
    {"Notification", "notificationslider", {401, 0, 0}, {291, 4.2f, 0}, nullptr, "notification switch"},
};

class Settings : public SceneFixture {
protected:
    // The refresh test also calls this by hand, once per case, so it has to bear being run several
    // times within one test body.
    void SetUp() override {
        SceneFixture::SetUp();
        // Today's bonus is behind the player: its popup, opening, would close the settings.
        store().set_string("CurrentDate", engine().today());
    }
    // Looked up at each call rather than kept, so the answer stays right after a scene load has
    // replaced the object.
    LobbySettings& lobby() { return *any("LobbySettings").get<LobbySettings>(); }
    Vec3 at(const std::string& name) { return any(name).local_position(); }
    const std::string& sprite(const std::string& name) { return any(name).get<platform::Image>()->sprite; }
    // ASSERT_TRUE returns from this helper only: a failed tap is reported here, but the calling
    // test runs on. The 0.35 s lets the popup finish its movement, and the back key test relies on
    // it to find the popup exactly at kPopupOpen.
    void open_settings() {
        ASSERT_TRUE(tap("settings_popup_on"));
        engine().run_for(0.35);
    }
    // Checking that the popup is hidden makes the next open_settings a real reopening, and so a
    // real refresh.
    void close_settings() {
        ASSERT_TRUE(tap("settings_popup_close"));
        engine().run_for(0.35);
        ASSERT_FALSE(shown(scenes::kSettingsPopup));
    }
};

TEST_F(Settings, OpeningThePopupShowsEachStoredValueAndLeavesOtherValuesAlone) {
    struct Case {
        std::optional<int> value;  // nullopt: absent
        const char* expect;        // "on", "off" or "unchanged"
    };
    // An absent key gives off just as a stored 0 does, while 2 changes nothing. So the refresh
    // picks out the values 0 and 1 and does not take every nonzero number as on.
    const Case cases[] = {{1, "on"}, {0, "off"}, {2, "unchanged"}, {std::nullopt, "off"}};
    for (const SwitchInfo& sw : kSwitches) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(sw.key) + "=" + (c.value ? std::to_string(*c.value) : "absent"));
            // Run again for each of the 4 x 4 = 16 combinations, so that a case starts from a new
            // set-up and not from the markers and keys of the case before.
            SetUp();
            enter_menu();
            // Marks that only a refresh would change.
            const Vec3 marker{55, 55, 0};
            any(sw.knob).set_local_position(marker);
            any(sw.track).get<platform::Image>()->sprite = "marker";
            // 7 is neither 0 nor 1: a field still at 7 was not written, and a field at 0 or 1 was.
            if (sw.field) lobby().*sw.field = 7;
            // The key changes only after the menu has been entered, so values read at the scene
            // start cannot satisfy the checks; the opening has to read the store.
            if (c.value) {
                store().set_int(sw.key, *c.value);
            } else {
                store().remove(sw.key);
            }
            open_settings();
            const std::string expect = c.expect;
            if (expect == "unchanged") {
                EXPECT_EQ(at(sw.knob), marker);
                EXPECT_EQ(sprite(sw.track), "marker");
                if (sw.field) {
                    EXPECT_EQ(lobby().*sw.field, 7);
                }
            } else {
                const bool on = expect == "on";
                EXPECT_EQ(at(sw.knob), on ? sw.on : sw.off);
                EXPECT_EQ(sprite(sw.track), on ? lobby().onindicator : lobby().offindicator);
                // The field runs opposite to the store: a stored 1 gives 0 here, and a stored 0 or
                // an absent key gives 1.
                if (sw.field) {
                    EXPECT_EQ(lobby().*sw.field, on ? 0 : 1) << "1 means the next press turns it on";
                }
            }
            // The expected text is built with get_int, so it also covers the case where "Vibrate"
            // is absent: the message then ends in whatever get_int returns for a missing key.
            EXPECT_TRUE(logged("vibrationnnnnnnnnnnnnnnnn" + std::to_string(store().get_int("Vibrate"))));
        }
    }
}

// After the opening the store says 1 while the knob stands at its off end. That disagreement is
// the point: it shows that the refresh passes "Vocals" by and that the knob moves on a press.
TEST_F(Settings, VocalsAreNeverRefreshed) {
    enter_menu();
    store().set_int("Vocals", 1);
    open_settings();
    EXPECT_EQ(at("vocal_slidebar"), (Vec3{-7, 3, 0})) << "as the scene has it";
    ASSERT_TRUE(tap("vocals_on_button"));
    // The knob needs time to land before its place is compared exactly.
    engine().run_for(0.2);
    EXPECT_EQ(at("vocal_slidebar"), (Vec3{96, 3, 0}));
    EXPECT_EQ(sprite("vocals switch"), lobby().onindicator);
    ASSERT_TRUE(tap("vocals_off_button"));
    engine().run_for(0.2);
    EXPECT_EQ(store().get_int("Vocals"), 0);
    EXPECT_EQ(at("vocal_slidebar"), (Vec3{-7, 3, 0}));
}

// The two switches with a handler per end take a tap anywhere on them: the
// on end's half turns the setting on, the other half turns it off, from
// either state, the middle of the switch and its very edges included.
TEST_F(Settings, AVocalsOrNotificationsSwitchAnswersATapAnywhereOnIt) {
    struct Switch {
        const char* track;
        const char* key;
    };
    struct Point {
        float across;  // 0 the track's off end, 1 its on end
        float up;      // -0.5 its bottom edge, 0.5 its top
        int stored;
    };
    const Switch switches[] = {{"vocals switch", "Vocals"}, {"notification switch", "Notification"}};
    // 0.48 and 0.52 lie 2% of the width on either side of the middle, so a dead strip or an
    // overlap there would show. 0.02 and 0.98 do the same for the ends, and the 0.45 heights for
    // the top and bottom edges.
    const Point points[] = {{0.02f, 0, 0}, {0.25f, 0.45f, 0}, {0.48f, -0.45f, 0}, {0.52f, 0.45f, 1},
                            {0.75f, -0.45f, 1}, {0.98f, 0, 1}};
    enter_menu();
    open_settings();
    for (const Switch& sw : switches) {
        platform::GameObject& track = any(sw.track);
        // The scene itself tells which way the on end lies: 1 if the on button is to the right of
        // the track's middle, -1 if to the left. So "across" means the same on a mirrored switch.
        const float on_side = any(std::string(sw.track) == "vocals switch" ? "vocals_on_button" : "notificationonbutton")
                                  .local_position()
                                  .x > track.local_position().x
                                  ? 1.f
                                  : -1.f;
        for (const Point& p : points) {
            // Both starting values are needed to catch a handler that merely flips the setting: a
            // tap at 0.98 has to leave a stored 1 at 1.
            for (const int before : {0, 1}) {
                SCOPED_TRACE(std::string(sw.track) + " at " + std::to_string(p.across) + ", " +
                             std::to_string(p.up) + " from " + std::to_string(before));
                store().set_int(sw.key, before);
                // Offsets count from the track's middle. With on_side 1 and a width of 100, across
                // 0.75 gives x 25 and across 0.25 gives -25; with on_side -1 the signs change
                // over.
                const float x = on_side * (p.across - 0.5f) * track.size.x, y = p.up * track.size.y;
                // Going through the world matrix takes in the position and scale of the track and
                // its parents, which the pointer's coordinates need.
                const platform::Vec2 at = track.world_matrix().apply(x, y);
                engine().pointer_down(at, true);
                engine().pointer_up(at, true);
                engine().step();
                EXPECT_EQ(store().get_int(sw.key), p.stored);
            }
        }
    }
}

TEST_F(Settings, PressesAndTheNextRefreshAgreeOnEveryKnob) {
    enter_menu();
    // The key has to be absent here, not 0: both would show off, but only absence speaks for a
    // first start.
    EXPECT_FALSE(store().has("Notification"));
    open_settings();
    EXPECT_EQ(at("notificationslider"), (Vec3{291, 4.2f, 0})) << "a first start shows notifications off";
    struct Press {
        const char* button;
        const char* key;
        int stored;
        const char* knob;
        Vec3 lands;
    };
    // The rows run one after another on the same menu. Each has to change its setting, because the
    // loop expects the knob to be away from its goal shortly after the press; "Sound" therefore
    // goes to 0 first and back to 1 in the second row.
    const Press presses[] = {
        {"Sound_OnAndOff", "Sound", 0, "sound_slidebar", {-7, 3, 0}},
        {"Sound_OnAndOff", "Sound", 1, "sound_slidebar", {96, 3, 0}},
        {"Music_OnAndOff", "Bgm", 0, "music_slidebar", {0, 4.2f, 0}},
        {"Vibration_OnAndOff", "Vibrate", 0, "vibrationslider", {291, 3, 0}},
        {"notificationonbutton", "Notification", 1, "notificationslider", {401, 0, 0}},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(std::string(p.button) + " -> " + std::to_string(p.stored));
        ASSERT_TRUE(tap(p.button));
        // The two waits of 0.1 s lie around the tween's end: at 0.1 s the knob is still under way,
        // at 0.2 s it has landed.
        engine().run_for(0.1);
        EXPECT_NE(at(p.knob), p.lands) << "a tween of 0.15 s";
        engine().run_for(0.1);
        EXPECT_EQ(store().get_int(p.key), p.stored);
        EXPECT_EQ(at(p.knob), p.lands);
        // Reopening places the knob from the store instead of by the tween. If the two places
        // differed, the knob would jump on the player's next visit.
        close_settings();
        open_settings();
        EXPECT_EQ(at(p.knob), p.lands) << "the refresh puts it where the press did";
    }
    EXPECT_TRUE(logged("vibr 0"));
    // Sound 0 at opening: the next press turns it on.
    store().set_int("Sound", 0);
    // The store was changed behind the popup, whose field still says that sound is on. Without the
    // refresh of this reopening, the next press would turn sound off and store 0 again.
    close_settings();
    open_settings();
    ASSERT_TRUE(tap("Sound_OnAndOff"));
    EXPECT_EQ(store().get_int("Sound"), 1);
}

TEST_F(Settings, TheMenuMusicFollowsTheMusicSwitchAtOnceAndAtTheNextStart) {
    enter_menu();
    // This reference serves the first visit only; after the scene loads below, the source is
    // looked up anew.
    auto& music = *any("bgm").get<platform::AudioSource>();
    EXPECT_FALSE(music.mute);
    open_settings();
    ASSERT_TRUE(tap("Music_OnAndOff"));
    EXPECT_TRUE(music.mute);
    EXPECT_EQ(store().get_int("Bgm"), 0);
    // Leaving and coming back starts the menu afresh, so the mute has to come from the stored 0
    // and not from the earlier press on the old source.
    engine().load_scene_now(kElsewhere);
    engine().load_scene_now(scenes::kMenuScene);
    engine().step();
    EXPECT_TRUE(any("bgm").get<platform::AudioSource>()->mute);
    open_settings();
    ASSERT_TRUE(tap("Music_OnAndOff"));
    EXPECT_FALSE(any("bgm").get<platform::AudioSource>()->mute);
    EXPECT_EQ(store().get_int("Bgm"), 1);
}

TEST_F(Settings, TheBackKeyClosesTheSettingsAndTheGearOpensThemAgainFromTheTop) {
    enter_menu();
    open_settings();
    EXPECT_EQ(at(scenes::kSettingsPopup), LobbySettings::kPopupOpen);
    engine().key_press(platform::Key::back);
    engine().step();
    EXPECT_FALSE(shown(scenes::kSettingsPopup));
    EXPECT_TRUE(shown("scrollview"));
    EXPECT_FALSE(any("faded_bg").get<platform::Image>()->shown()) << "the dimming goes with it";
}

// The titles of the menu's popups (each popup's "<name> heading") are drawn
// on their panel's blue header band: the band's pixels under the title's
// middle and its text's top and bottom, with the panel drawn at the size the
// scene gives it.
TEST_F(Settings, EveryPopupHeadingSitsOnItsPanelsHeaderBand) {
    enter_menu();
    // The walk passes silently over whatever is not a title on a "popup" panel. Without this
    // record, a renamed heading would pass by never being looked at.
    std::set<std::string> checked;
    // A std::function, because the lambda calls itself through the captured name. The root's
    // missing parent ends its own check early, after its children have been walked.
    std::function<void(platform::GameObject&)> walk = [&](platform::GameObject& o) {
        for (auto& child : o.children()) walk(*child);
        const std::string& name = o.name();
        platform::GameObject* popup = o.parent();
        if (!popup) return;
        const bool title = name == popup->name() + " heading" ||
                           (popup->name() == scenes::kSettingsPopup && name == "settings heading");
        if (!title) return;
        platform::GameObject* panel = popup->find_child("panel");
        if (!panel || !panel->get<platform::Image>() || panel->get<platform::Image>()->sprite != "popup") return;
        SCOPED_TRACE(name);
        checked.insert(name);
        // A quarter of the scene's size keeps the drawing quick.
        constexpr float kScale = 0.25f;
        const auto pixmap = platform::art::draw_sprite("popup", static_cast<int>(panel->size.x * kScale),
                                                       static_cast<int>(panel->size.y * kScale));
        ASSERT_GT(pixmap.w, 0);
        // Both positions are local to the same popup, so their difference is the title's height
        // above the panel's middle.
        const float centre = o.local_position().y - panel->local_position().y;
        // 0.45 of the font size each way covers nine tenths of the text's height: a size of 100 is
        // probed 45 above and 45 below the middle.
        const float half_text = o.get<platform::Text>()->font_size * 0.45f;
        for (const float y : {centre - half_text, centre, centre + half_text}) {
            // Scene y grows upwards from the panel's middle, while rows count down from the top
            // edge. On a panel 800 high, y 300 gives (400 - 300) * 0.25 = row 25 of 200.
            const int row = static_cast<int>((panel->size.y / 2 - y) * kScale);
            // A row outside the drawing leaves the lambda here, before it can be used as an index.
            ASSERT_TRUE(row >= 0 && row < pixmap.h) << y;
            // Four bytes a pixel, row after row, taken at the middle column. The cast makes the
            // product a size_t instead of an int.
            const std::uint8_t* px = &pixmap.rgba[(static_cast<std::size_t>(row) * pixmap.w + pixmap.w / 2) * 4];
            // Blue has to exceed red by more than 80, so white or grey, with its equal channels,
            // fails. The sum is worked out in int and cannot wrap at 255.
            EXPECT_GT(px[2], px[0] + 80) << "not the band's blue at y " << y;
        }
    };
    walk(any("Canvas"));
    for (const char* heading : {"settings heading", "language heading", "languages lobby heading", "exitpopup heading",
                                "Themes popup heading", "DailyBonus heading", "rateusPopup heading"})
        EXPECT_TRUE(checked.count(heading)) << heading;
}

class GameDropDown : public SceneFixture {
protected:
    // The keys go in before the load, so that the scene start finds them. Sound is the parameter
    // because one test needs it off from the beginning.
    void open_game(int sound) {
        store().set_int("Sound", sound);
        store().set_int("Bgm", 1);
        store().set_int("Vibrate", 1);
        for (const char* key : {"green_is_present", "green_is_human", "red_is_present", "red_is_human"})
            store().set_int(key, 1);
        engine().load_scene_now(1);
        engine().step();
    }
    ButtonScript& menu() { return *any("menu").get<ButtonScript>(); }
    bool muted(const char* source) { return any(source).get<platform::AudioSource>()->mute; }
    const std::string& sprite(const char* name) { return any(name).get<platform::Image>()->sprite; }
};

TEST_F(GameDropDown, TheGearOpensTheToggleButtonsWhichStoreAndApplyTheSettings) {
    open_game(1);
    EXPECT_FALSE(shown("settings drop down")) << "authored open, toggled closed at the scene start";
    EXPECT_FALSE(muted("diceSound"));
    ASSERT_TRUE(tap("menu"));
    engine().run_for(0.35);
    EXPECT_TRUE(shown("settings drop down"));
    EXPECT_EQ(any("settings drop down").local_position(), any("SettingsRefObj").local_position());
    EXPECT_EQ(sprite("sound"), menu().soundon);

    ASSERT_TRUE(tap("sound"));
    EXPECT_EQ(store().get_int("Sound"), 0);
    for (const char* s : {"diceSound", "sixSound", "movingSound"}) EXPECT_TRUE(muted(s)) << s;
    EXPECT_EQ(sprite("sound"), menu().soundoff);
    ASSERT_TRUE(tap("music"));
    EXPECT_EQ(store().get_int("Bgm"), 0);
    EXPECT_EQ(sprite("music"), menu().musicoff);
    ASSERT_TRUE(tap("vibration"));
    EXPECT_EQ(store().get_int("Vibrate"), 0);
    EXPECT_EQ(sprite("vibration"), menu().vibrationoff);
    // The press logs the value before and after the change: 1 as open_game stored it, then 0.
    EXPECT_TRUE(logged_in_order({"vibration 1", "after vibration 0"}));

    // Closed and opened again, the refresh shows the same pictures the presses did.
    ASSERT_TRUE(tap("menu"));
    EXPECT_FALSE(shown("settings drop down"));
    // Marked while the drop-down is closed, so the picture seen after the next opening has to come
    // from the refresh and cannot be left over from the press.
    any("sound").get<platform::Image>()->sprite = "marker";
    ASSERT_TRUE(tap("menu"));
    EXPECT_EQ(sprite("sound"), menu().soundoff);
    EXPECT_EQ(sprite("vibration"), menu().vibrationoff);
    // The press after a reopening goes on from the stored 0, so it turns sound on and lifts the
    // mute.
    ASSERT_TRUE(tap("sound"));
    EXPECT_EQ(store().get_int("Sound"), 1);
    EXPECT_FALSE(muted("diceSound"));
}

// No button is pressed here, so the mute can only come from the scene start reading the stored 0.
TEST_F(GameDropDown, TheSceneStartMutesTheBoardSoundsBySound) {
    open_game(0);
    EXPECT_TRUE(logged("sound  0"));
    for (const char* s : {"diceSound", "sixSound", "movingSound"}) EXPECT_TRUE(muted(s)) << s;
}

}  // namespace
