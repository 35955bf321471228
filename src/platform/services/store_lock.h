#pragma once
// One game per store file: a lock taken on "<store>.lock" beside the file.
//
// Two games writing one store each keep their own copy of the values in
// memory, and whichever writes last wins key by key: coins paid in one are
// lost to the other. The lock is an flock(2) on the side file, so it goes
// with the process however the process ends (a crash or a kill leaves no
// stale lock behind), and the file keeps the holder's process id for the
// message of the one refused. Stores of one process share their path's lock:
// only another process is refused. Main thread only.
#include <memory>
#include <string>

namespace platform {

class StoreLock {
public:
    enum class Outcome {
        held,         // this process holds the lock
        in_use,       // another process holds it
        unavailable,  // no lock file can be made here (a read-only folder): nothing can be written either
    };
    struct Result {
        Outcome outcome = Outcome::unavailable;
        std::shared_ptr<StoreLock> lock;  // while held
        std::string holder;               // in use: the other process's id, when it wrote one
        std::string why;                  // unavailable: the system's reason
    };

    static std::string lock_path(const std::string& store_path);
    static Result acquire(const std::string& store_path);

    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    StoreLock(std::string key, int fd) : key_(std::move(key)), fd_(fd) {}
    std::string key_;
    int fd_ = -1;
};

}  // namespace platform
