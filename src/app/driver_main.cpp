// ludo-driver: the game's scenes without a window, driven by a script.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/tools/driver.h"
#include "platform/services/http.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace {
// Goes to standard error for --help as well; only the exit code, 0 or 2, tells the two uses apart.
void usage() {
    std::fprintf(stderr,
                 "usage: ludo-driver [--store PATH] [--seed N] [--script FILE] [--set name=value] [--realtime K]\n"
                 "                   [--verbose]\n"
                 "Reads commands (one a line) from FILE or standard input; see docs/driver.md.\n");
}
}  // namespace

int main(int argc, char** argv) {
    app::DriverOptions options;
    std::string script;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the option and moves i past it, so the loop does not read the
        // value as an option. With nothing left it ends the process with code 2 instead of
        // returning.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--store") {
            options.store_path = next();
        } else if (a == "--seed") {
            const std::string text = next();
            if (!app::parse_seed(text, options.seed)) {
                std::fprintf(stderr, "ludo-driver: --seed takes a whole number from 0 to 18446744073709551615, not '%s'\n",
                             text.c_str());
                return 2;
            }
        } else if (a == "--realtime") {
            const std::string text = next();
            if (!app::parse_realtime(text, options.realtime)) {
                std::fprintf(stderr, "ludo-driver: --realtime takes game seconds per wall second, above 0 and at most %g, not '%s'\n",
                             app::kMaxRealtime, text.c_str());
                return 2;
            }
        } else if (a == "--script") {
            script = next();
        } else if (a == "--set") {
            std::string kv = next();
            auto eq = kv.find('=');
            if (eq == std::string::npos) {
                usage();
                return 2;
            }
            // The split is at the first '=', so a=b=c sets a to b=c. Settings are in place before
            // the driver is built below.
            platform::Settings::set(kv.substr(0, eq), kv.substr(eq + 1));
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            usage();
            return 2;
        }
    }
    platform::EventLog::instance().set_echo(verbose);
    std::ifstream in;
    if (!script.empty()) {
        // A folder opens as a stream that reads nothing: a run of no commands that "succeeded".
        std::error_code ec;
        // With the error code overload a failed check does not throw. A path that does not exist
        // gives false here and is reported by the open that follows.
        if (std::filesystem::is_directory(script, ec)) {
            std::fprintf(stderr, "ludo-driver: --script: %s is a folder, not a file\n", script.c_str());
            return 2;
        }
        in.open(script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "ludo-driver: cannot read %s\n", script.c_str());
            return 2;
        }
    }
    int errors = 0;
    {
        // The inner block destroys the driver, and the scenes it runs, before the HTTP client is
        // shut down.
        app::Driver driver(options);
        // The file stream stays unopened when no script was named, and the commands then come from
        // standard input.
        errors = driver.run_script(script.empty() ? std::cin : in, std::cout);
    }
    platform::HttpClient::instance().shutdown();
    // However many errors the script had, the exit code is 1; code 2 is kept for a bad command
    // line.
    return errors == 0 ? 0 : 1;
}
