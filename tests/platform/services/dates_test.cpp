// The one reader and writer of ISO calendar days: what it accepts, what it
// turns away, and the day counts the once-a-day rules are built on.
#include "platform/services/dates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace std::chrono;
using platform::days_between;
using platform::iso_date;
using platform::parse_iso_date;

namespace {

struct DateCase {
    std::string text;
    bool ok;
    int y = 0;
    unsigned m = 0, d = 0;
};

TEST(IsoDate, ReadsOnlyStrictCalendarDays) {
    const std::vector<DateCase> cases = {
        // Plain days, the ends of the year and of the four-digit range.
        {"2026-12-27", true, 2026, 12, 27},
        {"2026-01-01", true, 2026, 1, 1},
        {"2026-12-31", true, 2026, 12, 31},
        {"0000-01-01", true, 0, 1, 1},
        {"9999-12-31", true, 9999, 12, 31},
        // Leap days: every fourth year, not a century's, but a fourth century's.
        {"2024-02-29", true, 2024, 2, 29},
        {"2000-02-29", true, 2000, 2, 29},
        {"2023-02-29", false},
        {"1900-02-29", false},
        {"2024-02-30", false},
        // Months and days out of range.
        {"2026-00-10", false},
        {"2026-13-01", false},
        {"2026-99-01", false},
        {"2026-01-00", false},
        {"2026-01-32", false},
        {"2026-04-31", false},
        {"2026-06-31", false},
        {"2026-11-31", false},
        // Not the ISO shape.
        {"", false},
        {"2026-1-01", false},
        {"2026-01-1", false},
        {"26-01-01", false},
        {"02026-01-01", false},
        {"2026-01-01 ", false},
        {" 2026-01-01", false},
        {"2026-01-01T00:00", false},
        {"2026/01/01", false},
        {"2026.01.01", false},
        {"20260101", false},
        {"x026-01-01", false},
        {"2026-0a-01", false},
        {"-026-01-01", false},
        {"+026-01-01", false},
        {"2026--1-01", false},
        {"2026-01--1", false},
        {"2026-+1-01", false},
    };
    for (const DateCase& c : cases) {
        const auto day = parse_iso_date(c.text);
        EXPECT_EQ(day.has_value(), c.ok) << "'" << c.text << "'";
        if (!day || !c.ok) continue;
        const year_month_day ymd{*day};
        EXPECT_EQ(ymd, year{c.y} / month{c.m} / c.d) << c.text;
        // What is read is written back as it was.
        EXPECT_EQ(iso_date(*day), c.text);
    }
}

TEST(IsoDate, WritesZeroPaddedFields) {
    EXPECT_EQ(iso_date(sys_days{year{2026} / 3 / 7}), "2026-03-07");
    EXPECT_EQ(iso_date(sys_days{year{987} / 10 / 11}), "0987-10-11");
}

TEST(IsoDate, CountsDaysAcrossMonthsYearsAndLeapDays) {
    struct Span {
        const char* from;
        const char* to;
        int days;
    };
    const std::vector<Span> spans = {
        {"2026-12-27", "2026-12-27", 0},  {"2026-12-27", "2026-12-28", 1},  {"2026-12-28", "2026-12-27", -1},
        {"2026-01-31", "2026-02-01", 1},  {"2026-12-31", "2027-01-01", 1},  {"2024-02-28", "2024-02-29", 1},
        {"2024-02-29", "2024-03-01", 1},  {"2023-02-28", "2023-03-01", 1},  {"2024-01-01", "2025-01-01", 366},
        {"2023-01-01", "2024-01-01", 365}, {"2027-01-01", "2026-12-25", -7},
    };
    for (const Span& s : spans) {
        const auto from = parse_iso_date(s.from), to = parse_iso_date(s.to);
        ASSERT_TRUE(from && to) << s.from << " " << s.to;
        EXPECT_EQ(days_between(*from, *to), s.days) << s.from << " to " << s.to;
    }
}

TEST(IsoDate, TodayOnTheLocalCalendarReadsBack) {
    const std::string today = iso_date(platform::local_today());
    const auto day = parse_iso_date(today);
    ASSERT_TRUE(day) << today;
    // The clock may pass midnight between the two reads.
    EXPECT_GE(days_between(*day, platform::local_today()), 0);
    EXPECT_LE(days_between(*day, platform::local_today()), 1);
}

}  // namespace

TEST(IsoDates, ParseOnlyStrictCalendarDays) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"2026-12-27", true}, {"2028-02-29", true}, {"2027-02-29", false}, {"2026-13-01", false},
        {"2026-00-10", false}, {"2026-1-01", false}, {"2026-01-01 ", false}, {"x026-01-01", false},
        {"", false},           {"2026/01/01", false},
    };
    for (const auto& [text, ok] : cases) {
        auto day = platform::parse_iso_date(text);
        EXPECT_EQ(day.has_value(), ok) << text;
        if (day) {
            EXPECT_EQ(platform::iso_date(*day), text);
        }
    }
}
