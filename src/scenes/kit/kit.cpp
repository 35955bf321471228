/*
 * Makes the objects the scene builders are put together from, and works out where headings and
 * corner buttons stand on a popup's header band. The makers build on one another: a captioned
 * button is a button with a label, and a button is a picture that takes the pointer. The band
 * functions work in two frames, the parent's units for a panel's siblings and the panel's own
 * units for its children, and mixing them misplaces things as soon as the panel is moved or
 * scaled.
 */
#include "scenes/kit/kit.h"

#include <algorithm>

#include "art/popup.h"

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
    // The shell is hidden from the start, so a popup still being filled does not show.
    p.set_active(false);
    return p;
}

GameObject& blocker(Engine& e, GameObject& popup, Color color, float overhang) {
    // The overhang is added to the height once, so 200 makes the layer 200 units taller in all.
    return image(e, popup, "blocker", "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight + overhang}, color, true);
}

Band band_of(const GameObject& panel) {
    const Vec3 at = panel.local_position();
    const Vec3 scale = panel.local_scale();
    // A mirrored panel has a negative scale, and the absolute value keeps its size positive. The
    // band is asked for at the scaled size, as the panel appears in its parent.
    const float w = panel.size.x * std::abs(scale.x), h = panel.size.y * std::abs(scale.y);
    const ludo_art::PopupBand band = ludo_art::popup_header_band(w, h);
    // The position is that of the pivot, so the top edge depends on it: a panel 600 high at y 0
    // has its top at 300 with pivot 0.5, and at 0 with pivot 1.
    const float top = at.y + h * (1 - panel.pivot.y);
    const float mid_x = at.x + w * (0.5f - panel.pivot.x);
    return {{mid_x, top - band.centre_from_top(), at.z}, band.height};
}

Band band_inside(const GameObject& panel) {
    // Children inherit the panel's scale and position, so both are left out here and the pivot is
    // the origin.
    const ludo_art::PopupBand band = ludo_art::popup_header_band(panel.size.x, panel.size.y);
    return {{panel.size.x * (0.5f - panel.pivot.x), panel.size.y * (1 - panel.pivot.y) - band.centre_from_top(), 0},
            band.height};
}

namespace {

// A heading's box in a band: most of the band's height, and a font that box
// holds, for the own text and each language's child alike.
void fit_to_band(GameObject& heading, const GameObject& panel) {
    // A heading is the panel's sibling, or its child where the popup is the panel itself.
    const bool inside = heading.parent() == &panel;
    const Band band = inside ? band_inside(panel) : band_of(panel);
    const float width = inside ? panel.size.x : panel.size.x * std::abs(panel.local_scale().x);
    heading.set_local_position(band.middle);
    // The width can shrink but not grow: on a panel 900 wide a heading of 900 becomes 648. A band
    // 100 high gives a box of 84 and a font of at most 56.
    heading.size = {std::min(heading.size.x, width * 0.72f), band.height * 0.84f};
    const float most = band.height * 0.56f;
    if (Text* t = heading.get<Text>()) t->font_size = std::min(t->font_size, most);
    for (int i = 0; i < heading.child_count(); ++i) {
        GameObject& child = *heading.child(i);
        child.size = heading.size;
        if (Text* t = child.get<Text>()) t->font_size = std::min(t->font_size, most);
    }
}

}  // namespace

::LocalizedText& band_heading(Engine& e, GameObject& parent, const std::string& name, const std::string& key,
                              const GameObject& panel, float font_size) {
    ::LocalizedText& heading =
        label(e, parent, name, key, {0, 0, 0}, {{panel.size.x, 100}, font_size, kWhite, true, platform::Align::center});
    // Fitting comes after the label is made, since it reads the heading's parent and resizes its
    // children. It replaces the zero position and the height of 100 given above.
    fit_to_band(heading.object(), panel);
    return heading;
}

// Fonts are only ever lowered, so a second call for a larger panel does not bring back a bigger
// font.
void put_on_band(GameObject& heading, const GameObject& panel) { fit_to_band(heading, panel); }

namespace {

// The middle of a button of `size` at one end of the panel's band: the
// card's side inset and a little more in, so it clears the round corner.
Vec3 band_end(const GameObject& panel, float size, bool right, bool inside = false) {
    const Band band = inside ? band_inside(panel) : band_of(panel);
    const Vec3 at = inside ? Vec3{} : panel.local_position();
    const float w = inside ? panel.size.x : panel.size.x * std::abs(panel.local_scale().x);
    const float edge = right ? at.x + w * (1 - panel.pivot.x) : at.x - w * panel.pivot.x;
    // A button of 100 on a centred panel 900 wide at x 0 gives 50 + 31.5, so its middle stands at
    // 368.5 or -368.5 and its outer side 31.5 from the panel's edge.
    const float in = size / 2 + w * 0.035f;
    return {right ? edge - in : edge + in, band.middle.y, band.middle.z};
}

}  // namespace

Vec3 close_corner(const GameObject& panel, float size) { return band_end(panel, size, true); }
Vec3 back_corner(const GameObject& panel, float size) { return band_end(panel, size, false); }
Vec3 close_corner_inside(const GameObject& panel, float size) { return band_end(panel, size, true, true); }
Vec3 back_corner_inside(const GameObject& panel, float size) { return band_end(panel, size, false, true); }

platform::Button& captioned(platform::Engine& e, platform::GameObject& parent, const std::string& name,
                            const std::string& sprite, platform::Vec3 at, platform::Vec2 size, const std::string& key,
                            float font_size) {
    platform::Button& b = button(e, parent, name, sprite, at, size);
    // The label's name has a space here and an underscore in captioned_line, which matters to code
    // that finds it by name.
    label(e, b.object(), name + " label", key, {0, 4, 0}, {{size.x * 0.86f, size.y * 0.7f}, font_size, kWhite, true});
    return b;
}

platform::Button& captioned_line(platform::Engine& e, platform::GameObject& parent, const std::string& name,
                                 const std::string& sprite, platform::Vec3 at, platform::Vec2 size,
                                 const std::string& key, float font_size) {
    platform::Button& b = button(e, parent, name, sprite, at, size);
    // The box height follows the font, not the button: a font of 40 gives 62.
    label(e, b.object(), name + "_label", key, {0, 4, 0},
          {{size.x * 0.86f, font_size * 1.55f}, font_size, kWhite, true, platform::Align::center});
    return b;
}

}  // namespace scenes::kit
