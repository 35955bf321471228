/*
 * Runs the settings menu, the sound, music and vibration switches, and the ways out of a room.
 * Each switch is an integer in the platform store, where 0 is off and 1 is on; a press flips it
 * and swaps the button's sprite, and start applies the stored sound value to the board's audio
 * sources. The leaving methods look up the server link afresh, close it if there is one, and then
 * load the menu scene, either directly or through a coroutine that shows an overlay while the load
 * is pending.
 */
#include "game/menu/ButtonScript.h"

#include "platform/services/device.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;

namespace {
void show(const Ref<Image>& button, const std::string& sprite) {
    if (Image* i = button.get()) i->sprite = sprite;
}
}  // namespace

void ButtonScript::start() {
    if (engine().active_scene() < 1) return;
    // This is a toggle, so the result depends on the state the menu starts in: an active menu is
    // closed, an inactive one opened.
    click_on_menu();
    set_sound();
}

void ButtonScript::click_on_menu() {
    GameObject* menu = menu_dropdown.get();
    if (!menu) return;
    if (menu->active_self()) {
        engine().move_local_y(*menu, kClosedY, kDropTime);
        menu->set_active(false);
        return;
    }
    menu->set_active(true);
    // SettingsRefObj marks the open position. Without it the menu is still activated but stays
    // where it is.
    if (GameObject* open = SettingsRefObj.get()) engine().move_local(*menu, open->local_position(), kDropTime);
}

void ButtonScript::mute_board_sounds(bool mute) {
    // The list holds pointers to avoid copying the references. Each source is tested on its own,
    // so a missing one does not keep the others from being set.
    for (const Ref<AudioSource>* s : {&diceclick, &Six_notific_diceclick, &movement})
        if (AudioSource* source = s->get()) source->mute = mute;
}

// The value is read once and both branches test that copy, so a press flips it one time: a stored
// 1 becomes 0, the sources are muted and the off sprite is shown. Values other than 0 and 1 are
// left alone.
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

// Changes the stored value and the sprite only; no audio source is touched here.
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
    // Reads the store again, so the log shows what was written: starting from 0, the two lines
    // report 0 and then 1.
    log_info("after vibration " + std::to_string(s.get_int("Vibrate")));
}

// Applies the stored value without changing it. The sprites are left to refresh_icons.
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

// ---- leave, replay, back to the lobby, share

namespace {
// These are the engine's scene numbers. start compares with a literal 1, so renumbering the scenes
// affects it too.
constexpr int kMenuScene = 0;
constexpr int kLocalGameScene = 1;
}  // namespace

void ButtonScript::update() {
    // The back key is ignored while the winning object is visible. An unset winning counts as not
    // visible.
    if (engine().key_down(Key::back) && !(winning && winning->active_in_hierarchy()))
        if (GameObject* popup = leaveRoomPopup.get()) popup->set_active(true);
    // Set again on each update, so the button follows the room id text; a missing or empty text
    // disables it.
    if (Button* share = shareButton.get()) share->interactable = roomid && !roomid->text.empty();
}

void ButtonScript::tap_to_close() {
    GameObject* menu = menu_dropdown.get();
    if (!menu || !menu->active_self()) return;
    // The target is an offset from the menu's present height, not the fixed kClosedY of
    // click_on_menu, and the menu stays active.
    engine().move_local_y(*menu, menu->local_position().y + kTapToCloseLift, kDropTime);
}

void ButtonScript::exit_room() {
    if (GameObject* menu = menu_dropdown.get())
        engine().move_local_y(*menu, menu->local_position().y + kTapToCloseLift, kExitLiftTime);
    if (GameObject* popup = leaveRoomPopup.get()) popup->set_active(true);
}

void ButtonScript::back() {
    if (GameObject* popup = leaveRoomPopup.get()) popup->set_active(true);
}

void ButtonScript::leave_room_no() {
    if (GameObject* popup = leaveRoomPopup.get()) popup->set_active(false);
}

GameServerLink* ButtonScript::find_socket() {
    // Cleared first so that a link found by an earlier call does not remain when the holder is
    // gone. The loop below runs to the end, so with several links the last one wins.
    socket = nullptr;
    if (GameObject* holder = find("SocketIO"))
        for (const auto& c : holder->components())
            if (auto* link = dynamic_cast<GameServerLink*>(c.get())) socket = link;
    return socket;
}

void ButtonScript::leave_room_yes() {
    // The link is closed before the scene load is requested. Without a link the player still goes
    // back to the lobby.
    if (GameServerLink* s = find_socket()) s->Close();
    log_info("leave_room_yes");
    start_sequence(loadlobbyscene());
}

void ButtonScript::Discnnct() {
    GameServerLink* s = find_socket();
    log_info("Disconnect");
    if (s) s->Close();
    start_sequence(loadlobbyscene());
}

void ButtonScript::Reconnect() {
    GameServerLink* s = find_socket();
    // Unlike the leaving methods, there is nothing to do here without a link.
    if (!s) return;
    log_info("Reconnect");
    s->first();
    s->second();
}

void ButtonScript::ClosePlayerSearch() {
    if (GameServerLink* s = find_socket()) s->Close();
    // Loads directly, so this path does not show the loading overlay.
    engine().load_scene(kMenuScene);
}

void ButtonScript::closeprivateroomjoinPopup() { engine().load_scene(kMenuScene); }

void ButtonScript::profiledetailspopupclose() {
    if (GameObject* popup = ProfileDetailspopup.get()) popup->set_active(false);
}

void ButtonScript::replay() {
    // The online game cannot be replayed from its own table.
    if (engine().active_scene() != kLocalGameScene) {
        log_info("replay: only in the local game");
        return;
    }
    start_sequence(Replaygame());
}

void ButtonScript::shareroomid() {
    const std::string id = roomid ? roomid->text : std::string();
    // Tested here as well, because the disabled button in update does not cover calls made from
    // elsewhere.
    if (id.empty()) {
        log_info("shareroomid: no room id to share");
        return;
    }
    Device::instance().share_text(kShareSubject, std::string(kShareText) + id);
}

Sequence ButtonScript::loadlobbyscene() { return load_with_overlay(kMenuScene, "load____________time"); }

Sequence ButtonScript::Replaygame() { return load_with_overlay(kLocalGameScene, "____________load______________time"); }

// The coroutine keeps line as a bare pointer across frames, so the text must outlive it; both
// callers pass string literals.
Sequence ButtonScript::load_with_overlay(int scene, const char* line) {
    engine().load_scene_async(scene);
    bool shown = false;
    // If the load is no longer pending at the first test, the body is skipped and neither the
    // overlay nor the log line appears.
    while (engine().load_pending()) {
        if (!shown) {
            shown = true;
            if (GameObject* overlay = loading.get()) overlay->set_active(true);
            log_info(line);
        }
        // Gives control back until the next frame; without it the loop would spin inside a single
        // frame.
        co_await next_frame();
    }
}

// Images are reported by sprite name and the room id by its text, with an empty string standing
// for a missing object.
void ButtonScript::describe(Fields& f) const {
    f("menu_dropdown", menu_dropdown)("SettingsRefObj", SettingsRefObj);
    f("soundButton", soundButton ? soundButton->sprite : std::string());
    f("musicButton", musicButton ? musicButton->sprite : std::string());
    f("vibrationButton", vibrationButton ? vibrationButton->sprite : std::string());
    f("leaveRoomPopup", leaveRoomPopup)("loading", loading)("winning", winning);
    f("roomid", roomid ? roomid->text : std::string());
}
