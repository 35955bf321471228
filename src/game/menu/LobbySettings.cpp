/*
 * Keeps the settings switches in step with their stored integers. A press stores 1 or 0 at once,
 * slides the knob and swaps the indicator picture; refresh_from_store() goes the other way and
 * puts the knobs in place without a tween. Sound, music and vibration also keep an inverted field
 * that decides what the next press does, so field, stored key, knob and picture have to change
 * together. Vocals and notifications have no such field and are set through separate on and off
 * calls.
 */
#include "game/menu/LobbySettings.h"

#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;

void LobbySettings::move_knob(const Ref<GameObject>& knob, const Ref<GameObject>& to) {
    if (knob && to) engine().move_local(*knob, to->local_position(), kKnobTime);
}

void LobbySettings::place_knob(const Ref<GameObject>& knob, const Ref<GameObject>& at) {
    if (knob && at) knob->set_local_position(at->local_position());
}

void LobbySettings::show(const Ref<Image>& indicator, bool on) {
    if (Image* i = indicator.get()) i->sprite = on ? onindicator : offindicator;
}

void LobbySettings::settings_popup_on() {
    GameObject* popup = settings_popup.get();
    if (!popup) return;
    // Activated before the tween starts, so the popup is visible while it slides in.
    popup->set_active(true);
    engine().move_local(*popup, kPopupOpen, kPopupTime);
}

void LobbySettings::settings_popup_close() {
    GameObject* popup = settings_popup.get();
    if (!popup) return;
    // The callback runs after this method has returned, so it holds a Ref and tests it again.
    // Deactivation waits for the end of the tween; done earlier, it would hide the popup before it
    // had slid away.
    Ref<GameObject> target(popup);
    engine().move_local(*popup, kPopupClosed, kPopupTime).on_complete([target] {
        if (GameObject* p = target.get()) p->set_active(false);
    });
}

// The field names the next action: at 1 a press runs sound_on(), which sets it to 0, and the press
// after that runs sound_off(). A value other than 1 counts as on.
void LobbySettings::Sound_OnAndOff() { isSoundOnOrOff == 1 ? sound_on() : sound_off(); }

void LobbySettings::sound_on() {
    isSoundOnOrOff = 0;
    move_knob(sound_slidebar, sound_on_button);
    store().set_int("Sound", 1);
    show(soundonoffindicator, true);
}

void LobbySettings::sound_off() {
    isSoundOnOrOff = 1;
    move_knob(sound_slidebar, sound_off_button);
    store().set_int("Sound", 0);
    show(soundonoffindicator, false);
}

void LobbySettings::Music_OnAndOff() { isMusicOnOrOff == 1 ? bg_music_on() : bg_music_off(); }

void LobbySettings::bg_music_on() {
    isMusicOnOrOff = 0;
    move_knob(music_slidebar, music_on_button);
    store().set_int("Bgm", 1);
    // The source is muted or unmuted here as well as stored, so the press is heard at once.
    // refresh_from_store() does not touch the mute.
    if (AudioSource* m = music.get()) m->mute = false;
    show(musiconoffindicator, true);
}

void LobbySettings::bg_music_off() {
    isMusicOnOrOff = 1;
    move_knob(music_slidebar, music_off_button);
    store().set_int("Bgm", 0);
    if (AudioSource* m = music.get()) m->mute = true;
    show(musiconoffindicator, false);
}

void LobbySettings::Vibration_OnAndOff() { isVibrationOnOrOff == 1 ? vibration_on() : vibration_off(); }

void LobbySettings::vibration_on() {
    isVibrationOnOrOff = 0;
    store().set_int("Vibrate", 1);
    log_info("vib " + std::to_string(store().get_int("Vibrate")));
    move_knob(vibrationslider, vibrationonbutton);
    show(vibrationonoffindicator, true);
}

void LobbySettings::vibration_off() {
    isVibrationOnOrOff = 1;
    store().set_int("Vibrate", 0);
    log_info("vibr " + std::to_string(store().get_int("Vibrate")));
    move_knob(vibrationslider, vibrationoffbutton);
    show(vibrationonoffindicator, false);
}

void LobbySettings::vocals_on() {
    store().set_int("Vocals", 1);
    move_knob(vocal_slidebar, vocals_on_button);
    show(vocalonoffindicator, true);
}

void LobbySettings::vocals_Off() {
    store().set_int("Vocals", 0);
    move_knob(vocal_slidebar, vocals_off_button);
    show(vocalonoffindicator, false);
}

void LobbySettings::notification_on() {
    store().set_int("Notification", 1);
    move_knob(notificationslider, notificationonbutton);
    show(notificationindicator, true);
}

void LobbySettings::notification_off() {
    store().set_int("Notification", 0);
    move_knob(notificationslider, notificationoffbutton);
    show(notificationindicator, false);
}

void LobbySettings::refresh_from_store() {
    Store& s = store();
    log_info("vibrationnnnnnnnnnnnnnnnn" + std::to_string(s.get_int("Vibrate")));
    // Pointers to the members let one loop serve all the rows and still write each setting's own
    // field.
    struct Row {
        const char* key;
        int* field;  // null: the setting has no lobby field
        const Ref<GameObject>* knob;
        const Ref<GameObject>* on;
        const Ref<GameObject>* off;
        const Ref<Image>* indicator;
    };
    const Row rows[] = {
        {"Sound", &isSoundOnOrOff, &sound_slidebar, &sound_on_button, &sound_off_button, &soundonoffindicator},
        {"Bgm", &isMusicOnOrOff, &music_slidebar, &music_on_button, &music_off_button, &musiconoffindicator},
        {"Vibrate", &isVibrationOnOrOff, &vibrationslider, &vibrationonbutton, &vibrationoffbutton,
         &vibrationonoffindicator},
        {"Notification", nullptr, &notificationslider, &notificationonbutton, &notificationoffbutton,
         &notificationindicator},
    };
    for (const Row& row : rows) {
        const int v = s.get_int(row.key);
        if (v != 0 && v != 1) continue;
        const bool on = v == 1;
        // Inverted on purpose: a stored 1 gives field 0, so the next press calls the off method.
        if (row.field) *row.field = on ? 0 : 1;
        // A knob mid-tween from a press lands where the store says.
        if (GameObject* knob = row.knob->get()) engine().cancel_move_tweens(*knob);
        // Placed after the cancel, since a tween still running would carry the knob away again.
        place_knob(*row.knob, on ? *row.on : *row.off);
        show(*row.indicator, on);
    }
}

void LobbySettings::describe(Fields& f) const {
    f("isSoundOnOrOff", isSoundOnOrOff)("isMusicOnOrOff", isMusicOnOrOff)("isVibrationOnOrOff", isVibrationOnOrOff);
    f("settings_popup", settings_popup)("music", music);
}
