#pragma once
// Small builders the game scene and its results wiring share: a picture, a
// label, and the per-pawn references every game component carries.
#include <string>

#include "rules/colours.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "scenes/game/local_game_scene.h"

namespace scenes {

inline platform::GameObject& image(platform::Engine& e, const std::string& name, platform::GameObject* parent,
                                   const std::string& sprite, platform::Vec3 at, platform::Vec2 size,
                                   bool takes_pointer = false) {
    platform::GameObject& o = e.create(name, parent);
    o.set_local_position(at);
    o.size = size;
    auto& img = o.add<platform::Image>();
    img.sprite = sprite;
    img.raycast_target = takes_pointer;
    return o;
}

// A popup over the game: a full-canvas layer dims the board and takes the
// taps meant for what lies under it, then the card; the popup's own content
// goes on top. The popup object is the whole layer, so showing or hiding it
// shows or hides the dimming too.
inline platform::GameObject& popup_over_game(platform::Engine& e, const std::string& name, platform::GameObject* parent,
                                             platform::Vec2 card_size) {
    platform::GameObject& popup = e.create(name, parent);
    popup.size = {platform::kCanvasWidth, platform::kCanvasHeight};
    platform::GameObject& blocker =
        image(e, "blocker", &popup, "white", {0, 0, 0}, {platform::kCanvasWidth, platform::kCanvasHeight}, true);
    blocker.get<platform::Image>()->color = {0.02f, 0.03f, 0.08f, 0.62f};
    // A button that does nothing: the hit test then names it as what covers
    // the die or a pawn, so a tap by name under the popup is refused too.
    blocker.add<platform::Button>();
    image(e, "card", &popup, "popup", {0, 0, 0}, card_size);
    return popup;
}

// White bold text, the scene's default look.
inline platform::GameObject& label(platform::Engine& e, const std::string& name, platform::GameObject* parent,
                                   const std::string& text, platform::Vec3 at, platform::Vec2 size, float font_size,
                                   platform::TextKind kind = platform::TextKind::distance_field) {
    platform::GameObject& o = e.create(name, parent);
    o.set_local_position(at);
    o.size = size;
    auto& t = o.add<platform::Text>(kind);
    t.text = text;
    t.font_size = font_size;
    t.color = {1, 1, 1, 1};
    t.bold = true;
    return o;
}

// The sixteen pawn components, `pr1` .. `pb4`.
template <class Owner>
void wire_pawns(Owner& o, const LocalGameScene& s) {
    using board::Seat;
    auto at = [&](Seat seat, int k) { return s.pawns[static_cast<std::size_t>(board::seat_index(seat))][k - 1]; };
    o.pr1 = at(Seat::red, 1), o.pr2 = at(Seat::red, 2), o.pr3 = at(Seat::red, 3), o.pr4 = at(Seat::red, 4);
    o.pg1 = at(Seat::green, 1), o.pg2 = at(Seat::green, 2), o.pg3 = at(Seat::green, 3), o.pg4 = at(Seat::green, 4);
    o.py1 = at(Seat::yellow, 1), o.py2 = at(Seat::yellow, 2), o.py3 = at(Seat::yellow, 3),
    o.py4 = at(Seat::yellow, 4);
    o.pb1 = at(Seat::blue, 1), o.pb2 = at(Seat::blue, 2), o.pb3 = at(Seat::blue, 3), o.pb4 = at(Seat::blue, 4);
}

// The sixteen pawn buttons, `red1` .. `blue4`.
template <class Owner>
void wire_buttons(Owner& o, const LocalGameScene& s) {
    using board::Seat;
    auto at = [&](Seat seat, int k) {
        platform::GameObject* pawn = s.pawn_objects[static_cast<std::size_t>(board::seat_index(seat))][k - 1];
        return pawn ? pawn->get<platform::Button>() : nullptr;
    };
    o.red1 = at(Seat::red, 1), o.red2 = at(Seat::red, 2), o.red3 = at(Seat::red, 3), o.red4 = at(Seat::red, 4);
    o.green1 = at(Seat::green, 1), o.green2 = at(Seat::green, 2), o.green3 = at(Seat::green, 3),
    o.green4 = at(Seat::green, 4);
    o.yellow1 = at(Seat::yellow, 1), o.yellow2 = at(Seat::yellow, 2), o.yellow3 = at(Seat::yellow, 3),
    o.yellow4 = at(Seat::yellow, 4);
    o.blue1 = at(Seat::blue, 1), o.blue2 = at(Seat::blue, 2), o.blue3 = at(Seat::blue, 3),
    o.blue4 = at(Seat::blue, 4);
}

}  // namespace scenes
