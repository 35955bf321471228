/*
 * Fills the reward popups' shells with rows, buttons, bursts and labels, then hands the pieces to
 * the components that run them: Achievements, DailyBonus, StoreNotice and
 * Notific_achievement_minigame. build_menu_rewards drives it all; it builds the daily bonus and
 * the achievements panel through their own helpers and then adds the tiles and badges. Both
 * helpers get the same coin Text, the top bar's, so a claim and a daily bonus write to one count.
 * The shells, the profile, the lobby controller and the daily bonus must exist before the call,
 * since their pointers are used without a check. Click handlers hold references to components in
 * the scene, never to the MenuScene they came from.
 */
#include "scenes/menu/menu_rewards.h"

#include <array>
#include <string>

#include "art/cups.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "game/menu/localmultiplayerload.h"
#include "game/menu/menusetresolution.h"
#include "game/menu/onelabledscript.h"
#include "game/profile/PlayerExperience.h"
#include "game/profile/playerprefandintialstartup.h"
#include "game/rewards/Achievements.h"
#include "game/rewards/AnimationTransitionScript.h"
#include "game/rewards/DailyBonus.h"
#include "game/rewards/Notific_achievement_minigame.h"
#include "game/rewards/OnAnimationEnable.h"
#include "game/rewards/RotatingAnimation.h"
#include "game/rewards/StoreNotice.h"
#include "platform/media/audio.h"
#include "platform/ui/animator.h"
#include "platform/ui/ui.h"
#include "scenes/kit/kit.h"
#include "scenes/menu/reward_effects.h"

namespace scenes {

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


// The softer ink of the small print: the achievements' hint lines and the line under the daily
// bonus heading.
const Color kHintInk{0.35f, 0.38f, 0.48f, 1};

// Most of these labels wait hidden until they are needed: they show the
// stored language from the start.
LocalizedText& label_now(Engine& e, GameObject& parent, const std::string& name, const char* key, Vec3 at,
                         const loc::LabelStyle& style) {
    LocalizedText& l = kit::label(e, parent, name, key, at, style);
    l.refresh();
    return l;
}

// One of the menu's popup shells laid out for its content: the panel, the
// heading and the close button it made move to where this screen wants
// them. A notice, which the lobby's layer does not dim, gets a blocker of
// its own, drawn first.
GameObject& lay_out_shell(Engine& e, GameObject& popup, Vec3 panel_at, Vec2 panel_size) {
    // build_lobby_popups gives onelabledscript to achievementspopup and DailyBonus but not to
    // coinRefilPopup, so of the three shells laid out here just the low-coin prompt gets a
    // blocker. As first sibling it stays behind the panel that make_shell already put there.
    if (!popup.get<onelabledscript>()) kit::blocker(e, popup, kDim, 400).set_as_first_sibling();
    // The children are found by the names make_shell gave them, and the results are used
    // unchecked. The shell must therefore have been made with both a heading and a close button; a
    // bare shell has none of these children.
    GameObject& panel = *popup.find_child("panel");
    panel.set_local_position(panel_at);
    panel.size = panel_size;
    // The heading and the close button are placed from the panel, so its new position and size
    // have to be set before these calls.
    kit::put_on_band(*popup.find_child(popup.name() + " heading"), panel);
    GameObject& close = *popup.find_child(popup.name() + " close");
    close.set_local_position(kit::close_corner(panel));
    return close;
}

// Builds one row per entry of the achievements table and stores the row's claim button at the same
// index in the component. The component goes on host and not on the popup, so hiding the popup
// does not deactivate it. The returned reference is used by build_menu_rewards for the tile, the
// badge and the experience callback.
Achievements& build_achievements(Engine& e, GameObject& popup, GameObject& host, Text* coins) {
    GameObject& close = lay_out_shell(e, popup, {0, -40, 0}, {1010, 2080});
    auto& a = host.add<Achievements>();
    a.achievementspopup = &popup;
    close.get<Button>()->on_click.add([&a] { a.achievementsclosed(); });
    const auto& table = profile::achievements();
    // Row i takes its texts from kTitles[i] and kHints[i], so the two arrays must keep the table's
    // order. Rows are 96 apart: the first is at 755 and the nineteenth, i = 18, at 755 - 1728 =
    // -973. That stays above the panel's bottom edge at -40 - 1040 = -1080; another row or a
    // taller step has to be checked against it.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const profile::Achievement& row = table[i];
        const std::string button = row.button;
        const float y = 755.f - static_cast<float>(i) * 96.f;
        // Rows with an even index get a faint blue stripe, the odd ones a fully transparent one,
        // which still serves as the parent of the row's parts.
        GameObject& line = kit::image(e, popup, button, "white", {0, y, 0}, {930, 88},
                                      i % 2 ? Color{1, 1, 1, 0.0f} : Color{0.2f, 0.4f, 0.9f, 0.08f});
        kit::image(e, line, button + " icon", row.kind == profile::AchievementKind::counter ? "trophy" : "star",
                   {-420, 0, 0}, {66, 66});
        // The title takes one line; what it asks for may take two (the long
        // scripts wrap rather than shrink), reaching under the reward's icon.
        label_now(e, line, button + " title", kTitles[i], {-140, 21, 0}, {{480, 42}, 32, kInk, true, Align::left});
        label_now(e, line, button + " hint", kHints[i], {-125, -19, 0}, {{510, 52}, 24, kHintInk, false, Align::left});
        kit::image(e, line, button + " reward icon", row.experience ? "star" : "coin", {158, 0, 0}, {50, 50});
        // Three cases: a counter that pays experience shows "XP" instead of a number, any other
        // counter shows the reward of its first tier, and the rest show their fixed reward.
        // tiers.front() is read for counters that pay coins, so such a row needs at least one
        // tier.
        const std::string amount = row.experience && row.kind == profile::AchievementKind::counter
                                       ? std::string("XP")
                                       : std::to_string(row.kind == profile::AchievementKind::counter ? row.tiers.front()
                                                                                                    : row.fixed_reward);
        // A row with a non-empty reward_text names its Text after it and hands it to the
        // component. The other rows get a name made from the button's, and their slot in
        // reward_texts is left as it was.
        Text& reward = kit::text(e, line, row.reward_text[0] ? row.reward_text : button + " amount", amount,
                                 {243, 0, 0}, {104, 50}, {34, kInk, true, Align::left, TextKind::plain});
        if (row.reward_text[0]) a.reward_texts[i] = &reward;
        // The button's name is the row's claim string, and one handler without an index serves all
        // rows. Keep the name and the slot in claim_buttons in step with the table when rows
        // change.
        Button& claim = kit::button(e, line, row.claim, "button_green", {375, 0, 0}, {170, 70});
        label_now(e, claim.object(), std::string(row.claim) + " text", loc::kAchievementsClaim, {0, 3, 0},
                  {{153, 56}, 34, kWhite, true, Align::center});
        // Claiming starts locked for every row; the component holds the buttons through
        // claim_buttons.
        claim.interactable = false;
        claim.on_click.add([&a] { a.CliamAchievement(); });
        a.claim_buttons[i] = &claim;
    }
    // One burst of coins and one of stars, matching the two reward icons used in the rows. As
    // children of the popup they can be seen only while it is active.
    a.achivementsclaimAnimation = &reward_burst(e, popup, "achivementsclaimAnimation", "coin", 1.2);
    a.XP_achivementsclaimAnimation = &reward_burst(e, popup, "XP_achivementsclaimAnimation", "star", 1.2);
    // The sound's object hangs on host, not on the popup, so closing the panel does not deactivate
    // its source.
    GameObject& sound = e.create("achievement coinsound", &host);
    a.coinsound = &sound.add<AudioSource>("coin");
    a.coinstext = coins;
    popup.set_active(false);
    return a;
}

// Builds three things that share one DailyBonus: the week's popup, the seventh day's box and the
// low-coin prompt. All three are left hidden, and db gets a pointer to each.
void build_daily_bonus(Engine& e, MenuScene& m, DailyBonus& db, Text* coins) {
    GameObject& popup = *m.popup(kDailyBonusPopup);
    GameObject& close = lay_out_shell(e, popup, {0, 0, 0}, {980, 1480});
    // Moves the whole popup; the panel and the days are its children, so their coordinates stay
    // relative to it.
    popup.set_local_position(0, 2683);
    label_now(e, popup, "dailybonus hint", loc::kDailyMessage, {0, 500, 0}, {{860, 70}, 40, kHintInk, false, Align::center});
    // Days 1 to 6 fill a grid of three columns and two rows, and day 7 is a wide button below. For
    // example d = 5 gives column 4 % 3 = 1 and row 4 / 3 = 1, so x = 0 and y = -110. Array slots
    // are d - 1.
    for (int d = 1; d <= 7; ++d) {
        const bool last = d == 7;
        const float x = last ? 0.f : -300.f + 300.f * static_cast<float>((d - 1) % 3);
        const float y = last ? -420.f : ((d - 1) / 3 == 0 ? 230.f : -110.f);
        const Vec2 size = last ? Vec2{880, 260} : Vec2{270, 310};
        const std::string name = "Day" + std::to_string(d);
        Button& b = kit::button(e, popup, name, last ? "button_red" : "button_blue", {x, y, 0}, size);
        // Each day starts locked. The handler is the same for all seven and is not told the day,
        // so the choice of day rests with DailyBonus.
        b.interactable = false;
        b.on_click.add([&db] { db.CollectDailyBonus(); });
        GameObject& o = b.object();
        // Each day's caption stays inside its pill's drawn body, which is smaller than its rectangle.
        LocalizedText& day = kit::label(e, o, name + " day", loc::kDailyDay, {last ? -250.f : 0.f, last ? 40.f : 80.f, 0},
                                        {last ? Vec2{240, 70} : Vec2{200, 54}, last ? 50.f : 44.f, kWhite, true,
                                         Align::center});
        // The number has to be in values before the refresh that writes the caption, which is why
        // this label is not made with label_now.
        day.values = {{"day", std::to_string(d)}};
        day.refresh();
        kit::image(e, o, name + " picture", last ? "gift" : "coin", {last ? 60.f : 0.f, last ? 0.f : -2.f, 0},
                   last ? Vec2{200, 200} : Vec2{110, 110});
        kit::text(e, o, name + " coins", std::to_string(DailyBonus::kDayCoins[static_cast<std::size_t>(d - 1)]),
                  {last ? 270.f : 0.f, last ? 0.f : -88.f, 0}, last ? Vec2{220, 70} : Vec2{200, 56},
                  {last ? 52.f : 48.f, kGold, true, Align::center, TextKind::plain});
        db.days[static_cast<std::size_t>(d - 1)] = &b;
        // Day 7 gets no burst on its button and its dayanims slot stays untouched; its coins fly
        // from the box layer built below.
        if (!last)
            db.dayanims[static_cast<std::size_t>(d - 1)] = &reward_burst(e, o, name + " anim", "coin", 1.0, 120, 64);
    }
    close.get<Button>()->on_click.add([&popup] { popup.set_active(false); });
    db.DailyBonusPopup = &popup;
    popup.set_active(false);

    // The seventh day's box: tap it to open, coins fly, and it clears away.
    GameObject& box_layer = kit::popup_shell(e, *m.canvas, kSeventhDayBox);
    // Made before the layer's other children, so it is drawn behind the rays, the box and the
    // labels.
    kit::blocker(e, box_layer, {0.02f, 0.03f, 0.08f, 0.82f}, 400);
    // The same picture twice at the same place. The two objects differ in name and in strength,
    // 0.55 for the left and 0.35 for the right; the name is compared as a string, not as a
    // pointer.
    for (const char* rays : {RotatingAnimation::kLeft, RotatingAnimation::kRight}) {
        kit::image(e, box_layer, rays, ludo_art::kLightRays, {0, 120, 0}, {1100, 1100},
                   {1, 0.9f, 0.45f, rays == std::string(RotatingAnimation::kLeft) ? 0.55f : 0.35f})
            .add<RotatingAnimation>();
    }
    label_now(e, box_layer, "seventh day heading", loc::kDailyMegaBonus, {0, 760, 0}, {{900, 120}, 80, kGold, true, Align::center});
    GameObject& box = kit::image(e, box_layer, "openboxgm", "gift", {0, 120, 0}, {460, 460}, kWhite, true);
    auto& box_anim = box.add<Animator>();
    // The animator begins in "closed", which shows the gift, and the kBoxTrigger transition leads
    // to "open", which shows the opened one. The state names here, in the transition and in
    // default_state must agree.
    box_anim.states = {{"closed", 1.2, true, "", {"gift"}, 0.05f}, {"open", 0.8, false, "", {ludo_art::kOpenGift}, 0.1f}};
    box_anim.transitions = {{"", AnimationTransitionScript::kBoxTrigger, "", true, "open"}};
    box_anim.default_state = "closed";
    // AnimationTransitionScript is used twice with different fields set. This one, on the layer,
    // knows the box, the daily bonus and the coins; the one on the flying coins knows just the
    // layer it belongs to.
    auto& opener = box_layer.add<AnimationTransitionScript>();
    opener.openboxgm = &box;
    opener.dailybonus = &db;
    box.add<Button>().on_click.add([&opener] { opener.openbox(); });
    label_now(e, box_layer, "seventh day hint", loc::kDailyTapBox, {0, -260, 0}, {{800, 80}, 52, kWhite, true, Align::center});
    GameObject& coins_fly = reward_burst(e, box_layer, AnimationTransitionScript::kCoinCollection, "coin", 1.2, 300, 130);
    auto& clear = coins_fly.add<AnimationTransitionScript>();
    clear.dailybonuseventhday = &box_layer;
    opener.coincollection = &coins_fly;
    // The sparkle is a child of the flying coins, so it cannot be seen unless they are active.
    GameObject& sparkle = reward_burst(e, coins_fly, "coin collection sparkle", "star", 1.2, 420, 70);
    auto& particle = coins_fly.add<OnAnimationEnable>();
    particle.coincollectionparticle = &sparkle;
    db.SeventhdayAnimation = &box_layer;
    box_layer.set_active(false);

    // The low-coin prompt.
    GameObject& refill = *m.popup(kCoinRefillPopup);
    // lay_out_shell returns the close button, which calls the same function with the same argument
    // as the OK button below. Both ways out of the prompt thus behave alike.
    lay_out_shell(e, refill, {0, 0, 0}, {900, 1000})
        .get<Button>()
        ->on_click.add([&db] { db.coinFillPopupClose(0); });
    kit::image(e, refill, "coinRefil coins", "coin", {0, 170, 0}, {170, 170});
    label_now(e, refill, "coinRefil text", loc::kRefillFreeCoins, {0, -40, 0}, {{760, 180}, 44, kInk, false, Align::center});
    Button& ok = kit::button(e, refill, "coinFillPopupClose", "button_green", {0, -300, 0}, {360, 130});
    label_now(e, ok.object(), "coinFillPopupClose text", loc::kCommonOk, {0, 3, 0}, {{324, 104}, 54, kWhite, true, Align::center});
    ok.on_click.add([&db] { db.coinFillPopupClose(0); });
    db.coinRefilPopup = &refill;
    refill.set_active(false);

    db.coinstext = coins;
}

// A small red badge in a button's corner.
Text& badge(Engine& e, GameObject& on, const std::string& name, const std::string& text_name) {
    // Sits just inside the top right corner: on a 390 by 130 tile that is x = 195 - 20 = 175 and y
    // = 65 - 12 = 53.
    GameObject& b = kit::image(e, on, name, "button_round", {on.size.x / 2 - 20, on.size.y / 2 - 12, 0}, {64, 64},
                               {0.95f, 0.22f, 0.22f, 1});
    Text& t = kit::text(e, b, text_name, "", {0, 2, 0}, {56, 50}, {34, kWhite, true, Align::center, TextKind::plain});
    // The round picture is hidden, not the text in it. Callers get the text and reach the badge as
    // its parent, which is the object to switch on.
    b.set_active(false);
    return t;
}

// A strip that says one thing over the screen for a moment; it takes no tap.
GameObject& toast(Engine& e, GameObject& parent, const std::string& name, const char* key, float y) {
    GameObject& strip = kit::image(e, parent, name, "button_red", {0, y, 0}, {940, 150});
    label_now(e, strip, name + " text", key, {0, 3, 0}, {{880, 120}, 50, kWhite, true, Align::center});
    strip.set_active(false);
    return strip;
}

}  // namespace

// Has to run after build_menu_profile, which puts PlayerExperience beside the profile, and after
// wire_lobby, which sets m.lml. Called earlier, it would copy an unset controller and find no
// level display to update.
void build_menu_rewards(Engine& e, MenuScene& m) {
    GameObject& host = e.create("rewards", m.canvas);
    // The top bar's coin count, which the profile shows.
    Text* coins = m.profile->coins_earned.get();

    // The store's word to the player: a payment it refused, a run it cannot keep.
    auto& notices = e.create("store notices", m.canvas).add<StoreNotice>();
    // The strips are 150 high and 180 apart, so both can be on screen together: this one ends at
    // 715 and the other begins at 745.
    notices.notsaved = &toast(e, notices.object(), StoreNotice::kNotSaved, loc::kCommonNotSaved, 640);
    notices.notkept = &toast(e, notices.object(), StoreNotice::kNotKept, loc::kCommonProgressNotSaved, 820);

    DailyBonus& db = *m.daily_bonus;
    build_daily_bonus(e, m, db, coins);
    Achievements& achievements = build_achievements(e, *m.popup(kAchievementsPopup), host, coins);
    // A claim that pays experience moves the level display at once (the
    // profile's builder put the levels beside the profile).
    if (auto* levels = m.profile->object().get<PlayerExperience>()) {
        // The callback holds a Ref and asks it again at every claim, so it does nothing once the
        // level display is gone. With no PlayerExperience on the profile, expscript is left unset.
        Ref<PlayerExperience> xp{levels};
        achievements.expscript = [xp] {
            if (auto* p = xp.get()) p->ExperiencePointAndLevelFunction();
        };
    }

    db.mainmenu_obj = m.main_menu;
    db.lml = m.lml;
    // The menu's coin source, which the start-up mutes when "Sound" is 0.
    db.coincollect = m.msr->coinsfx;

    // The menu's two tiles: the panel and today's mini-game (which the lobby plays).
    GameObject* achievements_tile = m.achievements_tile;
    GameObject* minigame_tile = m.minigame_tile;
    // Both tiles are optional here. Without one, its handler or button and its badge are left out,
    // and the rest is still built.
    if (achievements_tile)
        achievements_tile->get<Button>()->on_click.add([&achievements] { achievements.AchievementButton(0); });
    if (minigame_tile) db.MiniGameButton = minigame_tile->get<Button>();

    // The badges follow the main menu.
    auto& notes = e.create("Notific_achievement_minigame", m.main_menu).add<Notific_achievement_minigame>();
    notes.achivemnt = &achievements;
    notes.db = &db;
    // Passes the claim buttons on in table order, so index i in claimBtns is the same achievement
    // as in claim_buttons.
    for (auto& b : achievements.claim_buttons) notes.claimBtns.push_back(b);
    if (achievements_tile) {
        Text& count = badge(e, *achievements_tile, "achievement_notificBtn", "achievement_notific_Text");
        // The badge object and its text are handed over separately: one to show or hide, the other
        // to hold the count, which starts empty.
        notes.achievement_notificBtn = count.object().parent();
        notes.achievement_notific_Text = &count;
    }
    if (minigame_tile) {
        Text& mark = badge(e, *minigame_tile, "minigame_notificBtn", "minigame_notific_Text");
        // This badge has a fixed mark instead of a count, so just its object is handed over.
        mark.text = "!";
        notes.minigame_notificBtn = mark.object().parent();
    }
}

}  // namespace scenes
