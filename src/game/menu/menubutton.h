#pragma once
// The back key in the menu scene: each press (and every 0.5 s while the key
// stays held) closes the open popup in a fixed order of precedence, and with
// nothing open offers to quit.
#include <array>
#include <functional>

#include "platform/core/engine.h"

class menubutton : public platform::ComponentOf<menubutton> {
public:
    LUDO_COMPONENT(menubutton);

    // The set-up keys a closed set-up popup forgets, in the order they go.
    static constexpr std::array<const char*, 14> kSetupKeys{
        "online_bet_amount", "online_number_of_players", "green_is_human", "green_is_present",
        "red_is_human",      "red_is_present",           "yellow_is_human", "yellow_is_present",
        "blue_is_human",     "blue_is_present",          "red_is_bot",      "yellow_is_bot",
        "blue_is_bot",       "green_is_bot"};
    static constexpr double kRepeat = 0.5;

    bool enterdupdate = false;
    platform::Ref<platform::GameObject> exitpopup, scrollview;
    // Scaled to nothing, not hidden, while the quit popup shows.
    platform::Ref<platform::GameObject> Titlepopup, settings;
    platform::Ref<platform::GameObject> offlinemodepopup_up, offilne_avatarselectiontab1, offilne_avatarselectiontab2,
        offilne_avatarselectiontab3, offilne_avatarselectiontab4, themesPopup, offline_avatrselectionpop,
        random_bet_popup, random_colourselection_popup, friends_popup, settingspopup, profile_infopup,
        profileeditpopup;
    // `lml.robo_off()`: what closing the set-up popup does to the lobby's
    // robot switch; wired by the set-up's builder.
    std::function<void()> lml_robo_off;

    void updateoff();
    void yes();
    void no();
    void quit();

    void describe(platform::Fields& f) const override;

protected:
    void start() override;
    void update() override;

private:
    void act_on_back();
};
