// The headless driver answers every command with one JSON line.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/tools/driver.h"
#include "platform/services/store.h"
#include "support/demo_scene.h"

using nlohmann::json;

namespace {
// Runs one command that must give an answer. Blank and comment lines answer with an empty string,
// which json::parse would throw on, so those are checked through execute directly.
json run(app::Driver& d, const std::string& line) {
    std::string out = d.execute(line);
    EXPECT_FALSE(out.empty()) << line;
    return json::parse(out);
}
}  // namespace

TEST(Driver, PlaysTheDemoSceneAndReportsWhatItDid) {
    app::Driver d;
    d.engine().register_scene(testsupport::kDemoScene, testsupport::build_demo_scene);
    EXPECT_EQ(d.execute("# a comment"), "");
    EXPECT_EQ(d.execute("   "), "");
    // Works because the scene was registered above under this number; loading a number with no
    // scene is answered with an error, as "load 77" is further down.
    EXPECT_EQ(run(d, "load " + std::to_string(testsupport::kDemoScene))["scene"], testsupport::kDemoScene);
    json tap = run(d, "tap tap me");
    EXPECT_EQ(tap["button"], true);
    // An object that exists but is no button still gets a normal answer with "button" false. A
    // name with no active object is an error instead, as the "tap nobody" case below shows.
    EXPECT_EQ(run(d, "tap title")["button"], false) << "a label is no button";
    json idle = run(d, "idle 5");
    EXPECT_EQ(idle["idle"], true);
    json fields = run(d, "inspect Canvas")["components"]["DemoController"];
    // Two taps were sent, but the one on the title is not counted, so the total stays 1 and the
    // label reads "Taps: 1".
    EXPECT_EQ(fields["taps"], 1);
    EXPECT_EQ(fields["hops"], 4);
    EXPECT_EQ(run(d, "obj label")["text"], "Taps: 1");
    json log = run(d, "log")["log"];
    ASSERT_FALSE(log.empty());
    bool clicked = false;
    // The click may stand anywhere among the entries, so the whole list is searched. The text
    // joins the sound's name and the object it came from.
    for (auto& entry : log) clicked |= entry["kind"] == "sound" && entry["text"] == "click @Canvas";
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(run(d, "log")["log"].empty()) << "log drains";
    json tree = run(d, "tree tap me")["tree"];
    EXPECT_EQ(tree["children"][0]["name"], "label");
}

TEST(Driver, StoreCommandsAndErrors) {
    app::Driver d;
    run(d, "set-int Sound 1");
    run(d, "set-string ownername Ana & Bo = 100%");
    // The value is the whole rest of the line after the key: its spaces, "&", "=" and "%" come
    // back unchanged.
    EXPECT_EQ(run(d, "get ownername")["value"], "Ana & Bo = 100%");
    EXPECT_EQ(run(d, "get Sound")["value"], 1);
    EXPECT_TRUE(run(d, "get nothing")["value"].is_null());
    // Two keys, Sound and ownername: asking for the absent "nothing" must not have created a
    // third.
    EXPECT_EQ(run(d, "store")["store"].size(), 2u);
    run(d, "delete Sound");
    EXPECT_TRUE(run(d, "get Sound")["value"].is_null());
}

// Every command the driver cannot carry out is refused with an error naming
// why, and changes nothing: never an answer of success, never a crash.
TEST(Driver, RefusesWhatItCannotDo) {
    struct Bad {
        const char* command;
        const char* says;
    };
    // "says" need only be part of the error. Several numbers sit one step past a limit: 2147483648
    // is one more than an int holds and 18446744073709551616 one more than 64 unsigned bits hold.
    // 4294967297 is 2^32 + 1, which would turn into scene 1 if it were cut to 32 bits. 1e400 is
    // too large for a double.
    const Bad cases[] = {
        {"frobnicate", "unknown command"},
        {"tap nobody", "no active object"},
        {"key 9", "unknown key"},
        {"set-int x y", "not a whole number"},
        {"set-int x 2147483648", "not a whole number from -2147483648 to 2147483647"},
        {"set-int x -2147483649", "not a whole number"},
        {"set-int x 99999999999999999999", "not a whole number"},
        {"set-int x 12abc", "not a whole number"},
        {"seed abc", "usage: seed"},
        {"seed -1", "usage: seed"},
        {"seed 18446744073709551616", "usage: seed"},
        {"load 77", "no scene 77"},
        {"load -1", "no scene"},
        {"load 4294967297", "usage: load"},
        {"load one", "usage: load"},
        {"run -1", "usage: run"},
        {"run inf", "usage: run"},
        {"run nan", "usage: run"},
        {"run 1e400", "usage: run"},
        {"run 36000.5", "from 0 to 36000"},
        {"idle inf", "usage: idle"},
        {"idle nan", "usage: idle"},
        {"idle 99999", "usage: idle"},
        {"random 1", "usage: random"},
        {"random 6 1 3", "LO > HI"},
        {"random 1 6 7", "7 is outside 1..6"},
        {"random 1 6 0", "0 is outside 1..6"},
        {"random 1 6 3 x", "not a number"},
        {"random 1 2147483648 3", "usage: random"},
        {"today", "usage: today"},
        {"today 2026-02-30", "2026-02-30 is not a date"},
        {"today 2025-02-29", "is not a date"},
        {"today 2026-13-01", "is not a date"},
        {"today 2026-1-05", "is not a date"},
        {"today 26-01-05x", "is not a date"},
        {"today tomorrow", "is not a date"},
        {"today 2026-01-05 extra", "usage: today"},
        {"net", "usage: net"},
        {"net status", "usage: net"},
        {"net state now", "usage: net"},
        {"net sent", "usage: net"},
        {"net received", "usage: net"},
        {"net wait", "usage: net"},
        {"net wait connected", "usage: net"},
        {"net wait 5", "usage: net"},
        {"net wait connected -1", "usage: net"},
        {"net wait connected nan", "usage: net"},
        {"net wait connected 36001", "usage: net"},
        {"net state", "net state: no socket"},
        {"net sent joinrequest", "net sent: no socket"},
        {"net received joined_game", "net received: no socket"},
        {"net wait not present 1", "net wait: no socket"},
    };
    // One driver takes every case in turn, so anything a refused command changed is still there
    // for the checks after the loop.
    app::Driver d;
    d.engine().set_today("2026-01-05");
    const double before = d.engine().time();
    for (const Bad& bad : cases) {
        json answer = run(d, bad.command);
        // Stops here when there is no error, because the next check reads the error as a string
        // and would throw without one.
        ASSERT_TRUE(answer.contains("error")) << bad.command << " answered " << answer.dump();
        EXPECT_NE(answer["error"].get<std::string>().find(bad.says), std::string::npos)
            << bad.command << " answered " << answer.dump();
    }
    EXPECT_TRUE(run(d, "get x")["value"].is_null()) << "no refused set-int wrote anything";
    // The telling case is "random 1 6 3 x": 3 is a good value, but it must not be queued before
    // the bad "x" has been seen.
    EXPECT_EQ(d.engine().random().queued_count(1, 6), 0) << "a refused random queued part of its values";
    EXPECT_EQ(d.engine().time(), before) << "a refused run ran";
    EXPECT_EQ(d.engine().today(), "2026-01-05") << "a refused today was taken";
    // The limits themselves are taken.
    EXPECT_EQ(run(d, "set-int x 2147483647")["value"], 2147483647);
    // 2147483648 without its sign does not fit an int, so the literal is a long long before the
    // minus is applied.
    EXPECT_EQ(run(d, "set-int y -2147483648")["value"], -2147483648LL);
    EXPECT_EQ(run(d, "seed 18446744073709551615")["seed"], 18446744073709551615ULL);
    EXPECT_EQ(run(d, "random 1 6 1 6")["queued"], 2);
    // 2024 is a leap year, so this day exists, while 2025-02-29 was refused above.
    EXPECT_EQ(run(d, "today 2024-02-29")["today"], "2024-02-29");
    EXPECT_EQ(d.engine().today(), "2024-02-29");
}

// Listing the store is one pass over its keys: ten thousand keys come back
// sorted and each once.
TEST(Driver, ListsALargeStoreInOrder) {
    app::Driver d;
    // Keys go in from the highest down, so insertion order cannot pass for sorted order. Adding
    // 100000 gives every number six digits, which makes text order equal number order; without it
    // "k10" would sort before "k9".
    for (int i = 9999; i >= 0; --i) d.engine().store().set_int("k" + std::to_string(100000 + i), i);
    json all = run(d, "store")["store"];
    ASSERT_EQ(all.size(), 10000u);
    int expected = 0;
    for (auto it = all.begin(); it != all.end(); ++it, ++expected) {
        ASSERT_EQ(it.key(), "k" + std::to_string(100000 + expected));
        ASSERT_EQ(it.value(), expected);
    }
    EXPECT_EQ(run(d, "get k100042")["value"], 42);
}

TEST(Driver, QueuedRandomValuesAndTime) {
    app::Driver d;
    run(d, "random 1 6 6 2");
    // Queued values come out in the order they were given, 6 and then 2, and only for the range
    // they were queued for.
    EXPECT_EQ(d.engine().random().range(1, 6), 6);
    EXPECT_EQ(d.engine().random().range(1, 6), 2);
    run(d, "run 0.5");
    // Half a simulated second is 30 frames, so the clock steps at 60 frames a second.
    EXPECT_EQ(run(d, "time")["frame"], 30);
}

TEST(Driver, ScriptCountsErrors) {
    app::Driver d;
    d.engine().register_scene(testsupport::kDemoScene, testsupport::build_demo_scene);
    std::istringstream in("load 9\n# comment\nbogus\nrun 0.1\n");
    std::ostringstream out;
    EXPECT_EQ(d.run_script(in, out), 1);
    int lines = 0;
    for (char c : out.str()) lines += c == '\n';
    // An error does not end the script: "bogus" gets its line and "run 0.1" after it is still
    // answered. The comment prints nothing, which leaves three lines from four.
    EXPECT_EQ(lines, 3);
}
