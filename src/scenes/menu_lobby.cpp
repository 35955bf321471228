/*
 * Fills the themes, rules and rating popups under the scene's canvas and wires their buttons. Each
 * builder takes a popup the menu already made under the right name, or makes a closed one, and
 * leaves at once if its own content is there, so a second call adds nothing twice. Names are the
 * link to the rest of the menu: popups, opening buttons and the dimming layer are all looked up by
 * name. The theme components share one strip, one moving dot and one select button.
 */
#include "scenes/menu_lobby.h"

#include <array>
#include <string>

#include "localisation/LocalizedText.h"
#include "localisation/label_keys.h"
#include "menu/ThemeSelection.h"
#include "menu/onelabledscript.h"
#include "menu/rules_rateus.h"
#include "platform/ui.h"

namespace scenes {

using namespace platform;
namespace loc = localisation;

namespace {

const Color kInk{0.16f, 0.18f, 0.26f, 1};
// Partly transparent, so the screen behind an open popup stays visible but darkened.
const Color kDim{0.02f, 0.03f, 0.08f, 0.62f};

// Pictures let the pointer through unless asked otherwise, so decoration laid over a button does
// not swallow its taps.
GameObject& picture(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                    Vec2 size, bool takes_pointer = false) {
    GameObject& o = e.create(name, &parent);
    o.set_local_position(at);
    o.size = size;
    auto& image = o.add<Image>();
    image.sprite = sprite;
    image.raycast_target = takes_pointer;
    return o;
}

GameObject& button(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                   Vec2 size) {
    GameObject& o = picture(e, parent, name, sprite, at, size, true);
    o.add<Button>();
    return o;
}

LocalizedText& label(Engine& e, GameObject& parent, const std::string& name, const std::string& key, Vec3 at,
                     Vec2 size, float font_size, Color color = {1, 1, 1, 1}, bool bold = true) {
    loc::LabelStyle s;
    s.size = size;
    s.font_size = font_size;
    s.bold = bold;
    s.color = color;
    LocalizedText& l = loc::make_localized_label(e, parent, name, key, s);
    l.object().set_local_position(at);
    return l;
}

// The caption's box is kept inside the button: one of 440 by 140 leaves 378.4 by 98 for the text.
GameObject& captioned(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                      Vec2 size, const std::string& key, float font_size) {
    GameObject& b = button(e, parent, name, sprite, at, size);
    label(e, b, name + " label", key, {0, 4, 0}, {size.x * 0.86f, size.y * 0.7f}, font_size);
    return b;
}

// The popup the menu made under this name, or a new full-screen one.
GameObject& popup_shell(Engine& e, GameObject& canvas, const std::string& name) {
    // A popup found here is returned untouched, with its own size, parent and state; only a new
    // one is sized to the canvas and closed.
    if (GameObject* o = e.find_any(name)) return *o;
    GameObject& p = e.create(name, &canvas);
    p.size = {kCanvasWidth, kCanvasHeight};
    p.set_active(false);
    return p;
}

// The button the menu made under one of these names (the first found).
Button* existing_button(Engine& e, std::initializer_list<const char*> names) {
    // The order of the names is the order of preference. An object that has the name but no Button
    // does not end the search.
    for (const char* n : names)
        if (GameObject* o = e.find_any(n))
            if (auto* b = o->get<Button>()) return b;
    return nullptr;
}

// Null when there is no such object or it carries no Image; refresh_of then leaves the field
// unset.
Image* dimming_layer(Engine& e) {
    GameObject* o = e.find_any("faded_bg");
    return o ? o->get<Image>() : nullptr;
}

// Keeps a refresh component the popup already has, along with any dimming layer set on it, and
// fills in only what is absent.
onelabledscript& refresh_of(GameObject& popup, Engine& e) {
    auto* r = popup.get<onelabledscript>();
    if (!r) r = &popup.add<onelabledscript>();
    if (!r->faded_bg) r->faded_bg = dimming_layer(e);
    return *r;
}

GameObject& panel(Engine& e, GameObject& popup, Vec2 size) {
    GameObject& p = picture(e, popup, "panel", "popup", {0, 0, 0}, size, true);
    return p;
}

// A null button is accepted: the popup is still built, it just gets no opener here. The listener
// holds a reference, so the popup has to live as long as the button can be clicked.
void open_with(Button* b, GameObject& popup) {
    if (b) b->on_click.add([&popup] { popup.set_active(true); });
}

// ---- themes

constexpr std::array<const char*, 5> kThemeNames{loc::kThemeClassic, loc::kThemeForest, loc::kThemeDesert,
                                                 loc::kThemeSnow, loc::kThemeWater};
// Same order as kThemeNames and kBoardSprites, since one index reads all three. build_themes also
// finds the ticks again by these names, so a changed order would put a tick in the wrong field.
constexpr std::array<const char*, 5> kTickNames{"classictick", "forestclick", "desertclick", "snowclick",
                                                "aquaclick"};
constexpr std::array<const char*, 5> kBoardSprites{"board", "board_theme2", "board_theme3", "board_theme4",
                                                   "board_theme5"};

void build_themes(Engine& e, GameObject& canvas) {
    GameObject& popup = popup_shell(e, canvas, kThemesPopup);
    // The strip marks a finished popup. A bare shell from the menu lacks it and goes on to be
    // filled.
    if (popup.find_descendant("themeset")) return;
    // The shell may bring its own blocker. A new one covers the whole canvas and takes the
    // pointer, so taps beside the panel do not reach the menu behind; it is made before the panel
    // so that the panel lies over it.
    if (!popup.find_child("blocker")) {
        GameObject& blocker = picture(e, popup, "blocker", "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight}, true);
        blocker.get<Image>()->color = kDim;
    }
    panel(e, popup, {980, 1500});
    label(e, popup, "themes heading", loc::kThemesTitle, {0, 620, 0}, {760, 120}, 74, kInk);

    // The strip of pages: page k sits at x = (k - 1) page widths, so the
    // strip at page_x(k) shows page k in the middle; the others lie off the canvas.
    GameObject& strip = e.create("themeset", &popup);
    strip.set_local_position(0, 0);
    // The components sit on an object under the canvas, not under the popup, so closing the popup
    // does not switch them off with it.
    auto& ts_holder = e.create("ThemeSelection", &canvas);
    auto& ts = ts_holder.add<ThemeSelection>();
    auto& swipe = ts_holder.add<Swipe>();
    std::array<GameObject*, 5> indicators{};
    // Pages count from 1 and arrays from 0: page 3 reads index 2, so it lies two page widths to
    // the right with "board_theme3" and the tick "desertclick".
    for (int k = 1; k <= 5; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        GameObject& page = e.create("theme" + std::to_string(k), &strip);
        page.set_local_position(themes::kPageWidth * static_cast<float>(k - 1), 40);
        page.size = {640, 900};
        picture(e, page, "theme" + std::to_string(k) + " board", kBoardSprites[i], {0, 80, 0}, {620, 620});
        label(e, page, "theme" + std::to_string(k) + " name", kThemeNames[i], {0, -300, 0}, {600, 100}, 64, kInk);
        // Tick and ribbon both start hidden; nothing in this function decides which theme is the
        // stored one.
        GameObject& tick = picture(e, page, kTickNames[i], "check", {250, 340, 0}, {110, 110});
        tick.set_active(false);
        // The ribbon under the stored theme's picture.
        GameObject& chosen = picture(e, page, "theme" + std::to_string(k) + "choosenindicator", "button_green",
                                     {0, -200, 0}, {330, 76});
        label(e, chosen, "theme" + std::to_string(k) + "choosenindicator label", loc::kThemesSelected, {0, 3, 0},
              {300, 60}, 40);
        chosen.set_active(false);
        indicators[i] = &chosen;
    }
    // The page dots: a row of five, the bright one moving over them.
    GameObject& dots = e.create("themes dots", &popup);
    dots.set_local_position(0, -430);
    for (int k = 1; k <= 5; ++k) {
        GameObject& d = picture(e, dots, "dot" + std::to_string(k), "white", {themes::dot_x(k), themes::kDotY, 0},
                                {22, 22});
        d.get<Image>()->color = {0.6f, 0.65f, 0.75f, 1};
    }
    // Made after the five small dots so that it is drawn over them, and large enough at 34 to
    // cover one of 22. It starts over page 1, matching the strip's starting place.
    GameObject& dot = picture(e, dots, "themeselectiondot", "button_blue", {themes::dot_x(1), themes::kDotY, 0},
                              {34, 34});
    GameObject& select =
        captioned(e, popup, "ThemeSelection_fn", "button_green", {0, -560, 0}, {440, 140}, loc::kThemesSelect, 56);
    GameObject& close = button(e, popup, "themes_close", "icon_close", {430, 690, 0}, {100, 100});

    // The refresh, the swipe and the selection must point at the same strip, dot and button, or
    // what is shown and what is selected would drift apart.
    onelabledscript& refresh = refresh_of(popup, e);
    refresh.callThemesSelectionScript = &ts;
    refresh.swipingscript = &swipe;
    refresh.themeset = &strip;
    refresh.themeselectiondot = &dot;
    for (std::size_t i = 0; i < 5; ++i) refresh.themechoosenindicators[i] = indicators[i];
    refresh.themeselectionbutton = select.get<Button>();

    ts.themeselectionpopup = &popup;
    ts.onenabledscript = &refresh;
    // These lookups need the pages built first, and they have to find ticks that are switched off.
    ts.classictick = popup.find_descendant(kTickNames[0]);
    ts.forestclick = popup.find_descendant(kTickNames[1]);
    ts.desertclick = popup.find_descendant(kTickNames[2]);
    ts.snowclick = popup.find_descendant(kTickNames[3]);
    ts.aquaclick = popup.find_descendant(kTickNames[4]);

    swipe.themes = &strip;
    swipe.themespopup = &popup;
    swipe.themesselectiondot = &dot;
    swipe.themeselectionbutton = select.get<Button>();
    swipe.enablescriptthemes = &refresh;
    // A short slip of a finger on the select button is no swipe.
    swipe.minSwipeLength = 60;

    ThemeSelection* tsp = &ts;
    select.get<Button>()->on_click.add([tsp] { tsp->ThemeSelection_fn(); });
    close.get<Button>()->on_click.add([&popup] { popup.set_active(false); });
    open_with(existing_button(e, {"Themes", "themes button", "themes"}), popup);
}

// ---- rules

void build_rules(Engine& e, GameObject& canvas) {
    GameObject& popup = popup_shell(e, canvas, kRulesPopup);
    // The component marks a finished popup, as the strip does for the themes.
    if (popup.get<rules_rateus>()) return;
    if (!popup.find_child("blocker")) {
        GameObject& blocker = picture(e, popup, "blocker", "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight}, true);
        blocker.get<Image>()->color = kDim;
    }
    panel(e, popup, {980, 1700});
    label(e, popup, "rules heading", loc::kRulesTitle, {0, 720, 0}, {760, 120}, 72, kInk);
    GameObject& content = e.create("rules content", &popup);
    const std::array<const char*, 6> paragraphs{loc::kRulesGoal,    loc::kRulesSix,  loc::kRulesMove,
                                                loc::kRulesCapture, loc::kRulesHome, loc::kRulesWinner};
    // Tops step down by 215 for boxes 200 high, leaving 15 between paragraphs: the first is
    // centred at 500, the sixth at -575.
    for (std::size_t i = 0; i < paragraphs.size(); ++i)
        label(e, content, "rule" + std::to_string(i + 1), paragraphs[i], {0, 500 - 215.f * static_cast<float>(i), 0},
              {820, 200}, 44, kInk, false);
    GameObject& close = button(e, popup, "rule_close", "icon_close", {430, 790, 0}, {100, 100});
    auto& rules = popup.add<rules_rateus>();
    rules.content = &content;
    // Called for its effect alone: the popup gets its refresh component and the dimming layer.
    refresh_of(popup, e);
    close.get<Button>()->on_click.add([&popup] { popup.set_active(false); });
    open_with(existing_button(e, {"help", "rules row"}), popup);
}

// ---- rate us

void build_rate_us(Engine& e, GameObject& canvas) {
    GameObject& popup = popup_shell(e, canvas, kRateUsPopup);
    // The rules popup uses the same component type, but the check looks at this popup only, so
    // neither blocks the other.
    if (popup.get<rules_rateus>()) return;
    if (!popup.find_child("blocker")) {
        GameObject& blocker = picture(e, popup, "blocker", "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight}, true);
        blocker.get<Image>()->color = kDim;
    }
    panel(e, popup, {940, 1000});
    label(e, popup, "rate heading", loc::kRateTitle, {0, 370, 0}, {760, 110}, 70, kInk);
    label(e, popup, "rate message", loc::kRateMessage, {0, 210, 0}, {800, 160}, 46, kInk, false);
    auto& rate = popup.add<rules_rateus>();
    for (int k = 1; k <= 5; ++k) {
        // Five stars centred on the panel: x runs from -320 to 320 in steps of 160, with the third
        // at 0.
        GameObject& star = button(e, popup, "star" + std::to_string(k), "star",
                                  {-320 + 160.f * static_cast<float>(k - 1), 30, 0}, {140, 140});
        // Stars are added from left to right, so star k is at index k - 1, while starClick gets k
        // itself, from 1 to 5.
        rate.stars.emplace_back(star.get<Image>());
        rules_rateus* r = &rate;
        star.get<Button>()->on_click.add([r, k] { r->starClick(k); });
    }
    GameObject& count = e.create("starCount_Text", &popup);
    count.set_local_position(0, -110);
    count.size = {500, 80};
    auto& t = count.add<Text>(TextKind::plain);
    t.font_size = 50;
    t.bold = true;
    t.color = kInk;
    rate.starCount_Text = &t;
    GameObject& rate_button =
        captioned(e, popup, "RateusBtnClk", "button_green", {0, -300, 0}, {420, 140}, loc::kRateButton, 56);
    rules_rateus* r = &rate;
    rate_button.get<Button>()->on_click.add([r] { r->RateusBtnClk(); });
    refresh_of(popup, e);
}

}  // namespace

// Call it once the menu has made its popups and buttons: the lookups run only during the build, so
// a button made later would not be wired to open anything.
void build_menu_lobby(Engine& e) {
    GameObject* canvas = nullptr;
    // A canvas of the active scene comes first, because a root of the same name may belong to
    // another scene. Neither loop stops at a match, so the last one found is used.
    for (GameObject* root : e.roots())
        if (root->name() == "Canvas" && root->scene() == e.active_scene()) canvas = root;
    if (!canvas)
        for (GameObject* root : e.roots())
            if (root->name() == "Canvas") canvas = root;
    // Without a canvas there is nothing to hang the popups on, so nothing is built.
    if (!canvas) return;
    build_themes(e, *canvas);
    build_rules(e, *canvas);
    build_rate_us(e, *canvas);
}

}  // namespace scenes
