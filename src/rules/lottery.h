#pragma once
// The "Lottery" flag: set once, by the first payment after which the coin
// balance stands above 9999. Every payment that can raise the balance that
// far goes through this one rule.
#include "platform/services/store.h"

namespace rewards {

inline constexpr int kLotteryBalance = 9999;

// After a payment that left "earned_coins" at `balance`: "Lottery" 1 when the
// balance is above 9999 and the flag was never set. Returns whether it was set now.
inline bool note_lottery(platform::Store& s, int balance) {
    if (balance <= kLotteryBalance || s.has("Lottery")) return false;
    s.set_int("Lottery", 1);
    return true;
}

}  // namespace rewards
