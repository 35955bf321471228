/*
 * Keeps the player's profile in the store and draws the top bar from it. Edits go through
 * detailsadded, which stores the pending avatar and the typed name, starts the upload and redraws.
 * show_top_bar remembers the values it drew in `shown_`, and update compares them with the store
 * each frame, so a write by any other component reaches the labels without a call to this one.
 * When the player is logged in and no social picture is saved, a sequence fetches it and sends a
 * second upload.
 */
#include "game/profile/playerprefandintialstartup.h"

#include "game/menu/menusetresolution.h"
#include "platform/core/log.h"
#include "platform/services/store.h"
#include "game/social/FacebookScript.h"
#include "game/social/social_picture.h"
#include "game/social/web_api.h"
#include "platform/ui/text_shaping.h"

using namespace platform;
namespace web = profile::web;

namespace {

void set_shown(const Ref<GameObject>& o, bool on) {
    if (auto* p = o.get()) p->set_active(on);
}

// The social picture saved locally, or the default avatar while none is held.
std::string cached_picture() {
    return menusetresolution::FbImg_localSave.empty() ? profile::kDefaultAvatarSprite : menusetresolution::FbImg_localSave;
}

}  // namespace

void playerprefandintialstartup::enter_as_guest() {
    log_info("playerprefandintialstartup: enter_as_guest");
    Store& s = store();
    // The whole block runs once per installation, and later entries only show the menu.
    if (!s.has("installed")) {
        const int n = platform::random().range(kGuestNumberMin, kGuestNumberMax);
        s.set_string("ownername", "Guest" + std::to_string(n));
        // The field is filled before the commit, because detailsadded takes the name from it.
        if (auto* input = name_input.get()) input->text = s.get_string("ownername");
        detailsadded();
        s.set_int("selected_theme", 1);
        // The key's presence is tested, not its value, so a balance of 0 is never topped up.
        if (!s.has("earned_coins")) {
            s.set_int("earned_coins", kFirstCoins);
            coins = kFirstCoins;
        }
        // Marked last, so a first start that was cut short runs again.
        s.set_int("installed", 1);
    }
    for (const auto* o : {&tophud, &scrollview, &coin_bar, &settings_button, &adbutton}) set_shown(*o, true);
    set_shown(addinformation, false);
    flagatstartup();
    show_top_bar();
}

// Commits the edit. The sprites set along the way are provisional: show_top_bar at the end redraws
// the picture from the stored values.
void playerprefandintialstartup::detailsadded() {
    Store& s = store();
    for (const auto* o : {&tophud, &scrollview, &coin_bar, &settings_button, &adbutton}) set_shown(*o, true);
    set_shown(addinformation, false);
    Image* picture = owner_avatar.get();
    // While the social picture is the saved one it wins, and a pending avatar number is not
    // stored.
    if (s.get_int("fbImgLocalSave") == 1) {
        if (picture) picture->sprite = cached_picture();
    } else {
        // A pending 0 means nothing was chosen, so the stored number stays as it was.
        const int pending = avpref ? avpref->ownerav : 0;
        if (profile::is_avatar_number(pending)) {
            if (picture) picture->sprite = profile::avatar_sprite(pending);
            s.set_int("avatarselectedis", pending);
        } else if (pending == profile::kSocialAvatar) {
            if (picture) picture->sprite = cached_picture();
            s.set_int("avatarselectedis", pending);
        } else if (picture) {
            picture->sprite = defualt_profile_pic_sprite;
        }
    }
    flagatstartup();
    if (FacebookScript::logged_in) {
        if (s.get_int("fbImgLocalSave") == 1) {
            if (picture) picture->sprite = cached_picture();
        } else {
            // The commit does not wait for the picture; getImage's callback sets it and sends its
            // own upload.
            start_sequence(getImage());
        }
    }
    if (auto* label = ownrnamedisplay.get()) label->text = outside_text_for_display(s.get_string("ownername"));
    if (auto* input = name_input.get()) {
        // An empty field never replaces the stored name but is refilled from it. A typed name is
        // stored only once the key exists, which the first guest start sees to. The store gets the
        // text as typed, apart from the length cut; only the label gets the display form.
        if (input->text.empty()) {
            input->text = s.get_string("ownername");
        } else if (s.has("ownername")) {
            // Taken as typed: the service and the labels carry any text safely.
            // The field keeps to its bound; a text set some other way is cut the same.
            ownername = utf8_truncate(input->text, kMaxNameLength);
            s.set_string("ownername", ownername);
            if (auto* label = ownrnamedisplay.get()) label->text = outside_text_for_display(ownername);
        }
    }
    // Sent after the store writes above, as this call passes no values of its own.
    Update_name_avatar();
    show_top_bar();
}

void playerprefandintialstartup::flagatstartup() {
    if (auto* img = flag.get()) img->sprite = profile::flag_sprite(store().get_int("flagselected"));
}

// Stores the flag at once, without waiting for detailsadded. A missing drop-down counts as index
// 0.
void playerprefandintialstartup::flag_selection() {
    const int index = flag_drop_down ? flag_drop_down->value : 0;
    store().set_int("flagselected", profile::clamp_flag(index));
    flagatstartup();
    show_top_bar();
}

void playerprefandintialstartup::reload() {
    log_info("playerprefandintialstartup: reload");
    Store& s = store();
    if (!s.has("earned_coins")) {
        s.set_int("earned_coins", kFirstCoins);
        // `coins` records only this first gift; the label reads the balance from the store.
        coins = kFirstCoins;
    }
    show_top_bar();
}

// Makes the stored avatar the pending choice, so that a commit without a new pick stores the same
// number again.
void playerprefandintialstartup::avatar_sel() {
    log_info("playerprefandintialstartup: avatar_sel");
    if (auto* picker = avpref.get()) picker->ownerav = store().get_int("avatarselectedis");
}

void playerprefandintialstartup::okkk() {
    GameObject* popup = detailspopup.get();
    if (!popup) return;
    // The completion runs after the move, when the popup may be gone; a Ref can be checked then, a
    // raw pointer could not.
    Ref<GameObject> target = popup;
    engine().move_local(*popup, {0, 2560, 0}, 0.3).on_complete([target] {
        if (auto* p = target.get()) p->set_active(false);
    });
}

Sequence playerprefandintialstartup::getImage() {
    co_await wait_seconds(0);
    // The picture may arrive after this component is gone, so the callback holds a Ref and does
    // nothing once it is empty.
    Ref<playerprefandintialstartup> self = this;
    profile::fetch_own_social_picture([self](const SocialTexture& texture) {
        auto* me = self.get();
        if (!me) return;
        if (auto* picture = me->owner_avatar.get()) picture->sprite = texture.sprite;
        me->AvatarDetails_sent_to_php();
    });
}

void playerprefandintialstartup::Update_name_avatar() {
    web::send(web::Request::profile_upload, web::fields(web::Request::profile_upload));
}

void playerprefandintialstartup::AvatarDetails_sent_to_php() {
    web::send(web::Request::profile_upload_with_social_id, web::fields(web::Request::profile_upload_with_social_id));
}

// Gathers all the values the top bar depends on. A new key shown there must be added to Shown as
// well, or update will not notice its changes.
playerprefandintialstartup::Shown playerprefandintialstartup::stored_profile() const {
    const Store& s = store();
    return {s.get_int("earned_coins"), s.get_int("avatarselectedis"), s.get_int("flagselected"),
            s.get_int("fbImgLocalSave"), s.get_string("ownername")};
}

std::string playerprefandintialstartup::own_picture() const {
    const Store& s = store();
    if (s.get_int("fbImgLocalSave") == 1) return cached_picture();
    return profile::avatar_sprite(s.get_int("avatarselectedis"));
}

void playerprefandintialstartup::show_top_bar() {
    // The snapshot is renewed with every redraw; otherwise update would find a difference in each
    // frame. The -1 defaults in Shown make the first comparison differ from ordinary stored
    // values.
    shown_ = stored_profile();
    if (auto* t = coins_earned.get()) t->text = std::to_string(shown_.coins);
    if (auto* t = ownrnamedisplay.get()) t->text = outside_text_for_display(shown_.name);
    if (auto* img = owner_avatar.get()) img->sprite = own_picture();
    flagatstartup();
}

void playerprefandintialstartup::update() {
    // A few cached reads a frame; the labels change only when a key did.
    if (stored_profile() != shown_) show_top_bar();
}

void playerprefandintialstartup::describe(Fields& f) const {
    f("ownername", ownername)("coins", coins)("owner_avatar", owner_avatar ? owner_avatar->sprite : std::string{});
    f("flag", flag ? flag->sprite : std::string{});
    f("ownrnamedisplay", ownrnamedisplay ? ownrnamedisplay->text : std::string{});
    f("coins_earned", coins_earned ? coins_earned->text : std::string{});
}
