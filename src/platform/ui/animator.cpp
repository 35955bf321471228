/*
 * Steps an object through named states and shows the current one as a sprite frame and a scale
 * pulse. Triggers, bools, play() and the timed step in update() all go through enter(), which
 * restarts the state clock and draws at once. Transitions are tested in the call that sets the
 * trigger or bool, in list order, and the first match wins.
 */
#include "platform/ui/animator.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace platform {

const AnimState* Animator::find_state(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// A name that matches no state is still stored: nothing is drawn, the length reads 0 and update()
// does nothing until another state is entered.
void Animator::enter(const std::string& name) {
    current_ = name;
    entered_ = object().engine().time();
    apply_frame();
}

void Animator::on_enable() {
    // Like the platform's animators, an object shown again starts from its default state.
    if (!default_state.empty()) enter(default_state);
}

void Animator::set_trigger(const std::string& name) {
    triggers_[name] = true;
    for (auto& t : transitions) {
        if (t.trigger != name) continue;
        if (!t.from.empty() && t.from != current_) continue;
        triggers_[name] = false;
        enter(t.to);
        return;
    }
}

void Animator::reset_trigger(const std::string& name) { triggers_[name] = false; }

void Animator::set_bool(const std::string& name, bool value) {
    bools_[name] = value;
    for (auto& t : transitions) {
        if (t.bool_name != name || t.bool_value != value) continue;
        if (!t.from.empty() && t.from != current_) continue;
        // Without this skip, setting the same value every frame would keep restarting the state it
        // leads to. Triggers have no such skip, so one can restart the current state.
        if (t.to == current_) continue;
        enter(t.to);
        return;
    }
}

bool Animator::get_bool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::play(const std::string& state) { enter(state); }

double Animator::current_state_length() const {
    const AnimState* s = find_state(current_);
    return s ? s->length : 0.0;
}

double Animator::state_time() const { return object().engine().time() - entered_; }

Image* Animator::image() {
    const std::size_t count = object().components().size();
    if (count != image_.components || !image_.image) {
        image_.components = count;
        image_.image.reset(object().get<Image>());
    }
    return image_.image.get();
}

void Animator::apply_frame() {
    const AnimState* s = find_state(current_);
    if (!s) return;
    if (!s->frames.empty()) {
        if (auto* img = image()) {
            double t = state_time();
            // With 4 frames over 1 s, per is 0.25: at 1.3 s i is 5, which shows frame 1 when
            // looping and the last frame, 3, when not.
            double per = s->length / static_cast<double>(s->frames.size());
            auto i = per > 0 ? static_cast<std::size_t>(t / per) : 0;
            img->sprite = s->frames[s->loop ? i % s->frames.size() : std::min(i, s->frames.size() - 1)];
        }
    }
    if (s->scale_pulse > 0) {
        // Captured once, at the first pulse: scaling the live value would compound. With
        // scale_pulse 0.1 and length 2, k is 1.1 at 0.5 s and 0.9 at 1.5 s.
        if (!have_base_scale_) {
            base_scale_ = object().local_scale();
            have_base_scale_ = true;
        }
        double phase = s->length > 0 ? std::fmod(state_time(), s->length) / s->length : 0;
        // At the pulse's start (a state just entered) sin is 0: the base scale.
        float k = phase == 0 ? 1.0f : 1 + s->scale_pulse * static_cast<float>(std::sin(phase * 2 * 3.14159265358979));
        object().tween_set_scale({base_scale_.x * k, base_scale_.y * k, base_scale_.z});
    }
}

void Animator::update() {
    const AnimState* s = find_state(current_);
    if (!s) return;
    if (!s->loop && !s->next.empty() && state_time() >= s->length) {
        enter(s->next);
        return;
    }
    // The frames in between and the pulse are only seen: without a window
    // nothing is drawn, and each state still shows its first frame.
    if (!object().engine().headless()) apply_frame();
}

void Animator::describe(Fields& f) const {
    f("state", current_)("length", current_state_length());
}

}  // namespace platform
