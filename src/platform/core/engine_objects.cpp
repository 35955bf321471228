// Objects: making and copying them into the loaded scene, marking them for
// the end-of-frame destroy, the name index and finding by name.
#include "platform/core/engine.h"

#include <functional>

namespace platform {

// The parent's child list, or roots_ without a parent, owns the new object. The returned reference
// stays good when that list grows, because only the owning pointer moves.
GameObject& Engine::create(const std::string& name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, name);
    GameObject& ref = *obj;
    ref.parent_ = parent;
    ref.scene_ = building_ ? building_scene_ : active_scene_;
    if (parent) {
        parent->children_.push_back(std::move(obj));
        ++parent->children_version_;
    } else {
        roots_.push_back(std::move(obj));
    }
    index_name(ref);
    // An object joins the loaded scene at once; during a build its steps wait for the build's end.
    ref.registered_ = !building_;
    return ref;
}

// Copies depth first with building_ set, so create() leaves each copy unregistered until
// run_creation(). Inside an outer build the flag stays set and the lifecycle steps are left to
// that build.
GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
    bool was_building = building_;
    building_ = true;  // copy the whole tree before any step runs
    std::function<GameObject&(const GameObject&, GameObject*)> copy = [&](const GameObject& src,
                                                                           GameObject* to) -> GameObject& {
        GameObject& o = create(src.name(), to);
        o.tag = src.tag;
        o.draw_hints = src.draw_hints;
        // Written to the field directly, so copying the state sets off no activation steps on a
        // half-made tree.
        o.active_self_ = src.active_self_;
        o.position_ = src.position_;
        o.euler_ = src.euler_;
        o.scale_ = src.scale_;
        o.size = src.size;
        o.pivot = src.pivot;
        for (auto& c : src.components_) {
            auto clone = c->clone();
            // The clone must point at its new object before its steps run, as activate_component()
            // reads the activation through it.
            clone->object_ = &o;
            o.components_.push_back(std::move(clone));
        }
        for (auto& child : src.children_) copy(*child, &o);
        return o;
    };
    GameObject& made = copy(original, parent);
    building_ = was_building;
    if (!building_) {
        // This list is dropped afterwards: activate_component() has put the same components in
        // pending_start_, from where run_pending_starts() starts them.
        std::vector<Component*> starts;
        run_creation(made, starts);
    }
    return made;
}

// Only marks and queues the object, so the caller's reference is still usable on return. The mark
// keeps a second request from queuing it again.
void Engine::destroy(GameObject& object) {
    if (object.destroy_pending_) return;
    object.destroy_pending_ = true;
    pending_destroy_.push_back(Ref<GameObject>(&object));
}

void Engine::destroy(Component& component) { pending_component_destroy_.push_back(Ref<Component>(&component)); }

void Engine::index_name(GameObject& object) { by_name_.emplace(std::string_view(object.name()), &object); }

// Names may repeat, so the entry is picked by object among those with an equal name.
void Engine::unindex_name(GameObject& object) {
    auto range = by_name_.equal_range(std::string_view(object.name()));
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == &object) {
            by_name_.erase(it);
            return;
        }
}

// Finds active objects only. The index answers alone when at most one match is active: with three
// objects of a name and two inactive, the third is returned without a walk.
GameObject* Engine::find(const std::string& name) const {
    auto range = by_name_.equal_range(std::string_view(name));
    GameObject* only = nullptr;
    int active = 0;
    for (auto it = range.first; it != range.second; ++it) {
        GameObject* o = it->second;
        if (!o->life_->alive || !o->active_in_hierarchy()) continue;
        only = o;
        ++active;
    }
    if (active <= 1) return only;
    // Several active objects share the name: the first in tree order wins.
    std::function<GameObject*(GameObject&)> walk = [&](GameObject& o) -> GameObject* {
        if (!o.active_self()) return nullptr;
        if (o.name() == name) return &o;
        for (auto& c : o.children())
            if (auto* f = walk(*c)) return f;
        return nullptr;
    };
    for (auto& root : roots_)
        if (auto* f = walk(*root)) return f;
    return nullptr;
}

// Does not test activation, so inactive roots are found too. A root is checked before its
// descendants, and one root's tree before the next root.
GameObject* Engine::find_any(const std::string& name) const {
    for (auto& root : roots_) {
        if (root->name() == name) return root.get();
        if (auto* d = root->find_descendant(name)) return d;
    }
    return nullptr;
}

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// Hands ownership to the caller, or null if the object is not in its list. The object keeps its
// parent_ and its entry in the name index.
std::unique_ptr<GameObject> Engine::detach(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &object) {
            // Moved out first, so that erasing the slot destroys an empty pointer and not the
            // object.
            auto owned = std::move(*it);
            list.erase(it);
            if (object.parent_) ++object.parent_->children_version_;
            return owned;
        }
    return nullptr;
}

}  // namespace platform
