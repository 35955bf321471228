// The board in its five themes, the home triangles and the scene backgrounds.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "art/board.h"
#include "art/drawings.h"
#include "art/kit.h"

namespace ludo_art {
namespace {

// Board

enum class Texture { none, grass, sand, snow, water };

// A theme is plain data handed to the drawing functions. The initialisers in board_themes fill it
// by position, so a field added or moved here must be moved in all five entries too. The tones are
// indexed by colour number, in the same red, green, yellow, blue order as kLayouts.
struct BoardTheme {
    Rgba surface, line, frame, panel, star, star_edge;
    std::array<Tone, 4> tones;
    Texture texture;
    Stops background;  // for the game background of this theme
};

// The table is a function-local static, built on first use, so kSprites can ask for it during
// start-up whatever the order of other globals. The reference stays valid afterwards, which the
// drawers that capture it need. An entry's position decides its sprite names.
const std::array<BoardTheme, 5>& board_themes() {
    static const std::array<BoardTheme, 5> themes{{
        {hex(0xFFFFFF), hex(0xA9B2BF), hex(0x2E3A4B), hex(0xFFFFFF), hex(0xE3E7EE), hex(0x97A1AF), classic_tones(),
         Texture::none, {{0, hex(0x2F8FD8)}, {0.55f, hex(0x1D5FA8)}, {1, hex(0x123B73)}}},
        {hex(0xFBF7E8), hex(0x9C8B63), hex(0x5B3A1E), hex(0xF6EBCF), hex(0xE6DFC4), hex(0x9C8B63),
         {tone(0xC62828, 0xEF6A5A, 0x8E1616), tone(0x2E7D32, 0x66BB6A, 0x1B5E20), tone(0xF9A825, 0xFFD95A, 0xC17900),
          tone(0x1565C0, 0x5E9CE6, 0x0B3F86)},
         Texture::grass, {{0, hex(0x5FAE4E)}, {0.6f, hex(0x2F7A35)}, {1, hex(0x1A4A22)}}},
        {hex(0xFFF6DF), hex(0xC9A46A), hex(0x9A5F2A), hex(0xFCEBC5), hex(0xF1E2BE), hex(0xC9A46A),
         {tone(0xD84315, 0xFF7A4D, 0x9E2B0B), tone(0x689F38, 0x9CCC65, 0x44701F), tone(0xFFB300, 0xFFD54F, 0xC67C00),
          tone(0x0288D1, 0x4FC3F7, 0x01579B)},
         Texture::sand, {{0, hex(0xF6D38E)}, {0.6f, hex(0xDDA35A)}, {1, hex(0xA8672E)}}},
        {hex(0xF7FBFF), hex(0xA9C5DE), hex(0x4E7DAA), hex(0xEEF6FF), hex(0xE4EEF8), hex(0x9DB8D2),
         {tone(0xEF5350, 0xFF8A87, 0xC62828), tone(0x3DAA5C, 0x7FD69A, 0x237A3C), tone(0xFFC82E, 0xFFE17A, 0xD89A00),
          tone(0x3F9BEA, 0x8CC8FA, 0x1C6DBF)},
         Texture::snow, {{0, hex(0xEAF5FF)}, {0.55f, hex(0xB5D5F2)}, {1, hex(0x7EA8D4)}}},
        {hex(0xF2FCFF), hex(0x86C7DA), hex(0x00707D), hex(0xE3F7FB), hex(0xDDF1F7), hex(0x7FBCCF),
         {tone(0xF4511E, 0xFF8A65, 0xBF360C), tone(0x00A86B, 0x4FD1A0, 0x00704A), tone(0xFDC12E, 0xFFE083, 0xD09000),
          tone(0x0A74DA, 0x5AA9F5, 0x064C94)},
         Texture::water, {{0, hex(0x4DD7E6)}, {0.55f, hex(0x0E9BB3)}, {1, hex(0x05566B)}}},
    }};
    return themes;
}

// Board design space: 1500 units, y down; the board frame is y up around the centre.
Vec2 bp(float x, float y) { return {x + 750.0f, 750.0f - y}; }
// Goes through the public cell_centre, so drawn cells and placed pawns share one formula. Cell (0,
// 14) has its centre at (-700, 700) on the board, which bp turns into (50, 50), the top-left cell
// of the picture.
Vec2 cell_c(int col, int row) {
    const BoardPoint p = cell_centre(col, row);
    return bp(p.x, p.y);
}
Box cell_box(int col, int row) { return box_of(cell_c(col, row), 50, 50); }

// Numbered clockwise from up, so that dir_angle gets the angle by multiplying by 90: kLeft gives
// 270. arrow_shape points up at angle 0, so a reordering here would turn every arrow on the board.
enum Dir { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };
float dir_angle(Dir d) { return 90.0f * static_cast<float>(d); }

// Cells count columns 0..14 from the left and rows 0..14 from the bottom. A clockwise quarter turn
// takes cell (c, r) to (r, 14 - c): red's start (1, 8) becomes blue's (8, 13), then yellow's (13,
// 6), then green's (6, 1). The home and entry cells follow the same rule, so a change to one
// colour needs its turned match in the other three.
struct ColourLayout {
    int yard_col, yard_row;    // lower-left cell of the 6 × 6 yard
    int start_col, start_row;  // ring square 0 of the colour's path
    Dir travel;                // direction of travel leaving the start square
    int home_col, home_row;    // first home-column cell
    // One of the two is zero. Five cells from the home cell on make the column: red runs from (1,
    // 7) to (5, 7), and a sixth step would enter the centre square.
    int step_col, step_row;    // towards the centre
    // Lies one step before the first home cell: green's (7, 0) plus its step (0, 1) is (7, 1).
    int entry_col, entry_row;  // ring square where the colour turns into its column
    // draw_yard multiplies by these to place the panel and by their negatives to mirror
    // kYardSpots, so green's pair (-1, -1) leaves the spots as they are listed.
    float sx, sy;              // signs of the yard's corner in the board frame
};
// Travel is clockwise; the layout is the same by quarter turns.
constexpr std::array<ColourLayout, 4> kLayouts{{
    {0, 9, 1, 8, kRight, 1, 7, 1, 0, 0, 7, -1, 1},   // red, top-left
    {0, 0, 6, 1, kUp, 7, 1, 0, 1, 7, 0, -1, -1},     // green, bottom-left
    {9, 0, 13, 6, kLeft, 13, 7, -1, 0, 14, 7, 1, -1},  // yellow, bottom-right
    {9, 9, 8, 13, kDown, 7, 13, 0, -1, 7, 14, 1, 1},   // blue, top-right
}};
// The safe squares eight steps after each start.
constexpr std::array<std::pair<int, int>, 4> kStarCells{{{2, 6}, {6, 12}, {12, 8}, {8, 2}}};

// Yard pawn spots in the board frame for the bottom-left yard; others mirror.
constexpr std::array<Vec2, 4> kYardSpots{{{-365, -370}, {-555, -370}, {-365, -565}, {-555, -565}}};

// The points describe an upward arrow 70 units in size, and k scales both them and the rounding,
// so small arrows keep the same look.
Shape arrow_shape(Vec2 c, float size, float angle_deg) {
    const float k = size / 70.0f;
    std::vector<Vec2> pts{{0, -35}, {31, -2}, {12, -2}, {12, 33}, {-12, 33}, {-12, -2}, {-31, -2}};
    // Scaling and turning happen around the origin before c is added. Adding c first would swing
    // the arrow around the corner of the picture instead of its own middle.
    for (Vec2& p : pts) p = c + rotate(p * k, radians(angle_deg));
    return inflate(polygon(std::move(pts)), 2.5f * k);
}

// Textured fill for a coloured area of a themed board.
Paint themed_fill(const BoardTheme& theme, Tone t, Box area) {
    // The gradient runs from the area's top-left to its bottom-right and restarts for each area.
    // The texture below it uses the absolute position, so its pattern carries on from one cell to
    // the next.
    const Vec2 a{area.x0, area.y0}, b{area.x1, area.y1};
    Paint base = linear(a, b, {{0, lighter(t.base, 0.12f)}, {0.55f, t.base}, {1, darker(t.base, 0.12f)}});
    switch (theme.texture) {
        case Texture::none: return base;
        case Texture::grass:
            // The paint is evaluated after this function has returned, so the lambda holds copies
            // of the gradient and tone. References to these locals would dangle.
            return Paint([base, t](Vec2 p) {
                const float n = fbm(p * 0.035f);
                const float blade = 0.5f + 0.5f * std::sin(p.x * 0.35f + 6.0f * value_noise(p * 0.02f)) ;
                Rgba c = base.at(p);
                // Noise up to 0.4 leaves the gradient untouched; above that the dark patches grow,
                // so that 0.9 mixes in 70 percent of the dark tone.
                c = mix(c, darker(t.dark, 0.1f), clamp01((n - 0.4f) * 1.4f));
                // Scaled by the noise as well, so the light stripes show mostly on the dark
                // patches and stay at a tenth of the mix or less for noise up to 1.
                return mix(c, lighter(t.base, 0.2f), 0.10f * blade * n);
            });
        case Texture::sand:
            return Paint([base](Vec2 p) {
                // Waves run down the board about 126 units apart (2π / 0.05), and the noise bends
                // their phase so that they don't come out as straight bands.
                const float dune = 0.5f + 0.5f * std::sin(p.y * 0.05f + 3.0f * fbm(p * 0.01f));
                // Cutting the scaled position to whole numbers gives all points in a block about
                // 1.4 units wide the same value, which makes visible grains instead of a smooth
                // tint.
                const float grain = hash2(static_cast<int>(p.x * 0.7f), static_cast<int>(p.y * 0.7f));
                Rgba c = base.at(p);
                c = mix(c, lighter(c, 0.3f), 0.18f * dune);
                return mix(c, darker(c, 0.25f), 0.12f * grain);
            });
        case Texture::snow:
            return Paint([base](Vec2 p) {
                const float frost = fbm(p * 0.02f);
                // Frost below 0.45 adds nothing and above 0.8 adds the full 22 percent of white,
                // so the snow shows soft-edged patches rather than an even haze.
                return mix(base.at(p), kWhite, 0.22f * smoothstep(0.45f, 0.8f, frost));
            });
        case Texture::water:
            return Paint([base](Vec2 p) {
                // The product of the two sines lies between -1 and 1. The smoothstep on the next
                // line drops everything below 0.35, troughs included, and leaves only the crests
                // as pale glints.
                const float wave = std::sin(p.x * 0.045f + 4.0f * std::sin(p.y * 0.02f)) * std::sin(p.y * 0.06f);
                return mix(base.at(p), kWhite, 0.12f * smoothstep(0.35f, 0.9f, wave));
            });
    }
    // Each named texture has returned by now; this gives the plain gradient for a value outside
    // the enum.
    return base;
}

// Shared by the board's centre and the separate home pictures, so both show the same triangle. The
// colour must be 0..3, as it indexes the theme's tones.
void draw_centre_triangle(Canvas& c, const BoardTheme& theme, int colour) {
    // Triangle with its base on the centre square's edge next to the colour's
    // home column and its apex at the centre, where the pawns arrive.
    const Vec2 centre = bp(0, 0);
    std::array<Vec2, 2> base;
    // The corners are those of the 3 × 3 centre square, 150 units from the middle. Red takes the
    // left edge because its home column arrives from the left along row 7.
    switch (colour) {
        case kRed: base = {bp(-150, 150), bp(-150, -150)}; break;
        case kGreen: base = {bp(-150, -150), bp(150, -150)}; break;
        case kYellow: base = {bp(150, -150), bp(150, 150)}; break;
        default: base = {bp(150, 150), bp(-150, 150)}; break;
    }
    const Tone& t = theme.tones[static_cast<std::size_t>(colour)];
    const Vec2 mid = (base[0] + base[1]) * 0.5f;
    c.fill(polygon({base[0], base[1], centre}), linear(mid, centre, {{0, t.base}, {1, lighter(t.base, 0.35f)}}));
    // A faint inner facet gives the centre a pyramid look.
    const Vec2 inner0 = base[0] + (centre - base[0]) * 0.35f, inner1 = base[1] + (centre - base[1]) * 0.35f;
    // Both base corners have moved 35 percent of the way to the centre while the apex stays: red's
    // (-150, 150) becomes (-97.5, 97.5).
    c.fill(polygon({inner0, inner1, centre}), alpha(kWhite, 0.12f));
}

// The white ridges come after the triangles, because they run along the triangles' shared edges
// and cover the joins. The emblem goes on top, where all four tips meet.
void draw_centre(Canvas& c, const BoardTheme& theme, bool emblem) {
    for (int colour = 0; colour < 4; ++colour) draw_centre_triangle(c, theme, colour);
    const Vec2 centre = bp(0, 0);
    for (Vec2 corner : {bp(-150, -150), bp(150, -150), bp(150, 150), bp(-150, 150)}) {
        c.fill(capsule(corner, centre, 2.5f), alpha(kWhite, 0.85f));
    }
    if (emblem) {
        c.shadow(circle(centre, 46), {0, 5}, 8, alpha(kBlack, 0.3f));
        c.fill(circle(centre, 46), radial(centre + Vec2{-12, -14}, 60, {{0, kWhite}, {1, hex(0xE3E8EF)}}));
        c.fill(outline(circle(centre, 46), 3), theme.frame);
        c.fill(inflate(star(centre + Vec2{0, 2}, 30, 13), 2), gold_paint(centre.y - 30, centre.y + 30));
        c.fill(outline(inflate(star(centre + Vec2{0, 2}, 30, 13), 2), 1.5f), kGoldEdge);
    }
}

// The overlap of two circles of radius size whose centres lie 1.2 sizes apart. That makes a
// pointed lens 1.6 sizes long and 0.4 thick, so size 20 gives a leaf of 32 × 8.
Shape leaf(Vec2 c, float size, float angle_deg) {
    const Shape blade = intersect_of(circle(c + Vec2{0, -size * 0.6f}, size), circle(c + Vec2{0, size * 0.6f}, size));
    return rotated(blade, c, angle_deg);
}

Shape snowflake(Vec2 c, float r) {
    Shape flake = capsule(c + Vec2{0, -r}, c + Vec2{0, r}, r * 0.09f);
    // Each bar crosses the whole flake, so the first one and two more, at 60 and 120 degrees, make
    // six arms.
    for (int i = 1; i < 3; ++i) flake = unite(flake, rotated(capsule(c + Vec2{0, -r}, c + Vec2{0, r}, r * 0.09f), c, 60.0f * static_cast<float>(i)));
    for (int i = 0; i < 6; ++i) {
        const Vec2 tip = c + rotate({0, -r * 0.62f}, radians(60.0f * static_cast<float>(i)));
        const Vec2 out = c + rotate({0, -r * 0.9f}, radians(60.0f * static_cast<float>(i)));
        // out - tip points along the arm and is 0.28 r long. Turning it 40 degrees to either side
        // gives the two barbs of the arm.
        const Vec2 side = rotate(out - tip, radians(40));
        const Vec2 side2 = rotate(out - tip, radians(-40));
        flake = unite(flake, unite(capsule(tip, tip + side, r * 0.07f), capsule(tip, tip + side2, r * 0.07f)));
    }
    return flake;
}

// Small motifs scattered over a yard: they tell the themes apart at a glance.
void decorate_yard(Canvas& c, const BoardTheme& theme, const Tone& t, Box area, std::uint32_t seed) {
    // Every position and size is drawn from this one seeded sequence, so an extra or moved draw
    // shifts all the motifs after it.
    Scatter rng(seed);
    const auto spot = [&] { return Vec2{rng.range(area.x0 + 20, area.x1 - 20), rng.range(area.y0 + 20, area.y1 - 20)}; };
    switch (theme.texture) {
        case Texture::none: break;
        case Texture::grass:
            for (int i = 0; i < 26; ++i) {
                const Vec2 p = spot();
                c.fill(leaf(p, rng.range(16, 28), rng.range(0, 360)), alpha(i % 2 ? darker(t.dark, 0.2f) : lighter(t.base, 0.35f), 0.35f));
            }
            break;
        case Texture::sand:
            for (int i = 0; i < 40; ++i) c.fill(ellipse(spot(), rng.range(3, 8), rng.range(2, 5)), alpha(darker(t.dark, 0.2f), 0.25f));
            for (int i = 0; i < 5; ++i) {
                // Five ripples 110 units apart, at 60 to 500 units down the 600-unit yard. Each
                // arc's centre lies far below it, so only a shallow crest shows.
                const float y = area.y0 + 60 + 110.0f * static_cast<float>(i);
                c.fill(arc({area.x0 + 300, y + 420}, 440, 235, 305, 4), alpha(lighter(t.base, 0.5f), 0.25f));
            }
            break;
        case Texture::snow:
            for (int i = 0; i < 16; ++i) c.fill(snowflake(spot(), rng.range(14, 30)), alpha(kWhite, 0.55f));
            break;
        case Texture::water:
            for (int i = 0; i < 30; ++i) {
                const float r = rng.range(5, 18);
                const Vec2 p = spot();
                // The added unit keeps the rim of small bubbles visible: radius 5 gets a width of
                // 1.6, radius 18 about 3.2.
                c.fill(outline(circle(p, r), r * 0.12f + 1), alpha(kWhite, 0.45f));
                c.fill(circle(p + Vec2{-r * 0.35f, -r * 0.35f}, r * 0.2f), alpha(kWhite, 0.5f));
            }
            break;
    }
}

void draw_yard(Canvas& c, const BoardTheme& theme, int colour) {
    const ColourLayout& l = kLayouts[static_cast<std::size_t>(colour)];
    const Tone& t = theme.tones[static_cast<std::size_t>(colour)];
    // Rows count upwards while the picture's y grows downwards, so the top-left corner comes from
    // the yard's highest row and the bottom-right from its lowest. Red's rows 9..14 give the box
    // from (0, 0) to (600, 600).
    const Box area{cell_box(l.yard_col, l.yard_row + 5).x0, cell_box(l.yard_col, l.yard_row + 5).y0,
                   cell_box(l.yard_col + 5, l.yard_row).x1, cell_box(l.yard_col + 5, l.yard_row).y1};
    c.fill(rect(area), themed_fill(theme, t, area));
    // The multiplier gives each colour its own seed (13, 990, 1967, 2944), so the four yards don't
    // repeat one pattern.
    decorate_yard(c, theme, t, area, static_cast<std::uint32_t>(colour) * 977u + 13u);
    // Soft light across the yard, as if lit from the top-left.
    c.fill(rect(area), radial({area.x0 + 120, area.y0 + 100}, 520, {{0, alpha(kWhite, 0.18f)}, {1, alpha(kWhite, 0)}}));

    // The mean of the four kYardSpots, (-460, -467.5), carried into this yard's corner. If the
    // spots move, these numbers must follow or the pawns sit off-centre on the panel.
    const Vec2 spot_centre = bp(460.0f * l.sx, 467.5f * l.sy);
    const Box panel = box_of(spot_centre, 222, 222);
    c.shadow(rrect(panel, 46), {0, 10}, 16, alpha(darker(t.dark, 0.5f), 0.45f));
    c.fill(rrect(panel, 46), vertical(panel.y0, panel.y1, theme.panel, darker(theme.panel, 0.07f)));
    // Inset by 5 with the corner radius reduced by 5 as well, so the line keeps an even distance
    // from the panel's rounded edge.
    c.fill(outline(rrect(panel.grow(-5), 41), 2.5f), alpha(t.base, 0.25f));
    for (Vec2 spot : kYardSpots) {
        // For red the factors are 1 and -1, so the first spot (-365, -370) becomes (-365, 370) on
        // the board and (385, 380) in the picture.
        const Vec2 p = bp(spot.x * -l.sx, spot.y * -l.sy);
        c.fill(circle(p, 64), alpha(darker(t.dark, 0.2f), 0.9f));
        c.fill(circle(p, 57), radial(p + Vec2{0, 18}, 80, {{0, lighter(t.base, 0.25f)}, {0.7f, t.base}, {1, t.dark}}));
        // Recess: the top inner edge is in shade.
        c.fill(subtract(circle(p, 57), circle(p + Vec2{0, 10}, 57)), alpha(darker(t.dark, 0.3f), 0.5f), 1, 3);
        c.fill(arc(p, 50, 40, 140, 2.0f), alpha(kWhite, 0.22f));
    }
}

// The layers build upwards: line colour, plain track cells, coloured cells with their arrows,
// stars, yards, centre. Coloured cells are painted over plain ones, so the track loop has to come
// first.
void draw_board(Canvas& c, const BoardTheme& theme) {
    const Box board{0, 0, 1500, 1500};
    c.clipped(rrect(board, 22), [&] {
        c.fill(rect(board), theme.line);
        // Track cells: the arms are filled with the line colour, each cell
        // inset, so the grid lines come out even at every size.
        const auto in_arm = [](int col, int row) {
            // Rows 6..8 are left out here and columns 6..8 below, so the centre square belongs to
            // neither arm. Together they give 72 track cells.
            const bool vertical_arm = col >= 6 && col <= 8 && (row <= 5 || row >= 9);
            const bool horizontal_arm = row >= 6 && row <= 8 && (col <= 5 || col >= 9);
            return vertical_arm || horizontal_arm;
        };
        for (int col = 0; col < 15; ++col) {
            for (int row = 0; row < 15; ++row) {
                if (in_arm(col, row)) c.fill(rect(cell_box(col, row).grow(-2.5f)), theme.surface);
            }
        }
        for (int colour = 0; colour < 4; ++colour) {
            const ColourLayout& l = kLayouts[static_cast<std::size_t>(colour)];
            const Tone& t = theme.tones[static_cast<std::size_t>(colour)];
            for (int i = 0; i < 5; ++i) {
                const Box cell = cell_box(l.home_col + l.step_col * i, l.home_row + l.step_row * i).grow(-2.5f);
                c.fill(rect(cell), themed_fill(theme, t, cell));
                c.fill(rect(cell), linear({cell.x0, cell.y0}, {cell.x1, cell.y1},
                                          {{0, alpha(kWhite, 0.22f)}, {0.5f, alpha(kWhite, 0)}}));
            }
            const Box start = cell_box(l.start_col, l.start_row).grow(-2.5f);
            c.fill(rect(start), themed_fill(theme, t, start));
            c.fill(rect(start), linear({start.x0, start.y0}, {start.x1, start.y1},
                                       {{0, alpha(kWhite, 0.25f)}, {0.5f, alpha(kWhite, 0)}}));
            const Vec2 sc = cell_c(l.start_col, l.start_row);
            const Shape start_arrow = arrow_shape(sc, 62, dir_angle(l.travel));
            c.shadow(start_arrow, {0, 3}, 3, alpha(t.dark, 0.6f));
            c.fill(start_arrow, kWhite);
            // The turn into the home column is marked in the colour's tone.
            const Dir into_home = l.step_row > 0 ? kUp : l.step_row < 0 ? kDown : l.step_col > 0 ? kRight : kLeft;
            // The arrow stands on the ring square before the column, not in it, and points along
            // the colour's step: red's (1, 0) gives kRight.
            const Shape entry_arrow = arrow_shape(cell_c(l.entry_col, l.entry_row), 54, dir_angle(into_home));
            c.fill(entry_arrow, alpha(t.base, 0.9f));
        }
        // Red's star is (6, 12): four squares right from its start (1, 8) to (5, 8), then round
        // the corner and up from (6, 9) to (6, 12).
        for (auto [col, row] : kStarCells) {
            const Shape s = inflate(star(cell_c(col, row) + Vec2{0, 2}, 33, 14), 3);
            c.fill(s, radial(cell_c(col, row) + Vec2{-8, -10}, 40, {{0, lighter(theme.star, 0.6f)}, {1, theme.star}}));
            c.fill(outline(s, 2.2f), theme.star_edge);
        }
        for (int colour = 0; colour < 4; ++colour) draw_yard(c, theme, colour);
        // Yards and the centre sit on the line colour, which frames them.
        for (int colour = 0; colour < 4; ++colour) {
            const ColourLayout& l = kLayouts[static_cast<std::size_t>(colour)];
            const Box area{cell_box(l.yard_col, l.yard_row + 5).x0, cell_box(l.yard_col, l.yard_row + 5).y0,
                           cell_box(l.yard_col + 5, l.yard_row).x1, cell_box(l.yard_col + 5, l.yard_row).y1};
            c.fill(outline(rect(area.grow(-1.5f)), 1.5f), alpha(theme.line, 0.8f));
        }
        // No emblem here, because draw_board_centre draws it into the separate centre picture that
        // lies on top.
        draw_centre(c, theme, false);
    });
    // Drawn after the clipped part, so the frame covers the cut edge of the rounded corners.
    c.fill(outline(rrect(board.grow(-6), 16), 6), theme.frame);
    c.fill(outline(rrect(board.grow(-13), 10), 1.5f), alpha(kWhite, 0.35f));
}

// The centre picture alone (3 × 3 cells), laid over the board's centre.
void draw_board_centre(Canvas& c, const BoardTheme& theme) {
    // The centre square spans 600..900 in board units. The shift moves it to 0..300, the size
    // kSprites gives this picture.
    c.with(Xform::translate({-600, -600}), [&] { draw_centre(c, theme, true); });
}

// One colour's home triangle, in its place within the 3 × 3 centre square, so
// all four images can sit over the board's centre at the same spot.
void draw_home(Canvas& c, int colour) {
    // The home pictures take the classic tones whichever board theme is in use.
    const BoardTheme& theme = board_themes()[0];
    c.with(Xform::translate({-600, -600}), [&] {
        draw_centre_triangle(c, theme, colour);
        const Tone& t = theme.tones[static_cast<std::size_t>(colour)];
        std::array<Vec2, 3> tri;
        // These corners repeat the ones in draw_centre_triangle and must change with them, or the
        // outline would leave its triangle.
        switch (colour) {
            case kRed: tri = {bp(-150, 150), bp(-150, -150), bp(0, 0)}; break;
            case kGreen: tri = {bp(-150, -150), bp(150, -150), bp(0, 0)}; break;
            case kYellow: tri = {bp(150, -150), bp(150, 150), bp(0, 0)}; break;
            default: tri = {bp(150, 150), bp(-150, 150), bp(0, 0)}; break;
        }
        c.fill(outline(polygon({tri[0], tri[1], tri[2]}), 2.5f), alpha(t.dark, 0.6f));
    });
}

// ---------------------------------------------------------------------------

void draw_background(Canvas& c, float w, float h, const Stops& stops, std::uint32_t seed, bool rays) {
    // The rectangle reaches one unit past each side, so that its own edge falls outside the
    // picture.
    c.fill(rect({-1, -1, w + 1, h + 1}), radial({w * 0.5f, h * 0.32f}, std::max(w, h) * 0.85f, stops));
    const Vec2 focus{w * 0.5f, h * 0.32f};
    if (rays) {
        // Steps by two over sixteen wedges of 22.5 degrees, which leaves eight rays with equal
        // gaps between them.
        for (int i = 0; i < 16; i += 2) {
            const float a0 = radians(22.5f * static_cast<float>(i)), a1 = radians(22.5f * static_cast<float>(i + 1));
            const float far = std::max(w, h) * 1.5f;
            c.fill(polygon({focus, focus + Vec2{std::cos(a0), std::sin(a0)} * far, focus + Vec2{std::cos(a1), std::sin(a1)} * far}),
                   radial(focus, far * 0.6f, {{0, alpha(kWhite, 0.10f)}, {1, alpha(kWhite, 0)}}));
        }
    }
    Scatter rng(seed);
    // Grows with the area, so the dots stay equally dense at different sizes: 90 × 160 gives 16 +
    // 6 = 22.
    const int count = static_cast<int>(w * h / 900.0f) + 6;
    for (int i = 0; i < count; ++i) {
        const Vec2 p{rng.range(0, w), rng.range(0, h)};
        const float r = rng.range(3, 14);
        c.fill(circle(p, r), alpha(kWhite, rng.range(0.03f, 0.09f)), 1, r * 0.4f);
    }
    // Drawn last, so the darkening towards the edges also falls on the rays and dots; it starts at
    // 60 percent of the radius.
    c.fill(rect({-1, -1, w + 1, h + 1}), radial({w * 0.5f, h * 0.5f}, std::max(w, h) * 0.75f,
                                                {{0.6f, alpha(kBlack, 0)}, {1, alpha(kBlack, 0.25f)}}));
}


// The drawers keep a reference to the themes table after this lambda has ended, which works
// because that table is static.
const SpriteSet kSprites([] {
    const auto& themes = board_themes();
    fixed("board", 1, [&themes](Canvas& c) { draw_board(c, themes[0]); }, 1500);
    fixed("board_center", 1, [&themes](Canvas& c) { draw_board_centre(c, themes[0]); }, 300);
    // Starts at 1 because the first theme has the names without a suffix. The suffix is the index
    // plus one, so entry 1 becomes board_theme2.
    for (std::size_t i = 1; i < themes.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        fixed("board_theme" + n, 1, [&themes, i](Canvas& c) { draw_board(c, themes[i]); }, 1500);
        fixed("board_center_theme" + n, 1, [&themes, i](Canvas& c) { draw_board_centre(c, themes[i]); }, 300);
        stretch("bg_game_theme" + n, 9.0f / 16.0f, [&themes, i](Canvas& c, float w, float h) {
            draw_background(c, w, h, themes[i].background, 40 + static_cast<std::uint32_t>(i), false);
        });
    }
    for (int colour = 0; colour < 4; ++colour) {
        fixed(std::string("home_") + kColourNames[static_cast<std::size_t>(colour)], 1, [colour](Canvas& c) { draw_home(c, colour); }, 300);
    }
    stretch("bg_menu", 9.0f / 16.0f, [](Canvas& c, float w, float h) {
        draw_background(c, w, h, {{0, hex(0x5FB4FF)}, {0.45f, hex(0x2563C9)}, {1, hex(0x1A2A78)}}, 11, true);
    });
    stretch("bg_game", 9.0f / 16.0f, [&themes](Canvas& c, float w, float h) { draw_background(c, w, h, themes[0].background, 40, false); });
});

}  // namespace
// The middle cell (7, 7) gives (0, 0), and the corners (0, 0) and (14, 14) give -700 and 700 on
// both axes. Nothing checks the range: a column of 15 gives a point off the board.
BoardPoint cell_centre(int col, int row) {
    return {-700.0f + 100.0f * static_cast<float>(col), -700.0f + 100.0f * static_cast<float>(row)};
}

// Draws in the full 1500-unit board space, so the caller has to scale its canvas to that.
void draw_classic_board(Canvas& c) { draw_board(c, board_themes()[0]); }

}  // namespace ludo_art
