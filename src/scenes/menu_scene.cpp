/*
 * Builds the menu scene in one pass and hands its parts to the components that run it. Small
 * helpers stack on one another: an image becomes a button, and a button with a localized label
 * becomes a captioned one. The builder creates the title screen, main menu, top bar and popups,
 * keeping references as it goes, and then copies pointers to them into LocalizationManager and
 * menusetresolution. Both components end up holding the same title, entry buttons and title
 * language popup, so each object has to exist before the wiring section. The main menu, the top
 * bar and the popups are switched off by the time the builder returns.
 */
#include "scenes/menu_scene.h"

#include <map>

#include "localisation/AddButtonFnOnEnabled.h"
#include "localisation/LocalizationManager.h"
#include "localisation/LocalizedText.h"
#include "localisation/dontDestroylocalization.h"
#include "localisation/label_keys.h"
#include "localisation/language_table.h"
#include "menu/menusetresolution.h"
#include "menu/onelabledscript.h"
#include "platform/audio.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "scenes/menu_local_setup.h"
#include "scenes/menu_social.h"

namespace scenes {

using namespace platform;
namespace loc = localisation;

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kInk{0.16f, 0.18f, 0.26f, 1};
const Color kDim{0.02f, 0.03f, 0.08f, 0.62f};

// Finds the label key for a field name by a linear search of the manager's table. An unknown name
// does not fail: it yields the game's title key, so a misspelt field shows up as a button
// captioned with the name of the game.
const char* manager_key(const std::string& field) {
    for (const auto& l : loc::kManagerLabels)
        if (field == l.field) return l.key;
    return loc::kTitleGameName;
}

// Images ignore taps by default, so decoration never swallows a tap meant for a button. Callers
// that need a tappable or blocking image switch raycast_target back on themselves.
GameObject& make_image(Engine& e, GameObject* parent, const std::string& name, const std::string& sprite, Vec3 at,
                       Vec2 size, Color color = {1, 1, 1, 1}) {
    GameObject& o = e.create(name, parent);
    o.set_local_position(at);
    o.size = size;
    auto& image = o.add<Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycast_target = false;
    return o;
}

GameObject& make_button(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                        Vec2 size) {
    GameObject& o = make_image(e, &parent, name, sprite, at, size);
    // Undoes the default of make_image, since a button has to receive the taps that plain images
    // let through.
    o.get<Image>()->raycast_target = true;
    o.add<Button>();
    return o;
}

LocalizedText& make_label(Engine& e, GameObject& parent, const std::string& name, const std::string& key, Vec3 at,
                          loc::LabelStyle style) {
    LocalizedText& label = loc::make_localized_label(e, parent, name, key, style);
    label.object().set_local_position(at);
    return label;
}

// A button whose caption follows the language. A one-line caption gets a
// rectangle too low for two lines, so a long word shrinks instead of breaking.
LocalizedText& make_labelled_button(Engine& e, GameObject& parent, const std::string& name,
                                    const std::string& sprite, Vec3 at, Vec2 size, const std::string& key,
                                    float font_size, bool one_line = false) {
    GameObject& button = make_button(e, parent, name, sprite, at, size);
    loc::LabelStyle style;
    // For a 780 by 170 button at font size 64 the label gets about 671 by 122, room for a second
    // line. A 390 by 130 tile at size 42 with one_line gets a height of 65 instead of 94, less
    // than the 84 that two lines of 42 would need.
    style.size = {size.x * 0.86f, one_line ? font_size * 1.55f : size.y * 0.72f};
    style.font_size = font_size;
    style.bold = true;
    // The label is made a child of the button and is what the caller gets back. To reach the
    // button itself, callers go through label.object().parent(), so nothing may be put between the
    // two.
    return make_label(e, button, name + "_label", key, {0, 4, 0}, style);
}

// A full-screen layer that dims what is behind a popup and takes its taps.
void add_blocker(Engine& e, GameObject& popup) {
    GameObject& blocker = make_image(e, &popup, "blocker", "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight}, kDim);
    blocker.get<Image>()->raycast_target = true;
}

// The parts of a language popup that the scene wires up afterwards. The close button stays null
// and the map of check marks stays empty unless the popup was asked for them, and arabic_option is
// set only when a right-to-left language is among the rows.
struct LanguagePopup {
    GameObject* popup = nullptr;
    Text* arabic_option = nullptr;
    LocalizedText* heading = nullptr;
    std::map<std::string, GameObject*> check_marks;  // by check-mark field name
    GameObject* close = nullptr;
};

// The fifteen language buttons, two columns, each named as its language's
// button and captioned with the language's own name.
LanguagePopup make_language_popup(Engine& e, GameObject& parent, const std::string& name, bool with_marks,
                                  bool with_close) {
    LanguagePopup out;
    GameObject& popup = e.create(name, &parent);
    popup.size = {kCanvasWidth, kCanvasHeight};
    out.popup = &popup;
    add_blocker(e, popup);
    make_image(e, &popup, "panel", "popup", {0, 0, 0}, {980, 1640});

    loc::LabelStyle heading;
    heading.size = {800, 120};
    heading.font_size = 72;
    heading.bold = true;
    heading.color = kInk;
    // Below the panel's header band, whose height is a fixed number of pixels.
    out.heading = &make_label(e, popup, name + " heading", loc::kLanguagePopupHeading, {0, 568, 0}, heading);

    // Held as a local value for the whole loop, because row is a reference into it. It must have
    // at least kSelectableLanguageCount rows, as the loop indexes it without a check.
    const auto table = loc::language_table();
    for (std::size_t i = 0; i < loc::kSelectableLanguageCount; ++i) {
        const loc::LanguageInfo& row = table[i];
        // Even indexes go left and odd ones right, and integer division gives both the same row.
        // Index 3, for instance, gives x 228 and y 440 - 1 * 150 = 290.
        const float x = i % 2 == 0 ? -228.f : 228.f;
        const float y = 440.f - static_cast<float>(i / 2) * 150.f;
        // The last, odd button sits in the middle.
        const float at_x = i + 1 == loc::kSelectableLanguageCount ? 0.f : x;
        GameObject& button = make_button(e, popup, row.button, "button_blue", {at_x, y, 0}, {430, 126});
        button.add<AddButtonFnOnEnabled>();
        GameObject& caption = e.create(std::string(row.button) + " name", &button);
        caption.size = {320, 90};
        // With marks the caption moves 30 to the left, so its 320 width spans -190 to 130. The
        // mark, 70 wide and centred on 170, begins at 135 and stays clear of the text.
        caption.set_local_position(with_marks ? -30.f : 0.f, 4);
        // Right-to-left names use the plain text kind and the others the distance-field kind. The
        // right-to-left caption is also remembered in arabic_option, which holds a single pointer:
        // with several such rows the last one would win.
        auto& text = caption.add<Text>(row.right_to_left ? TextKind::plain : TextKind::distance_field);
        // The caption comes from the language's own file, not from the current language, so it
        // reads the same whichever language is selected.
        text.text = native_language_name(row.stored_value);
        text.font = to_string(row.script);
        text.font_size = 50;
        text.bold = true;
        text.color = kWhite;
        if (row.right_to_left) out.arabic_option = &text;
        // A language whose row names no check mark gets none, even in a popup built with marks.
        // The others start hidden and are filed under the field name by which the manager is given
        // them.
        if (with_marks && row.check_mark) {
            GameObject& mark = make_image(e, &button, row.check_mark, "check", {170, 0, 0}, {70, 70});
            mark.set_active(false);
            out.check_marks[row.check_mark] = &mark;
        }
    }
    if (with_close) {
        out.close = &make_button(e, popup, name + " close", "icon_close", {440, 790, 0}, {100, 100});
        // The capture refers to the game object itself, not to a local of this function, so the
        // handler stays valid after the return for as long as the popup exists.
        out.close->get<Button>()->on_click.add([&popup] { popup.set_active(false); });
    }
    popup.set_active(false);
    return out;
}

}  // namespace

// Looks the name up once per language and keeps it for the life of the program. The returned
// reference stays valid, because map entries do not move when others are added and nothing here
// erases one.
const std::string& native_language_name(const std::string& stored_value) {
    static std::map<std::string, std::string> cache;
    if (auto it = cache.find(stored_value); it != cache.end()) return it->second;
    // The stored value is the fallback: it stands when the language is unknown, its file does not
    // load or the file has no entry for the name. The fallback is cached too, so a failed load is
    // not tried again.
    std::string name = stored_value;
    if (const loc::LanguageInfo* row = loc::find_by_stored_value(stored_value)) {
        // The language folder is read on the first lookup of a language. Changing it later leaves
        // names that are already cached as they are.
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
    GameObject& holder = e.create(LocalizationManager::kObjectName);
    // The reference is kept for the wiring section near the end. Until then the manager's pointers
    // to scene objects have not been filled in by this builder.
    auto& lm = holder.add<LocalizationManager>();
    holder.add<dontDestroylocalization>();

    GameObject& canvas = e.create("Canvas");
    canvas.size = {kCanvasWidth, kCanvasHeight};
    auto& bg = canvas.add<Image>();
    bg.sprite = "bg_menu";
    bg.raycast_target = false;

    // ---- title screen
    GameObject& title = e.create(kTitleScreen, &canvas);
    title.size = {kCanvasWidth, kCanvasHeight};
    make_image(e, &title, "title logo", "logo", {0, 520, 0}, {900, 562});
    {
        // On the logo's ribbon.
        loc::LabelStyle s;
        s.size = {540, 84};
        s.font_size = 60;
        s.bold = true;
        make_label(e, title, "title name", loc::kTitleGameName, {0, 345, 0}, s);
    }
    LocalizedText& guest_label =
        make_labelled_button(e, title, "guest", "button_green", {0, -170, 0}, {680, 160}, loc::kTitlePlayAsGuest, 58);
    // The helper returned the label, so the button is its parent. The button is the object to
    // hide, show and attach clicks to; hiding the label alone would leave an empty button.
    GameObject& guest = *guest_label.object().parent();
    LocalizedText& facebook_label = make_labelled_button(e, title, "facebook", "button_blue", {0, -370, 0},
                                                         {680, 160}, loc::kTitleLoginFacebook, 54);
    GameObject& facebook = *facebook_label.object().parent();
    GameObject& likeus_panel = e.create("likeusinthispages", &title);
    likeus_panel.set_local_position(0, -640);
    likeus_panel.size = {700, 230};
    {
        // Text above the page button reads the same in both directions.
        loc::LabelStyle s;
        s.size = {640, 80};
        s.font_size = 46;
        make_label(e, likeus_panel, "likeus_title", loc::kTitleLikeUs, {0, 50, 0}, s);
        GameObject& page = make_button(e, likeus_panel, "like page", "button_round", {0, -60, 0}, {110, 110});
        GameObject& f = e.create("like page letter", &page);
        f.size = {90, 90};
        auto& t = f.add<Text>(TextKind::plain);
        t.text = "f";
        t.bold = true;
        t.font_size = 70;
        t.color = kWhite;
    }
    // The entry buttons and the page panel are built complete but start hidden. Their pointers go
    // to menusetresolution below, and the two buttons also go to the manager.
    guest.set_active(false);
    facebook.set_active(false);
    likeus_panel.set_active(false);
    // A child of the title screen, so it disappears together with it. It has neither check marks
    // nor a close button, and nothing in this builder opens or closes it.
    LanguagePopup title_popup = make_language_popup(e, title, kTitleLanguagePopup, false, false);

    // ---- main menu
    GameObject& main_menu = e.create(kMainMenu, &canvas);
    main_menu.size = {kCanvasWidth, kCanvasHeight};
    make_image(e, &main_menu, "menu logo", "logo", {0, 700, 0}, {600, 375});
    {
        loc::LabelStyle s;
        s.size = {360, 56};
        s.font_size = 40;
        s.bold = true;
        make_label(e, main_menu, "menu name", loc::kTitleGameName, {0, 582, 0}, s);
    }
    GameObject& scrollview = e.create("scrollview", &main_menu);
    scrollview.size = {kCanvasWidth, 1500};
    LocalizedText& offline =
        make_labelled_button(e, scrollview, "offline", "button_green", {0, 300, 0}, {780, 170}, manager_key("offline"), 64);
    LocalizedText& online =
        make_labelled_button(e, scrollview, "online", "button_blue", {0, 100, 0}, {780, 170}, manager_key("online"), 64);
    LocalizedText& friends = make_labelled_button(e, scrollview, "friends", "button_yellow", {0, -100, 0}, {780, 170},
                                                  manager_key("friends"), 64);
    // Takes its key directly instead of through manager_key, and its label is not kept, because no
    // field of the manager is set from it.
    make_labelled_button(e, scrollview, "computer", "button_red", {0, -300, 0}, {780, 170}, loc::kPlayComputer, 64);
    const std::array<const char*, 4> tiles{"minigame", "themes", "achievements", "leaderboard"};
    std::map<std::string, LocalizedText*> tile_labels;
    // Lays the tiles out two by two: index 0 lands at (-205, -520) and index 3 at (205, -680). At
    // 390 by 130 this leaves a gap of 20 between columns and 30 between rows.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const float x = i % 2 == 0 ? -205.f : 205.f;
        const float y = i < 2 ? -520.f : -680.f;
        // Filed under the tile's name, which the wiring section uses again to fetch it. The two
        // spellings must agree, because a map lookup by an absent name yields a null pointer
        // instead of an error.
        tile_labels[tiles[i]] = &make_labelled_button(e, scrollview, std::string(tiles[i]) + " button", "button_grey",
                                                      {x, y, 0}, {390, 130}, manager_key(tiles[i]), 42, true);
    }

    // ---- top bar and the reward button
    GameObject& tophud = e.create("tophud", &canvas);
    tophud.set_local_position(0, 1100);
    tophud.size = {kCanvasWidth, 200};
    make_image(e, &tophud, "hud bar", "white", {0, 0, 0}, {kCanvasWidth, 200}, {0.05f, 0.08f, 0.2f, 0.45f});
    // Stored values 1 to 8 select a picture, so 3 gives "avatar_3". Zero, negative or larger
    // values fall back to the default picture instead of naming a sprite outside that range.
    const int avatar = store().get_int("avatarselectedis");
    make_image(e, &tophud, "owner avatar", avatar >= 1 && avatar <= 8 ? "avatar_" + std::to_string(avatar) : "avatar_default",
               {-450, 0, 0}, {140, 140});
    {
        GameObject& name = e.create("owner name", &tophud);
        name.set_local_position(-190, 0);
        name.size = {340, 80};
        auto& t = name.add<Text>(TextKind::plain);
        t.text = store().get_string("ownername");
        t.font_size = 44;
        t.align = Align::left;
        t.color = kWhite;
    }
    make_image(e, &tophud, "coin icon", "coin", {110, 0, 0}, {90, 90});
    {
        GameObject& coins = e.create("coins", &tophud);
        coins.set_local_position(250, 0);
        coins.size = {180, 80};
        auto& t = coins.add<Text>(TextKind::plain);
        // Read from the store once, while the scene is being built. The text is not handed to any
        // component here, so a later change of the balance does not reach it through this builder.
        t.text = std::to_string(store().get_int("earned_coins"));
        t.font_size = 48;
        t.bold = true;
        t.align = Align::left;
        t.color = kWhite;
    }
    GameObject& settings_button = make_button(e, tophud, "settings", "icon_settings", {450, 0, 0}, {120, 120});
    GameObject& ad_button = make_button(e, canvas, "ad_button", "button_yellow", {-330, -1020, 0}, {340, 130});
    {
        loc::LabelStyle s;
        s.size = {290, 90};
        s.font_size = 44;
        s.bold = true;
        make_label(e, ad_button, "ad_button_label", loc::kMenuFreeCoins, {0, 4, 0}, s);
    }

    // ---- the lobby's dimming layer and popups
    GameObject& faded_bg =
        make_image(e, &canvas, "faded_bg", "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight}, kDim);
    // While shown it also keeps taps from the menu behind a popup.
    faded_bg.get<Image>()->raycast_target = true;
    // Hidden through the image and not the object, which stays active. Both lobby popups'
    // onelabledscript components receive this same image, so the layer is shared between them.
    faded_bg.get<Image>()->set_shown(false);

    GameObject& settings_popup = e.create(kSettingsPopup, &canvas);
    settings_popup.size = {kCanvasWidth, kCanvasHeight};
    auto& settings_refresh = settings_popup.add<onelabledscript>();
    settings_refresh.faded_bg = faded_bg.get<Image>();
    // Made to receive taps, unlike an ordinary image, so that a tap between two rows lands on the
    // panel. This popup has no blocker of its own, as the language popups do.
    make_image(e, &settings_popup, "panel", "popup", {0, 0, 0}, {980, 1860}).get<Image>()->raycast_target = true;
    std::map<std::string, LocalizedText*> settings_labels;
    {
        loc::LabelStyle s;
        s.size = {800, 120};
        s.font_size = 74;
        s.bold = true;
        s.color = kInk;
        // The odd spelling is the manager's field name. It is used for the key, for the map and
        // again in the wiring list, so it has to be changed in all of them together.
        settings_labels["setiingstittle"] = &make_label(e, settings_popup, "settings heading", manager_key("setiingstittle"),
                                                       {0, 700, 0}, s);
        // Describes one settings line. With button set it becomes a tappable captioned button,
        // otherwise a left-aligned label with an indicator beside it. The name serves both as map
        // key and as the start of the object's name.
        struct Row {
            const char* name;
            const char* key;
            bool button;
        };
        const std::array<Row, 10> rows{{
            {"sound", loc::kSettingsSound, false},
            {"music", loc::kSettingsMusic, false},
            {"vibration", manager_key("vibration"), false},
            {"notification", manager_key("notification"), false},
            {"languages", manager_key("languages"), true},
            {"rules", manager_key("rules"), true},
            {"likeus", manager_key("likeus"), true},
            {"moregames", manager_key("moregames"), true},
            {"rateus", manager_key("rateus"), true},
            {"facebooklogin", manager_key("facebooklogin"), true},
        }};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The ten rows run from 545 down to 545 - 9 * 143 = -742, inside a panel that reaches
            // from 930 to -930. An eleventh row would land at -885 and cross the panel's lower
            // edge.
            const float y = 545.f - static_cast<float>(i) * 143.f;
            const std::string object_name = std::string(rows[i].name) + " row";
            if (rows[i].button) {
                settings_labels[rows[i].name] = &make_labelled_button(e, settings_popup, object_name, "button_blue",
                                                                      {0, y, 0}, {760, 124}, rows[i].key, 50);
            } else {
                loc::LabelStyle row;
                row.size = {560, 100};
                row.font_size = 52;
                row.color = kInk;
                row.align = Align::left;
                settings_labels[rows[i].name] =
                    &make_label(e, settings_popup, object_name, rows[i].key, {-90, y, 0}, row);
                // Wrapping one side in std::string compares the characters and not the two
                // addresses. The indicator's colour follows from the row's key alone: the
                // notifications key gives grey, the others green.
                const bool on = rows[i].key != std::string(loc::kSettingsNotifications);
                make_image(e, &settings_popup, std::string(rows[i].name) + " indicator", on ? "button_green" : "button_grey",
                           {300, y, 0}, {150, 80});
            }
        }
    }
    GameObject& settings_close = make_button(e, settings_popup, "settings close", "icon_close", {440, 900, 0}, {100, 100});
    settings_popup.set_active(false);

    // A child of the canvas, not of the settings popup from which it is opened, so closing one
    // leaves the other as it is.
    LanguagePopup lobby_popup = make_language_popup(e, canvas, kLobbyLanguagePopup, true, true);
    auto& lobby_refresh = lobby_popup.popup->add<onelabledscript>();
    lobby_refresh.faded_bg = faded_bg.get<Image>();

    // ---- wiring
    lm.language = title_popup.popup;
    lm.login = &facebook;
    lm.guest = &guest;
    lm.gametittle = &title;
    // The right-to-left captions of both language popups, the title's first and the lobby's
    // second.
    lm.arabicTxt = {title_popup.arabic_option, lobby_popup.arabic_option};
    // The manager is asked for the address of its pointer with that field name. A null answer
    // means it has no such field, and the mark is then left unwired.
    for (auto& [field, mark] : lobby_popup.check_marks)
        if (auto* ref = lm.check_mark(field)) *ref = mark;
    lm.offline = &offline;
    lm.online = &online;
    lm.friends = &friends;
    lm.themes = tile_labels["themes"];
    lm.achievements = tile_labels["achievements"];
    lm.leaderboard = tile_labels["leaderboard"];
    lm.minigame = tile_labels["minigame"];
    // Every name here must be known both to lm.label, whose result is dereferenced without a
    // check, and to settings_labels. Sound and music are absent because their rows take fixed keys
    // instead of a manager field.
    for (const char* field : {"vibration", "notification", "rules", "languages", "likeus", "moregames",
                              "setiingstittle", "facebooklogin", "rateus"})
        *lm.label(field) = settings_labels[field];
    lm.languagesPopup__heading = lobby_popup.heading;

    GameObject& menu = e.create("menusetresolution");
    auto& msr = menu.add<menusetresolution>();
    GameObject& bgm = e.create("bgm", &menu);
    // Each sound has an object of its own under the menu object. The music loops and starts by
    // itself, while the coin sound is given neither setting and waits for its holder to play it.
    auto& music = bgm.add<AudioSource>("bgm");
    music.loop = true;
    music.play_on_awake = true;
    GameObject& coinsfx = e.create("coinsfx", &menu);
    auto& coin_sound = coinsfx.add<AudioSource>("coin");
    msr.main_menu = &main_menu;
    msr.tittle = &title;
    msr.tophud = &tophud;
    msr.ad_button = &ad_button;
    // The same popup that lm.language points to, so a change made through either component is seen
    // by both.
    msr.language = title_popup.popup;
    msr.ln_manager = &lm;
    msr.facebook = &facebook;
    msr.guest = &guest;
    msr.likeusinthispages = &likeus_panel;
    msr.bgm = &music;
    msr.coinsfx = &coin_sound;

    guest.get<Button>()->on_click.add([&msr] { msr.guest_in(); });
    settings_button.get<Button>()->on_click.add([&settings_popup] { settings_popup.set_active(true); });
    settings_close.get<Button>()->on_click.add([&settings_popup] { settings_popup.set_active(false); });
    // The pointer is copied out because lobby_popup is a local that ends with this function.
    // Capturing that struct by reference would leave the click handler with a dangling reference.
    GameObject* lobby = lobby_popup.popup;
    // Works because the languages row was built as a button: its label's parent carries the
    // Button. For a plain row such as sound the parent would be the whole settings popup.
    settings_labels["languages"]->object().parent()->get<Button>()->on_click.add([lobby] { lobby->set_active(true); });

    build_local_setup(e, canvas);
    build_menu_social(e, canvas);

    // What the title sequence shows decides; the menu starts hidden.
    main_menu.set_active(false);
    tophud.set_active(false);
    ad_button.set_active(false);
}

}  // namespace scenes
