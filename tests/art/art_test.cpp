/*
 * Draws sprites into RGBA pixmaps at chosen pixel sizes and judges them by sampling pixels, not by
 * comparing them with stored pictures. Small helpers turn board coordinates into pixels and pixels
 * into a rough hue, and a table of the four player colours drives the board tests. The first tests
 * cover the catalogue: names, odd sizes, repeatability and drawing in bands. The later ones check
 * what the game relies on in the board, pawns, dice and stretchable panels. The thresholds are
 * loose, so shading may change as long as hues, marks and transparency stay clear.
 */
#include "art/board.h"
#include "platform/media/sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace art = platform::art;

namespace {

// Channels are widened to int so that sums such as c.g + 50 cannot wrap at 255. The luminance
// weighs red, green and blue 3:6:1 and stays within 0 to 255; it ignores alpha, so a test that
// cares whether a pixel is visible must look at a as well.
struct Px {
    int r, g, b, a;
    int luminance() const { return (r * 3 + g * 6 + b) / 10; }
};

// Points outside the picture are moved to the nearest edge pixel. The pixmap must not be empty,
// since there would be no pixel to move to. Rows are stored top first, four bytes a pixel: in a
// picture 100 wide, (3, 2) starts at byte (2 * 100 + 3) * 4 = 812.
Px pixel(const art::Pixmap& p, int x, int y) {
    x = std::clamp(x, 0, p.w - 1);
    y = std::clamp(y, 0, p.h - 1);
    const std::uint8_t* q = &p.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(p.w) + static_cast<std::size_t>(x)) * 4];
    return {q[0], q[1], q[2], q[3]};
}

// A point of the board frame (-750..750, y up) on a board pixmap.
Px board_pixel(const art::Pixmap& p, float bx, float by) {
    // The board's y runs up and the pixmap's runs down, hence 750 - by. On a 777 pixel board,
    // (710, 710) lands on pixel (756, 20), near the top right corner. A point right on the frame's
    // far edge comes out one past the last pixel, and pixel() pulls it back.
    return pixel(p, static_cast<int>((bx + 750.0f) / 1500.0f * static_cast<float>(p.w)),
                 static_cast<int>((750.0f - by) / 1500.0f * static_cast<float>(p.h)));
}

enum class Hue { red, green, yellow, blue };
const char* hue_name(Hue h) {
    switch (h) {
        case Hue::red: return "red";
        case Hue::green: return "green";
        case Hue::yellow: return "yellow";
        case Hue::blue: return "blue";
    }
    return "?";
}

// The dominant channel(s) of a player colour, with a clear margin.
bool looks(Px c, Hue h) {
    // Yellow needs red and green both strong and blue well below the weaker of them, so it cannot
    // be told by one leading channel. For example (240, 200, 40) is yellow, as 40 < 200 - 60, and
    // not red, as 240 is not above 200 + 50. Alpha plays no part.
    switch (h) {
        case Hue::red: return c.r > c.g + 50 && c.r > c.b + 50;
        case Hue::green: return c.g > c.r + 25 && c.g > c.b + 25;
        case Hue::yellow: return c.r > 150 && c.g > 110 && c.b < std::min(c.r, c.g) - 60;
        case Hue::blue: return c.b > c.r + 50 && c.b > c.g + 25;
    }
    return false;
}

std::string describe(Px c) {
    return "rgba(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + ")";
}

int visible_pixels(const art::Pixmap& p) {
    int n = 0;
    // Starts at 3 and steps by 4 to visit only the alpha bytes. An alpha of 8 or less counts as
    // invisible.
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) n += p.rgba[i] > 8 ? 1 : 0;
    return n;
}

// What the board tests need to know of one player colour. Cells count columns from the left and
// rows from the bottom, and the centre point is in board units with y up. The yard is given only
// as signs, so one list of points for the top right yard can be mirrored into all four corners.
struct ColourCase {
    Hue hue;
    const char* name;
    float yard_x, yard_y;  // sign of the yard's corner
    int start_col, start_row;
    std::array<std::pair<int, int>, 2> home_cells;  // first and last home-column cell
    float centre_x, centre_y;                         // a point inside the colour's centre triangle
};
// Rows and y both grow upwards: green has its yard at the bottom left, its home column climbs from
// (7, 1) to (7, 5), and its triangle point (0, -115) lies below the board's middle.
const std::array<ColourCase, 4> kColourCases{{
    {Hue::green, "green", -1, -1, 6, 1, {{{7, 1}, {7, 5}}}, 0, -115},
    {Hue::red, "red", -1, 1, 1, 8, {{{1, 7}, {5, 7}}}, -115, 0},
    {Hue::blue, "blue", 1, 1, 8, 13, {{{7, 13}, {7, 9}}}, 0, 115},
    {Hue::yellow, "yellow", 1, -1, 13, 6, {{{13, 7}, {9, 7}}}, 115, 0},
}};

const std::array<const char*, 5> kBoards{"board", "board_theme2", "board_theme3", "board_theme4", "board_theme5"};

}  // namespace

// ---------------------------------------------------------------------------

class EverySprite : public ::testing::TestWithParam<std::string> {};

TEST_P(EverySprite, DrawsSomethingAtSmallMediumAndLargeSizes) {
    const std::string& name = GetParam();
    const art::SpriteInfo info = art::sprite_info(name);
    for (int size : {16, 100, 777}) {
        SCOPED_TRACE(name + " at " + std::to_string(size));
        // The aspect is width over height, so an aspect of 2 at width 16 gives a height of 8. The
        // lower limit of 1 keeps a very wide sprite from rounding to an empty picture.
        const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) / info.aspect)));
        const art::Pixmap p = art::draw_sprite(name, size, h);
        ASSERT_EQ(p.w, size);
        ASSERT_EQ(p.h, h);
        ASSERT_EQ(p.rgba.size(), static_cast<std::size_t>(size) * static_cast<std::size_t>(h) * 4);
        // More than a fiftieth of the pixels must be visible: for a square sprite at 16 pixels
        // that is 256 / 50 = 5, so at least 6.
        EXPECT_GT(visible_pixels(p), size * h / 50) << "nearly blank";
    }
}

// The catalogue itself supplies the cases, so a newly listed sprite is tested without a change
// here. The sprite name becomes the test name, and GoogleTest accepts only unique names made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Art, EverySprite, ::testing::ValuesIn(art::sprite_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(ArtCatalogue, HasEverySpriteTheGameAsksFor) {
    std::vector<std::string> wanted{"board", "board_theme2", "board_theme3", "board_theme4", "board_theme5", "board_center",
                                    "pawn_highlight", "turn_ring", "crown", "star", "coin", "trophy", "button_green",
                                    "button_blue", "button_red", "button_yellow", "button_grey", "button_round", "popup",
                                    "bg_menu", "bg_game", "logo", "icon_sound", "icon_music", "icon_vibrate", "icon_settings",
                                    "icon_back", "icon_close", "check", "cup", "ball", "gift", "podium", "white"};
    for (const char* colour : {"red", "green", "yellow", "blue"}) {
        for (const char* family : {"pawn_", "home_", "panel_"}) wanted.push_back(std::string(family) + colour);
    }
    for (int i = 1; i <= 6; ++i) wanted.push_back("dice_" + std::to_string(i));
    for (int i = 1; i <= 4; ++i) wanted.push_back("dice_roll_" + std::to_string(i));
    for (int i = 1; i <= 8; ++i) wanted.push_back("avatar_" + std::to_string(i));
    for (const char* code : {"in", "us", "gb", "de", "fr", "es", "sa", "pk", "cn", "ru", "br", "id", "tr", "bd", "it"}) {
        wanted.push_back(std::string("flag_") + code);
    }
    const std::vector<std::string> names = art::sprite_names();
    const std::set<std::string> listed(names.begin(), names.end());
    // The set drops repeats, so a smaller set than list means a name occurs twice.
    EXPECT_EQ(listed.size(), names.size()) << "a name is listed twice";
    // Both ways of asking must agree on each wanted name. Sprites beyond the wanted ones are
    // allowed; only a missing one fails.
    for (const std::string& name : wanted) {
        EXPECT_TRUE(art::has_sprite(name)) << name;
        EXPECT_TRUE(listed.count(name)) << name << " missing from sprite_names()";
    }
}

TEST(ArtCatalogue, NoTwoArtFilesDrawTheSameSprite) {
    EXPECT_TRUE(art::duplicate_sprite_names().empty()) << "registered twice: " << ::testing::PrintToString(art::duplicate_sprite_names());
}

TEST(ArtCatalogue, AnUnknownNameGivesACheckerAndALogLine) {
    // The log is shared by the whole process; clearing it first makes sure the line found below
    // was written by this test.
    platform::EventLog::instance().clear();
    EXPECT_FALSE(art::has_sprite("no_such_sprite"));
    const art::Pixmap p = art::draw_sprite("no_such_sprite", 64, 48);
    ASSERT_EQ(p.w, 64);
    ASSERT_EQ(p.h, 48);
    // The checker is magenta and black, so red alone, 255 against 0, tells two cells apart. Nine
    // pixels to the right is far enough to be in the next cell.
    const Px a = pixel(p, 0, 0), b = pixel(p, 9, 0);
    EXPECT_EQ(a.a, 255);
    EXPECT_TRUE((a.r == 255 && a.g == 0 && a.b == 255) || (a.r == 0 && a.g == 0 && a.b == 0)) << describe(a);
    EXPECT_NE(a.r, b.r) << "neighbouring checker cells differ";
    bool logged = false;
    for (const auto& entry : platform::EventLog::instance().snapshot()) {
        logged |= entry.kind == platform::LogKind::error && entry.text.find("no_such_sprite") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

TEST(ArtCatalogue, BadSizesNeverCrash) {
    // A zero or negative side gives an empty pixmap, whichever side it is and whether or not the
    // name is known.
    EXPECT_EQ(art::draw_sprite("pawn_red", 0, 10).rgba.size(), 0u);
    EXPECT_EQ(art::draw_sprite("pawn_red", 10, -3).rgba.size(), 0u);
    EXPECT_EQ(art::draw_sprite("", 0, 0).rgba.size(), 0u);
    // Each side is limited on its own: the width is cut to kMaxSide while the height stays 2, so
    // the shape is not kept.
    const art::Pixmap huge = art::draw_sprite("white", art::kMaxSide + 500, 2);
    EXPECT_EQ(huge.w, art::kMaxSide);
    EXPECT_EQ(huge.h, 2);
    const art::Pixmap one = art::draw_sprite("board", 1, 1);
    EXPECT_EQ(one.rgba.size(), 4u);
}

TEST(ArtCatalogue, DrawingIsDeterministic) {
    // Big fills are split across threads; the pixels must not depend on it.
    EXPECT_EQ(art::draw_sprite("board_theme3", 600, 600).rgba, art::draw_sprite("board_theme3", 600, 600).rgba);
    EXPECT_EQ(art::draw_sprite("dice_roll_2", 200, 200).rgba, art::draw_sprite("dice_roll_2", 200, 200).rgba);
}

TEST(ArtCatalogue, BandsPutTogetherGiveTheWholePicture) {
    // The window draws a big picture in bands side by side: the bands must
    // join without a seam, stretchable or not, a die's motion blur (drawings
    // of its own averaged) and an unknown name's checker included.
    for (auto [name, w, h] : {std::tuple{"bg_menu", 270, 600}, std::tuple{"popup", 245, 410},
                              std::tuple{"button_grey", 390, 130}, std::tuple{"dice_roll_2", 120, 160},
                              std::tuple{"logo", 300, 190}, std::tuple{"board_theme2", 260, 260},
                              std::tuple{"no such sprite", 40, 30}}) {
        SCOPED_TRACE(name);
        const art::Pixmap whole = art::draw_sprite(name, w, h);
        std::vector<std::uint8_t> joined;
        // Most of these heights are no multiple of 77, so the last band is shorter: 600 rows make
        // seven bands of 77 and one of 61. The 30-row checker fits in a single band.
        for (int row = 0; row < h; row += 77) {
            const art::Pixmap band = art::draw_sprite_rows(name, w, h, row, std::min(77, h - row));
            EXPECT_EQ(band.w, w);
            EXPECT_EQ(band.h, std::min(77, h - row));
            // Bands can simply be appended because each holds full-width rows without padding, in
            // the same top-to-bottom order as the whole picture.
            joined.insert(joined.end(), band.rgba.begin(), band.rgba.end());
        }
        EXPECT_EQ(joined, whole.rgba);
    }
    // Rows outside the picture give an empty band.
    EXPECT_EQ(art::draw_sprite_rows("popup", 100, 80, 80, 10).h, 0);
}

// ---------------------------------------------------------------------------

TEST(Board, YardsSitInTheirCornersOnEveryTheme) {
    for (const char* board : kBoards) {
        const art::Pixmap p = art::draw_sprite(board, 777, 777);
        for (const ColourCase& c : kColourCases) {
            // The coloured margins outside and inside the yard's white panel.
            for (auto [x, y] : {std::pair{710.0f, 460.0f}, std::pair{195.0f, 195.0f}, std::pair{460.0f, 710.0f}}) {
                // The signs mirror the point into the colour's own corner: for red (-1, 1), the
                // point (710, 460) becomes (-710, 460), on the left and above the middle.
                const Px px = board_pixel(p, c.yard_x * x, c.yard_y * y);
                EXPECT_TRUE(looks(px, c.hue)) << board << ": " << c.name << " yard at (" << c.yard_x * x << ", " << c.yard_y * y
                                              << ") is " << describe(px);
            }
            // The panel between the pawn spots is light (white or the theme's cream).
            const Px panel = board_pixel(p, c.yard_x * 460, c.yard_y * 467);
            EXPECT_GT(panel.luminance(), 215) << board << ": " << c.name << " panel " << describe(panel);
            // Brightness alone would let a pale tint of the player's colour through, so the panel
            // must also fail the hue check.
            EXPECT_FALSE(looks(panel, c.hue)) << board << ": " << c.name << " panel " << describe(panel);
            // And each pawn spot carries the colour.
            for (auto [x, y] : {std::pair{365.0f, 370.0f}, std::pair{555.0f, 565.0f}, std::pair{365.0f, 565.0f}, std::pair{555.0f, 370.0f}}) {
                const Px spot = board_pixel(p, c.yard_x * x, c.yard_y * y);
                EXPECT_TRUE(looks(spot, c.hue)) << board << ": " << c.name << " spot " << describe(spot);
            }
        }
    }
}

TEST(Board, StartSquaresHomeColumnsAndCentreCarryTheirColour) {
    for (const char* board : kBoards) {
        const art::Pixmap p = art::draw_sprite(board, 777, 777);
        for (const ColourCase& c : kColourCases) {
            const ludo_art::BoardPoint s = ludo_art::cell_centre(c.start_col, c.start_row);
            // A cell is 100 units wide (1500 / 15), so these points lie 12 units inside the edges
            // of the start square. Sampling near the corners keeps a mark in the middle of the
            // square from deciding the result.
            for (auto [dx, dy] : {std::pair{38.0f, 38.0f}, std::pair{-38.0f, 38.0f}, std::pair{38.0f, -38.0f}, std::pair{-38.0f, -38.0f}}) {
                const Px px = board_pixel(p, s.x + dx, s.y + dy);
                EXPECT_TRUE(looks(px, c.hue)) << board << ": " << c.name << " start square " << describe(px);
            }
            for (auto [col, row] : c.home_cells) {
                const ludo_art::BoardPoint h = ludo_art::cell_centre(col, row);
                const Px px = board_pixel(p, h.x, h.y);
                EXPECT_TRUE(looks(px, c.hue)) << board << ": " << c.name << " home cell (" << col << "," << row << ") " << describe(px);
            }
            // The 3 × 3 centre reaches 150 units from the middle, so a point 115 out lies in the
            // broad outer part of its triangle, away from the tip where all four colours meet.
            const Px centre = board_pixel(p, c.centre_x, c.centre_y);
            EXPECT_TRUE(looks(centre, c.hue)) << board << ": " << c.name << " centre triangle " << describe(centre);
        }
    }
}

TEST(Board, RingSquaresAreMarkedOnlyWhereTheGameNeedsIt) {
    // The 52 ring squares are the arms' cells less the home columns. Starts
    // are coloured; the safe stars and the home-entry arrows are drawn on
    // the plain surface; every other ring square is plain.
    const std::set<std::pair<int, int>> starts{{6, 1}, {1, 8}, {8, 13}, {13, 6}};
    const std::set<std::pair<int, int>> stars{{2, 6}, {6, 12}, {12, 8}, {8, 2}};
    const std::set<std::pair<int, int>> entries{{7, 0}, {0, 7}, {7, 14}, {14, 7}};
    const art::Pixmap p = art::draw_sprite("board", 750, 750);
    int ring = 0;
    for (int col = 0; col < 15; ++col) {
        for (int row = 0; row < 15; ++row) {
            // The arms hold 4 * 3 * 6 = 72 cells and the home columns take 4 * 5 = 20 of them,
            // which leaves 52. The home column test also matches cells in the 3 × 3 centre, but
            // those are no arm cells and are skipped anyway. The outermost cells, such as (7, 0),
            // stay in the ring.
            const bool arm = (col >= 6 && col <= 8 && (row <= 5 || row >= 9)) || (row >= 6 && row <= 8 && (col <= 5 || col >= 9));
            const bool home_column = (col == 7 && row >= 1 && row <= 13) || (row == 7 && col >= 1 && col <= 13);
            if (!arm || home_column || starts.count({col, row})) continue;
            ++ring;
            const ludo_art::BoardPoint c = ludo_art::cell_centre(col, row);
            int darkest = 255;
            // At 750 pixels one pixel is 2 units, so a step of 2 looks at every pixel in this part
            // of the cell. Stopping at 36 of the 50 units to the edge keeps the grid lines out,
            // which would otherwise make every cell look marked.
            for (float dx = -36; dx <= 36; dx += 2) {
                for (float dy = -36; dy <= 36; dy += 2) darkest = std::min(darkest, board_pixel(p, c.x + dx, c.y + dy).luminance());
            }
            // Marks must leave this corner free, so even a starred square shows its surface here.
            // Taking the smallest channel rejects a tint that a brightness test would let by.
            const Px corner = board_pixel(p, c.x + 30, c.y - 30);
            EXPECT_GT(std::min({corner.r, corner.g, corner.b}), 235) << "ring square (" << col << "," << row << ") surface " << describe(corner);
            if (stars.count({col, row}) || entries.count({col, row})) {
                EXPECT_LT(darkest, 215) << "ring square (" << col << "," << row << ") should carry a mark";
            } else {
                EXPECT_GT(darkest, 235) << "ring square (" << col << "," << row << ") should be plain";
            }
        }
    }
    // The four starts were skipped in the loop, so the count there is 48. The sum guards the cell
    // conditions above: a wrong one could leave squares unchecked without any other failure.
    EXPECT_EQ(ring + static_cast<int>(starts.size()), 52);
}

TEST(Board, HomeImagesCoverOnlyTheirOwnTriangle) {
    // All four overlay the 3 × 3 centre at one spot, so each must leave the
    // other three triangles see-through.
    const std::array<std::pair<const char*, std::pair<float, float>>, 4> own{{
        {"home_green", {0.5f, 0.85f}}, {"home_red", {0.15f, 0.5f}}, {"home_blue", {0.5f, 0.15f}}, {"home_yellow", {0.85f, 0.5f}}}};
    for (const auto& [name, at] : own) {
        const art::Pixmap p = art::draw_sprite(name, 300, 300);
        for (const auto& [other, other_at] : own) {
            // These places are fractions of the picture with y down, unlike the board frame:
            // green's 0.85 is row 255 of 300, near the bottom.
            const Px px = pixel(p, static_cast<int>(other_at.first * 300), static_cast<int>(other_at.second * 300));
            // Both names are pointers read from the same array, so comparing the pointers is
            // enough to recognise the same entry.
            if (other == name) {
                EXPECT_EQ(px.a, 255) << name;
            } else {
                EXPECT_EQ(px.a, 0) << name << " covers " << other;
            }
        }
    }
}

// ---------------------------------------------------------------------------

TEST(Pawn, OpaqueInTheMiddleTransparentInTheCornersInItsColour) {
    const std::array<std::pair<const char*, Hue>, 4> pawns{{{"pawn_red", Hue::red}, {"pawn_green", Hue::green},
                                                            {"pawn_yellow", Hue::yellow}, {"pawn_blue", Hue::blue}}};
    for (const auto& [name, hue] : pawns) {
        for (auto [w, h] : {std::pair{100, 120}, std::pair{777, 932}}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(w));
            const art::Pixmap p = art::draw_sprite(name, w, h);
            EXPECT_EQ(pixel(p, w / 2, h / 2).a, 255);
            for (auto [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}}) {
                EXPECT_EQ(pixel(p, x, y).a, 0) << "corner " << x << "," << y;
            }
            // The heights are percentages in whole numbers: for a pawn 120 high the body is
            // sampled at row 86 and the head at row 36.
            const Px body = pixel(p, w / 2, h * 72 / 100);
            const Px head = pixel(p, w / 2, h * 30 / 100);
            EXPECT_TRUE(looks(body, hue)) << hue_name(hue) << " body " << describe(body);
            EXPECT_TRUE(looks(head, hue)) << hue_name(hue) << " head " << describe(head);
        }
    }
}

TEST(Pawn, EdgesAreAntiAliased) {
    const art::Pixmap p = art::draw_sprite("pawn_blue", 100, 120);
    int partial = 0;
    // A hard-edged drawing would have only alpha 0 and 255. Values well between the two show that
    // edge pixels are partly covered.
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) partial += (p.rgba[i] > 20 && p.rgba[i] < 235) ? 1 : 0;
    EXPECT_GT(partial, 100);
}

// On a square of its own colour a pawn stays apart: round its dark edge runs
// a light rim, whatever the colour.
TEST(Pawn, ALightRimRunsRoundItsDarkEdge) {
    for (const char* colour : {"red", "green", "yellow", "blue"}) {
        const art::Pixmap p = art::draw_sprite(std::string("pawn_") + colour, 200, 240);
        // Down the middle from above the head: transparent, then the light rim, then the dark edge.
        int rim = -1, edge = -1;
        // The dark edge is looked for only after a light pixel has been found, so the order from
        // outside to inside is part of the test. If either is missing, edge keeps its -1 and the
        // last check fails, even when rim is -1 too.
        for (int y = 0; y < p.h / 2; ++y) {
            const Px q = pixel(p, p.w / 2, y);
            if (rim < 0 && q.a > 160 && q.luminance() > 200) rim = y;
            if (rim >= 0 && q.a > 200 && q.luminance() < 110) {
                edge = y;
                break;
            }
        }
        EXPECT_GE(rim, 0) << colour << ": no light rim above the head";
        EXPECT_GT(edge, rim) << colour << ": the dark edge comes inside the rim";
    }
}

TEST(Dice, FacesShowTheirPipCount) {
    // Count dark blobs along the pip rows of each face: a cheap way to see
    // that faces are not mixed up.
    for (int face = 1; face <= 6; ++face) {
        const art::Pixmap p = art::draw_sprite("dice_" + std::to_string(face), 200, 200);
        int pips = 0;
        // One flag per pixel, row by row. A pixel is flagged when it joins a blob, so the scan
        // does not count the same pip again.
        std::vector<char> seen(static_cast<std::size_t>(p.w * p.h), 0);
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                const Px c = pixel(p, x, y);
                const bool ink = c.a > 200 && c.luminance() < 110;
                if (!ink || seen[static_cast<std::size_t>(y * p.w + x)]) continue;
                // An ink pixel not yet seen belongs to a new pip. The loop below then spreads from
                // it to all connected ink, with a list of its own instead of recursion, so a large
                // pip cannot exhaust the call stack.
                ++pips;
                std::vector<std::pair<int, int>> todo{{x, y}};
                seen[static_cast<std::size_t>(y * p.w + x)] = 1;
                while (!todo.empty()) {
                    auto [cx, cy] = todo.back();
                    todo.pop_back();
                    // Only the four direct neighbours are followed, so blobs that touch just at a
                    // corner count as two. Pips must therefore be solid, and nothing else on the
                    // face may be as dark as ink.
                    for (auto [nx, ny] : {std::pair{cx + 1, cy}, std::pair{cx - 1, cy}, std::pair{cx, cy + 1}, std::pair{cx, cy - 1}}) {
                        if (nx < 0 || ny < 0 || nx >= p.w || ny >= p.h || seen[static_cast<std::size_t>(ny * p.w + nx)]) continue;
                        const Px n = pixel(p, nx, ny);
                        // This must be the same ink test as in the scan. If it were stricter, the
                        // pixels left over would be counted as further pips.
                        if (n.a > 200 && n.luminance() < 110) {
                            seen[static_cast<std::size_t>(ny * p.w + nx)] = 1;
                            todo.push_back({nx, ny});
                        }
                    }
                }
            }
        }
        EXPECT_EQ(pips, face) << "dice_" << face;
    }
}

TEST(Layout, StretchableSpritesKeepRoundCornersAtAnyAspect) {
    for (const char* name : {"button_green", "panel_red", "popup", "button_grey"}) {
        for (auto [w, h] : {std::pair{600, 120}, std::pair{240, 240}, std::pair{300, 700}}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(w) + "x" + std::to_string(h));
            const art::Pixmap p = art::draw_sprite(name, w, h);
            EXPECT_TRUE(art::sprite_info(name).stretchable);
            // Pixel (1, 1) is just inside the bounding box. The limit of 40 leaves room for a soft
            // edge but not for a square corner.
            EXPECT_LT(pixel(p, 1, 1).a, 40) << "corner not rounded off";
            EXPECT_EQ(pixel(p, w / 2, h / 2).a, 255) << "centre not filled";
        }
    }
}

TEST(Layout, APopupIsOpaqueInsideTheCoreItPromises) {
    // The window leaves out what lies under the core: a see-through pixel
    // there would show a hole.
    const art::SpriteInfo info = art::sprite_info("popup");
    // A negative inset means that nothing is promised, and the sizes below would then have no core
    // to check.
    ASSERT_GE(info.opaque_inset, 0);
    for (auto [w, h] : {std::pair{980, 1640}, std::pair{245, 410}, std::pair{600, 300}, std::pair{120, 900}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const art::Pixmap p = art::draw_sprite("popup", w, h);
        // The inset is in design units and scales with the shorter side. With an inset of 40 and a
        // design height of 400, for instance, a 245 × 410 popup gets 40 * 245 / 400 = 24.5,
        // rounded up to 25 so that a partly covered border pixel is not taken for core.
        const int inset = static_cast<int>(std::ceil(info.opaque_inset * static_cast<float>(std::min(w, h)) / info.design_h));
        int see_through = 0;
        for (int y = inset; y < h - inset; ++y)
            for (int x = inset; x < w - inset; ++x) see_through += pixel(p, x, y).a < 255;
        EXPECT_EQ(see_through, 0);
    }
    EXPECT_LT(art::sprite_info("button_blue").opaque_inset, 0) << "no promise unless made";
    EXPECT_LT(art::sprite_info("logo").opaque_inset, 0);
}

TEST(Layout, APopupDrawnFromItsEdgesIsTheWholePopup) {
    // A popup's alike middle columns are drawn once: the picture must be the
    // one every column drawn gives, at every shape, and in bands too.
    ASSERT_GE(art::sprite_info("popup").uniform_inset, 0);
    for (auto [w, h] : {std::pair{980, 1640}, std::pair{980, 1480}, std::pair{400, 300}, std::pair{700, 160},
                        std::pair{130, 400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // The reference is drawn without the shortcut. Comparing whole buffers demands equal
        // bytes, so a column copied one place off shows up wherever the popup's columns differ.
        const art::Pixmap full = art::draw_sprite_in_full("popup", w, h);
        EXPECT_EQ(art::draw_sprite("popup", w, h).rgba, full.rgba);
        std::vector<std::uint8_t> joined;
        for (int row = 0; row < h; row += 150) {
            const art::Pixmap band = art::draw_sprite_rows("popup", w, h, row, std::min(150, h - row));
            joined.insert(joined.end(), band.rgba.begin(), band.rgba.end());
        }
        EXPECT_EQ(joined, full.rgba);
    }
}

TEST(Layout, FixedAspectSpritesAreCentredInAWiderPixmap) {
    const art::Pixmap p = art::draw_sprite("dice_6", 400, 100);
    EXPECT_FALSE(art::sprite_info("dice_6").stretchable);
    // The height limits a drawing of fixed shape: a 100 pixel square centred in 400 covers columns
    // 150 to 250, so columns 20 and 380 stay empty. If the die were stretched or pushed to one
    // side, one of them would be filled.
    for (int y = 0; y < 100; y += 10) {
        EXPECT_EQ(pixel(p, 20, y).a, 0);
        EXPECT_EQ(pixel(p, 380, y).a, 0);
    }
    EXPECT_EQ(pixel(p, 200, 50).a, 255);
}
