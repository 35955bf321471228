/*
 * Builds the whole menu as one tree under a canvas, with the title screen, the main menu, the top
 * bar and the lobby's popups, and connects it to the components that run it. build_menu_scene
 * makes the visible parts first, gives the localisation manager and menusetresolution their
 * pointers, and gathers the rest in a MenuScene. That struct then passes through the builders in a
 * fixed order: services, popup shells, the screens that fill the shells, and last the wiring that
 * needs the filled screens. Objects are often found again by name or through a label's parent, so
 * names and nesting are part of the contract. Creation order also matters, because later siblings
 * are drawn over earlier ones.
 */
#include "scenes/menu/menu_scene.h"

#include <map>

#include "art/popup.h"
#include "game/localisation/AddButtonFnOnEnabled.h"
#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/RowMirror.h"
#include "game/localisation/label_keys.h"
#include "game/localisation/language_table.h"
#include "game/menu/LobbySettings.h"
#include "game/menu/links.h"
#include "game/menu/menubutton.h"
#include "game/menu/localmultiplayerload.h"
#include "game/menu/menusetresolution.h"
#include "game/menu/onelabledscript.h"
#include "platform/media/audio.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "game/ads/AdMobBannerAd.h"
#include "game/rewards/DailyBonus.h"
#include "game/social/FacebookScript.h"
#include "game/ads/admob.h"
#include "game/profile/playerprefandintialstartup.h"
#include "scenes/menu/menu_local_setup.h"
#include "scenes/menu/menu_profile.h"
#include "scenes/menu/menu_lobby.h"
#include "scenes/menu/menu_rewards.h"
#include "scenes/menu/menu_social.h"
#include "scenes/kit/kit.h"
#include "scenes/menu/views/popup_over_popup.h"
#include "scenes/kit/palette.h"
#include "platform/ui/text_shaping.h"

namespace scenes {

using namespace platform;
namespace loc = localisation;

namespace {

// Finds the label key that the localisation manager uses for one of its fields. An unknown field
// gives the key of the game's name, so a misspelt field shows up as that title on the button
// instead of failing.
const char* manager_key(const std::string& field) {
    for (const auto& l : loc::kManagerLabels)
        if (field == l.field) return l.key;
    return loc::kTitleGameName;
}

// A button whose caption follows the language. A one-line caption gets a
// rectangle too low for two lines, so a long word shrinks instead of breaking.
LocalizedText& make_labelled_button(Engine& e, GameObject& parent, const std::string& name,
                                    const std::string& sprite, Vec3 at, Vec2 size, const std::string& key,
                                    float font_size, bool one_line = false) {
    // The label becomes a child of the button, and the label is what the caller gets. Code that
    // needs the button itself goes through label.object().parent(), so nothing may be put between
    // the two.
    Button& button = kit::button(e, parent, name, sprite, at, size);
    loc::LabelStyle style;
    // The caption box is 86% of the button's width. For the 340 by 140 "yes" button at font size
    // 56, one_line gives a height of 86.8, too low for two lines; without it the box would be
    // 100.8 high.
    style.size = {size.x * 0.86f, one_line ? font_size * 1.55f : size.y * 0.72f};
    style.font_size = font_size;
    style.bold = true;
    return kit::label(e, button.object(), name + "_label", key, {0, 4, 0}, style);
}

// What the caller needs from a finished language popup, since the title's and the lobby's are
// wired differently. The pointers refer to objects of the scene and are not owned here.
struct LanguagePopup {
    GameObject* popup = nullptr;
    // The caption of a right-to-left language; if the table has several such rows, the last one is
    // kept.
    Text* arabic_option = nullptr;
    LocalizedText* heading = nullptr;
    std::map<std::string, GameObject*> check_marks;  // by check-mark field name
    // Stays null when the popup was made without a close button.
    GameObject* close = nullptr;
};

// The fifteen language buttons, two columns, each named as its language's
// button and captioned with the language's own name.
LanguagePopup make_language_popup(Engine& e, GameObject& parent, const std::string& name, bool with_marks,
                                  bool with_close) {
    // Serves both the title and the lobby. The title's has no marks and no close button, the
    // lobby's has both; the rows themselves come from the same language table.
    LanguagePopup out;
    GameObject& popup = kit::popup_shell(e, parent, name);
    out.popup = &popup;
    kit::blocker(e, popup);
    constexpr Vec2 kPanel{980, 1640};
    GameObject& panel = kit::image(e, popup, "panel", "popup", {0, 0, 0}, kPanel);
    out.heading = &kit::band_heading(e, popup, name + " heading", loc::kLanguagePopupHeading, panel, 72);

    const auto table = loc::language_table();
    for (std::size_t i = 0; i < loc::kSelectableLanguageCount; ++i) {
        const loc::LanguageInfo& row = table[i];
        // Two columns, rows 150 apart: i = 5 lands right at x = 228, y = 440 - 2 * 150 = 140, and
        // i = 14 at y = -610. The last button is centred whatever the count, so with an even count
        // it would overlap its left neighbour; an added language needs this looked at.
        const float x = i % 2 == 0 ? -228.f : 228.f;
        const float y = 440.f - static_cast<float>(i / 2) * 150.f;
        // The last, odd button sits in the middle.
        const float at_x = i + 1 == loc::kSelectableLanguageCount ? 0.f : x;
        GameObject& button = kit::button(e, popup, row.button, "button_blue", {at_x, y, 0}, {430, 126}).object();
        // No click handler is attached in this function; the button gets this component, and its
        // name is the table's button name.
        button.add<AddButtonFnOnEnabled>();
        const kit::TextStyle caption{50, kWhite, true, Align::center,
                                     row.right_to_left ? TextKind::plain : TextKind::distance_field};
        // With marks the caption moves 30 to the left. Its box then ends at -30 + 160 = 130, just
        // before the check mark, which begins at 170 - 35 = 135.
        Text& text = kit::text(e, button, std::string(row.button) + " name", native_language_name(row.stored_value),
                               {with_marks ? -30.f : 0.f, 4, 0}, {320, 90}, caption);
        // The font follows the row's script, not the language in use, because each name is written
        // in its own language.
        text.font = to_string(row.script);
        if (row.right_to_left) out.arabic_option = &text;
        // A row may have no check-mark name, and then it gets no mark. The marks start hidden and
        // are kept by field name, so build_menu_scene can hand each to the manager's field of that
        // name.
        if (with_marks && row.check_mark) {
            GameObject& mark = kit::image(e, button, row.check_mark, "check", {170, 0, 0}, {70, 70});
            mark.set_active(false);
            out.check_marks[row.check_mark] = &mark;
        }
    }
    if (with_close) {
        out.close = &kit::button(e, popup, name + " close", "icon_close", kit::close_corner(panel), {100, 100}).object();
        // popup refers to the object in the scene, not to a local, so the handler may outlive this
        // function. The same holds for the other handlers here that capture a component or popup
        // by reference.
        out.close->get<Button>()->on_click.add([&popup] { popup.set_active(false); });
    }
    return out;
}

// A switch of the settings popup: a track that shows the indicator's
// picture, a knob, and the on and off position objects the knob moves
// between (at the coordinates the switch was designed with, so presses and
// the refresh use the same places).
struct SwitchParts {
    GameObject* track = nullptr;
    GameObject* knob = nullptr;
    // Plain markers when the track is the button; otherwise each is an invisible button covering
    // its half of the track.
    GameObject* on = nullptr;
    GameObject* off = nullptr;
};

// Builds one switch inside its row and returns its four parts. With track_is_button a single
// button covers the switch; without it the track is just a picture and the two ends take the taps.
SwitchParts make_switch(Engine& e, GameObject& row, const std::string& name, const std::string& knob_name,
                        const std::string& on_name, const std::string& off_name, Vec3 on_at, Vec3 off_at,
                        float screen_x, bool track_is_button) {
    constexpr float kKnob = 76;
    SwitchParts out;
    GameObject& frame = e.create(name + " frame", &row);
    // The designed coordinates differ from row to row, so the frame is shifted until their
    // midpoint lies at screen_x, level with the row. For vibration, 401 and 291 have the midpoint
    // 346, which puts the frame at 300 - 346 = -46.
    const float mid_x = (on_at.x + off_at.x) / 2, mid_y = (on_at.y + off_at.y) / 2;
    frame.set_local_position(screen_x - mid_x, -mid_y);
    const Vec3 track_at{mid_x, mid_y, 0};
    // Wide enough for the knob at either end plus a margin of 8 on each side: for vibration 110 +
    // 76 + 16 = 202.
    const Vec2 track_size{std::abs(on_at.x - off_at.x) + kKnob + 16, kKnob + 12};
    GameObject& track = track_is_button ? kit::button(e, frame, name, "button_grey", track_at, track_size).object()
                                        : kit::image(e, frame, name, "button_grey", track_at, track_size);
    // Vocals and notifications have a handler per end: the half of the track
    // on the end's side is its button, so the two halves take every tap on
    // the switch. Each still stands where the knob goes, its rectangle moved
    // onto its half through the pivot.
    const float track_left = mid_x - track_size.x / 2, track_bottom = mid_y - track_size.y / 2;
    auto position = [&](const std::string& n, Vec3 at) -> GameObject& {
        if (track_is_button) {
            GameObject& o = e.create(n, &frame);
            o.set_local_position(at);
            return o;
        }
        // The end left of the midpoint takes the left half. The two x positions must differ, or
        // both ends would claim the right half.
        const bool left_half = at.x < mid_x;
        const Vec2 half_size{track_size.x / 2, track_size.y};
        Button& half = kit::button(e, frame, n, "white", at, half_size);
        // Fully transparent, so the track's picture below stays visible through the button.
        half.object().get<Image>()->color = {1, 1, 1, 0};
        const float half_left = left_half ? track_left : mid_x;
        // The pivot is the point of the rectangle that stands at the object's position, given as a
        // fraction of its size. For notifications the track starts at 346 - 101 = 245, so the off
        // end at 291 gets (291 - 245) / 101, about 0.46, and the button covers 245 to 346 while
        // its position stays 291.
        half.object().pivot = {(at.x - half_left) / half_size.x, (at.y - track_bottom) / half_size.y};
        return half.object();
    };
    out.off = &position(off_name, off_at);
    out.on = &position(on_name, on_at);
    // Made last so that it is drawn over the track and both halves. It starts at the off end.
    out.knob = &kit::image(e, frame, knob_name, "button_round", off_at, {kKnob, kKnob});
    out.track = &track;
    return out;
}

// Builds the settings popup in full: five switch rows and six buttons below them. The switches'
// parts go into the LobbySettings fields, and every label goes into the caller's map by field
// name, which is how later code finds the labels and their buttons.
GameObject& build_settings_popup(Engine& e, GameObject& canvas, LobbySettings& sw,
                                 std::map<std::string, LocalizedText*>& labels) {
    GameObject& popup = kit::popup_shell(e, canvas, kSettingsPopup);
    // The popup starts at the closed position that LobbySettings defines.
    popup.set_local_position(LobbySettings::kPopupClosed);
    constexpr Vec2 kPanel{980, 1860};
    GameObject& panel = kit::image(e, popup, "panel", "popup", {0, 0, 0}, kPanel, kWhite, true);
    labels["setiingstittle"] = &kit::band_heading(e, popup, "settings heading", manager_key("setiingstittle"), panel, 74);

    // One switch as data: its label, the names for its objects, the two knob positions and the
    // kind of button it needs.
    struct SwitchRow {
        const char* label_field;  // the manager's label field, or the key itself
        const char* key;
        const char* track;
        const char* knob;
        const char* on;
        const char* off;
        Vec3 on_at, off_at;
        bool toggle;
    };
    // The order counts: the assignments after the loop take parts[0] to parts[4] as sound, music,
    // vibration, vocals and notification. A row inserted in the middle would shift every later
    // switch onto the wrong fields.
    const std::array<SwitchRow, 5> rows{{
        {"sound", loc::kSettingsSound, "Sound_OnAndOff", "sound_slidebar", "sound_on_button", "sound_off_button",
         {96, 3, 0}, {-7, 3, 0}, true},
        {"music", loc::kSettingsMusic, "Music_OnAndOff", "music_slidebar", "music_on_button", "music_off_button",
         {104.6f, 4.2f, 0}, {0, 4.2f, 0}, true},
        {"vibration", manager_key("vibration"), "Vibration_OnAndOff", "vibrationslider", "vibrationonbutton",
         "vibrationoffbutton", {401, 3, 0}, {291, 3, 0}, true},
        {"vocals", loc::kSettingsVocals, "vocals switch", "vocal_slidebar", "vocals_on_button", "vocals_off_button",
         {96, 3, 0}, {-7, 3, 0}, false},
        {"notification", manager_key("notification"), "notification switch", "notificationslider",
         "notificationonbutton", "notificationoffbutton", {401, 0, 0}, {291, 4.2f, 0}, false},
    }};
    std::array<SwitchParts, 5> parts{};
    // The switches and buttons sit in the middle of the panel below its band.
    constexpr float kTop = 600, kStep = 132;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SwitchRow& r = rows[i];
        // Switches run from 600 down to 600 - 4 * 132 = 72. The buttons below go on with the same
        // step, lowered by another 20.
        const float y = kTop - static_cast<float>(i) * kStep;
        GameObject& row = e.create(std::string(r.label_field) + " row", &popup);
        row.set_local_position(0, y);
        row.add<RowMirror>();
        loc::LabelStyle text;
        text.size = {560, 100};
        text.font_size = 52;
        text.color = kInk;
        text.align = Align::left;
        // Left-aligned in a box from -390 to 170, which ends before the widest track begins, at
        // 300 - 101 = 199.
        labels[r.label_field] = &kit::label(e, row, std::string(r.label_field) + " label", r.key, {-110, 0, 0}, text);
        parts[i] = make_switch(e, row, r.track, r.knob, r.on, r.off, r.on_at, r.off_at, 300, r.toggle);
    }
    sw.settings_popup = &popup;
    // Each switch hands over three objects: the knob and the two places it can stand. The refresh
    // and the presses read the places from these objects, so they must stay children of the same
    // frame as the knob.
    sw.sound_slidebar = parts[0].knob, sw.sound_on_button = parts[0].on, sw.sound_off_button = parts[0].off;
    sw.music_slidebar = parts[1].knob, sw.music_on_button = parts[1].on, sw.music_off_button = parts[1].off;
    sw.vibrationslider = parts[2].knob, sw.vibrationonbutton = parts[2].on, sw.vibrationoffbutton = parts[2].off;
    sw.vocal_slidebar = parts[3].knob, sw.vocals_on_button = parts[3].on, sw.vocals_off_button = parts[3].off;
    sw.notificationslider = parts[4].knob, sw.notificationonbutton = parts[4].on,
    sw.notificationoffbutton = parts[4].off;
    // The track's picture serves as the on and off indicator, whether the track is a button or a
    // plain image.
    sw.soundonoffindicator = parts[0].track->get<Image>();
    sw.musiconoffindicator = parts[1].track->get<Image>();
    sw.vibrationonoffindicator = parts[2].track->get<Image>();
    sw.vocalonoffindicator = parts[3].track->get<Image>();
    sw.notificationindicator = parts[4].track->get<Image>();
    // The first three tracks are buttons, because their rows have toggle set, and one handler
    // flips the value.
    parts[0].track->get<Button>()->on_click.add([&sw] { sw.Sound_OnAndOff(); });
    parts[1].track->get<Button>()->on_click.add([&sw] { sw.Music_OnAndOff(); });
    parts[2].track->get<Button>()->on_click.add([&sw] { sw.Vibration_OnAndOff(); });
    // These two rows have toggle false, so their ends carry the Button that is fetched here and
    // each end calls its own handler. Changing toggle in the table would leave these lookups
    // without a button.
    parts[3].on->get<Button>()->on_click.add([&sw] { sw.vocals_on(); });
    parts[3].off->get<Button>()->on_click.add([&sw] { sw.vocals_Off(); });
    parts[4].on->get<Button>()->on_click.add([&sw] { sw.notification_on(); });
    parts[4].off->get<Button>()->on_click.add([&sw] { sw.notification_off(); });

    // One button below the switches. The name is also the key under which its label is stored.
    struct ButtonRow {
        const char* name;
        const char* key;
    };
    const std::array<ButtonRow, 6> buttons{{
        {"languages", manager_key("languages")},
        {"rules", manager_key("rules")},
        {"likeus", manager_key("likeus")},
        {"moregames", manager_key("moregames")},
        {"rateus", manager_key("rateus")},
        {"facebooklogin", manager_key("facebooklogin")},
    }};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Continues below the five switches: the first button is at 600 - 5 * 132 - 20 = -80 and
        // the sixth at -740, still above the panel's bottom edge at -930.
        const float y = kTop - static_cast<float>(rows.size() + i) * kStep - 20;
        // No click is attached here. wire_settings_rows and build_menu_scene look the label up by
        // this name and attach to its parent, so a renamed entry has to be renamed there as well.
        labels[buttons[i].name] = &make_labelled_button(e, popup, std::string(buttons[i].name) + " row", "button_blue",
                                                        {0, y, 0}, {760, 116}, buttons[i].key, 48);
    }
    // Closing goes through LobbySettings instead of just hiding the popup as other close buttons
    // do. The end of build_menu_scene finds this button by its name and gives it to the popups
    // that open over the settings, so the name must stay.
    kit::button(e, popup, "settings_popup_close", "icon_close", kit::close_corner(panel), {100, 100}).on_click.add([&sw] {
        sw.settings_popup_close();
    });
    return popup;
}

// The components of the menu that are not screens: the ad manager kept
// across loads, the social sign-in, the daily bonus, the profile and the
// back key.
void build_services(Engine& e, MenuScene& m, menusetresolution& msr) {
    // Runs before the popups are built, because build_lobby_popups writes to the daily bonus and
    // build_exit_popup to the back key. The main menu, the coin text and the mini-game tile must
    // already be in m.
    GameObject& ads = e.create("Ad manager");
    // The guest entry enables them: no ad is asked for before the player entered once.
    ads.add<admob>().set_enabled(false);
    ads.add<AdMobBannerAd>().set_enabled(false);
    e.create("fb").add<FacebookScript>();
    m.daily_bonus = &e.create("dailybonus").add<DailyBonus>();
    m.profile = &e.create("playerprefandintialstartup").add<playerprefandintialstartup>();
    m.back_key = &e.create("menubutton").add<menubutton>();
    m.msr = &msr;
    msr.DB = m.daily_bonus;
    msr.pf = m.profile;
    // The profile gets the top bar's count here, and build_menu_rewards later takes it from the
    // profile again.
    m.profile->coins_earned = m.coins;
    m.daily_bonus->mainmenu_obj = m.main_menu;
    m.daily_bonus->MiniGameButton = m.minigame_tile->get<Button>();
}

// Describes one shell for make_shell. With both heading and close null, the shell has no panel
// either.
struct ShellInfo {
    const char* name;
    const char* heading;  // label key, or null
    const char* close;    // the close button, named after its handler; null: the filling screen brings its own
};

// Every popup of the lobby as an empty, hidden shell with the name the
// screens and scripts use; the screens' builders fill them.
constexpr std::array<ShellInfo, 21> kShells{{
    {"offline number of players selection popup", nullptr, nullptr},
    {"avatar selection", nullptr, nullptr},
    {"bet and number of players", loc::kPlayOnline, "bet and number of players close"},
    {"playeronlineselection", loc::kPlayOnline, "playeronlineselection close"},
    {"play with friends popup", loc::kPlayFriends, "play with friends popup close"},
    {"play with friends colour selection popup", loc::kPlayFriends, "closeprivateroomcolourpopup"},
    {"Themes popup", loc::kThemesTitle, "themes_close"},
    {"SETTINGS_popup", nullptr, nullptr},  // built in full above
    {"profileinfopopup", loc::kMenuProfile, "profileinfopopup close"},
    {"addownerinfopopup_(profile)", loc::kMenuProfile, "profile_editorclose"},
    {"FRIEND LIST POPUP", loc::kPlayFriends, "FriendListClose"},
    {"leaderboard", loc::kMenuLeaderboard, "leaderboardclose"},
    {"DailyBonus", loc::kMenuDailyBonus, "DailyBonus close"},
    {"rules", loc::kRulesTitle, "rule_close"},
    {"achievementspopup", loc::kMenuAchievements, "achievementspopup close"},
    {"rateusPopup", loc::kRateTitle, "rateus_popupclose"},
    {"languages lobby", nullptr, nullptr},  // built in full above
    {"ainumberofplayerselectionpopup", nullptr, nullptr},
    {"aicolourselectionpopup", nullptr, nullptr},
    {"roomidpopup", loc::kPlayFriends, "roomidpopup close"},
    {"intialprofileeditpopup", loc::kMenuProfile, "intialprofileeditpopup close"},
}};

// Popups without the lobby's refresh: notices and the reward popups.
constexpr std::array<ShellInfo, 4> kNotices{{
    {"rewardvideopopup", loc::kMenuFreeCoins, nullptr},
    {"collect_coin_popup", loc::kMenuFreeCoins, "colectcoins"},
    {"coinRefilPopup", loc::kMenuFreeCoins, "coinRefilPopup close"},
    {"noInternetPopup", nullptr, nullptr},
}};

// Makes a popup from its table entry. The heading and close button get names that lay_out_shell
// later looks for: the popup's name followed by " heading", and the close name from the table.
GameObject& make_shell(Engine& e, GameObject& canvas, const ShellInfo& info) {
    GameObject& popup = kit::popup_shell(e, canvas, info.name);
    // A popup whose screen brings its own panel and buttons stays bare.
    if (!info.heading && !info.close) return popup;
    constexpr Vec2 kPanel{960, 1400};
    GameObject& panel = kit::image(e, popup, "panel", "popup", {0, 0, 0}, kPanel, kWhite, true);
    if (info.heading) kit::band_heading(e, popup, std::string(info.name) + " heading", info.heading, panel);
    if (info.close)
        kit::button(e, popup, info.close, "icon_close", kit::close_corner(panel), {100, 100}).on_click.add([&popup] {
            // This just hides the popup; a screen that needs more on closing adds its own handler
            // to the same button, as the achievements do.
            popup.set_active(false);
        });
    return popup;
}

// Makes the shells and enters them by name in popup_by_name. Those of kShells also go into
// m.popups, in table order, and that list later becomes the lobby controller's. The notices are
// left out of the list, so they get no refresh script and the controller does not receive them.
void build_lobby_popups(Engine& e, MenuScene& m) {
    for (const ShellInfo& info : kShells) {
        GameObject* popup = nullptr;
        // The settings and the lobby's language popup were built before this call and already have
        // their refresh script. They are entered in the table's place for them and get no second
        // script. The names are compared as strings, not as pointers.
        if (info.name == std::string(kSettingsPopup)) {
            popup = m.settings_popup;
        } else if (info.name == std::string(kLobbyLanguagePopup)) {
            popup = m.lobby_language_popup;
        } else {
            popup = &make_shell(e, *m.canvas, info);
            popup->add<onelabledscript>();
        }
        m.popups.push_back(popup);
        m.popup_by_name[info.name] = popup;
    }
    for (const ShellInfo& info : kNotices) m.popup_by_name[info.name] = &make_shell(e, *m.canvas, info);
    m.popup("profileinfopopup")->tag = "profileinfopopup";
    GameObject* daily = m.popup("DailyBonus");
    for (GameObject* popup : m.popups) {
        // Every popup in the list shares one dimming image and knows the daily bonus popup.
        auto* refresh = popup->get<onelabledscript>();
        if (!refresh) continue;
        refresh->faded_bg = m.faded_bg->get<Image>();
        refresh->dailybonuspopup = daily;
    }
    // The daily bonus popup's own script gets further links, to the other popups. It is there for
    // certain, because the DailyBonus entry comes from kShells and so had the script added above.
    auto& bonus = *daily->get<onelabledscript>();
    bonus.offlineMode = m.popup("offline number of players selection popup");
    bonus.onlinemode = m.popup("bet and number of players");
    bonus.friendsmodepopup = m.popup("play with friends popup");
    bonus.settings = m.settings_popup;
    bonus.addprofileinfo = m.popup("addownerinfopopup_(profile)");
    bonus.profileinfopopup = m.popup("profileinfopopup");
    bonus.leaderboardpopup = m.popup("leaderboard");
    bonus.achievementspopup = m.popup("achievementspopup");
    bonus.themespopup = m.popup("Themes popup");
    m.daily_bonus->DailyBonusPopup = daily;
    m.daily_bonus->coinRefilPopup = m.popup("coinRefilPopup");

    // The main menu's tiles open their screens' popups.
    for (auto [tile, popup] : {std::pair{m.themes_tile, "Themes popup"},
                               std::pair{m.achievements_tile, "achievementspopup"},
                               std::pair{m.leaderboard_tile, "leaderboard"}}) {
        // The pointer is looked up once, while building, and the handler keeps a copy. Filling the
        // popup later does not change which object it is.
        GameObject* target = m.popup(popup);
        tile->get<Button>()->on_click.add([target] { target->set_active(true); });
    }
}

// What the lobby controller and the back key need of each other once the
// local set-up has filled its popups.
void wire_lobby(MenuScene& m, localmultiplayerload& lml) {
    // Stores the controller in m, which build_menu_rewards relies on, and fills its list in the
    // order of kShells. The list is cleared first, so popups already in it are not entered twice.
    m.lml = &lml;
    lml.popups.clear();
    for (GameObject* p : m.popups) lml.popups.emplace_back(p);
    Ref<localmultiplayerload> l = &lml;
    // The back key reaches the controller through a Ref, and the call does nothing once the
    // controller is gone.
    m.back_key->lml_robo_off = [l] {
        if (auto* c = l.get()) c->robo_off();
    };
}

// The quit question the back key asks when nothing is open; over everything,
// the title included.
void build_exit_popup(Engine& e, MenuScene& m) {
    // Runs after the screens' builders: it needs the avatar tabs, which build_menu_scene does not
    // set itself. It also gives the back key the popups and screens it has to know about.
    GameObject& popup = kit::popup_shell(e, *m.canvas, "exitpopup");
    kit::blocker(e, popup);
    constexpr Vec2 kPanel{900, 720};
    GameObject& panel = kit::image(e, popup, "panel", "popup", {0, 0, 0}, kPanel, kWhite, true);
    loc::LabelStyle question;
    question.color = kInk;
    question.font_size = 52;
    question.size = {740, 180};
    kit::band_heading(e, popup, "exitpopup heading", loc::kQuitTitle, panel);
    kit::label(e, popup, "exitpopup question", loc::kQuitQuestion, {0, 90, 0}, question);
    menubutton& back = *m.back_key;
    // The call returns the label, so the handler is attached to the label's parent, the button.
    make_labelled_button(e, popup, "yes", "button_green", {-200, -190, 0}, {340, 140}, loc::kCommonYes, 56, true)
        .object().parent()->get<Button>()->on_click.add([&back] { back.yes(); });
    make_labelled_button(e, popup, "no", "button_red", {200, -190, 0}, {340, 140}, loc::kCommonNo, 56, true)
        .object().parent()->get<Button>()->on_click.add([&back] { back.no(); });
    m.exit_popup = &popup;

    back.exitpopup = &popup;
    back.scrollview = m.scrollview;
    back.Titlepopup = m.title;
    back.offlinemodepopup_up = m.popup("offline number of players selection popup");
    // The four tabs are passed by position, so their order in avatar_tabs decides which is which.
    back.offilne_avatarselectiontab1 = m.avatar_tabs[0];
    back.offilne_avatarselectiontab2 = m.avatar_tabs[1];
    back.offilne_avatarselectiontab3 = m.avatar_tabs[2];
    back.offilne_avatarselectiontab4 = m.avatar_tabs[3];
    back.themesPopup = m.popup("Themes popup");
    back.offline_avatrselectionpop = m.popup("avatar selection");
    back.random_bet_popup = m.popup("bet and number of players");
    back.random_colourselection_popup = m.popup("playeronlineselection");
    back.friends_popup = m.popup("play with friends popup");
    back.settingspopup = m.settings_popup;
    back.profile_infopup = m.popup("profileinfopopup");
    back.profileeditpopup = m.popup("addownerinfopopup_(profile)");
}

void wire_settings_rows(MenuScene& m) {
    // Finds a settings button through its label. A name that is not in the map gives null, and the
    // row is then left without a handler.
    auto button = [&m](const char* field) -> Button* {
        LocalizedText* label = m.settings_labels[field];
        return label ? label->object().parent()->get<Button>() : nullptr;
    };
    GameObject* rules = m.popup("rules");
    GameObject* rate = m.popup("rateusPopup");
    // The handlers hold the popups' pointers by value. They must not capture m, which is a local
    // of build_menu_scene and gone by the time of a tap.
    if (Button* b = button("rules")) b->on_click.add([rules] { rules->set_active(true); });
    if (Button* b = button("rateus")) b->on_click.add([rate] { rate->set_active(true); });
    if (Button* b = button("likeus")) b->on_click.add([] { menu::open_link(menu::Link::facebook); });
    if (Button* b = button("moregames")) b->on_click.add([] { menu::open_link(menu::Link::moregames); });
}

}  // namespace

// Reads a language's own name from that language's file and remembers it. If the stored value is
// unknown, the file does not load or it has no such entry, the stored value itself is returned,
// and that result is remembered too, so the file is not tried again. The reference stays valid
// because the cache never removes an entry and a std::map does not move its elements.
const std::string& native_language_name(const std::string& stored_value) {
    static std::map<std::string, std::string> cache;
    if (auto it = cache.find(stored_value); it != cache.end()) return it->second;
    std::string name = stored_value;
    // Works on a copy of the stored value, which remains the answer unless the file supplies a
    // better one.
    if (const loc::LanguageInfo* row = loc::find_by_stored_value(stored_value)) {
        if (auto items = loc::load_language_items(loc::language_file_path(*row, LocalizationManager::language_folder())))
            for (const auto& [key, value] : *items)
                if (key == loc::kLanguageName) {
                    name = value;
                    break;
                }
    }
    return cache.emplace(stored_value, std::move(name)).first->second;
}

void build_menu_scene(Engine& e) {
    // The localisation holder first: it is kept across loads, and labels
    // find it by name.
    auto& lm = LocalizationManager::make_holder(e);

    // Everything visible hangs under this object. Its own image is the background and takes no
    // taps.
    GameObject& canvas = e.create("Canvas");
    canvas.size = {kCanvasWidth, kCanvasHeight};
    auto& bg = canvas.add<Image>();
    bg.sprite = "bg_menu";
    bg.raycast_target = false;

    // ---- title screen
    GameObject& title = e.create(kTitleScreen, &canvas);
    title.size = {kCanvasWidth, kCanvasHeight};
    kit::image(e, title, "title logo", "logo", {0, 520, 0}, {900, 562});
    {
        // On the logo's ribbon.
        loc::LabelStyle s;
        s.size = {540, 84};
        s.font_size = 60;
        s.bold = true;
        kit::label(e, title, "title name", loc::kTitleGameName, {0, 345, 0}, s);
    }
    LocalizedText& guest_label =
        make_labelled_button(e, title, "guest", "button_green", {0, -170, 0}, {680, 160}, loc::kTitlePlayAsGuest, 58);
    // The guest and Facebook buttons are wanted as objects, to be hidden here and handed to the
    // title sequence, so the parent of each label is taken.
    GameObject& guest = *guest_label.object().parent();
    LocalizedText& facebook_label = make_labelled_button(e, title, "facebook", "button_blue", {0, -370, 0},
                                                         {680, 160}, loc::kTitleLoginFacebook, 54);
    GameObject& facebook = *facebook_label.object().parent();
    // Groups the text and the page button so that the title sequence can show or hide them
    // together.
    GameObject& likeus_panel = e.create("likeusinthispages", &title);
    likeus_panel.set_local_position(0, -640);
    likeus_panel.size = {700, 230};
    {
        // Text above the page button reads the same in both directions.
        loc::LabelStyle s;
        s.size = {640, 80};
        s.font_size = 46;
        kit::label(e, likeus_panel, "likeus_title", loc::kTitleLikeUs, {0, 50, 0}, s);
        Button& page = kit::button(e, likeus_panel, "like page", "button_round", {0, -60, 0}, {110, 110});
        page.on_click.add([] { menu::open_link(menu::Link::facebook); });
        kit::text(e, page.object(), "like page letter", "f", {0, 0, 0}, {90, 90},
                  {70, kWhite, true, Align::center, TextKind::plain});
    }
    // The title starts with these three hidden. menusetresolution gets pointers to all of them
    // below.
    guest.set_active(false);
    facebook.set_active(false);
    likeus_panel.set_active(false);
    // No close button and no marks here, unlike the lobby's version made further down.
    LanguagePopup title_popup = make_language_popup(e, title, kTitleLanguagePopup, false, false);

    // ---- main menu
    GameObject& main_menu = e.create(kMainMenu, &canvas);
    main_menu.size = {kCanvasWidth, kCanvasHeight};
    kit::image(e, main_menu, "menu logo", "logo", {0, 700, 0}, {600, 375});
    {
        loc::LabelStyle s;
        s.size = {360, 56};
        s.font_size = 40;
        s.bold = true;
        kit::label(e, main_menu, "menu name", loc::kTitleGameName, {0, 582, 0}, s);
    }
    GameObject& scrollview = e.create("scrollview", &main_menu);
    scrollview.size = {kCanvasWidth, 1500};
    // The four play buttons are 200 apart, from 330 down to -270. They get no click here; their
    // objects go into parts for the builders that follow.
    LocalizedText& offline =
        make_labelled_button(e, scrollview, "offline", "button_green", {0, 330, 0}, {780, 170}, manager_key("offline"), 64);
    LocalizedText& online =
        make_labelled_button(e, scrollview, "online", "button_blue", {0, 130, 0}, {780, 170}, manager_key("online"), 64);
    LocalizedText& friends = make_labelled_button(e, scrollview, "friends", "button_yellow", {0, -70, 0}, {780, 170},
                                                  manager_key("friends"), 64);
    LocalizedText& computer =
        make_labelled_button(e, scrollview, "computer", "button_red", {0, -270, 0}, {780, 170}, loc::kPlayComputer, 64);
    const std::array<const char*, 4> tiles{"minigame", "themes", "achievements", "leaderboard"};
    std::map<std::string, LocalizedText*> tile_labels;
    // A two by two grid: the first pair at y = -450, the second at -600, with even indexes on the
    // left. The tile's name serves as the manager's field and as the map key, while the object is
    // called by that name plus " button".
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const float x = i % 2 == 0 ? -205.f : 205.f;
        const float y = i < 2 ? -450.f : -600.f;
        tile_labels[tiles[i]] = &make_labelled_button(e, scrollview, std::string(tiles[i]) + " button", "button_grey",
                                                      {x, y, 0}, {390, 130}, manager_key(tiles[i]), 42);
    }
    // The tile grid reads from the right in a right-to-left language; the
    // buttons in the middle stay where they are.
    scrollview.add<RowMirror>();

    // ---- top bar and the reward button
    GameObject& tophud = e.create("tophud", &canvas);
    tophud.set_local_position(0, 1100);
    tophud.size = {kCanvasWidth, 200};
    tophud.add<RowMirror>();
    kit::image(e, tophud, "hud bar", "white", {0, 0, 0}, {kCanvasWidth, 200}, {0.05f, 0.08f, 0.2f, 0.45f});
    const int avatar = store().get_int("avatarselectedis");
    // Stored numbers 1 to 8 pick a numbered picture, so 3 gives avatar_3. Anything else, such as 0
    // or 9, gives avatar_default.
    kit::image(e, tophud, "owner avatar", avatar >= 1 && avatar <= 8 ? "avatar_" + std::to_string(avatar) : "avatar_default",
               {-450, 0, 0}, {140, 140});
    // The player's own name can be in any script, so it passes through outside_text_for_display
    // and is drawn as plain text.
    kit::text(e, tophud, "owner name", outside_text_for_display(store().get_string("ownername")), {-190, 0, 0}, {340, 80},
              {44, kWhite, false, Align::left, TextKind::plain});
    kit::image(e, tophud, "coin icon", "coin", {110, 0, 0}, {90, 90});
    // Shows the stored coins at build time. The same Text is passed on through parts.coins, so
    // later changes are written to this object.
    Text& coins = kit::text(e, tophud, "coins", std::to_string(store().get_int("earned_coins")), {250, 0, 0}, {180, 80},
                            {48, kWhite, true, Align::left, TextKind::plain});
    Button& settings_button = kit::button(e, tophud, "settings_popup_on", "icon_settings", {450, 0, 0}, {120, 120});
    // A child of the canvas, not of the top bar, so it can be shown and hidden by itself.
    GameObject& ad_button = kit::button(e, canvas, "ad_button", "button_yellow", {-330, -1020, 0}, {340, 130}).object();
    {
        loc::LabelStyle s;
        s.size = {290, 90};
        s.font_size = 44;
        s.bold = true;
        kit::label(e, ad_button, "ad_button_label", loc::kMenuFreeCoins, {0, 4, 0}, s);
    }

    // ---- the lobby's dimming layer and popups
    // While shown it also keeps taps from the menu behind a popup.
    GameObject& faded_bg =
        kit::image(e, canvas, "faded_bg", "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight}, kDim, true);
    // Just the image is switched off, not the object; the refresh scripts hold the image. It is
    // created after the menu and before the popups, so it dims the first and not the second.
    faded_bg.get<Image>()->set_shown(false);

    GameObject& lobby = e.create("LobbySettings");
    auto& switches = lobby.add<LobbySettings>();
    std::map<std::string, LocalizedText*> settings_labels;
    GameObject& settings_popup = build_settings_popup(e, canvas, switches, settings_labels);
    // The settings and the language popup get their refresh script here, because
    // build_lobby_popups adds it just to the shells it makes. This one also knows the switches.
    auto& settings_refresh = settings_popup.add<onelabledscript>();
    settings_refresh.faded_bg = faded_bg.get<Image>();
    settings_refresh.lml_settings = &switches;

    LanguagePopup lobby_popup = make_language_popup(e, canvas, kLobbyLanguagePopup, true, true);
    auto& lobby_refresh = lobby_popup.popup->add<onelabledscript>();
    lobby_refresh.faded_bg = faded_bg.get<Image>();

    // ---- wiring
    lm.language = title_popup.popup;
    // The manager gets the title's buttons as objects, but its menu captions further down as
    // labels, because their texts follow the language.
    lm.login = &facebook;
    lm.guest = &guest;
    lm.gametittle = &title;
    // Both language popups have an entry for it, so the manager gets the two captions.
    lm.arabicTxt = {title_popup.arabic_option, lobby_popup.arabic_option};
    // check_mark may return null for a name the manager has no field for; that mark is then
    // skipped.
    for (auto& [field, mark] : lobby_popup.check_marks)
        if (auto* ref = lm.check_mark(field)) *ref = mark;
    lm.offline = &offline;
    lm.online = &online;
    lm.friends = &friends;
    lm.themes = tile_labels["themes"];
    lm.achievements = tile_labels["achievements"];
    lm.leaderboard = tile_labels["leaderboard"];
    lm.minigame = tile_labels["minigame"];
    // Neither lookup is checked, so each name must be both a field of the manager and a label that
    // build_settings_popup stored. A name missing from the map would silently enter a null label.
    for (const char* field : {"vibration", "notification", "rules", "languages", "likeus", "moregames",
                              "setiingstittle", "facebooklogin", "rateus"})
        *lm.label(field) = settings_labels[field];
    lm.languagesPopup__heading = lobby_popup.heading;

    // The music and the coin sound are children of this object, so they belong to the menu's
    // controller and not to the canvas, and hiding a screen does not stop them.
    GameObject& menu = e.create("menusetresolution");
    auto& msr = menu.add<menusetresolution>();
    GameObject& bgm = e.create("bgm", &menu);
    auto& music = bgm.add<AudioSource>("bgm");
    music.loop = true;
    music.play_on_awake = true;
    GameObject& coinsfx = e.create("coinsfx", &menu);
    auto& coin_sound = coinsfx.add<AudioSource>("coin");
    msr.main_menu = &main_menu;
    msr.tittle = &title;
    msr.tophud = &tophud;
    msr.ad_button = &ad_button;
    msr.language = title_popup.popup;
    msr.ln_manager = &lm;
    msr.facebook = &facebook;
    msr.guest = &guest;
    msr.likeusinthispages = &likeus_panel;
    msr.bgm = &music;
    msr.coinsfx = &coin_sound;

    settings_button.on_click.add([&switches] { switches.settings_popup_on(); });
    GameObject* lobby_language = lobby_popup.popup;
    // Opens the lobby's language popup, not the title's. The pointer is copied into the handler
    // first, because lobby_popup is a local.
    settings_labels["languages"]->object().parent()->get<Button>()->on_click.add(
        [lobby_language] { lobby_language->set_active(true); });
    // The switches and menusetresolution share the one music source.
    switches.music = &music;

    // Lives until this function returns, and serves to pass the parts between the builders.
    // Handlers that stay in the scene must copy the pointers they need out of it.
    MenuScene parts;
    parts.canvas = &canvas;
    parts.main_menu = &main_menu;
    parts.scrollview = &scrollview;
    parts.tophud = &tophud;
    parts.faded_bg = &faded_bg;
    parts.title = &title;
    parts.settings_popup = &settings_popup;
    parts.lobby_language_popup = lobby_popup.popup;
    parts.settings_labels = settings_labels;
    // From here on the tiles and play buttons are passed as objects, each being the parent of the
    // label made above.
    parts.offline = offline.object().parent();
    parts.online = online.object().parent();
    parts.friends = friends.object().parent();
    parts.computer = computer.object().parent();
    parts.minigame_tile = tile_labels["minigame"]->object().parent();
    parts.themes_tile = tile_labels["themes"]->object().parent();
    parts.achievements_tile = tile_labels["achievements"]->object().parent();
    parts.leaderboard_tile = tile_labels["leaderboard"]->object().parent();
    parts.coins = &coins;
    // The order of these calls is fixed by what each reads. The services set the daily bonus,
    // profile and back key that the popups' builder and the exit popup use, and the shells must
    // exist before a screen fills them.
    build_services(e, parts, msr);
    build_lobby_popups(e, parts);
    // The lobby's screens fill the popups here, one builder each.
    localmultiplayerload& lml = build_local_setup(e, parts);
    build_menu_profile(e, parts);
    // Needs the controller that build_local_setup returned, and has to come before
    // build_menu_rewards, which reads it from parts.
    wire_lobby(parts, lml);
    build_exit_popup(e, parts);
    wire_settings_rows(parts);
    build_menu_rewards(e, parts);
    build_menu_social(e, parts);
    // msr belongs to the scene, so the handler may refer to it after this function ends.
    guest.get<Button>()->on_click.add([&msr] { msr.guest_pressed(); });

    // What the title sequence shows decides; the menu starts hidden.
    main_menu.set_active(false);
    tophud.set_active(false);
    ad_button.set_active(false);
    // Runs after the menu, the top bar and the free-coins button have been hidden. The popups
    // named below can all be opened from the settings, so each is told about the settings' close
    // button.
    build_menu_lobby(e, parts);

    // The settings' rows open these over the settings popup.
    if (GameObject* settings_close = parts.settings_popup->find_child("settings_popup_close"))
        for (const char* over : {"rules", "rateusPopup", "languages lobby"})
            if (GameObject* popup = parts.popup(over)) popup->add<PopupOverPopup>().closes_below = {settings_close};
}

}  // namespace scenes
