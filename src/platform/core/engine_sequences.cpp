// Sequences: resuming the waits that are due, in the order their owners
// started them, and noting when the others wake for a fast clock.
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/engine_detail.h"

namespace platform {

using engine_detail::kNever;
using engine_detail::kTimeEpsilon;

void Engine::register_sequence_owner(Component& owner) {
    for (auto& r : sequence_owners_)
        if (r.get() == &owner) return;
    sequence_owners_.push_back(Ref<Component>(&owner));
}

void Engine::run_sequences() {
    in_run_sequences_ = true;
    // The note of when the waits end is taken as the pass goes: each frame as
    // the pass leaves it, and frames started meanwhile as they begin waiting.
    // A frame stopped or an object destroyed during the pass can make a frame
    // already noted go away: then the note is taken again at the end.
    pass_due_ = kNever;
    pass_every_frame_ = false;
    pass_waits_replies_ = false;
    const std::uint64_t stops_before = sequence_stops_;
    const std::uint64_t destroys_before = destroys_;
    const auto note = [this](const Wake& w) { note_wait(w); };
    for (std::size_t oi = 0; oi < sequence_owners_.size(); ++oi) {
        // The list keeps the owner's life record alive until its end-of-pass
        // erase, also when a step adds owners and the list moves.
        const Life* owner = sequence_owners_[oi].life();
        Component* c = sequence_owners_[oi].get();
        if (!c) continue;
        for (std::size_t i = 0; i < c->sequences_.size(); ++i) {
            SequenceFrame* f = c->sequences_[i].get();
            if (f->running) {
                note(f->handle.promise().wake);
                continue;
            }
            if (f->stopped || f->handle.done()) {
                // Reclaimed now: nothing looks at a finished frame again.
                c->sequences_.erase(c->sequences_.begin() + static_cast<std::ptrdiff_t>(i));
                --i;
                continue;
            }
            const Wake& w = f->handle.promise().wake;
            bool ready = false;
            if (frame_ > w.after_frame) {
                switch (w.kind) {
                    case Wake::Kind::now:
                    case Wake::Kind::frame: ready = true; break;
                    case Wake::Kind::seconds: ready = time_ + kTimeEpsilon >= w.due; break;
                    case Wake::Kind::until:
                    case Wake::Kind::reply: ready = !w.condition || w.condition(); break;
                }
            }
            if (!ready) {
                note(w);
                continue;
            }
            f->running = true;
            f->handle.resume();
            if (!owner->alive) break;  // the step destroyed the component
            f = c->sequences_[i].get();
            f->running = false;
            if (f->handle.done() || f->stopped) {
                f->stopped = true;
                c->sequences_.erase(c->sequences_.begin() + static_cast<std::ptrdiff_t>(i));
                --i;
                continue;
            }
            note(f->handle.promise().wake);
        }
    }
    if (sequence_stops_ != stops_before || destroys_ != destroys_before) {
        // Reclaim finished and stopped frames, and note when the others wake.
        pass_due_ = kNever;
        pass_every_frame_ = false;
        pass_waits_replies_ = false;
        for (auto& r : sequence_owners_) {
            Component* c = r.get();
            if (!c) continue;
            std::erase_if(c->sequences_, [](auto& f) { return (f->stopped || f->handle.done()) && !f->running; });
            for (auto& f : c->sequences_) note(f->handle.promise().wake);
        }
    }
    // A fast clock asks for the note between frames.
    sequences_due_ = pass_due_;
    sequences_every_frame_ = pass_every_frame_;
    sequences_wait_replies_ = pass_waits_replies_;
    std::erase_if(sequence_owners_, [](auto& r) { return !r || r->sequences_.empty(); });
    in_run_sequences_ = false;
    sequences_noted_ = true;
}

void Engine::sequence_started() {
    // A sequence started outside the frame's pass is not in its note.
    if (!in_run_sequences_) sequences_noted_ = false;
}

void Engine::sequence_waits(const Wake& w) {
    // One started during the pass is noted as it begins to wait.
    if (!in_run_sequences_) return;
    note_wait(w);
}

void Engine::note_wait(const Wake& w) {
    switch (w.kind) {
        case Wake::Kind::seconds: pass_due_ = std::min(pass_due_, w.due); break;
        case Wake::Kind::reply: pass_waits_replies_ = true; break;
        default: pass_every_frame_ = true; break;
    }
}

int Engine::pending_sequences() const {
    int n = 0;
    for (auto& r : sequence_owners_)
        if (auto* c = r.get()) n += c->running_sequences();
    return n;
}

bool Engine::sequences_due_without_io() const {
    // A sequence waiting on seconds or frames moves on by itself; one waiting on a
    // condition (an HTTP reply, a callback) needs the other thread.
    for (auto& r : sequence_owners_)
        if (auto* c = r.get())
            for (auto& f : c->sequences_) {
                if (f->stopped || f->handle.done()) continue;
                const Wake::Kind kind = f->handle.promise().wake.kind;
                if (kind != Wake::Kind::until && kind != Wake::Kind::reply) return true;
            }
    return false;
}

}  // namespace platform
