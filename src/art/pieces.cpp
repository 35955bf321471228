// Pawns, dice and the reward pictures (crown, star, coin, trophy).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "art/drawings.h"
#include "art/kit.h"

namespace ludo_art {
namespace {

// Tokens

void draw_pawn(Canvas& c, const Tone& t) {
    // The pawn is built from the ground up: later fills cover earlier ones, so their order is part
    // of the drawing.
    const Rgba edge = darker(t.dark, 0.35f);
    c.shadow(ellipse({50, 108}, 34, 8), {0, 0}, 5, alpha(kBlack, 0.38f));
    // The rectangle joins the foot's lower ellipse to the top face drawn at y 94, giving the foot
    // a side wall six units high.
    const Shape base = unite(ellipse({50, 100}, 33, 11), rect({17, 94, 83, 100}));
    const Shape body = inflate(polygon({{31, 96}, {69, 96}, {57.5f, 56}, {42.5f, 56}}), 2);
    const Shape head = circle({50, 36}, 23);
    // Both rims grow from this one union, so no rim line runs between foot, body and head.
    const Shape figure = unite(unite(base, body), head);
    // A light rim outside the dark edge keeps the pawn apart from a square of
    // its own colour (its start square, its home column).
    c.fill(inflate(figure, 5.5f), alpha(kWhite, 0.92f));
    // Covers the inner part of the white shape, leaving a white band 3 units wide (5.5 - 2.5)
    // outside a dark one of 2.5.
    c.fill(inflate(figure, 2.5f), edge);

    // Foot and body share this paint, so their highlights line up at about x 38 (17 + 0.32 * 66).
    const Paint cylinder = linear({17, 0}, {83, 0}, {{0, t.dark}, {0.32f, lighter(t.base, 0.35f)}, {0.55f, t.base}, {1, t.dark}});
    c.fill(base, cylinder);
    c.fill(ellipse({50, 94}, 33, 10.5f), radial({42, 90}, 40, {{0, lighter(t.base, 0.45f)}, {1, t.base}}));
    c.fill(body, cylinder);
    // The collar hides the joint between body and head. It is wider than the figure there and not
    // part of the union, so the rims don't follow it and the thin outline below gives it its edge.
    c.fill(ellipse({50, 58}, 19, 6), linear({31, 0}, {69, 0}, {{0, hex(0xD9DEE6)}, {0.35f, kWhite}, {1, hex(0xBFC6D1)}}));
    c.fill(outline(ellipse({50, 58}, 19, 6), 0.8f), alpha(edge, 0.6f));
    // Painted after the collar, so the head, which reaches down to y 59, sits in front of it.
    c.fill(head, radial({42, 27}, 34, {{0, lighter(t.base, 0.6f)}, {0.45f, t.base}, {1, t.dark}}));
    c.fill(rotated(ellipse({41, 25}, 8, 5), {41, 25}, -35), alpha(kWhite, 0.8f), 1, 1.5f);
    c.fill(circle({61, 47}, 2.2f), alpha(kWhite, 0.35f), 1, 1);
}

void draw_pawn_highlight(Canvas& c) {
    const Vec2 m{50, 50};
    // The fill is fully transparent at the centre and strongest at the rim, so what lies under the
    // middle stays visible.
    c.fill(circle(m, 40), radial(m, 40, {{0, alpha(hex(0xFFE066), 0)}, {0.7f, alpha(hex(0xFFE066), 0.10f)}, {1, alpha(hex(0xFFE066), 0.45f)}}));
    c.fill(outline(circle(m, 40), 5), alpha(hex(0xFFD23F), 0.75f), 1, 6);
    c.fill(outline(circle(m, 40), 3), linear({0, 10}, {0, 90}, {{0, kWhite}, {1, hex(0xFFD23F)}}));
}

void draw_turn_ring(Canvas& c) {
    const Vec2 m{50, 50};
    c.fill(outline(circle(m, 43), 4), alpha(hex(0xFFD54F), 0.7f), 1, 5);
    c.fill(outline(circle(m, 43), 3.5f), linear({10, 10}, {90, 90}, {{0, kWhite}, {0.5f, hex(0xFFE27A)}, {1, hex(0xF3A712)}}));
    for (int i = 0; i < 4; ++i) {
        // The sparkles sit at -60, 30, 120 and 210 degrees, a quarter turn apart. Radius 43 plus
        // their size of 7 just fits the 50 units from centre to edge.
        const float a = radians(-60.0f + 90.0f * static_cast<float>(i));
        const Vec2 p = m + Vec2{std::cos(a), std::sin(a)} * 43;
        c.fill(sparkle(p, 7), kWhite);
    }
}

// The turn timer: a bright band round the avatar, shown by its fill.
void draw_turn_timer(Canvas& c) {
    // The full circle is always drawn here; nothing in the picture depends on the time left.
    const Vec2 m{50, 50};
    c.fill(outline(circle(m, 45), 5), alpha(hex(0x7CFC8A), 0.55f), 1, 4);
    c.fill(outline(circle(m, 45), 4), linear({10, 10}, {90, 90}, {{0, hex(0xB8FFB0)}, {1, hex(0x2FBF4A)}}));
}

// ---------------------------------------------------------------------------
// Dice

constexpr std::array<std::array<int, 9>, 7> kPips{{
    {},
    {0, 0, 0, 0, 1, 0, 0, 0, 0},
    {0, 0, 1, 0, 0, 0, 1, 0, 0},
    {0, 0, 1, 0, 1, 0, 1, 0, 0},
    {1, 0, 1, 0, 0, 0, 1, 0, 1},
    {1, 0, 1, 0, 1, 0, 1, 0, 1},
    {1, 0, 1, 1, 0, 1, 1, 0, 1},
}};

// Both looks below fill this by position, so a new or moved field must be matched in each of them.
struct DieLook {
    Rgba top, bottom, side, pip, pip_rim;
    bool red_one;
};
const DieLook kWhiteDie{hex(0xFFFFFF), hex(0xE2E6EC), hex(0xA9B1BD), hex(0x1F2733), hex(0xC9D0DA), true};
DieLook coloured_die(const Tone& t) { return {lighter(t.base, 0.25f), t.base, t.dark, kWhite, darker(t.dark, 0.2f), false}; }

// The face indexes kPips unchecked and must be 0 to 6; 0 has no pips and gives a blank die.
void draw_die(Canvas& c, int face, const DieLook& look, bool shadow = true) {
    const Box top{6, 4, 94, 90};
    if (shadow) c.shadow(rrect({8, 12, 96, 98}, 20), {0, 0}, 6, alpha(kBlack, 0.32f));
    // The side slab ends at y 96 and the top face at 90, so a 6-unit strip stays visible below as
    // the die's thickness.
    c.fill(rrect({6, 8, 94, 96}, 20), look.side);
    c.fill(rrect(top, 20), vertical(top.y0, top.y1, look.top, look.bottom));
    c.fill(outline(rrect(top.grow(-3), 17), 1.4f), linear({0, 6}, {0, 60}, {{0, alpha(kWhite, 0.95f)}, {1, alpha(kWhite, 0)}}));
    // The pip grid is centred on the top face, not on the design box: its middle is (4 + 90) / 2 =
    // 47.
    const float cx = 50, cy = 47, dx = 24, dy = 23;
    // Only a one on a look that asks for it gets the larger red pip; coloured dice keep the normal
    // size and colour.
    const bool big_one = face == 1 && look.red_one;
    for (int i = 0; i < 9; ++i) {
        if (!kPips[static_cast<std::size_t>(face)][static_cast<std::size_t>(i)]) continue;
        // Cells run row by row: i = 5 gives column 1 and row 0, so the pip lands at (74, 47), the
        // right end of the middle row.
        const Vec2 p{cx + dx * static_cast<float>(i % 3 - 1), cy + dy * static_cast<float>(i / 3 - 1)};
        const float r = big_one ? 12.5f : 8.5f;
        const Rgba pip = big_one ? hex(0xE0282E) : look.pip;
        // The rim disc is 1.2 lower and 0.8 larger than the pip drawn over it, so it shows as a
        // lip 2 units deep at the bottom and not at all at the top.
        c.fill(circle(p + Vec2{0, 1.2f}, r), look.pip_rim);
        c.fill(circle(p, r - 0.8f), radial(p + Vec2{-2, -3}, r * 1.4f, {{0, lighter(pip, 0.25f)}, {1, darker(pip, 0.15f)}}));
        c.fill(circle(p + Vec2{-r * 0.3f, -r * 0.35f}, r * 0.22f), alpha(kWhite, 0.45f), 1, r * 0.1f);
    }
}

// A frame of the rolling animation: the die spinning and sliding, averaged
// over sub-frames for motion blur.
void draw_die_roll(Canvas& c, int frame) {
    // The frame indexes this table and kAngles unchecked, so it must be 0 to 3 and the two tables
    // must stay the same length.
    constexpr std::array<int, 4> kFaces{3, 5, 2, 6};
    constexpr std::array<float, 4> kAngles{18, 52, 97, 140};
    constexpr int kSubframes = 16;
    Canvas sum = Canvas::like(c, 100, 100);
    for (int i = 0; i < kSubframes; ++i) {
        // Dividing by one less than the count makes t run from exactly -0.5 to 0.5, so the blur is
        // centred on the frame's angle. Frame 0 turns from 10.5 to 25.5 degrees.
        const float t = static_cast<float>(i) / static_cast<float>(kSubframes - 1) - 0.5f;
        // A new canvas for each pose keeps earlier poses out of it; only sum collects them.
        Canvas sub = Canvas::like(c, 100, 100);
        // A full-size die's corners reach about 55 units from the centre and would leave the box
        // when turned; at 0.82 they reach about 45, which leaves room for the slide. Sliding comes
        // last, so its direction does not turn with the die.
        const Xform move = Xform::scaling(0.82f, {50, 50})
                               .then(Xform::rotation(radians(kAngles[static_cast<std::size_t>(frame)] + 15 * t), {50, 50}))
                               .then(Xform::translate({7 * t, -3 * t}));
        // The die's own shadow is off because it would spin with the die; one still shadow is
        // drawn afterwards instead.
        sub.with(move, [&] { draw_die(sub, kFaces[static_cast<std::size_t>(frame)], kWhiteDie, false); });
        // Sixteen equal weights add up to 1, so parts covered in every pose stay solid and the
        // moving edges thin out.
        sum.accumulate(sub, 1.0f / kSubframes);
    }
    // Must go onto c before the blurred die, so that it lies underneath.
    c.shadow(ellipse({50, 90}, 30, 6), {0, 0}, 6, alpha(kBlack, 0.28f));
    c.accumulate(sum, 1.0f);
}

// ---------------------------------------------------------------------------
// Rewards

void draw_crown(Canvas& c) {
    // Design 100 × 80.
    const Shape body = inflate(polygon({{16, 62}, {11, 25}, {32, 44}, {50, 13}, {68, 44}, {89, 25}, {84, 62}}), 2);
    // The band overlaps the body's lower edge and is painted over it, hiding the seam.
    const Shape band = rrect({13, 58, 87, 74}, 4);
    c.shadow(unite(body, band), {0, 4}, 4, alpha(kBlack, 0.3f));
    c.fill(inflate(unite(body, band), 2.2f), kGoldEdge);
    c.fill(body, gold_paint(13, 62));
    c.fill(band, linear({0, 58}, {0, 74}, {{0, kGold.base}, {1, kGold.dark}}));
    // These points repeat three corners of the body polygon; move them together or the balls leave
    // the tips.
    for (Vec2 tip : {Vec2{11, 25}, Vec2{50, 13}, Vec2{89, 25}}) {
        c.fill(circle(tip, 6.5f), kGoldEdge);
        c.fill(circle(tip, 5), radial(tip + Vec2{-1.5f, -1.5f}, 6, {{0, kGold.light}, {1, kGold.base}}));
    }
    const std::array<std::pair<Vec2, Rgba>, 3> jewels{{{{30, 66}, hex(0x2E86DE)}, {{50, 66}, hex(0xE53935)}, {{70, 66}, hex(0x2EB24B)}}};
    for (const auto& [p, col] : jewels) {
        // A darker disc one unit larger serves as each jewel's setting.
        c.fill(circle(p, 5), darker(col, 0.3f));
        c.fill(circle(p, 4), radial(p + Vec2{-1.2f, -1.2f}, 5, {{0, lighter(col, 0.6f)}, {1, col}}));
    }
    c.fill(polygon({{20, 56}, {17, 32}, {30, 46}}), alpha(kWhite, 0.35f));
}

void draw_star(Canvas& c) {
    const Shape s = inflate(star({50, 53}, 44, 19), 3);
    c.shadow(s, {0, 4}, 4, alpha(kBlack, 0.3f));
    c.fill(inflate(s, 2), kGoldEdge);
    c.fill(s, radial({42, 40}, 55, {{0, kGold.light}, {0.5f, kGold.base}, {1, kGold.dark}}));
    // The same centre as the main star keeps this paler inner star even within it.
    c.fill(inflate(star({50, 53}, 26, 11), 2), alpha(kWhite, 0.22f));
    c.fill(rotated(ellipse({38, 38}, 7, 3.5f), {38, 38}, -40), alpha(kWhite, 0.7f), 1, 1.5f);
}

void draw_coin(Canvas& c) {
    const Vec2 m{50, 50};
    c.shadow(circle(m, 44), {0, 4}, 4, alpha(kBlack, 0.3f));
    c.fill(circle(m, 45), kGoldEdge);
    c.fill(circle(m, 43), linear({20, 10}, {80, 90}, {{0, kGold.light}, {0.5f, kGold.base}, {1, kGold.dark}}));
    // The stops run opposite to those of the disc around it, dark first, which makes the middle
    // look sunken inside a raised rim.
    c.fill(circle(m, 33), linear({20, 10}, {80, 90}, {{0, kGold.dark}, {0.5f, kGold.base}, {1, kGold.light}}));
    c.fill(outline(circle(m, 33), 1.6f), alpha(kGoldEdge, 0.8f));
    const Shape s = inflate(star(m + Vec2{0, 1.5f}, 20, 8.5f), 1.5f);
    // The star's offset dark copy must come first, so that only its lower right edge shows.
    c.fill(translated(s, {1, 1.5f}), alpha(kGoldEdge, 0.8f));
    c.fill(s, vertical(30, 70, kGold.light, kGold.base));
    // Radius 39 puts the glint on the raised rim, between the inner disc at 33 and the face's edge
    // at 43.
    c.fill(arc(m, 39, 200, 260, 2.2f), alpha(kWhite, 0.7f));
}

void draw_trophy(Canvas& c) {
    // Design 100 × 110.
    const Shape bowl = unite(rrect({24, 10, 76, 40}, 4), ellipse({50, 40}, 26, 24));
    // Cutting the bowl out of the two rings leaves only the parts that stand clear of it as
    // handles.
    const Shape handles = subtract(unite(outline(circle({25, 32}, 12), 4), outline(circle({75, 32}, 12), 4)), bowl);
    const Shape stem = inflate(polygon({{45, 62}, {55, 62}, {59, 82}, {41, 82}}), 1.5f);
    const Shape foot = rrect({31, 80, 69, 90}, 3);
    // The plinth is left out of this union, so the gold edge does not go round it.
    const Shape all = unite(unite(bowl, handles), unite(stem, foot));
    c.shadow(rrect({22, 88, 78, 104}, 5), {0, 4}, 4, alpha(kBlack, 0.35f));
    c.fill(inflate(all, 2), kGoldEdge);
    // One paint across bowl, stem and foot keeps their highlight in a single upright line near x
    // 39.
    const Paint metal = linear({22, 0}, {78, 0}, {{0, kGold.dark}, {0.3f, kGold.light}, {0.6f, kGold.base}, {1, kGold.dark}});
    c.fill(handles, metal);
    c.fill(bowl, metal);
    c.fill(stem, metal);
    c.fill(foot, metal);
    // A dark ellipse over the bowl's top edge reads as its open mouth.
    c.fill(ellipse({50, 11}, 26, 4.5f), linear({0, 7}, {0, 15}, {{0, kGold.dark}, {1, darker(kGold.dark, 0.25f)}}));
    // Painted after the foot, whose last two units (88 to 90) it covers, so the cup seems to stand
    // behind its front edge.
    c.fill(rrect({22, 88, 78, 104}, 5), vertical(88, 104, hex(0x6D4C41), hex(0x3E2723)));
    c.fill(rrect({36, 92, 64, 100}, 2), gold_paint(92, 100));
    c.fill(inflate(star({50, 36}, 12, 5), 1), alpha(kWhite, 0.55f));
    c.fill(rrect({31, 16, 36, 44}, 2.5f), alpha(kWhite, 0.4f), 1, 1);
}

// ---------------------------------------------------------------------------

const SpriteSet kSprites([] {
    const auto& tones = classic_tones();
    for (int colour = 0; colour < 4; ++colour) {
        const std::string n = kColourNames[static_cast<std::size_t>(colour)];
        const Tone t = tones[static_cast<std::size_t>(colour)];
        // The drawing is stored and run later, so the tone is captured by value; a reference to
        // this loop's local would dangle. Aspect times design height gives the width: 100 / 120 *
        // 120 = 100.
        fixed("pawn_" + n, 100.0f / 120.0f, [t](Canvas& c) { draw_pawn(c, t); }, 120);
        // Coloured dice exist only with the six showing.
        fixed("dice_" + n, 1, [t](Canvas& c) { draw_die(c, 6, coloured_die(t)); });
    }
    fixed("pawn_highlight", 1, draw_pawn_highlight);
    fixed("turn_ring", 1, draw_turn_ring);
    fixed("turn_timer", 1, draw_turn_timer);
    for (int face = 1; face <= 6; ++face) {
        fixed("dice_" + std::to_string(face), 1, [face](Canvas& c) { draw_die(c, face, kWhiteDie); });
    }
    for (int frame = 0; frame < 4; ++frame) {
        // Names count from 1 while frames count from 0, so dice_roll_1 is frame 0.
        fixed("dice_roll_" + std::to_string(frame + 1), 1, [frame](Canvas& c) { draw_die_roll(c, frame); });
    }
    fixed("crown", 1.25f, draw_crown, 80);
    fixed("star", 1, draw_star);
    fixed("coin", 1, draw_coin);
    fixed("trophy", 100.0f / 110.0f, draw_trophy, 110);
});

}  // namespace
// These wrappers stand outside the unnamed namespace so that other files can link to them through
// drawings.h; the real drawings stay private here.
void draw_pawn_picture(Canvas& c, const Tone& t) { draw_pawn(c, t); }
// Takes the same faces as draw_die, and draws the shadow too, since that is the default.
void draw_white_die(Canvas& c, int face) { draw_die(c, face, kWhiteDie); }
void draw_crown_picture(Canvas& c) { draw_crown(c); }
void draw_star_picture(Canvas& c) { draw_star(c); }

}  // namespace ludo_art
