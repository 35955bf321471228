#pragma once
// Keeps decorative light rays turning, one full turn every 4 s; the object's
// name says which way.
#include "platform/core/engine.h"

class RotatingAnimation : public platform::ComponentOf<RotatingAnimation> {
public:
    LUDO_COMPONENT(RotatingAnimation);

    static constexpr const char* kLeft = "rotating light left";
    static constexpr const char* kRight = "rotating light right";
    static constexpr double kTurn = 4;

    void RotateLeft() { turn(360); }
    void RotateRight() { turn(-360); }

protected:
    void start() override {
        const std::string& n = object().name();
        if (n == kLeft) {
            RotateLeft();
            invoke_repeating("RotateLeft", kTurn, kTurn, [this] { RotateLeft(); });
        } else if (n == kRight) {
            RotateRight();
            invoke_repeating("RotateRight", kTurn, kTurn, [this] { RotateRight(); });
        }
    }

private:
    void turn(float degrees) {
        // The last turn may still be finishing in this frame; it must not land after the reset.
        object().engine().cancel_tweens(object());
        object().set_local_euler({0, 0, 0});
        object().engine().rotate_by(object(), degrees, kTurn);
    }
};
