#include "platform/core/sequence.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/core/log.h"
#include "platform/core/object.h"

namespace platform {

namespace {

// Free coroutine frames by size class (64 bytes apart, up to 4 KiB), kept per
// thread and bounded, so a long run neither allocates per sequence nor holds
// on to more than a few hundred frames of each size. The lists themselves are
// trivially destructible: a frame freed by a static object after the thread's
// drain goes straight back to the heap. Under the address sanitizer frames
// are not pooled, so a frame used after its end is still found.
struct FreeBlock {
    FreeBlock* next;
};
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;
constexpr int kKeep = 256;
// The smallest class also holds the objects' and components' life records,
// which a scene makes and drops by the hundred.
constexpr int kKeepSmallest = 2048;

struct FramePool {
    FreeBlock* free[kClasses];
    int count[kClasses];
    bool closed;
};
thread_local FramePool pool{};

struct FramePoolDrain {
    ~FramePoolDrain() {
        pool.closed = true;
        for (FreeBlock*& head : pool.free)
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }
};
thread_local FramePoolDrain pool_drain;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
#else
constexpr bool kPoolFrames = true;
#endif

std::size_t size_class(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

void* take_frame(std::size_t size) {
    const std::size_t c = size_class(size);
    if (!kPoolFrames || c >= kClasses) return ::operator new(size);
    if (FreeBlock* b = pool.free[c]) {
        pool.free[c] = b->next;
        --pool.count[c];
        return b;
    }
    (void)&pool_drain;  // this thread drains its lists when it ends
    return ::operator new((c + 1) * kGrain);
}

void give_frame(void* p, std::size_t size) noexcept {
    const std::size_t c = size_class(size);
    if (!kPoolFrames || c >= kClasses || pool.closed || pool.count[c] >= (c == 0 ? kKeepSmallest : kKeep)) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    b->next = pool.free[c];
    pool.free[c] = b;
    ++pool.count[c];
}

}  // namespace

void* pool_take(std::size_t size) { return take_frame(size); }
void pool_give(void* p, std::size_t size) noexcept { give_frame(p, size); }

void* Sequence::promise_type::operator new(std::size_t size) { return take_frame(size); }

void Sequence::promise_type::operator delete(void* p, std::size_t size) noexcept { give_frame(p, size); }

void Sequence::promise_type::unhandled_exception() {
    log_error("a timed sequence threw; the game throws no exceptions of its own");
    std::abort();
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

void* SequenceFrame::operator new(std::size_t size) { return take_frame(size); }

void SequenceFrame::operator delete(void* p, std::size_t size) noexcept { give_frame(p, size); }

SequenceFrame::~SequenceFrame() {
    if (handle) handle.destroy();
}

bool SequenceChildAwaiter::await_suspend(Sequence::Handle parent) {
    SequenceFrame* frame = parent.promise().frame;
    if (!frame || !frame->owner) return false;
    Component* owner = frame->owner;
    auto life = owner->life_token();
    SequenceId id = owner->start_sequence(std::move(child));
    if (!life->alive) return true;
    if (id == 0 || !owner->sequence_running(id)) return false;  // finished in its first step
    // Wait for the child's frame to finish.
    Wake w;
    w.kind = Wake::Kind::until;
    w.after_frame = sequence_clock_frame();
    Component* o = owner;
    w.condition = [o, id, life] { return !life->alive || !o->sequence_running(id); };
    parent.promise().wake = std::move(w);
    return true;
}

}  // namespace platform
