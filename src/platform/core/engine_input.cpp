// Input: hit testing, the pointer's presses, drags and releases, taps by
// name, and keys.
#include "platform/core/engine.h"

#include <functional>

#include "platform/core/log.h"
#include "platform/ui/ui.h"

namespace platform {

// The walk goes parent before child and sibling by sibling, and each match overwrites the last, so
// the object visited last wins: a child beats its parent, a later root an earlier one. An inactive
// or destroyed object cuts off its whole subtree, while one without a size is passed over but its
// children are still tested.
GameObject* Engine::hit_test(Vec2 p) const {
    GameObject* hit = nullptr;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!o.active_self() || o.destroyed()) return;
        if (o.size.x > 0 && o.size.y > 0) {
            bool takes = false;
            for (auto& c : o.components()) {
                if (!c->enabled()) continue;
                if (auto* img = dynamic_cast<Image*>(c.get())) takes = takes || img->raycast_target;
                if (auto* txt = dynamic_cast<Text*>(c.get())) takes = takes || txt->raycast_target;
                if (dynamic_cast<Button*>(c.get()) || dynamic_cast<InputField*>(c.get()) ||
                    dynamic_cast<Dropdown*>(c.get()))
                    takes = true;
            }
            if (takes) {
                // Taking the point into the object's own space lets a plain rectangle test cover
                // rotation and scale. With size.x 100 and pivot.x 0.5, left is -50 and x from -50
                // to 50 counts, both edges included.
                Vec2 l = o.world_matrix().inverse().apply(p.x, p.y);
                float left = -o.pivot.x * o.size.x, bottom = -o.pivot.y * o.size.y;
                if (l.x >= left && l.x <= left + o.size.x && l.y >= bottom && l.y <= bottom + o.size.y) hit = &o;
            }
        }
        for (auto& c : o.children()) walk(*c);
    };
    for (auto& root : roots_) walk(*root);
    return hit;
}

namespace {
// Climbs from the object itself upward, so a hit on a label inside a button counts for the button.
// Null gives null.
GameObject* button_owner(GameObject* o) {
    for (; o; o = o->parent())
        if (o->get<Button>() || o->get<InputField>() || o->get<Dropdown>()) return o;
    return nullptr;
}
}  // namespace

void Engine::pointer_down(Vec2 p, bool touch) {
    pointer_events_next_.push_back({PointerEvent::Phase::began, p, touch});
    pointer_held_ = true;
    pressed_.reset(button_owner(hit_test(p)));
}

void Engine::pointer_move(Vec2 p, bool touch) {
    if (!pointer_held_) return;
    pointer_events_next_.push_back({PointerEvent::Phase::moved, p, touch});
}

// A click needs press and release to resolve to the same control. Moves leave pressed_ alone, so
// sliding off and back before the release still clicks.
void Engine::pointer_up(Vec2 p, bool touch) {
    if (pointer_held_) pointer_events_next_.push_back({PointerEvent::Phase::ended, p, touch});
    pointer_held_ = false;
    GameObject* up = button_owner(hit_test(p));
    GameObject* down = pressed_.get();
    pressed_.reset();
    // Without the test of up, a press and release both over empty space would match as null and
    // null.
    if (!up || up != down) return;
    // Selection comes before the button checks, so input fields and buttons that are not
    // interactable are selected too.
    selected_.reset(up);
    if (auto* b = up->get<Button>(); b && b->interactable && b->active_and_enabled()) b->click();
}

// Returns true only if a click was made. An object without a usable button is still selected, but
// gives false.
bool Engine::tap(GameObject& object) {
    if (!object.active_in_hierarchy() || object.destroyed()) return false;
    auto* b = object.get<Button>();
    if (object.size.x > 0 && object.size.y > 0) {
        Affine m = object.world_matrix();
        Vec2 centre = m.apply((0.5f - object.pivot.x) * object.size.x, (0.5f - object.pivot.y) * object.size.y);
        GameObject* top = button_owner(hit_test(centre));
        // Another control on top blocks the tap; finding no control at all at the centre does not.
        if (top && top != &object) {
            log_info("tap " + object.name() + ": covered by " + top->name());
            return false;
        }
    }
    selected_.reset(&object);
    if (!b || !b->interactable || !b->active_and_enabled()) return false;
    pressed_.reset(&object);
    b->click();
    pressed_.reset();
    return true;
}

void Engine::key_press(Key key) { keys_next_[static_cast<int>(key)] = true; }
bool Engine::key_down(Key key) const { return keys_[static_cast<int>(key)]; }
void Engine::set_key_held(Key key, bool held) {
    const int k = static_cast<int>(key);
    // Only the change from up to held queues a press, so repeated calls with held set add none.
    if (held && !held_[k]) keys_next_[k] = true;
    held_[k] = held;
}
bool Engine::key_held(Key key) const { return held_[static_cast<int>(key)] || keys_[static_cast<int>(key)]; }

}  // namespace platform
