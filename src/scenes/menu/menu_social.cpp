#include "scenes/menu/menu_social.h"

#include <array>
#include <string>
#include <tuple>

#include "game/ads/VideoAddButtonEnableDisable.h"
#include "game/ads/adcolony.h"
#include "game/ads/admob.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "game/menu/FriendsPopupSignIn.h"
#include "game/menu/menusetresolution.h"
#include "game/menu/onelabledscript.h"
#include "game/profile/playerprefandintialstartup.h"
#include "game/social/CustomisedDataToTheDb.h"
#include "game/social/FacebookScript.h"
#include "game/social/LeaderboardScreen.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "scenes/kit/kit.h"
#include "scenes/menu/menu_friends_channel.h"
#include "scenes/menu/views/friend_rows_window.h"
#include "platform/ui/text_shaping.h"

namespace scenes {

using namespace platform;
namespace loc = localisation;

namespace {

const Color kSoftInk{0.38f, 0.42f, 0.52f, 1};
const Color kOwnInk{0.3f, 0.18f, 0.0f, 1};
constexpr float kAdRowY = -965;
constexpr int kBoardRows = static_cast<int>(profile::kBoardRows);
// How far the panel slides from one board to the other.
constexpr float kBoardGap = 1137;

struct PopupLook {
    Vec2 panel;
    float panel_y;
    const char* heading;  // label key
    const char* close;    // the shell's close button
};

// One of the menu's popup shells in this screen's look: its panel takes the
// look's size and place, its heading gives way to this screen's on the
// panel's band, and its close button moves to the band's end over the content.
void lay_out_shell(Engine& e, GameObject& popup, const PopupLook& look) {
    GameObject& panel = *popup.find_child("panel");
    panel.size = look.panel;
    panel.set_local_position(0, look.panel_y);
    const std::string heading = popup.name() + " heading";
    if (GameObject* old = popup.find_child(heading)) e.destroy(*old);
    kit::band_heading(e, popup, heading, look.heading, panel);
    GameObject& close = *popup.find_child(look.close);
    close.set_local_position(kit::close_corner(panel));
    close.set_as_last_sibling();
    popup.set_active(false);
}

// ---- ads

void build_ads(Engine& e, MenuScene& m) {
    // The popup after a rewarded view is the lobby's to fill and to pay.
    GameObject& reward = *m.popup(kRewardPopup);

    // The rewarded-video button of the menu.
    GameObject& ad_button = *m.msr->ad_button;
    // The bottom banner takes the lowest band of the screen.
    ad_button.set_local_position(ad_button.local_position().x, kAdRowY);
    auto& video_button = ad_button.add<VideoAddButtonEnableDisable>();
    Text& state = kit::text(e, ad_button, "chk_text", admob::videoString, {0, -90, 0}, {300, 40},
                            {24, kSoftInk, false, Align::center, TextKind::plain});
    // The state word is for tools (`inspect`), not for players.
    state.set_enabled(false);
    video_button.chk_text = &state;
    video_button.rewardvideopopup = &reward;
    ad_button.get<Button>()->on_click.add([&video_button] { video_button.ad_showbtn(); });

    // The video network's ad, shown from its own button once one is ready.
    GameObject& holder = *m.main_menu;
    auto& colony = e.create("adcolony", &holder).add<adcolony>();
    m.video_ad = &colony;
    Button& show =
        kit::captioned_line(e, holder, "showTheAd", "button_red", {330, kAdRowY, 0}, {340, 130}, loc::kRefillWatchVideo, 44);
    show.interactable = false;
    colony.show_button = &show;
    show.on_click.add([&colony] { colony.showTheAd(); });
}

// ---- social sign-in and the friends popup

// The social component of this visit of the menu: a copy kept from an
// earlier visit is not this scene's.
FacebookScript& scene_social(Engine& e) {
    for (FacebookScript* c : e.find_components<FacebookScript>())
        if (!c->object().kept_across_loads()) return *c;
    return e.create(FacebookScript::kObjectName).add<FacebookScript>();
}

void build_friend_row_template(Engine& e, GameObject& parent) {
    GameObject& row = e.create("friends_det", &parent);
    row.size = {300, 300};
    // First child: the picture; second: the name (a label with the button
    // that the online check enables); third: the challenge button, whose
    // second child holds the friend's id.
    kit::image(e, row, "friend picture", "avatar_default", {-560, 0, 0}, {300, 300});
    kit::text(e, row, "friend name", "", {-40, 0, 0}, {640, 140}, {88, kInk, true, Align::left, TextKind::plain})
        .object()
        .add<Button>()
        .interactable = false;
    Button& invite = kit::button(e, row, "challenge", "button_green", {560, 0, 0}, {440, 170});
    kit::label(e, invite.object(), "challenge_label", loc::kFriendsChallenge, {0, 6, 0},
               {{380, 110}, 64, kWhite, true, Align::center});
    kit::text(e, invite.object(), "friend id", "", {0, 0, 0}, {10, 10},
              {8, {0, 0, 0, 0}, false, Align::center, TextKind::plain});
    row.set_active(false);
}

void build_social(Engine& e, MenuScene& m) {
    FacebookScript& fb = scene_social(e);
    menusetresolution& msr = *m.msr;
    fb.ms = &msr;
    fb.pf = msr.pf;
    msr.fb_script = &fb.object();

    // The friends popup slides up from below.
    GameObject& popup = *m.popup(kFriendsPopup);
    lay_out_shell(e, popup, {{980, 1760}, 0, loc::kFriendsFacebook, "FriendListClose"});
    popup.set_local_position(0, -kCanvasHeight);
    GameObject& list = e.create("friend_list", &popup);
    list.size = {980, 1500};

    GameObject& scroll = e.create("frienlistscrollview", &list);
    scroll.size = {900, 1300};
    GameObject& pic = kit::image(e, scroll, "fb profile picture", "avatar_default", {-320, 560, 0}, {170, 170});
    Text& name = kit::text(e, scroll, "fb profile name", "", {90, 580, 0}, {560, 90},
                           {54, kInk, true, Align::left, TextKind::plain});
    kit::text(e, scroll, "fb profile hint", "Facebook", {90, 515, 0}, {560, 60},
              {36, kSoftInk, false, Align::left, TextKind::plain});
    kit::image(e, scroll, "friends divider", "white", {0, 440, 0}, {860, 4}, {0.8f, 0.83f, 0.9f, 1});
    GameObject& content = e.create("scrollviewcontent", &scroll);
    content.set_local_position(0, 70);
    content.set_local_scale(0.5f);
    GameObject& anchor = e.create("empty_gm", &content);
    anchor.set_local_position(400, 0);
    build_friend_row_template(e, list);
    auto& window = scroll.add<FriendRowsWindow>();
    window.content = &content;
    for (auto [arrow, at, turn, rows] :
         {std::tuple{"friends up", 380.f, -90.f, -1}, std::tuple{"friends down", -560.f, 90.f, 1}}) {
        Button& b = kit::button(e, scroll, arrow, "button_round", {410, at, 0}, {84, 84});
        kit::image(e, b.object(), std::string(arrow) + " glyph", "icon_back", {0, 0, 0}, {52, 52})
            .set_local_euler({0, 0, turn});
        const int step = rows;
        b.on_click.add([&window, step] { window.scroll(step); });
        (step < 0 ? window.up : window.down) = &b.object();
        b.object().set_active(false);
    }

    GameObject& prompt = e.create("friendlistfacebooklogin", &list);
    prompt.size = {900, 700};
    kit::label(e, prompt, "friends login prompt", loc::kFriendsLoginPrompt, {0, 200, 0},
               {{760, 220}, 56, kInk, false, Align::center});
    Button& login =
        kit::captioned_line(e, prompt, "LoginWithFB", "button_blue", {0, -60, 0}, {680, 150}, loc::kTitleLoginFacebook, 50);

    Button& invite =
        kit::captioned_line(e, popup, "Invite", "button_green", {-235, -740, 0}, {430, 140}, loc::kFriendsInvite, 48);
    Button& share =
        kit::captioned_line(e, popup, "FacebookShare", "button_blue", {235, -740, 0}, {430, 140}, loc::kCommonShare, 48);
    popup.set_active(false);

    fb.friendlistpopup = &popup;
    fb.friend_list = &list;
    fb.frienlistscrollview = &scroll;
    fb.scrollviewcontent = &content;
    fb.friendlistfacebooklogin = &prompt;
    auto& follows = popup.add<FriendsPopupSignIn>();
    follows.friendlistfacebooklogin = &prompt;
    follows.frienlistscrollview = &scroll;
    fb.empty_gm = &anchor;
    fb.friends_det = list.find_child("friends_det");
    fb.Profile_name = &name;
    fb.ProfilePicture = pic.get<Image>();
    fb.settingspopup = m.settings_popup;
    fb.profiledetailspopup = m.popup("addownerinfopopup_(profile)");
    if (FacebookScript::logged_in) {
        name.text = outside_text_for_display(store().get_string("ownername"));
        if (store().get_int("fbImgLocalSave") == 1 && !menusetresolution::FbImg_localSave.empty())
            pic.get<Image>()->sprite = menusetresolution::FbImg_localSave;
    }

    login.on_click.add([&fb] { fb.LoginWithFB(); });
    invite.on_click.add([&fb] { fb.Invite(); });
    share.on_click.add([&fb] { fb.FacebookShare(); });

    // The title's sign-in button.
    if (GameObject* title_button = msr.facebook.get())
        title_button->get<Button>()->on_click.add([&fb] { fb.LoginWithFB(); });

    // The settings popup: sign-in or sign-out, whichever applies.
    if (auto it = m.settings_labels.find("facebooklogin"); it != m.settings_labels.end() && it->second) {
        GameObject& login_row = *it->second->object().parent();
        login_row.get<Button>()->on_click.add([&fb] { fb.LoginWithFB(); });
        Button& logout = kit::captioned_line(e, *login_row.parent(), "LoginLogout", "button_red", login_row.local_position(),
                                   login_row.size, loc::kSettingsFacebookLogout, 50);
        logout.on_click.add([&fb] { fb.LoginWithFB(); });
        msr.fb_logout = &logout.object();
        auto& sw = e.create("fb_btn", m.settings_popup).add<fb_btn>();
        sw.fb_login = &login_row;
        sw.fb_logout = &logout.object();
    }

    // The menu's entry to the friends popup.
    kit::captioned_line(e, *m.scrollview, "get_friends", "button_blue", {0, -730, 0}, {780, 110}, loc::kFriendsFacebook, 46)
        .on_click.add([&fb] { fb.get_friends(); });

    // The friends channel: who is online, challenges sent and received.
    build_menu_friends_channel(e, m, fb);
}

// ---- the leaderboard popup: two boards side by side in one sliding panel

// One board, shown through `view` (the web client's).
void build_board(Engine& e, GameObject& data, const std::string& name, float x, profile::BoardView& view) {
    GameObject& board = e.create(name, &data);
    board.set_local_position(x, 0);
    board.size = {900, 1500};
    const loc::LabelStyle header{{0, 60}, 36, kSoftInk, true, Align::center};
    auto heading = [&](const std::string& suffix, const char* key, float at_x, float width) {
        loc::LabelStyle s = header;
        s.size.x = width;
        kit::label(e, board, name + suffix, key, {at_x, 640, 0}, s);
    };
    heading(" rank heading", loc::kLeaderboardRank, -350, 140);
    heading(" player heading", loc::kLeaderboardPlayer, -80, 300);
    heading(" wins heading", loc::kLeaderboardWins, 330, 180);
    for (int k = 0; k < kBoardRows; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        const float y = 550.f - 104.f * static_cast<float>(k);
        const std::string n = name + " row " + std::to_string(k);
        GameObject& row = e.create(n, &board);
        row.set_local_position(0, y);
        row.size = {880, 96};
        if (k % 2 == 0) kit::image(e, row, n + " band", "white", {0, 0, 0}, {880, 96}, {0.9f, 0.93f, 0.98f, 1});
        const Color medal = k == 0   ? Color{0.85f, 0.62f, 0.05f, 1}
                            : k == 1 ? Color{0.5f, 0.55f, 0.62f, 1}
                            : k == 2 ? Color{0.7f, 0.42f, 0.2f, 1}
                                     : kSoftInk;
        kit::text(e, row, n + " place", std::to_string(k + 1), {-350, 0, 0}, {90, 70},
                  {44, medal, true, Align::center, TextKind::plain});
        view.avatars[slot] = kit::image(e, row, n + " avatar", "avatar_default", {-250, 0, 0}, {84, 84}).get<Image>();
        // The social picture a row's fetch fills; the avatar shows it when there is one.
        Image& social = *kit::image(e, row, n + " social", "avatar_default", {-250, 0, 0}, {84, 84}).get<Image>();
        social.set_shown(false);
        view.social[slot] = &social;
        view.names[slot] =
            &kit::text(e, row, n + " name", "", {-20, 0, 0}, {360, 70}, {40, kInk, true, Align::left, TextKind::plain});
        view.won[slot] =
            &kit::text(e, row, n + " won", "", {330, 0, 0}, {180, 70}, {42, kInk, true, Align::center, TextKind::plain});
    }
    // The player's own line, under the ten rows.
    GameObject& own = e.create(name + " own", &board);
    own.set_local_position(0, -560);
    own.size = {880, 150};
    kit::image(e, own, name + " own band", "button_yellow", {0, 0, 0}, {900, 150});
    kit::label(e, own, name + " own heading", loc::kLeaderboardYourRank, {-280, 30, 0},
               {{300, 50}, 32, {0.35f, 0.22f, 0.02f, 1}, true, Align::center});
    view.rank = &kit::text(e, own, name + " own rank", "-", {-280, -24, 0}, {300, 70},
                           {54, kOwnInk, true, Align::center, TextKind::plain});
    view.own_avatar = kit::image(e, own, name + " own avatar", "avatar_default", {-40, 0, 0}, {110, 110}).get<Image>();
    view.total = &kit::text(e, own, name + " own total", "-", {300, 0, 0}, {240, 80},
                            {56, kOwnInk, true, Align::center, TextKind::plain});
}

void build_leaderboard(Engine& e, MenuScene& m) {
    // The scene's web client fills the boards (the profile's builder made it).
    CustomisedDataToTheDb& web = *m.web_client->get<CustomisedDataToTheDb>();
    GameObject& popup = *m.popup(kLeaderboardPopup);
    lay_out_shell(e, popup, {{1000, 1800}, 80, loc::kLeaderboardTitle, "leaderboardclose"});
    GameObject& data = e.create("leaderboarddata", &popup);
    data.set_local_position(0, -20);
    build_board(e, data, "vs computer board", 0, web.vs_computer.view);
    build_board(e, data, "online board", kBoardGap, web.online.view);
    struct Tab {
        const char* name;
        const char* key;
        float x;
    };
    std::array<Button*, 2> tabs{};
    std::array<GameObject*, 2> highlights{};
    const std::array<Tab, 2> kTabs{{{"showleaderboardVsComputer", loc::kLeaderboardVsComputer, -230},
                                    {"showleaderboardVsOnline", loc::kLeaderboardOnline, 230}}};
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        const Tab& t = kTabs[i];
        tabs[i] = &kit::button(e, popup, t.name, "button_grey", {t.x, 760, 0}, {440, 120});
        highlights[i] =
            &kit::image(e, tabs[i]->object(), std::string(t.name) + " highlight", "button_blue", {0, 0, 0}, {440, 120});
        kit::label(e, tabs[i]->object(), std::string(t.name) + "_label", t.key, {0, 4, 0},
                   {{380, 80}, 46, kWhite, true, Align::center});
    }
    highlights[1]->set_active(false);
    // The lobby's refresh opens the popup on the board against the computer.
    if (auto* refresh = popup.get<onelabledscript>()) {
        refresh->leaderboarddata = &data;
        refresh->leaderboardpopupvscomputerhighlight = highlights[0];
        refresh->leaderboardpopupvsOnlinehighlight = highlights[1];
    }
    popup.set_active(false);

    // On an object that is always there, so the boards refresh when the menu starts.
    auto& screen = e.create("LeaderboardScreen", m.canvas).add<::LeaderboardScreen>();
    screen.leaderboard = &data;
    screen.leaderboardPopupVsComputerHighlight = highlights[0];
    screen.leaderboardPopupVsOnlineHighlight = highlights[1];
    screen.web = &web;
    tabs[0]->on_click.add([&screen] { screen.showleaderboardVsComputer(); });
    tabs[1]->on_click.add([&screen] { screen.showleaderboardVsOnline(); });
}

}  // namespace

void build_menu_social(Engine& e, MenuScene& m) {
    build_ads(e, m);
    build_social(e, m);
    build_leaderboard(e, m);
}

}  // namespace scenes
