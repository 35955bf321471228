#pragma once
// Calendar days as the game keeps them: ISO text, YYYY-MM-DD. Reading is
// strict (ten characters, digits round two dashes, a day the calendar has);
// anything else is no date, and what no date means is each caller's own rule.
#include <chrono>
#include <optional>
#include <string>

namespace platform {

std::optional<std::chrono::sys_days> parse_iso_date(const std::string& text);
std::string iso_date(std::chrono::sys_days day);
// Whole days from `from` to `to`: 1 when `from` is the day before, negative
// when it comes after.
int days_between(std::chrono::sys_days from, std::chrono::sys_days to);
// The day it is now on the machine's local calendar.
std::chrono::sys_days local_today();

}  // namespace platform
