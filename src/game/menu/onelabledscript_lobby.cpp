// The lobby popups' refreshes by popup name, beside the language and
// settings rows of onelabledscript.cpp.
#include <utility>

#include "game/menu/ThemeSelection.h"
#include "game/menu/localmultiplayerload.h"
#include "game/menu/menusetresolution.h"
#include "game/menu/onelabledscript.h"
#include "platform/core/log.h"
#include "platform/services/store.h"
#include "game/social/CustomisedDataToTheDb.h"
#include "game/social/FacebookScript.h"
#include "game/profile/avatarnumberselection.h"
#include "rules/avatars.h"
#include "game/social/social_picture.h"

using namespace platform;

namespace {
// A reference with nothing behind it is passed over, which lets one refresh run on popups that
// leave some of its fields unwired.
void show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->set_active(on);
}
void place(const Ref<GameObject>& o, Vec3 at) {
    if (GameObject* g = o.get()) g->set_local_position(at);
}
void set_interactable(const Ref<Button>& b, bool on) {
    if (Button* button = b.get()) button->interactable = on;
}
// A stored flag number outside the sixty flags counts as no flag.
int flag_number() {
    const int flag = store().get_int("flagselected");
    // Both ends count as flags: 60 stays 60, while 61 and -1 become 0, the dropdown's first entry.
    return flag >= 1 && flag <= 60 ? flag : 0;
}
}  // namespace

// The rows are separate tests, not an else chain, so one popup can take several. "bet and number
// of players" places its player strip in one row and then resets its stake in the loop below. A
// name no row knows changes nothing.
void onelabledscript::refresh_lobby_popup(const std::string& name) {
    // This row goes by the object's tag, the others by the name passed in.
    if (object().tag == "profileinfopopup") {
        // The web client's totals as its boards last showed them; empty before the first reply.
        const CustomisedDataToTheDb* web = leaderboard.get();
        if (Text* t = winvscomputer.get()) t->text = web ? web->winvscomputer111 : std::string();
        if (Text* t = winvsonline.get()) t->text = web ? web->winvsOnline111 : std::string();
        if (Dropdown* d = flag_dropdown.get()) d->value = flag_number();
    }
    if (name == "Themes popup") refresh_themes();
    if (name == "FRIEND LIST POPUP") {
        place(FriendListDetailsData, {0, -123.1f, 0});
        show(challengeselected, true);
        show(pendingrequestselected, false);
        show(ludofriendsselected, false);
        show(facebookfriendsselected, false);
    }
    if (name == "leaderboard") {
        place(leaderboarddata, {0, 0, 0});
        show(leaderboardpopupvscomputerhighlight, true);
        show(leaderboardpopupvsOnlinehighlight, false);
    }
    if (name == "bet and number of players") place(onlinenumberOfplayersGameobject, {-1.5f, 9, 0});
    // Each stake popup opens at the lowest stake, whatever was chosen before.
    for (auto [popup, strip] : {std::pair{"play with friends popup", &betamount_friends},
                                std::pair{"bet and number of players", &betamount_random}}) {
        if (name != popup) continue;
        // The stake index and the strip return to zero before online_bet_amount_500(1) runs, so
        // that call finds neither of them at an earlier choice.
        if (localmultiplayerload* l = lml.get()) l->bet_amount_int = 0;
        place(*strip, {0, 0, 0});
        if (localmultiplayerload* l = lml.get()) l->online_bet_amount_500(1);
    }
    if (name == "addownerinfopopup_(profile)") refresh_profile_editor();
}

// The avatar button has two sources: a logged-in player gets the social picture, saved or fetched,
// and anyone else the avatar picked by number. Name and flag are filled in the same way for both.
void onelabledscript::refresh_profile_editor() {
    Store& s = store();
    show(profileditavselection, false);
    Image* button = EDIT_POPUP_AVATR.get();
    if (FacebookScript::logged_in) {
        log_info(" fbImg_save " + std::to_string(s.get_int("fbImgLocalSave")) + " " + menusetresolution::FbImg_localSave);
        // Only 1 means a picture was saved. With the flag at 1 and an empty picture name the
        // button stays as it is, and no fetch starts.
        if (s.get_int("fbImgLocalSave") == 1) {
            if (button && !menusetresolution::FbImg_localSave.empty()) button->sprite = menusetresolution::FbImg_localSave;
        } else {
            // The picture arrives later, through the callback in GetImage(), so the rest of the
            // popup is filled in without waiting for it.
            start_sequence(GetImage());
        }
    } else {
        const int avatar = s.get_int("avatarselectedis");
        const bool known = profile::is_avatar_number(avatar);
        if (button) button->sprite = profile::avatar_sprite(avatar);
        // The picker gets 0 for a number that is no avatar, while avatar_sprite() above is given
        // the number as stored.
        if (avatarnumberselection* pending = avnum.get()) pending->ownerav = known ? avatar : 0;
    }
    if (InputField* f = OWNER_NAME_IN_EDIT_POPUP.get()) f->text = s.get_string("ownername");
    if (Dropdown* d = flag_dropdown.get()) d->value = flag_number();
}

Sequence onelabledscript::GetImage() {
    co_await wait_seconds(0);
    // The callback can run after this component is gone, so it holds a Ref and looks the component
    // up again instead of capturing the bare pointer.
    Ref<onelabledscript> self = this;
    // Without an id nothing is asked and the button keeps its picture.
    profile::fetch_own_social_picture([self](const SocialTexture& texture) {
        onelabledscript* me = self.get();
        if (!me) return;
        if (Image* button = me->EDIT_POPUP_AVATR.get()) button->sprite = texture.sprite;
        log_info("fbImgLocalSave " + std::to_string(store().get_int("fbImgLocalSave")) + " " + texture.sprite);
        log_info("social picture of " + FacebookScript::player_id_info);
    });
}

// Works in two stages: everything goes back to page 1 without a tick, then the carousel moves to
// the page of the stored theme.
void onelabledscript::refresh_themes() {
    ThemeSelection* ts = callThemesSelectionScript.get();
    for (int k = 1; k <= themes::kThemeCount; ++k)
        if (ts)
            if (GameObject* tick = ts->tick(k)) tick->set_active(false);
    Swipe* swipe = swipingscript.get();
    if (swipe) swipe->touchflag = true;
    themesint = 1;
    place(themeset, {0, 0, 0});
    place(themeselectiondot, {themes::dot_x(1), themes::kDotY, 0});
    log_info("thenmemememememe=" + std::to_string(store().get_int(themes::kSelectedTheme)));
    const int k = themes::page_of(store().get_int(themes::kSelectedTheme));
    // Page 0 means the stored number belongs to no page. The carousel then stays on page 1, and
    // the indicators and the select button keep their state.
    if (k == 0) return;
    themesint = k;
    if (swipe) {
        // With a Swipe wired, the move is left to it; otherwise strip and dot are set here from
        // the page number.
        swipe->place(k);
    } else {
        place(themeset, {themes::opening_x(k), 0, 0});
        place(themeselectiondot, {themes::dot_x(k), themes::kDotY, 0});
    }
    if (ts)
        if (GameObject* tick = ts->tick(k)) tick->set_active(true);
    // Pages count from 1 and the array from 0, so page 3 lights element 2 and turns the others
    // off.
    for (int i = 1; i <= themes::kThemeCount; ++i)
        show(themechoosenindicators[static_cast<std::size_t>(i - 1)], i == k);
    // The page now showing is the theme already selected, so there is nothing to choose until the
    // page changes.
    set_interactable(themeselectionbutton, false);
}
