// How long the window may sleep: what each kind of pending work asks for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "platform/ui/animator.h"
#include "platform/core/engine.h"
#include "platform/core/main_queue.h"
#include "platform/sdl/frame_pacing.h"
#include "platform/ui/ui.h"

using namespace platform;
using platform::sdl::IdlePlan;
using platform::sdl::kForever;
using platform::sdl::plan_idle;

namespace {

// Starts whatever the case needs in its scene-start step.
class Starter : public ComponentOf<Starter> {
public:
    LUDO_COMPONENT(Starter);
    std::function<void(Starter&)> fn;

    // The argument is taken by value, so it lives in the coroutine's own frame while the wait is
    // suspended.
    Sequence wait_seconds_then_stop(double s) { co_await wait_seconds(s); }
    Sequence wait_a_frame_forever() {
        while (true) co_await next_frame();
    }
    Sequence wait_for_signal(Signal signal) { co_await signal.wait(); }
    // The condition stays false, so the wait is still pending when the plan is read, however many
    // steps have run.
    Sequence wait_for_reply() {
        co_await wait_reply([] { return false; });
    }

protected:
    // An empty function means the case starts nothing; calling it unchecked would throw
    // std::bad_function_call.
    void start() override {
        if (fn) fn(*this);
    }
};

constexpr double kNow = 0;  // the plan wants the next frame at the frame rate

// One row of the table: the work to start and the wake-up expected for it, given relative to the
// scene start rather than to the moment the plan is read.
struct Case {
    const char* what;
    std::function<void(Starter&)> start;
    // When the next frame is due, in seconds after the scene started (kNow,
    // or kForever: only an event).
    double due;
};

TEST(FramePacing, EachKindOfPendingWorkGetsTheWakeUpItNeeds) {
    const double f = kFixedStep;
    const Case cases[] = {
        {"nothing pending: sleep until an event", nullptr, kForever},
        {"a timed call in 2 s", [](Starter& s) { s.invoke("later", 2.0, [] {}); }, 2.0},
        {"the earliest of two timed calls",
         [](Starter& s) {
             // The later call is registered first, so a plan that took the first entry instead of
             // the earliest would give 5 s.
             s.invoke("late", 5.0, [] {});
             s.invoke("soon", 0.5, [] {});
         },
         0.5},
        {"a repeating call", [](Starter& s) { s.invoke_repeating("tick", 1.0, 1.0, [] {}); }, 1.0},
        {"a cancelled call leaves nothing", [](Starter& s) {
             s.invoke("gone", 1.0, [] {});
             s.cancel_invoke("gone");
         },
         kForever},
        {"a sequence waiting 0.7 s", [](Starter& s) { s.start_sequence(s.wait_seconds_then_stop(0.7)); },
         0.7},
        {"a sequence waiting for the next frame", [](Starter& s) { s.start_sequence(s.wait_a_frame_forever()); }, kNow},
        {"a sequence waiting on a callback polls every frame",
         [](Starter& s) { s.start_sequence(s.wait_for_signal(Signal{})); }, kNow},
        {"a sequence waiting on a reply sleeps until one is posted",
         [](Starter& s) { s.start_sequence(s.wait_for_reply()); }, kForever},
        {"a reply awaited beside a timed call: the call's time",
         [](Starter& s) {
             s.start_sequence(s.wait_for_reply());
             s.invoke("later", 1.5, [] {});
         },
         1.5},
        {"a running tween", [](Starter& s) { s.object().engine().move_local(s.object(), {100, 0, 0}, 1.0); }, kNow},
        {"a scene load", [](Starter& s) { s.object().engine().load_scene(1); }, kNow},
        {"an animator flipping six frames a second",
         [](Starter& s) {
             auto& a = s.object().add<Animator>();
             // Six frames share a state of 1.0 s, so the picture changes after 1/6 s, well before
             // the state loops.
             a.states = {{"spin", 1.0, true, "", {"dice_1", "dice_2", "dice_3", "dice_4", "dice_5", "dice_6"}, 0}};
             a.default_state = "spin";
             a.play("spin");
         },
         1.0 / 6},
        {"a pulsing animator", [](Starter& s) {
             auto& a = s.object().add<Animator>();
             // With no frames to flip, the nonzero last field is what makes this state ask for
             // continuous frames; the states with 0 there do not.
             a.states = {{"pulse", 1.0, true, "", {}, 0.1f}};
             a.play("pulse");
         }, kNow},
        {"an animator that moves on to its next state in 0.4 s",
         [](Starter& s) {
             auto& a = s.object().add<Animator>();
             // Neither state has frames to flip, so the change from show to idle at 0.4 s is the
             // one thing to wake for.
             a.states = {{"show", 0.4, false, "idle", {}, 0}, {"idle", 1.0, true, "", {}, 0}};
             a.play("show");
         },
         0.4},
        {"an animator with one frame never needs waking", [](Starter& s) {
             auto& a = s.object().add<Animator>();
             a.states = {{"still", 1.0, true, "", {"dice_1"}, 0}};
             a.play("still");
         },
         kForever},
    };
    for (const auto& c : cases) {
        Engine engine;
        engine.register_scene(1, [&](Engine& e) {
            GameObject& o = e.create("thing");
            o.add<Image>();
            o.add<Starter>().fn = c.start;
        });
        engine.load_scene_now(1);  // the scene-start steps run here, at 0 s
        // Two steps move the scene clock on by 2 * f, and the work has had frames in which to
        // settle into its wait.
        engine.step();
        engine.step();
        const IdlePlan plan = plan_idle(engine);
        // kForever and 0 do not shrink as time passes, so they are compared exactly. A real
        // deadline has lost the two steps already run: a call due at 2.0 s should leave 2.0 - 2 *
        // f.
        if (c.due == kForever || c.due == kNow) {
            EXPECT_EQ(plan.seconds, c.due) << c.what;
        } else {
            EXPECT_NEAR(plan.seconds, c.due - 2 * f, 1e-6) << c.what;
        }
    }
}

TEST(FramePacing, WorkPostedByAnotherThreadNeedsAFrameAtOnce) {
    Engine engine;
    engine.step();
    // The queue is one shared instance, so this also shows that nothing was left in it before the
    // post below.
    EXPECT_EQ(plan_idle(engine).seconds, kForever);
    MainQueue::instance().post([] {});
    EXPECT_EQ(plan_idle(engine).seconds, 0);
    engine.step();
    EXPECT_EQ(plan_idle(engine).seconds, kForever);
}

// A request in flight keeps no frames running: its reply, posted from another
// thread, asks for a frame at once, and the wait resumes in that frame.
TEST(FramePacing, AWaitOnAReplyCostsNoFramesAndResumesInTheFrameThatTakesIt) {
    Engine engine;
    bool replied = false, resumed = false;
    engine.register_scene(1, [&](Engine& e) {
        e.create("thing").add<Starter>().fn = [&](Starter& s) {
            // The flags are passed as parameters, which are copied into the coroutine's frame.
            // Captures would belong to the temporary lambda, which is gone once this statement
            // ends, while the coroutine is still suspended.
            s.start_sequence([](const bool* r, bool* done) -> Sequence {
                co_await wait_reply([r] { return *r; });
                *done = true;
            }(&replied, &resumed));
        };
    });
    engine.load_scene_now(1);
    for (int i = 0; i < 3; ++i) engine.step();
    EXPECT_EQ(plan_idle(engine).seconds, kForever) << "the loop sleeps while the reply is awaited";
    std::thread network([&] { MainQueue::instance().post([&] { replied = true; }); });
    // Joining first makes sure the post is in the queue before the plan is read. The thread merely
    // posts; replied is written later, when the queue runs the call inside step().
    network.join();
    EXPECT_EQ(plan_idle(engine).seconds, 0) << "the posted reply needs a frame at once";
    engine.step();
    EXPECT_TRUE(resumed) << "the wait resumed in the frame that took the reply";
    EXPECT_EQ(plan_idle(engine).seconds, kForever);
}

}  // namespace
