#pragma once
// The lobby controller of the menu scene: the set-up reset at menu start, the
// local game set-up (number of players, seat taps, the robot switch that
// fills free seats with computer players, the OK rule, the avatar step), the
// vs-computer entry and the loads of the local game scene.
//
// The set-up screens only write store keys (menu/local_setup.h); the game
// scene reads them when it starts.
#include <array>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

class localmultiplayerload : public platform::ComponentOf<localmultiplayerload> {
public:
    LUDO_COMPONENT(localmultiplayerload);

    static constexpr const char* kOfflinePopupName = "offline number of players selection popup";
    static constexpr int kLocalGameScene = 1;
    static constexpr int kRateUsEntry = 15;

    // Mirrors "numberOfPlayers" while the local set-up is open; kept across scene loads.
    static inline int numberOfPlayersInt = 2;

    bool robo_on_bool = false;
    // 1: the next press of the robot switch turns it on. A scene value; 1 so
    // the first press is never dead.
    int isRoboOnOrOff = 1;
    int bet_amount_int = 0;
    int ainumberofplayers = 0;
    int aicolourselection = 0;

    platform::Ref<platform::GameObject> numberOfPlayers;
    platform::Ref<platform::GameObject> roboslidebar, robo_on_button, robo_off_button;
    platform::Ref<platform::Image> roboonoffindicator;
    std::string onindicator = "button_green", offindicator = "button_grey";
    platform::Ref<platform::GameObject> red_switch_on, green_switch_on, yellow_switch_on, blue_switch_on;
    platform::Ref<platform::GameObject> red_robo_switch_on, green_robo_switch_on, yellow_robo_switch_on,
        blue_robo_switch_on;
    platform::Ref<platform::Button> offlineok;
    platform::Ref<platform::GameObject> playerselectionpopup, avatarpopup, loading;
    platform::Ref<platform::GameObject> ainumberofplayerselectionpopup, aicolourselectionpopup;
    // The lobby's popups; other components read it (an open entry means a
    // popup is up). Every access goes through popup().
    std::vector<platform::Ref<platform::GameObject>> popups;

    // An entry of `popups`, or nullptr when the index is outside the list or the object is gone.
    platform::GameObject* popup(int index) const;

    // Local set-up.
    void Click();
    void local_setup_opening();
    void IncreaseNumberOfPlayers();
    void DecreaseNumberOfPlayers();
    void Robo_OnAndOff();
    void robo_on();
    void robo_off();
    void red_human() { seat_tap(0); }
    void green_human() { seat_tap(1); }
    void yellow_human() { seat_tap(2); }
    void blue_human() { seat_tap(3); }
    void robot_on_fn();
    void enable_disable_offline_ok();
    void enable_avatr_selection_pup();
    void Click1();
    void click2();
    void finalok();
    void play_game();
    platform::Sequence loadlocalscene();

    // The vs-computer entry: the size, the colour (its own numbering: green
    // 1, red 2, yellow 3, blue 4), then the game.
    void vscomputer_open();
    void ainumberofplayerselection_2() { ai_size(2); }
    void ainumberofplayerselection_4() { ai_size(4); }
    void aimodeselectedgreen() { ai_colour(1); }
    void aimodeselectedred() { ai_colour(2); }
    void aimodeselectedyellow() { ai_colour(3); }
    void aimodeselectedblue() { ai_colour(4); }
    void play_vs_computer();

    void rateus_popupopen();
    void rateus_popupclose(int num);

    // The human and computer marks of a colour (red 0, green 1, yellow 2, blue 3).
    platform::GameObject* human_mark(int colour) const;
    platform::GameObject* robo_mark(int colour) const;

    void describe(platform::Fields& f) const override;

protected:
    void start() override;

private:
    void seat_tap(int colour);
    void ai_size(int players);
    void ai_colour(int colour);
    void hide_marks();
    void show_switch_on();
    void fill_robot(int colour);
    void set_human(int colour, bool human);
    void clear_seat(int colour);
    bool ready_to_load(const char* who) const;
    platform::SequenceId loading_sequence_ = 0;
};

// Runs the local set-up opening each time the seat popup it sits on is enabled.
class SeatPopupOpening : public platform::ComponentOf<SeatPopupOpening> {
public:
    LUDO_COMPONENT(SeatPopupOpening);
    platform::Ref<localmultiplayerload> lml;

protected:
    void on_enable() override;
};
