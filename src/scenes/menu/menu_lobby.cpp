#include "scenes/menu/menu_lobby.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "game/menu/ThemeSelection.h"
#include "game/menu/localmultiplayerload.h"
#include "game/ads/adcolony.h"
#include "game/menu/onelabledscript.h"
#include "game/menu/rules_rateus.h"
#include "platform/ui/animator.h"
#include "platform/media/audio.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "game/rewards/DailyBonus.h"
#include "game/social/FacebookScript.h"
#include "scenes/kit/palette.h"

namespace scenes {

using namespace platform;
namespace loc = localisation;

namespace {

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
    return loc::make_localized_label(e, parent, name, key, at, {size, font_size, color, bold});
}

GameObject& captioned(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                      Vec2 size, const std::string& key, float font_size) {
    GameObject& b = button(e, parent, name, sprite, at, size);
    label(e, b, name + " label", key, {0, 4, 0}, {size.x * 0.86f, size.y * 0.7f}, font_size);
    return b;
}

// The popup the menu made under this name, or a new full-screen one.
GameObject& popup_shell(Engine& e, GameObject& canvas, const std::string& name) {
    if (GameObject* o = e.find_any(name)) return *o;
    GameObject& p = e.create(name, &canvas);
    p.size = {kCanvasWidth, kCanvasHeight};
    p.set_active(false);
    return p;
}

// The button the menu made under one of these names (the first found).
Button* existing_button(Engine& e, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (GameObject* o = e.find_any(n))
            if (auto* b = o->get<Button>()) return b;
    return nullptr;
}

Image* dimming_layer(Engine& e) {
    GameObject* o = e.find_any("faded_bg");
    return o ? o->get<Image>() : nullptr;
}

onelabledscript& refresh_of(GameObject& popup, Engine& e) {
    auto* r = popup.get<onelabledscript>();
    if (!r) r = &popup.add<onelabledscript>();
    if (!r->faded_bg) r->faded_bg = dimming_layer(e);
    return *r;
}

// The menu's shells come with a panel, a heading on its band and a close
// button; a popup made here gets the same.
void dress(Engine& e, GameObject& popup, const char* heading_key, const char* close_name) {
    if (!popup.find_child("panel"))
        picture(e, popup, "panel", "popup", {0, 0, 0}, {960, 1400}, true);
    if (heading_key && !popup.find_child(popup.name() + " heading"))
        label(e, popup, popup.name() + " heading", heading_key, {0, 632, 0}, {760, 110}, 60);
    if (close_name && !popup.find_descendant(close_name)) {
        GameObject& close = button(e, popup, close_name, "icon_close", {420, 660, 0}, {100, 100});
        close.get<Button>()->on_click.add([&popup] { popup.set_active(false); });
    }
}


// ---- themes

constexpr std::array<const char*, 5> kThemeNames{loc::kThemeClassic, loc::kThemeForest, loc::kThemeDesert,
                                                 loc::kThemeSnow, loc::kThemeWater};
constexpr std::array<const char*, 5> kTickNames{"classictick", "forestclick", "desertclick", "snowclick",
                                                "aquaclick"};
constexpr std::array<const char*, 5> kBoardSprites{"board", "board_theme2", "board_theme3", "board_theme4",
                                                   "board_theme5"};

void build_themes(Engine& e, GameObject& canvas) {
    GameObject& popup = popup_shell(e, canvas, kThemesPopup);
    if (popup.find_descendant("themeset")) return;
    dress(e, popup, loc::kThemesTitle, "themes_close");

    // The strip of pages: page k sits at x = (k - 1) page widths, so the
    // strip at page_x(k) shows page k in the middle; the others lie off the canvas.
    GameObject& strip = e.create("themeset", &popup);
    strip.set_local_position(0, 0);
    auto& ts_holder = e.create("ThemeSelection", &canvas);
    auto& ts = ts_holder.add<ThemeSelection>();
    auto& swipe = ts_holder.add<Swipe>();
    std::array<GameObject*, 5> indicators{};
    for (int k = 1; k <= 5; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        GameObject& page = e.create("theme" + std::to_string(k), &strip);
        page.set_local_position(themes::kPageWidth * static_cast<float>(k - 1), 40);
        page.size = {640, 900};
        picture(e, page, "theme" + std::to_string(k) + " board", kBoardSprites[i], {0, 80, 0}, {620, 620});
        label(e, page, "theme" + std::to_string(k) + " name", kThemeNames[i], {0, -300, 0}, {600, 100}, 64, kInk);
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
    GameObject& dot = picture(e, dots, "themeselectiondot", "button_blue", {themes::dot_x(1), themes::kDotY, 0},
                              {34, 34});
    GameObject& select =
        captioned(e, popup, "ThemeSelection_fn", "button_green", {0, -560, 0}, {440, 140}, loc::kThemesSelect, 56);

    onelabledscript& refresh = refresh_of(popup, e);
    refresh.callThemesSelectionScript = &ts;
    refresh.swipingscript = &swipe;
    refresh.themeset = &strip;
    refresh.themeselectiondot = &dot;
    for (std::size_t i = 0; i < 5; ++i) refresh.themechoosenindicators[i] = indicators[i];
    refresh.themeselectionbutton = select.get<Button>();

    ts.themeselectionpopup = &popup;
    ts.onenabledscript = &refresh;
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
}

// ---- rules

void build_rules(Engine& e, GameObject& canvas) {
    GameObject& popup = popup_shell(e, canvas, kRulesPopup);
    if (popup.get<rules_rateus>()) return;
    dress(e, popup, loc::kRulesTitle, "rule_close");
    GameObject& content = e.create("rules content", &popup);
    const std::array<const char*, 6> paragraphs{loc::kRulesGoal,    loc::kRulesSix,  loc::kRulesMove,
                                                loc::kRulesCapture, loc::kRulesHome, loc::kRulesWinner};
    for (std::size_t i = 0; i < paragraphs.size(); ++i)
        label(e, content, "rule" + std::to_string(i + 1), paragraphs[i], {0, 400 - 185.f * static_cast<float>(i), 0},
              {820, 180}, 44, kInk, false);
    auto& rules = popup.add<rules_rateus>();
    rules.content = &content;
    refresh_of(popup, e);
}

// ---- rate us

void build_rate_us(Engine& e, GameObject& canvas) {
    GameObject& popup = popup_shell(e, canvas, kRateUsPopup);
    if (popup.get<rules_rateus>()) return;
    dress(e, popup, loc::kRateTitle, "rateus_popupclose");
    label(e, popup, "rate message", loc::kRateMessage, {0, 300, 0}, {800, 160}, 50, kInk, false);
    auto& rate = popup.add<rules_rateus>();
    for (int k = 1; k <= 5; ++k) {
        GameObject& star = button(e, popup, "star" + std::to_string(k), "star",
                                  {-320 + 160.f * static_cast<float>(k - 1), 30, 0}, {140, 140});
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

// ---- online set-up

using Handler = void (localmultiplayerload::*)();

void bind(GameObject& o, localmultiplayerload& lml, Handler fn) {
    Ref<localmultiplayerload> l = &lml;
    o.get<Button>()->on_click.add([l, fn] {
        if (localmultiplayerload* c = l.get()) (c->*fn)();
    });
}

GameObject& full_popup(Engine& e, GameObject& canvas, const std::string& name, const char* heading_key,
                       const char* close_name) {
    GameObject& popup = popup_shell(e, canvas, name);
    dress(e, popup, heading_key, close_name);
    return popup;
}

// The close button the shell brought (any of these names), which also runs the handler.
void close_also_runs(GameObject& popup, localmultiplayerload& lml, Handler fn, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (GameObject* close = popup.find_descendant(n); close && close->get<Button>()) {
            bind(*close, lml, fn);
            return;
        }
}

// A short notice in the middle of the screen.
GameObject& notice(Engine& e, GameObject& canvas, const std::string& name, const char* title_key,
                   const char* message_key, const std::string& plain_message = "") {
    GameObject* shell = canvas.find_child(name);
    if (!shell) shell = &e.create(name, &canvas);
    GameObject& o = *shell;
    if (!o.get<Image>()) {
        o.size = {860, 420};
        auto& img = o.add<Image>();
        img.sprite = "popup";
    }
    if (title_key) label(e, o, name + " title", title_key, {0, 110, 0}, {760, 90}, 54, kInk);
    if (message_key) label(e, o, name + " message", message_key, {0, -40, 0}, {760, 200}, 46, kInk, false);
    if (!plain_message.empty()) {
        GameObject& t = e.create(name + " message", &o);
        t.set_local_position(0, -30);
        t.size = {760, 200};
        auto& text = t.add<Text>(TextKind::plain);
        text.text = plain_message;
        text.font_size = 52;
        text.bold = true;
        text.color = kInk;
    }
    o.set_active(false);
    return o;
}

// The stakes lie closer together than the popup is wide: only the stake in
// the middle, and one sliding in or out, is shown. Runs only while its popup is open.
class StakeCards : public ComponentOf<StakeCards> {
public:
    LUDO_COMPONENT(StakeCards);

protected:
    void update() override {
        GameObject& strip = object();
        const float x = strip.local_position().x;
        for (const auto& card : strip.children()) {
            const bool near = std::abs(card->local_position().x + x) < 500;
            if (card->active_self() != near) card->set_active(near);
        }
    }
};

// A strip of the four stakes: stake i sits where the strip's x for i brings it to the middle.
GameObject& stake_strip(Engine& e, GameObject& popup, const std::string& name, float y) {
    GameObject& viewport = e.create(name + " viewport", &popup);
    viewport.set_local_position(0, y);
    GameObject& strip = e.create(name, &viewport);
    for (int i = 0; i < 4; ++i) {
        const std::string coins = std::to_string(localmultiplayerload::stake_of(i));
        GameObject& card = picture(e, strip, name + " " + coins, "button_yellow",
                                   {-localmultiplayerload::strip_x_of(i), 0, 0}, {300, 150});
        picture(e, card, "coin", "coin", {-90, 0, 0}, {80, 80});
        GameObject& amount = e.create("amount", &card);
        amount.set_local_position(35, 2);
        amount.size = {170, 90};
        auto& t = amount.add<Text>(TextKind::plain);
        t.text = coins;
        t.font_size = 58;
        t.bold = true;
        t.color = {1, 1, 1, 1};
    }
    strip.add<StakeCards>();
    return strip;
}

GameObject& arrow(Engine& e, GameObject& parent, const std::string& name, Vec3 at, bool pointing_right) {
    GameObject& a = button(e, parent, name, "button_round", at, {120, 120});
    GameObject& glyph = picture(e, a, "glyph", "icon_back", {0, 0, 0}, {80, 80});
    if (pointing_right) glyph.set_local_scale(Vec3{-1, 1, 1});
    return a;
}

void build_online(Engine& e, GameObject& canvas, localmultiplayerload& lml) {
    if (GameObject* made = e.find_any("bet and number of players"); made && made->find_descendant("betamount_random"))
        return;
    // ---- stake and room size
    GameObject& bet = full_popup(e, canvas, "bet and number of players", loc::kOnlineTitle, "bet_amount_popup_close");
    label(e, bet, "bet heading", loc::kOnlineBetAmount, {0, 450, 0}, {700, 90}, 52, kInk);
    GameObject& random_strip = stake_strip(e, bet, "betamount_random", 290);
    bind(arrow(e, bet, "random minus", {-390, 290, 0}, false), lml, &localmultiplayerload::decrease_betamount);
    bind(arrow(e, bet, "random plus", {390, 290, 0}, true), lml, &localmultiplayerload::increse_betamount);
    label(e, bet, "size heading", loc::kOnlineNumberOfPlayers, {0, 90, 0}, {700, 90}, 52, kInk);
    // The slider's places are the design's (2 players at x -4.3, 4 at -292.1);
    // the frame is turned over so that 4 players lie to the right.
    GameObject& frame = e.create("room size", &bet);
    frame.set_local_position(-148, -70);
    frame.set_local_scale(Vec3{-1, 1, 1});
    picture(e, frame, "room size track", "button_grey", {-148, 0, 0}, {520, 110});
    GameObject& knob = picture(e, frame, "onlineNumberofplayersGameobjct", "button_green", {-1.5f, 9, 0}, {200, 100});
    knob.set_local_position(-4.3f, 0);
    for (auto [key, x] : {std::pair{loc::kOnlineTwoPlayers, -144.f}, std::pair{loc::kOnlineFourPlayers, 144.f}})
        label(e, bet, std::string("size ") + key, key, {x, -70, 0}, {200, 80}, 40);
    GameObject& minus = arrow(e, bet, "number of players minus", {-390, -70, 0}, false);
    GameObject& plus = arrow(e, bet, "number of players plus", {390, -70, 0}, true);
    GameObject& two = captioned(e, bet, "onlinenumberofplayerselection_2", "button_green", {0, -380, 0}, {460, 140},
                                loc::kCommonPlay, 60);
    GameObject& four = captioned(e, bet, "onlinenumberofplayerselection_4", "button_green", {0, -380, 0}, {460, 140},
                                 loc::kCommonPlay, 60);
    four.set_active(false);
    bind(two, lml, &localmultiplayerload::onlinenumberofplayerselection_2);
    bind(four, lml, &localmultiplayerload::onlinenumberofplayerselection_4);
    // One confirm place: the button of the size the slider shows.
    auto confirm_follows_size = [t = Ref<GameObject>(&two), f = Ref<GameObject>(&four)] {
        const bool four_players = store().get_int("online_number_of_players") == 4;
        if (t) t->set_active(!four_players);
        if (f) f->set_active(four_players);
    };
    for (GameObject* b : {&minus, &plus}) {
        bind(*b, lml, &localmultiplayerload::OnlineNumberOfPlayerSelectionFn);
        b->get<Button>()->on_click.add(confirm_follows_size);
    }
    close_also_runs(bet, lml, &localmultiplayerload::bet_amount_popup_close,
                    {"bet_amount_popup_close", "bet and number of players close"});
    onelabledscript& bet_refresh = refresh_of(bet, e);
    bet_refresh.lml = &lml;
    bet_refresh.onlinenumberOfplayersGameobject = &knob;
    bet_refresh.betamount_random = &random_strip;

    // ---- colour
    GameObject& colours = full_popup(e, canvas, "playeronlineselection", loc::kOnlineChooseColour,
                                     "randomonlinemultiplayercolurselctionpopupclose");
    label(e, colours, "colour heading", loc::kOnlineChooseColour, {0, 480, 0}, {800, 110}, 58, kInk);
    struct ColourButton {
        const char* name;
        const char* pawn;
        const char* tick;
        Handler fn;
        Vec3 at;
    };
    const std::array<ColourButton, 4> picks{{
        {"onlineselectionred", "pawn_red", "GlobalRedclick", &localmultiplayerload::onlineselectionred, {-200, 260, 0}},
        {"onlineselectiongreen", "pawn_green", "GlobalGreenTick", &localmultiplayerload::onlineselectiongreen,
         {200, 260, 0}},
        {"onlineselectionyellow", "pawn_yellow", "GlobalYellowClick", &localmultiplayerload::onlineselectionyellow,
         {-200, -80, 0}},
        {"onlineselectionblue", "pawn_blue", "GlobalBlueClick", &localmultiplayerload::onlineselectionblue,
         {200, -80, 0}},
    }};
    std::array<GameObject*, 4> ticks{};
    for (std::size_t i = 0; i < picks.size(); ++i) {
        GameObject& b = button(e, colours, picks[i].name, "button_round", picks[i].at, {260, 260});
        picture(e, b, "pawn", picks[i].pawn, {0, 10, 0}, {150, 180});
        ticks[i] = &picture(e, b, picks[i].tick, "check", {95, 95, 0}, {90, 90});
        ticks[i]->set_active(false);
        bind(b, lml, picks[i].fn);
    }
    GameObject& play = captioned(e, colours, "onlineplay", "button_green", {0, -420, 0}, {460, 140}, loc::kCommonPlay, 60);
    play.get<Button>()->interactable = false;
    bind(play, lml, &localmultiplayerload::onlineplay);
    close_also_runs(colours, lml, &localmultiplayerload::randomonlinemultiplayercolurselctionpopupclose,
                    {"randomonlinemultiplayercolurselctionpopupclose", "playeronlineselection close"});
    refresh_of(colours, e);

    // ---- friends
    GameObject& friends = full_popup(e, canvas, "play with friends popup", loc::kPrivateTitle, "friendspopupclose");
    label(e, friends, "friends bet heading", loc::kOnlineBetAmount, {0, 280, 0}, {700, 90}, 52, kInk);
    GameObject& friends_strip = stake_strip(e, friends, "betamount_friends", 110);
    bind(arrow(e, friends, "private minus", {-390, 110, 0}, false), lml, &localmultiplayerload::decrease_betamount);
    bind(arrow(e, friends, "private plus", {390, 110, 0}, true), lml, &localmultiplayerload::increse_betamount);
    bind(captioned(e, friends, "onlinenumberofplayerselection_private", "button_green", {0, -250, 0}, {520, 140},
                   loc::kPrivateCreateRoom, 54),
         lml, &localmultiplayerload::onlinenumberofplayerselection_private);
    close_also_runs(friends, lml, &localmultiplayerload::friendspopupclose,
                    {"friendspopupclose", "play with friends popup close"});
    onelabledscript& friends_refresh = refresh_of(friends, e);
    friends_refresh.lml = &lml;
    friends_refresh.betamount_friends = &friends_strip;

    GameObject& no_net = notice(e, canvas, "noInternetPopup", loc::kNetworkNoInternetTitle, loc::kNetworkNoInternetMessage);
    GameObject& no_coins = notice(e, canvas, "notEnoughCoinsPopup", nullptr, loc::kOnlineNotEnoughCoins);
    GameObject& not_built = notice(e, canvas, "notbuiltnotice", nullptr, nullptr, "Coming soon!");

    lml.random_bet_coins = &random_strip;
    lml.private_bet_coins = &friends_strip;
    lml.onlineNumberofplayersGameobjct = &knob;
    lml.bet_amount_and_number_of_players_online = &bet;
    lml.playeronlineselection = &colours;
    lml.GlobalRedclick = ticks[0], lml.GlobalGreenTick = ticks[1], lml.GlobalYellowClick = ticks[2],
    lml.GlobalBlueClick = ticks[3];
    lml.globalPlay = play.get<Button>();
    lml.friendspopup = &friends;
    lml.scrollview = e.find_any("scrollview");
    lml.noInternetPopup = &no_net;
    lml.notEnoughCoinsPopup = &no_coins;
    lml.notbuiltnotice = &not_built;

    if (Button* online = existing_button(e, {"online"})) {
        Ref<localmultiplayerload> l = &lml;
        online->on_click.add([l, confirm_follows_size] {
            if (localmultiplayerload* c = l.get()) c->onlineselected();
            confirm_follows_size();
        });
    }
    if (Button* f = existing_button(e, {"friends"})) {
        Ref<localmultiplayerload> l = &lml;
        f->on_click.add([l] {
            if (localmultiplayerload* c = l.get()) c->friendselection();
        });
    }
}

// ---- side actions

void build_side_actions(Engine& e, GameObject& canvas, localmultiplayerload& lml) {
    auto find_button = [&](const char* name) -> GameObject* {
        GameObject* o = e.find_any(name);
        return o && o->get<Button>() ? o : nullptr;
    };
    // Opening and closing through the controller, where the scene made the buttons.
    lml.theme_list_popup = e.find_any(kThemesPopup);
    lml.rule = e.find_any(kRulesPopup);
    lml.lobbylanguagepopup = e.find_any("languages lobby");
    lml.leaderboardpopup = e.find_any("leaderboard");
    lml.friendListPopup = e.find_any("FRIEND LIST POPUP");
    lml.friendlistdata = e.find_any("FriendListDetailsData");
    lml.challengeselected = e.find_any("challengeselected");
    lml.pendingrequestselectd = e.find_any("pendingrequestselectd");
    lml.ludofriendsselected = e.find_any("ludofriendsselected");
    lml.facebookfriendsselected = e.find_any("facebookfriendsselected");
    lml.intialprofileeditpopup = e.find_any("intialprofileeditpopup");
    lml.profile_info = e.find_any("profile_info");
    lml.profile_editor = e.find_any("profile_editor");
    lml.add_info_close_button = e.find_any("add_info_close_button");
    lml.collect_coin_popup = e.find_any("collect_coin_popup");
    if (GameObject* c = e.find_any("coins")) lml.coins = c->get<Text>();

    struct Binding {
        std::initializer_list<const char*> names;
        Handler fn;
    };
    const std::array<Binding, 16> bindings{{
        {{"themes button", "Themes"}, &localmultiplayerload::Themes},
        {{"themes_close"}, &localmultiplayerload::themes_close},
        {{"help", "rules row"}, &localmultiplayerload::help},
        {{"rule_close"}, &localmultiplayerload::rule_close},
        {{"leaderboard button", "leaderBoard"}, &localmultiplayerload::leaderBoard},
        {{"leaderboardclose"}, &localmultiplayerload::leaderboardclose},
        {{"FriendListClose"}, &localmultiplayerload::FriendListClose},
        {{"challenges"}, &localmultiplayerload::challenges},
        {{"pendingrequest"}, &localmultiplayerload::pendingrequest},
        {{"ludofriends"}, &localmultiplayerload::ludofriends},
        {{"facebookfriends"}, &localmultiplayerload::facebookfriends},
        {{"colectcoins"}, &localmultiplayerload::colectcoins},
        {{"minigame button", "PlayMiniGame"}, &localmultiplayerload::PlayMiniGame},
        {{"editprof"}, &localmultiplayerload::editprof},
        {{"profile_editorclose"}, &localmultiplayerload::profile_editorclose},
        {{"profileditavatarpopup"}, &localmultiplayerload::profileditavatarpopup},
    }};
    for (const Binding& b : bindings)
        for (const char* name : b.names)
            if (GameObject* o = find_button(name)) {
                // A button another builder already wired keeps its own action.
                if (o->get<Button>()->on_click.count() == 0) bind(*o, lml, b.fn);
                break;
            }

    // The mini-game button shakes and says "come back tomorrow" when today's game is played
    // (the rewards' builder may have made the notice already).
    if (GameObject* mini = find_button("minigame button")) {
        lml.minigameButton = mini->get<Image>();
        if (!mini->get<Animator>()) {
            // The shake's length is how long the notice stays.
            auto& shake = mini->add<Animator>();
            shake.states = {{"idle", 1.5, true, "", {}, 0}, {"shake", 1.5, true, "", {}, 0.08f}};
            shake.transitions = {{"", "", "nogamevibration", true, "shake"}, {"shake", "", "nogamevibration", false, "idle"}};
            shake.default_state = "idle";
        }
        GameObject* notice = e.find_any("comebcakanotherday");
        if (!notice) {
            // On the tile, over its caption, while its own picture is off: the tile
            // turns into the notice and shakes with it.
            notice = &picture(e, *mini, "comebcakanotherday", "button_red", {0, 0, 0}, mini->size);
            label(e, *notice, "comebcakanotherday label", loc::kMenuComeBackTomorrow, {0, 3, 0},
                  {mini->size.x * 0.88f, mini->size.y * 0.6f}, 34);
            notice->set_active(false);
        }
        lml.comebcakanotherday = notice;
    }

    // The rewarded video's payout popup, shown when a video has been watched to its end.
    GameObject& reward = full_popup(e, canvas, "rewardvideopopup", loc::kMenuFreeCoins, nullptr);
    label(e, reward, "reward heading", loc::kRewardTitle, {0, 340, 0}, {760, 110}, 64, kInk);
    {
        GameObject& amount = e.create("reward amount", &reward);
        amount.set_local_position(0, 120);
        amount.size = {600, 100};
        auto& t = amount.add<Text>(TextKind::plain);
        t.text = "+" + std::to_string(localmultiplayerload::kRewardCoins);
        t.font_size = 80;
        t.bold = true;
        t.color = kInk;
    }
    GameObject& anim = picture(e, reward, "rewardvideoanim", "coin", {0, -60, 0}, {200, 200});
    auto& spin = anim.add<Animator>();
    spin.states = {{"coins", 1.2, false, "", {"coin"}, 0.2f}};
    spin.default_state = "coins";
    anim.set_active(false);
    GameObject& collect =
        captioned(e, reward, "collectrewardvideo", "button_green", {0, -300, 0}, {460, 140}, loc::kCommonCollect, 58);
    bind(collect, lml, &localmultiplayerload::collectrewardvideo);
    // A collected view lets the video network ask for the next one.
    if (auto colonies = e.find_components<adcolony>(); !colonies.empty()) {
        Ref<adcolony> colony{colonies.front()};
        collect.get<Button>()->on_click.add([colony]() mutable {
            if (auto* c = colony.get()) c->rewarded();
        });
    }
    GameObject& sound = e.create("coincollection", &reward);
    lml.coincollection = &sound.add<AudioSource>("coin");
    lml.rewardvideopopup = &reward;
    lml.rewardvideoanim = &anim;
    lml.RewardVideo = collect.get<Button>();
    refresh_of(reward, e);

    // The rate-us popup's close is its "later": the next offer comes after ten more games.
    if (GameObject* rate = e.find_any(kRateUsPopup))
        if (GameObject* later = rate->find_descendant("rateus_popupclose"); later && later->get<Button>()) {
            Ref<localmultiplayerload> l = &lml;
            later->get<Button>()->on_click.add([l] {
                if (localmultiplayerload* c = l.get()) c->rateus_popupclose(1);
            });
        }
    // The leaderboard needs the network: its tile goes through the controller.
    if (GameObject* tile = find_button("leaderboard button")) {
        tile->get<Button>()->on_click.clear();
        bind(*tile, lml, &localmultiplayerload::leaderBoard);
    }
    lml.social_signed_in = [] { return FacebookScript::logged_in; };
    if (auto bonus = e.find_components<DailyBonus>(); !bonus.empty()) {
        Ref<DailyBonus> db = bonus.front();
        lml.noMiniGame = [db] { return db && db->noMiniGame; };
    }

    // The outside pages, in a row under the main menu's tiles.
    if (GameObject* scroll = e.find_any("scrollview")) {
        GameObject& row = e.create("links", scroll);
        row.set_local_position(0, -845);
        struct Link {
            const char* name;
            const char* glyph;
            Handler fn;
        };
        const std::array<Link, 5> links{{{"moregames", "+", &localmultiplayerload::moregames},
                                         {"facebook page", "f", &localmultiplayerload::facebook},
                                         {"Instagram", "ig", &localmultiplayerload::Instagram},
                                         {"Twitter", "t", &localmultiplayerload::Twitter},
                                         {"GooglePlus", "g+", &localmultiplayerload::GooglePlus}}};
        for (std::size_t i = 0; i < links.size(); ++i) {
            GameObject& b = button(e, row, links[i].name, "button_round", {-280 + 140.f * static_cast<float>(i), 0, 0},
                                   {92, 92});
            GameObject& g = e.create("glyph", &b);
            g.size = {76, 76};
            auto& t = g.add<Text>(TextKind::plain);
            t.text = links[i].glyph;
            t.font_size = 44;
            t.bold = true;
            t.color = {1, 1, 1, 1};
            bind(b, lml, links[i].fn);
        }
    }
}

}  // namespace

void build_menu_lobby(Engine& e) {
    GameObject* canvas = nullptr;
    for (GameObject* root : e.roots())
        if (root->name() == "Canvas" && root->scene() == e.active_scene()) canvas = root;
    if (!canvas)
        for (GameObject* root : e.roots())
            if (root->name() == "Canvas") canvas = root;
    if (!canvas) return;
    // The generic keep-alive object: the launch's copy stays for the process,
    // each later visit's copy removes itself.
    e.create("DontDestroy").add<DontDestroy>();
    build_themes(e, *canvas);
    build_rules(e, *canvas);
    build_rate_us(e, *canvas);
    GameObject* holder = e.find_any("localmultiplayerload");
    localmultiplayerload* lml = holder ? holder->get<localmultiplayerload>() : nullptr;
    if (!lml) return;
    build_online(e, *canvas, *lml);
    build_side_actions(e, *canvas, *lml);
    // Notices and the loading overlay above every popup.
    for (const char* name : {"noInternetPopup", "notEnoughCoinsPopup", "notbuiltnotice", "loading"})
        if (GameObject* o = canvas->find_child(name)) o->set_as_last_sibling();
}

}  // namespace scenes
