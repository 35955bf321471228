#pragma once
// An X display for the window tests, and a way to run the game program.
//
// When DISPLAY is unset the tests start their own Xvfb; `-displayfd` lets the
// server pick a free display number itself, so parallel test processes never
// race for one. The server is stopped when the test ends.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

inline std::optional<std::string> find_in_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

class XDisplay {
public:
    XDisplay() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            name_ = d;
            return;
        }
        const auto xvfb = find_in_path("Xvfb");
        if (!xvfb) {
            why_ = "Xvfb is not installed";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            why_ = "pipe failed";
            return;
        }
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        const std::string fd = std::to_string(fds[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args{*xvfb, "-displayfd", fd, "-screen", "0", "1280x1400x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, xvfb->c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            pid_ = -1;
            close(fds[0]);
            why_ = "Xvfb did not start";
            return;
        }
        // The server writes its display number once it accepts clients.
        std::string number;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < give_up) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 200) <= 0) continue;
            char c = 0;
            if (read(fds[0], &c, 1) != 1) break;
            if (c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            why_ = "Xvfb gave no display number";
            return;
        }
        name_ = ":" + number;
        setenv("DISPLAY", name_.c_str(), 1);
        set_here_ = true;
    }
    ~XDisplay() {
        if (set_here_) unsetenv("DISPLAY");
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool ok() const { return !name_.empty(); }
    // Why there is no display (empty when there is one).
    const std::string& why() const { return why_; }
    bool xvfb_missing() const { return why_ == "Xvfb is not installed"; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::string why_;
    pid_t pid_ = -1;
    bool set_here_ = false;
};

// The folder the test binaries and the game program are built into.
inline std::string build_dir() {
    if (const char* d = std::getenv("LUDO_BUILD_DIR"); d && *d) return d;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

struct ProgramResult {
    int exit_code = -1;  // -1: killed or not started
    std::string output;  // standard output and error together
};

// Runs a program with changes to the environment (an empty value unsets a
// variable), killing it after `timeout_s` seconds.
inline ProgramResult run_program(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                                 double timeout_s = 60) {
    ProgramResult result;
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const auto eq = kv.find('=');
        if (eq != std::string::npos) vars[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    for (const auto& [k, v] : env) {
        if (v.empty()) {
            vars.erase(k);
        } else {
            vars[k] = v;
        }
    }
    std::vector<std::string> env_strings;
    for (const auto& [k, v] : vars) env_strings.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv_strings = args;
    std::vector<char*> argv;
    for (auto& s : argv_strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    char out_path[] = "/tmp/ludo-sdl-test-XXXXXX";
    const int out_fd = mkstemp(out_path);
    if (out_fd < 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
    posix_spawn_file_actions_adddup2(&actions, out_fd, 2);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out_fd);
    if (rc == 0) {
        int status = 0;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
        while (true) {
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
                break;
            }
            if (std::chrono::steady_clock::now() > give_up) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    std::ifstream in(out_path);
    result.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::remove(out_path);
    return result;
}

// A folder for one test's pictures, removed with everything in it.
class TempDir {
public:
    explicit TempDir(const char* prefix = "ludo-shots") {
        std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) path_ = buf.data();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// LUDO_KEEP_SCREENSHOTS=folder keeps a copy of each picture a test takes,
// for a person to look at (scripts/screenshots.sh uses it).
inline void keep_screenshot(const std::string& path, const std::string& name) {
    const char* keep = std::getenv("LUDO_KEEP_SCREENSHOTS");
    if (!keep || !*keep) return;
    std::error_code ec;
    std::filesystem::create_directories(keep, ec);
    std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                               std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace testsupport

// The window tests name these by their former namespace.

// Skips the test where Xvfb is not installed; fails it where a display cannot be had.
#define REQUIRE_DISPLAY(display)                                                   \
    do {                                                                           \
        if (!(display).ok()) {                                                     \
            if ((display).xvfb_missing()) GTEST_SKIP() << "Xvfb is not installed"; \
            FAIL() << "no X display: " << (display).why();                         \
        }                                                                          \
    } while (0)
