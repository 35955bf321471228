// The game program's command line: values it cannot take are refused with one
// line and a non-zero exit; a run seeds itself from the system's entropy
// unless a seed is given; quitting leaves no request waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/services/store.h"
#include "support/display.h"
#include "support/web_server.h"

namespace {

using testsupport::TempDir;

// The tests start this built program as a process of its own and judge it from outside, by its
// exit code, its output and, for the guests, the store it leaves behind.
std::string ludo() { return testsupport::build_dir() + "/ludo"; }

// Splits at newlines without counting the end of the last line as one more: "a\n" gives one entry,
// "a\n\n" gives "a" and an empty one, and empty output gives none. The one-line check on refusals
// relies on this.
std::vector<std::string> lines_of(const std::string& output) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < output.size()) {
        // With no newline left, the rest of the output is the last entry and the loop must stop
        // here, since npos + 1 would wrap round to 0 and start again.
        const auto end = output.find('\n', from);
        out.push_back(output.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return out;
}

TEST(CommandLine, RefusesValuesItCannotTakeWithOneLine) {
    TempDir dir("ludo-args");
    struct Case {
        std::vector<std::string> args;
        // The start of the message after "ludo: ", so a case may give the whole text or only its
        // opening words.
        std::string says;
    };
    const std::string folder = dir.path().string();
    // The numbers sit just past an edge or far beyond it: 18446744073709551616 is 2^64, one more
    // than the largest seed, and 99999999999 does not fit in 32 bits. /dev/zero never ends and
    // holds no newline, so that case finishes only if the reader gives up at its line limit.
    const std::vector<Case> cases{
        {{"--seed", "nan"}, "--seed takes a whole number from 0 to 18446744073709551615, not 'nan'"},
        {{"--seed", "inf"}, "--seed takes a whole number"},
        {{"--seed", "1e30"}, "--seed takes a whole number"},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed takes a whole number"},
        {{"--scene", "1e10"}, "--scene takes a scene's build index, not '1e10'"},
        {{"--scene", "1.5"}, "--scene takes a scene's build index"},
        {{"--scene", "99999999999"}, "--scene takes a scene's build index"},
        {{"--scene", "9"}, "no scene with build index 9"},
        {{"--quit-after", "inf"}, "--quit-after takes seconds from 0 to 36000, not 'inf'"},
        {{"--quit-after", "nan"}, "--quit-after takes seconds"},
        {{"--quit-after", "1e9"}, "--quit-after takes seconds"},
        {{"--after", "-1"}, "--after takes seconds"},
        {{"--size", "540x1200junk"}, "--size takes WxH"},
        {{"--size", "99999999999x1200"}, "--size takes WxH"},
        {{"--size", "0x1200"}, "--size takes WxH"},
        {{"--tour", "/dev/zero"}, "--tour: line 1 of /dev/zero is longer than 4096 bytes"},
        {{"--tour", folder}, "--tour: " + folder + " is a folder, not a file"},
        {{"--tour", dir.file("missing")}, "--tour: cannot read " + dir.file("missing")},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{ludo(), "--headless", "--store", dir.file("store.sqlite")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const auto run = testsupport::run_program(args, {{"LUDO_DATA_DIR", dir.file("data")}}, 30);
        // Only the first 300 characters are quoted on a failure, which keeps the report short when
        // a run prints a lot.
        EXPECT_EQ(run.exit_code, 2) << run.output.substr(0, 300);
        const auto lines = lines_of(run.output);
        // Has to stop the test when it fails, because the next check reads lines[0].
        ASSERT_EQ(lines.size(), 1u) << run.output.substr(0, 300);
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        EXPECT_EQ(lines[0].rfind("ludo: " + c.says, 0), 0u) << lines[0];
    }
}

TEST(CommandLine, ATourOfLongLinesIsRefusedAndAShortOneTaken) {
    TempDir dir("ludo-args");
    const std::string long_tour = dir.file("long.tour");
    std::ofstream(long_tour) << "0.1 tap guest\n" << std::string(5000, 'x') << "\n";
    const auto refused = testsupport::run_program({ludo(), "--headless", "--store", dir.file("s.sqlite"), "--tour", long_tour},
                                                  {{"LUDO_DATA_DIR", dir.file("data")}});
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_NE(refused.output.find("line 2 of " + long_tour + " is longer than 4096 bytes"), std::string::npos)
        << refused.output;
    // The last line needs no newline; a headless run has no use for the tour but takes it.
    const std::string short_tour = dir.file("short.tour");
    std::ofstream(short_tour) << "0.1 tap guest\n0.2 quit";
    const auto taken = testsupport::run_program({ludo(), "--headless", "--store", dir.file("s.sqlite"), "--tour",
                                                 short_tour, "--quit-after", "0.1"},
                                                {{"LUDO_DATA_DIR", dir.file("data")}});
    EXPECT_EQ(taken.exit_code, 0) << taken.output;
}

// The seed a headless run reports in its status.
std::string seed_of(const std::string& output) {
    // The label is 8 characters long, which is the 8 in the arithmetic below. For "  seed: 42\n"
    // found at 0 the newline is at 10, and 10 - 0 - 8 leaves the two digits.
    const auto at = output.find("  seed: ");
    if (at == std::string::npos) return {};
    return output.substr(at + 8, output.find('\n', at) - at - 8);
}

TEST(CommandLine, EachRunDrawsItsOwnSeedUnlessOneIsGiven) {
    TempDir dir("ludo-seed");
    // The runs share one store and data folder, so only the extra arguments differ between them.
    auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> args{ludo(), "--headless", "--store", dir.file("store.sqlite"), "--quit-after", "0.1"};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto r = testsupport::run_program(args, {{"LUDO_DATA_DIR", dir.file("data")}});
        EXPECT_EQ(r.exit_code, 0) << r.output;
        return seed_of(r.output);
    };
    const std::string first = run({}), second = run({});
    // Without this, a status that reports no seed would leave an empty string to compare.
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(run({"--seed", "1"}), "1");
    // The top of the range, 2^64 - 1, comes back digit for digit only if the seed stays a 64-bit
    // unsigned integer; a double would round it up to 2^64.
    EXPECT_EQ(run({"--seed", "18446744073709551615"}), "18446744073709551615");
}

// A fresh install entered as a guest in the window: who the player became.
struct Guest {
    std::string name;
    int avatar = 0;
};

// The tag names the tour, the store and the data folder, so a call with a new tag starts from
// nothing, while a repeated tag would find the earlier guest's store.
Guest fresh_guest(const testsupport::XDisplay& display, const TempDir& dir, const std::string& tag,
                  const std::vector<std::string>& extra) {
    const std::string tour = dir.file(tag + ".tour");
    // Each line is a time and an action, in playing order: the language is picked first, then the
    // guest entry, and the run ends itself a second later.
    std::ofstream(tour) << "1.0 tap English\n2.5 tap guest\n3.5 quit\n";
    const std::string store = dir.file(tag + ".sqlite");
    std::vector<std::string> args{ludo(), "--store", store, "--size", "540x1200", "--no-sound", "--tour", tour};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto run = testsupport::run_program(
        args, {{"DISPLAY", display.name()}, {"SDL_AUDIODRIVER", "dummy"}, {"LUDO_DATA_DIR", dir.file(tag + "-data")},
               {"LUDO_WEB_BASE", "http://127.0.0.1:1"}, {"LUDO_PROBE_URL", "http://127.0.0.1:1/probe"}});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    // Read only after the program has ended, so the store holds what the run finally saved.
    auto st = platform::Store::open(store);
    return {st->get_string("ownername"), st->get_int("avatarselectedis")};
}

TEST(CommandLine, TwoFreshInstallsAreDifferentGuestsAndASeedPlaysOneAgain) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    TempDir dir("ludo-guests");
    const Guest a = fresh_guest(display, dir, "a", {}), b = fresh_guest(display, dir, "b", {});
    // Also catches a run that never got as far as making a guest, whose name would lack this
    // prefix.
    ASSERT_EQ(a.name.rfind("Guest", 0), 0u) << a.name;
    ASSERT_EQ(b.name.rfind("Guest", 0), 0u) << b.name;
    // The same name and avatar by chance: about once in 73,000 pairs.
    EXPECT_TRUE(a.name != b.name || a.avatar != b.avatar) << a.name << " with avatar " << a.avatar << " twice";
    // Separate tags keep the two stores apart, so a match can come only from the shared seed and
    // not from a guest saved by the earlier run.
    const Guest c = fresh_guest(display, dir, "c", {"--seed", "2024"}), d = fresh_guest(display, dir, "d", {"--seed", "2024"});
    EXPECT_EQ(c.name, d.name);
    EXPECT_EQ(c.avatar, d.avatar);
}

TEST(CommandLine, QuittingCancelsTheRequestsStillInFlight) {
    testsupport::WebServer server;
    TempDir dir("ludo-quit");
    // The menu asks for both boards at once and probes; none of them is ever answered.
    const std::string silent = server.base_url() + "/__silence";
    const auto run = testsupport::run_program(
        {ludo(), "--headless", "--verbose", "--store", dir.file("store.sqlite"), "--set", "web_base=" + silent, "--set",
         "probe_url=" + silent + "/probe", "--quit-after", "0.2"},
        {{"LUDO_DATA_DIR", dir.file("data")}});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    // Leaves out the number in front, so the check holds however many requests were waiting.
    EXPECT_NE(run.output.find("request(s) in flight cancelled"), std::string::npos) << run.output;
    // This is libcurl's own text for a request that ran out of time.
    EXPECT_EQ(run.output.find("Timeout was reached"), std::string::npos) << "a request waited for its time-out";
}

}  // namespace
