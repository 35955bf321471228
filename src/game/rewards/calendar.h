#pragma once
// How a stored day relates to today, for the once-a-day rewards. Days are
// stored as ISO text (YYYY-MM-DD) and compared as calendar days; a stored text
// that cannot be read, or a day after today (a clock moved back), counts as
// no day at all, so the reward starts afresh instead of staying locked.
#include <string>

namespace profile {

enum class StoredDay { absent, today, yesterday, earlier };

StoredDay stored_day(const std::string& stored, const std::string& today);
// Same, for a key of the store (absent when the key is missing).
StoredDay stored_day_of(const char* key);

}  // namespace profile
