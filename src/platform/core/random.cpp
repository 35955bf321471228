// The seeded integer and float ranges, and the queues that script their next
// values in a headless run.
#include "platform/core/random.h"

namespace platform {

int Random::range(int lo, int hi) {
    auto it = queued_.find({lo, hi});
    if (it != queued_.end() && !it->second.empty()) {
        int v = it->second.front();
        it->second.pop_front();
        return v;
    }
    if (hi < lo) return lo;
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(gen_);
}

float Random::range_float(float lo, float hi) {
    if (hi <= lo) return lo;
    std::uniform_real_distribution<float> dist(lo, hi);
    return dist(gen_);
}

void Random::queue(int lo, int hi, std::vector<int> values) {
    auto& q = queued_[{lo, hi}];
    for (int v : values) q.push_back(v);
}

int Random::queued_count(int lo, int hi) const {
    auto it = queued_.find({lo, hi});
    return it == queued_.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace platform
