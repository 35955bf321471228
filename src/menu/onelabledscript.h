#pragma once
// The refresh of a lobby popup each time it opens, chosen by the popup's
// object name, and the dimming of the lobby behind it. For now it knows the
// language popup; the other popups' refreshes join it with their screens.
#include <string>

#include "platform/engine.h"
#include "platform/ui.h"

class onelabledscript : public platform::ComponentOf<onelabledscript> {
public:
    LUDO_COMPONENT(onelabledscript);

    static constexpr const char* kLanguagesLobby = "languages lobby";

    platform::Ref<platform::Image> faded_bg;             // the lobby's dimming layer
    platform::Ref<platform::GameObject> dailybonuspopup;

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
