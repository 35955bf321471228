#include "game/social/FacebookScript.h"

#include <algorithm>

#include "game/menu/menusetresolution.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/services/store.h"
#include "game/profile/playerprefandintialstartup.h"
#include "game/rewards/StoreNotice.h"
#include "game/social/ClientScript.h"
#include "game/social/CreateRandomRoom.h"
#include "game/social/social_picture.h"
#include "game/social/web_api.h"
#include "platform/ui/text_shaping.h"


using namespace platform;

namespace {

const std::vector<std::string> kReadPermissions{"public_profile", "email", "user_friends"};

bool is_open(const Ref<GameObject>& o) { return o && o->active_self(); }

std::string text_of(const nlohmann::json& j, const char* key) {
    if (!j.is_object() || !j.contains(key)) return {};
    const auto& v = j[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    return {};
}

Text* label_of(GameObject* o) { return o ? o->get_in_children<Text>() : nullptr; }

}  // namespace

void FacebookScript::reset_process_state() {
    logged_in = false;
    created = false;
    player_id_info.clear();
    instance.reset();
    timeScale = 1;
    friends_.clear();
}

void FacebookScript::awake() {
    // Later copies (a later visit of the menu) keep to their own scene.
    if (instance || created) return;
    set_up_once();
}

void FacebookScript::set_up_once() {
    logged_in = false;
    created = true;
    instance = &object();
    engine().keep_across_loads(object());
    Social& social = Social::instance();
    if (social.initialized()) {
        social.activate_app();
        return;
    }
    auto life = life_token();
    social.init(
        [this, life] {
            if (life->alive) InitCallback();
        },
        [this, life](bool shown) {
            if (life->alive) OnHideUnity(shown);
        });
}

void FacebookScript::OnHideUnity(bool isGameShown) {
    timeScale = isGameShown ? 1.0f : 0.0f;
    engine().set_time_scale(timeScale);
    log_info(std::string("fb: game ") + (isGameShown ? "shown" : "hidden") + ", time scale " +
             (isGameShown ? "1" : "0"));
}

void FacebookScript::InitCallback() {
    Social& social = Social::instance();
    if (social.initialized()) social.activate_app();
    if (!social.signed_in()) return;
    logged_in = true;
    auto life = life_token();
    social.graph_get("/me?fields=name", [this, life](const GraphResult& r) {
        if (life->alive) DispName(r);
    });
    social.graph_get("me/friends", [this, life](const GraphResult& r) {
        if (life->alive) FriendCallBack(r);
    });
    social.graph_get("me?fields=id", [this, life](const GraphResult& r) {
        if (life->alive) DispId(r);
    });
    // The first sign-in's bonus and its marker are one write: paid once, or
    // (refused by the store) not at all and offered at the next sign-in.
    Store& s = store();
    if (!s.has("HelloWorld")) {
        Store::Transaction paid(s);
        s.set_int("HelloWorld", 1);
        s.add_int("earned_coins", kFirstSignInCoins);
        if (!paid.commit()) StoreNotice::payment_not_saved("fb: the first sign-in bonus");
    }
}

void FacebookScript::LoginWithFB() {
    menusetresolution::isStrtOn = 0;
    Social& social = Social::instance();
    if (social.signed_in()) {
        GameObject* pressed = engine().pressed() ? engine().pressed() : engine().selected();
        if (pressed && pressed->name() == "LoginLogout") {
            LogoutFromFB();
        } else {
            InitCallback();
        }
        return;
    }
    auto life = life_token();
    social.log_in_with_read_permissions(kReadPermissions, [this, life](const LoginResult& r) {
        if (life->alive) AuthCallback(r);
    });
    close_open_popup();
}

void FacebookScript::close_open_popup() {
    if (is_open(settingspopup)) {
        settingspopup->set_active(false);
    } else if (is_open(profiledetailspopup)) {
        profiledetailspopup->set_active(false);
    }
}

void FacebookScript::AuthCallback(const LoginResult& result) {
    if (!result.error.empty() || result.cancelled) {
        log_info("fb: sign-in " + (result.cancelled ? std::string("cancelled") : "failed: " + result.error));
        return;
    }
    number_int = 0;
    InitCallback();
}

void FacebookScript::DispName(const GraphResult& result) {
    if (!result.error.empty()) {
        log_info("fb: name query failed: " + result.error);
        return;
    }
    const std::string name = text_of(result.result, "name");
    if (name.empty()) {
        log_info("fb: name reply without a name ignored");
        return;
    }
    if (Text* t = Profile_name.get()) t->text = outside_text_for_display(name);
    profile_name_string = name;
    store().set_string("ownername", name);
    store().set_int("installed", 1);
    // A second name reply (signed in again) restarts the wait, never enters twice.
    if (entry_sequence_ != 0) stop_sequence(entry_sequence_);
    entry_sequence_ = start_sequence(logintoGame());
}

Sequence FacebookScript::logintoGame() {
    menusetresolution::isStrtOn = 0;
    co_await wait_seconds(kEntryWait);
    entry_sequence_ = 0;
    if (menusetresolution* m = ms.get()) m->guest_in();
    if (playerprefandintialstartup* p = pf.get()) p->enter_as_guest();
}

void FacebookScript::DispId(const GraphResult& result) {
    if (!result.error.empty()) {
        log_info("fb: id query failed: " + result.error);
        return;
    }
    const std::string id = text_of(result.result, "id");
    if (id.empty()) {
        log_info("fb: id reply without an id ignored");
        return;
    }
    player_id_info = id;
    if (ClientScript* channel = client_script.get()) {
        channel->fb_OnConnection();
    } else {
        log_info("fb: no friends channel in this scene to tell the own id");
    }
    if (store().get_int("fbImgLocalSave") == 1 && !menusetresolution::FbImg_localSave.empty()) {
        if (Image* img = ProfilePicture.get()) img->sprite = menusetresolution::FbImg_localSave;
        return;
    }
    start_sequence(getImage());
}

Sequence FacebookScript::getImage() {
    co_await wait_seconds(0);
    // The picture may come after this copy's menu has gone: all that this
    // component does with it waits for its life token.
    auto life = life_token();
    profile::fetch_own_social_picture([this, life](const SocialTexture& texture) {
        if (!life->alive) {
            log_info("fb: the own picture came after its menu had gone; not shown or sent again");
            return;
        }
        if (Image* img = ProfilePicture.get()) img->sprite = texture.sprite;
        AvatarDetails_sent_to_php();
    });
}

void FacebookScript::FriendCallBack(const GraphResult& result) {
    if (!result.error.empty()) {
        log_info("fb: friends query failed: " + result.error);
        return;
    }
    const nlohmann::json& r = result.result;
    if (!r.is_object() || !r.contains("data") || !r["data"].is_array()) {
        log_info("fb: friends reply without data ignored");
        return;
    }
    // Each reply is the whole list: start again from it, one row per id.
    friends_.clear();
    clear_rows();
    number_int = 0;
    for (const auto& entry : r["data"]) {
        const std::string name = text_of(entry, "name");
        const std::string id = text_of(entry, "id");
        if (id.empty() || name.empty()) {
            log_info("fb: friend without a name or an id skipped");
            continue;
        }
        if (std::any_of(friends_.begin(), friends_.end(), [&](const Friend& f) { return f.id == id; })) continue;
        friends_.push_back({id, name, ""});
        CreateFriend(name, id, number_int);
        number_int += 1;
    }
}

void FacebookScript::CreateFriend(const std::string& name, const std::string& id, int n) {
    friends_id_array.push_back(id);
    const auto at = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), 0, friend_list_dictionary.size());
    friend_list_dictionary.insert(friend_list_dictionary.begin() + static_cast<std::ptrdiff_t>(at), {id, name});
    GameObject* tmpl = friends_det.get();
    GameObject* content = scrollviewcontent.get();
    if (!tmpl || !content) return;
    GameObject& row = engine().instantiate(*tmpl, content);
    row.set_active(true);
    row.set_name(id);
    row.set_local_euler({0, 0, 0});
    const Vec3 anchor = empty_gm ? empty_gm->local_position() : Vec3{};
    float y = anchor.y + 500;
    for (auto it = friend_list_list.rbegin(); it != friend_list_list.rend(); ++it) {
        if (GameObject* last = it->get()) {
            y = last->local_position().y - 500;
            break;
        }
    }
    row.set_local_position(anchor.x - 400, y);
    row.set_local_scale(1);
    row.size = {300, 300};
    friend_list_list.emplace_back(&row);
    if (Text* t = row.child_count() > 1 ? label_of(row.child(1)) : nullptr) t->text = outside_text_for_display(name);
    if (row.child_count() > 2) {
        GameObject* invite = row.child(2);
        if (auto* b = invite->get<Button>()) {
            b->on_click.add([this, life = life_token()] {
                if (!life->alive) return;
                if (ClientScript* channel = facebookclient.get()) {
                    channel->invite_button_fn();
                } else {
                    log_info("fb: challenge not sent: no friends channel in this scene");
                }
            });
        }
        if (invite->child_count() > 1)
            if (Text* t = label_of(invite->child(1))) t->text = id;
    }
    Ref<GameObject> row_ref(&row);
    profile::fetch_social_picture(
        id,
        [row_ref, id](const SocialTexture& texture) {
            for (auto& f : friends_)
                if (f.id == id) f.picture = texture.sprite;
            // The row may be gone, or show someone else by now.
            GameObject* o = row_ref.get();
            if (!o || o->name() != id || o->child_count() < 1) return;
            if (Image* img = o->child(0)->get<Image>()) img->sprite = texture.sprite;
        },
        profile::PictureQuery::row);
}

void FacebookScript::clear_rows() {
    for (auto& r : friend_list_list)
        if (GameObject* o = r.get()) engine().destroy(*o);
    friend_list_list.clear();
    friends_id_array.clear();
    friend_list_dictionary.clear();
}

void FacebookScript::rebuild_rows() {
    clear_rows();
    number_int = 0;
    const auto known = friends_;
    for (const auto& f : known) {
        CreateFriend(f.name, f.id, number_int);
        number_int += 1;
    }
}

void FacebookScript::LogoutFromFB() {
    player_id_info.clear();
    if (ClientScript* channel = client_script.get()) channel->fb_OnSignOut();
    store().set_int("fbImgLocalSave", 0);
    Social::instance().log_out();
    number_int = 0;
    logged_in = false;
    if (menusetresolution* m = ms.get()) m->LogOutOfFbReloadGame();
    close_open_popup();
    clear_rows();
    friends_.clear();
    AvatarDetails_sent_to_php();
}

void FacebookScript::AvatarDetails_sent_to_php() {
    namespace web = profile::web;
    web::send(web::Request::profile_upload_with_social_id, web::fields(web::Request::profile_upload_with_social_id));
}

void FacebookScript::get_friends() {
    if (GameObject* p = friendlistpopup.get()) {
        p->set_active(true);
        engine().move_local_y(*p, 0, 0.3);
    }
    if (GameObject* l = friend_list.get()) l->set_active(true);
    if (GameObject* o = friendlistfacebooklogin.get()) o->set_active(!logged_in);
    if (GameObject* o = frienlistscrollview.get()) o->set_active(logged_in);
    // This copy may come from a later visit of the menu: show what the process knows.
    if (logged_in && friend_list_list.size() != friends_.size()) rebuild_rows();
    if (CreateRandomRoom* room = crr.get()) room->generate_random();
}

void FacebookScript::challenge_online_friends_only() {
    const ClientScript* channel = client_script.get();
    if (!channel) return;
    for (const auto& id : friends_id_array) {
        for (const auto& entry : channel->Online_players_array) {
            const auto first = entry.find_first_not_of('"');
            const std::string bare =
                first == std::string::npos ? std::string() : entry.substr(first, entry.find_last_not_of('"') - first + 1);
            if (bare != id) continue;
            // The friend's row is named with the id; its name's button becomes pressable.
            GameObject* row = engine().find(id);
            if (!row || row->child_count() < 2) continue;
            if (auto* b = row->child(1)->get<Button>()) b->interactable = true;
        }
    }
}

void FacebookScript::Invite() {
    Social::instance().app_request("You should really try this game.", "", "Check this super game!",
                                   [](const AppRequestResult& r) {
                                       if (r.cancelled) {
                                           log_info("fb: invitation cancelled");
                                       } else if (!r.error.empty()) {
                                           log_info("fb: invitation failed: " + r.error);
                                       } else {
                                           log_info("fb: invitation sent: " + r.raw);
                                       }
                                   });
}

void FacebookScript::FacebookShare() {
    Social::instance().share_link(Settings::get(kShareLinkSetting, kDefaultShareLink), "Check it out!",
                                  "Good programming tutorials lol!");
}

void FacebookScript::describe(Fields& f) const {
    f("logged_in", logged_in)("created", created)("player_id_info", player_id_info);
    f("profile_name_string", profile_name_string)("number_int", number_int)("friends_id_array", friends_id_array);
    f("friend_rows", static_cast<int>(friend_list_list.size()))("timeScale", timeScale);
}

void fb_btn::on_enable() {
    if (GameObject* o = fb_login.get()) o->set_active(false);
    if (GameObject* o = fb_logout.get()) o->set_active(false);
    if (!menusetresolution::isNetwrkConnectionActive) return;
    if (FacebookScript::logged_in) {
        if (GameObject* o = fb_logout.get()) o->set_active(true);
    } else if (GameObject* o = fb_login.get()) {
        o->set_active(true);
    }
}
