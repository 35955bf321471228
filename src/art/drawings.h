#pragma once
// Pictures one sprite file borrows from another (the logo shows a board, pawns,
// a die, a crown and stars). Each draws into the design box of its own sprite.
#include "art/kit.h"

namespace ludo_art {

void draw_classic_board(Canvas& c);         // 1500 × 1500
void draw_pawn_picture(Canvas& c, const Tone& t);  // 100 × 120
void draw_white_die(Canvas& c, int face);   // 100 × 100
void draw_crown_picture(Canvas& c);         // 100 × 80
void draw_star_picture(Canvas& c);          // 100 × 100

}  // namespace ludo_art
