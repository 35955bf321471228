/*
 * Both entry points only write a log line; the co_return is what makes DailyBonusFn a coroutine.
 */
#include "profile/DailyBonus.h"

#include "platform/log.h"

using namespace platform;

Sequence DailyBonus::DailyBonusFn() {
    log_info("DailyBonus: DailyBonusFn");
    co_return;
}

void DailyBonus::MiniGameActivation() { log_info("DailyBonus: MiniGameActivation"); }

void DailyBonus::describe(Fields& f) const { f("noMiniGame", noMiniGame); }
