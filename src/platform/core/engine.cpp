// The engine itself: making one (it becomes the current engine) and ending
// it (every component's last steps), and the services it holds, the store
// and today's date. The rest of `Engine` is in the engine_*.cpp files beside
// this one, one concern each: the frame and scene loads, objects, lifecycle,
// per-frame steps, timed calls, sequences, tweens and input.
#include "platform/core/engine.h"

#include "platform/core/engine_detail.h"
#include "platform/services/dates.h"
#include "platform/services/store.h"

namespace platform {

namespace {
Engine* g_current = nullptr;
}  // namespace

using engine_detail::for_each_in_tree;

double sequence_clock_time() { return g_current ? g_current->time() : 0.0; }
std::uint64_t sequence_clock_frame() { return g_current ? g_current->frame() : 0; }

Engine::Engine(EngineOptions options) : options_(std::move(options)), random_(options_.seed) {
    previous_ = g_current;
    g_current = this;
    // A game scene has a few hundred objects: the name index is not rebuilt as it fills.
    by_name_.reserve(1024);
    if (options_.store_path.empty()) {
        store_ = Store::in_memory();
    } else {
        store_ = Store::open(options_.store_path);
    }
}

Engine::~Engine() {
    // Components see their destroy step, then everything goes.
    for (auto& root : roots_) {
        for_each_in_tree(*root, [&](GameObject& o) {
            for (auto& c : o.components_) {
                if (c->enable_called_) {
                    c->enable_called_ = false;
                    c->on_disable();
                }
                if (c->awoken_) c->on_destroy();
            }
        });
    }
    tweens_.clear();
    roots_.clear();
    g_current = previous_;
}

Engine& Engine::current() {
    if (!g_current) fail_dead_reference("Engine (none is current)");
    return *g_current;
}

bool Engine::has_current() { return g_current != nullptr; }

void Engine::set_store(std::unique_ptr<Store> store) { store_ = std::move(store); }

std::string Engine::today() const {
    if (!today_.empty()) return today_;
    return iso_date(local_today());
}

}  // namespace platform
