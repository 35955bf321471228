#pragma once
// Small builders the menu-side scenes share for their pictures.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace scenes {

// A picture that takes no taps, so it never covers a button laid over it.
inline platform::GameObject& image(platform::Engine& e, platform::GameObject& parent, const std::string& name,
                                   const std::string& sprite, platform::Vec3 at, platform::Vec2 size,
                                   platform::Color color = {1, 1, 1, 1}) {
    platform::GameObject& o = e.create(name, &parent);
    o.set_local_position(at);
    o.size = size;
    auto& img = o.add<platform::Image>();
    img.sprite = sprite;
    img.color = color;
    img.raycast_target = false;
    return o;
}

}  // namespace scenes
