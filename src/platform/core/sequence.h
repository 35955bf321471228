#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence SHUFFLEDICE::getnum(int who) {
//       co_await wait_seconds(0.55);
//       ...
//   }
//   start_sequence(getnum(1));   // the first step runs inside this call
//
// A sequence resumes on the main thread on the first frame at or after its
// wake-up, never in the frame in which it suspended. It stops where it is when
// its object becomes inactive or is destroyed, or when it is stopped.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class Component;
using SequenceId = std::uint64_t;

// Blocks from the per-thread pool of small sizes (the coroutine frames' pool).
void* pool_take(std::size_t size);
void pool_give(void* p, std::size_t size) noexcept;

// The engine clock, as sequences see it (defined by the engine).
double sequence_clock_time();
std::uint64_t sequence_clock_frame();

struct Wake {
    // `reply`: an `until` whose condition only work posted to the main queue
    // by another thread can make true (an HTTP reply). Nothing need check it
    // before the next posted task has run, so a window may sleep meanwhile.
    enum class Kind { now, seconds, frame, until, reply } kind = Kind::now;
    double due = 0;                   // seconds
    std::uint64_t after_frame = 0;    // resume only in a later frame than this
    std::function<bool()> condition;  // until, reply
};

class Sequence {
public:
    struct promise_type {
        Wake wake;
        struct SequenceFrame* frame = nullptr;
        Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Coroutine frames come from a per-thread pool of size classes: a game
        // starts and ends thousands of short sequences, one per hop and roll.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool valid() const { return handle_ != nullptr; }

private:
    Handle handle_ = nullptr;
};

// `co_await other()` inside a sequence runs `other` as a child and waits for its end.
struct SequenceChildAwaiter {
    Sequence child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Sequence::Handle parent);
    void await_resume() const noexcept {}
};
inline SequenceChildAwaiter operator co_await(Sequence&& s) { return SequenceChildAwaiter{std::move(s)}; }

// One running sequence, held by its component.
struct SequenceFrame {
    SequenceId id = 0;
    Sequence::Handle handle = nullptr;
    Component* owner = nullptr;
    bool running = false;  // inside resume()
    bool stopped = false;
    ~SequenceFrame();
    // From the same pool as the coroutine frames.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
};

struct WaitAwaiter {
    Wake wake;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) {
        wake.after_frame = sequence_clock_frame();
        h.promise().wake = std::move(wake);
    }
    void await_resume() const noexcept {}
};

// Resume on the first frame at or after now + seconds (and never in this frame).
inline WaitAwaiter wait_seconds(double seconds) {
    Wake w;
    w.kind = Wake::Kind::seconds;
    w.due = sequence_clock_time() + seconds;
    return WaitAwaiter{std::move(w)};
}
inline WaitAwaiter next_frame() {
    Wake w;
    w.kind = Wake::Kind::frame;
    return WaitAwaiter{std::move(w)};
}
// Resume on the first later frame in which the condition holds (an HTTP reply, a callback).
inline WaitAwaiter wait_until(std::function<bool()> condition) {
    Wake w;
    w.kind = Wake::Kind::until;
    w.condition = std::move(condition);
    return WaitAwaiter{std::move(w)};
}
// The same for a condition that only a result posted by another thread sets
// (through platform::MainQueue): the wait costs no frames until one is posted.
inline WaitAwaiter wait_reply(std::function<bool()> condition) {
    Wake w;
    w.kind = Wake::Kind::reply;
    w.condition = std::move(condition);
    return WaitAwaiter{std::move(w)};
}

// A one-shot callback that a sequence can wait on.
class Signal {
public:
    void fire() { *fired_ = true; }
    bool fired() const { return *fired_; }
    WaitAwaiter wait() const {
        auto f = fired_;
        return wait_until([f] { return *f; });
    }

private:
    std::shared_ptr<bool> fired_ = std::make_shared<bool>(false);
};

}  // namespace platform
