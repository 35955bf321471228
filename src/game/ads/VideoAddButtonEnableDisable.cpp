#include "game/ads/VideoAddButtonEnableDisable.h"

#include "platform/services/store.h"
#include "game/ads/admob.h"

using namespace platform;

void VideoAddButtonEnableDisable::start() {
    if (GameObject* o = platform::find(admob::kObjectName)) callAdmob = o->get<admob>();
    // The copy that arrives with a new menu load destroys itself: use the kept one.
    if (!callAdmob || callAdmob->object().destroyed()) callAdmob = admob::live();
}

void VideoAddButtonEnableDisable::update() {
    if (!callAdmob) {
        callAdmob = admob::live();
        if (!callAdmob) return;
    }
    if (Text* t = chk_text.get(); t && t->text != admob::videoString) t->text = admob::videoString;
    if (auto* b = object().get<Button>()) b->interactable = admob::videoString == "videoLoaded";
    // The reported view waits in the store until the collect pays it (the
    // payment deletes the key in its own write), so the back key, a quit or
    // a kill while the popup is up loses nothing. While it waits the popup
    // is offered once a visit of the menu, and once again after a restart.
    const bool waiting = store().get_int("videoRewarded") == 1;
    if (!waiting) {
        offered_ = false;
    } else if (!offered_) {
        offered_ = true;
        show_rewardPopup();
    }
}

void VideoAddButtonEnableDisable::ad_showbtn() {
    if (admob* a = callAdmob.get()) a->ShowRewardVideo();
}

void VideoAddButtonEnableDisable::show_rewardPopup() {
    if (GameObject* p = rewardvideopopup.get()) p->set_active(true);
}

void VideoAddButtonEnableDisable::describe(Fields& f) const {
    f("callAdmob", callAdmob ? std::string(admob::kObjectName) : std::string())("rewardvideopopup", rewardvideopopup);
}
