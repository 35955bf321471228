// The ludo-sim program as a user runs it: spread over processes or not, and
// built with its own optimisations, it plays the very games the engine plays
// in this (plainly built) test for the same seeds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/tools/simulator.h"
#include "platform/core/log.h"

namespace {

// The per-game lines of one run of the program.
std::vector<std::string> game_lines(const std::string& args) {
    const char* build = std::getenv("LUDO_BUILD_DIR");
    const std::string command = std::string(build ? build : "build") + "/ludo-sim " + args + " 2>/dev/null";
    std::vector<std::string> lines;
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return lines;
    char buf[1024];
    while (std::fgets(buf, sizeof buf, out)) {
        std::string line(buf);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (line.rfind("game ", 0) == 0) lines.push_back(line);
    }
    EXPECT_EQ(::pclose(out), 0) << command;
    return lines;
}

struct Lineup {
    const char* args;
    ai::RunOptions options;
};

ai::RunOptions two_colours_rotated() {
    ai::RunOptions o;
    o.colours = {board::Seat::green, board::Seat::blue};
    o.movers = {ai::Mover::random, ai::Mover::computer};
    o.rotate = true;
    o.seed = 5;
    return o;
}

ai::RunOptions four_computers() {
    ai::RunOptions o;
    o.seed = 3;
    return o;
}

TEST(SimulatorProgram, PlaysTheEnginesGamesInOneProcessOrSeveral) {
    platform::EventLog::instance().set_echo(false);
    const int games = 6;
    for (const Lineup& l : {Lineup{"--seed 3", four_computers()},
                            Lineup{"--seed 5 --colours green,blue --movers random,computer --rotate",
                                   two_colours_rotated()}}) {
        std::vector<std::string> expected;
        for (int g = 0; g < games; ++g) {
            const ai::GameSetup setup = ai::game_setup(l.options, g);
            expected.push_back(ai::result_line(g, setup, ai::play_game(setup)));
        }
        const std::string run = std::string(l.args) + " --games " + std::to_string(games);
        EXPECT_EQ(game_lines(run + " --jobs 1"), expected) << l.args;
        EXPECT_EQ(game_lines(run + " --jobs 4"), expected) << l.args;
    }
}

}  // namespace
