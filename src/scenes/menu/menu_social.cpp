#include "scenes/menu/menu_social.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <string>

#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "game/menu/localmultiplayerload.h"
#include "game/menu/menusetresolution.h"
#include "platform/media/audio.h"
#include "platform/core/log.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "scenes/kit/palette.h"
#include "scenes/kit/kit.h"
#include "game/ads/AdMobBannerAd.h"
#include "game/social/CustomisedDataToTheDb.h"
#include "game/social/FacebookScript.h"
#include "game/social/LeaderboardScreen.h"
#include "game/ads/VideoAddButtonEnableDisable.h"
#include "game/ads/adcolony.h"
#include "game/ads/admob.h"
#include "game/profile/playerprefandintialstartup.h"

namespace scenes {

using kit::image;


using namespace platform;
namespace loc = localisation;

namespace {

const Color kSoftInk{0.38f, 0.42f, 0.52f, 1};
constexpr int kRewardCoins = 250;
constexpr float kAdRowY = -965;
constexpr int kBoardRows = static_cast<int>(profile::kBoardRows);
// How far the panel slides from one board to the other.
constexpr float kBoardGap = 1137;

GameObject& button(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                   Vec2 size) {
    GameObject& o = image(e, parent, name, sprite, at, size);
    o.get<Image>()->raycast_target = true;
    o.add<Button>();
    return o;
}

Text& text(Engine& e, GameObject& parent, const std::string& name, const std::string& value, Vec3 at, Vec2 size,
           float font_size, Color color = kInk, bool bold = false, Align align = Align::center) {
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

void label(Engine& e, GameObject& parent, const std::string& name, const char* key, Vec3 at, Vec2 size,
           float font_size, Color color = kWhite, bool bold = true) {
    loc::LabelStyle s;
    s.size = size;
    s.font_size = font_size;
    s.color = color;
    s.bold = bold;
    loc::make_localized_label(e, parent, name, key, s).object().set_local_position(at);
}

GameObject& labelled_button(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite,
                            Vec3 at, Vec2 size, const char* key, float font_size) {
    GameObject& b = button(e, parent, name, sprite, at, size);
    label(e, b, name + "_label", key, {0, 4, 0}, {size.x * 0.86f, font_size * 1.55f}, font_size);
    return b;
}

// An object of the scene being built; objects kept from an earlier visit are not reused.
GameObject* find_named(Engine& e, const std::string& name) {
    for (GameObject* root : e.roots()) {
        if (root->kept_across_loads() || root->destroyed()) continue;
        if (root->name() == name) return root;
        if (GameObject* o = root->find_descendant(name)) return o;
    }
    return nullptr;
}

struct PopupLook {
    Vec2 panel;
    float panel_y;
    const char* heading;  // label key
    float heading_y;
    const char* close;    // the close button's name, or null
    Vec3 close_at;
};

// The popup `name`: the menu's shell of that name when it made one (its panel
// takes this look, its own heading gives way to this one), else a new one.
GameObject& popup_shell(Engine& e, GameObject& canvas, const std::string& name, const PopupLook& look) {
    GameObject* popup = find_named(e, name);
    if (!popup) {
        popup = &e.create(name, &canvas);
        popup->size = {kCanvasWidth, kCanvasHeight};
    }
    // A popup without the lobby's refresh dims the menu itself.
    if (!popup->component_by_type("onelabledscript") && !popup->find_child("blocker")) {
        GameObject& blocker = image(e, *popup, "blocker", "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight}, kDim);
        blocker.get<Image>()->raycast_target = true;
        blocker.set_as_first_sibling();
    }
    GameObject* panel = popup->find_child("panel");
    if (!panel) {
        panel = &image(e, *popup, "panel", "popup", {0, 0, 0}, look.panel);
        panel->get<Image>()->raycast_target = true;
        if (popup->find_child("blocker")) panel->set_sibling_index(1);
    }
    panel->size = look.panel;
    panel->set_local_position(0, look.panel_y);
    if (GameObject* old = popup->find_child(name + " heading")) e.destroy(*old);
    label(e, *popup, name + " heading", look.heading, {0, look.heading_y, 0}, {look.panel.x * 0.76f, 100}, 60, kInk);
    if (look.close) {
        GameObject* close = popup->find_child(look.close);
        if (!close) {
            close = &button(e, *popup, look.close, "icon_close", look.close_at, {100, 100});
            close->get<Button>()->on_click.add([popup] { popup->set_active(false); });
        }
        close->set_local_position(look.close_at);
        close->set_as_last_sibling();
    }
    popup->set_active(false);
    return *popup;
}

// ---- ads

void build_ads(Engine& e, GameObject& canvas) {
    GameObject* manager = find_named(e, admob::kObjectName);
    if (!manager) manager = &e.create(admob::kObjectName);
    if (!manager->get<admob>()) manager->add<admob>();
    if (!manager->get<AdMobBannerAd>()) manager->add<AdMobBannerAd>();
    // The guest entry turns them on: no ad before the player is in the menu.
    manager->get<admob>()->set_enabled(false);
    manager->get<AdMobBannerAd>()->set_enabled(false);

    // The reward popup after a rewarded view. With the lobby in the scene the
    // lobby fills it and pays the view; only a menu without one gets a popup
    // and a payout of its own.
    const bool own_payout = e.find_components<localmultiplayerload>().empty();
    GameObject* lobby_reward = own_payout ? nullptr : find_named(e, kRewardPopup);
    GameObject& reward = lobby_reward ? *lobby_reward
                                      : popup_shell(e, canvas, kRewardPopup,
                                                    {{860, 980}, 0, loc::kRewardTitle, 415, nullptr, {}});
    GameObject* collect = nullptr;
    if (!lobby_reward) {
        image(e, reward, "reward coin", "coin", {0, 90, 0}, {240, 240});
        text(e, reward, "reward amount", "+" + std::to_string(kRewardCoins), {0, -110, 0}, {600, 110}, 84, kInk, true);
        collect = &labelled_button(e, reward, "collectrewardvideo", "button_green", {0, -320, 0}, {520, 150},
                                   loc::kCommonCollect, 56);
    }
    reward.set_active(false);

    // The rewarded-video button of the menu.
    GameObject* ad_button = find_named(e, "ad_button");
    if (!ad_button) ad_button = &labelled_button(e, canvas, "ad_button", "button_yellow", {-330, -1020, 0}, {340, 130},
                                                 loc::kMenuFreeCoins, 44);
    // The bottom banner takes the lowest band of the screen.
    ad_button->set_local_position(ad_button->local_position().x, kAdRowY);
    auto& video_button = ad_button->get<VideoAddButtonEnableDisable>() ? *ad_button->get<VideoAddButtonEnableDisable>()
                                                                        : ad_button->add<VideoAddButtonEnableDisable>();
    Text& state = text(e, *ad_button, "chk_text", admob::videoString, {0, -90, 0}, {300, 40}, 24, kSoftInk);
    // The state word is for tools (`inspect`), not for players.
    state.set_enabled(false);
    video_button.chk_text = &state;
    video_button.rewardvideopopup = &reward;
    if (auto* b = ad_button->get<Button>()) b->on_click.add([&video_button] { video_button.ad_showbtn(); });

    // The video network's ad, shown from its own button once one is ready.
    GameObject* main_menu = find_named(e, "main_menu");
    GameObject& holder = main_menu ? *main_menu : canvas;
    GameObject& video = e.create("adcolony", &holder);
    auto& colony = video.add<adcolony>();
    GameObject& show = labelled_button(e, holder, "showTheAd", "button_red", {330, kAdRowY, 0}, {340, 130},
                                       loc::kRefillWatchVideo, 44);
    show.get<Button>()->interactable = false;
    colony.show_button = show.get<Button>();
    show.get<Button>()->on_click.add([&colony] { colony.showTheAd(); });

    if (!collect) return;  // the lobby's collect asks for the next video (see the lobby's builder)
    collect->get<Button>()->on_click.add([&reward, &colony] {
        // The lobby's payout: 250 coins once per shown popup.
        Store& s = store();
        s.set_int("earned_coins", s.get_int("earned_coins") + kRewardCoins);
        if (s.get_int("earned_coins") > 9999 && !s.has("Lottery")) s.set_int("Lottery", 1);
        if (GameObject* coins = platform::find("coins"))
            if (auto* t = coins->get<Text>()) t->text = std::to_string(s.get_int("earned_coins"));
        if (GameObject* sfx = find_named(engine(), "coinsfx"))
            if (auto* a = sfx->get<AudioSource>()) a->play();
        reward.set_active(false);
        colony.rewarded();
    });
}

// ---- social sign-in and the friends popup

// Keeps the friend rows inside the popup's list: four at a time, the rest
// reached with the two arrows. It works only while the popup is open.
class FriendRowsWindow : public ComponentOf<FriendRowsWindow> {
public:
    LUDO_COMPONENT(FriendRowsWindow);
    static constexpr float kTop = 70;      // the content's place with the first row at the top
    static constexpr float kStep = 250;    // one row, in the list's units
    static constexpr int kVisible = 4;
    Ref<GameObject> content, up, down;

    void scroll(int rows) {
        if (GameObject* c = content.get()) c->set_local_position(0, c->local_position().y + kStep * static_cast<float>(rows));
    }

protected:
    void update() override {
        GameObject* c = content.get();
        if (!c) return;
        int rows = 0;
        for (auto& child : c->children())
            if (child->name() != "empty_gm" && !child->destroyed()) ++rows;
        const float lowest = kTop + kStep * static_cast<float>(std::max(0, rows - kVisible));
        const float y = std::clamp(c->local_position().y, kTop, lowest);
        if (y != c->local_position().y) c->set_local_position(0, y);
        for (auto [arrow, usable] : {std::pair{up.get(), y > kTop}, std::pair{down.get(), y < lowest}})
            if (arrow && arrow->active_self() != usable) arrow->set_active(usable);
        const float scale = c->local_scale().y;
        for (auto& child : c->children()) {
            if (child->name() == "empty_gm" || child->destroyed()) continue;
            const float at = y + scale * child->local_position().y;
            const bool inside = at <= kTop + 260 && at >= kTop + 260 - kStep * kVisible;
            if (child->active_self() != inside) child->set_active(inside);
        }
    }
};

void build_friend_row_template(Engine& e, GameObject& parent) {
    GameObject& row = e.create("friends_det", &parent);
    row.size = {300, 300};
    // First child: the picture; second: the name (a label with the challenge
    // button that the online check enables); third: the invite button,
    // whose second child holds the friend's id.
    GameObject& pic = image(e, row, "friend picture", "avatar_default", {-560, 0, 0}, {300, 300});
    (void)pic;
    GameObject& name = e.create("friend name", &row);
    name.set_local_position(-40, 0);
    name.size = {640, 140};
    auto& t = name.add<Text>(TextKind::plain);
    t.font_size = 88;
    t.bold = true;
    t.color = kInk;
    t.align = Align::left;
    name.add<Button>().interactable = false;
    GameObject& invite = button(e, row, "challenge", "button_green", {560, 0, 0}, {440, 170});
    label(e, invite, "challenge_label", loc::kFriendsChallenge, {0, 6, 0}, {380, 110}, 64);
    text(e, invite, "friend id", "", {0, 0, 0}, {10, 10}, 8, {0, 0, 0, 0});
    row.set_active(false);
}

void build_social(Engine& e, GameObject& canvas) {
    GameObject* fb_object = find_named(e, FacebookScript::kObjectName);
    if (!fb_object) fb_object = &e.create(FacebookScript::kObjectName);
    FacebookScript& fb = fb_object->get<FacebookScript>() ? *fb_object->get<FacebookScript>()
                                                          : fb_object->add<FacebookScript>();
    GameObject* msr_object = find_named(e, "menusetresolution");
    if (menusetresolution* msr = msr_object ? msr_object->get<menusetresolution>() : nullptr) {
        fb.ms = msr;
        fb.pf = msr->pf;
        msr->fb_script = fb_object;
    }

    // The friends popup slides up from below.
    GameObject& popup =
        popup_shell(e, canvas, kFriendsPopup, {{980, 1760}, 0, loc::kFriendsFacebook, 805, "FriendListClose", {440, 840, 0}});
    popup.set_local_position(0, -kCanvasHeight);
    GameObject& list = e.create("friend_list", &popup);
    list.size = {980, 1500};

    GameObject& scroll = e.create("frienlistscrollview", &list);
    scroll.size = {900, 1300};
    GameObject& pic = image(e, scroll, "fb profile picture", "avatar_default", {-320, 560, 0}, {170, 170});
    Text& name = text(e, scroll, "fb profile name", "", {90, 580, 0}, {560, 90}, 54, kInk, true, Align::left);
    text(e, scroll, "fb profile hint", "Facebook", {90, 515, 0}, {560, 60}, 36, kSoftInk, false, Align::left);
    image(e, scroll, "friends divider", "white", {0, 440, 0}, {860, 4}, {0.8f, 0.83f, 0.9f, 1});
    GameObject& content = e.create("scrollviewcontent", &scroll);
    content.set_local_position(0, 70);
    content.set_local_scale(0.5f);
    GameObject& anchor = e.create("empty_gm", &content);
    anchor.set_local_position(400, 0);
    build_friend_row_template(e, list);
    auto& window = scroll.add<FriendRowsWindow>();
    window.content = &content;
    for (auto [arrow, at, turn, rows] : {std::tuple{"friends up", 380.f, -90.f, -1}, std::tuple{"friends down", -560.f, 90.f, 1}}) {
        GameObject& b = button(e, scroll, arrow, "button_round", {410, at, 0}, {84, 84});
        image(e, b, std::string(arrow) + " glyph", "icon_back", {0, 0, 0}, {52, 52}).set_local_euler({0, 0, turn});
        const int step = rows;
        b.get<Button>()->on_click.add([&window, step] { window.scroll(step); });
        (step < 0 ? window.up : window.down) = &b;
        b.set_active(false);
    }

    GameObject& prompt = e.create("friendlistfacebooklogin", &list);
    prompt.size = {900, 700};
    label(e, prompt, "friends login prompt", loc::kFriendsLoginPrompt, {0, 200, 0}, {760, 220}, 56, kInk, false);
    GameObject& login = labelled_button(e, prompt, "LoginWithFB", "button_blue", {0, -60, 0}, {680, 150},
                                        loc::kTitleLoginFacebook, 50);

    GameObject& invite = labelled_button(e, popup, "Invite", "button_green", {-235, -740, 0}, {430, 140},
                                         loc::kFriendsInvite, 48);
    GameObject& share =
        labelled_button(e, popup, "FacebookShare", "button_blue", {235, -740, 0}, {430, 140}, loc::kCommonShare, 48);
    popup.set_active(false);

    fb.friendlistpopup = &popup;
    fb.friend_list = &list;
    fb.frienlistscrollview = &scroll;
    fb.scrollviewcontent = &content;
    fb.friendlistfacebooklogin = &prompt;
    fb.empty_gm = &anchor;
    fb.friends_det = list.find_child("friends_det");
    fb.Profile_name = &name;
    fb.ProfilePicture = pic.get<Image>();
    fb.settingspopup = find_named(e, "SETTINGS_popup");
    fb.profiledetailspopup = find_named(e, "addownerinfopopup_(profile)");
    if (FacebookScript::logged_in) {
        name.text = store().get_string("ownername");
        if (store().get_int("fbImgLocalSave") == 1 && !menusetresolution::FbImg_localSave.empty())
            pic.get<Image>()->sprite = menusetresolution::FbImg_localSave;
    }

    login.get<Button>()->on_click.add([&fb] { fb.LoginWithFB(); });
    invite.get<Button>()->on_click.add([&fb] { fb.Invite(); });
    share.get<Button>()->on_click.add([&fb] { fb.FacebookShare(); });

    // The title's sign-in button.
    if (GameObject* title_button = find_named(e, "facebook"))
        if (auto* b = title_button->get<Button>()) b->on_click.add([&fb] { fb.LoginWithFB(); });

    // The settings popup: sign-in or sign-out, whichever applies.
    if (GameObject* settings = find_named(e, "SETTINGS_popup")) {
        GameObject* login_row = find_named(e, "facebooklogin row");
        if (login_row) {
            if (auto* b = login_row->get<Button>()) b->on_click.add([&fb] { fb.LoginWithFB(); });
            GameObject& logout = labelled_button(e, *login_row->parent(), "LoginLogout", "button_red",
                                                 login_row->local_position(), login_row->size,
                                                 loc::kSettingsFacebookLogout, 50);
            logout.get<Button>()->on_click.add([&fb] { fb.LoginWithFB(); });
            if (msr_object)
                if (auto* msr = msr_object->get<menusetresolution>()) msr->fb_logout = &logout;
            GameObject& switcher = e.create("fb_btn", settings);
            auto& sw = switcher.add<fb_btn>();
            sw.fb_login = login_row;
            sw.fb_logout = &logout;
        }
    }

    // The menu's entry to the friends popup.
    GameObject* scrollview = find_named(e, "scrollview");
    GameObject& host = scrollview ? *scrollview : canvas;
    GameObject& open =
        labelled_button(e, host, "get_friends", "button_blue", {0, -730, 0}, {780, 110}, loc::kFriendsFacebook, 46);
    open.get<Button>()->on_click.add([&fb] { fb.get_friends(); });
}

// ---- the leaderboard popup: two boards side by side in one sliding panel

struct BoardRows {
    Text* rank = nullptr;
    Text* total = nullptr;
    Image* own_avatar = nullptr;
    std::array<Text*, kBoardRows> names{}, won{};
    std::array<Image*, kBoardRows> avatars{}, social{};
};

BoardRows build_board(Engine& e, GameObject& data, const std::string& name, float x) {
    BoardRows out;
    GameObject& board = e.create(name, &data);
    board.set_local_position(x, 0);
    board.size = {900, 1500};
    const Color header{0.38f, 0.42f, 0.52f, 1};
    label(e, board, name + " rank heading", loc::kLeaderboardRank, {-350, 640, 0}, {140, 60}, 36, header, true);
    label(e, board, name + " player heading", loc::kLeaderboardPlayer, {-80, 640, 0}, {300, 60}, 36, header, true);
    label(e, board, name + " wins heading", loc::kLeaderboardWins, {330, 640, 0}, {180, 60}, 36, header, true);
    for (int k = 0; k < kBoardRows; ++k) {
        const float y = 550.f - 104.f * static_cast<float>(k);
        const std::string n = name + " row " + std::to_string(k);
        GameObject& row = e.create(n, &board);
        row.set_local_position(0, y);
        row.size = {880, 96};
        if (k % 2 == 0) image(e, row, n + " band", "white", {0, 0, 0}, {880, 96}, {0.9f, 0.93f, 0.98f, 1});
        const Color medal = k == 0 ? Color{0.85f, 0.62f, 0.05f, 1}
                            : k == 1 ? Color{0.5f, 0.55f, 0.62f, 1}
                            : k == 2 ? Color{0.7f, 0.42f, 0.2f, 1}
                                     : kSoftInk;
        text(e, row, n + " place", std::to_string(k + 1), {-350, 0, 0}, {90, 70}, 44, medal, true);
        GameObject& avatar = image(e, row, n + " avatar", "avatar_default", {-250, 0, 0}, {84, 84});
        out.avatars[static_cast<std::size_t>(k)] = avatar.get<Image>();
        // The social picture a row's fetch fills; the avatar shows it when there is one.
        GameObject& social = image(e, row, n + " social", "avatar_default", {-250, 0, 0}, {84, 84});
        social.get<Image>()->set_shown(false);
        out.social[static_cast<std::size_t>(k)] = social.get<Image>();
        out.names[static_cast<std::size_t>(k)] =
            &text(e, row, n + " name", "", {-20, 0, 0}, {360, 70}, 40, kInk, true, Align::left);
        out.won[static_cast<std::size_t>(k)] = &text(e, row, n + " won", "", {330, 0, 0}, {180, 70}, 42, kInk, true);
    }
    // The player's own line, under the ten rows.
    GameObject& own = e.create(name + " own", &board);
    own.set_local_position(0, -560);
    own.size = {880, 150};
    image(e, own, name + " own band", "button_yellow", {0, 0, 0}, {900, 150});
    label(e, own, name + " own heading", loc::kLeaderboardYourRank, {-280, 30, 0}, {300, 50}, 32,
          {0.35f, 0.22f, 0.02f, 1}, true);
    out.rank = &text(e, own, name + " own rank", "-", {-280, -24, 0}, {300, 70}, 54, {0.3f, 0.18f, 0.0f, 1}, true);
    out.own_avatar = image(e, own, name + " own avatar", "avatar_default", {-40, 0, 0}, {110, 110}).get<Image>();
    out.total = &text(e, own, name + " own total", "-", {300, 0, 0}, {240, 80}, 56, {0.3f, 0.18f, 0.0f, 1}, true);
    return out;
}

struct LeaderboardParts {
    GameObject* popup = nullptr;
    GameObject* data = nullptr;
    GameObject* vs_computer_highlight = nullptr;
    GameObject* online_highlight = nullptr;
    BoardRows vs_computer, online;
};

LeaderboardParts build_leaderboard(Engine& e, GameObject& canvas) {
    LeaderboardParts out;
    GameObject& popup = popup_shell(e, canvas, kLeaderboardPopup,
                                    {{1000, 1800}, 80, loc::kLeaderboardTitle, 905, "leaderboardclose", {450, 930, 0}});
    out.popup = &popup;
    GameObject& data = e.create("leaderboarddata", &popup);
    data.set_local_position(0, -20);
    out.data = &data;
    out.vs_computer = build_board(e, data, "vs computer board", 0);
    out.online = build_board(e, data, "online board", kBoardGap);
    struct Tab {
        const char* name;
        const char* key;
        float x;
        GameObject** highlight;
    };
    for (Tab t : {Tab{"showleaderboardVsComputer", loc::kLeaderboardVsComputer, -230, &out.vs_computer_highlight},
                  Tab{"showleaderboardVsOnline", loc::kLeaderboardOnline, 230, &out.online_highlight}}) {
        GameObject& tab = button(e, popup, t.name, "button_grey", {t.x, 760, 0}, {440, 120});
        GameObject& lit = image(e, tab, std::string(t.name) + " highlight", "button_blue", {0, 0, 0}, {440, 120});
        label(e, tab, std::string(t.name) + "_label", t.key, {0, 4, 0}, {380, 80}, 46);
        *t.highlight = &lit;
    }
    out.online_highlight->set_active(false);
    popup.set_active(false);
    return out;
}

void wire_board(profile::BoardView& view, const BoardRows& rows) {
    view.rank = rows.rank;
    view.total = rows.total;
    view.own_avatar = rows.own_avatar;
    for (std::size_t k = 0; k < profile::kBoardRows; ++k) {
        view.names[k] = rows.names[k];
        view.won[k] = rows.won[k];
        view.avatars[k] = rows.avatars[k];
        view.social[k] = rows.social[k];
    }
}

void wire_leaderboard(Engine& e, const LeaderboardParts& b) {
    // On an object that is always there, so the boards refresh when the menu starts.
    auto& screen = e.create("LeaderboardScreen", b.popup->parent()).add<::LeaderboardScreen>();
    screen.leaderboard = b.data;
    screen.leaderboardPopupVsComputerHighlight = b.vs_computer_highlight;
    screen.leaderboardPopupVsOnlineHighlight = b.online_highlight;
    // The scene's web client fills the boards (the profile's builder makes it; a
    // menu without one gets its own here).
    CustomisedDataToTheDb* web = nullptr;
    for (CustomisedDataToTheDb* c : e.find_components<CustomisedDataToTheDb>())
        if (!c->object().kept_across_loads() && !c->object().destroyed()) web = c;
    if (!web) web = &e.create("CustomisedDataToTheDb").add<CustomisedDataToTheDb>();
    screen.web = web;
    wire_board(web->vs_computer.view, b.vs_computer);
    wire_board(web->online.view, b.online);
    if (auto* tab = b.popup->find_child("showleaderboardVsComputer"))
        tab->get<Button>()->on_click.add([&screen] { screen.showleaderboardVsComputer(); });
    if (auto* tab = b.popup->find_child("showleaderboardVsOnline"))
        tab->get<Button>()->on_click.add([&screen] { screen.showleaderboardVsOnline(); });
    if (GameObject* tile = find_named(e, "leaderboard button"))
        if (auto* button = tile->get<Button>(); button && button->on_click.count() == 0) {
            GameObject* popup = b.popup;
            button->on_click.add([popup] { popup->set_active(true); });
        }
}

}  // namespace

void build_menu_social(Engine& e, GameObject& canvas) {
    build_ads(e, canvas);
    build_social(e, canvas);
    const LeaderboardParts board = build_leaderboard(e, canvas);
    wire_leaderboard(e, board);
}

}  // namespace scenes
