#pragma once
// The lobby's settings popup: the five switches (sound, music, vibration,
// vocals, notifications), each a knob that moves between an on and an off
// position object, an indicator, and the stored key.
//
// These are the lobby controller's settings members; they sit in their own
// component on the lobby's object so the set-up screens and the settings can
// be built apart. Fields that hold 1 mean "off: the next press turns it on".
#include <string>

#include "platform/media/audio.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class LobbySettings : public platform::ComponentOf<LobbySettings> {
public:
    LUDO_COMPONENT(LobbySettings);

    static constexpr double kKnobTime = 0.15;
    static constexpr double kPopupTime = 0.3;
    // Where the popup rests open, and above the screen where it waits closed.
    static constexpr platform::Vec3 kPopupOpen{0, 0, 0};
    static constexpr platform::Vec3 kPopupClosed{0, 9000, 0};

    int isSoundOnOrOff = 0, isMusicOnOrOff = 0, isVibrationOnOrOff = 0;
    platform::Ref<platform::GameObject> sound_slidebar, music_slidebar, vibrationslider, vocal_slidebar,
        notificationslider;
    platform::Ref<platform::GameObject> sound_on_button, sound_off_button, music_on_button, music_off_button,
        vibrationonbutton, vibrationoffbutton, vocals_on_button, vocals_off_button, notificationonbutton,
        notificationoffbutton;
    platform::Ref<platform::Image> soundonoffindicator, musiconoffindicator, vibrationonoffindicator,
        vocalonoffindicator, notificationindicator;
    std::string onindicator = "button_green", offindicator = "button_grey";
    platform::Ref<platform::AudioSource> music;
    platform::Ref<platform::GameObject> settings_popup;

    void settings_popup_on();
    void settings_popup_close();
    void Sound_OnAndOff();
    void sound_on();
    void sound_off();
    void Music_OnAndOff();
    void bg_music_on();
    void bg_music_off();
    void Vibration_OnAndOff();
    void vibration_on();
    void vibration_off();
    void vocals_on();
    void vocals_Off();
    void notification_on();
    void notification_off();

    // The popup's refresh when it opens: field, knob and indicator of sound,
    // music, vibration and notifications from the store (vocals stay as
    // they are). Only the values 1 and 0 are acted on.
    void refresh_from_store();

    void describe(platform::Fields& f) const override;

private:
    void move_knob(const platform::Ref<platform::GameObject>& knob, const platform::Ref<platform::GameObject>& to);
    void place_knob(const platform::Ref<platform::GameObject>& knob, const platform::Ref<platform::GameObject>& at);
    void show(const platform::Ref<platform::Image>& indicator, bool on);
};
