#pragma once
// Animators: states with lengths, triggers and bools; all scene data.
#include <map>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace platform {

struct AnimState {
    std::string name;
    double length = 1;              // seconds
    bool loop = false;
    std::string next;               // after a non-looping state ends ("" = stay)
    std::vector<std::string> frames;  // sprites shown in turn on the object's Image
    float scale_pulse = 0;          // a gentle scale pulse (0 = none)
};

struct AnimTransition {
    std::string from;   // "" = any state
    std::string trigger;  // a trigger name, or
    std::string bool_name;  // a bool name with the value below
    bool bool_value = true;
    std::string to;
};

class Animator : public ComponentOf<Animator> {
public:
    LUDO_COMPONENT(Animator);
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::string default_state;

    void set_trigger(const std::string& name);
    void reset_trigger(const std::string& name);
    void set_bool(const std::string& name, bool value);
    bool get_bool(const std::string& name) const;
    void play(const std::string& state);
    const std::string& current_state() const { return current_; }
    double current_state_length() const;
    double state_time() const;
    void describe(Fields& f) const override;

protected:
    void on_enable() override;
    void update() override;

private:
    const AnimState* find_state(const std::string& name) const;
    void enter(const std::string& name);
    void apply_frame();
    std::string current_;
    double entered_ = 0;
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    // The object's image, found again when its components change (a copy
    // of the animator on another object looks again).
    class Image* image();
    struct ImageMemo {
        Ref<class Image> image;
        std::size_t components = ~std::size_t{0};
        ImageMemo() = default;
        ImageMemo(const ImageMemo&) {}
        ImageMemo& operator=(const ImageMemo&) { return *this = ImageMemo(); }
        ImageMemo& operator=(ImageMemo&&) = default;
    };
    ImageMemo image_;
    Vec3 base_scale_{1, 1, 1};
    bool have_base_scale_ = false;
};

}  // namespace platform
