#include "scenes/kit/kit.h"

using namespace platform;

namespace scenes::kit {

GameObject& image(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                  Vec2 size, Color color, bool takes_pointer) {
    GameObject& o = e.create(name, &parent);
    o.set_local_position(at);
    o.size = size;
    auto& img = o.add<Image>();
    img.sprite = sprite;
    img.color = color;
    img.raycast_target = takes_pointer;
    return o;
}

Button& button(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
               Vec2 size) {
    return image(e, parent, name, sprite, at, size, kWhite, true).add<Button>();
}

Text& text(Engine& e, GameObject& parent, const std::string& name, const std::string& value, Vec3 at, Vec2 size,
           const TextStyle& style) {
    GameObject& o = e.create(name, &parent);
    o.set_local_position(at);
    o.size = size;
    auto& t = o.add<Text>(style.kind);
    t.text = value;
    t.font_size = style.font_size;
    t.color = style.color;
    t.bold = style.bold;
    t.align = style.align;
    return t;
}

::LocalizedText& label(Engine& e, GameObject& parent, const std::string& name, const std::string& key,
                                   Vec3 at, const localisation::LabelStyle& style) {
    return localisation::make_localized_label(e, parent, name, key, at, style);
}

GameObject& popup_shell(Engine& e, GameObject& canvas, const std::string& name) {
    GameObject& p = e.create(name, &canvas);
    p.size = {kCanvasWidth, kCanvasHeight};
    p.set_active(false);
    return p;
}

GameObject& blocker(Engine& e, GameObject& popup, Color color, float overhang) {
    return image(e, popup, "blocker", "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight + overhang}, color, true);
}

}  // namespace scenes::kit
