#pragma once
// The engine's random numbers (`Engine::random()`), one generator per engine
// so a seed replays a game.
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace platform {

// Seeded integer ranges, inclusive at both ends, with queued values for scripted runs.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t seed) { gen_.seed(seed); }
    // A value from lo to hi, both included (lo when hi < lo).
    int range(int lo, int hi);
    float range_float(float lo, float hi);
    // The next draws of exactly this range return these values, in order.
    void queue(int lo, int hi, std::vector<int> values);
    void clear_queues() { queued_.clear(); }
    int queued_count(int lo, int hi) const;

private:
    std::mt19937_64 gen_;
    std::map<std::pair<int, int>, std::deque<int>> queued_;
};

}  // namespace platform
