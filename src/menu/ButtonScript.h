#pragma once
// The game scenes' menu: the drop-down with the sound, music and vibration
// toggles. The leave, replay and share controls join it with the in-game
// menu.
#include <string>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui.h"

class ButtonScript : public platform::ComponentOf<ButtonScript> {
public:
    LUDO_COMPONENT(ButtonScript);

    static constexpr float kClosedY = 1800;
    static constexpr double kDropTime = 0.3;

    platform::Ref<platform::GameObject> menu_dropdown, SettingsRefObj;
    platform::Ref<platform::AudioSource> diceclick, Six_notific_diceclick, movement;
    platform::Ref<platform::Image> soundButton, musicButton, vibrationButton;
    // One pair of pictures per toggle, used by the presses and the refresh alike.
    std::string soundon, soundoff, musicon, musicoff, vibrationon, vibrationoff;

    void click_on_menu();
    void sound();
    void music();
    void vibration();
    void set_sound();
    // The drop-down's refresh when it opens: the sound and vibration pictures
    // from the store (values other than 1 and 0 leave them alone).
    void refresh_icons();

    void describe(platform::Fields& f) const override;

protected:
    void start() override;

private:
    void mute_board_sounds(bool mute);
};
