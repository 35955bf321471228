// The headless driver answers every command with one JSON line.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "platform/store.h"
#include "scenes/demo_scene.h"

using nlohmann::json;

namespace {
json run(app::Driver& d, const std::string& line) {
    // An empty answer is recorded as a failure and json::parse then throws on it, so blank lines
    // and comments have to go to execute directly, as the first test does.
    std::string out = d.execute(line);
    EXPECT_FALSE(out.empty()) << line;
    return json::parse(out);
}
}  // namespace

TEST(Driver, PlaysTheDemoSceneAndReportsWhatItDid) {
    app::Driver d;
    EXPECT_EQ(d.execute("# a comment"), "");
    EXPECT_EQ(d.execute("   "), "");
    EXPECT_EQ(run(d, "load " + std::to_string(scenes::kDemoScene))["scene"], scenes::kDemoScene);
    json tap = run(d, "tap tap me");
    EXPECT_EQ(tap["button"], true);
    EXPECT_EQ(run(d, "tap title")["button"], false) << "a label is no button";
    json idle = run(d, "idle 5");
    EXPECT_EQ(idle["idle"], true);
    json fields = run(d, "inspect Canvas")["components"]["DemoController"];
    EXPECT_EQ(fields["taps"], 1);
    EXPECT_EQ(fields["hops"], 4);
    EXPECT_EQ(run(d, "obj label")["text"], "Taps: 1");
    // Kept in a variable because reading the log empties it: a second read could not be searched
    // for the click.
    json log = run(d, "log")["log"];
    ASSERT_FALSE(log.empty());
    bool clicked = false;
    for (auto& entry : log) clicked |= entry["kind"] == "sound" && entry["text"] == "click @Canvas";
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(run(d, "log")["log"].empty()) << "log drains";
    json tree = run(d, "tree tap me")["tree"];
    EXPECT_EQ(tree["children"][0]["name"], "label");
}

TEST(Driver, StoreCommandsAndErrors) {
    app::Driver d;
    run(d, "set-int Sound 1");
    // Everything after the key is the value, so spaces, "&", "=" and "%" must come back unchanged.
    run(d, "set-string ownername Ana & Bo = 100%");
    EXPECT_EQ(run(d, "get ownername")["value"], "Ana & Bo = 100%");
    EXPECT_EQ(run(d, "get Sound")["value"], 1);
    EXPECT_TRUE(run(d, "get nothing")["value"].is_null());
    // Only Sound and ownername: asking for the key "nothing" just above must not have created it.
    EXPECT_EQ(run(d, "store")["store"].size(), 2u);
    run(d, "delete Sound");
    EXPECT_TRUE(run(d, "get Sound")["value"].is_null());
    for (const char* bad : {"frobnicate", "load 77", "run -1", "tap nobody", "set-int x y", "key 9", "random 1"})
        EXPECT_TRUE(run(d, bad).contains("error")) << bad;
}

TEST(Driver, QueuedRandomValuesAndTime) {
    app::Driver d;
    // The first two numbers are the range and the rest are queued results, handed out in order: 6
    // first, then 2.
    run(d, "random 1 6 6 2");
    EXPECT_EQ(d.engine().random().range(1, 6), 6);
    EXPECT_EQ(d.engine().random().range(1, 6), 2);
    run(d, "run 0.5");
    // Time advances in frames of 1/60 s, so 0.5 s is 30 frames.
    EXPECT_EQ(run(d, "time")["frame"], 30);
}

TEST(Driver, ScriptCountsErrors) {
    app::Driver d;
    std::istringstream in("load 9\n# comment\nbogus\nrun 0.1\n");
    std::ostringstream out;
    EXPECT_EQ(d.run_script(in, out), 1);
    int lines = 0;
    for (char c : out.str()) lines += c == '\n';
    // Four lines go in and the comment gives no answer, which leaves three lines of output. A
    // command that fails still answers, and the script goes on after it.
    EXPECT_EQ(lines, 3);
}
