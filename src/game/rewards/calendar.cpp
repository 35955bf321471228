/*
 * Places a stored ISO date relative to today, for rewards that depend on whether the stored day
 * was today, yesterday or before. If today's own text cannot be read, the answer is absent as
 * well.
 */
#include "game/rewards/calendar.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/dates.h"
#include "platform/services/store.h"

namespace profile {

StoredDay stored_day(const std::string& stored, const std::string& today_text) {
    const auto today = platform::parse_iso_date(today_text);
    const auto day = platform::parse_iso_date(stored);
    if (!today) {
        platform::log_error("calendar: today's date '" + today_text + "' is not YYYY-MM-DD");
        return StoredDay::absent;
    }
    if (!day) {
        if (!stored.empty()) platform::log_info("calendar: stored date '" + stored + "' unreadable, counted as absent");
        return StoredDay::absent;
    }
    if (*day == *today) return StoredDay::today;
    // This runs before the check for a future day, so it depends on days_between being signed: an
    // absolute gap would take tomorrow for yesterday.
    if (platform::days_between(*day, *today) == 1) return StoredDay::yesterday;
    if (*day > *today) {
        platform::log_info("calendar: stored date '" + stored + "' lies after today, counted as absent");
        return StoredDay::absent;
    }
    return StoredDay::earlier;
}

StoredDay stored_day_of(const char* key) {
    platform::Store& s = platform::store();
    if (!s.has(key)) return StoredDay::absent;
    return stored_day(s.get_string(key), platform::engine().today());
}

}  // namespace profile
