#pragma once
// The refresh of a lobby popup each time it opens, chosen by the popup's
// object name, and the dimming of the lobby behind it. Each popup's instance
// needs only the fields its own refresh uses; the refreshes of other popups
// join this table with their screens.
#include <string>

#include "platform/engine.h"
#include "platform/ui.h"

class LobbySettings;
class ButtonScript;

class onelabledscript : public platform::ComponentOf<onelabledscript> {
public:
    LUDO_COMPONENT(onelabledscript);

    static constexpr const char* kLanguagesLobby = "languages lobby";
    static constexpr const char* kSettingsPopup = "SETTINGS_popup";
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
    // The friends colour popup's OK, made non-interactable on opening.
    platform::Ref<platform::Button> PRIVATEROOMCOLORSELECTIONOK;
    // The popups the daily bonus hides when it opens.
    platform::Ref<platform::GameObject> offlineMode, onlinemode, friendsmodepopup, settings, addprofileinfo,
        profileinfopopup, leaderboardpopup, achievementspopup, themespopup;

    // The local set-up's popups: the seat popup's OK, and the avatar popup's
    // seat pickers and seat buttons with what a free or computer seat shows.
    static constexpr const char* kOfflinePopup = "offline number of players selection popup";
    static constexpr const char* kAvatarSelection = "avatar selection";
    platform::Ref<platform::GameObject> red_avt_select_cmpnt, green_avt_select_cmpnt, yellow_avt_select_cmpnt,
        blue_avt_select_cmpnt;
    platform::Ref<platform::GameObject> red_av, green_av, yellow_av, blue_av;
    std::string dummypic = "avatar_default", robotinpopup = "avatar_bot";
    int greenbot = 0, greenhuman = 0, greenpresent = 0, redbot = 0, redhuman = 0, redpresent = 0, bluebot = 0,
        bluehuman = 0, bluepresent = 0, yellowbot = 0, yellowhuman = 0, yellowpresent = 0;
    void seat_avatar_buttons();

    void describe(platform::Fields& f) const override;

protected:
    void on_enable() override;
    void on_disable() override;
};
