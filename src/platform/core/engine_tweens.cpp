// Tweens: making, easing, landing and cancelling them, the handles that set
// their ease and completion, and the note of their ends for a fast clock.
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine_detail.h"

namespace platform {

using engine_detail::kNever;
using engine_detail::kTimeEpsilon;

namespace {

// Maps progress from 0 to 1 onto the curve. Each curve gives 0 at 0 and 1 at 1, so the ease
// changes the way there but not the ends.
double ease_value(Tween::Ease e, double t) {
    switch (e) {
        case Tween::Ease::linear: return t;
        case Tween::Ease::out_quad: return 1 - (1 - t) * (1 - t);
        // The two halves meet at 0.5: progress 0.25 gives 0.125 and 0.75 gives 0.875.
        case Tween::Ease::in_out_quad: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
        case Tween::Ease::out_back: {
            const double c1 = 1.70158, c3 = c1 + 1;
            // Overshoots before settling: progress 0.5 gives about 1.088.
            return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
        }
    }
    return t;
}

}  // namespace

// The handle keeps an id and looks the tween up each time, since tweens_ may move its elements.
// Once the tween has been erased this does nothing, so a completion set that late is not called.
TweenHandle& TweenHandle::on_complete(std::function<void()> fn) {
    if (engine_)
        if (Tween* t = engine_->find_tween(id_)) t->on_complete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::ease(Tween::Ease e) {
    // Uses find_tween() and not tween(), as an ease does not change when the tween ends and the
    // note can stand.
    if (engine_)
        if (Tween* t = engine_->find_tween(id_)) t->ease = e;
    return *this;
}

TweenHandle Engine::add_tween(Tween tween) {
    tween.id = ++tween_counter_;
    tween.start = time_;
    // Lowering the note here keeps it right without another pass over the list.
    tweens_end_ = std::min(tweens_end_, tween.start + tween.duration);
    tweens_short_ = tweens_short_ || tween.duration < 1e-3;
    std::uint64_t id = tween.id;
    tweens_.push_back(std::move(tween));
    return TweenHandle(this, id);
}

TweenHandle Engine::add_tween(Tween::Kind kind, GameObject& target, Vec3 to, double duration) {
    // Made in its place in the list: a tween is a few hundred bytes.
    Tween& t = tweens_.emplace_back();
    t.id = ++tween_counter_;
    t.start = time_;
    t.kind = kind;
    t.target.reset(&target);
    t.to = to;
    t.duration = duration;
    tweens_end_ = std::min(tweens_end_, t.start + t.duration);
    tweens_short_ = tweens_short_ || t.duration < 1e-3;
    return TweenHandle(this, t.id);
}

// Ends the target's other moves first, single-axis ones included, as they would write the same
// position.
TweenHandle Engine::move_local(GameObject& target, Vec3 to, double duration) {
    cancel_move_tweens(target);
    return add_tween(Tween::Kind::move, target, to, duration);
}

// Cancels nothing, so an x and a y move can run together on one object. The zeros are only
// fillers; run_tweens() replaces them with the starting y and z.
TweenHandle Engine::move_local_x(GameObject& target, float x, double duration) {
    return add_tween(Tween::Kind::move_x, target, {x, 0, 0}, duration);
}

TweenHandle Engine::move_local_y(GameObject& target, float y, double duration) {
    return add_tween(Tween::Kind::move_y, target, {0, y, 0}, duration);
}

TweenHandle Engine::scale_to(GameObject& target, Vec3 to, double duration) {
    return add_tween(Tween::Kind::scale, target, to, duration);
}

TweenHandle Engine::rotate_to(GameObject& target, float z, double duration) {
    return add_tween(Tween::Kind::rotate_to, target, {0, 0, z}, duration);
}

// Here z is an amount to turn by; run_tweens() makes it an end angle when the tween starts.
TweenHandle Engine::rotate_by(GameObject& target, float z, double duration) {
    return add_tween(Tween::Kind::rotate_by, target, {0, 0, z}, duration);
}

// Tweens are only marked; run_tweens() erases them later. A tween cancelled this way does not call
// its completion.
void Engine::cancel_tweens(GameObject& target) {
    for (auto& t : tweens_)
        if (!t.cancelled && t.target.get() == &target) {
            t.cancelled = true;
            tweens_noted_ = false;
        }
}

void Engine::cancel_move_tweens(GameObject& target) {
    for (auto& t : tweens_)
        if (!t.cancelled && t.target.get() == &target &&
            (t.kind == Tween::Kind::move || t.kind == Tween::Kind::move_x || t.kind == Tween::Kind::move_y)) {
            t.cancelled = true;
            tweens_noted_ = false;
        }
}

bool Engine::is_tweening(const GameObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return !t.cancelled && t.target.get() == &target; });
}

int Engine::running_tweens() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const Tween& t) { return !t.cancelled && t.target; }));
}

// The pointer holds only until tweens_ grows or is swept, so it should not be kept.
Tween* Engine::find_tween(std::uint64_t id) {
    // Newest last: a handle is mostly asked about the tween just made.
    for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

Tween* Engine::tween(std::uint64_t id) {
    // The caller may change its times or cancel it.
    tweens_noted_ = false;
    return find_tween(id);
}

void Engine::apply_tween(Tween& t, double progress) {
    GameObject* o = t.target.get();
    if (!o) return;
    double e = ease_value(t.ease, progress);
    // An eased value above 1 is not clamped: from 0 to 10 at 1.088 gives 10.88, which is how
    // out_back passes its end.
    auto lerp = [&](float a, float b) { return static_cast<float>(a + (b - a) * e); };
    switch (t.kind) {
        case Tween::Kind::move:
            o->tween_set_position({lerp(t.from.x, t.to.x), lerp(t.from.y, t.to.y), lerp(t.from.z, t.to.z)});
            break;
        case Tween::Kind::move_x: {
            // Reads the current position and changes one axis, so what other tweens or code did to
            // the others is kept.
            Vec3 p = o->local_position();
            p.x = lerp(t.from.x, t.to.x);
            o->tween_set_position(p);
            break;
        }
        case Tween::Kind::move_y: {
            Vec3 p = o->local_position();
            p.y = lerp(t.from.y, t.to.y);
            o->tween_set_position(p);
            break;
        }
        case Tween::Kind::scale:
            o->tween_set_scale({lerp(t.from.x, t.to.x), lerp(t.from.y, t.to.y), lerp(t.from.z, t.to.z)});
            break;
        case Tween::Kind::rotate_to:
        case Tween::Kind::rotate_by: {
            Vec3 r = o->local_euler();
            // Goes straight from number to number, not the shorter way round: from 350 to 10 the
            // angle falls through 180.
            r.z = lerp(t.from.z, t.to.z);
            o->tween_set_euler(r);
            break;
        }
    }
}

void Engine::note_tweens() {
    // Every tween left stands, with its object: the earliest end, and whether
    // one is too short to jump over. Tweens made from now on lower the note as
    // they are made; a cancel, a change through tween() or a destroy spoils it.
    tweens_end_ = kNever;
    tweens_short_ = false;
    for (const Tween& t : tweens_) {
        tweens_end_ = std::min(tweens_end_, t.start + t.duration);
        tweens_short_ = tweens_short_ || t.duration < 1e-3;
    }
    tweens_noted_ = true;
    // Keeping the count of destroys lets a later one show that the note may include a tween whose
    // object is gone.
    tweens_noted_destroys_ = destroys_;
}

// Eases each live tween to the current time, sweeps the finished ones, takes the note and only
// then calls the completions.
void Engine::run_tweens() {
    if (tweens_.empty()) {
        note_tweens();
        return;
    }
    // The list of completions is kept between frames (a completion that runs
    // frames of its own finds it taken and makes its own).
    std::vector<std::function<void()>> completions;
    completions.swap(completions_);
    for (auto& t : tweens_) {
        if (t.cancelled) continue;
        GameObject* o = t.target.get();
        if (!o) {
            // A tween whose object is gone is dropped without calling its completion.
            t.cancelled = true;
            continue;
        }
        if (!t.started) {
            // A tween starts from where the object stands in the frame after it was made.
            t.started = true;
            switch (t.kind) {
                case Tween::Kind::move:
                case Tween::Kind::move_x:
                case Tween::Kind::move_y: t.from = o->local_position(); break;
                case Tween::Kind::scale: t.from = o->local_scale(); break;
                case Tween::Kind::rotate_to: {
                    t.from = o->local_euler();
                    break;
                }
                case Tween::Kind::rotate_by:
                    t.from = o->local_euler();
                    // Done once, as started is already set: from 30 with an amount of 90, the end
                    // angle becomes 120.
                    t.to.z = t.from.z + t.to.z;
                    break;
            }
            if (t.kind == Tween::Kind::move_x) t.to = {t.to.x, t.from.y, t.from.z};
            if (t.kind == Tween::Kind::move_y) t.to = {t.from.x, t.to.y, t.from.z};
        }
        // A duration of zero or less lands at once and avoids the division. Started at 2 with
        // duration 4, a tween at time 3 has progress 0.25.
        double progress = t.duration <= 0 ? 1.0 : std::min(1.0, (time_ - t.start) / t.duration);
        // Dividing the time tolerance by the duration makes it a share of progress, so ending
        // within kTimeEpsilon counts as done. Progress is then exactly 1, and the object lands on
        // its end value without a rounding remainder.
        if (progress >= 1.0 - kTimeEpsilon / std::max(t.duration, 1e-3)) progress = 1.0;
        apply_tween(t, progress);
        if (progress >= 1.0) {
            // A finished tween uses the same mark as a cancelled one, so a single sweep removes
            // both.
            t.cancelled = true;
            if (t.on_complete) completions.push_back(std::move(t.on_complete));
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.cancelled; });
    note_tweens();
    // Called after the sweep and the note, because a completion may add or cancel tweens: the list
    // is no longer being walked, and such changes update the fresh note.
    for (auto& fn : completions) fn();
    completions.clear();
    // The larger buffer is kept, since a nested run may have left one of its own in completions_.
    if (completions_.capacity() < completions.capacity()) completions_.swap(completions);
}

}  // namespace platform
