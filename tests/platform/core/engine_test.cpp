// The engine's contract: lifecycle order, timing of calls, sequences and
// tweens, destroy and scene loads, random queues, pointer hit testing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

using namespace platform;

namespace {

// One list for all recorders, so that the order between different objects can be compared. It
// lives as long as the process and has to be cleared between cases.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes every lifecycle step it sees into the journal.
class Recorder : public ComponentOf<Recorder> {
public:
    LUDO_COMPONENT(Recorder);
    std::string tag;
    int updates = 0;
    // Runs inside start, after the journal entry, and lets a case act in the middle of the
    // engine's own pass.
    std::function<void(Recorder&)> on_start;
    explicit Recorder(std::string t = "") : tag(std::move(t)) {}

protected:
    void awake() override { journal().push_back("awake " + tag); }
    void on_enable() override { journal().push_back("enable " + tag); }
    void start() override {
        journal().push_back("start " + tag);
        if (on_start) on_start(*this);
    }
    void update() override { ++updates; }
    void on_disable() override { journal().push_back("disable " + tag); }
    void on_destroy() override { journal().push_back("destroy " + tag); }
};

// Its sequences leave a mark at each point they reach, so the number of marks tells how far one
// got and the values tell when.
class Runner : public ComponentOf<Runner> {
public:
    LUDO_COMPONENT(Runner);
    std::vector<double> marks;
    // The gaps are taken by value because the sequence outlives the call: the copy is kept with
    // the suspended sequence, while a reference to a caller's temporary would dangle after the
    // first wait.
    Sequence waits(std::vector<double> gaps) {
        // Stands before any wait, so the first mark appears during start_sequence itself.
        marks.push_back(time_now());
        for (double g : gaps) {
            co_await wait_seconds(g);
            marks.push_back(time_now());
        }
    }
    Sequence frames(int n) {
        for (int i = 0; i < n; ++i) {
            marks.push_back(static_cast<double>(engine().frame()));
            co_await next_frame();
        }
    }
    Sequence child_then_mark() {
        std::vector<double> gaps{0.1};
        co_await waits(gaps);
        // Neither a time nor a frame number can be -1, so this mark can only come from the parent
        // going on.
        marks.push_back(-1);
    }
};

// The journal survives from one case to the next, so each starts by emptying it.
struct EngineTest : ::testing::Test {
    void SetUp() override { journal().clear(); }
};

// Picks the entries of one kind in their original order. Searching backwards from position 0 can
// match only at the very beginning, so a tag that contains the prefix does not count.
std::vector<std::string> only(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& s : journal())
        if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
}

}  // namespace

TEST_F(EngineTest, CreationStepsAllRunBeforeAnySceneStartAndStartOrderCanBeReversed) {
    for (bool reversed : {false, true}) {
        // Both rounds write to the same journal, and the fixture clears it only once for the case.
        journal().clear();
        EngineOptions options;
        options.reverse_start_order = reversed;
        Engine e(options);
        e.register_scene(0, [](Engine& en) {
            auto& a = en.create("a");
            a.add<Recorder>("a");
            auto& b = en.create("b", &a);
            b.add<Recorder>("b");
            en.create("c").add<Recorder>("c");
        });
        e.load_scene_now(0);
        // Awake and enable come in pairs as each component is added, before the next object
        // exists. Every start waits until the scene is built, and only the starts follow the
        // reversed option. No step is taken, so all of this happens within the load.
        std::vector<std::string> expected = {"awake a", "enable a", "awake b", "enable b", "awake c", "enable c"};
        if (reversed) {
            expected.insert(expected.end(), {"start c", "start b", "start a"});
        } else {
            expected.insert(expected.end(), {"start a", "start b", "start c"});
        }
        EXPECT_EQ(journal(), expected) << "reversed=" << reversed;
    }
}

TEST_F(EngineTest, InactiveObjectsGetNoStepsUntilActivatedAndDisableStepsFollowActivation) {
    Engine e;
    Recorder* child = nullptr;
    GameObject* parent = nullptr;
    e.register_scene(0, [&](Engine& en) {
        parent = &en.create("parent");
        // Switched off before the child is created, so the recorder is added to an object that is
        // already inactive through its parent.
        parent->set_active(false);
        child = &en.create("child", parent).add<Recorder>("child");
    });
    e.load_scene_now(0);
    e.run_for(0.1);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(child->updates, 0);
    // find skips objects that are inactive through a parent, while find_any still reaches them.
    EXPECT_EQ(e.find("child"), nullptr);
    EXPECT_NE(e.find_any("child"), nullptr);

    // Awake and enable run inside this call; start waits for the next frame.
    parent->set_active(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"awake child", "enable child"}));
    e.step();
    EXPECT_EQ(only("start"), std::vector<std::string>{"start child"});
    EXPECT_EQ(child->updates, 1);

    parent->set_active(false);
    e.step();
    EXPECT_EQ(child->updates, 1);
    child->set_enabled(false);  // already inactive: no second disable
    parent->set_active(true);   // component disabled: no enable
    EXPECT_EQ(only("disable"), std::vector<std::string>{"disable child"});
    EXPECT_EQ(only("enable"), std::vector<std::string>{"enable child"});
    // The object is active again by now, so enabling the component runs the second enable. Its
    // start has been spent and is not repeated.
    child->set_enabled(true);
    EXPECT_EQ(only("enable").size(), 2u);
    EXPECT_EQ(only("start").size(), 1u) << "start runs once";
}

TEST_F(EngineTest, SequenceRunsFirstStepAtOnceAndResumesOnFirstFrameAtOrAfterItsWait) {
    Engine e;
    Runner* r = nullptr;
    e.register_scene(0, [&](Engine& en) { r = &en.create("runner").add<Runner>(); });
    e.load_scene_now(0);
    e.run_for(1.0);  // t = 1.0 exactly
    // The three gaps cover a wait that ends exactly on a frame, an empty wait and a short one
    // after it. The marks accumulate across the checks, so their count shows which waits have
    // ended.
    r->start_sequence(r->waits({0.55, 0.0, 0.05}));
    ASSERT_EQ(r->marks.size(), 1u);
    EXPECT_DOUBLE_EQ(r->marks[0], 1.0);
    e.run_for(0.5);
    EXPECT_EQ(r->marks.size(), 1u) << "not yet at 1.5";
    e.run_for(0.05);  // frame at 1.55 (the 0.55 s wait ends exactly on a frame)
    ASSERT_EQ(r->marks.size(), 2u);
    EXPECT_NEAR(r->marks[1], 1.55, 1e-9);
    e.step();  // a zero wait resumes on the next frame, never in the same one
    ASSERT_EQ(r->marks.size(), 3u);
    EXPECT_NEAR(r->marks[2], 1.55 + kFixedStep, 1e-9);
    // A frame lasts 1/60 s. The zero wait took one frame and 0.05 s takes three more, so the last
    // mark falls four frames after 1.55 s.
    e.run_for(0.1);
    ASSERT_EQ(r->marks.size(), 4u);
    EXPECT_NEAR(r->marks[3], 1.55 + 4 * kFixedStep, 1e-9) << "0.05 s ends on the first frame at or after it";
}

TEST_F(EngineTest, NextFrameAndChildSequences) {
    Engine e;
    Runner* r = nullptr;
    e.register_scene(0, [&](Engine& en) { r = &en.create("runner").add<Runner>(); });
    e.load_scene_now(0);
    // Taken before the sequence starts, because its first mark is made at once and must carry this
    // very frame number.
    std::uint64_t f0 = e.frame();
    r->start_sequence(r->frames(3));
    e.run_for(0.1);
    ASSERT_EQ(r->marks.size(), 3u);
    EXPECT_EQ(r->marks[0], static_cast<double>(f0));
    EXPECT_EQ(r->marks[1], static_cast<double>(f0 + 1));
    EXPECT_EQ(r->marks[2], static_cast<double>(f0 + 2));

    r->marks.clear();
    r->start_sequence(r->child_then_mark());
    e.run_for(0.05);
    // The child runs to its first wait within the parent's start, so one mark exists although its
    // 0.1 s are not over.
    EXPECT_EQ(r->marks.size(), 1u);
    e.run_for(0.1);
    // Two marks come from the child, before and after its wait, and the third from the parent.
    ASSERT_EQ(r->marks.size(), 3u);
    EXPECT_EQ(r->marks[2], -1) << "the parent goes on after its child ends";
}

TEST_F(EngineTest, SequencesStopWithTheirObjectButNotWithTheirComponent) {
    // Names an action that may end a running sequence and says whether the sequence survives it.
    struct Case {
        const char* what;
        std::function<void(Engine&, GameObject&, Runner&)> act;
        bool keeps_running;
    };
    // Disabling the component is the one action here that leaves the sequence alive. Inactivity of
    // the object or its parent, destruction and an explicit stop all end it.
    std::vector<Case> cases = {
        {"component disabled", [](Engine&, GameObject&, Runner& r) { r.set_enabled(false); }, true},
        {"object deactivated", [](Engine&, GameObject& o, Runner&) { o.set_active(false); }, false},
        {"parent deactivated", [](Engine&, GameObject& o, Runner&) { o.parent()->set_active(false); }, false},
        {"object destroyed", [](Engine& en, GameObject& o, Runner&) { en.destroy(o); }, false},
        {"stopped", [](Engine&, GameObject&, Runner& r) { r.stop_all_sequences(); }, false},
    };
    for (auto& c : cases) {
        Engine e;
        GameObject* obj = nullptr;
        Runner* r = nullptr;
        e.register_scene(0, [&](Engine& en) {
            auto& p = en.create("parent");
            obj = &en.create("runner", &p);
            r = &obj->add<Runner>();
        });
        e.load_scene_now(0);
        // The destroyed row leaves the plain pointers dangling, so the checks go through this
        // reference, which turns false when the component dies. In that row neither branch below
        // runs.
        Ref<Runner> ref(r);
        // Run to the end, two waits make three marks; stopped straight away, only the first mark
        // remains.
        r->start_sequence(r->waits({0.1, 0.1}));
        c.act(e, *obj, *r);
        e.run_for(0.5);
        if (c.keeps_running) {
            ASSERT_TRUE(ref) << c.what;
            EXPECT_EQ(ref->marks.size(), 3u) << c.what;
        } else if (ref) {
            EXPECT_EQ(ref->marks.size(), 1u) << c.what;
            // Activating again does not resume a stopped sequence.
            obj->set_active(true);
            // One row switched off the parent and not the object, so both are activated to be sure
            // that the runner is really active again.
            if (obj->parent()) obj->parent()->set_active(true);
            e.run_for(0.5);
            EXPECT_EQ(ref->marks.size(), 1u) << c.what;
        }
    }
}

TEST_F(EngineTest, TimedCallsByNameCancelAndReschedule) {
    Engine e;
    Recorder* r = nullptr;
    e.register_scene(0, [&](Engine& en) { r = &en.create("o").add<Recorder>("o"); });
    e.load_scene_now(0);
    std::vector<std::string> calls;
    r->invoke("turn", 0.7, [&] { calls.push_back("turn@" + std::to_string(e.frame())); });
    EXPECT_TRUE(r->is_invoking("turn"));
    e.run_for(0.68);
    EXPECT_TRUE(calls.empty()) << "still not due at 0.68 s";
    e.run_for(0.04);
    EXPECT_EQ(calls.size(), 1u) << "due by 0.72 s";
    // A call that has run gives its name free again.
    EXPECT_FALSE(r->is_invoking("turn"));

    calls.clear();
    r->invoke("a", 0.2, [&] { calls.push_back("a"); });
    r->invoke("b", 0.1, [&] { calls.push_back("b"); });
    // Cancels by name, so "b" keeps its time. The new "a" is due at 0.3 s, after "b" at 0.1 s,
    // which fixes the expected order and shows that the cancelled one does not come back.
    r->cancel_invoke("a");
    r->invoke("a", 0.3, [&] { calls.push_back("a2"); });
    e.run_for(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a2"}));

    calls.clear();
    // The first number is the delay to the first call and the second the gap between calls, hence
    // three calls in 0.6 s.
    r->invoke_repeating("tick", 0.1, 0.25, [&] { calls.push_back("t"); });
    e.run_for(0.6);  // 0.1, 0.35, 0.6
    EXPECT_EQ(calls.size(), 3u);
    // Without a name it cancels all calls of the component, so the repeating one stays silent for
    // the following second.
    r->cancel_invoke();
    e.run_for(1.0);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(EngineTest, CallsEndWithTheirComponent) {
    Engine e;
    GameObject* o = nullptr;
    Recorder* r = nullptr;
    e.register_scene(0, [&](Engine& en) {
        o = &en.create("o");
        r = &o->add<Recorder>("o");
    });
    e.load_scene_now(0);
    int n = 0;
    r->invoke("x", 0.2, [&] { ++n; });
    // The destroy takes effect at the end of a frame, well before the call is due at 0.2 s, so the
    // counter must stay at 0.
    e.destroy(*o);
    e.run_for(0.5);
    EXPECT_EQ(n, 0);
}

TEST_F(EngineTest, TweensCompleteOnTimeAndDirectMovesCancelThem) {
    Engine e;
    GameObject* o = nullptr;
    e.register_scene(0, [&](Engine& en) { o = &en.create("pawn"); });
    e.load_scene_now(0);
    int done = 0;
    e.move_local(*o, {100, 0, 0}, 0.5).on_complete([&] { ++done; });
    e.run_for(0.25);
    // Half the time is over, but the bounds of 30 and 70 leave the exact course of the motion
    // open; only the end value is fixed.
    EXPECT_GT(o->local_position().x, 30);
    EXPECT_LT(o->local_position().x, 70);
    e.run_for(0.25);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(o->local_position().x, 100);

    e.move_local(*o, {500, 0, 0}, 1.0).on_complete([&] { ++done; });
    e.run_for(0.3);
    o->set_local_position(-7, 3);  // a capture sends the pawn home: the glide must not win
    e.run_for(1.0);
    // Checked a full second later, when the cancelled glide would have reached 500.
    EXPECT_EQ(o->local_position(), (Vec3{-7, 3, 0}));
    EXPECT_EQ(done, 1) << "a cancelled tween does not complete";

    e.scale_to(*o, {2, 2, 1}, 0).on_complete([&] { ++done; });
    // Even with a duration of zero the callback does not run inside the call that sets it, so a
    // caller may finish its own work first.
    EXPECT_EQ(done, 1);
    e.step();
    EXPECT_EQ(done, 2) << "zero duration completes on the next frame";
    EXPECT_FLOAT_EQ(o->local_scale().x, 2);

    // rotate_by adds to the angle at its start. The first turn is given its full 0.1 s, so the
    // second begins at 90 and ends at 180. rotate_to below names an absolute angle instead.
    e.rotate_by(*o, 90, 0.1);
    e.run_for(0.1);
    e.rotate_by(*o, 90, 0.1);
    e.run_for(0.2);
    EXPECT_NEAR(o->rotation_z(), 180, 1e-3);
    e.rotate_to(*o, 45, 0.1);
    e.run_for(0.2);
    EXPECT_NEAR(o->rotation_z(), 45, 1e-3);
    e.move_local_y(*o, 50, 0.1);
    e.run_for(0.2);
    // Only y was moved; x still holds the -7 set directly above.
    EXPECT_EQ(o->local_position(), (Vec3{-7, 50, 0}));
}

TEST_F(EngineTest, DestroyDuringIterationIsDeferredAndReferencesNoticeIt) {
    Engine e;
    // The starts run after the whole scene is built, so this list is complete by the time they
    // look up the next object. It is declared outside the scene function because the callbacks
    // keep a reference to it.
    std::vector<Ref<GameObject>> refs;
    e.register_scene(0, [&](Engine& en) {
        for (int i = 0; i < 5; ++i) {
            auto& o = en.create("o" + std::to_string(i));
            auto& r = o.add<Recorder>("o" + std::to_string(i));
            refs.emplace_back(&o);
            // Each start destroys the next object: nothing must crash.
            r.on_start = [&en, i, &refs](Recorder&) {
                // The last object has no successor, and a reference that has already turned false
                // must not be followed.
                if (i + 1 < 5 && refs[i + 1]) en.destroy(*refs[i + 1]);
            };
        }
    });
    e.load_scene_now(0);
    EXPECT_TRUE(refs[1]) << "destroy waits for the end of the frame";
    e.step();
    // An object waiting for its destroy gets no more steps: o1 never starts, so
    // it never destroys o2, which starts and destroys o3.
    std::vector<bool> alive;
    for (auto& r : refs) alive.push_back(static_cast<bool>(r));
    EXPECT_EQ(alive, (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(e.find("o1"), nullptr);
    // Only the objects really removed get their destroy step, once each and in order of creation.
    EXPECT_EQ(only("destroy"), (std::vector<std::string>{"destroy o1", "destroy o3"}));
}

TEST_F(EngineTest, SceneLoadKeepsKeptObjectsAndDropsTheRest) {
    Engine e;
    // Numbers the builds of scene 0, so the keeper made by the second build carries a different
    // tag from the first.
    int builds = 0;
    e.register_scene(0, [&](Engine& en) {
        ++builds;
        auto& keeper = en.create("keeper");
        keeper.add<Recorder>("keeper" + std::to_string(builds));
        en.create("scene0 thing").add<Recorder>("thing");
    });
    e.register_scene(1, [&](Engine& en) { en.create("scene1 thing"); });
    e.load_scene_now(0);
    GameObject* keeper = e.find("keeper");
    ASSERT_TRUE(keeper);
    // True tells the caller that this object is the first of its kind; the case ends with the
    // opposite answer for the later copy.
    EXPECT_TRUE(e.keep_across_loads(*keeper));
    e.load_scene(1);
    EXPECT_EQ(e.active_scene(), 0) << "a load takes effect at the end of the frame";
    e.step();
    EXPECT_EQ(e.active_scene(), 1);
    EXPECT_EQ(e.find("scene0 thing"), nullptr);
    EXPECT_NE(e.find("scene1 thing"), nullptr);
    // Compares the pointer itself: the keeper is carried over, not rebuilt.
    EXPECT_EQ(e.find("keeper"), keeper);

    e.load_scene(0);
    e.step();
    // The second copy of the keeper is told it is a later copy.
    std::vector<GameObject*> keepers;
    // Walks all the roots because two objects now share the name and find returns a single one.
    // The scene function has made a new keeper while the kept one is still there.
    for (auto* root : e.roots())
        if (root->name() == "keeper") keepers.push_back(root);
    ASSERT_EQ(keepers.size(), 2u);
    // The kept object stands before the new copy, so index 0 is the one from the first build.
    EXPECT_TRUE(keepers[0]->kept_across_loads());
    EXPECT_FALSE(e.keep_across_loads(*keepers[1]));
}

TEST_F(EngineTest, QueuedRandomValuesAndInclusiveBounds) {
    EngineOptions options;
    options.seed = 42;
    Engine e(options);
    // The queue belongs to the pair of bounds 1 and 6 and is used up in order. The draws from 0 to
    // 3 in between must not shorten it.
    e.random().queue(1, 6, {6, 6, 4});
    EXPECT_EQ(e.random().range(1, 6), 6);
    for (int i = 0; i < 5; ++i) e.random().range(0, 3);  // another range does not use the queue
    EXPECT_EQ(e.random().range(1, 6), 6);
    EXPECT_EQ(e.random().range(1, 6), 4);
    bool seen_lo = false, seen_hi = false;
    // With six possible values, 2000 draws make a missing end practically impossible, and the
    // fixed seed keeps the result the same on every run.
    for (int i = 0; i < 2000; ++i) {
        int v = e.random().range(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen_lo |= v == 1;
        seen_hi |= v == 6;
    }
    EXPECT_TRUE(seen_lo && seen_hi) << "both ends are included";
    // Two generators with one seed must agree draw by draw, which is what makes a seeded game
    // repeatable.
    Random a(7), b(7);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000)) << "seeded";
}

TEST_F(EngineTest, PointerHitsTheTopmostActiveInteractableElement) {
    Engine e;
    std::vector<std::string> clicks;
    GameObject *back = nullptr, *front = nullptr, *popup = nullptr, *rotated = nullptr;
    e.register_scene(0, [&](Engine& en) {
        auto& canvas = en.create("Canvas");
        back = &en.create("back", &canvas);
        // Sizes spread around the centre. The back button covers x from -100 to 100 and the front
        // one, centred at 30, from -20 to 80. So x = 60 lies on both and x = -80 on the back
        // alone.
        back->size = {200, 200};
        back->add<Image>();
        back->add<Button>().on_click.add([&] { clicks.push_back("back"); });
        front = &en.create("front", &canvas);
        front->set_local_position(30, 0);
        front->size = {100, 100};
        front->add<Image>();
        front->add<Button>().on_click.add([&] { clicks.push_back("front"); });
        // A label inside a button passes the press to the button.
        auto& label = en.create("label", front);
        // Centred on the front button, the label covers x from -10 to 70, so the click at 60 meets
        // the label first and has to be passed on.
        label.size = {80, 40};
        label.add<Text>().text = "ok";
        popup = &en.create("popup", &canvas);
        popup->size = {400, 400};
        popup->add<Image>();
        popup->set_active(false);
        auto& board = en.create("board", &canvas);
        board.set_local_position(500, 500);
        // The piece is 200 along the board's x axis. Half scale makes that 100, and the quarter
        // turn points it along y, so 500 + 100 gives the canvas point (500, 600).
        board.rotate_z(90);
        board.set_local_scale(0.5f);
        rotated = &en.create("piece", &board);
        rotated->set_local_position(200, 0);  // in the board frame: (500, 600) on the canvas
        rotated->size = {40, 40};
        rotated->add<Button>().on_click.add([&] { clicks.push_back("piece"); });
    });
    e.load_scene_now(0);
    auto click = [&](float x, float y) {
        e.pointer_down({x, y});
        e.pointer_up({x, y});
    };
    click(60, 0);
    click(-80, 0);
    front->get<Button>()->interactable = false;
    click(60, 0);  // the front button takes the press but does nothing
    popup->set_active(true);
    click(-80, 0);  // the popup's image blocks everything behind it
    popup->set_active(false);
    click(500, 600);
    // This is where the piece would lie if the board's turn were ignored; nothing must be hit
    // here.
    click(600, 500);
    // Six clicks leave three entries: the one on the disabled button, the one on the popup and the
    // one on empty canvas add nothing.
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "back", "piece"}));
    // The last click hit nothing, so an empty click does not clear the selection.
    EXPECT_EQ(e.selected(), rotated);
    // The front button is still not interactable, so the tap reports failure although it meets the
    // right element.
    EXPECT_FALSE(e.tap(*front));
    EXPECT_FALSE(e.tap(*back)) << "covered at its centre by the front button";
}

TEST_F(EngineTest, NextWakeupForFastClocks) {
    Engine e;
    Recorder* r = nullptr;
    GameObject* o = nullptr;
    e.register_scene(0, [&](Engine& en) {
        o = &en.create("o");
        r = &o->add<Recorder>("o");
    });
    e.load_scene_now(0);
    e.step();
    r->invoke("later", 2.0, [] {});
    double now = e.time();
    ASSERT_TRUE(e.next_wakeup().has_value());
    // The recorder has a per-frame update, yet the answer is the timed call. Per-frame work alone
    // does not ask for a wake-up.
    EXPECT_NEAR(*e.next_wakeup(), now + 2.0, 1e-9);

    e.move_local(*o, {10, 0, 0}, 0.5);
    // An empty answer means that no frame may be skipped. With the argument true, the end of the
    // tween at 0.5 s comes before the call at 2 s and is returned.
    EXPECT_FALSE(e.next_wakeup().has_value()) << "a window must draw a tween from its first frame";
    ASSERT_TRUE(e.next_wakeup(true).has_value()) << "a clock without pictures jumps over the start";
    EXPECT_NEAR(*e.next_wakeup(true), now + 0.5, 1e-9);
    e.step();
    EXPECT_FALSE(e.next_wakeup().has_value()) << "a window must keep drawing a running tween";
    ASSERT_TRUE(e.next_wakeup(true).has_value());
    EXPECT_NEAR(*e.next_wakeup(true), now + 0.5, 1e-9) << "a clock without pictures jumps to its end";

    // Jumping there in one step lands the tween exactly.
    e.step(*e.next_wakeup(true) - e.time());
    EXPECT_EQ(o->local_position(), (Vec3{10, 0, 0}));
}

TEST_F(EngineTest, ComponentsWithoutPerFrameWorkAreDroppedButOthersKeepTheirSteps) {
    Engine e;
    Recorder* with_update = nullptr;
    e.register_scene(0, [&](Engine& en) {
        with_update = &en.create("a").add<Recorder>("a");
        en.create("b").add<Image>();  // no per-frame work
    });
    e.load_scene_now(0);
    e.run_for(0.5);
    // Half a second at 60 frames a second gives 30 updates. The spell switched off adds none and
    // the last half second 30 more, hence 60 at the end.
    EXPECT_EQ(with_update->updates, 30);
    with_update->object().set_active(false);
    e.run_for(0.5);
    with_update->object().set_active(true);
    e.run_for(0.5);
    EXPECT_EQ(with_update->updates, 60) << "an inactive spell does not drop a component that has per-frame work";
}

// One pass over the children leaves exactly the order that moving each
// object to its place in turn leaves; a list that is not a turn of the places
// moves nothing.
TEST_F(EngineTest, PermutingChildrenInOnePassEqualsSettingEachPlaceInTurn) {
    // from[j] is the place, counted from first, of the child that shall end at first + j. With
    // first 3, {1, 2, 3, 0} turns the children 3, 4, 5, 6 into 4, 5, 6, 3.
    struct Case {
        const char* what;
        int count, first;
        std::vector<std::uint8_t> from;
        bool valid;
    };
    const std::vector<Case> cases{
        {"a turn of a slice", 8, 2, {3, 2, 1, 0}, true},
        {"unchanged", 6, 1, {0, 1, 2, 3}, true},
        {"the whole list reversed", 5, 0, {4, 3, 2, 1, 0}, true},
        {"a rotation", 7, 3, {1, 2, 3, 0}, true},
        {"a place named twice", 6, 1, {0, 0, 2, 3}, false},
        {"a place outside the slice", 6, 1, {0, 1, 2, 4}, false},
        {"a slice past the end", 4, 2, {1, 0, 2}, false},
    };
    for (const Case& c : cases) {
        // Index 0 holds the result of moving one by one, index 1 that of the single pass.
        std::vector<std::string> result[2];
        for (int way = 0; way < 2; ++way) {
            Engine e;
            GameObject& parent = e.create("parent");
            for (int i = 0; i < c.count; ++i) e.create(std::to_string(i), &parent);
            const std::uint64_t version = parent.children_version();
            if (way == 0) {
                // For an invalid list the reference way moves nothing, so the single pass is held
                // to an untouched order.
                if (c.valid) {
                    // The children are collected before the first move, because each move shifts
                    // the places that the list refers to.
                    std::vector<GameObject*> order;
                    for (std::uint8_t f : c.from) order.push_back(parent.child(c.first + f));
                    for (std::size_t j = 0; j < order.size(); ++j) order[j]->set_sibling_index(c.first + static_cast<int>(j));
                }
            } else {
                EXPECT_EQ(parent.permute_children(c.first, c.from), c.valid) << c.what;
            }
            for (auto& o : parent.children()) result[way].push_back(o->name());
            bool moved = false;
            // Each name is the child's original place, so any difference means that the order has
            // changed.
            for (int i = 0; i < c.count; ++i) moved = moved || parent.child(i)->name() != std::to_string(i);
            // The version must change exactly when the order does: a valid list that leaves
            // everything in place and a refused list both keep it.
            EXPECT_EQ(parent.children_version() != version, moved) << c.what << (way ? " (one pass)" : "");
        }
        EXPECT_EQ(result[1], result[0]) << c.what;
    }
}

namespace {
// Counts its per-frame steps; on a chosen frame it switches another component.
class Switcher : public ComponentOf<Switcher> {
public:
    LUDO_COMPONENT(Switcher);
    std::vector<std::uint64_t> frames;
    Component* other = nullptr;
    std::uint64_t on_frame = 0;
    bool to = false;

protected:
    void update() override {
        // Recorded before the switch, so a component that turns itself off still counts the frame
        // in which it does so.
        frames.push_back(engine().frame());
        if (other && engine().frame() == on_frame) other->set_enabled(to);
    }
};
}  // namespace

// A step that switches another component on or off during the frame's pass:
// one later in wake order is seen as it is then, one earlier only from the
// next frame; every other component keeps its step.
TEST_F(EngineTest, PerFrameStepsSwitchedDuringThePassFollowWakeOrder) {
    Engine e;
    Switcher *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    e.register_scene(0, [&](Engine& en) {
        // Created in the order a, b, c, d, which is also the wake order on which the expected
        // frames rest.
        a = &en.create("a").add<Switcher>();
        b = &en.create("b").add<Switcher>();
        c = &en.create("c").add<Switcher>();
        d = &en.create("d").add<Switcher>();
    });
    e.load_scene_now(0);
    // Frame 2: a switches c off (later: no step in frame 2); frame 3: c is
    // switched on again by d (earlier: its step from frame 4); frame 5: b
    // switches itself off; frame 6: a switches b on again (later: a step in 6).
    a->other = c, a->on_frame = 2, a->to = false;
    d->other = c, d->on_frame = 3, d->to = true;
    b->other = b, b->on_frame = 5, b->to = false;
    for (int f = 1; f <= 7; ++f) {
        // Each switcher holds one order at a time. The first order of a was spent in frame 2, so
        // it can be given a new one before frame 6 runs.
        if (f == 6) a->other = b, a->on_frame = 6, a->to = true;
        e.step();
    }
    using F = std::vector<std::uint64_t>;
    EXPECT_EQ(a->frames, (F{1, 2, 3, 4, 5, 6, 7}));
    // No gap: b had its step in frame 5 before switching itself off, and a switches it on in frame
    // 6 before its turn comes.
    EXPECT_EQ(b->frames, (F{1, 2, 3, 4, 5, 6, 7}));
    // Frame 2 is missing because a acts before c has its turn, frame 3 because d acts after that
    // turn has passed.
    EXPECT_EQ(c->frames, (F{1, 4, 5, 6, 7}));
    EXPECT_EQ(d->frames, (F{1, 2, 3, 4, 5, 6, 7}));
}
