// Drags in the window: mouse motion with the button held and the first
// finger's motion reach the engine as pointer motion; hovering does not.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/sdl/canvas_view.h"
#include "platform/sdl/input.h"

using namespace platform;
using platform::sdl::CanvasView;
using platform::sdl::Input;
using Phase = PointerEvent::Phase;

namespace {

// Builds a left-button press or release as SDL would report it. The event is zeroed first, so
// fields not set here, such as the click count, are 0.
SDL_Event button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL puts the mask of buttons held during the motion in state: 0 is hovering, SDL_BUTTON_LMASK is
// a drag with the left button.
SDL_Event motion(int x, int y, Uint32 state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    return e;
}

// SDL gives touch positions as fractions of the window, not pixels, so nx and ny run from 0 to 1.
SDL_Event finger(Uint32 type, float nx, float ny, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    return e;
}

// Members are built in the order they are declared, so the engine and the view already exist when
// input is constructed and handed the view.
struct Drags {
    Drags() : input(engine) { input.set_view(view, 1, 1); }
    Engine engine;
    CanvasView view = CanvasView::fit(540, 1200);
    Input input;
};

TEST(PointerMotion, AMouseDragArrivesAsPressMovesAndRelease) {
    Drags d;
    EXPECT_FALSE(d.input.handle(motion(200, 300, 0))) << "hovering wakes nothing";
    EXPECT_TRUE(d.input.handle(button(SDL_MOUSEBUTTONDOWN, 400, 600)));
    EXPECT_TRUE(d.input.handle(motion(300, 600, SDL_BUTTON_LMASK)));
    EXPECT_TRUE(d.input.handle(button(SDL_MOUSEBUTTONUP, 200, 600)));
    // The handled events are read from the engine after a step. One step delivers all three, so a
    // quick drag within a frame keeps its middle move.
    d.engine.step();
    const auto& events = d.engine.pointer_events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, Phase::began);
    EXPECT_EQ(events[1].phase, Phase::moved);
    EXPECT_EQ(events[2].phase, Phase::ended);
    EXPECT_EQ(events[1].position, d.view.to_canvas(300, 600));
    EXPECT_FALSE(events[0].touch);
    EXPECT_LT(events[2].position.x, events[0].position.x) << "to the left";
}

TEST(PointerMotion, OnlyTheFirstFingersMotionCounts) {
    Drags d;
    EXPECT_TRUE(d.input.handle(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7)));
    // This finger moves while finger 7 is still down. Were it let through, the list below would
    // hold four events, with a jump towards the corner.
    EXPECT_FALSE(d.input.handle(finger(SDL_FINGERMOTION, 0.1f, 0.1f, 8))) << "a second finger";
    EXPECT_TRUE(d.input.handle(finger(SDL_FINGERMOTION, 0.3f, 0.5f, 7)));
    EXPECT_TRUE(d.input.handle(finger(SDL_FINGERUP, 0.2f, 0.5f, 7)));
    d.engine.step();
    const auto& events = d.engine.pointer_events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[1].touch);
    // The fractions are scaled by the view's window size before the comparison: 0.3 of 540 is 162
    // and 0.5 of 1200 is 600.
    EXPECT_EQ(events[1].position, d.view.to_canvas(0.3f * 540, 0.5f * 1200));
}

}  // namespace
