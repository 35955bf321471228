/*
 * Copies pawn references out of a LocalGameScene into fields of the same names on any component
 * that declares them. As templates, both functions need no shared base class: a missing field
 * fails at compile time. The references are taken as they stand at the call, so the scene's pawn
 * arrays have to be filled first.
 */
#pragma once
// The per-pawn references every game component carries, written once for
// the game scene and its results wiring.
#include "rules/colours.h"
#include "platform/ui/ui.h"
#include "scenes/game/local_game_scene.h"

namespace scenes {

// The sixteen pawn components, `pr1` .. `pb4`.
template <class Owner>
void wire_pawns(Owner& o, const LocalGameScene& s) {
    using board::Seat;
    // Pawn numbers start at 1 and the array at 0, so yellow's third pawn is pawns[2][2]. Nothing
    // checks the range: k has to be 1 to 4.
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
        // A pawn object that was not built gives a null button here instead of being dereferenced.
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
