// Panels, buttons, popups, the logo, icons and the mini-game pictures.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "art/drawings.h"
#include "art/kit.h"
#include "art/popup.h"

namespace ludo_art {
namespace {

// The popup's card inside its design box, and its header band's height.
constexpr float kPopupShortSide = 400;
// The card sits 8 units below the panel's top and 14 above its bottom, where the shadow falls 8
// units down. draw_popup and popup_header_band both work from these two values, so the band
// reported to the scenes moves with the painted one.
constexpr float kPopupCardTop = 8, kPopupCardBottom = 14;
constexpr float kPopupCardRadius = 36;
// The card's widest inset (its bottom) and the part of its corner radius a
// square inset must clear to lie inside the round corner.
constexpr float kPopupOpaqueInset = kPopupCardBottom + kPopupCardRadius * 0.3f;
// Beyond the card's side inset, its round corners and its shadow's blur, every
// column of the panel is the same.
constexpr float kPopupShadowBlur = 12;
// Comes to 10 + 36 + 12 + 4 = 62 units. The 10 repeats the side inset that draw_popup writes as a
// plain number, so a change there has to be made here too.
constexpr float kPopupAlikeInset = 10 + kPopupCardRadius + kPopupShadowBlur + 4;
// At the design short side of 400 the card is at least 400 - 8 - 14 = 378 units high; 22% of that
// is about 83, so the cap of 64 decides. The share takes over only for cards lower than about 291
// units.
float popup_header(float card_h) { return std::min(64.0f, card_h * 0.22f); }

// Panels, buttons and popups (stretchable: short side 100 units)

void draw_panel(Canvas& c, float w, float h, const Tone& t) {
    const Box card{4, 3, w - 4, h - 7};
    const float r = 22;
    c.shadow(rrect(card, r), {0, 5}, 6, alpha(kBlack, 0.35f));
    c.fill(rrect(card, r), vertical(card.y0, card.y1, kWhite, hex(0xE9EDF2)));
    // The coloured end is nearly as wide as the panel is high, but at most half the width: 240 ×
    // 100 gives min(98, 120) = 98, while 120 × 100 gives min(98, 60) = 60.
    const float split = std::min(card.x0 + h - 6, w * 0.5f);
    // The fills below have square corners and reach the card's edges, so without the clip the
    // colour would stick out past the rounded corners.
    c.clipped(rrect(card, r), [&] {
        c.fill(rect({card.x0, card.y0, split, card.y1}), linear({0, card.y0}, {0, card.y1}, {{0, t.light}, {0.5f, t.base}, {1, t.dark}}));
        c.fill(rect({card.x0, card.y0, card.x1, card.y0 + 18}), alpha(kWhite, 0.18f));
    });
    c.fill(outline(rrect(card.grow(-1.5f), r - 1.5f), 2.2f), t.dark);
    // Avatar frame.
    const Vec2 ac{(card.x0 + split) * 0.5f, (card.y0 + card.y1) * 0.5f};
    // Half the smaller side of the coloured end, less 13. At 240 × 100 that is min(94, 90) / 2 -
    // 13 = 32; the white frame of radius 35 then stays 10 units clear of the card's top and
    // bottom.
    const float ar = std::min(split - card.x0, card.height()) * 0.5f - 13;
    c.shadow(circle(ac, ar + 3), {0, 2}, 3, alpha(kBlack, 0.35f));
    c.fill(circle(ac, ar + 3), linear({0, ac.y - ar}, {0, ac.y + ar}, {{0, kWhite}, {1, hex(0xCBD2DC)}}));
    c.fill(circle(ac, ar - 1), radial(ac + Vec2{0, -ar * 0.3f}, ar * 1.3f, {{0, hex(0xF4F6F9)}, {1, hex(0xD5DBE3)}}));
    // The die's place on the other end.
    if (card.x1 - split > h * 0.9f) {
        // A square slot with a margin of 11 on either side. Slot and margins together need the
        // card's full height, 90 units in a 100-unit panel, which is what the test above demands;
        // a narrower panel goes without a slot.
        const float s = card.height() - 22;
        const Box slot{card.x1 - 11 - s, card.y0 + 11, card.x1 - 11, card.y1 - 11};
        c.fill(rrect(slot, 16), alpha(t.base, 0.14f));
        c.fill(outline(rrect(slot, 16), 1.8f), alpha(t.base, 0.55f));
    }
}

void draw_button(Canvas& c, float w, float h, const Tone& t) {
    const float r = std::min(h, w) * 0.5f - 4;
    // At height 100 the face runs from 4 to 88 and the lip behind it from 10 to 95, so 7 units of
    // the dark tone show below the face and give the button its thickness.
    const Box face{4, 4, w - 4, h - 12};
    const Box lip{4, 10, w - 4, h - 5};
    c.shadow(rrect(lip, r), {0, 3}, 4, alpha(kBlack, 0.35f));
    c.fill(rrect(lip, r), t.dark);
    c.fill(rrect(face, r), linear({0, face.y0}, {0, face.y1}, {{0, t.light}, {0.55f, t.base}, {1, darker(t.base, 0.08f)}}));
    c.clipped(rrect(face, r), [&] {
        const Box gloss{face.x0 + 6, face.y0 + 4, face.x1 - 6, face.y0 + face.height() * 0.48f};
        c.fill(rrect(gloss, r), linear({0, gloss.y0}, {0, gloss.y1}, {{0, alpha(kWhite, 0.55f)}, {1, alpha(kWhite, 0.08f)}}));
    });
    c.fill(outline(rrect(face.grow(-1), r - 1), 1.5f), alpha(darker(t.dark, 0.2f), 0.7f));
}

void draw_round_button(Canvas& c) {
    const Tone t = tone(0xFF9F1C, 0xFFD166, 0xC25E00);
    // Centred at 47 rather than 50 to make room for the dark disc 5 units lower: the face starts
    // at y = 3 and the disc ends at 47 + 5 + 44 = 96.
    const Vec2 m{50, 47};
    c.shadow(circle(m + Vec2{0, 5}, 44), {0, 2}, 4, alpha(kBlack, 0.35f));
    c.fill(circle(m + Vec2{0, 5}, 44), t.dark);
    c.fill(circle(m, 44), radial(m + Vec2{0, -20}, 70, {{0, t.light}, {0.6f, t.base}, {1, darker(t.base, 0.1f)}}));
    c.fill(ellipse(m + Vec2{0, -20}, 30, 17), linear({0, 10}, {0, 45}, {{0, alpha(kWhite, 0.6f)}, {1, alpha(kWhite, 0.05f)}}));
    c.fill(outline(circle(m, 43), 1.5f), alpha(darker(t.dark, 0.2f), 0.7f));
}

void draw_popup(Canvas& c, float w, float h) {
    const Box card{10, kPopupCardTop, w - 10, h - kPopupCardBottom};
    const float r = kPopupCardRadius;
    c.shadow(rrect(card, r), {0, 8}, kPopupShadowBlur, alpha(kBlack, 0.45f));
    c.fill(rrect(card, r), vertical(card.y0, card.y1, hex(0xFFFFFF), hex(0xEEF2F7)));
    // Measured from the card, not the whole panel, just as popup_header_band does; if the two
    // differed, headings placed by that function would miss the painted band.
    const float header = popup_header(card.height());
    c.clipped(rrect(card, r), [&] {
        c.fill(rect({card.x0, card.y0, card.x1, card.y0 + header}),
               vertical(card.y0, card.y0 + header, hex(0x4FA8F5), hex(0x1F6FD1)));
        c.fill(rect({card.x0, card.y0, card.x1, card.y0 + header * 0.45f}), alpha(kWhite, 0.15f));
        c.fill(rect({card.x0, card.y0 + header, card.x1, card.y0 + header + 5}), alpha(hex(0x0B3D80), 0.25f), 1, 2);
    });
    // The two frame lines come after the header so that it does not paint over them. The radius
    // shrinks by as much as the box, from 36 to 34 and 29, to keep the corners concentric.
    c.fill(outline(rrect(card.grow(-2), r - 2), 3.5f), hex(0x1F6FD1));
    c.fill(outline(rrect(card.grow(-7), r - 7), 1.2f), alpha(kWhite, 0.7f));
}


// Painted back to front from other pictures: a place call maps a picture's own design box, such as
// 100 × 120 for a pawn, into a box of the logo. The ribbon follows the pawns and so covers the
// foot of the blue one, whose box ends at y = 80, below the ribbon's top at 72.
void draw_logo(Canvas& c) {
    // Design 160 × 100: a tilted little board with a die, pawns and a crown,
    // over a blank ribbon where the title text goes.
    c.fill(circle({80, 46}, 46), radial({80, 46}, 48, {{0, alpha(hex(0xFFF3C4), 0.85f)}, {1, alpha(hex(0xFFF3C4), 0)}}));
    c.with(Xform::rotation(radians(-8), {80, 44}), [&] {
        const Box b = box_of({80, 44}, 31, 31);
        c.shadow(rrect(b, 6), {0, 3}, 3, alpha(kBlack, 0.4f));
        c.fill(rrect(b.grow(2), 7), hex(0x2E3A4B));
        // The clip is set inside the rotation, so the rounded corners tilt together with the board
        // they trim.
        c.clipped(rrect(b, 6), [&] {
            c.with(Xform::place(b, 1500, 1500), [&] { draw_classic_board(c); });
        });
    });
    const Tone& red = classic_tones()[kRed];
    const Tone& blue = classic_tones()[kBlue];
    c.with(Xform::place({22, 34, 52, 72}, 100, 120), [&] { draw_pawn_picture(c, red); });
    c.with(Xform::place({40, 44, 68, 80}, 100, 120), [&] { draw_pawn_picture(c, blue); });
    c.with(Xform::rotation(radians(14), {122, 62}), [&] {
        c.with(Xform::place(box_of({122, 62}, 16, 16), 100, 100), [&] { draw_white_die(c, 6); });
    });
    c.with(Xform::place({62, -2, 98, 26}, 100, 80), [&] { draw_crown_picture(c); });
    // Ribbon.
    const Tone rib = tone(0xE53935, 0xFF6F61, 0x9A1515);
    // The tails go down before the ribbon, which hides their inner ends: the left tail reaches x =
    // 34 and the right one starts at 126, while the ribbon spans 28 to 132.
    c.fill(polygon({{14, 78}, {34, 78}, {34, 96}, {14, 96}, {20, 87}}), rib.dark);
    c.fill(polygon({{146, 78}, {126, 78}, {126, 96}, {146, 96}, {140, 87}}), rib.dark);
    c.shadow(rrect({28, 72, 132, 92}, 3), {0, 2}, 2, alpha(kBlack, 0.35f));
    c.fill(rrect({28, 72, 132, 92}, 3), vertical(72, 92, rib.light, rib.base));
    c.fill(outline(rrect({29.5f, 73.5f, 130.5f, 90.5f}, 2), 0.6f), alpha(kGold.light, 0.9f));
    c.with(Xform::place({22, 6, 36, 20}, 100, 100), [&] { draw_star_picture(c); });
    c.with(Xform::place({128, 12, 140, 24}, 100, 100), [&] { draw_star_picture(c); });
    for (Vec2 p : {Vec2{40, 12}, Vec2{140, 36}, Vec2{18, 58}}) c.fill(sparkle(p, 4), kWhite);
}

// ---------------------------------------------------------------------------
// Icons (white glyphs with a soft shadow, to sit on buttons)

void draw_glyph(Canvas& c, const Shape& s) {
    c.shadow(s, {0, 3}, 3, alpha(hex(0x1A1A2E), 0.45f));
    // The gradient follows the glyph's own bounds, so an icon runs from white to light grey over
    // its own height, whatever part of the design square it fills.
    c.fill(s, vertical(s.box.y0, s.box.y1, kWhite, hex(0xE8ECF2)));
}

// The glyph functions return one united shape, so draw_glyph lays a single shadow and gradient
// under and over the whole icon; parts drawn one by one would cast shadows on each other.
Shape sound_glyph() {
    const Shape speaker = inflate(polygon({{18, 38}, {34, 38}, {54, 20}, {54, 80}, {34, 62}, {18, 62}}), 3);
    return unite(speaker, unite(arc({56, 50}, 15, -45, 45, 4.5f), arc({56, 50}, 28, -48, 48, 4.5f)));
}
Shape music_glyph() {
    const Shape heads = unite(rotated(ellipse({32, 74}, 11, 8), {32, 74}, -20), rotated(ellipse({70, 66}, 11, 8), {70, 66}, -20));
    const Shape stems = unite(rect({39, 26, 45, 74}), rect({77, 18, 83, 66}));
    // The beam rises to the right, and both stems start inside it, at y = 26 and 18, so their flat
    // tops do not show above the slant.
    const Shape beam = polygon({{39, 22}, {83, 12}, {83, 26}, {39, 36}});
    return unite(heads, unite(stems, beam));
}
Shape vibrate_glyph() {
    const Shape phone = subtract(rrect({35, 16, 65, 84}, 7), rrect({40, 25, 60, 72}, 2));
    const Shape button = circle({50, 78}, 2.5f);
    const Shape left = polyline({{22, 32}, {28, 40}, {22, 50}, {28, 60}, {22, 68}}, 3);
    const Shape right = polyline({{78, 32}, {72, 40}, {78, 50}, {72, 60}, {78, 68}}, 3);
    return unite(unite(phone, button), unite(left, right));
}
Shape gear_glyph() {
    Shape g = circle({50, 50}, 28);
    // One upright tooth, turned by 45 degrees at a time. It reaches down to y = 30 while the
    // disc's top is at 22, and this overlap leaves no gap at the tooth's foot.
    for (int i = 0; i < 8; ++i) g = unite(g, rotated(rrect({43, 12, 57, 30}, 3), {50, 50}, 45.0f * static_cast<float>(i)));
    return subtract(g, circle({50, 50}, 11));
}
Shape back_glyph() {
    return unite(capsule({78, 50}, {28, 50}, 7), polyline({{50, 26}, {26, 50}, {50, 74}}, 7));
}
Shape close_glyph() { return unite(capsule({28, 28}, {72, 72}, 8), capsule({72, 28}, {28, 72}, 8)); }

// The mark has to fit the coloured disc of radius 40 around (50, 50); the white disc of 45 beneath
// it leaves a ring 5 units wide.
void draw_badge(Canvas& c, const Tone& t, const Shape& mark) {
    const Vec2 m{50, 50};
    c.shadow(circle(m, 44), {0, 3}, 4, alpha(kBlack, 0.35f));
    c.fill(circle(m, 45), kWhite);
    c.fill(circle(m, 40), radial(m + Vec2{0, -16}, 60, {{0, t.light}, {0.6f, t.base}, {1, t.dark}}));
    c.shadow(mark, {0, 2}, 2, alpha(t.dark, 0.8f));
    c.fill(mark, kWhite);
}

void draw_heart(Canvas& c) {
    const Shape lobes = unite(circle({34, 38}, 19), circle({66, 38}, 19));
    // Growing the triangle by 2 brings its upper corners out to x = 15 and 85, level with the
    // outer edges of the lobes (34 - 19 and 66 + 19).
    const Shape heart = unite(lobes, inflate(polygon({{17, 46}, {83, 46}, {50, 84}}), 2));
    c.shadow(heart, {0, 3}, 3, alpha(kBlack, 0.3f));
    // A larger dark copy painted first serves as the outline, here 2.5 units wide. The cup, the
    // gift's bow and the podium digits get their edges the same way.
    c.fill(inflate(heart, 2.5f), hex(0x9A1020));
    c.fill(heart, radial({38, 32}, 60, {{0, hex(0xFF8A8A)}, {0.5f, hex(0xF0323C)}, {1, hex(0xB3121F)}}));
    c.fill(rotated(ellipse({32, 32}, 8, 5), {32, 32}, -35), alpha(kWhite, 0.7f), 1, 1.5f);
}

// ---------------------------------------------------------------------------
// Mini-game and odds and ends

void draw_cup(Canvas& c) {
    // Design 100 × 110: a cup upside down, as it covers a die.
    const Tone t = tone(0x8E44AD, 0xC17BE0, 0x5B2475);
    c.shadow(ellipse({50, 100}, 44, 8), {0, 0}, 5, alpha(kBlack, 0.35f));
    const Shape body = inflate(polygon({{28, 12}, {72, 12}, {86, 92}, {14, 92}}), 3);
    const Paint shade = linear({10, 0}, {90, 0}, {{0, t.dark}, {0.3f, t.light}, {0.55f, t.base}, {1, t.dark}});
    c.fill(inflate(body, 2), darker(t.dark, 0.3f));
    c.fill(body, shade);
    for (float y : {34.0f, 60.0f}) {
        // Follows the slanting wall, which goes from x = 28 at y = 12 to x = 14 at y = 92. For y =
        // 34 the inset is 14 + 58 * 0.16 = 23.28, so the stripe spans 23.28 to 76.72.
        const float inset = 14 + (92 - y) * 0.16f;
        c.fill(rect({inset, y, 100 - inset, y + 6}), alpha(kWhite, 0.25f));
    }
    const Shape rim = rrect({8, 86, 92, 100}, 6);
    c.fill(inflate(rim, 2), darker(t.dark, 0.3f));
    c.fill(rim, linear({8, 0}, {92, 0}, {{0, t.dark}, {0.3f, lighter(t.light, 0.2f)}, {0.6f, t.base}, {1, t.dark}}));
    c.fill(ellipse({50, 12}, 25, 5), vertical(7, 17, t.light, t.base));
    c.fill(rrect({31, 20, 37, 80}, 3), alpha(kWhite, 0.35f), 1, 1.5f);
}

void draw_ball(Canvas& c) {
    const Vec2 m{50, 50};
    c.shadow(ellipse({50, 92}, 30, 6), {0, 0}, 4, alpha(kBlack, 0.3f));
    c.fill(circle(m, 40), radial({38, 36}, 60, {{0, hex(0xFFE0A3)}, {0.35f, hex(0xFF8C1A)}, {1, hex(0xB34700)}}));
    c.fill(arc(m, 40, 200, 340, 1.2f), alpha(hex(0x7A2E00), 0.5f));
    c.fill(rotated(ellipse({36, 32}, 11, 6), {36, 32}, -35), alpha(kWhite, 0.75f), 1, 2);
}

void draw_gift(Canvas& c) {
    const Tone box = tone(0xEC407A, 0xFF80AB, 0xAD1457);
    c.shadow(rrect({16, 44, 84, 94}, 6), {0, 4}, 4, alpha(kBlack, 0.35f));
    c.fill(rrect({16, 44, 84, 94}, 6), vertical(44, 94, box.base, box.dark));
    c.fill(rrect({10, 32, 90, 50}, 5), vertical(32, 50, box.light, box.base));
    c.fill(rect({44, 32, 56, 94}), gold_paint(32, 94));
    // Painted after the ribbon, so the shade under the lid, which ends at y = 50, falls on box and
    // ribbon alike.
    c.fill(rect({16, 50, 84, 54}), alpha(box.dark, 0.5f));
    for (float side : {-1.0f, 1.0f}) {
        // side mirrors the bow: the loops are centred at x = 36 and 64 and turned by -25 and 25
        // degrees. The knot is painted later, over the place where they meet.
        const Vec2 lc{50 + side * 14, 22};
        const Shape loop = rotated(subtract(ellipse(lc, 15, 9), ellipse(lc, 7, 3.5f)), lc, side * 25);
        c.fill(inflate(loop, 1.5f), kGoldEdge);
        c.fill(loop, gold_paint(12, 32));
    }
    c.fill(circle({50, 30}, 6), gold_paint(24, 36));
    c.fill(outline(circle({50, 30}, 6), 1), kGoldEdge);
}

// Hand-drawn digits for the podium steps.
Shape digit(int n, Vec2 c, float size) {
    // The strokes are laid out from -10 to 10 around the digit's centre, so size is roughly its
    // height. k scales points and line width together: size 20 gives k = 1 and a line of 2.4.
    const float k = size / 20.0f;
    std::vector<std::vector<Vec2>> strokes;
    // A number other than 1 or 2 is drawn as a 3. Each case supplies a stroke, and the final
    // dereference of out relies on that.
    switch (n) {
        case 1: strokes = {{{-4, -6}, {1, -10}, {1, 10}}}; break;
        case 2: strokes = {{{-6, -5}, {-4, -9}, {0, -10}, {4, -9}, {6, -5}, {5, -1}, {-6, 10}, {6, 10}}}; break;
        default: strokes = {{{-6, -8}, {-2, -10}, {3, -10}, {6, -7}, {5, -3}, {0, -1}, {6, 2}, {7, 6}, {4, 9}, {-1, 10}, {-6, 8}}}; break;
    }
    std::optional<Shape> out;
    for (auto& s : strokes) {
        for (Vec2& p : s) p = c + p * k;
        Shape line = polyline(s, 2.4f * k);
        out = out ? unite(*out, line) : line;
    }
    return *out;
}

void draw_podium(Canvas& c) {
    // Design 150 × 100: second, first, third from left to right.
    struct Step {
        Box front;
        Tone t;
        int place;
    };
    const std::array<Step, 3> steps{{
        {{6, 50, 52, 96}, tone(0xC9D1DB, 0xF2F5F8, 0x8E99A8), 2},
        {{52, 30, 98, 96}, tone(0xFFC83D, 0xFFF0A8, 0xD99100), 1},
        {{98, 62, 144, 96}, tone(0xD98E4A, 0xF5C08A, 0x9C5A22), 3},
    }};
    c.shadow(rect({6, 92, 144, 98}), {0, 2}, 3, alpha(kBlack, 0.4f));
    for (const Step& s : steps) {
        const Box f = s.front;
        c.fill(polygon({{f.x0, f.y0}, {f.x0 + 5, f.y0 - 7}, {f.x1 - 5, f.y0 - 7}, {f.x1, f.y0}}), lighter(s.t.light, 0.2f));
        c.fill(rect(f), linear({f.x0, 0}, {f.x1, 0}, {{0, s.t.dark}, {0.35f, s.t.light}, {0.7f, s.t.base}, {1, s.t.dark}}));
        c.fill(outline(rect(f), 0.7f), alpha(darker(s.t.dark, 0.3f), 0.8f));
        // The digit is 20 units high and centred 17 below the front's top, so it takes up 7 to 27;
        // the lowest front, 96 - 62 = 34 units high, still has room for it.
        const Shape d = digit(s.place, {f.centre().x, f.y0 + 17}, 20);
        c.fill(inflate(d, 1.4f), alpha(darker(s.t.dark, 0.4f), 0.9f));
        c.fill(d, kWhite);
    }
}

void draw_check(Canvas& c) {
    draw_badge(c, classic_tones()[kGreen], polyline({{29, 51}, {43, 65}, {71, 36}}, 6.5f));
}
void draw_cross(Canvas& c) { draw_badge(c, classic_tones()[kRed], unite(capsule({34, 34}, {66, 66}, 6.5f), capsule({66, 34}, {34, 66}, 6.5f))); }

// ---------------------------------------------------------------------------

const SpriteSet kSprites([] {
    const auto& tones = classic_tones();
    for (int colour = 0; colour < 4; ++colour) {
        const std::string n = kColourNames[static_cast<std::size_t>(colour)];
        const Tone t = tones[static_cast<std::size_t>(colour)];
        // The tone is captured by value, so the drawing function does not depend on the loop's own
        // t.
        stretch("panel_" + n, 2.4f, [t](Canvas& c, float w, float h) { draw_panel(c, w, h, t); });
        stretch("button_" + n, 3, [t](Canvas& c, float w, float h) { draw_button(c, w, h, t); });
    }
    stretch("button_grey", 3, [](Canvas& c, float w, float h) { draw_button(c, w, h, tone(0xA7B0BC, 0xD5DBE3, 0x6B7583)); });
    // The size is ignored because draw_round_button works in fixed 100 × 100 coordinates.
    stretch("button_round", 1, [](Canvas& c, float, float) { draw_round_button(c); });
    // Opaque from the card's edge inwards, clear of its round corners: what
    // lies wholly under the card (the title's logo under the language
    // popup) is not drawn.
    register_sprite("popup", {0.8f, true, kPopupShortSide, [](Canvas& c, float w, float h) { draw_popup(c, w, h); },
                              kPopupOpaqueInset, kPopupAlikeInset});
    fixed("logo", 1.6f, draw_logo);
    fixed("icon_sound", 1, [](Canvas& c) { draw_glyph(c, sound_glyph()); });
    fixed("icon_music", 1, [](Canvas& c) { draw_glyph(c, music_glyph()); });
    fixed("icon_vibrate", 1, [](Canvas& c) { draw_glyph(c, vibrate_glyph()); });
    fixed("icon_settings", 1, [](Canvas& c) { draw_glyph(c, gear_glyph()); });
    fixed("icon_back", 1, [](Canvas& c) { draw_glyph(c, back_glyph()); });
    fixed("icon_close", 1, [](Canvas& c) { draw_glyph(c, close_glyph()); });
    fixed("check", 1, draw_check);
    fixed("cross", 1, draw_cross);
    fixed("heart", 1, draw_heart);
    // The ratio is width over height. The cup's design is 110 units high, not 100 like the other
    // fixed pictures, hence the extra argument.
    fixed("cup", 100.0f / 110.0f, draw_cup, 110);
    fixed("ball", 1, draw_ball);
    fixed("gift", 1, draw_gift);
    fixed("podium", 1.5f, draw_podium);
});

}  // namespace

// Converts to design units, finds the band there and scales it back. For 800 × 600 the unit is 600
// / 400 = 1.5 and the design height 400, so the band is 64 high; the result is top 12 and height
// 96.
PopupBand popup_header_band(float w, float h) {
    const float shorter = std::min(w, h);
    // An empty or negative size yields a zero band and keeps the division by unit below away from
    // zero.
    if (shorter <= 0) return {};
    const float unit = shorter / kPopupShortSide;
    const float design_h = h / unit;
    return {kPopupCardTop * unit, popup_header(design_h - kPopupCardTop - kPopupCardBottom) * unit};
}

}  // namespace ludo_art
