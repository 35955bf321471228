/*
 * Builds the player's profile screens: the top bar's picture, name, flag, level and coins, a
 * details popup, an editor popup and the avatar picker inside the editor. The widgets are made
 * first, then entered in the components that work on them, several of which share a widget. A tap
 * on the picture goes to playerprefavatarselection, while editing, choosing a flag and saving go
 * through ProfileEditor, which holds the other components. build_local_setup should run before it,
 * so that the seats and the owner use one avatar component.
 */
#include "scenes/menu/menu_profile.h"

#include <string>

#include "game/localisation/LocalizedText.h"
#include "game/localisation/RowMirror.h"
#include "game/localisation/LocalizedOptions.h"
#include "game/localisation/label_keys.h"
#include "game/menu/menusetresolution.h"
#include "game/menu/onelabledscript.h"
#include "game/profile/PlayerExperience.h"
#include "game/profile/ProfileEditor.h"
#include "game/profile/avatarnumberselection.h"
#include "game/profile/playerprefandintialstartup.h"
#include "game/profile/playerprefavatarselection.h"
#include "game/social/CustomisedDataToTheDb.h"
#include "platform/ui/ui.h"
#include "rules/avatars.h"
#include "scenes/kit/kit.h"

namespace scenes {

using namespace platform;
namespace loc = localisation;

namespace {

const Color kBarBack{0.02f, 0.04f, 0.12f, 0.55f};
const Color kBarFill{0.36f, 0.86f, 0.38f, 1};
const Color kFieldBack{0.93f, 0.95f, 0.98f, 1};
const Color kStatBand{0.16f, 0.18f, 0.26f, 0.07f};

// A popup shell of the lobby, laid out for this screen: its panel takes the
// screen's size, and what else the shell brought waits hidden, since the
// screen brings its own heading and buttons (the lobby's refresh, dimming
// and back key stay the shell's).
void fill_shell(GameObject& shell, Vec2 panel_size) {
    // Hides every child present at this moment except the panel, so it has to run before the
    // screen adds its own widgets, or they would be hidden too.
    for (const auto& child : shell.children())
        if (child->name() != "panel") child->set_active(false);
    if (GameObject* panel = shell.find_child("panel")) panel->size = panel_size;
}

constexpr float kHeadingFont = 66;

// The shell's own heading serves when it says what this screen's says; one
// that says something else stays hidden, moved onto the new panel's band,
// and the screen's heading is made beside it.
void heading(Engine& e, GameObject& popup, const char* key, const GameObject& panel) {
    const std::string name = popup.name() + " heading";
    GameObject* own = popup.find_child(name);
    if (!own) {
        kit::band_heading(e, popup, name, key, panel, kHeadingFont);
        return;
    }
    // The shell's heading is moved even when it will stay hidden, so it is in the right place if
    // something shows it later. It has to be activated again below because fill_shell has hidden
    // it.
    kit::put_on_band(*own, panel);
    if (auto* label = own->get<LocalizedText>(); label && label->key == key) {
        own->set_active(true);
        return;
    }
    kit::band_heading(e, popup, name + " (screen)", key, panel, kHeadingFont);
}


// The parts of a level row that change at run time. The pointers belong to the row's objects and
// hold only as long as the row does; PlayerExperience receives them in the wiring.
struct Level {
    Text* number = nullptr;
    Image* fill = nullptr;
    Text* out_of = nullptr;
};

Level level_row(Engine& e, GameObject& parent, const std::string& prefix, Vec3 at, float bar_width, float height) {
    Level out;
    GameObject& row = e.create(prefix + " level", &parent);
    row.set_local_position(at);
    const float star = height * 1.9f;
    // The star leads the bar on the reading side: in a right-to-left language
    // it stands at the bar's right, and a row that holds this one mirrors it
    // about its own place (a frame with a size), not the middle of its parts.
    row.size = {bar_width + 2 * star, star};
    row.add<RowMirror>();
    // The star overlaps the bar's end slightly. For the top bar's 250 by 30, the star is 57 wide
    // and its centre is at -125 - 25.65 = -150.65. Its left edge is then near -179, within the
    // row's half width of (250 + 114) / 2 = 182, so mirroring the row keeps it inside.
    const float star_x = -bar_width / 2 - star * 0.45f;
    kit::image(e, row, prefix + " level star", "star", {star_x, 0, 0}, {star, star});
    out.number = &kit::text(e, row, prefix + " level number", "", {star_x, -star * 0.02f, 0}, {star * 0.7f, star * 0.5f},
                            {height * 0.9f, kInk, true, Align::center, TextKind::plain});
    kit::image(e, row, prefix + " exp back", "white", {0, 0, 0}, {bar_width, height}, kBarBack);
    out.fill = kit::image(e, row, prefix + " exp fill", "white", {0, 0, 0}, {bar_width, height}, kBarFill).get<Image>();
    // The bar is shown by filling part of a full-width image, so fill_amount carries the progress
    // and the size stays fixed. It starts empty.
    out.fill->fill = Image::Fill::horizontal;
    out.fill->fill_amount = 0;
    out.out_of = &kit::text(e, row, prefix + " exp text", "", {0, 0, 0}, {bar_width, height},
                            {height * 0.72f, kWhite, true, Align::center, TextKind::plain});
    return out;
}

// One of the top bar's texts the menu made, laid out for the profile.
Text& refit_text(GameObject& o, Vec3 at, Vec2 size, float font_size) {
    o.set_local_position(at);
    o.size = size;
    Text& t = *o.get<Text>();
    t.font_size = font_size;
    t.color = kWhite;
    t.align = Align::left;
    t.bold = true;
    return t;
}

}  // namespace

// Uses m.profile, m.tophud, m.msr, both popup shells and several children without testing them, so
// the menu's builder must have made them under these names: "owner avatar", "owner name" and
// "coins" in the top bar, "panel" in each shell, and "profile_editorclose" in the editor.
void build_menu_profile(Engine& e, MenuScene& m) {
    // ---- components
    playerprefandintialstartup& pf = *m.profile;
    GameObject& holder = pf.object();
    // One avatar component serves the seat pickers and the owner's picker.
    GameObject* seats = m.popup("avatar selection");
    // The component is found on the avatar popup if build_local_setup has already added it there.
    // Otherwise a new one is made on the profile's object, and a later set-up would add a second.
    avatarnumberselection* pickers = seats ? seats->get<avatarnumberselection>() : nullptr;
    auto& avpref = pickers ? *pickers : holder.add<avatarnumberselection>();
    auto& xp = holder.add<PlayerExperience>();
    GameObject& web_client = e.create("CustomisedDataToTheDb");
    auto& web = web_client.add<CustomisedDataToTheDb>();
    m.web_client = &web_client;

    // ---- the top bar: the menu's picture becomes the profile's button
    GameObject& tophud = *m.tophud;
    GameObject& avatar = *tophud.find_child("owner avatar");
    avatar.set_local_position({-455, 0, 0});
    avatar.size = {150, 150};
    Image& avatar_image = *avatar.get<Image>();
    avatar_image.sprite = profile::kDefaultAvatarSprite;
    avatar_image.color = kWhite;
    // The picture has to receive taps for the Button added to the same object below to work.
    avatar_image.raycast_target = true;
    Button& avatar_button = avatar.add<Button>();
    Image& top_flag =
        *kit::image(e, tophud, "owner flag", profile::kDefaultFlagSprite, {-319, 38, 0}, {63, 42}).get<Image>();
    Text& top_name = refit_text(*tophud.find_child("owner name"), {-130, 38, 0}, {290, 60}, 40);
    Level top_level = level_row(e, tophud, "top", {-160, -38, 0}, 250, 30);
    top_level.number->color = {0.35f, 0.22f, 0.02f, 1};
    Text& top_coins = refit_text(*tophud.find_child("coins"), {250, 0, 0}, {180, 80}, 48);

    // ---- the profile details popup
    GameObject& details = *m.popup(kProfileDetails);
    fill_shell(details, {900, 1380});
    // The popup starts at y 2560 and not in the middle. Its children are placed relative to it, so
    // the positions below hold wherever it is moved.
    details.set_local_position(0, 2560);
    const GameObject& details_panel = *details.find_child("panel");
    heading(e, details, loc::kMenuProfile, details_panel);
    Button& close_details = kit::button(e, details, "okkk", "icon_close", kit::close_corner(details_panel), {100, 100});
    Image& details_pic =
        *kit::image(e, details, "profilepic", profile::kDefaultAvatarSprite, {0, 330, 0}, {280, 280}).get<Image>();
    // Made after the picture, so it lies over the picture's lower right corner: the picture ends
    // at x 140 and y 190, while the flag covers x 70 to 190 and y 175 to 255.
    Image& details_flag =
        *kit::image(e, details, "popupdetailsimage", profile::kDefaultFlagSprite, {130, 215, 0}, {120, 80}).get<Image>();
    Text& details_name = kit::text(e, details, "popupdetailsname", "", {0, 130, 0}, {760, 90},
                                   {62, kInk, true, Align::center, TextKind::plain});
    Level details_level = level_row(e, details, "details", {40, 20, 0}, 520, 46);
    struct Stat {
        const char* icon;
        const char* key;
        const char* value;
        float y;
    };
    Text* stat_values[3] = {};
    // The order matters beyond the layout: the wiring below takes stat_values by number, 0 for
    // coins, 1 for online wins and 2 for wins against the computer. A reordered row would show
    // another row's count. The rows are 120 apart and 100 high, which leaves 20 between them.
    const Stat stats[3] = {{"coin", loc::kCommonCoins, "EarnedCoins", -130},
                           {"trophy", loc::kProfileWinsOnline, "winVsOnline", -250},
                           {"crown", loc::kProfileWinsComputer, "winVsComputer", -370}};
    for (int i = 0; i < 3; ++i) {
        const Stat& s = stats[i];
        const std::string value = s.value;
        GameObject& row = kit::image(e, details, value + " row", "white", {0, s.y, 0}, {760, 100}, kStatBand);
        kit::image(e, row, value + " icon", s.icon, {-320, 0, 0}, {74, 74});
        kit::label(e, row, value + " caption", s.key, {-60, 0, 0}, {{420, 80}, 44, kInk, true, Align::left});
        stat_values[i] =
            &kit::text(e, row, value, "", {270, 0, 0}, {200, 80}, {50, kInk, true, Align::right, TextKind::plain});
    }
    Button& edit = kit::button(e, details, "editprof", "button_blue", {0, -540, 0}, {560, 150});
    kit::label(e, edit.object(), "editprof label", loc::kProfileEdit, {0, 4, 0},
               {{480, 100}, 52, kWhite, true, Align::center});
    details.set_active(false);

    // ---- the profile editor
    GameObject& editor = *m.popup(kProfileEditor);
    fill_shell(editor, {900, 1240});
    const GameObject& editor_panel = *editor.find_child("panel");
    heading(e, editor, loc::kProfileEdit, editor_panel);
    // The shell's close button (it hides the editor already), moved to the new panel.
    GameObject& close_editor = *editor.find_child("profile_editorclose");
    // fill_shell has hidden this button with the rest of the shell's children, so it has to be
    // shown again.
    close_editor.set_active(true);
    close_editor.set_local_position(kit::close_corner(editor_panel));
    Button& edit_avatar =
        kit::button(e, editor, "EDIT_POPUP_AVATR", profile::kDefaultAvatarSprite, {0, 280, 0}, {240, 240});
    kit::label(e, editor, "profile editor avatar caption", loc::kProfileAvatar, {0, 130, 0},
               {{400, 60}, 40, kInk, true, Align::center});
    kit::label(e, editor, "profile editor name caption", loc::kProfileName, {-200, 40, 0},
               {{400, 64}, 44, kInk, true, Align::left});
    auto& name_field =
        kit::image(e, editor, "OWNER_NAME_IN_EDIT_POPUP", "white", {0, -45, 0}, {720, 110}, kFieldBack, true)
            .add<InputField>();
    // The limit is taken from the profile component, so the field and that component share one
    // number.
    name_field.character_limit = playerprefandintialstartup::kMaxNameLength;
    kit::label(e, editor, "profile editor flag caption", loc::kProfileCountry, {-200, -165, 0},
               {{400, 64}, 44, kInk, true, Align::left});
    GameObject& flag_back = kit::image(e, editor, "flag_dropdown", "white", {-70, -250, 0}, {580, 110}, kFieldBack, true);
    auto& flag_choice = flag_back.add<Dropdown>();
    flag_choice.options = profile::flag_options();
    auto& countries = flag_back.add<LocalizedOptions>();
    // The keys have to follow the order of flag_options(): the entry for no flag comes first, so
    // the name for value 3 is kFlagNameKeys[2]. An entry added to one list needs its partner in
    // the other.
    countries.keys.push_back(loc::kProfileNoFlag);
    countries.keys.insert(countries.keys.end(), loc::kFlagNameKeys.begin(), loc::kFlagNameKeys.end());
    // The drop-down's own caption, with a drawn arrow: the chosen country follows the value.
    Text& flag_caption = kit::text(e, flag_back, "flag_dropdown text", "", {-20, 0, 0}, {500, 80},
                                   {46, kInk, false, Align::left, TextKind::plain});
    // The back icon, turned by 90 degrees, serves as the drop-down's arrow.
    kit::image(e, flag_back, "flag_dropdown arrow", "icon_back", {250, 0, 0}, {54, 54}, kInk).set_local_euler({0, 0, 90});
    Image& flag_preview =
        *kit::image(e, editor, "flag preview", profile::kDefaultFlagSprite, {320, -250, 0}, {135, 90}).get<Image>();
    Button& save = kit::button(e, editor, "detailsadded", "button_green", {0, -440, 0}, {520, 150});
    kit::label(e, save.object(), "detailsadded label", loc::kProfileSave, {0, 4, 0},
               {{440, 100}, 54, kWhite, true, Align::center});
    editor.set_active(false);

    // ---- the owner's avatar picker, over the editor
    // Inside the editor, so whatever closes the editor closes the picker too.
    GameObject& picker = kit::popup_shell(e, editor, kOwnerAvatarPicker);
    // Made before the panel, so it lies under the panel and the faces and does not cover them.
    kit::blocker(e, picker);
    const GameObject& picker_panel = kit::image(e, picker, "panel", "popup", {0, 0, 0}, {900, 980}, kWhite, true);
    heading(e, picker, loc::kAvatarsTitle, picker_panel);
    Button& close_picker =
        kit::button(e, picker, "owner avatar picker close", "icon_close", kit::close_corner(picker_panel), {100, 100});
    kit::label(e, picker, "owner avatar picker boys", loc::kAvatarsBoys, {0, 250, 0},
               {{500, 70}, 46, kInk, true, Align::center});
    kit::label(e, picker, "owner avatar picker girls", loc::kAvatarsGirls, {0, -90, 0},
               {{500, 70}, 46, kInk, true, Align::center});
    // The first four avatars go under the boys' caption and the rest under the girls'. Number 6
    // has column (6 - 1) % 4 = 1, so it stands at x = -300 + 200 = -100 and y = -250. The grid has
    // room for eight: a ninth would land on the fifth.
    for (int n = 1; n <= profile::kAvatarCount; ++n) {
        const float x = -300.f + 200.f * static_cast<float>((n - 1) % 4);
        const float y = n <= 4 ? 90.f : -250.f;
        kit::button(e, picker, "av" + std::to_string(n), profile::avatar_sprite(n), {x, y, 0}, {180, 180})
            .on_click.add([&avpref] { avpref.owner_avatar(); });
    }
    picker.set_active(false);

    // ---- wiring
    pf.flag = &top_flag;
    pf.owner_avatar = &avatar_image;
    pf.name_input = &name_field;
    pf.ownrnamedisplay = &top_name;
    pf.coins_earned = &top_coins;
    pf.tophud = &tophud;
    pf.scrollview = m.scrollview;
    pf.coin_bar = tophud.find_child("coin icon");
    pf.settings_button = tophud.find_child("settings_popup_on");
    pf.adbutton = m.msr->ad_button;
    pf.detailspopup = &details;
    pf.flag_drop_down = &flag_choice;
    pf.avpref = &avpref;
    // The picker and the editor's picture go to the same component that serves the seat pickers,
    // which is how owner_avatar() can reach them.
    avpref.owner_avatar_edit_popup = &picker;
    avpref.owner_avatr_edit_button = edit_avatar.object().get<Image>();

    xp.playerlevel = top_level.number;
    xp.expbar = top_level.fill;
    xp.tophudoutof = top_level.out_of;
    xp.profileDetailsPlayerLevel = details_level.number;
    xp.profileDetailsExp = details_level.fill;
    xp.profiledetailsexpoutof = details_level.out_of;

    auto& panel = tophud.add<playerprefavatarselection>();
    panel.callFlag = &pf;
    panel.owner_avatar = &avatar_image;
    panel.ownername = &top_name;
    panel.flag_img = &top_flag;
    panel.profileeditor = &details;
    panel.profilepic = &details_pic;
    panel.popupdetailsname = &details_name;
    panel.popupdetailsimage = &details_flag;
    panel.EarnedCoins = stat_values[0];
    panel.winVsOnline = stat_values[1];
    panel.winVsComputer = stat_values[2];
    panel.leaderboard = &web;

    // The lobby's refresh of the editor shows the stored profile on every opening.
    if (auto* refresh = editor.get<onelabledscript>()) {
        // These are the same widgets that pf, avpref and the flow hold, so a replaced widget has
        // to be changed in each of them.
        refresh->profileditavselection = &picker;
        refresh->EDIT_POPUP_AVATR = edit_avatar.object().get<Image>();
        refresh->OWNER_NAME_IN_EDIT_POPUP = &name_field;
        refresh->flag_dropdown = &flag_choice;
        refresh->avnum = &avpref;
    }
    // The details' win counts are the lobby's refresh's, from the web client's boards.
    details.tag = kProfileDetails;
    if (auto* refresh = details.get<onelabledscript>()) {
        // The two win texts were also given to the panel above, so both components can write to
        // them; the coins text goes to the panel alone.
        refresh->leaderboard = &web;
        refresh->winvsonline = stat_values[1];
        refresh->winvscomputer = stat_values[2];
    }

    // Sits on the profile's object and not on the editor, which it opens and closes.
    auto& flow = holder.add<ProfileEditor>();
    flow.details = &details;
    flow.editor = &editor;
    flow.flag_choice = &flag_choice;
    flow.flag_preview = &flag_preview;
    flow.flag_caption = &flag_caption;
    flow.pf = &pf;
    flow.panel = &panel;

    // The handlers capture local references, which bind to the components themselves and so remain
    // valid after this function returns. Unlike a Ref they are not tested, so the components and
    // the picker have to live as long as the buttons.
    avatar_button.on_click.add([&panel] { panel.editprofile(); });
    close_details.on_click.add([&pf] { pf.okkk(); });
    edit.on_click.add([&flow] { flow.open_editor(); });
    edit_avatar.on_click.add([&picker] { picker.set_active(true); });
    close_picker.on_click.add([&picker] { picker.set_active(false); });
    // Added to the listener the shell's button already has, so one press runs both; the listeners
    // are not cleared first.
    close_editor.get<Button>()->on_click.add([&flow] { flow.close_editor(); });
    // The new value is ignored here because the flow holds the drop-down itself and can read it
    // there.
    flag_choice.on_value_changed.add([&flow](int) { flow.choose_flag(); });
    save.on_click.add([&flow] { flow.save(); });
}

}  // namespace scenes
