/*
 * Gives a built game scene its settings drop-down, leave confirmation and loading overlay, and
 * joins them to one ButtonScript held under the canvas. The build makes or finds the objects by
 * name, hands them to the script's fields, and last adds the press listeners that call the
 * script's methods. The leave popup must exist beforehand, and its two buttons must already be in
 * it to be wired, so this runs after the scene builder and the results wiring. The scene's online
 * flag decides between a replay button and a room id with its share button.
 */
#include "scenes/game_menu.h"

#include <string>
#include <utility>

#include "localisation/LocalizedText.h"
#include "localisation/label_keys.h"
#include "menu/ButtonScript.h"
#include "menu/onelabledscript.h"
#include "scenes/scene_parts.h"

namespace scenes {

using namespace platform;
namespace loc = localisation;

namespace {

const Color kInk{0.16f, 0.18f, 0.26f, 1};
constexpr Vec3 kOpenAt{250, 640, 0};

// The search covers the parent's whole subtree, so a part that stands deeper down is reused, not
// doubled.
GameObject& ensure(Engine& e, const std::string& name, GameObject& parent) {
    if (GameObject* o = parent.find_descendant(name)) return *o;
    return e.create(name, &parent);
}

// An object of this name counts as found once it has a Button. A reused one keeps its own place,
// size and sprite; those arguments apply to a new one.
GameObject& button(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                   Vec2 size) {
    if (GameObject* o = parent.find_descendant(name); o && o->get<Button>()) return *o;
    GameObject& o = image(e, name, &parent, sprite, at, size, true);
    o.add<Button>();
    return o;
}

void caption(Engine& e, GameObject& parent, const std::string& key, Vec2 size, float font_size,
             Color color = {1, 1, 1, 1}) {
    loc::LabelStyle s;
    s.size = size;
    s.font_size = font_size;
    s.bold = true;
    s.color = color;
    loc::make_localized_label(e, parent, parent.name() + " label", key, s).object().set_local_position(0, 4);
}

template <class Fn>
void on_press(GameObject& o, Fn fn) {
    // An object without a Button is passed over. The listener joins the ones already there and
    // does not replace them.
    if (auto* b = o.get<Button>()) b->on_click.add(fn);
}

}  // namespace

void build_game_menu(Engine& e, LocalGameScene& s) {
    if (!s.canvas) return;
    GameObject& holder = ensure(e, "ButtonScript", *s.canvas);
    ButtonScript* bs = holder.get<ButtonScript>();
    if (!bs) bs = &holder.add<ButtonScript>();

    // The drop-down starts shown up above the screen: the scene start's
    // toggle hides it, and the gear brings it down to the open place.
    GameObject& open_at = ensure(e, "SettingsRefObj", *s.canvas);
    open_at.set_local_position(kOpenAt);
    GameObject& menu = ensure(e, "settings drop down", *s.canvas);
    // The Image marks a menu that is already dressed, whose place, size and sprite are then left
    // alone.
    if (!menu.get<Image>()) {
        menu.set_local_position(kOpenAt.x, ButtonScript::kClosedY);
        menu.size = {520, 820};
        auto& img = menu.add<Image>();
        img.sprite = "popup";
        img.raycast_target = true;
    }
    if (!menu.get<onelabledscript>()) menu.add<onelabledscript>();
    {
        loc::LabelStyle heading;
        heading.size = {400, 90};
        heading.font_size = 56;
        heading.bold = true;
        heading.color = kInk;
        loc::make_localized_label(e, menu, "menu heading", loc::kIngameMenu, heading).object().set_local_position(0, 262);
    }
    struct Toggle {
        const char* name;
        const char* icon;
        float x;
    };
    for (const Toggle& t : {Toggle{"sound", "icon_sound", -150}, Toggle{"music", "icon_music", 0},
                            Toggle{"vibration", "icon_vibrate", 150}}) {
        // At 130 wide and 150 apart the three toggles leave gaps of 20, and the outer ones reach
        // 215 from the middle, within the panel's half width of 260.
        GameObject& b = button(e, menu, t.name, "button_green", {t.x, 120, 0}, {130, 130});
        if (!b.find_child("icon")) image(e, "icon", &b, t.icon, {0, 0, 0}, {90, 90});
    }
    bs->soundon = bs->musicon = bs->vibrationon = "button_green";
    bs->soundoff = bs->musicoff = bs->vibrationoff = "button_grey";
    GameObject& exit = button(e, menu, "exit_room", "button_red", {0, -45, 0}, {430, 120});
    caption(e, exit, loc::kIngameLeaveRoom, {380, 80}, 46);
    // Both modes share the space below the exit button, which ends at y -105: replay starts at
    // -135, the room id at -130 with the share button under it down to -350, above the panel's
    // bottom edge at -410.
    if (!s.online) {
        GameObject& again = button(e, menu, "replay", "button_green", {0, -195, 0}, {430, 120});
        caption(e, again, loc::kIngameReplay, {380, 80}, 46);
    } else {
        GameObject& id = label(e, "roomid", &menu, "", {0, -170, 0}, {430, 80}, 48);
        id.get<Text>()->color = kInk;
        GameObject& share = button(e, menu, "shareroomid", "button_blue", {0, -290, 0}, {430, 120});
        caption(e, share, loc::kPrivateShareRoomId, {380, 80}, 42);
        bs->roomid = id.get<Text>();
        bs->shareButton = share.get<Button>();
        // Sharing starts disabled, and nothing in this builder enables it.
        share.get<Button>()->interactable = false;
    }
    // The 70-unit button reaches x 240 and y 405, just inside the panel's half size of 260 by 410.
    GameObject& close = button(e, menu, "tap_to_close", "icon_close", {205, 370, 0}, {70, 70});

    // The leave confirmation is the results' popup: its two buttons take
    // the menu's road (the socket closed, the lobby loaded behind the overlay).
    GameObject& leave = *s.leavepopup;
    // Either button may be null here; the last loop passes over one that is.
    GameObject* yes = leave.find_child("leave yes");
    GameObject* no = leave.find_child("leave no");

    // The loading overlay covers everything while the next scene loads.
    GameObject& loading = image(e, "loading", s.canvas, "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight}, true);
    loading.get<Image>()->color = {0.02f, 0.03f, 0.08f, 0.78f};
    caption(e, loading, loc::kCommonLoading, {700, 120}, 72);
    loading.set_active(false);

    bs->menu_dropdown = &menu;
    bs->SettingsRefObj = &open_at;
    bs->leaveRoomPopup = &leave;
    bs->loading = &loading;
    bs->winning = s.gameover;
    bs->diceclick = s.dice_sound;
    bs->Six_notific_diceclick = s.six_sound;
    bs->movement = s.hop_sound;
    // These three lookups need no null test, as the toggle loop has made or found the objects.
    bs->soundButton = menu.find_descendant("sound")->get<Image>();
    bs->musicButton = menu.find_descendant("music")->get<Image>();
    bs->vibrationButton = menu.find_descendant("vibration")->get<Image>();

    // The listeners keep this plain pointer, so the script must live as long as the buttons can be
    // pressed.
    ButtonScript* b = bs;
    // A gear or back control another builder already wired keeps its listener.
    if (s.menu && s.menu->get<Button>()->on_click.count() == 0) on_press(*s.menu, [b] { b->click_on_menu(); });
    if (s.back && s.back->get<Button>()->on_click.count() == 0) on_press(*s.back, [b] { b->back(); });
    on_press(*menu.find_descendant("sound"), [b] { b->sound(); });
    on_press(*menu.find_descendant("music"), [b] { b->music(); });
    on_press(*menu.find_descendant("vibration"), [b] { b->vibration(); });
    on_press(exit, [b] { b->exit_room(); });
    // Replay is made offline and the share button online, so a null result here is normal.
    if (GameObject* again = menu.find_descendant("replay")) on_press(*again, [b] { b->replay(); });
    if (GameObject* share = menu.find_descendant("shareroomid")) on_press(*share, [b] { b->shareroomid(); });
    on_press(close, [b] { b->tap_to_close(); });
    for (auto [o, fn] : {std::pair{yes, &ButtonScript::leave_room_yes}, std::pair{no, &ButtonScript::leave_room_no}}) {
        if (!o || !o->get<Button>()) continue;
        // The popup's earlier listeners go first, or one press would run both the old action and
        // the script's.
        o->get<Button>()->on_click.clear();
        on_press(*o, [b, fn] { (b->*fn)(); });
    }
}

}  // namespace scenes
