#pragma once
// The profile panel: the player's picture, name and flag wherever a scene
// carries it; in the menu it also fills the profile details popup and
// starts the leaderboard refresh.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "rules/avatars.h"

class playerprefandintialstartup;
class CustomisedDataToTheDb;

class playerprefavatarselection : public platform::ComponentOf<playerprefavatarselection> {
public:
    LUDO_COMPONENT(playerprefavatarselection);

    // Kept for the scene's wiring; every flag picture comes from the one
    // shared table, in every scene.
    platform::Ref<playerprefandintialstartup> callFlag;
    std::string defualt_prof_pic = profile::kDefaultAvatarSprite;
    std::string defualt_flag = profile::kDefaultFlagSprite;

    platform::Ref<platform::Image> owner_avatar;
    platform::Ref<platform::Text> ownername;
    platform::Ref<platform::Image> flag_img;
    platform::Ref<platform::GameObject> profileeditor;
    platform::Ref<platform::Image> profilepic;
    platform::Ref<platform::Text> popupdetailsname;
    platform::Ref<platform::Image> popupdetailsimage;
    // The wins against the computer are the lobby's to show (its profile
    // popup's refresh reads the web leaderboard); this panel leaves them.
    platform::Ref<platform::Text> winVsOnline, winVsComputer, EarnedCoins;
    platform::Ref<platform::Dropdown> flag;
    platform::Ref<CustomisedDataToTheDb> leaderboard;

    void editprofile();
    void flagselected();
    platform::Sequence GetImage();

    void describe(platform::Fields& f) const override;

protected:
    void on_enable() override;

private:
    void fill_details();
};
