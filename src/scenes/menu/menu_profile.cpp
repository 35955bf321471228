#include "scenes/menu/menu_profile.h"

#include <string>

#include "game/localisation/LocalizedText.h"
#include "game/localisation/RowMirror.h"
#include "game/localisation/label_keys.h"
#include "game/menu/onelabledscript.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "game/social/CustomisedDataToTheDb.h"
#include "game/profile/PlayerExperience.h"
#include "game/profile/avatarnumberselection.h"
#include "rules/avatars.h"
#include "game/profile/playerprefandintialstartup.h"
#include "game/profile/playerprefavatarselection.h"
#include "scenes/kit/palette.h"

namespace scenes {

using namespace platform;
namespace loc = localisation;

namespace {

const Color kBarBack{0.02f, 0.04f, 0.12f, 0.55f};
const Color kBarFill{0.36f, 0.86f, 0.38f, 1};

// The object `name` under `parent` when the menu made it already, else a new one.
GameObject& reuse(Engine& e, GameObject& parent, const std::string& name) {
    if (GameObject* found = parent.find_descendant(name)) {
        found->set_active(true);
        return *found;
    }
    return e.create(name, &parent);
}

Image& picture(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at, Vec2 size,
               Color color = kWhite) {
    GameObject& o = reuse(e, parent, name);
    o.set_local_position(at);
    o.size = size;
    Image* img = o.get<Image>();
    if (!img) img = &o.add<Image>();
    img->sprite = sprite;
    img->color = color;
    img->raycast_target = false;
    return *img;
}

Button& button(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at, Vec2 size) {
    Image& img = picture(e, parent, name, sprite, at, size);
    img.raycast_target = true;
    Button* b = img.object().get<Button>();
    return b ? *b : img.object().add<Button>();
}

Text& text(Engine& e, GameObject& parent, const std::string& name, Vec3 at, Vec2 size, float font_size,
           Color color = kWhite, Align align = Align::center, bool bold = true) {
    GameObject& o = reuse(e, parent, name);
    o.set_local_position(at);
    o.size = size;
    Text* t = o.get<Text>();
    if (!t) t = &o.add<Text>(TextKind::plain);
    t->font_size = font_size;
    t->color = color;
    t->align = align;
    t->bold = bold;
    return *t;
}

LocalizedText& caption(Engine& e, GameObject& parent, const std::string& name, const char* key, Vec3 at, Vec2 size,
                       float font_size, Color color = kInk, Align align = Align::center) {
    // A shell's own title of that name and text is used in this one's place;
    // one with another text stays hidden, moved onto the new panel's band.
    if (GameObject* found = parent.find_child(name)) {
        found->set_local_position(at);
        auto* label = found->get<LocalizedText>();
        if (label && label->key == key) {
            found->set_active(true);
            return *label;
        }
        return caption(e, parent, name + " (screen)", key, at, size, font_size, color, align);
    }
    return loc::make_localized_label(e, parent, name, key, at, {size, font_size, color, true, align});
}

// A full-screen popup with its panel. The lobby's shell of that name is
// filled when the menu made one (it dims the lobby itself); its own close
// button gives way to the screen's, its title takes the screen's heading.
GameObject& popup(Engine& e, GameObject& canvas, const std::string& name, Vec2 panel_size) {
    GameObject* shell = canvas.find_child(name);
    GameObject& root = shell ? *shell : e.create(name, &canvas);
    root.size = {kCanvasWidth, kCanvasHeight};
    if (shell) {
        for (const auto& child : shell->children())
            if (child->name() != "panel") child->set_active(false);
    } else {
        picture(e, root, "blocker", "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight}, kDim).raycast_target = true;
    }
    picture(e, root, "panel", "popup", {0, 0, 0}, panel_size).raycast_target = true;
    return root;
}

struct Level {
    Text* number = nullptr;
    Image* fill = nullptr;
    Text* out_of = nullptr;
};

Level level_row(Engine& e, GameObject& parent, const std::string& prefix, Vec3 at, float bar_width, float height) {
    Level out;
    GameObject& row = reuse(e, parent, prefix + " level");
    row.set_local_position(at);
    const float star = height * 1.9f;
    // The star leads the bar on the reading side: in a right-to-left language
    // it stands at the bar's right, and a row that holds this one mirrors it
    // about its own place (a frame with a size), not the middle of its parts.
    row.size = {bar_width + 2 * star, star};
    if (!row.get<RowMirror>()) row.add<RowMirror>();
    picture(e, row, prefix + " level star", "star", {-bar_width / 2 - star * 0.45f, 0, 0}, {star, star});
    out.number = &text(e, row, prefix + " level number", {-bar_width / 2 - star * 0.45f, -star * 0.02f, 0},
                       {star * 0.7f, star * 0.5f}, height * 0.9f, kInk);
    picture(e, row, prefix + " exp back", "white", {0, 0, 0}, {bar_width, height}, kBarBack);
    out.fill = &picture(e, row, prefix + " exp fill", "white", {0, 0, 0}, {bar_width, height}, kBarFill);
    out.fill->fill = Image::Fill::horizontal;
    out.fill->fill_amount = 0;
    out.out_of = &text(e, row, prefix + " exp text", {0, 0, 0}, {bar_width, height}, height * 0.72f);
    return out;
}

}  // namespace

void build_menu_profile(Engine& e, GameObject& canvas) {
    // ---- components
    // The menu may have made the profile component for its start-up calls
    // and its guest button already; then it is the one wired here.
    auto made = e.find_components<playerprefandintialstartup>();
    const bool menu_calls_guest_entry = !made.empty();
    GameObject& holder = made.empty() ? e.create("playerprefandintialstartup") : made.front()->object();
    auto& pf = made.empty() ? holder.add<playerprefandintialstartup>() : *made.front();
    // One avatar component serves the seat pickers and the owner's picker.
    auto pickers = e.find_components<avatarnumberselection>();
    auto& avpref = pickers.empty() ? holder.add<avatarnumberselection>() : *pickers.front();
    auto& xp = holder.add<PlayerExperience>();
    CustomisedDataToTheDb* web = nullptr;
    if (auto found = e.find_components<CustomisedDataToTheDb>(); !found.empty()) {
        web = found.front();
    } else {
        web = &e.create("CustomisedDataToTheDb").add<CustomisedDataToTheDb>();
    }

    // ---- the top bar
    GameObject& tophud = reuse(e, canvas, "tophud");
    Button& avatar_button = button(e, tophud, "owner avatar", profile::kDefaultAvatarSprite, {-455, 0, 0}, {150, 150});
    Image& top_flag = picture(e, tophud, "owner flag", profile::kDefaultFlagSprite, {-319, 38, 0}, {63, 42});
    Text& top_name = text(e, tophud, "owner name", {-130, 38, 0}, {290, 60}, 40, kWhite, Align::left);
    Level top_level = level_row(e, tophud, "top", {-160, -38, 0}, 250, 30);
    top_level.number->color = {0.35f, 0.22f, 0.02f, 1};
    Text& top_coins = text(e, tophud, "coins", {250, 0, 0}, {180, 80}, 48, kWhite, Align::left);

    // ---- the profile details popup
    GameObject& details = popup(e, canvas, kProfileDetails, {900, 1380});
    details.set_local_position(0, 2560);
    caption(e, details, details.name() + " heading", loc::kMenuProfile, {0, 580, 0}, {700, 110}, 66, kWhite);
    Button& close_details = button(e, details, "okkk", "icon_close", {390, 630, 0}, {100, 100});
    Image& details_pic = picture(e, details, "profilepic", profile::kDefaultAvatarSprite, {0, 330, 0}, {280, 280});
    Image& details_flag = picture(e, details, "popupdetailsimage", profile::kDefaultFlagSprite, {130, 215, 0}, {120, 80});
    Text& details_name = text(e, details, "popupdetailsname", {0, 130, 0}, {760, 90}, 62, kInk);
    Level details_level = level_row(e, details, "details", {40, 20, 0}, 520, 46);
    struct Stat {
        const char* icon;
        const char* key;
        const char* value;
        float y;
    };
    Text* stat_values[3] = {};
    const Stat stats[3] = {{"coin", loc::kCommonCoins, "EarnedCoins", -130},
                           {"trophy", loc::kProfileWinsOnline, "winVsOnline", -250},
                           {"crown", loc::kProfileWinsComputer, "winVsComputer", -370}};
    for (int i = 0; i < 3; ++i) {
        const Stat& s = stats[i];
        GameObject& row = picture(e, details, std::string(s.value) + " row", "white", {0, s.y, 0}, {760, 100},
                                  {0.16f, 0.18f, 0.26f, 0.07f})
                              .object();
        picture(e, row, std::string(s.value) + " icon", s.icon, {-320, 0, 0}, {74, 74});
        caption(e, row, std::string(s.value) + " caption", s.key, {-60, 0, 0}, {420, 80}, 44, kInk, Align::left);
        stat_values[i] = &text(e, row, s.value, {270, 0, 0}, {200, 80}, 50, kInk, Align::right);
    }
    caption(e, button(e, details, "editprof", "button_blue", {0, -540, 0}, {560, 150}).object(), "editprof label",
            loc::kProfileEdit, {0, 4, 0}, {480, 100}, 52, kWhite);
    details.set_active(false);

    // ---- the profile editor
    GameObject& editor = popup(e, canvas, kProfileEditor, {900, 1240});
    caption(e, editor, editor.name() + " heading", loc::kProfileEdit, {0, 510, 0}, {700, 110}, 66, kWhite);
    Button& close_editor = button(e, editor, "profile_editorclose", "icon_close", {390, 560, 0}, {100, 100});
    Button& edit_avatar = button(e, editor, "EDIT_POPUP_AVATR", profile::kDefaultAvatarSprite, {0, 280, 0}, {240, 240});
    caption(e, editor, "profile editor avatar caption", loc::kProfileAvatar, {0, 130, 0}, {400, 60}, 40);
    caption(e, editor, "profile editor name caption", loc::kProfileName, {-200, 40, 0}, {400, 64}, 44, kInk, Align::left);
    Image& name_back = picture(e, editor, "OWNER_NAME_IN_EDIT_POPUP", "white", {0, -45, 0}, {720, 110},
                               {0.93f, 0.95f, 0.98f, 1});
    name_back.raycast_target = true;
    auto& name_field = name_back.object().add<InputField>();
    caption(e, editor, "profile editor flag caption", loc::kProfileCountry, {-200, -165, 0}, {400, 64}, 44, kInk,
            Align::left);
    Image& flag_back = picture(e, editor, "flag_dropdown", "white", {-70, -250, 0}, {580, 110}, {0.93f, 0.95f, 0.98f, 1});
    flag_back.raycast_target = true;
    auto& flag_choice = flag_back.object().add<Dropdown>();
    flag_choice.options = profile::flag_options();
    // The drop-down's own caption, with a drawn arrow: the chosen country follows the value.
    Text& flag_caption = text(e, flag_back.object(), "flag_dropdown text", {-20, 0, 0}, {500, 80}, 46, kInk, Align::left,
                              false);
    Image& arrow = picture(e, flag_back.object(), "flag_dropdown arrow", "icon_back", {250, 0, 0}, {54, 54}, kInk);
    arrow.object().set_local_euler({0, 0, 90});
    Image& flag_preview = picture(e, editor, "flag preview", profile::kDefaultFlagSprite, {320, -250, 0}, {135, 90});
    GameObject& save = button(e, editor, "detailsadded", "button_green", {0, -440, 0}, {520, 150}).object();
    caption(e, save, "detailsadded label", loc::kProfileSave, {0, 4, 0}, {440, 100}, 54, kWhite);
    // The lobby's refresh of this popup shows the stored profile on every opening.
    auto& refresh = editor.get<onelabledscript>() ? *editor.get<onelabledscript>() : editor.add<onelabledscript>();
    editor.set_active(false);

    // ---- the owner's avatar picker, over the editor
    // Inside the editor, so whatever closes the editor closes the picker too.
    GameObject& picker = popup(e, editor, kOwnerAvatarPicker, {900, 980});
    caption(e, picker, picker.name() + " heading", loc::kAvatarsTitle, {0, 400, 0}, {700, 110}, 66, kWhite);
    Button& close_picker = button(e, picker, "owner avatar picker close", "icon_close", {390, 440, 0}, {100, 100});
    caption(e, picker, "owner avatar picker boys", loc::kAvatarsBoys, {0, 250, 0}, {500, 70}, 46);
    caption(e, picker, "owner avatar picker girls", loc::kAvatarsGirls, {0, -90, 0}, {500, 70}, 46);
    for (int n = 1; n <= profile::kAvatarCount; ++n) {
        const float x = -300.f + 200.f * static_cast<float>((n - 1) % 4);
        const float y = n <= 4 ? 90.f : -250.f;
        button(e, picker, "av" + std::to_string(n), profile::avatar_sprite(n), {x, y, 0}, {180, 180})
            .on_click.add([&avpref] { avpref.owner_avatar(); });
    }
    picker.set_active(false);

    // ---- wiring
    pf.flag = &top_flag;
    pf.owner_avatar = avatar_button.object().get<Image>();
    pf.name_input = &name_field;
    pf.ownrnamedisplay = &top_name;
    pf.coins_earned = &top_coins;
    pf.tophud = &tophud;
    pf.scrollview = canvas.find_descendant("scrollview");
    pf.coin_bar = tophud.find_descendant("coin icon");
    pf.settings_button = tophud.find_descendant("settings_popup_on");
    if (!pf.settings_button) pf.settings_button = tophud.find_descendant("settings");
    pf.adbutton = canvas.find_descendant("ad_button");
    pf.addinformation = canvas.find_descendant("addinformation");
    pf.detailspopup = &details;
    pf.flag_drop_down = &flag_choice;
    pf.avpref = &avpref;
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
    panel.owner_avatar = avatar_button.object().get<Image>();
    panel.ownername = &top_name;
    panel.flag_img = &top_flag;
    panel.profileeditor = &details;
    panel.profilepic = &details_pic;
    panel.popupdetailsname = &details_name;
    panel.popupdetailsimage = &details_flag;
    panel.EarnedCoins = stat_values[0];
    panel.winVsOnline = stat_values[1];
    panel.winVsComputer = stat_values[2];
    panel.leaderboard = web;

    refresh.profileditavselection = &picker;
    refresh.EDIT_POPUP_AVATR = edit_avatar.object().get<Image>();
    refresh.OWNER_NAME_IN_EDIT_POPUP = &name_field;
    refresh.flag_dropdown = &flag_choice;
    refresh.avnum = &avpref;
    // The details' win counts are the lobby's refresh's, from the web client's boards.
    auto& details_refresh =
        details.get<onelabledscript>() ? *details.get<onelabledscript>() : details.add<onelabledscript>();
    details.tag = kProfileDetails;
    details_refresh.leaderboard = web;
    details_refresh.winvsonline = stat_values[1];
    details_refresh.winvscomputer = stat_values[2];

    avatar_button.on_click.add([&panel] { panel.editprofile(); });
    close_details.on_click.add([&pf] { pf.okkk(); });
    auto show_flag_choice = [&flag_preview, &flag_caption, &flag_choice] {
        flag_preview.sprite = profile::flag_sprite(flag_choice.value);
        const auto index = static_cast<std::size_t>(profile::clamp_flag(flag_choice.value));
        flag_caption.text = flag_choice.options[index];
    };
    details.find_child("editprof")->get<Button>()->on_click.add([&details, &editor, show_flag_choice] {
        // The editor takes the details' place until it closes.
        details.set_active(false);
        editor.set_active(true);
        show_flag_choice();
    });
    edit_avatar.on_click.add([&picker] { picker.set_active(true); });
    close_picker.on_click.add([&picker] { picker.set_active(false); });
    close_editor.on_click.add([&editor, &details] {
        editor.set_active(false);
        details.set_active(true);
    });
    flag_choice.on_value_changed.add([&pf, show_flag_choice](int) {
        pf.flag_selection();
        show_flag_choice();
    });
    save.get<Button>()->on_click.add([&pf, &panel, &editor] {
        pf.detailsadded();
        editor.set_active(false);
        panel.editprofile();
    });
    if (!menu_calls_guest_entry)
        if (GameObject* guest = canvas.find_descendant("guest"))
            if (auto* b = guest->get<Button>()) b->on_click.add([&pf] { pf.enter_as_guest(); });
}

}  // namespace scenes
