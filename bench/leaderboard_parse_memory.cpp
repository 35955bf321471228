// The heap a leaderboard reply costs to read: the game's parse, which keeps
// only the ten rows it shows, beside a whole parsed document of the same
// reply (how it was read before). Every allocation of the process is counted,
// so "peak_MiB" is the most the heap held above what it held before the parse,
// the reply's own text not included. Two replies of 16 MB: /0 many rows, /1 one
// name as long as the rest.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <nlohmann/json.hpp>

#include "game/social/web_api.h"
#include "platform/core/log.h"

namespace {

std::atomic<std::size_t> live{0}, peak{0};

void* counted(std::size_t size) {
    // A header keeps the size for the matching free.
    auto* block = static_cast<std::size_t*>(std::malloc(size + 16));
    if (!block) throw std::bad_alloc();
    *block = size;
    const std::size_t now = live.fetch_add(size) + size;
    for (std::size_t seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
    }
    return reinterpret_cast<char*>(block) + 16;
}

void uncounted(void* p) {
    if (!p) return;
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - 16);
    live.fetch_sub(*block);
    std::free(block);
}

// A good reply of about `bytes` bytes: ten rows the board shows and many it never does.
std::string board_of(std::size_t bytes) {
    std::string rows;
    for (int i = 0; i < 10 || rows.size() < bytes; ++i) {
        if (!rows.empty()) rows += ',';
        rows += R"({"username":"p)" + std::to_string(i) + R"(","total_won":")" + std::to_string(1000 - i) +
                R"(","image":")" + std::to_string(i % 8 + 1) + R"(","fb_id":null})";
    }
    return R"({"player":{"image":"2","fb_id":null,"total_won":"7"},"rank":"3","board":[)" + rows + "]}";
}

// A reply whose first row's name alone is about `bytes` long.
std::string long_name_of(std::size_t bytes) {
    return R"({"player":{"image":"2","fb_id":null,"total_won":"7"},"rank":"3","board":[{"username":")" +
           std::string(bytes, 'n') + R"(","total_won":"9","image":"1","fb_id":null}]})";
}

// Shape 0: 16 MB of rows; shape 1: one name of 16 MB.
const std::string& reply(std::int64_t shape) {
    static const std::string rows = board_of(16 * 1000 * 1000);
    static const std::string name = long_name_of(16 * 1000 * 1000);
    return shape == 0 ? rows : name;
}

template <class Parse>
void measure(benchmark::State& state, Parse parse) {
    const std::string& text = reply(state.range(0));
    platform::EventLog::instance().set_echo(false);
    std::size_t worst = 0;
    for (auto _ : state) {
        const std::size_t before = live.load();
        peak.store(before);
        benchmark::DoNotOptimize(parse(text));
        worst = std::max(worst, peak.load() - before);
    }
    state.counters["reply_MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["peak_MiB"] = static_cast<double>(worst) / (1024.0 * 1024.0);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_GameParse(benchmark::State& state) {
    measure(state, [](const std::string& text) { return profile::web::parse_leaderboard(text).has_value(); });
}
BENCHMARK(BM_GameParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WholeDocument(benchmark::State& state) {
    measure(state, [](const std::string& text) { return nlohmann::json::parse(text).size(); });
}
BENCHMARK(BM_WholeDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }

BENCHMARK_MAIN();
