/*
 * Runs the in-game drop-down and its three toggles, keeping each setting as 1 or 0 in the store. A
 * press reads the stored value, writes the opposite and swaps the picture; any other value makes
 * the press do nothing. The lobby settings use the same keys, so a choice made there is picked up
 * here at start.
 */
#include "menu/ButtonScript.h"

#include "platform/log.h"
#include "platform/store.h"

using namespace platform;

namespace {
void show(const Ref<Image>& button, const std::string& sprite) {
    if (Image* i = button.get()) i->sprite = sprite;
}
}  // namespace

// Does nothing in scene 0. Elsewhere click_on_menu acts as a toggle, so a menu that starts active
// is closed and an inactive one is opened.
void ButtonScript::start() {
    if (engine().active_scene() < 1) return;
    click_on_menu();
    set_sound();
}

void ButtonScript::click_on_menu() {
    GameObject* menu = menu_dropdown.get();
    if (!menu) return;
    // The object's active flag is the only record of open or closed.
    if (menu->active_self()) {
        engine().move_local_y(*menu, kClosedY, kDropTime);
        menu->set_active(false);
        return;
    }
    menu->set_active(true);
    if (GameObject* open = SettingsRefObj.get()) engine().move_local(*menu, open->local_position(), kDropTime);
}

// Unset sources are skipped, so a scene may leave some of them out.
void ButtonScript::mute_board_sounds(bool mute) {
    for (const Ref<AudioSource>* s : {&diceclick, &Six_notific_diceclick, &movement})
        if (AudioSource* source = s->get()) source->mute = mute;
}

void ButtonScript::sound() {
    Store& s = store();
    const int v = s.get_int("Sound");
    if (v == 1) {
        s.set_int("Sound", 0);
        mute_board_sounds(true);
        show(soundButton, soundoff);
    } else if (v == 0) {
        s.set_int("Sound", 1);
        mute_board_sounds(false);
        show(soundButton, soundon);
    }
}

// Changes just the stored value and the picture; no audio source is muted here, unlike in sound().
void ButtonScript::music() {
    Store& s = store();
    const int v = s.get_int("Bgm");
    if (v == 1) {
        s.set_int("Bgm", 0);
        show(musicButton, musicoff);
    } else if (v == 0) {
        s.set_int("Bgm", 1);
        show(musicButton, musicon);
    }
}

void ButtonScript::vibration() {
    Store& s = store();
    log_info("vibration " + std::to_string(s.get_int("Vibrate")));
    const int v = s.get_int("Vibrate");
    if (v == 0) {
        s.set_int("Vibrate", 1);
        show(vibrationButton, vibrationon);
    } else if (v == 1) {
        s.set_int("Vibrate", 0);
        show(vibrationButton, vibrationoff);
    }
    log_info("after vibration " + std::to_string(s.get_int("Vibrate")));
}

// Applies the stored value without flipping it, so repeated calls are harmless.
void ButtonScript::set_sound() {
    const int v = store().get_int("Sound");
    log_info("sound  " + std::to_string(v));
    if (v == 0) mute_board_sounds(true);
    if (v == 1) mute_board_sounds(false);
}

void ButtonScript::refresh_icons() {
    const int sound_value = store().get_int("Sound");
    if (sound_value == 1) show(soundButton, soundon);
    if (sound_value == 0) show(soundButton, soundoff);
    const int vibrate = store().get_int("Vibrate");
    if (vibrate == 1) show(vibrationButton, vibrationon);
    if (vibrate == 0) show(vibrationButton, vibrationoff);
}

// An unset button is reported as an empty sprite name instead of being dereferenced.
void ButtonScript::describe(Fields& f) const {
    f("menu_dropdown", menu_dropdown)("SettingsRefObj", SettingsRefObj);
    f("soundButton", soundButton ? soundButton->sprite : std::string());
    f("musicButton", musicButton ? musicButton->sprite : std::string());
    f("vibrationButton", vibrationButton ? vibrationButton->sprite : std::string());
}
