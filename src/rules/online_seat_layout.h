#pragma once
// The online table's own rows for each local colour: where the search
// frames stand, how the chat bubbles and avatar panels turn, and which
// corner each colour's panel takes. The board's turn, crowns, homes, centre,
// yard slots and die anchors come from the local game's facing rows.
#include <array>
#include <optional>

#include "platform/core/object.h"
#include "rules/colours.h"

namespace online {

// The four places of the search panel, also the keys of the bet markers.
enum class FramePlace { left, top, right, middle };
inline constexpr std::array<FramePlace, 4> kFramePlaces{FramePlace::left, FramePlace::top, FramePlace::right,
                                                       FramePlace::middle};
platform::Vec3 frame_place(FramePlace place);
// The place a frame's local position is exactly at, tested left, top, right, middle.
std::optional<FramePlace> place_of(const platform::Vec3& position);
// Where each colour's frame stands as built (the green arrangement).
FramePlace built_place(board::Seat seat);
inline constexpr platform::Vec2 kTopFrameSize{406, 380};
inline constexpr platform::Vec2 kTopPictureSize{246, 246};
// Frames lower than this are the opponents' (all but the top place).
inline constexpr float kOpponentFrameBelow = 500;

enum class Corner { bottom_left, bottom_right, top_right, top_left };
// The screen places of a corner's panel and of the name shown by it.
platform::Vec3 panel_corner(Corner corner);
platform::Vec3 name_corner(Corner corner);
platform::Vec3 bubble_corner(Corner corner);
// A panel on the left edge is mirrored (horizontal scale -1), so its picture
// sits at the screen's edge; one on the right is not (1).
float panel_scale_x(Corner corner);

// A bubble stands by its colour's panel, over the board's side of it: one by
// a top panel is flipped so its tail points up at the panel, and its sticker
// and phrases are flipped with it, so they read upright in every corner.
platform::Vec3 bubble_turn(Corner corner);

struct SeatLayoutRow {
    std::array<Corner, 4> corners;                 // by seat code
    std::array<float, 4> avatar_panel_turn_y;       // by seat code
};

// The rows for a local colour. Green's corners are the scene as built.
const SeatLayoutRow& seat_layout(board::Seat local);

}  // namespace online
