#pragma once
// The refresh of a lobby popup each time it opens, chosen by the popup's
// object name, and the dimming of the lobby behind it. Each popup's instance
// needs only the fields its own refresh uses; the refreshes of other popups
// join this table with their screens.
#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class LobbySettings;
class ButtonScript;
class localmultiplayerload;
class ThemeSelection;
class Swipe;
class CustomisedDataToTheDb;
class avatarnumberselection;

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

    // ---- the lobby popups' rows (each popup wires only what its row uses)
    platform::Ref<localmultiplayerload> lml;
    platform::Ref<ThemeSelection> callThemesSelectionScript;
    platform::Ref<Swipe> swipingscript;
    int themesint = 1;  // the themes carousel's page, 1..5
    platform::Ref<platform::GameObject> themeset, themeselectiondot;
    std::array<platform::Ref<platform::GameObject>, 5> themechoosenindicators;  // theme1choosenindicator ..
    platform::Ref<platform::Button> themeselectionbutton;
    // "profileinfopopup" and "addownerinfopopup_(profile)": the web client
    // whose boards give the win counts, and the owner's avatar picker.
    platform::Ref<CustomisedDataToTheDb> leaderboard;
    platform::Ref<avatarnumberselection> avnum;
    platform::Ref<platform::Text> winvscomputer, winvsonline;
    platform::Ref<platform::Dropdown> flag_dropdown;
    platform::Ref<platform::GameObject> profileditavselection;
    platform::Ref<platform::Image> EDIT_POPUP_AVATR;
    platform::Ref<platform::InputField> OWNER_NAME_IN_EDIT_POPUP;
    // "FRIEND LIST POPUP", "leaderboard"
    platform::Ref<platform::GameObject> FriendListDetailsData, challengeselected, pendingrequestselected,
        ludofriendsselected, facebookfriendsselected;
    platform::Ref<platform::GameObject> leaderboarddata, leaderboardpopupvscomputerhighlight,
        leaderboardpopupvsOnlinehighlight;
    // The stake popups
    platform::Ref<platform::GameObject> onlinenumberOfplayersGameobject, betamount_friends, betamount_random;

    void describe(platform::Fields& f) const override;

protected:
    void on_enable() override;
    void on_disable() override;

private:
    // The rows of the lobby's popups other than the language, settings,
    // daily-bonus and seat ones.
    void refresh_lobby_popup(const std::string& name);
    void refresh_themes();
    void refresh_profile_editor();
    // The player's social picture onto the editor's avatar button.
    platform::Sequence GetImage();
};
