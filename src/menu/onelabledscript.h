#pragma once
// The refresh of a lobby popup each time it opens, chosen by the popup's
// object name, and the dimming of the lobby behind it. Each popup's instance
// needs only the fields its own refresh uses; the refreshes of other popups
// join this table with their screens.
#include "platform/engine.h"
#include "platform/ui.h"

class LobbySettings;
class ButtonScript;

class onelabledscript : public platform::ComponentOf<onelabledscript> {
public:
    LUDO_COMPONENT(onelabledscript);

    static constexpr const char* kLanguagesLobby = "languages lobby";
    static constexpr const char* kSettingsPopup = "SETTINGS_popup";
    static constexpr const char* kSeatPopup = "offline number of players selection popup";
    static constexpr const char* kFriendsColourPopup = "play with friends colour selection popup";
    static constexpr const char* kDailyBonus = "DailyBonus";
    static constexpr const char* kRateUsPopup = "rateusPopup";
    static constexpr const char* kSettingsDropDown = "settings drop down";

    platform::Ref<platform::Image> faded_bg;  // the lobby's dimming layer
    platform::Ref<platform::GameObject> dailybonuspopup;
    // The lobby controller's settings switches ("SETTINGS_popup").
    platform::Ref<LobbySettings> lml_settings;
    // The in-game menu whose pictures the drop-down shows ("settings drop down").
    platform::Ref<ButtonScript> btnscript;
    // The seat popup's OK and the friends colour popup's OK, made non-interactable on opening.
    platform::Ref<platform::Button> ok, PRIVATEROOMCOLORSELECTIONOK;
    // The popups the daily bonus hides when it opens.
    platform::Ref<platform::GameObject> offlineMode, onlinemode, friendsmodepopup, settings, addprofileinfo,
        profileinfopopup, leaderboardpopup, achievementspopup, themespopup;

    void describe(platform::Fields& f) const override;

protected:
    void on_enable() override;
    void on_disable() override;
};
