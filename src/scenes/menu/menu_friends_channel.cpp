#include "scenes/menu/menu_friends_channel.h"

#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "game/online/SocketIOComponent.h"
#include "game/social/ClientScript.h"
#include "game/social/CreateRandomRoom.h"
#include "game/social/FacebookScript.h"
#include "platform/ui/ui.h"
#include "scenes/kit/kit.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/menu_social.h"

namespace scenes {

using namespace platform;
namespace loc = localisation;

namespace {

const Color kNoticeInk{0.16f, 0.2f, 0.3f, 1};
constexpr Vec2 kChallengePanel{940, 760};
// The notice stands low on the screen, clear of the popups' headings.
constexpr float kNoticeY = -960;

// A friend coming online: a card across the top for a few seconds, which
// takes no taps.
GameObject& build_online_notice(Engine& e, GameObject& canvas, ClientScript& channel) {
    GameObject& notice = e.create("is_online_popup", &canvas);
    notice.set_local_position(0, kNoticeY);
    notice.size = {860, 150};
    kit::image(e, notice, "is_online_popup card", "button_blue", {0, 0, 0}, {860, 150});
    kit::image(e, notice, "is_online_popup dot", "white", {-370, 0, 0}, {40, 40}, {0.3f, 0.9f, 0.4f, 1});
    LocalizedText& text = kit::label(e, notice, "is_online", loc::kFriendsIsOnline, {30, 4, 0},
                                     {{720, 100}, 50, kWhite, true, Align::center});
    text.values = {{"name", ""}};
    channel.is_online_popup = &notice;
    channel.is_online = &text;
    notice.set_active(false);
    return notice;
}

// A friend's challenge: who it is from, accepted or turned down.
GameObject& build_challenge_popup(Engine& e, GameObject& canvas, ClientScript& channel) {
    GameObject& popup = kit::popup_shell(e, canvas, "challenge_popup");
    kit::blocker(e, popup);
    GameObject& panel = kit::image(e, popup, "panel", "popup", {0, 0, 0}, kChallengePanel, kWhite, true);
    kit::band_heading(e, popup, "challenge_popup heading", loc::kFriendsChallenges, panel, 70);
    LocalizedText& text = kit::label(e, popup, "challenged_you", loc::kFriendsChallengedYou, {0, 40, 0},
                                     {{820, 220}, 62, kNoticeInk, true, Align::center});
    text.values = {{"name", ""}};
    Button& accept =
        kit::captioned_line(e, popup, "accept_challenge", "button_green", {-215, -230, 0}, {390, 150}, loc::kFriendsAccept, 54);
    kit::wire(accept, channel, &ClientScript::accept_challenge);
    Button& decline = kit::captioned_line(e, popup, "challenge_popup_close", "button_red", {215, -230, 0}, {390, 150},
                                loc::kFriendsDecline, 54);
    decline.on_click.add([p = Ref<GameObject>(&popup)] {
        if (GameObject* o = p.get()) o->set_active(false);
    });
    channel.challenge_popup = &popup;
    channel.challenged_you = &text;
    popup.set_active(false);
    return popup;
}

}  // namespace

void build_menu_friends_channel(Engine& e, MenuScene& m, FacebookScript& fb) {
    // Its own socket, never switched to a game server's address.
    GameObject& holder = e.create("SocketIO");
    SocketIOComponent& socket = holder.add<SocketIOComponent>();
    ClientScript& channel = holder.add<ClientScript>();
    channel.socket = &socket;
    channel.fb_script = &fb;
    CreateRandomRoom& rooms = e.create("CreateRandomRoom").add<CreateRandomRoom>();
    channel.crr = &rooms;
    fb.crr = &rooms;
    fb.client_script = &channel;
    fb.facebookclient = &channel;

    build_online_notice(e, *m.canvas, channel);
    build_challenge_popup(e, *m.canvas, channel);

    // The friends popup's button that lets the online friends' rows be pressed.
    // It belongs to the signed-in list, so it shows only with it.
    GameObject* friends = m.popup(kFriendsPopup);
    GameObject* list = friends ? friends->find_child("friend_list") : nullptr;
    if (GameObject* scroll = list ? list->find_child("frienlistscrollview") : nullptr) {
        Button& online = kit::captioned_line(e, *scroll, "challenge_online_friends_only", "button_yellow", {0, -600, 0},
                                   {560, 110}, loc::kFriendsChallenges, 44);
        kit::wire(online, fb, &FacebookScript::challenge_online_friends_only);
    }
}

}  // namespace scenes
