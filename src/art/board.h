#pragma once
// The board's geometry: the sprite is drawn by it and the game scene places
// its squares by it, so a pawn always stands on the cell drawn under it. The
// board sprite covers the board frame -750..750 on both axes (cells 100 units
// apart, y up), edge to edge, so a board coordinate maps to a pixel of a w × h
// board pixmap as ((x + 750) / 1500 * w, (750 - y) / 1500 * h).
namespace ludo_art {

struct BoardPoint {
    float x = 0, y = 0;
};
// Centre of cell (col, row), col 0..14 left to right, row 0..14 bottom to top.
BoardPoint cell_centre(int col, int row);

}  // namespace ludo_art
