// Speed of whole games: complete four-colour computer games on one core,
// with the clock jumping to the next wake-up and with every frame stepped,
// and the parts a game is made of (loading the scene, one move choice).
#include <benchmark/benchmark.h>

#include "rules/move_choice.h"
#include "app/tools/simulator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/store.h"
#include "scenes/game/local_game_scene.h"
#include "scenes/scenes.h"

namespace {

void play(benchmark::State& state, bool fast) {
    platform::EventLog::instance().set_echo(false);
    ai::RunOptions options;
    options.fast_clock = fast;
    options.seed = 2024;
    int game = 0;
    double rolls = 0, frames = 0, game_seconds = 0;
    for (auto _ : state) {
        const ai::GameResult r = ai::play_game(ai::game_setup(options, game++ % 64));
        if (!r.completed) state.SkipWithError("a game did not reach its podium");
        rolls += r.rolls;
        frames += static_cast<double>(r.frames);
        game_seconds += r.game_seconds;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["games/s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["rolls/game"] = rolls / n;
    state.counters["frames/game"] = frames / n;
    state.counters["game_s/game"] = game_seconds / n;
}

void BM_FourComputerGame_JumpingClock(benchmark::State& state) { play(state, true); }
BENCHMARK(BM_FourComputerGame_JumpingClock)->Unit(benchmark::kMillisecond);

void BM_FourComputerGame_EveryFrame(benchmark::State& state) { play(state, false); }
BENCHMARK(BM_FourComputerGame_EveryFrame)->Unit(benchmark::kMillisecond);

// What every game pays before its first roll.
void BM_LoadLocalGameScene(benchmark::State& state) {
    platform::EventLog::instance().set_echo(false);
    for (auto _ : state) {
        platform::Engine engine;
        scenes::register_game_scenes(engine);
        for (const char* c : {"red", "green", "yellow", "blue"}) {
            engine.store().set_int(std::string(c) + "_is_present", 1);
            engine.store().set_int(std::string(c) + "_is_bot", 1);
        }
        engine.load_scene_now(scenes::kLocalGameScene);
        benchmark::DoNotOptimize(engine.frame());
    }
    platform::EventLog::instance().clear();
}
BENCHMARK(BM_LoadLocalGameScene)->Unit(benchmark::kMicrosecond);

// One decision of the rule with four movable pawns and every opponent on the ring.
void BM_ChooseMove(benchmark::State& state) {
    ai::Snapshot s;
    s.die = 5;
    for (int k = 0; k < 4; ++k) s.pawns[static_cast<std::size_t>(k)] = {10 * k + 1, true, false, true, 10 * k + 6};
    for (int i = 0; i < 57; ++i) s.table[static_cast<std::size_t>(i)] = {static_cast<float>(i) * 40, 0, 0};
    for (int o = 0; o < 12; ++o) s.opponents[static_cast<std::size_t>(o)] = {static_cast<float>(o) * 40 + 3, 5, 0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(ai::choose_move(s));
    }
}
BENCHMARK(BM_ChooseMove);

}  // namespace

BENCHMARK_MAIN();
