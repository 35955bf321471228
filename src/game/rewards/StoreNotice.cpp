/*
 * Raises one of two notices over the menu and hides it again after a set time. awake records this
 * instance in a static reference, through which the static payment_not_saved finds it; with no
 * live instance a refused payment is only logged.
 */
#include "game/rewards/StoreNotice.h"

#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;

void StoreNotice::awake() { shown_by_ = this; }

void StoreNotice::start() {
    const std::string& why = store().kept_nothing_why();
    if (why.empty()) return;
    log_info("store notice: progress will not be saved (" + why + ")");
    show_for(notkept, kNotKeptSeconds);
}

void StoreNotice::payment_not_saved(const std::string& what) {
    log_error(what + " could not be saved: nothing paid");
    if (StoreNotice* n = shown_by_.get(); n && !n->object().destroyed()) n->show_not_saved();
}

void StoreNotice::show_not_saved() { show_for(notsaved, kNotSavedSeconds); }

void StoreNotice::show_for(const Ref<GameObject>& notice, double seconds) {
    GameObject* o = notice.get();
    if (!o) return;
    // Over whatever popup is open now.
    object().set_as_last_sibling();
    o->set_active(true);
    Ref<GameObject> target = o;
    // One call name per notice: a repeat restarts its own countdown and leaves the other's
    // running.
    const std::string call = "hide " + o->name();
    cancel_invoke(call);
    invoke(call, seconds, [target] {
        if (GameObject* g = target.get()) g->set_active(false);
    });
}

void StoreNotice::describe(Fields& f) const { f("notsaved", notsaved)("notkept", notkept); }
