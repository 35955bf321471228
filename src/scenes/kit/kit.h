#pragma once
// The one set of helpers every scene builder makes its objects with. Each
// takes the parent first and makes a new object under it; a builder that
// fills a shell the menu made already finds that object itself and hands it
// on. The helpers set only what they are asked for, so a builder's objects
// are the same whichever helper made them.
#include <string>

#include "game/localisation/LocalizedText.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "scenes/kit/palette.h"

namespace scenes::kit {

// A picture. One that does not take the pointer never covers a button laid
// over it.
platform::GameObject& image(platform::Engine& e, platform::GameObject& parent, const std::string& name,
                            const std::string& sprite, platform::Vec3 at, platform::Vec2 size,
                            platform::Color color = kWhite, bool takes_pointer = false);

// A picture that takes taps, with its button.
platform::Button& button(platform::Engine& e, platform::GameObject& parent, const std::string& name,
                         const std::string& sprite, platform::Vec3 at, platform::Vec2 size);

struct TextStyle {
    float font_size = 48;
    platform::Color color = kWhite;
    bool bold = true;
    platform::Align align = platform::Align::center;
    platform::TextKind kind = platform::TextKind::plain;
};

// A text that shows what the builder gives it (a number, a name).
platform::Text& text(platform::Engine& e, platform::GameObject& parent, const std::string& name,
                     const std::string& value, platform::Vec3 at, platform::Vec2 size, const TextStyle& style);

// A text that follows the language.
::LocalizedText& label(platform::Engine& e, platform::GameObject& parent, const std::string& name,
                                   const std::string& key, platform::Vec3 at, const localisation::LabelStyle& style);

// A button whose caption follows the language: the label "NAME label" in
// its middle, 0.86 of its width and 0.7 of its height.
platform::Button& captioned(platform::Engine& e, platform::GameObject& parent, const std::string& name,
                            const std::string& sprite, platform::Vec3 at, platform::Vec2 size, const std::string& key,
                            float font_size);
// The same with a one-line caption: the label "NAME_label", one line of its
// font high.
platform::Button& captioned_line(platform::Engine& e, platform::GameObject& parent, const std::string& name,
                                 const std::string& sprite, platform::Vec3 at, platform::Vec2 size,
                                 const std::string& key, float font_size);

// A popup's root: the whole canvas, hidden until it is opened.
platform::GameObject& popup_shell(platform::Engine& e, platform::GameObject& canvas, const std::string& name);

// A layer over the whole canvas (and `overhang` beyond it above and below)
// that dims what lies under a popup and takes the taps meant for it.
platform::GameObject& blocker(platform::Engine& e, platform::GameObject& popup, platform::Color color = kDim,
                              float overhang = 0);

// A popup panel's blue header band ("popup" picture, ludo_art::popup_header_band)
// as the panel stands now, in its parent's units: the band's middle and height.
struct Band {
    platform::Vec3 middle;
    float height = 0;
};
Band band_of(const platform::GameObject& panel);
// The same in the panel's own units, for what the panel itself holds.
Band band_inside(const platform::GameObject& panel);

// A popup's heading on its panel's band: in the band's middle and no taller
// than the band whatever the panel's size, white and bold like every
// popup's heading. `font_size` is the most it asks for. `parent` is the
// panel's parent, or the panel itself when the popup is its own panel.
::LocalizedText& band_heading(platform::Engine& e, platform::GameObject& parent, const std::string& name,
                              const std::string& key, const platform::GameObject& panel, float font_size = 60);
// The same for a heading made before its panel took its final place and size.
void put_on_band(platform::GameObject& heading, const platform::GameObject& panel);

// Where a popup's close button of `size` stands: at the right end of the
// panel's band, wholly on the panel, clear of its round corner.
platform::Vec3 close_corner(const platform::GameObject& panel, float size = 100);
// The same at the band's left end, where a popup's back arrow stands.
platform::Vec3 back_corner(const platform::GameObject& panel, float size = 100);
// Both for a button the panel itself holds, in the panel's own units.
platform::Vec3 close_corner_inside(const platform::GameObject& panel, float size = 100);
platform::Vec3 back_corner_inside(const platform::GameObject& panel, float size = 100);

// Wires a press of `b` to one designed method of `owner`. The press does
// nothing once the owner is gone, as a scene's objects go at different times.
template <class Owner>
platform::Button& wire(platform::Button& b, Owner& owner, void (Owner::*method)()) {
    b.on_click.add([o = platform::Ref<Owner>(&owner), method] {
        if (Owner* c = o.get()) (c->*method)();
    });
    return b;
}

}  // namespace scenes::kit
