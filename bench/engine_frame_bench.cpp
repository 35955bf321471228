// Headless frame cost: a scene of 300 objects with 50 tweens always running.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

using namespace platform;

namespace {

// Keeps one tween going on its object: when one ends, the next starts.
class Shuttle : public ComponentOf<Shuttle> {
public:
    LUDO_COMPONENT(Shuttle);
    bool out = false;
    void go() {
        out = !out;
        engine().move_local(object(), {out ? 300.0f : -300.0f, object().local_position().y, 0}, 0.5)
            .on_complete([this] { go(); });
    }

protected:
    void start() override { go(); }
};

// Only counts its frames, so a step also pays for calling an update override. build puts one on
// objects 50, 55 and so on up to 295, which makes 50 of them beside the 50 shuttles.
class Ticker : public ComponentOf<Ticker> {
public:
    LUDO_COMPONENT(Ticker);
    int frames = 0;

protected:
    void update() override { ++frames; }
};

void build(Engine& e) {
    auto& canvas = e.create("Canvas");
    // The 299 children and the canvas make the 300 objects.
    for (int i = 0; i < 299; ++i) {
        auto& o = e.create("o" + std::to_string(i), &canvas);
        o.size = {50, 50};
        // Rows of 20, spaced 50 apart: i = 250 is column 10 of row 12, so it sits at (0, 200).
        o.set_local_position(static_cast<float>(i % 20) * 50 - 500, static_cast<float>(i / 20) * 50 - 400);
        o.add<Image>().sprite = "pawn_red";
        if (i < 50) {
            o.add<Shuttle>();
        } else if (i % 5 == 0) {
            o.add<Ticker>();
        }
    }
}

void BM_HeadlessFrame300Objects50Tweens(benchmark::State& state) {
    Engine e;
    e.register_scene(0, build);
    e.load_scene_now(0);
    // Runs start() before the timing begins. At 0.1 s the first tweens, 0.5 s long, are still
    // under way.
    e.run_for(0.1);
    for (auto _ : state) {
        e.step();
    }
    state.counters["tweens"] = e.running_tweens();
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame300Objects50Tweens);

void BM_FindByName(benchmark::State& state) {
    Engine e;
    e.register_scene(0, build);
    e.load_scene_now(0);
    // Object 250 is created late among the children, well past the first names.
    for (auto _ : state) benchmark::DoNotOptimize(e.find("o250"));
}
BENCHMARK(BM_FindByName);

}  // namespace

BENCHMARK_MAIN();
