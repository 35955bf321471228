// What a result leaves in the store: the place bookkeeping, the first pawn
// home and the daily-play streak, against a real (in-memory) store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/store.h"
#include "game/results/result_bookkeeping.h"

namespace {

using board::Seat;
using Keys = std::map<std::string, int>;
using Expect = std::map<std::string, std::optional<int>>;  // nullopt: the key stays absent

// One finishing place handed to write_place. Scene 1 is the local game and the default; the online
// cases pass 2.
struct Place {
    Seat colour;
    int place;
    int scene = 1;
};

// A row of the table: `given` is stored first, then the places are written in order to that same
// store, and `expect` is compared once at the end. Only the keys listed in `expect` are looked at,
// so a key left out of a row is not checked by it.
struct PlaceCase {
    const char* name;
    Keys given;
    std::vector<Place> places;
    Expect expect;
    // The report counts are totals over all the places of the row. Since they default to 0, a row
    // that leaves them out still checks that no report was asked for.
    int vs_computer_reports = 0;
    int vs_online_reports = 0;
};

// One person against three computers, with the person's own flag stored as 0. Other rows leave
// flags out instead, such as green winning with only blue_is_bot stored, and there an absent flag
// has to count as "not a computer".
const Keys kRedVsThree{{"red_is_bot", 0}, {"green_is_bot", 1}, {"yellow_is_bot", 1}, {"blue_is_bot", 1}};
const Keys kGreenVsThree{{"red_is_bot", 1}, {"green_is_bot", 0}, {"yellow_is_bot", 1}, {"blue_is_bot", 1}};
const Keys kYellowVsThree{{"red_is_bot", 1}, {"green_is_bot", 1}, {"yellow_is_bot", 0}, {"blue_is_bot", 1}};
const Keys kBlueVsThree{{"red_is_bot", 1}, {"green_is_bot", 1}, {"yellow_is_bot", 1}, {"blue_is_bot", 0}};
const Keys kPersonsOnly{{"red_is_bot", 0}, {"green_is_bot", 0}, {"yellow_is_bot", 0}, {"blue_is_bot", 0}};

// Takes the base by value, so the shared constants stay as they are, and an entry in `more`
// replaces one of the same key. with(kRedVsThree, {{"red_is_bot", 1}}) thus gives a line-up of
// four computers.
Keys with(Keys base, const Keys& more) {
    for (auto& [k, v] : more) base[k] = v;
    return base;
}

// One win from an empty store: ten points, and 1 on each of the three counters kept against the
// computer.
const Expect kFirstWin{{"exppoints", 10}, {"winvscomputer", 1}, {"WarAgainstAi", 1}, {"SquashAllTinCans", 1}};
// Absent is stricter than 0: a place that does not count must not even create these keys.
const Expect kNothing{{"exppoints", std::nullopt},    {"winvscomputer", std::nullopt},
                      {"WarAgainstAi", std::nullopt}, {"SquashAllTinCans", std::nullopt},
                      {"WinVsOnline", std::nullopt},  {"GlobalDomination", std::nullopt},
                      {"NoOffenceIamBetter", std::nullopt}, {"PartyWithFriends", std::nullopt},
                      {"FriendlyFire", std::nullopt}};

// Only the online mark. Rows add the player's colour number as "selected", and where they need
// them the room size and the friends mark, through with().
const Keys kOnline{{"isonline", 1}};

// The rules differ by colour, so each colour has its own rows; one colour's result says little
// about another's. A person's third place against three computers earns 10 for red and green but
// 20 for yellow and blue. The row with three places shows how results add up: points go 10, 20,
// 30, the streak goes 1, 2, then 0, and the win counters stay at 2, as do the reports, because the
// second place adds neither.
TEST(PlaceBookkeeping, StoreAfterWinsAndLosses) {
    const std::vector<PlaceCase> cases = {
        // A person's first place against the computer, each colour in a line-up its rule accepts.
        {"red wins against three computers", kRedVsThree, {{Seat::red, 1}}, kFirstWin, 1},
        {"green wins against three computers", kGreenVsThree, {{Seat::green, 1}}, kFirstWin, 1},
        {"yellow wins against three computers", kYellowVsThree, {{Seat::yellow, 1}}, kFirstWin, 1},
        {"blue wins against three computers", kBlueVsThree, {{Seat::blue, 1}}, kFirstWin, 1},
        {"green wins against blue alone", {{"blue_is_bot", 1}}, {{Seat::green, 1}}, kFirstWin, 1},
        {"yellow wins against red alone", {{"red_is_bot", 1}}, {{Seat::yellow, 1}}, kFirstWin, 1},
        {"blue wins against green alone", {{"green_is_bot", 1}}, {{Seat::blue, 1}}, kFirstWin, 1},
        {"red wins against yellow alone", {{"yellow_is_bot", 1}}, {{Seat::red, 1}}, kFirstWin, 1},
        {"red wins against green and blue", {{"green_is_bot", 1}, {"blue_is_bot", 1}}, {{Seat::red, 1}}, kFirstWin,
         1},
        // The colour rules as they stand, not one rule turned per colour.
        {"red against green alone is no computer win", {{"green_is_bot", 1}}, {{Seat::red, 1}}, kNothing},
        {"green against red and yellow is no computer win",
         {{"red_is_bot", 1}, {"yellow_is_bot", 1}},
         {{Seat::green, 1}},
         kNothing},
        {"a computer's own first place counts nothing", with(kRedVsThree, {{"red_is_bot", 1}}), {{Seat::red, 1}},
         kNothing},
        {"persons only: no place writes anything",
         kPersonsOnly,
         {{Seat::red, 1}, {Seat::green, 2}, {Seat::yellow, 3}, {Seat::blue, 4}},
         kNothing},
        {"two wins in a row, then a second place against three computers",
         kGreenVsThree,
         {{Seat::green, 1}, {Seat::green, 1}, {Seat::green, 2}},
         {{"WarAgainstAi", 2}, {"SquashAllTinCans", 0}, {"winvscomputer", 2}, {"exppoints", 30}},
         2},
        {"a loss before any win leaves the streak absent", kGreenVsThree, {{Seat::green, 2}},
         {{"SquashAllTinCans", std::nullopt}, {"exppoints", 10}}},
        // Second and third places.
        {"red second with green and blue computers, red a person",
         {{"green_is_bot", 1}, {"blue_is_bot", 1}},
         {{Seat::red, 2}},
         {{"exppoints", 10}}},
        {"red second with green and blue computers, red a computer too",
         {{"red_is_bot", 1}, {"green_is_bot", 1}, {"blue_is_bot", 1}},
         {{Seat::red, 2}},
         {{"exppoints", 10}}},
        {"red second with only green a computer", {{"green_is_bot", 1}}, {{Seat::red, 2}},
         {{"exppoints", std::nullopt}}},
        {"red third against three computers", kRedVsThree, {{Seat::red, 3}}, {{"exppoints", 10}}},
        {"green third against three computers", kGreenVsThree, {{Seat::green, 3}}, {{"exppoints", 10}}},
        {"yellow third against three computers", kYellowVsThree, {{Seat::yellow, 3}}, {{"exppoints", 20}}},
        {"blue third against three computers", kBlueVsThree, {{Seat::blue, 3}}, {{"exppoints", 20}}},
        {"yellow third as a computer among computers", with(kYellowVsThree, {{"yellow_is_bot", 1}}),
         {{Seat::yellow, 3}}, {{"exppoints", 10}}},
        {"green second needs red and blue computers", {{"red_is_bot", 1}, {"blue_is_bot", 1}}, {{Seat::green, 2}},
         {{"exppoints", 10}}},
        {"green second with only red a computer", {{"red_is_bot", 1}}, {{Seat::green, 2}},
         {{"exppoints", std::nullopt}}},
        {"a fourth place writes nothing", kRedVsThree, {{Seat::red, 4}}, kNothing},
        // Online.
        {"online win in a public room",
         with(kOnline, {{"selected", 3}, {"online_number_of_players", 4}}),
         {{Seat::yellow, 1, 2}},
         {{"WinVsOnline", 1}, {"GlobalDomination", 1}, {"NoOffenceIamBetter", 1}, {"exppoints", 10},
          {"PartyWithFriends", std::nullopt}, {"FriendlyFire", std::nullopt}},
         0,
         1},
        {"online win in a friends room",
         with(kOnline, {{"selected", 1}, {"online_number_of_players", 4}, {"frndsMode", 1}}),
         {{Seat::red, 1, 2}},
         {{"WinVsOnline", 1}, {"PartyWithFriends", 1}, {"FriendlyFire", 1}, {"exppoints", 10},
          {"GlobalDomination", std::nullopt}},
         0,
         1},
        // The lobby's friends-room size never reaches a result: the scene rewrites it to 4.
        {"online win with the lobby's friends-room size and no friends mark",
         with(kOnline, {{"selected", 1}, {"online_number_of_players", 5}}),
         {{Seat::red, 1, 2}},
         {{"WinVsOnline", 1}, {"GlobalDomination", 1}, {"NoOffenceIamBetter", 1}, {"exppoints", 10},
          {"PartyWithFriends", std::nullopt}, {"FriendlyFire", std::nullopt}},
         0,
         1},
        {"online win in a room of two with the friends mark left over",
         with(kOnline, {{"selected", 1}, {"online_number_of_players", 2}, {"frndsMode", 1}}),
         {{Seat::red, 1, 2}},
         {{"WinVsOnline", 1}, {"GlobalDomination", 1}, {"PartyWithFriends", std::nullopt}},
         0,
         1},
        {"online win without a room size",
         with(kOnline, {{"selected", 2}}),
         {{Seat::green, 1, 2}},
         {{"WinVsOnline", 1}, {"exppoints", 10}, {"GlobalDomination", std::nullopt},
          {"PartyWithFriends", std::nullopt}},
         0,
         1},
        {"online: another colour's win is not ours", with(kOnline, {{"selected", 2}, {"online_number_of_players", 4}}),
         {{Seat::blue, 1, 2}}, kNothing},
        {"online second place ends the public streak",
         with(kOnline, {{"selected", 2}, {"online_number_of_players", 4}, {"NoOffenceIamBetter", 3}}),
         {{Seat::green, 2, 2}},
         {{"NoOffenceIamBetter", 0}, {"exppoints", 10}}},
        {"online second place in a friends room ends the friends streak",
         with(kOnline, {{"selected", 4}, {"online_number_of_players", 4}, {"frndsMode", 1}, {"FriendlyFire", 2},
                        {"NoOffenceIamBetter", 3}}),
         {{Seat::blue, 2, 2}},
         {{"FriendlyFire", 0}, {"NoOffenceIamBetter", 3}, {"exppoints", 10}}},
        {"online second place with no streak yet keeps it absent",
         with(kOnline, {{"selected", 3}, {"online_number_of_players", 2}}),
         {{Seat::yellow, 2, 2}},
         {{"NoOffenceIamBetter", std::nullopt}, {"exppoints", 10}}},
        {"red second online without a room size keeps the streak",
         with(kOnline, {{"selected", 1}, {"NoOffenceIamBetter", 3}}),
         {{Seat::red, 2, 2}},
         {{"NoOffenceIamBetter", 3}, {"exppoints", 10}}},
        {"red third online without a room size ends the streak",
         with(kOnline, {{"selected", 1}, {"NoOffenceIamBetter", 3}}),
         {{Seat::red, 3, 2}},
         {{"NoOffenceIamBetter", 0}, {"exppoints", 10}}},
        {"red second in the online scene earns without being selected",
         with(kOnline, {{"selected", 2}}),
         {{Seat::red, 2, 2}},
         {{"exppoints", 10}}},
        {"green second in the online scene earns only when selected",
         with(kOnline, {{"selected", 1}}),
         {{Seat::green, 2, 2}},
         {{"exppoints", std::nullopt}}},
        // Second places of yellow and blue: each needs red and its own other
        // colour as computers (yellow: blue; blue: green).
        {"yellow second with red and blue computers", {{"red_is_bot", 1}, {"blue_is_bot", 1}}, {{Seat::yellow, 2}},
         {{"exppoints", 10}, {"SquashAllTinCans", std::nullopt}}},
        {"yellow second with red and green computers earns nothing", {{"red_is_bot", 1}, {"green_is_bot", 1}},
         {{Seat::yellow, 2}}, {{"exppoints", std::nullopt}}},
        {"yellow second as a computer earns nothing", {{"red_is_bot", 1}, {"blue_is_bot", 1}, {"yellow_is_bot", 1}},
         {{Seat::yellow, 2}}, {{"exppoints", std::nullopt}}},
        {"blue second with red and green computers", {{"red_is_bot", 1}, {"green_is_bot", 1}}, {{Seat::blue, 2}},
         {{"exppoints", 10}, {"SquashAllTinCans", std::nullopt}}},
        {"blue second with red and yellow computers earns nothing", {{"red_is_bot", 1}, {"yellow_is_bot", 1}},
         {{Seat::blue, 2}}, {{"exppoints", std::nullopt}}},
        // Green's third place needs yellow a computer too; its second does not.
        {"green third with red and blue computers, yellow a person", {{"red_is_bot", 1}, {"blue_is_bot", 1}},
         {{Seat::green, 3}}, {{"exppoints", std::nullopt}}},
        {"green second with red and blue computers, yellow a person", {{"red_is_bot", 1}, {"blue_is_bot", 1}},
         {{Seat::green, 2}}, {{"exppoints", 10}}},
        // A computer yellow or blue third among computers earns once locally,
        // twice in the online scene when it is the selected colour.
        {"a computer yellow third online, selected",
         with(with(kOnline, {{"selected", 3}}), {{"red_is_bot", 1}, {"green_is_bot", 1}, {"yellow_is_bot", 1},
                                                 {"blue_is_bot", 1}}),
         {{Seat::yellow, 3, 2}}, {{"exppoints", 20}}},
        {"a computer blue third online, selected",
         with(with(kOnline, {{"selected", 4}}), {{"red_is_bot", 1}, {"green_is_bot", 1}, {"yellow_is_bot", 1},
                                                 {"blue_is_bot", 1}}),
         {{Seat::blue, 3, 2}}, {{"exppoints", 20}}},
        {"a computer blue third online, another colour selected",
         with(with(kOnline, {{"selected", 1}}), {{"red_is_bot", 1}, {"green_is_bot", 1}, {"yellow_is_bot", 1},
                                                 {"blue_is_bot", 1}}),
         {{Seat::blue, 3, 2}}, {{"exppoints", 10}}},
        {"a computer blue third locally", with(kBlueVsThree, {{"blue_is_bot", 1}}), {{Seat::blue, 3}},
         {{"exppoints", 10}}},
        // The streak against the computer ends at every later place that
        // counts as a loss against the computer, and only there.
        {"red second against three computers ends the streak", with(kRedVsThree, {{"SquashAllTinCans", 3}}),
         {{Seat::red, 2}}, {{"SquashAllTinCans", 0}}},
        {"red third against three computers ends the streak", with(kRedVsThree, {{"SquashAllTinCans", 3}}),
         {{Seat::red, 3}}, {{"SquashAllTinCans", 0}}},
        {"red second with green and blue computers ends the streak",
         {{"green_is_bot", 1}, {"blue_is_bot", 1}, {"SquashAllTinCans", 3}}, {{Seat::red, 2}},
         {{"SquashAllTinCans", 0}}},
        {"red third with green and blue computers keeps the streak",
         {{"green_is_bot", 1}, {"blue_is_bot", 1}, {"SquashAllTinCans", 3}}, {{Seat::red, 3}},
         {{"SquashAllTinCans", 3}}},
        {"green second against three computers ends the streak", with(kGreenVsThree, {{"SquashAllTinCans", 3}}),
         {{Seat::green, 2}}, {{"SquashAllTinCans", 0}}},
        {"green third against three computers ends the streak", with(kGreenVsThree, {{"SquashAllTinCans", 3}}),
         {{Seat::green, 3}}, {{"SquashAllTinCans", 0}}},
        {"green second with yellow a person keeps the streak",
         {{"red_is_bot", 1}, {"blue_is_bot", 1}, {"SquashAllTinCans", 3}}, {{Seat::green, 2}},
         {{"SquashAllTinCans", 3}}},
        {"yellow second against three computers ends the streak", with(kYellowVsThree, {{"SquashAllTinCans", 3}}),
         {{Seat::yellow, 2}}, {{"SquashAllTinCans", 0}}},
        {"yellow third against three computers ends the streak", with(kYellowVsThree, {{"SquashAllTinCans", 3}}),
         {{Seat::yellow, 3}}, {{"SquashAllTinCans", 0}}},
        {"yellow second with green a person keeps the streak",
         {{"red_is_bot", 1}, {"blue_is_bot", 1}, {"SquashAllTinCans", 3}}, {{Seat::yellow, 2}},
         {{"SquashAllTinCans", 3}}},
        {"blue second against three computers ends the streak", with(kBlueVsThree, {{"SquashAllTinCans", 3}}),
         {{Seat::blue, 2}}, {{"SquashAllTinCans", 0}}},
        {"blue third against three computers ends the streak", with(kBlueVsThree, {{"SquashAllTinCans", 3}}),
         {{Seat::blue, 3}}, {{"SquashAllTinCans", 0}}},
        {"blue third with yellow a person keeps the streak",
         {{"red_is_bot", 1}, {"green_is_bot", 1}, {"SquashAllTinCans", 3}}, {{Seat::blue, 3}},
         {{"SquashAllTinCans", 3}}},
        // Counters stop at the int limit instead of wrapping round.
        {"counters at the limit stay there",
         with(kRedVsThree, {{"exppoints", 2147483647}, {"winvscomputer", 2147483647}, {"WarAgainstAi", 2147483647},
                            {"SquashAllTinCans", 2147483647}}),
         {{Seat::red, 1}},
         {{"exppoints", 2147483647}, {"winvscomputer", 2147483647}, {"WarAgainstAi", 2147483647},
          {"SquashAllTinCans", 2147483647}},
         1},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row, so that no key left by the row before can make an "absent"
        // check fail or a counter start too high.
        platform::Engine engine;
        auto& st = engine.store();
        for (auto& [k, v] : c.given) st.set_int(k, v);
        int vs_computer = 0, vs_online = 0;
        // The places share one store, so a later one sees the counters the earlier ones left. The
        // reports come back from each call instead of being stored, and have to be added up here.
        for (const auto& p : c.places) {
            auto reports = results::write_place(st, p.colour, p.place, p.scene);
            vs_computer += reports.vs_computer;
            vs_online += reports.vs_online;
        }
        for (auto& [key, value] : c.expect) {
            // A stored 0 and a missing key are different results: a loss sets an existing streak
            // to 0 but leaves one that was never started absent. Hence has() is asked in both
            // branches, and the value alone would not be enough.
            if (value) {
                EXPECT_TRUE(st.has(key)) << key;
                EXPECT_EQ(st.get_int(key), *value) << key;
            } else {
                EXPECT_FALSE(st.has(key)) << key << " = " << st.get_int(key);
            }
        }
        EXPECT_EQ(vs_computer, c.vs_computer_reports);
        EXPECT_EQ(vs_online, c.vs_online_reports);
    }
}

// What one result writes, on a store file that refuses, or a process that is
// killed at, each of those writes in turn: the counters are all stepped or
// none (a kill between two used to count a win on one and not its
// neighbour, or step a counter with no claim offered), and a refused place
// asks for no win report.
TEST(PlaceBookkeeping, RefusedOrKilledAtAnyWriteAResultCountsAllOrNothing) {
    // One result to interrupt, with the store it starts from. `write` hands back whether a report
    // was asked for, which lets the loop below treat places and the daily streak alike.
    struct Result {
        const char* name;
        Keys given;
        std::function<bool(platform::Store&)> write;  // true when it asked for a report
    };
    const Result results_[] = {
        {"a first place against the computer", with(kRedVsThree, {{"SquashAllTinCans", 2}}),
         [](platform::Store& s) { return results::write_place(s, Seat::red, 1, 1).vs_computer; }},
        {"an online win in a public room", {{"isonline", 1}, {"selected", 2}, {"online_number_of_players", 4}},
         [](platform::Store& s) { return results::write_place(s, Seat::green, 1, 2).vs_online; }},
        {"the daily-play streak", {{results::kStreakKey, 2}},
         [](platform::Store& s) {
             // fresh() stores the day before this one, and the streak starts at 2, so this call
             // has to move both the streak, to 3, and the date. The streak has no report to ask
             // for, hence the plain false.
             results::advance_daily_streak(s, "2026-12-27");
             return false;
         }},
    };
    // The process id keeps test processes running side by side out of each other's folder. It is
    // read before any fork, so a child works on the same path as its parent.
    const auto dir = std::filesystem::temp_directory_path() / ("ludo_results_" + std::to_string(::getpid()));
    // Copies the whole store, not just the counters of one result, so a stray key also breaks a
    // comparison. Integers become text to fit one map, which means that an int 5 and a string "5"
    // look the same here.
    const auto contents = [](const platform::Store& s) {
        std::map<std::string, std::string> out;
        for (const auto& e : s.all()) out[e.key] = e.is_int ? std::to_string(e.int_value) : e.string_value;
        return out;
    };
    for (const Result& r : results_) {
        SCOPED_TRACE(r.name);
        const std::string path = (dir / "store.sqlite").string();
        // Deletes the folder and builds the starting store again, so no attempt sees what an
        // earlier one left. No hook is set yet, so these preparing writes are neither counted nor
        // refused. A store from an earlier call must be closed before this runs, which is why its
        // users keep theirs in a block.
        auto fresh = [&] {
            std::filesystem::remove_all(dir);
            auto s = platform::Store::open(path);
            for (auto& [k, v] : r.given) s->set_int(k, v);
            s->set_string(results::kStreakDateKey, "2026-12-26");
            return s;
        };
        // A first run with nothing in its way learns two things for the loop below: how many
        // writes the result makes, and that it does change the store.
        std::map<std::string, std::string> before, after;
        int writes = 0;
        {
            auto s = fresh();
            before = contents(*s);
            // Lets every write through, as the count is above 0 from the first one on. Holding
            // `writes` by reference is fine because the store goes away at the end of this block,
            // before the counter does.
            s->set_write_hook([&writes] { return ++writes > 0; });
            r.write(*s);
            after = contents(*s);
        }
        // Without this, a result that wrote nothing would pass unnoticed: the loop would have no
        // writes to break, and "same as before" would hold anyway.
        ASSERT_NE(before, after);
        // Counts from 1 to match the hooks, which add one before they compare.
        for (int k = 1; k <= writes; ++k) {
            SCOPED_TRACE("write " + std::to_string(k) + " of " + std::to_string(writes));
            {
                auto s = fresh();
                // The hook keeps its own share of the counter, so the count stays alive for as
                // long as the store holds the hook. A fresh counter for each attempt makes the
                // numbering start at 1 again.
                auto seen = std::make_shared<int>(0);
                // Refuses write k alone and lets later ones pass. With k = 2 the first write goes
                // through, the second fails and a third would succeed, so code that carried on
                // after the refusal would leave a partial result and be caught.
                s->set_write_hook([seen, k] { return ++*seen != k; });
                const bool reported = r.write(*s);
                // This reads the store that is still open, where the counters already stepped must
                // be back at their old values. A later read in the same session would otherwise
                // see a win that the file does not hold.
                EXPECT_EQ(contents(*s), before) << "refused: memory as the file";
                EXPECT_FALSE(reported) << "no report of a result that was not kept";
            }
            // Opened anew once the block above has closed its store, so this compares what reached
            // the file, not what was held in memory.
            EXPECT_EQ(contents(*platform::Store::open(path)), before);

            // Rebuilds the file and closes it at once. An SQLite connection must not be carried
            // across a fork, so the child opens its own and the parent holds none meanwhile.
            fresh().reset();
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                auto s = platform::Store::open(path);
                auto seen = std::make_shared<int>(0);
                s->set_write_hook([seen, k] {
                    // SIGKILL cannot be caught, so no destructor or rollback code gets to run in
                    // the child: whatever the file holds at write k is all that the next open has
                    // to work with.
                    if (++*seen == k) kill(getpid(), SIGKILL);
                    return true;
                });
                r.write(*s);
                // Reached only if the kill never came. _exit leaves without running the exit
                // handlers and static destructors inherited from the test process, and the normal
                // exit then fails the WIFSIGNALED check in the parent.
                _exit(0);
            }
            int status = 0;
            // The parent has to wait for the child to end before it opens the file; otherwise it
            // could read it while the result is still being written.
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFSIGNALED(status));
            // For k above 1 some writes had already been made when the child died. Opening the
            // file again must show none of them.
            EXPECT_EQ(contents(*platform::Store::open(path)), before) << "killed before it was kept";
        }
    }
    std::filesystem::remove_all(dir);
}

// The first call meets an empty store and writes 1. The value is then changed to 7 because a
// second write of 1 over a 1 could not be seen.
TEST(FirstPawnHome, SetsTheFlagOnceAndNeverChangesIt) {
    platform::Engine engine;
    auto& st = engine.store();
    results::set_home_sweet_home(st);
    EXPECT_EQ(st.get_int("homesweethome"), 1);
    st.set_int("homesweethome", 7);  // whatever is there already stays
    results::set_home_sweet_home(st);
    EXPECT_EQ(st.get_int("homesweethome"), 7);
}

// The three keys of the daily streak as they should stand after a call; an empty field means that
// the key must not exist.
struct StreakState {
    std::optional<int> streak;
    std::optional<std::string> date;
    std::optional<int> loyal;
};

// Compares the stored streak, date and flag with `want`. The -1 defaults are values that no row
// expects, so a missing key cannot pass for a stored one. `where` names the day or the row in a
// failure message, as the checks themselves are the same for all.
void expect_state(const platform::Store& st, const StreakState& want, const std::string& where) {
    SCOPED_TRACE(where);
    if (want.streak) {
        EXPECT_EQ(st.get_int("DailyPlay", -1), *want.streak);
    } else {
        EXPECT_FALSE(st.has("DailyPlay"));
    }
    if (want.date) {
        EXPECT_EQ(st.get_string("CurrentDailyPlayDate"), *want.date);
    } else {
        EXPECT_FALSE(st.has("CurrentDailyPlayDate"));
    }
    if (want.loyal) {
        EXPECT_EQ(st.get_int("loyalludoplayer", -1), *want.loyal);
    } else {
        EXPECT_FALSE(st.has("loyalludoplayer"));
    }
}

// All days run on one store, so their order matters and each row depends on the one before. On
// 2027-01-01 the date stays at 2026-12-31, and that is why the streak falls to 1 on 2027-01-02.
// The flag, once given, survives every later restart.
TEST(DailyPlayStreak, AcrossDays) {
    platform::Engine engine;
    auto& st = engine.store();
    // Day by day: 1 .. 5, then the day after the fifth gives the flag and keeps the rest.
    const std::vector<std::pair<std::string, StreakState>> days = {
        {"2026-12-27", {1, "2026-12-27", std::nullopt}},
        {"2026-12-27", {1, "2026-12-27", std::nullopt}},  // the same day again changes nothing
        {"2026-12-28", {2, "2026-12-28", std::nullopt}},
        {"2026-12-29", {3, "2026-12-29", std::nullopt}},
        {"2026-12-30", {4, "2026-12-30", std::nullopt}},
        {"2026-12-31", {5, "2026-12-31", std::nullopt}},
        {"2027-01-01", {5, "2026-12-31", 1}},  // the day after five: loyal, nothing else moves
        {"2027-01-01", {5, "2026-12-31", 1}},  // again that day: still nothing moves
        {"2027-01-02", {1, "2027-01-02", 1}},  // the stored day is now two back: start over
        {"2027-01-03", {2, "2027-01-03", 1}},
        {"2027-01-06", {1, "2027-01-06", 1}},  // a gap starts over
    };
    for (const auto& [today, want] : days) {
        results::advance_daily_streak(st, today);
        expect_state(st, want, today);
    }
}

// The same rule from a store set by hand, over the end of February. The 28th gives the flag but
// leaves the 27th stored; as 2026 has no 29 February, 1 March is then two days after the stored
// date, and the streak restarts at 1 instead of going to 6.
TEST(DailyPlayStreak, DayAfterFiveThenNextDayStartsOver) {
    platform::Engine engine;
    auto& st = engine.store();
    st.set_int("DailyPlay", 5);
    st.set_string("CurrentDailyPlayDate", "2026-02-27");
    results::advance_daily_streak(st, "2026-02-28");
    expect_state(st, {5, "2026-02-27", 1}, "the day after five");
    results::advance_daily_streak(st, "2026-03-01");
    expect_state(st, {1, "2026-03-01", 1}, "the following day");
}

// Single calls from chosen starting points. What decides is the calendar distance between the
// stored date and today: one day adds to the streak, while a longer gap, a date in the future or
// one that cannot be read sets it to 1.
TEST(DailyPlayStreak, StartingPointsTable) {
    struct Case {
        const char* name;
        std::optional<std::string> stored_date;
        std::optional<int> stored_streak;
        std::string today;
        StreakState want;
    };
    // The flag belongs to a streak of exactly five, so 6 becomes 7 without it. The year-end row
    // reaches five and gets no flag either, as that takes the day after. In the leap-day row, 28
    // to 29 February 2028 is one day, so 1 becomes 2.
    const std::vector<Case> cases = {
        {"first completion ever", std::nullopt, std::nullopt, "2026-05-04", {1, "2026-05-04", std::nullopt}},
        {"month end", "2026-01-31", 2, "2026-02-01", {3, "2026-02-01", std::nullopt}},
        {"year end", "2027-12-31", 4, "2028-01-01", {5, "2028-01-01", std::nullopt}},
        {"leap day", "2028-02-28", 1, "2028-02-29", {2, "2028-02-29", std::nullopt}},
        {"no leap day", "2027-02-28", 1, "2027-03-01", {2, "2027-03-01", std::nullopt}},
        {"stored date in the future", "2030-01-01", 3, "2026-05-04", {1, "2026-05-04", std::nullopt}},
        {"unreadable stored date counts as absent", "27/12/2026", 4, "2026-12-28", {1, "2026-12-28", std::nullopt}},
        {"impossible stored date counts as absent", "2026-02-30", 4, "2026-03-01", {1, "2026-03-01", std::nullopt}},
        {"empty stored date counts as absent", "", 4, "2026-03-01", {1, "2026-03-01", std::nullopt}},
        {"a streak above five just grows", "2026-03-01", 6, "2026-03-02", {7, "2026-03-02", std::nullopt}},
        {"a date with no streak counts from zero", "2026-03-01", std::nullopt, "2026-03-02",
         {1, "2026-03-02", std::nullopt}},
    };
    for (const auto& c : cases) {
        platform::Engine engine;
        auto& st = engine.store();
        // Keys are written only when the row has a value, which keeps "never stored" apart from
        // "stored but empty"; both have rows, and both must end at 1.
        if (c.stored_date) st.set_string("CurrentDailyPlayDate", *c.stored_date);
        if (c.stored_streak) st.set_int("DailyPlay", *c.stored_streak);
        results::advance_daily_streak(st, c.today);
        expect_state(st, c.want, c.name);
    }
}

// The digits spell the day before today. Were the int read as a date, the streak would go from 3
// to 4; it must restart at 1, and the key must then hold today's date as a string.
TEST(DailyPlayStreak, StoredDateOfTheWrongTypeCountsAsAbsent) {
    platform::Engine engine;
    auto& st = engine.store();
    st.set_int("CurrentDailyPlayDate", 20261227);
    st.set_int("DailyPlay", 3);
    results::advance_daily_streak(st, "2026-12-28");
    expect_state(st, {1, "2026-12-28", std::nullopt}, "int date");
}

}  // namespace
