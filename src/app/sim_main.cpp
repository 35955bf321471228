// ludo-sim: plays whole local games between computer colours through the real
// game scene on the headless clock and prints per-game results and a summary.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "ai/simulator.h"
#include "platform/log.h"

namespace {

const char* kUsage =
    "usage: ludo-sim [options]\n"
    "  --players N         2, 3 or 4 colours (red,yellow / red,green,yellow / all four); default 4\n"
    "  --colours LIST      the colours in play, e.g. red,yellow (overrides --players)\n"
    "  --movers LIST       who moves each colour, in the order of the colours: computer or random\n"
    "                      (missing entries are computer); e.g. computer,random,random,random\n"
    "  --rotate            game g shifts the movers g places along the colours (seats rotated)\n"
    "  --games N           number of games; default 1\n"
    "  --seed S            base seed; game g plays with a seed derived from S and g; default 1\n"
    "  --fixed-step        step every 1/60 s frame instead of jumping to the next wake-up\n"
    "  --max-seconds T     give up a game after T seconds of game time; default 36000\n"
    "  --quiet             print only the summary\n";

bool parse_int(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text;
}

int fail(const std::string& message) {
    std::cerr << "ludo-sim: " << message << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    ai::RunOptions options;
    bool quiet = false;
    bool colours_given = false;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        const auto value = [&]() -> const char* { return a + 1 < argc ? argv[++a] : nullptr; };
        long long n = 0;
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--players") {
            const char* v = value();
            if (!v || !parse_int(v, n) || n < 2 || n > 4) return fail("--players takes 2, 3 or 4");
            if (!colours_given) {
                using board::Seat;
                if (n == 2) options.colours = {Seat::red, Seat::yellow};
                if (n == 3) options.colours = {Seat::red, Seat::green, Seat::yellow};
                if (n == 4) options.colours = {Seat::red, Seat::green, Seat::yellow, Seat::blue};
            }
        } else if (arg == "--colours") {
            const char* v = value();
            auto colours = v ? ai::parse_colours(v) : std::nullopt;
            if (!colours) return fail("--colours takes 2 to 4 different names of red, green, yellow, blue");
            options.colours = *colours;
            colours_given = true;
        } else if (arg == "--movers") {
            const char* v = value();
            auto movers = v ? ai::parse_movers(v) : std::nullopt;
            if (!movers) return fail("--movers takes a list of computer and random");
            options.movers = *movers;
        } else if (arg == "--rotate") {
            options.rotate = true;
        } else if (arg == "--games") {
            const char* v = value();
            if (!v || !parse_int(v, n) || n < 1 || n > 100000000) return fail("--games takes a positive number");
            options.games = static_cast<int>(n);
        } else if (arg == "--seed") {
            const char* v = value();
            if (!v || !parse_int(v, n) || n < 0) return fail("--seed takes a number from 0");
            options.seed = static_cast<std::uint64_t>(n);
        } else if (arg == "--fixed-step") {
            options.fast_clock = false;
        } else if (arg == "--max-seconds") {
            const char* v = value();
            if (!v || !parse_int(v, n) || n < 1) return fail("--max-seconds takes a positive number");
            options.max_game_seconds = static_cast<double>(n);
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            return fail("unknown option " + arg);
        }
    }
    if (options.movers.size() > options.colours.size()) return fail("more movers than colours");

    // Game code logs freely; a simulator run only wants its own lines on screen.
    platform::EventLog::instance().set_echo(false);
    ai::Summary summary;
    for (int g = 0; g < options.games; ++g) {
        const ai::GameSetup setup = ai::game_setup(options, g);
        const ai::GameResult result = ai::play_game(setup);
        summary.add(setup, result);
        if (!quiet) std::cout << ai::result_line(g, setup, result) << "\n";
    }
    std::cout << summary.text();
    return summary.completed == summary.games ? 0 : 1;
}
