#include "scenes/menu/menu_rewards.h"

#include <array>
#include <cmath>

#include "art/cups.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "game/menu/localmultiplayerload.h"
#include "game/menu/menusetresolution.h"
#include "game/menu/onelabledscript.h"
#include "platform/ui/animator.h"
#include "platform/media/audio.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "scenes/kit/palette.h"
#include "scenes/kit/kit.h"
#include "game/rewards/Achievements.h"
#include "game/profile/PlayerExperience.h"
#include "game/rewards/AnimationTransitionScript.h"
#include "game/rewards/DailyBonus.h"
#include "game/rewards/Notific_achievement_minigame.h"
#include "game/rewards/OnAnimationEnable.h"
#include "game/rewards/RotatingAnimation.h"
#include "scenes/minigame/minigame_scene.h"
#include "scenes/menu/reward_effects.h"

namespace scenes {

using kit::image;


using namespace platform;
namespace loc = localisation;

namespace {

// What the panel calls each achievement and what it asks for, in the table's order.
constexpr std::array<const char*, profile::kAchievementCount> kTitles{
    loc::kAchievementWarAgainstMachine, loc::kAchievementPartyWithFriends, loc::kAchievementGlobalDomination,
    loc::kAchievementSquashAllTinCans,  loc::kAchievementFriendlyFire,     loc::kAchievementNoOffence,
    loc::kAchievementILoveSurprises,    loc::kAchievementSecretAdmirer,    loc::kAchievementLoyalLudoPlayer,
    loc::kAchievementAWholeNewWorld,    loc::kAchievementHelloComeInPeace, loc::kAchievementWentShopping,
    loc::kAchievementSixer,             loc::kAchievementHomeSweetHome,    loc::kAchievementLuckyYou,
    loc::kAchievementMyLuckyDay,        loc::kAchievementLottery,          loc::kAchievementHelloWorld,
    loc::kAchievementItsAParty,
};
// The last one cannot be earned yet.
constexpr std::array<const char*, profile::kAchievementCount> kHints{
    loc::kAchievementWarAgainstMachineDesc, loc::kAchievementPartyWithFriendsDesc, loc::kAchievementGlobalDominationDesc,
    loc::kAchievementSquashAllTinCansDesc,  loc::kAchievementFriendlyFireDesc,     loc::kAchievementNoOffenceDesc,
    loc::kAchievementILoveSurprisesDesc,    loc::kAchievementSecretAdmirerDesc,    loc::kAchievementLoyalLudoPlayerDesc,
    loc::kAchievementAWholeNewWorldDesc,    loc::kAchievementHelloComeInPeaceDesc, loc::kAchievementWentShoppingDesc,
    loc::kAchievementSixerDesc,             loc::kAchievementHomeSweetHomeDesc,    loc::kAchievementLuckyYouDesc,
    loc::kAchievementMyLuckyDayDesc,        loc::kAchievementLotteryDesc,          loc::kAchievementHelloWorldDesc,
    loc::kAchievementsComingSoon,
};

GameObject& named(Engine& e, GameObject& parent, const std::string& name) {
    if (GameObject* o = e.find_any(name)) return *o;
    return e.create(name, &parent);
}

Text& text(Engine& e, GameObject& parent, const std::string& name, const std::string& value, Vec3 at, Vec2 size,
           float font_size, Color color = kInk, Align align = Align::center, bool bold = true) {
    GameObject& o = e.create(name, &parent);
    o.set_local_position(at);
    o.size = size;
    auto& t = o.add<Text>(TextKind::plain);
    t.text = value;
    t.font_size = font_size;
    t.color = color;
    t.bold = bold;
    t.align = align;
    return t;
}

// A text that follows the language; `values` fill its placeholders.
LocalizedText& label(Engine& e, GameObject& parent, const std::string& name, const char* key, Vec3 at, Vec2 size,
                     float font_size, Color color = kInk, bool bold = true,
                     std::vector<std::pair<std::string, std::string>> values = {}, Align align = Align::center) {
    LocalizedText& l = loc::make_localized_label(e, parent, name, key, at, {size, font_size, color, bold, align});
    l.values = std::move(values);
    // Most of these wait hidden until they are needed: show the stored language from the start.
    l.refresh();
    return l;
}

Button& button(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at, Vec2 size,
               const std::string& caption = "", float font = 48) {
    GameObject& o = image(e, parent, name, sprite, at, size);
    o.get<Image>()->raycast_target = true;
    auto& b = o.add<Button>();
    if (!caption.empty()) text(e, o, name + " text", caption, {0, 3, 0}, {size.x * 0.9f, size.y * 0.8f}, font, kWhite);
    return b;
}

void blocker(Engine& e, GameObject& popup) {
    image(e, popup, "blocker", "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight + 400}, kDim)
        .get<Image>()
        ->raycast_target = true;
}

GameObject& full_screen(Engine& e, GameObject& canvas, const std::string& name) {
    GameObject& popup = named(e, canvas, name);
    popup.size = {kCanvasWidth, kCanvasHeight};
    return popup;
}

// A popup the menu may have made already as a shell (panel, heading, close
// button): its parts are reused and laid out for the content, the missing
// ones are made. A shell that the lobby refreshes is dimmed by the lobby's
// layer, so only a popup without it gets a blocker of its own.
struct Shell {
    GameObject* popup = nullptr;
    GameObject* panel = nullptr;
    GameObject* heading = nullptr;
    GameObject* close = nullptr;
};

Shell shell(Engine& e, GameObject& canvas, const std::string& name, Vec3 panel_at, Vec2 panel_size,
            const char* heading_key, Vec3 heading_at, Vec3 close_at) {
    Shell out;
    out.popup = &full_screen(e, canvas, name);
    GameObject& p = *out.popup;
    if (!p.get<onelabledscript>()) blocker(e, p);
    out.panel = p.find_child("panel");
    if (!out.panel) out.panel = &image(e, p, "panel", "popup", panel_at, panel_size);
    out.panel->set_local_position(panel_at);
    out.panel->size = panel_size;
    out.panel->get<Image>()->raycast_target = true;
    // Drawn first: the content goes over the panel.
    if (GameObject* b = p.find_child("blocker")) b->set_as_first_sibling();
    out.panel->set_sibling_index(p.find_child("blocker") ? 1 : 0);
    out.heading = p.find_child(name + " heading");
    if (!out.heading) out.heading = &label(e, p, name + " heading", heading_key, heading_at, {760, 110}, 70).object();
    out.heading->set_local_position(heading_at);
    out.close = p.find_child(name + " close");
    if (!out.close) out.close = &button(e, p, name + " close", "icon_close", close_at, {100, 100}).object();
    out.close->set_local_position(close_at);
    return out;
}

GameObject& burst(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, double length,
                  float radius = 200, float piece = 110) {
    return reward_burst(e, parent, name, sprite, length, radius, piece);
}

void dim_with_lobby(GameObject& popup, GameObject* dailybonus_popup) {
    if (popup.get<onelabledscript>()) return;
    auto& refresh = popup.add<onelabledscript>();
    if (GameObject* fade = engine().find_any("faded_bg")) refresh.faded_bg = fade->get<Image>();
    refresh.dailybonuspopup = dailybonus_popup;
}

Achievements& build_achievements(Engine& e, GameObject& canvas, GameObject& host, Text* coins) {
    Shell sh = shell(e, canvas, kAchievementsPopup, {0, -40, 0}, {1010, 2080}, loc::kAchievementsTitle, {0, 905, 0},
                     {440, 930, 0});
    GameObject& popup = *sh.popup;
    auto& a = host.add<Achievements>();
    a.achievementspopup = &popup;
    sh.close->get<Button>()->on_click.add([&a] { a.achievementsclosed(); });
    const auto& table = profile::achievements();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const profile::Achievement& row = table[i];
        const float y = 755.f - static_cast<float>(i) * 96.f;
        GameObject& line = image(e, popup, std::string(row.button), "white", {0, y, 0}, {930, 88},
                                 i % 2 ? Color{1, 1, 1, 0.0f} : Color{0.2f, 0.4f, 0.9f, 0.08f});
        image(e, line, std::string(row.button) + " icon", row.kind == profile::AchievementKind::counter ? "trophy" : "star",
              {-420, 0, 0}, {66, 66});
        label(e, line, std::string(row.button) + " title", kTitles[i], {-140, 16, 0}, {480, 48}, 34, kInk, true, {},
              Align::left);
        label(e, line, std::string(row.button) + " hint", kHints[i], {-140, -22, 0}, {480, 40}, 26,
              {0.35f, 0.38f, 0.48f, 1}, false, {}, Align::left);
        image(e, line, std::string(row.button) + " reward icon", row.experience ? "star" : "coin", {128, 0, 0}, {50, 50});
        const std::string amount = row.experience && row.kind == profile::AchievementKind::counter
                                       ? std::string("XP")
                                       : std::to_string(row.kind == profile::AchievementKind::counter ? row.tiers.front()
                                                                                                    : row.fixed_reward);
        Text& reward = text(e, line, row.reward_text[0] ? row.reward_text : std::string(row.button) + " amount", amount,
                            {225, 0, 0}, {120, 50}, 34, kInk, Align::left);
        if (row.reward_text[0]) a.reward_texts[i] = &reward;
        Button& claim = button(e, line, row.claim, "button_green", {375, 0, 0}, {170, 70});
        label(e, claim.object(), std::string(row.claim) + " text", loc::kAchievementsClaim, {0, 3, 0}, {153, 56}, 34, kWhite);
        claim.interactable = false;
        claim.on_click.add([&a] { a.CliamAchievement(); });
        a.claim_buttons[i] = &claim;
    }
    a.achivementsclaimAnimation = &burst(e, popup, "achivementsclaimAnimation", "coin", 1.2);
    a.XP_achivementsclaimAnimation = &burst(e, popup, "XP_achivementsclaimAnimation", "star", 1.2);
    GameObject& sound = e.create("achievement coinsound", &host);
    a.coinsound = &sound.add<AudioSource>("coin");
    a.coinstext = coins;
    popup.set_active(false);
    return a;
}

DailyBonus& daily_bonus_component(Engine& e, GameObject& host) {
    auto existing = e.find_components<DailyBonus>();
    if (!existing.empty()) return *existing.front();
    return host.add<DailyBonus>();
}

void build_daily_bonus(Engine& e, GameObject& canvas, DailyBonus& db, Text* coins) {
    Shell sh = shell(e, canvas, kDailyBonusPopup, {0, 0, 0}, {980, 1480}, loc::kDailyTitle, {0, 605, 0}, {430, 680, 0});
    GameObject& popup = *sh.popup;
    popup.set_local_position(0, 2683);
    label(e, popup, "dailybonus hint", loc::kDailyMessage, {0, 500, 0}, {860, 70}, 40, {0.35f, 0.38f, 0.48f, 1}, false);
    for (int d = 1; d <= 7; ++d) {
        const bool last = d == 7;
        const float x = last ? 0.f : -300.f + 300.f * static_cast<float>((d - 1) % 3);
        const float y = last ? -420.f : ((d - 1) / 3 == 0 ? 230.f : -110.f);
        const Vec2 size = last ? Vec2{880, 260} : Vec2{270, 310};
        const std::string name = "Day" + std::to_string(d);
        Button& b = button(e, popup, name, last ? "button_red" : "button_blue", {x, y, 0}, size);
        b.interactable = false;
        b.on_click.add([&db] { db.CollectDailyBonus(); });
        GameObject& o = b.object();
        label(e, o, name + " day", loc::kDailyDay, {last ? -250.f : 0.f, last ? 40.f : 105.f, 0}, {240, 70}, 50, kWhite,
              true, {{"day", std::to_string(d)}});
        image(e, o, name + " picture", last ? "gift" : "coin", {last ? 60.f : 0.f, last ? 0.f : 5.f, 0},
              last ? Vec2{200, 200} : Vec2{120, 120});
        text(e, o, name + " coins", std::to_string(DailyBonus::kDayCoins[static_cast<std::size_t>(d - 1)]),
             {last ? 270.f : 0.f, last ? 0.f : -100.f, 0}, {220, 70}, 52, kGold);
        db.days[static_cast<std::size_t>(d - 1)] = &b;
        if (!last)
            db.dayanims[static_cast<std::size_t>(d - 1)] = &burst(e, o, name + " anim", "coin", 1.0, 120, 64);
    }
    sh.close->get<Button>()->on_click.add([&popup] { popup.set_active(false); });
    db.DailyBonusPopup = &popup;
    popup.set_active(false);

    // The seventh day's box: tap it to open, coins fly, and it clears away.
    GameObject& box_layer = full_screen(e, canvas, kSeventhDayBox);
    blocker(e, box_layer);
    box_layer.child(0)->get<Image>()->color = {0.02f, 0.03f, 0.08f, 0.82f};
    for (const char* rays : {RotatingAnimation::kLeft, RotatingAnimation::kRight}) {
        GameObject& r = image(e, box_layer, rays, ludo_art::kLightRays, {0, 120, 0}, {1100, 1100},
                              {1, 0.9f, 0.45f, rays == std::string(RotatingAnimation::kLeft) ? 0.55f : 0.35f});
        r.add<RotatingAnimation>();
    }
    label(e, box_layer, "seventh day heading", loc::kDailyMegaBonus, {0, 760, 0}, {900, 120}, 80, kGold);
    GameObject& box = image(e, box_layer, "openboxgm", "gift", {0, 120, 0}, {460, 460});
    box.get<Image>()->raycast_target = true;
    auto& box_anim = box.add<Animator>();
    box_anim.states = {{"closed", 1.2, true, "", {"gift"}, 0.05f}, {"open", 0.8, false, "", {ludo_art::kOpenGift}, 0.1f}};
    box_anim.transitions = {{"", AnimationTransitionScript::kBoxTrigger, "", true, "open"}};
    box_anim.default_state = "closed";
    auto& opener = box_layer.add<AnimationTransitionScript>();
    opener.openboxgm = &box;
    opener.dailybonus = &db;
    Button& open = box.add<Button>();
    open.on_click.add([&opener] { opener.openbox(); });
    label(e, box_layer, "seventh day hint", loc::kDailyTapBox, {0, -260, 0}, {800, 80}, 52, kWhite);
    GameObject& coins_fly = burst(e, box_layer, AnimationTransitionScript::kCoinCollection, "coin", 1.2, 300, 130);
    auto& clear = coins_fly.add<AnimationTransitionScript>();
    clear.dailybonuseventhday = &box_layer;
    opener.coincollection = &coins_fly;
    GameObject& sparkle = burst(e, coins_fly, "coin collection sparkle", "star", 1.2, 420, 70);
    auto& particle = coins_fly.add<OnAnimationEnable>();
    particle.coincollectionparticle = &sparkle;
    db.SeventhdayAnimation = &box_layer;
    box_layer.set_active(false);

    // The low-coin prompt.
    Shell refill_shell =
        shell(e, canvas, kCoinRefillPopup, {0, 0, 0}, {900, 1000}, loc::kRefillTitle, {0, 390, 0}, {390, 455, 0});
    GameObject& refill = *refill_shell.popup;
    refill_shell.close->get<Button>()->on_click.add([&db] { db.coinFillPopupClose(0); });
    image(e, refill, "coinRefil coins", "coin", {0, 170, 0}, {170, 170});
    label(e, refill, "coinRefil text", loc::kRefillFreeCoins, {0, -40, 0}, {760, 180}, 44, kInk, false);
    Button& ok = button(e, refill, "coinFillPopupClose", "button_green", {0, -300, 0}, {360, 130});
    label(e, ok.object(), "coinFillPopupClose text", loc::kCommonOk, {0, 3, 0}, {324, 104}, 54, kWhite);
    ok.on_click.add([&db] { db.coinFillPopupClose(0); });
    db.coinRefilPopup = &refill;
    refill.set_active(false);

    db.coinstext = coins;
}

// A small red badge in a button's corner.
Text& badge(Engine& e, GameObject& on, const std::string& name, const std::string& text_name) {
    GameObject& b = image(e, on, name, "button_round", {on.size.x / 2 - 20, on.size.y / 2 - 12, 0}, {64, 64},
                          {0.95f, 0.22f, 0.22f, 1});
    Text& t = text(e, b, text_name, "", {0, 2, 0}, {56, 50}, 34, kWhite);
    b.set_active(false);
    return t;
}

}  // namespace

void build_menu_rewards(Engine& e, GameObject& canvas) {
    GameObject& host = named(e, canvas, "rewards");
    GameObject* coins_label = e.find_any("coins");
    Text* coins = coins_label ? coins_label->get<Text>() : nullptr;

    DailyBonus& db = daily_bonus_component(e, host);
    build_daily_bonus(e, canvas, db, coins);
    Achievements& achievements = build_achievements(e, canvas, host, coins);
    // A claim that pays experience moves the level display at once.
    if (auto levels = e.find_components<PlayerExperience>(); !levels.empty()) {
        platform::Ref<PlayerExperience> xp{levels.front()};
        achievements.expscript = [xp]() mutable {
            if (auto* p = xp.get()) p->ExperiencePointAndLevelFunction();
        };
    }

    GameObject* main_menu = e.find_any("main_menu");
    db.mainmenu_obj = main_menu;
    if (auto lobbies = e.find_components<localmultiplayerload>(); !lobbies.empty()) {
        localmultiplayerload* lobby = lobbies.front();
        db.lml = lobby;
        for (GameObject* p : {achievements.achievementspopup.get(), db.DailyBonusPopup.get()}) {
            bool listed = false;
            for (const auto& r : lobby->popups) listed = listed || r.get() == p;
            if (p && !listed) lobby->popups.emplace_back(p);
        }
    }
    dim_with_lobby(*db.DailyBonusPopup, db.DailyBonusPopup.get());
    dim_with_lobby(*achievements.achievementspopup, db.DailyBonusPopup.get());
    for (auto* msr : e.find_components<menusetresolution>()) {
        if (!msr->DB) msr->DB = &db;
        // The menu's coin source, which the start-up mutes when "Sound" is 0.
        if (!db.coincollect) db.coincollect = msr->coinsfx;
    }

    // The menu's two tiles: the panel and today's mini-game.
    if (GameObject* tile = e.find_any("achievements button"))
        if (Button* b = tile->get<Button>()) b->on_click.add([&achievements] { achievements.AchievementButton(0); });
    GameObject* minigame_tile = e.find_any("minigame button");
    // With the lobby in the scene its PlayMiniGame serves the tile, notice and shake included.
    const bool lobby_plays = !e.find_components<localmultiplayerload>().empty();
    if (minigame_tile) db.MiniGameButton = minigame_tile->get<Button>();
    if (minigame_tile && !lobby_plays) {
        Button* b = minigame_tile->get<Button>();
        GameObject& later = image(e, *minigame_tile, "comebcakanotherday", "panel_red", {0, 120, 0}, {520, 96});
        label(e, later, "comebcakanotherday text", loc::kMenuComeBackTomorrow, {0, 2, 0}, {480, 70}, 40, kWhite);
        later.set_active(false);
        if (b)
            b->on_click.add([&db, &later] {
                if (!db.noMiniGame) {
                    engine().load_scene(kMiniGameScene);
                    return;
                }
                later.set_active(true);
                Ref<GameObject> note(&later);
                db.invoke("stopnogameanimation", 1.5, [note] {
                    if (GameObject* n = note.get()) n->set_active(false);
                });
            });
    }

    // The badges follow the main menu.
    GameObject& badges = named(e, main_menu ? *main_menu : canvas, "Notific_achievement_minigame");
    auto& notes = badges.add<Notific_achievement_minigame>();
    notes.achivemnt = &achievements;
    notes.db = &db;
    for (auto& b : achievements.claim_buttons) notes.claimBtns.push_back(b);
    if (GameObject* tile = e.find_any("achievements button")) {
        Text& count = badge(e, *tile, "achievement_notificBtn", "achievement_notific_Text");
        notes.achievement_notificBtn = count.object().parent();
        notes.achievement_notific_Text = &count;
    }
    if (minigame_tile) {
        Text& mark = badge(e, *minigame_tile, "minigame_notificBtn", "minigame_notific_Text");
        mark.text = "!";
        notes.minigame_notificBtn = mark.object().parent();
    }
}

}  // namespace scenes
