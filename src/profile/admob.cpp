#include "profile/admob.h"

#include "platform/log.h"

using namespace platform;

// Both members are static and outlive a single component, so a fresh launch in the same process
// has to put them back by hand.
void admob::reset_process_state() {
    instance.reset();
    videoString = "null";
}

void admob::awake() {
    // The first ad manager of the run is kept; a later menu visit's copy goes.
    if (instance && instance.get() != this) {
        engine().destroy(object());
        return;
    }
    if (!instance) {
        instance = this;
        engine().keep_across_loads(object());
    }
}

void admob::on_enable() {
    if (instance.get() != this || started) return;
    started = true;
    log_info("admob: started");
}

void admob::describe(Fields& f) const { f("videoString", videoString)("isAdReady", isAdReady)("started", started); }
