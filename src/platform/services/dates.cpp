/*
 * Turns ISO date text into day counts and back, so that the distance between two dates is a plain
 * subtraction, and reads today's date from the local clock.
 */
#include "platform/services/dates.h"

#include <cstdio>
#include <ctime>

namespace platform {

std::optional<std::chrono::sys_days> parse_iso_date(const std::string& text) {
    using namespace std::chrono;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return std::nullopt;
    // The digit check above means stoi has digits to read here and cannot throw.
    const int y = std::stoi(text.substr(0, 4));
    const unsigned m = static_cast<unsigned>(std::stoi(text.substr(5, 2)));
    const unsigned d = static_cast<unsigned>(std::stoi(text.substr(8, 2)));
    const year_month_day ymd{year{y}, month{m}, day{d}};
    // Well-formed text can still name no real day: 2023-02-29 passes the digit check and is turned
    // away here.
    if (!ymd.ok()) return std::nullopt;
    return sys_days{ymd};
}

std::string iso_date(std::chrono::sys_days day) {
    const std::chrono::year_month_day ymd{day};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return buf;
}

int days_between(std::chrono::sys_days from, std::chrono::sys_days to) { return static_cast<int>((to - from).count()); }

std::chrono::sys_days local_today() {
    using namespace std::chrono;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 give January 2024.
    return sys_days{year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                    day{static_cast<unsigned>(local.tm_mday)}};
}

}  // namespace platform
