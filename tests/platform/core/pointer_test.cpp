// The pointer's presses, drags and releases as components see them.
#include <gtest/gtest.h>

#include "platform/core/engine.h"

using namespace platform;
using Phase = PointerEvent::Phase;

TEST(PointerEvents, ArriveInOrderInTheNextFrameAndOnlyThere) {
    Engine e;
    e.pointer_down({10, 20}, true);
    e.pointer_move({30, 20}, true);
    // The held state changes at once, while the events wait for step().
    EXPECT_TRUE(e.pointer_held());
    EXPECT_TRUE(e.pointer_events().empty()) << "not before the frame";
    e.step();
    ASSERT_EQ(e.pointer_events().size(), 2u);
    EXPECT_EQ(e.pointer_events()[0].phase, Phase::began);
    EXPECT_EQ(e.pointer_events()[1].phase, Phase::moved);
    EXPECT_EQ(e.pointer_events()[1].position, (Vec2{30, 20}));
    EXPECT_TRUE(e.pointer_events()[1].touch);
    e.pointer_up({50, 25});
    EXPECT_FALSE(e.pointer_held());
    e.step();
    // One event, not three: each step replaces the previous frame's list, so a component has to
    // read it within that frame.
    ASSERT_EQ(e.pointer_events().size(), 1u);
    EXPECT_EQ(e.pointer_events()[0].phase, Phase::ended);
    EXPECT_EQ(e.pointer_events()[0].position, (Vec2{50, 25}));
    e.step();
    EXPECT_TRUE(e.pointer_events().empty());
}

// Without a press in progress, neither a move nor a release leaves anything for the next frame.
// Here the release has no press before it at all.
TEST(PointerEvents, MotionWithoutAPressAndASecondReleaseAreNotReported) {
    Engine e;
    e.pointer_move({1, 1});
    e.pointer_up({1, 1});
    e.step();
    EXPECT_TRUE(e.pointer_events().empty());
}
