// The event log's bounds: a line keeps a prefix of a long text, and the list
// stays within its count and size however much is written to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"

using namespace platform;

namespace {

// The tests share one log through instance(), so the fixture empties it before each test and
// leaves it empty, with echo on again, for whatever runs next in the process.
class Log : public ::testing::Test {
protected:
    void SetUp() override {
        EventLog::instance().set_echo(false);
        EventLog::instance().clear();
    }
    void TearDown() override {
        EventLog::instance().clear();
        EventLog::instance().set_echo(true);
    }
};

TEST(BoundedPrefix, CutsOnACharacterBoundaryAndSaysHowLongTheTextWas) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t max;
        std::string expected;
    };
    const std::string eacute = "\xC3\xA9";         // two bytes
    const std::string die = "\xF0\x9F\x8E\xB2";    // four bytes
    // The note counts towards the bound: " ... (100 bytes)" is 16 bytes, so a bound of 30 leaves
    // 14 for text. A character straddling byte 14 is dropped whole, which leaves 13 letters before
    // the two-byte one and 12 before the four-byte one. With a bound of 4 the note is still
    // written in full, so the result can be longer than the bound.
    const std::vector<Case> cases{
        {"short stays whole", "hello", 10, "hello"},
        {"exactly the bound stays whole", "0123456789", 10, "0123456789"},
        {"empty", "", 0, ""},
        {"long cut with its length", std::string(100, 'a'), 30, std::string(14, 'a') + " ... (100 bytes)"},
        {"never half a two-byte letter", std::string(13, 'a') + eacute + std::string(86, 'b'), 30,
         std::string(13, 'a') + " ... (101 bytes)"},
        {"never part of a four-byte one", std::string(12, 'a') + die + std::string(84, 'b'), 30,
         std::string(12, 'a') + " ... (100 bytes)"},
        {"a bound smaller than the note keeps only the note", std::string(100, 'a'), 4, " ... (100 bytes)"},
    };
    for (const Case& c : cases) EXPECT_EQ(bounded_prefix(c.text, c.max), c.expected) << c.name;
}

TEST_F(Log, ALongLineKeepsABoundedPrefix) {
    log_info("reply: " + std::string(15 * 1024 * 1024, 'x'));
    const auto lines = EventLog::instance().snapshot();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(lines[0].text.size(), EventLog::kMaxLineBytes);
    EXPECT_EQ(lines[0].text.rfind("reply: xxx", 0), 0u);
    // The note gives the length before cutting: 15 * 1024 * 1024 = 15728640, plus 7 for "reply: ".
    EXPECT_NE(lines[0].text.find("(15728647 bytes)"), std::string::npos) << lines[0].text.substr(4000);
}

TEST_F(Log, TheListStaysWithinItsSizeAndKeepsTheNewestLines) {
    // Long lines fill the byte bound long before the count bound.
    const std::string big(EventLog::kMaxLineBytes, 'r');
    // Three times as many full lines as the byte bound could hold, so older ones have to be
    // dropped on the way.
    const std::size_t lines = 3 * EventLog::kMaxBytes / EventLog::kMaxLineBytes;
    for (std::size_t i = 0; i < lines; ++i) {
        log_event(LogKind::http, big);
        // Checked after every write, because the bound must hold at each moment and not just at
        // the end.
        ASSERT_LE(EventLog::instance().bytes(), EventLog::kMaxBytes) << i;
    }
    log_info("the last line");
    const auto kept = EventLog::instance().snapshot();
    ASSERT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), lines);
    EXPECT_EQ(kept.back().text, "the last line");
}

TEST_F(Log, TheListStaysWithinItsCount) {
    for (std::size_t i = 0; i < 2 * EventLog::kMaxEntries + 10; ++i) log_event(LogKind::sound, std::to_string(i));
    const auto kept = EventLog::instance().snapshot();
    EXPECT_LE(kept.size(), EventLog::kMaxEntries);
    // Dropping may remove many lines at once, but at least half the permitted count must survive.
    EXPECT_GE(kept.size(), EventLog::kMaxEntries / 2);
    EXPECT_EQ(kept.back().text, std::to_string(2 * EventLog::kMaxEntries + 9));
    // What is kept is the newest run of lines, in order.
    const std::size_t first = std::stoul(kept.front().text);
    // Counting on from the first kept number makes a gap or a swap fail, without fixing how many
    // lines were dropped.
    for (std::size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i].text, std::to_string(first + i));
}

TEST_F(Log, DrainingEmptiesTheBudget) {
    for (int i = 0; i < 1000; ++i) log_info(std::string(1000, 'd'));
    // The texts alone come to 1000 * 1000 bytes, so the strict comparison needs bytes() to count
    // more than text.
    EXPECT_GT(EventLog::instance().bytes(), 1000u * 1000u);
    EXPECT_EQ(EventLog::instance().drain().size(), 1000u);
    EXPECT_EQ(EventLog::instance().bytes(), 0u);
}

}  // namespace
