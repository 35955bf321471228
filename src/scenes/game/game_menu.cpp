#include "scenes/game/game_menu.h"

#include <string>
#include <utility>

#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "game/menu/ButtonScript.h"
#include "game/menu/onelabledscript.h"
#include "scenes/game/local_game_scene.h"
#include "scenes/kit/kit.h"

namespace scenes {

using namespace platform;
namespace loc = localisation;

namespace {

constexpr Vec3 kOpenAt{420, 840, 0};
constexpr Color kLoadingDim{0.02f, 0.03f, 0.08f, 0.78f};

GameObject& ensure(Engine& e, const std::string& name, GameObject& parent) {
    if (GameObject* o = parent.find_descendant(name)) return *o;
    return e.create(name, &parent);
}

// The settings drop-down's builder may have made the control already: it is
// used as it stands, and only a missing one is made.
GameObject& existing_or_new_button(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite,
                                   Vec3 at, Vec2 size) {
    if (GameObject* o = parent.find_descendant(name); o && o->get<Button>()) return *o;
    return kit::button(e, parent, name, sprite, at, size).object();
}

template <class Fn>
void on_press(GameObject& o, Fn fn) {
    if (auto* b = o.get<Button>()) b->on_click.add(fn);
}

// A round control of the drop-down's column, with a small caption under it.
GameObject& column_button(Engine& e, GameObject& menu, const std::string& name, const std::string& sprite,
                          const std::string& icon, Vec3 at, const char* key) {
    GameObject& b = existing_or_new_button(e, menu, name, sprite, at, {130, 130});
    if (!b.find_child("icon")) kit::image(e, b, "icon", icon, {0, 0, 0}, {80, 80});
    // Narrower than the column, clear of the panel's border: a long caption
    // ("Leave Room") takes two lines before it reaches the edge.
    kit::label(e, menu, name + " label", key, {at.x, at.y - 96, 0}, {{170, 70}, 30, kInk, true});
    return b;
}

}  // namespace

void build_game_menu(Engine& e, LocalGameScene& s) {
    if (!s.canvas) return;
    // The settings drop-down's builder made the menu and its toggles; this
    // adds the leave, replay and share controls to it (or makes it whole).
    ButtonScript* bs = s.menu ? s.menu->get<ButtonScript>() : nullptr;
    const bool made_here = bs == nullptr;
    if (!bs) bs = &ensure(e, "ButtonScript", *s.canvas).add<ButtonScript>();
    GameObject& open_at = ensure(e, "SettingsRefObj", *s.canvas);
    if (made_here) open_at.set_local_position(kOpenAt);
    GameObject& menu = ensure(e, "settings drop down", *s.canvas);
    if (!menu.get<Image>()) {
        menu.set_local_position(open_at.local_position());
        menu.size = {210, 560};
        auto& img = menu.add<Image>();
        img.sprite = "popup";
        img.raycast_target = true;
    }
    if (!menu.get<onelabledscript>()) menu.add<onelabledscript>().btnscript = bs;
    if (made_here) {
        struct Toggle {
            const char* name;
            const char* icon;
            float y;
        };
        for (const Toggle& t : {Toggle{"sound", "icon_sound", 170}, Toggle{"music", "icon_music", 0},
                                Toggle{"vibration", "icon_vibrate", -170}}) {
            GameObject& b = existing_or_new_button(e, menu, t.name, "button_green", {0, t.y, 0}, {150, 150});
            if (!b.find_child("icon")) kit::image(e, b, "icon", t.icon, {0, 0, 0}, {96, 96});
        }
        bs->soundon = bs->musicon = bs->vibrationon = "button_green";
        bs->soundoff = bs->musicoff = bs->vibrationoff = "button_grey";
        bs->diceclick = s.dice_sound;
        bs->Six_notific_diceclick = s.six_sound;
        bs->movement = s.hop_sound;
        bs->soundButton = menu.find_descendant("sound")->get<Image>();
        bs->musicButton = menu.find_descendant("music")->get<Image>();
        bs->vibrationButton = menu.find_descendant("vibration")->get<Image>();
        bs->menu_dropdown = &menu;
        bs->SettingsRefObj = &open_at;
        ButtonScript* b = bs;
        on_press(*menu.find_descendant("sound"), [b] { b->sound(); });
        on_press(*menu.find_descendant("music"), [b] { b->music(); });
        on_press(*menu.find_descendant("vibration"), [b] { b->vibration(); });
        if (s.menu && s.menu->get<Button>()->on_click.count() == 0) on_press(*s.menu, [b] { b->click_on_menu(); });
    }

    // A second column to the left of the toggles: the panel grows leftwards,
    // its right edge, height and moves staying as they are.
    const float right = menu.size.x * (1 - menu.pivot.x);
    const float width = menu.size.x * 2;
    menu.size.x = width;
    menu.pivot.x = 1 - right / width;
    const float column = right - width * 0.75f;
    const float top = menu.size.y * (1 - menu.pivot.y);
    GameObject& exit =
        column_button(e, menu, "exit_room", "button_red", "icon_back", {column, top - 130, 0}, loc::kIngameLeaveRoom);
    if (!s.online) {
        column_button(e, menu, "replay", "button_blue", "dice_6", {column, top - 380, 0}, loc::kIngameReplay);
    } else {
        Text& room = kit::text(e, menu, "roomid", "", {column, top - 305, 0}, {200, 60},
                               {40, kInk, true, Align::center, TextKind::distance_field});
        GameObject& share = column_button(e, menu, "shareroomid", "button_blue", "icon_music", {column, top - 410, 0},
                                          loc::kPrivateShareRoomId);
        bs->roomid = &room;
        bs->shareButton = share.get<Button>();
        share.get<Button>()->interactable = false;
    }
    // On the panel's band, at its left end, not over the panel's corner.
    GameObject& close = existing_or_new_button(e, menu, "tap_to_close", "icon_close", kit::back_corner_inside(menu, 50),
                                               {50, 50});

    // The leave confirmation is the results' popup: its two buttons take
    // the menu's road (the socket closed, the lobby loaded behind the overlay).
    GameObject& leave = *s.leavepopup;
    GameObject* yes = leave.find_child("leave yes");
    GameObject* no = leave.find_child("leave no");

    // The loading overlay covers everything while the next scene loads.
    GameObject& loading =
        kit::image(e, *s.canvas, "loading", "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight}, kLoadingDim, true);
    kit::label(e, loading, "loading label", loc::kCommonLoading, {0, 4, 0}, {{700, 120}, 72, kWhite, true});
    loading.set_active(false);

    bs->leaveRoomPopup = &leave;
    bs->loading = &loading;
    bs->winning = s.gameover;

    ButtonScript* b = bs;
    if (s.back && s.back->get<Button>()->on_click.count() == 0) on_press(*s.back, [b] { b->back(); });
    on_press(exit, [b] { b->exit_room(); });
    if (GameObject* again = menu.find_descendant("replay")) on_press(*again, [b] { b->replay(); });
    if (GameObject* share = menu.find_descendant("shareroomid")) on_press(*share, [b] { b->shareroomid(); });
    on_press(close, [b] { b->tap_to_close(); });
    for (auto [o, fn] : {std::pair{yes, &ButtonScript::leave_room_yes}, std::pair{no, &ButtonScript::leave_room_no}}) {
        if (!o || !o->get<Button>()) continue;
        o->get<Button>()->on_click.clear();
        on_press(*o, [b, fn] { (b->*fn)(); });
    }
}

}  // namespace scenes
