/*
 * Holds the fixed coordinates and turns of the online table. seat_layout picks the row for the
 * local colour, the row names a corner for each seat code, and the corner functions turn that
 * corner into places, flips and scales. Each row puts the local colour at the bottom left and the
 * others counterclockwise from it in seat code order, wrapping from blue to red. Name and bubble
 * places are derived from panel_corner, so moving a panel moves both.
 */
#include "rules/online_seat_layout.h"

namespace online {

using platform::Vec3;
using board::Seat;

namespace {

using enum Corner;

// Seat code order: red, green, yellow, blue.
const SeatLayoutRow kGreen{{top_left, bottom_left, bottom_right, top_right}, {180, 180, 180, 180}};
// Red is local here: red bottom left, green bottom right, yellow top right, blue top left. Both
// arrays must stay in seat code order, as they are indexed by it.
const SeatLayoutRow kRed{{bottom_left, bottom_right, top_right, top_left}, {180, 0, 180, 0}};
const SeatLayoutRow kYellow{{top_right, top_left, bottom_left, bottom_right}, {0, 180, 0, 180}};
const SeatLayoutRow kBlue{{bottom_right, top_right, top_left, bottom_left}, {0, 0, 0, 0}};

}  // namespace

Vec3 frame_place(FramePlace place) {
    switch (place) {
        case FramePlace::left: return {-369, 201, 0};
        case FramePlace::top: return {-17, 700, 0};
        case FramePlace::right: return {367, 201, 0};
        case FramePlace::middle: return {-1, 201, 0};
    }
    return {};
}

std::optional<FramePlace> place_of(const Vec3& p) {
    for (FramePlace place : kFramePlaces) {
        const Vec3 at = frame_place(place);
        // Exact float comparison, so only a position set to these very coordinates is recognised;
        // {-17, 700} is the top, {-16, 700} is nowhere. The z value is ignored.
        if (at.x == p.x && at.y == p.y) return place;
    }
    return std::nullopt;
}

FramePlace built_place(Seat seat) {
    switch (seat) {
        case Seat::red: return FramePlace::top;
        case Seat::green: return FramePlace::left;
        case Seat::yellow: return FramePlace::middle;
        case Seat::blue: return FramePlace::right;
    }
    return FramePlace::top;
}

Vec3 panel_corner(Corner c) {
    switch (c) {
        case bottom_left: return {-510, -968, 0};
        case bottom_right: return {510, -968, 0};
        case top_right: return {510, 968, 0};
        case top_left: return {-510, 968, 0};
    }
    return {};
}

// A panel's place is its outer end on the screen's edge side, 440 wide; the
// name sits over its middle, on the board's side of it.
Vec3 name_corner(Corner c) {
    const Vec3 p = panel_corner(c);
    // Both offsets point towards the centre: the bottom left panel at (-510, -968) puts its name
    // at (-290, -856), the top right one at (290, 856).
    return {p.x + (p.x < 0 ? 220.f : -220.f), p.y + (p.y < 0 ? 112.f : -112.f), 0};
}

Vec3 bubble_corner(Corner c) {
    const Vec3 p = panel_corner(c);
    // Scaling x keeps its sign, so the bubble stays on its panel's side: the bottom left one
    // stands at about (-280.5, -778).
    return {p.x * 0.55f, p.y + (p.y < 0 ? 190.f : -190.f), 0};
}

Vec3 bubble_turn(Corner c) { return c == top_left || c == top_right ? Vec3{180, 0, 0} : Vec3{0, 0, 0}; }

float panel_scale_x(Corner c) { return c == bottom_left || c == top_left ? -1.f : 1.f; }

const SeatLayoutRow& seat_layout(Seat local) {
    switch (local) {
        case Seat::red: return kRed;
        case Seat::green: return kGreen;
        case Seat::yellow: return kYellow;
        case Seat::blue: return kBlue;
    }
    return kGreen;
}

}  // namespace online
