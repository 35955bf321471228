/*
 * Fills the editor from stored values when it is enabled. Signed in, the button takes the cached
 * social picture if the stored flag is 1; otherwise GetImage asks for one, and its reply fills
 * both the button and the cache. Signed out, the stored avatar number decides the sprite and the
 * pending choice. The name and flag are set at once, without waiting for a picture.
 */
#include "profile/profile_editor.h"

#include "menu/menusetresolution.h"
#include "platform/log.h"
#include "platform/store.h"
#include "profile/FacebookScript.h"
#include "profile/avatarnumberselection.h"
#include "profile/avatars.h"
#include "profile/social_picture.h"

using namespace platform;

void ProfileEditorRefresh::on_enable() {
    Store& s = store();
    if (auto* picker = profileditavselection.get()) picker->set_active(false);
    Image* button = EDIT_POPUP_AVATR.get();
    if (FacebookScript::logged_in) {
        log_info(" fbImg_save " + std::to_string(s.get_int("fbImgLocalSave")) + " " + menusetresolution::FbImg_localSave);
        if (s.get_int("fbImgLocalSave") == 1) {
            if (button && !menusetresolution::FbImg_localSave.empty()) button->sprite = menusetresolution::FbImg_localSave;
        } else {
            start_sequence(GetImage());
        }
    } else {
        const int avatar = s.get_int("avatarselectedis");
        const bool known = profile::is_avatar_number(avatar);
        if (button) button->sprite = profile::avatar_sprite(avatar);
        // A number that is no avatar leaves the pending choice at 0, while the button still shows
        // whatever avatar_sprite gives for it.
        if (auto* pending = avnum.get()) pending->ownerav = known ? avatar : 0;
    }
    if (auto* field = OWNER_NAME_IN_EDIT_POPUP.get()) field->text = s.get_string("ownername");
    if (auto* d = flag_dropdown.get()) d->value = profile::clamp_flag(s.get_int("flagselected"));
}

Sequence ProfileEditorRefresh::GetImage() {
    co_await wait_seconds(0);
    Ref<ProfileEditorRefresh> self = this;
    profile::SocialPictures::instance().request(
        FacebookScript::player_id_info, [self](std::optional<profile::SocialTexture> texture) {
            // The reply may arrive after this component is gone, so the reference is resolved
            // again here. A gone editor or an absent texture leaves the button, the cached name
            // and the stored flag untouched.
            auto* me = self.get();
            if (!me || !texture) return;
            const profile::Crop crop = profile::picture_crop(*texture);
            if (crop.width == 0 || crop.height == 0) return;
            if (auto* button = me->EDIT_POPUP_AVATR.get()) button->sprite = texture->sprite;
            menusetresolution::FbImg_localSave = texture->sprite;
            store().set_int("fbImgLocalSave", 1);
            log_info("fbImgLocalSave 1 " + texture->sprite);
        });
}
