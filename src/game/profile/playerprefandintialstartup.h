#pragma once
// The player's profile and wallet in the menu: the guest's first start, the
// commit of an edit (avatar, name, flag) with its upload, and the top bar
// (picture, name, flag, coins), which follows every change of those keys
// in the store, whoever writes them.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "game/profile/avatarnumberselection.h"
#include "rules/avatars.h"

class playerprefandintialstartup : public platform::ComponentOf<playerprefandintialstartup> {
public:
    LUDO_COMPONENT(playerprefandintialstartup);

    static constexpr int kGuestNumberMin = 850;
    static constexpr int kGuestNumberMax = 9999;
    static constexpr int kFirstCoins = 2500;
    // The name field's bound: far above any name, it only stops abuse (a
    // million pasted characters took 1.5 GB on the way to the screen).
    static constexpr int kMaxNameLength = 1000;

    // The pictures come from the shared tables (profile/avatars.h).
    std::string defualt_profile_pic_sprite = profile::kDefaultAvatarSprite;
    std::string defaultFlag = profile::kDefaultFlagSprite;

    platform::Ref<platform::Image> flag;          // the top bar's flag
    platform::Ref<platform::Image> owner_avatar;  // the top bar's picture button
    // The designed `name`: the text input holding the name being edited
    // (a component's own name() is its object's, so the field is renamed).
    platform::Ref<platform::InputField> name_input;
    platform::Ref<platform::Text> ownrnamedisplay;
    std::string ownername;  // the name last committed
    platform::Ref<platform::Text> coins_earned;
    int coins = 0;
    platform::Ref<platform::GameObject> tophud, scrollview, coin_bar, settings_button, adbutton, addinformation,
        detailspopup;
    platform::Ref<platform::Dropdown> flag_drop_down;
    platform::Ref<avatarnumberselection> avpref;

    void enter_as_guest();
    void detailsadded();
    void flagatstartup();
    void flag_selection();
    void reload();
    void avatar_sel();
    void okkk();
    platform::Sequence getImage();
    void Update_name_avatar();
    void AvatarDetails_sent_to_php();

    void describe(platform::Fields& f) const override;

protected:
    void update() override;

private:
    struct Shown {
        int coins = -1, avatar = -1, flag = -1, social = -1;
        std::string name;
        bool operator==(const Shown&) const = default;
    };
    Shown stored_profile() const;
    void show_top_bar();
    std::string own_picture() const;
    Shown shown_;
};
