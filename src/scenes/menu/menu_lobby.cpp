/*
 * Builds the lobby's popups on the menu's canvas and binds them to the components that run them.
 * The themes, rules and rate-us popups are built first and need no controller; the online set-up
 * and the side actions need the menu's localmultiplayerload and are skipped without it. Shells the
 * menu already holds are reused and filled in, so a builder looks for a part before adding it.
 * Objects are made first, then their pointers are handed to the controller and to the popup's
 * onelabledscript, so both work on the same knobs, strips and buttons. The order of building
 * matters for drawing: the notices and the loading overlay are raised last.
 */
#include "scenes/menu/menu_lobby.h"

#include <array>
#include <string>
#include <utility>

#include "game/ads/adcolony.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "game/menu/ThemeSelection.h"
#include "game/menu/localmultiplayerload.h"
#include "game/menu/onelabledscript.h"
#include "game/menu/online_room_size.h"
#include "game/menu/rules_rateus.h"
#include "game/rewards/DailyBonus.h"
#include "game/social/FacebookScript.h"
#include "platform/media/audio.h"
#include "platform/ui/animator.h"
#include "platform/ui/ui.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/palette.h"
#include "scenes/menu/menu_private_rooms.h"
#include "scenes/menu/views/stake_cards.h"

namespace scenes {

using namespace platform;
namespace loc = localisation;

namespace {

using Handler = void (localmultiplayerload::*)();

// Hands back the popup's one onelabledscript, adding it on the first call, so a builder can ask
// again and fill in more fields without making a second component. The faded background is set
// just once, and stays unset when the menu has none.
onelabledscript& refresh_of(GameObject& popup, const MenuScene& m) {
    auto* r = popup.get<onelabledscript>();
    if (!r) r = &popup.add<onelabledscript>();
    if (!r->faded_bg && m.faded_bg) r->faded_bg = m.faded_bg->get<Image>();
    return *r;
}

// The menu's shell of this name, with a panel, a heading on its band and a
// close button; what the shell lacks is added.
GameObject& full_popup(Engine& e, const MenuScene& m, const std::string& name, const char* heading_key,
                       const char* close_name) {
    // The menu's own shell wins; a new one goes on the canvas just when the menu knows none of
    // this name. The caller gets a usable popup either way and need not test for null.
    GameObject* shell = m.popup(name);
    GameObject& popup = shell ? *shell : kit::popup_shell(e, *m.canvas, name);
    GameObject* panel = popup.find_child("panel");
    if (!panel) panel = &kit::image(e, popup, "panel", "popup", {0, 0, 0}, {960, 1400}, kWhite, true);
    // A null key means no heading. The child's name is made from the popup's own name, and a shell
    // that already has a child so named keeps it, so the title is not drawn twice.
    if (heading_key && !popup.find_child(popup.name() + " heading"))
        kit::band_heading(e, popup, popup.name() + " heading", heading_key, *panel);
    // A null name means no close button is added. The search goes through all depths, as a shell
    // may keep its cross inside the panel. The button is a child of the popup it hides, which is
    // why the lambda can hold a plain reference.
    if (close_name && !popup.find_descendant(close_name))
        kit::button(e, popup, close_name, "icon_close", kit::close_corner(*panel), {100, 100}).on_click.add([&popup] {
            popup.set_active(false);
        });
    return popup;
}

// ---- themes

constexpr std::array<const char*, 5> kThemeNames{loc::kThemeClassic, loc::kThemeForest, loc::kThemeDesert,
                                                 loc::kThemeSnow, loc::kThemeWater};
// Object names of the tick marks, in the same order as the theme names and board sprites: one
// index picks all three, so index 3 is snow in each. A new order here needs the same order in the
// others and in the field assignments below.
constexpr std::array<const char*, 5> kTickNames{"classictick", "forestclick", "desertclick", "snowclick",
                                                "aquaclick"};
constexpr std::array<const char*, 5> kBoardSprites{"board", "board_theme2", "board_theme3", "board_theme4",
                                                   "board_theme5"};

// Three components work this popup together: ThemeSelection, Swipe and the popup's
// onelabledscript. They are given the same strip, dot and select button, so what one moves the
// others see.
void build_themes(Engine& e, const MenuScene& m) {
    GameObject& popup = full_popup(e, m, kThemesPopup, loc::kThemesTitle, "themes_close");

    // The strip of pages: page k sits at x = (k - 1) page widths, so the
    // strip at -(k - 1) page widths shows page k in the middle; the others lie off the canvas.
    GameObject& strip = e.create("themeset", &popup);
    // x = 0 is the strip's place for page 1, since -(1 - 1) page widths is 0; the bright dot below
    // starts at place 1 to match.
    strip.set_local_position(0, 0);
    auto& ts_holder = e.create("ThemeSelection", m.canvas);
    auto& ts = ts_holder.add<ThemeSelection>();
    auto& swipe = ts_holder.add<Swipe>();
    std::array<GameObject*, 5> indicators{};
    std::array<GameObject*, 5> ticks{};
    for (int k = 1; k <= 5; ++k) {
        // Pages are counted from 1 in names and positions, arrays from 0: page 3 is "theme3", sits
        // two page widths to the right and uses index 2.
        const std::size_t i = static_cast<std::size_t>(k - 1);
        const std::string page_name = "theme" + std::to_string(k);
        GameObject& page = e.create(page_name, &strip);
        page.set_local_position(themes::kPageWidth * static_cast<float>(k - 1), 40);
        page.size = {640, 900};
        kit::image(e, page, page_name + " board", kBoardSprites[i], {0, 80, 0}, {620, 620});
        kit::label(e, page, page_name + " name", kThemeNames[i], {0, -300, 0}, {{600, 100}, 64, kInk, true});
        ticks[i] = &kit::image(e, page, kTickNames[i], "check", {250, 340, 0}, {110, 110});
        // Ticks and ribbons both start hidden; the components that receive them below decide which
        // one shows.
        ticks[i]->set_active(false);
        // The ribbon under the stored theme's picture.
        GameObject& chosen =
            kit::image(e, page, page_name + "choosenindicator", "button_green", {0, -200, 0}, {330, 76});
        kit::label(e, chosen, page_name + "choosenindicator label", loc::kThemesSelected, {0, 3, 0},
                   {{300, 60}, 40, kWhite, true});
        chosen.set_active(false);
        indicators[i] = &chosen;
    }
    // The page dots: a row of five, the bright one moving over them.
    GameObject& dots = e.create("themes dots", &popup);
    dots.set_local_position(0, -430);
    for (int k = 1; k <= 5; ++k)
        kit::image(e, dots, "dot" + std::to_string(k), "white", {themes::dot_x(k), themes::kDotY, 0}, {22, 22},
                   {0.6f, 0.65f, 0.75f, 1});
    // Made after the five grey dots so that it is drawn over them, and a little larger (34 against
    // 22) so that it covers the one it stands on.
    GameObject& dot =
        kit::image(e, dots, "themeselectiondot", "button_blue", {themes::dot_x(1), themes::kDotY, 0}, {34, 34});
    Button& select =
        kit::captioned(e, popup, "ThemeSelection_fn", "button_green", {0, -560, 0}, {440, 140}, loc::kThemesSelect, 56);

    onelabledscript& refresh = refresh_of(popup, m);
    refresh.callThemesSelectionScript = &ts;
    refresh.swipingscript = &swipe;
    refresh.themeset = &strip;
    refresh.themeselectiondot = &dot;
    // Indicator i belongs to page i + 1, the order in which the loop above filled the array.
    for (std::size_t i = 0; i < 5; ++i) refresh.themechoosenindicators[i] = indicators[i];
    refresh.themeselectionbutton = &select;

    ts.themeselectionpopup = &popup;
    ts.onenabledscript = &refresh;
    // Named fields take the ticks by position, so these five lines must follow the order of
    // kTickNames; a swap would put the tick on another theme's page.
    ts.classictick = ticks[0];
    ts.forestclick = ticks[1];
    ts.desertclick = ticks[2];
    ts.snowclick = ticks[3];
    ts.aquaclick = ticks[4];

    swipe.themes = &strip;
    swipe.themespopup = &popup;
    swipe.themesselectiondot = &dot;
    swipe.themeselectionbutton = &select;
    swipe.enablescriptthemes = &refresh;
    // A short slip of a finger on the select button is no swipe.
    swipe.minSwipeLength = 60;

    kit::wire(select, ts, &ThemeSelection::ThemeSelection_fn);
}

// ---- rules

void build_rules(Engine& e, const MenuScene& m) {
    GameObject& popup = full_popup(e, m, kRulesPopup, loc::kRulesTitle, "rule_close");
    GameObject& content = e.create("rules content", &popup);
    const std::array<const char*, 6> paragraphs{loc::kRulesGoal,    loc::kRulesSix,  loc::kRulesMove,
                                                loc::kRulesCapture, loc::kRulesHome, loc::kRulesWinner};
    // Rows step down by 185 and are 180 tall, which leaves 5 between them: the first is at y 400,
    // the sixth at 400 - 5 * 185 = -525. A seventh would land at -710, so a longer list needs a
    // smaller step.
    for (std::size_t i = 0; i < paragraphs.size(); ++i)
        kit::label(e, content, "rule" + std::to_string(i + 1), paragraphs[i],
                   {0, 400 - 185.f * static_cast<float>(i), 0},
                   {{820, 180}, 44, kInk, false});
    // The same component type serves the rules and the rate-us popup. This instance is given its
    // content alone; the stars and the count text are set on the other one.
    auto& rules = popup.add<rules_rateus>();
    rules.content = &content;
    refresh_of(popup, m);
}

// ---- rate us

void build_rate_us(Engine& e, const MenuScene& m) {
    GameObject& popup = full_popup(e, m, kRateUsPopup, loc::kRateTitle, "rateus_popupclose");
    kit::label(e, popup, "rate message", loc::kRateMessage, {0, 300, 0}, {{800, 160}, 50, kInk, false});
    auto& rate = popup.add<rules_rateus>();
    // Stars stand 160 apart around the middle: star 1 at -320, star 3 at 0, star 5 at 320.
    for (int k = 1; k <= 5; ++k) {
        Button& star = kit::button(e, popup, "star" + std::to_string(k), "star",
                                   {-320 + 160.f * static_cast<float>(k - 1), 30, 0}, {140, 140});
        // Pushed in the order of the loop, so star k is at index k - 1, while starClick is given k
        // itself, from 1 to 5.
        rate.stars.emplace_back(star.object().get<Image>());
        // The lambda carries the star's number, which a plain method binding has no room for. The
        // Ref is looked up at each press, so a press after the component is gone does nothing.
        star.on_click.add([r = Ref<rules_rateus>(&rate), k] {
            if (auto* c = r.get()) c->starClick(k);
        });
    }
    // Blank at the start, as no star has been pressed yet.
    rate.starCount_Text = &kit::text(e, popup, "starCount_Text", "", {0, -110, 0}, {500, 80},
                                     {50, kInk, true, Align::center, TextKind::plain});
    kit::wire(kit::captioned(e, popup, "RateusBtnClk", "button_green", {0, -300, 0}, {420, 140}, loc::kRateButton, 56), rate,
          &rules_rateus::RateusBtnClk);
    refresh_of(popup, m);
}

// ---- online set-up

// The close button the shell brought (the first of these names), which also runs the handler.
void close_also_runs(GameObject& popup, localmultiplayerload& lml, Handler fn,
                     std::initializer_list<const char*> names) {
    // Names are tried in order and the search ends at the first object that has a Button, so the
    // handler is bound once even if both names exist. When no name matches, nothing is bound.
    for (const char* n : names)
        if (GameObject* close = popup.find_descendant(n))
            if (auto* b = close->get<Button>()) {
                kit::wire(*b, lml, fn);
                return;
            }
}

// A short notice in the middle of the screen: the menu's shell of that name, or a new one.
GameObject& notice(Engine& e, const MenuScene& m, const std::string& name, const char* title_key,
                   const char* message_key, const std::string& plain_message = "") {
    GameObject* shell = m.popup(name);
    GameObject& o = shell ? *shell : e.create(name, m.canvas);
    // A missing Image marks an object that has not been dressed yet, new or from the menu. One
    // that has a picture keeps its own size and sprite.
    if (!o.get<Image>()) {
        o.size = {860, 420};
        o.add<Image>().sprite = "popup";
    }
    if (title_key) kit::band_heading(e, o, name + " title", title_key, o, 54);
    // The keyed message and the plain one would both be named "<name> message", so a caller passes
    // one or the other, and null or an empty string for the one it leaves out.
    if (message_key)
        kit::label(e, o, name + " message", message_key, {0, -40, 0}, {{760, 200}, 46, kInk, false});
    if (!plain_message.empty())
        kit::text(e, o, name + " message", plain_message, {0, -30, 0}, {760, 200},
                  {52, kInk, true, Align::center, TextKind::plain});
    o.set_active(false);
    return o;
}

// A strip of the four stakes: stake i sits where the strip's x for i brings it to the middle.
GameObject& stake_strip(Engine& e, GameObject& popup, const std::string& name, float y) {
    // The viewport holds the row's height and stays put, so choosing a stake needs a change of the
    // strip's x alone.
    GameObject& viewport = e.create(name + " viewport", &popup);
    viewport.set_local_position(0, y);
    GameObject& strip = e.create(name, &viewport);
    for (int i = 0; i < 4; ++i) {
        const std::string coins = std::to_string(localmultiplayerload::stake_of(i));
        // The card takes the negative of the strip's x for its stake, so the two add up to 0, the
        // viewport's middle, when that stake is chosen. Both come from strip_x_of, so a change of
        // spacing there moves cards and strip together.
        GameObject& card = kit::image(e, strip, name + " " + coins, "button_yellow",
                                      {-localmultiplayerload::strip_x_of(i), 0, 0}, {300, 150});
        kit::image(e, card, "coin", "coin", {-90, 0, 0}, {80, 80});
        kit::text(e, card, "amount", coins, {35, 2, 0}, {170, 90}, {58, kWhite, true, Align::center, TextKind::plain});
    }
    strip.add<StakeCards>();
    return strip;
}

// One picture serves both directions: for the right-hand arrow the glyph is mirrored with an x
// scale of -1. The flip is on the child, so the button itself keeps its normal scale.
Button& arrow(Engine& e, GameObject& parent, const std::string& name, Vec3 at, bool pointing_right) {
    Button& a = kit::button(e, parent, name, "button_round", at, {120, 120});
    GameObject& glyph = kit::image(e, a.object(), "glyph", "icon_back", {0, 0, 0}, {80, 80});
    if (pointing_right) glyph.set_local_scale(Vec3{-1, 1, 1});
    return a;
}

// The notices the online set-up shows over everything.
struct OnlineNotices {
    // Plain pointers to objects on the canvas, kept just long enough for build_menu_lobby to lift
    // them above the popups.
    GameObject* no_internet = nullptr;
    GameObject* not_enough_coins = nullptr;
    GameObject* not_built = nullptr;
};

// Builds the stake, colour and friends popups and the notices, then gives the controller its
// pointers in one block near the end, when all the objects exist. The two tiles that lead here are
// bound last.
OnlineNotices build_online(Engine& e, const MenuScene& m, localmultiplayerload& lml) {
    using L = localmultiplayerload;
    // ---- stake and room size
    GameObject& bet = full_popup(e, m, "bet and number of players", loc::kOnlineTitle, "bet_amount_popup_close");
    kit::label(e, bet, "bet heading", loc::kOnlineBetAmount, {0, 450, 0}, {{700, 90}, 52, kInk, true});
    GameObject& random_strip = stake_strip(e, bet, "betamount_random", 290);
    // These arrows and the ones in the friends popup call the same two controller methods, so the
    // stake is stepped by the same code in both places.
    kit::wire(arrow(e, bet, "random minus", {-390, 290, 0}, false), lml, &L::decrease_betamount);
    kit::wire(arrow(e, bet, "random plus", {390, 290, 0}, true), lml, &L::increse_betamount);
    kit::label(e, bet, "size heading", loc::kOnlineNumberOfPlayers, {0, 90, 0}, {{700, 90}, 52, kInk, true});
    // The slider's places are the design's (2 players at x -4.3, 4 at -292.1);
    // the frame is turned over so that 4 players lie to the right.
    GameObject& frame = e.create("room size", &bet);
    // With x mirrored, a child at x shows at -148 - x: the knob's -4.3 lands at -143.7 and -292.1
    // at 144.1, which is where the captions at -144 and 144 stand. The track at -148 lands at 0.
    // Moving the frame means moving the captions too.
    frame.set_local_position(-148, -70);
    frame.set_local_scale(Vec3{-1, 1, 1});
    // The knob is half the track, so the chosen size's caption lies wholly on it.
    kit::image(e, frame, "room size track", "button_grey", {-148, 0, 0}, {590, 110});
    GameObject& knob =
        kit::image(e, frame, "onlineNumberofplayersGameobjct", "button_green", {-1.5f, 9, 0}, {290, 100});
    // Replaces the position given at creation with the exact place for 2 players, the size the
    // popup starts with.
    knob.set_local_position(-4.3f, 0);
    // The captions hang on the popup and not on the mirrored frame, or their letters would be
    // turned over. They are made after the frame so that they are drawn on top of the knob.
    for (auto [key, x] : {std::pair{loc::kOnlineTwoPlayers, -144.f}, std::pair{loc::kOnlineFourPlayers, 144.f}})
        kit::label(e, bet, std::string("size ") + key, key, {x, -70, 0}, {{220, 70}, 40, kWhite, true});
    Button& minus = arrow(e, bet, "number of players minus", {-390, -70, 0}, false);
    Button& plus = arrow(e, bet, "number of players plus", {390, -70, 0}, true);
    // The two play buttons lie on the same spot, one for each room size. The one for 4 starts
    // switched off to agree with the knob at 2; with both on, one would cover the other.
    Button& two = kit::captioned(e, bet, "onlinenumberofplayerselection_2", "button_green", {0, -380, 0}, {460, 140},
                            loc::kCommonPlay, 60);
    Button& four = kit::captioned(e, bet, "onlinenumberofplayerselection_4", "button_green", {0, -380, 0}, {460, 140},
                             loc::kCommonPlay, 60);
    four.object().set_active(false);
    kit::wire(two, lml, &L::onlinenumberofplayerselection_2);
    kit::wire(four, lml, &L::onlinenumberofplayerselection_4);
    auto& size = bet.add<OnlineRoomSize>();
    size.lml = &lml;
    size.confirm_two = &two.object();
    size.confirm_four = &four.object();
    // Plus and minus run the same method with nothing to tell them apart: with two sizes there is
    // just one other size to step to.
    for (Button* b : {&minus, &plus}) kit::wire(*b, size, &OnlineRoomSize::step_size);
    // Comes after full_popup, which has made sure that a close button of the first name exists.
    // The handler is added to what the button already does.
    close_also_runs(bet, lml, &L::bet_amount_popup_close,
                    {"bet_amount_popup_close", "bet and number of players close"});
    onelabledscript& bet_refresh = refresh_of(bet, m);
    bet_refresh.lml = &lml;
    bet_refresh.onlinenumberOfplayersGameobject = &knob;
    bet_refresh.betamount_random = &random_strip;

    // ---- colour
    GameObject& colours = full_popup(e, m, "playeronlineselection", loc::kOnlineChooseColour,
                                     "randomonlinemultiplayercolurselctionpopupclose");
    struct ColourButton {
        const char* name;
        const char* pawn;
        const char* tick;
        Handler fn;
        Vec3 at;
    };
    // A row ties a colour's button to its pawn, tick and handler. The order red, green, yellow,
    // blue is relied on further down, where the ticks are handed to the controller by index.
    const std::array<ColourButton, 4> picks{{
        {"onlineselectionred", "pawn_red", "GlobalRedclick", &L::onlineselectionred, {-200, 260, 0}},
        {"onlineselectiongreen", "pawn_green", "GlobalGreenTick", &L::onlineselectiongreen, {200, 260, 0}},
        {"onlineselectionyellow", "pawn_yellow", "GlobalYellowClick", &L::onlineselectionyellow, {-200, -80, 0}},
        {"onlineselectionblue", "pawn_blue", "GlobalBlueClick", &L::onlineselectionblue, {200, -80, 0}},
    }};
    std::array<GameObject*, 4> ticks{};
    for (std::size_t i = 0; i < picks.size(); ++i) {
        Button& b = kit::button(e, colours, picks[i].name, "button_round", picks[i].at, {260, 260});
        kit::image(e, b.object(), "pawn", picks[i].pawn, {0, 10, 0}, {150, 180});
        ticks[i] = &kit::image(e, b.object(), picks[i].tick, "check", {95, 95, 0}, {90, 90});
        ticks[i]->set_active(false);
        kit::wire(b, lml, picks[i].fn);
    }
    Button& play = kit::captioned(e, colours, "onlineplay", "button_green", {0, -420, 0}, {460, 140}, loc::kCommonPlay, 60);
    // No colour is ticked yet, so play starts locked; the controller receives this button as
    // globalPlay.
    play.interactable = false;
    kit::wire(play, lml, &L::onlineplay);
    close_also_runs(colours, lml, &L::randomonlinemultiplayercolurselctionpopupclose,
                    {"randomonlinemultiplayercolurselctionpopupclose", "playeronlineselection close"});
    refresh_of(colours, m);

    // ---- friends
    GameObject& friends = full_popup(e, m, "play with friends popup", loc::kPrivateTitle, "friendspopupclose");
    kit::label(e, friends, "friends bet heading", loc::kOnlineBetAmount, {0, 280, 0}, {{700, 90}, 52, kInk, true});
    // The second stake strip, built like the first but a separate object: the controller holds
    // both, and this popup's onelabledscript holds this one.
    GameObject& friends_strip = stake_strip(e, friends, "betamount_friends", 110);
    kit::wire(arrow(e, friends, "private minus", {-390, 110, 0}, false), lml, &L::decrease_betamount);
    kit::wire(arrow(e, friends, "private plus", {390, 110, 0}, true), lml, &L::increse_betamount);
    kit::wire(kit::captioned(e, friends, "onlinenumberofplayerselection_private", "button_green", {0, -250, 0}, {520, 140},
                    loc::kPrivateCreateRoom, 54),
          lml, &L::onlinenumberofplayerselection_private);
    close_also_runs(friends, lml, &L::friendspopupclose, {"friendspopupclose", "play with friends popup close"});
    onelabledscript& friends_refresh = refresh_of(friends, m);
    friends_refresh.lml = &lml;
    friends_refresh.betamount_friends = &friends_strip;

    OnlineNotices notices;
    notices.no_internet =
        &notice(e, m, "noInternetPopup", loc::kNetworkNoInternetTitle, loc::kNetworkNoInternetMessage);
    notices.not_enough_coins = &notice(e, m, "notEnoughCoinsPopup", nullptr, loc::kOnlineNotEnoughCoins);
    // The text is passed as plain words, not as a localisation key, so it is the same in every
    // language.
    notices.not_built = &notice(e, m, "notbuiltnotice", nullptr, nullptr, "Coming soon!");

    lml.random_bet_coins = &random_strip;
    lml.private_bet_coins = &friends_strip;
    lml.onlineNumberofplayersGameobjct = &knob;
    lml.bet_amount_and_number_of_players_online = &bet;
    lml.playeronlineselection = &colours;
    // Ticks by index, in the order of the picks table: 0 red, 1 green, 2 yellow, 3 blue.
    lml.GlobalRedclick = ticks[0], lml.GlobalGreenTick = ticks[1], lml.GlobalYellowClick = ticks[2],
    lml.GlobalBlueClick = ticks[3];
    lml.globalPlay = &play;
    lml.friendspopup = &friends;
    lml.scrollview = m.scrollview;
    lml.noInternetPopup = notices.no_internet;
    lml.notEnoughCoinsPopup = notices.not_enough_coins;
    lml.notbuiltnotice = notices.not_built;

    // The online tile goes through OnlineRoomSize and the friends tile straight to the controller.
    // Both tiles must exist by now, as their pointers are used without a test; a tile without a
    // Button is left alone.
    if (auto* b = m.online->get<Button>()) kit::wire(*b, size, &OnlineRoomSize::open);
    if (auto* b = m.friends->get<Button>()) kit::wire(*b, lml, &L::friendselection);
    return notices;
}

// ---- side actions

void build_side_actions(Engine& e, const MenuScene& m, localmultiplayerload& lml) {
    using L = localmultiplayerload;
    // What the controller opens and closes. The tiles, the settings rows and
    // the shells' close buttons keep what the menu's builder wired them to.
    lml.theme_list_popup = m.popup(kThemesPopup);
    lml.rule = m.popup(kRulesPopup);
    lml.lobbylanguagepopup = m.lobby_language_popup;
    lml.leaderboardpopup = m.popup("leaderboard");
    lml.friendListPopup = m.popup("FRIEND LIST POPUP");
    lml.intialprofileeditpopup = m.popup("intialprofileeditpopup");
    lml.collect_coin_popup = m.popup("collect_coin_popup");
    lml.coins = m.coins;

    // The mini-game button shakes and says "come back tomorrow" when today's game is played
    // (the rewards' builder may have made the notice already).
    GameObject& mini = *m.minigame_tile;
    // The tile is taken to be there with its Button: both are dereferenced at once, so the menu's
    // tiles have to be built before this runs.
    kit::wire(*mini.get<Button>(), lml, &L::PlayMiniGame);
    lml.minigameButton = mini.get<Image>();
    // An Animator that is already on the tile is kept with its own states, so these are set just
    // on a new one.
    if (!mini.get<Animator>()) {
        // The shake's length is how long the notice stays.
        auto& shake = mini.add<Animator>();
        shake.states = {{"idle", 1.5, true, "", {}, 0}, {"shake", 1.5, true, "", {}, 0.08f}};
        // One flag drives both ways: nogamevibration true leads to "shake", and false leads from
        // "shake" back to "idle".
        shake.transitions = {{"", "", "nogamevibration", true, "shake"},
                             {"shake", "", "nogamevibration", false, "idle"}};
        shake.default_state = "idle";
    }
    GameObject* later = mini.find_child("comebcakanotherday");
    if (!later) {
        // On the tile, over its caption, while its own picture is off: the tile
        // turns into the notice and shakes with it.
        later = &kit::image(e, mini, "comebcakanotherday", "button_red", {0, 0, 0}, mini.size);
        // The text box is a share of the tile, so it fits whatever size the tile has: a tile 300
        // wide gives 264 for the text.
        kit::label(e, *later, "comebcakanotherday label", loc::kMenuComeBackTomorrow, {0, 3, 0},
                   {{mini.size.x * 0.88f, mini.size.y * 0.6f}, 34, kWhite, true});
        later->set_active(false);
    }
    lml.comebcakanotherday = later;

    // The rewarded video's payout popup, shown when a video has been watched to its end.
    GameObject& reward = full_popup(e, m, "rewardvideopopup", loc::kMenuFreeCoins, nullptr);
    kit::label(e, reward, "reward heading", loc::kRewardTitle, {0, 340, 0}, {{760, 110}, 64, kInk, true});
    // The figure is read from the controller's constant, so the popup follows when the reward is
    // changed there.
    kit::text(e, reward, "reward amount", "+" + std::to_string(L::kRewardCoins), {0, 120, 0}, {600, 100},
              {80, kInk, true, Align::center, TextKind::plain});
    GameObject& anim = kit::image(e, reward, "rewardvideoanim", "coin", {0, -60, 0}, {200, 200});
    auto& spin = anim.add<Animator>();
    spin.states = {{"coins", 1.2, false, "", {"coin"}, 0.2f}};
    spin.default_state = "coins";
    // Hidden until the controller, which gets it as rewardvideoanim, has a use for it.
    anim.set_active(false);
    Button& collect =
        kit::captioned(e, reward, "collectrewardvideo", "button_green", {0, -300, 0}, {460, 140}, loc::kCommonCollect, 58);
    kit::wire(collect, lml, &L::collectrewardvideo);
    // A collected view lets the video network ask for the next one.
    if (m.video_ad) kit::wire(collect, *m.video_ad, &adcolony::rewarded);
    GameObject& sound = e.create("coincollection", &reward);
    lml.coincollection = &sound.add<AudioSource>("coin");
    lml.rewardvideopopup = &reward;
    lml.rewardvideoanim = &anim;
    lml.RewardVideo = &collect;
    refresh_of(reward, m);

    // The rate-us popup's close is its "later": the next offer comes after ten more games.
    if (GameObject* close = m.popup(kRateUsPopup)->find_descendant("rateus_popupclose"))
        if (auto* b = close->get<Button>())
            b->on_click.add([l = Ref<L>(&lml)] {
                // The method takes an argument, so it is called from a lambda instead of through
                // kit::wire. The Ref is tested first, as the button may outlive the controller.
                if (L* c = l.get()) c->rateus_popupclose(1);
            });
    // The leaderboard needs the network: its tile goes through the controller.
    Button& leaderboard = *m.leaderboard_tile->get<Button>();
    // The handlers the tile came with are dropped first; otherwise a press would run them as well
    // as leaderBoard, and the popup could open without the controller's say.
    leaderboard.on_click.clear();
    kit::wire(leaderboard, lml, &L::leaderBoard);
    // A function and not a copied value: the flag is read at the time of the question, so a
    // sign-in after the menu was built still counts.
    lml.social_signed_in = [] { return FacebookScript::logged_in; };
    // Without a DailyBonus the answer is false, which means a game is not reported as used up.
    lml.noMiniGame = [db = Ref<DailyBonus>(m.daily_bonus)] { return db && db->noMiniGame; };

    // The outside pages, in a row under the main menu's tiles.
    GameObject& row = e.create("links", m.scrollview);
    row.set_local_position(0, -845);
    struct Link {
        const char* name;
        const char* glyph;
        Handler fn;
    };
    const std::array<Link, 5> links{{{"moregames", "+", &L::moregames},
                                     {"facebook page", "f", &L::facebook},
                                     {"Instagram", "ig", &L::Instagram},
                                     {"Twitter", "t", &L::Twitter},
                                     {"GooglePlus", "g+", &L::GooglePlus}}};
    // Five buttons 140 apart, centred on the row: x runs -280, -140, 0, 140, 280, with 48 free
    // between buttons 92 wide. A sixth link needs a new starting x to stay centred.
    for (std::size_t i = 0; i < links.size(); ++i) {
        Button& b = kit::button(e, row, links[i].name, "button_round", {-280 + 140.f * static_cast<float>(i), 0, 0},
                                {92, 92});
        kit::text(e, b.object(), "glyph", links[i].glyph, {0, 0, 0}, {76, 76},
                  {44, kWhite, true, Align::center, TextKind::plain});
        kit::wire(b, lml, links[i].fn);
    }
}

}  // namespace

// Entry point for the lobby part of the menu. It expects the canvas, the tiles and the scroll view
// in `m` to be built already, since the builders hang their objects on them.
void build_menu_lobby(Engine& e, MenuScene& m) {
    // The generic keep-alive object: the launch's copy stays for the process,
    // each later visit's copy removes itself.
    e.create("DontDestroy").add<DontDestroy>();
    build_themes(e, m);
    build_rules(e, m);
    build_rate_us(e, m);
    // The builders below take the controller by reference, so without one they cannot run; the
    // themes, rules and rate-us popups are in place by then.
    if (!m.lml) return;
    // The notices are made before the private rooms' objects, so they are kept here and moved to
    // the end of their siblings once all builders are done. A null entry is passed over.
    const OnlineNotices notices = build_online(e, m, *m.lml);
    build_side_actions(e, m, *m.lml);
    build_private_rooms(e, m);
    // Notices and the loading overlay above every popup.
    for (GameObject* o : {notices.no_internet, notices.not_enough_coins, notices.not_built, m.lml->loading.get()})
        if (o) o->set_as_last_sibling();
}

}  // namespace scenes
