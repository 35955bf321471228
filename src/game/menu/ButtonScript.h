#pragma once
// The game scenes' menu: the drop-down with the sound, music and vibration
// toggles, the leave confirmation, replay, the way back to the lobby behind
// a loading overlay, and the sharing of a private room's id.
#include <string>

#include "platform/media/audio.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

// What the in-game menu needs of the game-server connection; its component
// sits on the scene object named "SocketIO".
class GameServerLink {
public:
    virtual ~GameServerLink() = default;
    virtual void Close() = 0;
    // Chooses the server by the stored stake and room size, then connects.
    virtual void first() = 0;
    virtual void second() = 0;
};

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

    // ---- leave, replay, back to the lobby, share
    static constexpr float kTapToCloseLift = 965;
    static constexpr double kExitLiftTime = 0.5;
    static constexpr const char* kShareSubject = "Velmora Invitation";
    static constexpr const char* kShareText =
        "Come lets play The fun board game Velmora enter this room id to join my room ";

    platform::Ref<platform::GameObject> leaveRoomPopup, ProfileDetailspopup, loading, winning;
    platform::Ref<platform::Text> roomid;
    // The share button, usable only while there is a room id to share.
    platform::Ref<platform::Button> shareButton;
    GameServerLink* socket = nullptr;  // the last one found on "SocketIO"

    void tap_to_close();
    void exit_room();
    void back();
    void leave_room_no();
    void leave_room_yes();
    void Discnnct();
    void Reconnect();
    void ClosePlayerSearch();
    void closeprivateroomjoinPopup();
    void profiledetailspopupclose();
    void replay();
    void shareroomid();
    platform::Sequence loadlobbyscene();
    platform::Sequence Replaygame();

    void describe(platform::Fields& f) const override;

protected:
    void start() override;
    void update() override;

private:
    void mute_board_sounds(bool mute);
    GameServerLink* find_socket();
    platform::Sequence load_with_overlay(int scene, const char* line);
};
