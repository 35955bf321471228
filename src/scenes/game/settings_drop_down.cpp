/*
 * Puts a ButtonScript on the menu button's object and builds the panel it opens, with three
 * toggles bound to that script. The script reaches the panel through menu_dropdown, and the
 * panel's onelabledscript points back to the script.
 */
#include "scenes/game/settings_drop_down.h"

#include "game/menu/ButtonScript.h"
#include "game/menu/onelabledscript.h"
#include "scenes/game/local_game_scene.h"
#include "scenes/kit/kit.h"

namespace scenes {

using platform::GameObject;

namespace {

constexpr platform::Vec3 kOpenAt{420, 840, 0};
constexpr float kToggle = 150;

}  // namespace

void build_settings_drop_down(platform::Engine& e, LocalGameScene& s) {
    // Without a menu object there is nothing to carry the script, so no panel is built either.
    if (!s.menu) return;
    auto& bs = s.menu->add<ButtonScript>();
    bs.soundon = bs.musicon = bs.vibrationon = "button_green";
    bs.soundoff = bs.musicoff = bs.vibrationoff = "button_grey";
    bs.diceclick = s.dice_sound;
    bs.Six_notific_diceclick = s.six_sound;
    bs.movement = s.hop_sound;

    GameObject& open_at = e.create("SettingsRefObj", s.canvas);
    open_at.set_local_position(kOpenAt);
    bs.SettingsRefObj = &open_at;

    // Authored open: the scene start's toggle closes it.
    GameObject& drop = kit::image(e, *s.canvas, "settings drop down", "popup", kOpenAt, {210, 560}, kWhite, true);
    // Member pointers let one loop bind each toggle to its own picture field and press method.
    struct Toggle {
        const char* name;
        const char* icon;
        platform::Ref<platform::Image> ButtonScript::*picture;
        void (ButtonScript::*press)();
    };
    const Toggle toggles[] = {
        {"sound", "icon_sound", &ButtonScript::soundButton, &ButtonScript::sound},
        {"music", "icon_music", &ButtonScript::musicButton, &ButtonScript::music},
        {"vibration", "icon_vibrate", &ButtonScript::vibrationButton, &ButtonScript::vibration},
    };
    for (std::size_t i = 0; i < std::size(toggles); ++i) {
        const Toggle& t = toggles[i];
        // The centres fall at y 170, 0 and -170. With a half-height of 75 the outer edges reach
        // 245, inside the panel's 280.
        platform::Button& button = kit::button(e, drop, t.name, "button_green",
                                               {0, 170.f - 170.f * static_cast<float>(i), 0}, {kToggle, kToggle});
        // The method pointer is copied because the toggles array is gone by the time a press
        // comes.
        button.on_click.add([&bs, press = t.press] { (bs.*press)(); });
        kit::image(e, button.object(), std::string(t.name) + " icon", t.icon, {0, 0, 0}, {96, 96});
        bs.*t.picture = button.object().get<platform::Image>();
    }
    bs.menu_dropdown = &drop;
    auto& refresh = drop.add<onelabledscript>();
    refresh.btnscript = &bs;
    s.menu->get<platform::Button>()->on_click.add([&bs] { bs.click_on_menu(); });
}

}  // namespace scenes
