/*
 * Owns the coroutine handles of timed sequences and lets one sequence wait for another. The
 * awaited child is started on the parent's own component, and the parent then sleeps on a
 * condition that holds once the child has ended.
 */
#include "platform/sequence.h"

#include <cstdio>
#include <cstdlib>

#include "platform/log.h"
#include "platform/object.h"

namespace platform {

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

SequenceFrame::~SequenceFrame() {
    *done = true;
    if (handle) handle.destroy();
}

bool SequenceChildAwaiter::await_suspend(Sequence::Handle parent) {
    SequenceFrame* frame = parent.promise().frame;
    if (!frame || !frame->owner) return false;
    Component* owner = frame->owner;
    auto life = owner->life_token();
    SequenceId id = owner->start_sequence(std::move(child));
    // The child's first step can end the owner's life, so neither the owner nor the parent's
    // promise is touched after that.
    if (!life->alive) return true;
    if (id == 0 || !owner->sequence_running(id)) return false;  // finished in its first step
    // Wait for the child's frame to finish.
    Wake w;
    w.kind = Wake::Kind::until;
    w.after_frame = sequence_clock_frame();
    Component* o = owner;
    // The life token is tested first, so a dead owner is never asked.
    w.condition = [o, id, life] { return !life->alive || !o->sequence_running(id); };
    parent.promise().wake = std::move(w);
    return true;
}

}  // namespace platform
