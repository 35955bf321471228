#include "platform/services/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

namespace platform {

namespace {

// The locks this process holds, by the lock file's full path: a second store
// of the same file in this process shares the first one's lock, since flock
// would refuse a second descriptor of our own.
// A child made by fork() inherits the map but not the locks: entries count
// only in the process that took them.
struct Held {
    pid_t pid = 0;
    std::weak_ptr<StoreLock> lock;
};
std::map<std::string, Held>& held_here() {
    static std::map<std::string, Held> locks;
    return locks;
}

std::string read_holder(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string out(text, static_cast<std::size_t>(n));
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out.find_first_not_of("0123456789") == std::string::npos ? out : std::string{};
}

}  // namespace

std::string StoreLock::lock_path(const std::string& store_path) { return store_path + ".lock"; }

StoreLock::Result StoreLock::acquire(const std::string& store_path) {
    Result result;
    const std::string path = lock_path(store_path);
    std::error_code ec;
    std::string key = std::filesystem::weakly_canonical(path, ec).string();
    if (ec || key.empty()) key = path;
    if (auto it = held_here().find(key); it != held_here().end() && it->second.pid == ::getpid()) {
        if (auto shared = it->second.lock.lock()) {
            result.outcome = Outcome::held;
            result.lock = std::move(shared);
            return result;
        }
    }
    bool writable = true;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int create_error = errno;
        // A lock file that is there but may not be written still locks.
        writable = false;
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            result.why = std::strerror(create_error);
            return result;
        }
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            result.outcome = Outcome::in_use;
            result.holder = read_holder(fd);
        } else {
            result.why = std::strerror(error);
        }
        ::close(fd);
        return result;
    }
    if (writable) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] const ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
        }
    }
    result.outcome = Outcome::held;
    result.lock = std::shared_ptr<StoreLock>(new StoreLock(key, fd));
    held_here()[key] = {::getpid(), result.lock};
    return result;
}

StoreLock::~StoreLock() {
    // Closing the last descriptor lets the lock go; the file stays, so no
    // other process can lock a file this one is about to delete.
    if (fd_ >= 0) ::close(fd_);
    auto& locks = held_here();
    if (auto it = locks.find(key_); it != locks.end() && it->second.lock.expired()) locks.erase(it);
}

}  // namespace platform
