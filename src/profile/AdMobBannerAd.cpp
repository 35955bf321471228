/*
 * Logs one start per component; later enables, or an enable on a destroyed object, do nothing.
 */
#include "profile/AdMobBannerAd.h"

#include "platform/log.h"

using namespace platform;

void AdMobBannerAd::on_enable() {
    if (started || object().destroyed()) return;
    started = true;
    log_info("AdMobBannerAd: started");
}

void AdMobBannerAd::describe(Fields& f) const { f("started", started); }
