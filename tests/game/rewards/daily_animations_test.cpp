// The reward effects: each chosen by its object's name and timed from its
// animator's current state.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "game/rewards/AnimationTransitionScript.h"
#include "game/rewards/OnAnimationEnable.h"
#include "game/rewards/OncoinAnim.h"
#include "game/rewards/RotatingAnimation.h"

namespace {

using namespace platform;

// The same number serves to register and to load; nothing else in these cases refers to it.
constexpr int kScene = 5;

// Each case gets a fresh engine from SetUp. build has to come before any, because the named
// objects exist only once the scene function has run.
class RewardAnimations : public ::testing::Test {
protected:
    void SetUp() override {
        EventLog::instance().set_echo(false);
        engine_ = std::make_unique<Engine>();
    }
    // Builds the objects in a scene of their own and starts it.
    void build(std::function<void(Engine&)> fn) {
        // Registering comes first, since the load runs the function registered under that number.
        // The extra step lets one frame pass after the load, so a case begins with an engine
        // already in motion.
        engine_->register_scene(kScene, std::move(fn));
        engine_->load_scene_now(kScene);
        engine_->step();
    }
    static GameObject& animated(Engine& e, const std::string& name, double length, GameObject* parent = nullptr) {
        GameObject& o = e.create(name, parent);
        auto& a = o.add<Animator>();
        // The single state is also the default one, so the animator's current state is "play" and
        // its length is the duration the effect under test reads.
        a.states = {{"play", length, false, "", {}, 0}};
        a.default_state = "play";
        return o;
    }
    // Stops the case naming what is missing, instead of handing back a null.
    GameObject& any(const std::string& n) {
        GameObject* o = engine_->find_any(n);
        if (!o) throw std::logic_error("no object named \"" + n + "\" in the scene");
        return *o;
    }
    std::unique_ptr<Engine> engine_;
};

TEST_F(RewardAnimations, TheWinningAnimationShowsTheStandingsNearItsEnd) {
    build([](Engine& e) {
        GameObject& standings = e.create("standings");
        standings.set_active(false);
        // The clip lasts 2 s and the checks sit at 1.68 s and 1.72 s, so the standings must appear
        // between 84 and 86 per cent of it.
        GameObject& win = animated(e, AnimationTransitionScript::kWinning, 2);
        win.set_active(false);
        win.add<AnimationTransitionScript>().StandingsAnimation = &standings;
        // Carries the same script under a name that is neither of the script's two constants, and
        // so must start no sequence. Its clip would still be playing when the count is read at
        // 1.72 s.
        GameObject& red = animated(e, "red coin", 2);
        red.add<AnimationTransitionScript>();
    });
    // Built inactive and switched on only here, so the clock of the effect starts at this call and
    // not at the scene load.
    any(AnimationTransitionScript::kWinning).set_active(true);
    engine_->run_for(1.68);
    EXPECT_FALSE(any("standings").active_self());
    engine_->run_for(0.04);
    EXPECT_TRUE(any("standings").active_self());
    EXPECT_EQ(any("red coin").get<AnimationTransitionScript>()->running_sequences(), 0);
}

TEST_F(RewardAnimations, TheCoinCollectionClearsItselfAndTheBoxASecondAfterItsAnimation) {
    build([](Engine& e) {
        GameObject& box = e.create("box layer");
        GameObject& coins = animated(e, AnimationTransitionScript::kCoinCollection, 1.2);
        coins.set_active(false);
        coins.add<AnimationTransitionScript>().dailybonuseventhday = &box;
    });
    any(AnimationTransitionScript::kCoinCollection).set_active(true);
    // The clip takes 1.2 s and the clearing follows 1 s later, at 2.2 s. The checks at 2.15 s and
    // 2.25 s enclose that moment.
    engine_->run_for(2.15);
    EXPECT_TRUE(any("box layer").active_self());
    engine_->run_for(0.1);
    EXPECT_FALSE(any("box layer").active_self());
    EXPECT_FALSE(any(AnimationTransitionScript::kCoinCollection).active_self());
}

TEST_F(RewardAnimations, ACoinAnimationHidesItselfEachTimeItIsShown) {
    build([](Engine& e) {
        GameObject& o = e.create("coins");
        o.add<OncoinAnim>();
        o.set_active(false);
    });
    // Three rounds on one object prove that the enable restarts the timer. A timer set only in
    // start would hide the coins in the first round and leave them showing in the second.
    for (int i = 0; i < 3; ++i) {
        any("coins").set_active(true);
        engine_->run_for(0.85);
        EXPECT_TRUE(any("coins").active_self()) << i;
        engine_->run_for(0.1);
        EXPECT_FALSE(any("coins").active_self()) << i;
    }
}

TEST_F(RewardAnimations, TheParticleShowsShortlyAfterTheEnableAndGoesWithTheDisable) {
    build([](Engine& e) {
        GameObject& particle = e.create("particle");
        particle.set_active(false);
        GameObject& o = e.create("collect");
        o.add<OnAnimationEnable>().coincollectionparticle = &particle;
        o.set_active(false);
    });
    any("collect").set_active(true);
    engine_->run_for(0.7);
    EXPECT_FALSE(any("particle").active_self());
    engine_->run_for(0.1);
    EXPECT_TRUE(any("particle").active_self());
    any("collect").set_active(false);
    // No frame runs between the disable and this check, so the particle must be hidden inside
    // set_active itself.
    EXPECT_FALSE(any("particle").active_self());
}

TEST_F(RewardAnimations, TheRaysTurnOnceEveryFourSecondsInOppositeSenses) {
    build([](Engine& e) {
        e.create(RotatingAnimation::kLeft).add<RotatingAnimation>();
        e.create(RotatingAnimation::kRight).add<RotatingAnimation>();
        e.create("other").add<RotatingAnimation>();
    });
    engine_->run_for(1);
    const float left = any(RotatingAnimation::kLeft).rotation_z();
    const float right = any(RotatingAnimation::kRight).rotation_z();
    // One turn in four seconds is 90 degrees a second. At 60 frames a second a frame adds 1.5
    // degrees, so the slack of 6 covers four frames.
    EXPECT_NEAR(left, 90, 6);
    EXPECT_NEAR(right, -90, 6);
    EXPECT_FALSE(engine_->is_tweening(any("other")));
    engine_->run_for(4);
    EXPECT_NEAR(any(RotatingAnimation::kLeft).rotation_z(), left, 6) << "one full turn later";
    EXPECT_TRUE(engine_->is_tweening(any(RotatingAnimation::kLeft)));
}

}  // namespace
