#pragma once
// The hand-over from other threads to the main thread.
//
// Network threads never touch game state: they post a completed result here
// and the frame loop runs it on the main thread at the start of the next frame.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainQueue {
public:
    static MainQueue& instance();

    // Any thread.
    void post(std::function<void()> task);
    // Main thread: runs everything posted so far, in order. Returns how many ran.
    int drain();
    bool empty() const;
    // Blocks up to `seconds` for something to be posted (tools).
    bool wait_for(double seconds);
    // Called on the posting thread after each post, under the queue's lock, so
    // that once it is replaced or cleared it is never called again: a window
    // blocked in its event wait turns a post into an event there, with no
    // thread of its own watching the queue. It must not post.
    void set_on_post(std::function<void()> hook);
    // Work that has been started elsewhere and will post later (HTTP requests in
    // flight); the headless `idle` command keeps running while this is above zero.
    void begin_outstanding();
    void end_outstanding();
    int outstanding() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<std::function<void()>> tasks_;
    std::function<void()> on_post_;
    // Tasks posted and not yet taken: a frame with nothing posted takes no lock.
    std::atomic<int> posted_{0};
    int outstanding_ = 0;
};

}  // namespace platform
