#pragma once
// A program run as a child of the test, its stdin and stdout on pipes: the
// test servers (node) and the driver programs are started this way.
//
// Closing the child's stdin is its cue to exit; `stop` does that and kills
// what is still running after a grace time. The pipes are close-on-exec, so
// a second child never holds the first one's stdin open. One thread reads the
// child's stdout at a time, one writes its stdin; any thread may stop, kill,
// pause or resume it.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

class ChildProcess {
public:
    // Starts argv[0], looked up on PATH. Throws when it cannot be started.
    explicit ChildProcess(std::vector<std::string> argv) : name_(argv.empty() ? "" : argv.front()) {
        if (argv.empty()) throw std::runtime_error("child process: nothing to run");
        int to_child[2];
        int from_child[2];
        if (pipe2(to_child, O_CLOEXEC) != 0) throw std::runtime_error(name_ + ": pipe failed");
        if (pipe2(from_child, O_CLOEXEC) != 0) {
            ::close(to_child[0]);
            ::close(to_child[1]);
            throw std::runtime_error(name_ + ": pipe failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // dup2 onto 0 and 1 clears close-on-exec for the child's copies only.
        posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
        posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        const int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(to_child[0]);
        ::close(from_child[1]);
        stdin_fd_ = to_child[1];
        stdout_fd_ = from_child[0];
        if (rc != 0) {
            pid_ = -1;
            close_stdin();
            close_stdout();
            throw std::runtime_error("cannot start " + name_);
        }
    }

    ~ChildProcess() {
        stop();
        close_stdout();
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of the child's stdout, without its newline, waiting up to
    // `seconds` of real time; false when none came by then or stdout ended.
    bool read_line(std::string& line, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            if (const auto end = pending_.find('\n'); end != std::string::npos) {
                line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return true;
            }
            if (eof_ || stdout_fd_ < 0) return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd wait{stdout_fd_, POLLIN, 0};
            const int ready = poll(&wait, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
            if (ready <= 0) continue;
            char chunk[65536];
            const ssize_t n = ::read(stdout_fd_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                eof_ = true;
                continue;
            }
            pending_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Writes all of `text` to the child's stdin; false when the child no
    // longer reads it (the write's SIGPIPE is kept from ending the test).
    bool write(const std::string& text) {
        const int fd = stdin_fd_.load();
        if (fd < 0) return false;
        sigset_t pipe_signal;
        sigset_t before;
        sigemptyset(&pipe_signal);
        sigaddset(&pipe_signal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
        bool ok = true;
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = false;
                if (errno == EPIPE) {
                    const timespec now{0, 0};
                    sigtimedwait(&pipe_signal, nullptr, &now);
                }
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        return ok;
    }

    // The child's stdout has ended (it exited, or closed it) and every line was read.
    bool finished_output() const { return eof_ && pending_.find('\n') == std::string::npos; }

    // Closes the child's stdin and waits up to `grace_seconds` for it to
    // exit, then kills it. Its stdout stays open, so a reader can take what
    // it wrote last.
    void stop(double grace_seconds = 3) {
        close_stdin();
        std::lock_guard lock(pid_mutex_);
        if (pid_ <= 0) return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(grace_seconds);
        while (waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
    }

    // Ends the child at once, as a crash would.
    void kill_now() {
        {
            std::lock_guard lock(pid_mutex_);
            if (pid_ > 0) {
                ::kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                pid_ = -1;
            }
        }
        close_stdin();
    }

    // Freezes and thaws the child: a frozen one still holds its sockets but
    // answers nothing.
    void pause() { signal(SIGSTOP); }
    void resume() { signal(SIGCONT); }

    const std::string& name() const { return name_; }

private:
    void signal(int sig) {
        std::lock_guard lock(pid_mutex_);
        if (pid_ > 0) ::kill(pid_, sig);
    }

    void close_stdin() {
        const int fd = stdin_fd_.exchange(-1);
        if (fd >= 0) ::close(fd);
    }

    void close_stdout() {
        if (stdout_fd_ >= 0) ::close(stdout_fd_);
        stdout_fd_ = -1;
    }

    std::string name_;
    std::mutex pid_mutex_;
    pid_t pid_ = -1;
    std::atomic<int> stdin_fd_{-1};
    int stdout_fd_ = -1;
    std::string pending_;
    bool eof_ = false;
};

}  // namespace testsupport
