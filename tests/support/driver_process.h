#pragma once
// One ludo-driver program as a child of the test, talked to one command at a
// time: a line in, its one JSON answer out.
//
// The engine, the store, the main queue, the social stand-in, the device id
// and the online statics are all process-wide, so every client of a test
// that plays more than one is a program of its own, each with its own store
// file, data folder (LUDO_DATA_DIR, where its device id lives), seed and
// settings. The program is the one built beside the tests (LUDO_BUILD_DIR).
//
// Every answer is waited for in real time, up to a deadline per command. A
// driver that misses one, or has died, is of no more use: its late answer
// would be taken for the next command's, so every later `send` is refused.
// Its stderr is the test's own, where a failing test shows it.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/child_process.h"

namespace testsupport {

struct DriverProcessOptions {
    std::string name = "driver";  // in messages, and in its folder's name
    std::uint64_t seed = 1;
    // `--set name=value`, in order.
    std::vector<std::pair<std::string, std::string>> settings;
    // More options, such as {"--realtime", "2"}.
    std::vector<std::string> args;
};

class DriverProcess {
public:
    explicit DriverProcess(DriverProcessOptions options = {}) : options_(std::move(options)) {
        static std::atomic<int> counter{0};
        folder_ = std::filesystem::temp_directory_path() /
                  ("ludo_driver_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" + options_.name);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(data_dir());
        const char* build = std::getenv("LUDO_BUILD_DIR");
        // `env` sets the data folder for the driver alone and then becomes it.
        std::vector<std::string> argv = {"env", "LUDO_DATA_DIR=" + data_dir().string(),
                                         std::string(build ? build : "build") + "/ludo-driver",
                                         "--store", store_path().string(), "--seed", std::to_string(options_.seed)};
        for (const auto& [name, value] : options_.settings) {
            argv.push_back("--set");
            argv.push_back(name + "=" + value);
        }
        argv.insert(argv.end(), options_.args.begin(), options_.args.end());
        child_ = std::make_unique<ChildProcess>(argv);
    }

    ~DriverProcess() {
        child_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // The answer to `command`, or {"error": ...} saying why none came: the
    // driver's own refusals come back as it wrote them.
    nlohmann::json send(const std::string& command, double seconds = 30) {
        const auto fail = [&](const std::string& why) {
            return nlohmann::json{{"error", options_.name + ": " + why + " (command: " + command + ")"}};
        };
        if (!broken_.empty()) return fail("no more commands after " + broken_);
        // A blank line or a comment gets no answer, and a line break would make two commands.
        const auto first = command.find_first_not_of(" \t");
        if (first == std::string::npos || command[first] == '#' || command.find_first_of("\r\n") != std::string::npos)
            return fail("not one command");
        if (!child_->write(command + "\n")) {
            broken_ = "the driver stopped reading";
            return fail(broken_);
        }
        std::string line;
        if (!child_->read_line(line, seconds)) {
            broken_ = child_->finished_output() ? "the driver ended" : "no answer within " + std::to_string(seconds) + " s";
            return fail(broken_);
        }
        auto answer = nlohmann::json::parse(line, nullptr, false);
        if (answer.is_discarded()) {
            broken_ = "an answer that is no JSON: " + line;
            return fail(broken_);
        }
        return answer;
    }

    // Closes its input, as the end of a script does, and waits for it to end.
    void finish() { child_->stop(10); }

    const std::string& name() const { return options_.name; }
    std::filesystem::path store_path() const { return folder_ / "store.db"; }
    std::filesystem::path data_dir() const { return folder_ / "data"; }

private:
    DriverProcessOptions options_;
    std::filesystem::path folder_;
    std::unique_ptr<ChildProcess> child_;
    std::string broken_;
};

// One command, its answer, and a test failure (naming the program) when the
// answer is an error.
inline nlohmann::json ask(DriverProcess& d, const std::string& line, double seconds = 60) {
    nlohmann::json answer = d.send(line, seconds);
    EXPECT_FALSE(answer.contains("error")) << d.name() << ": " << line << " -> " << answer.dump();
    return answer;
}

}  // namespace testsupport
