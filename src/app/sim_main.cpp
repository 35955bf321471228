// ludo-sim: plays whole local games between computer colours through the real
// game scene on the headless clock and prints per-game results and a summary.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/tools/simulator.h"
#include "platform/core/log.h"

namespace {

// Printed on standard output for --help, which exits with 0, and on standard error by fail() after
// the message that says what was wrong.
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
    "  --jobs N            play the games in N processes (default: the machine's cores); the\n"
    "                      results are the same as in one process\n"
    "  --quiet             print only the summary\n";

// Accepts text only if strtoll used it up to the terminating zero: "12" passes, "12x" stops at the
// x and fails, and the end != text test refuses an empty argument, where nothing was read. out is
// written even when the answer is false, so callers look at the result first.
bool parse_int(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text;
}

// Returns 2 so that main can hand it straight on as the exit status, which keeps a bad command
// line apart from the 1 of a run with missing or uncompleted games.
int fail(const std::string& message) {
    std::cerr << "ludo-sim: " << message << "\n" << kUsage;
    return 2;
}

// A write to a pipe may take only part of the text, so done moves on by what was accepted and the
// loop sends the rest. An interrupted call is repeated; any other failure gives false and may
// leave part of the text written.
bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Plays every game in `jobs` child processes, game g in child g % jobs, and
// hands back the results by game index (nothing for a game whose result did
// not come back). Every game has its own engine and seed, so where it is
// played does not change it.
std::vector<std::optional<ai::GameResult>> play_in_processes(const ai::RunOptions& options, int jobs) {
    std::vector<std::optional<ai::GameResult>> results(static_cast<std::size_t>(options.games));
    std::vector<pid_t> children;
    std::vector<pollfd> pipes;
    std::vector<std::string> pending;
    // fork copies the parent's memory, unwritten output included, so the stream is emptied before
    // the first child exists.
    std::cout.flush();
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        if (::pipe(fds) != 0) {
            std::cerr << "ludo-sim: cannot make a pipe: " << std::strerror(errno) << "\n";
            break;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            std::cerr << "ludo-sim: cannot start a process: " << std::strerror(errno) << "\n";
            ::close(fds[0]);
            ::close(fds[1]);
            // Children already started carry on. The games of the children that were never started
            // keep their empty slots in results, and main reports each of them as lost.
            break;
        }
        if (pid == 0) {
            ::close(fds[0]);
            // The child also inherited the read ends of the pipes made for earlier children. It
            // closes them so that the parent stays their only reader.
            for (auto& p : pipes) ::close(p.fd);
            // Stepping by jobs deals the games out without any talk between processes: with 3 jobs
            // and 8 games, child 1 plays games 1, 4 and 7.
            for (int g = j; g < options.games; g += jobs) {
                const ai::GameResult r = ai::play_game(ai::game_setup(options, g));
                // Each result goes out as one line, the game index, a space and the encoded
                // result, as soon as its game ends. The newline is what the parent splits on, so
                // an encoded result must not contain one.
                if (!write_all(fds[1], std::to_string(g) + " " + ai::encode_result(r) + "\n")) ::_exit(3);
            }
            ::close(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        // The parent has closed its copy of the write end by now. Otherwise read would never
        // report the end of this pipe, and later children would inherit the copy too. The entries
        // of children, pipes and pending are added together, so pipes[i] and pending[i] belong to
        // the same child.
        children.push_back(pid);
        pipes.push_back({fds[0], POLLIN, 0});
        pending.emplace_back();
    }
    std::size_t open = pipes.size();
    char buf[65536];
    while (open > 0) {
        if (::poll(pipes.data(), pipes.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t i = 0; i < pipes.size(); ++i) {
            // revents may also report a hang-up without data. That goes on to read as well, which
            // then returns 0 and closes the pipe below.
            if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
            const ssize_t n = ::read(pipes[i].fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(pipes[i].fd);
                // poll ignores entries with a negative descriptor, so a finished pipe can stay in
                // the vector and the indexes shared with pending do not shift.
                pipes[i].fd = -1;
                --open;
                continue;
            }
            // A read can end in the middle of a line. If "4 ab" arrives first and "c\n7 x" next,
            // the second pass takes out the line "4 abc" and leaves "7 x" in pending until its
            // newline comes.
            pending[i].append(buf, static_cast<std::size_t>(n));
            std::size_t start = 0;
            for (std::size_t nl; (nl = pending[i].find('\n', start)) != std::string::npos; start = nl + 1) {
                const std::string line = pending[i].substr(start, nl - start);
                const auto space = line.find(' ');
                char* end = nullptr;
                const long g = std::strtol(line.c_str(), &end, 10);
                auto r = space == std::string::npos ? std::nullopt : ai::decode_result(line.substr(space + 1));
                // A line counts only if it starts with a number, that number is a valid game index
                // and the rest decodes. Anything else is dropped, and the game's slot stays empty.
                if (end != line.c_str() && g >= 0 && g < options.games && r) results[static_cast<std::size_t>(g)] = r;
            }
            pending[i].erase(0, start);
        }
    }
    // Every child is waited for, so none is left as a zombie. An abnormal end only prints a
    // message here: results that arrived before it are kept.
    for (pid_t pid : children) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::cerr << "ludo-sim: a game process ended abnormally (status " << status << ")\n";
    }
    return results;
}

}  // namespace

int main(int argc, char** argv) {
    ai::RunOptions options;
    bool quiet = false;
    bool colours_given = false;
    // hardware_concurrency may return 0 when the number is not known, hence the lower bound of 1.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        // Takes the argument after the option and moves a past it, so the loop does not read it as
        // an option itself. Null means that the option came last.
        const auto value = [&]() -> const char* { return a + 1 < argc ? argv[++a] : nullptr; };
        long long n = 0;
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--players") {
            const char* v = value();
            if (!v || !parse_int(v, n) || n < 2 || n > 4) return fail("--players takes 2, 3 or 4");
            // The flag makes --colours win whichever of the two options comes first.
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
        } else if (arg == "--jobs") {
            const char* v = value();
            if (!v || !parse_int(v, n) || n < 1 || n > 1024) return fail("--jobs takes a number from 1 to 1024");
            jobs = static_cast<int>(n);
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            return fail("unknown option " + arg);
        }
    }
    // Checked after the loop because --movers may come before the option that sets the colours.
    if (options.movers.size() > options.colours.size()) return fail("more movers than colours");

    // Game code logs freely; a simulator run only wants its own lines on screen.
    platform::EventLog::instance().set_echo(false);
    // Leaves no child without a game: 3 games with 8 jobs run as 3 jobs. A single game therefore
    // takes the branch without fork.
    jobs = std::min(jobs, options.games);
    const auto start = std::chrono::steady_clock::now();
    ai::Summary summary;
    bool lost = false;
    if (jobs == 1) {
        for (int g = 0; g < options.games; ++g) {
            const ai::GameSetup setup = ai::game_setup(options, g);
            const ai::GameResult result = ai::play_game(setup);
            summary.add(setup, result);
            if (!quiet) std::cout << ai::result_line(g, setup, result) << "\n";
        }
    } else {
        const auto results = play_in_processes(options, jobs);
        // Results are added and printed by game index, not in the order in which the children
        // finished, so the output matches a run in one process. The setup is worked out again here
        // because only the result travels through the pipe.
        for (int g = 0; g < options.games; ++g) {
            const ai::GameSetup setup = ai::game_setup(options, g);
            const auto& result = results[static_cast<std::size_t>(g)];
            if (!result) {
                std::cerr << "ludo-sim: no result came back for game " << g << "\n";
                lost = true;
                continue;
            }
            summary.add(setup, *result);
            if (!quiet) std::cout << ai::result_line(g, setup, *result) << "\n";
        }
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << summary.text();
    // For example, 100 games in 4 s with 2 jobs give 25 games/s in all and 12.5 per core; the
    // per-core figure divides by the number of jobs.
    const double in_all = elapsed > 0 ? options.games / elapsed : 0.0;
    std::printf("jobs %d: %.3f s elapsed, %.1f games/s in all, %.1f games/s per core\n", jobs, elapsed, in_all,
                in_all / jobs);
    return !lost && summary.completed == summary.games ? 0 : 1;
}
