/*
 * Copies the stored profile into the panel's and the popup's widgets, and writes nothing back
 * except the flag chosen in its own drop-down. on_enable refreshes the panel whenever it is
 * switched on, and editprofile opens the popup and refreshes that. The picture depends on the
 * login: a guest gets the stored avatar, a logged-in player the locally saved social picture. If
 * that is not there yet, on_enable leaves the picture alone, while editprofile starts a fetch.
 */
#include "game/profile/playerprefavatarselection.h"

#include "game/menu/menusetresolution.h"
#include "platform/services/store.h"
#include "game/social/CustomisedDataToTheDb.h"
#include "game/social/FacebookScript.h"
#include "game/social/social_picture.h"
#include "platform/ui/text_shaping.h"

using namespace platform;

namespace {

std::string own_avatar_sprite(int avatar) { return profile::avatar_sprite(avatar); }

}  // namespace

void playerprefavatarselection::on_enable() {
    Store& s = store();
    const int avatar = s.get_int("avatarselectedis");
    const int f = s.get_int("flagselected");
    if (auto* t = ownername.get()) t->text = outside_text_for_display(s.get_string("ownername"));
    if (auto* img = owner_avatar.get()) {
        if (!FacebookScript::logged_in) {
            img->sprite = own_avatar_sprite(avatar);
        } else if (s.get_int("fbImgLocalSave") == 1 && !menusetresolution::FbImg_localSave.empty()) {
            // Both the flag and the path are checked, because the flag is kept in the store while
            // the path is held in a static that may still be empty.
            img->sprite = menusetresolution::FbImg_localSave;
        }
    }
    if (auto* img = flag_img.get()) img->sprite = profile::flag_sprite(f);
    // Scene 0 is the menu; in other scenes the work ends with picture, name and flag.
    if (engine().active_scene() != 0) return;
    if (auto* web = leaderboard.get()) web->showLeaderBoardMainfn();
    fill_details();
}

void playerprefavatarselection::fill_details() {
    Store& s = store();
    if (auto* t = popupdetailsname.get()) t->text = outside_text_for_display(s.get_string("ownername"));
    if (auto* t = winVsOnline.get()) t->text = std::to_string(s.get_int("WinVsOnline"));
    if (auto* t = EarnedCoins.get()) t->text = std::to_string(s.get_int("earned_coins"));
}

// Also the last step of ProfileEditor::save, so everything is read afresh from the store. The
// popup is made active before it slides to its parent's origin.
void playerprefavatarselection::editprofile() {
    Store& s = store();
    const int f = s.get_int("flagselected");
    const int avatar = s.get_int("avatarselectedis");
    if (GameObject* editor = profileeditor.get()) {
        editor->set_active(true);
        engine().move_local(*editor, {0, 0, 0}, 0.3);
    }
    if (auto* img = popupdetailsimage.get()) img->sprite = profile::flag_sprite(f);
    if (!FacebookScript::logged_in) {
        if (auto* pic = profilepic.get()) pic->sprite = own_avatar_sprite(avatar);
        // A guest's number outside the eight avatars, such as 0 before any choice, gives the panel
        // the default picture.
        if (!profile::is_avatar_number(avatar))
            if (auto* img = owner_avatar.get()) img->sprite = defualt_prof_pic;
    } else if (s.get_int("fbImgLocalSave") == 1 && !menusetresolution::FbImg_localSave.empty()) {
        if (auto* pic = profilepic.get()) pic->sprite = menusetresolution::FbImg_localSave;
        if (auto* img = owner_avatar.get()) img->sprite = menusetresolution::FbImg_localSave;
    } else {
        start_sequence(GetImage());
    }
    // Runs on every path, since name, wins and coins do not depend on where the picture comes
    // from.
    fill_details();
}

// Only stores the flag; the menu's top bar picks it up in its own update. Without a drop-down the
// stored flag stays.
void playerprefavatarselection::flagselected() {
    if (!flag) return;
    store().set_int("flagselected", profile::clamp_flag(flag->value));
}

Sequence playerprefavatarselection::GetImage() {
    co_await wait_seconds(0);
    // The fetch can outlast this panel, so the callback checks the Ref before it touches either
    // picture.
    Ref<playerprefavatarselection> self = this;
    profile::fetch_own_social_picture([self](const SocialTexture& texture) {
        auto* me = self.get();
        if (!me) return;
        if (auto* pic = me->profilepic.get()) pic->sprite = texture.sprite;
        if (auto* img = me->owner_avatar.get()) img->sprite = texture.sprite;
    });
}

void playerprefavatarselection::describe(Fields& f) const {
    f("owner_avatar", owner_avatar ? owner_avatar->sprite : std::string{});
    f("flag_img", flag_img ? flag_img->sprite : std::string{});
    f("ownername", ownername ? ownername->text : std::string{});
}
