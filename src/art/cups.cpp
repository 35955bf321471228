// The mini-game's table, ladder and chances, and the seventh-day box's rays
// and open lid.
#include "art/cups.h"

#include <cmath>

#include "art/kit.h"

namespace ludo_art {
namespace {

// At the registered 9:16 shape the shorter side is 100 units, so w is 100 and h about 178; sizes
// are fractions of w and h so the picture follows other shapes.
void draw_cups_background(Canvas& c, float w, float h) {
    // Reaching one unit past each side keeps the rectangle's own edge out of the picture, while
    // the gradient still runs from 0 to h.
    c.fill(rect({-1, -1, w + 1, h + 1}),
           linear({0, 0}, {0, h}, {{0, hex(0x4A1C7A)}, {0.5f, hex(0x2B145C)}, {1, hex(0x120A33)}}));
    c.fill(ellipse({w * 0.5f, h * 0.36f}, w * 0.75f, h * 0.3f), alpha(hex(0xB36BFF), 0.22f), 1, w * 0.2f);
    Scatter s(29);
    for (int i = 0; i < 46; ++i) {
        // Braces evaluate left to right, so x is drawn before y, then the size, then the opacity.
        // An extra draw from s in this loop would move the stars after it.
        const Vec2 p{s.range(0, w), s.range(0, h)};
        const float r = s.range(0.4f, 1.6f);
        c.fill(sparkle(p, r * 2.2f), alpha(kWhite, s.range(0.25f, 0.7f)));
    }
}

void draw_cups_table(Canvas& c, float w, float h) {
    // The bottom margin is 16 against 6 elsewhere, which leaves room for the rim and for the
    // shadow that falls 8 units lower. For a 200 by 100 table the felt spans 6 to 194 across and 6
    // to 84 down.
    const Box top{6, 6, w - 6, h - 16};
    const float r = std::min(w, h) * 0.12f;
    c.shadow(rrect(top, r), {0, 8}, 8, alpha(kBlack, 0.45f));
    // The radius grows by the same 4 units as the box, so rim and felt corners stay concentric;
    // the inner gold line shrinks both by 6 for the same reason.
    c.fill(rrect(top.grow(4), r + 4), linear({0, 0}, {0, h}, {{0, hex(0xC98A3A)}, {1, hex(0x7A4A16)}}));
    c.fill(rrect(top, r), radial({w * 0.5f, h * 0.35f}, w * 0.7f, {{0, hex(0x2FA05A)}, {0.7f, hex(0x1C7A3F)}, {1, hex(0x0F5228)}}));
    Scatter s(7);
    // Specks are placed over the whole box, corners included, so the clip keeps them off the
    // wooden rim.
    c.clipped(rrect(top, r), [&] {
        for (int i = 0; i < 180; ++i)
            c.fill(circle({s.range(top.x0, top.x1), s.range(top.y0, top.y1)}, s.range(0.3f, 0.8f)), alpha(kBlack, 0.06f));
    });
    c.fill(outline(rrect(top.grow(-6), r - 6), 1.2f), alpha(hex(0xF5D27A), 0.55f));
}

// White, for the scene to tint: a faint lane up the felt with a lit spot
// where the cup stands (the picture's middle), so a colour's place reads as
// one and the lane's dimming shows when it takes no taps.
void draw_cup_lane(Canvas& c, float w, float h) {
    const Box lane{4, 4, w - 4, h - 4};
    const float r = w * 0.22f;
    c.fill(rrect(lane, r), vertical(lane.y0, lane.y1, alpha(kWhite, 0.04f), alpha(kWhite, 0.2f)));
    c.fill(outline(rrect(lane, r), 1.6f), alpha(kWhite, 0.55f));
    const Vec2 spot{w * 0.5f, h * 0.5f};
    // Both radii come from w, so a taller lane moves the spot to its new middle without stretching
    // it.
    c.fill(ellipse(spot, w * 0.44f, w * 0.15f), alpha(kWhite, 0.75f), 1, w * 0.08f);
    c.fill(outline(ellipse(spot, w * 0.4f, w * 0.12f), 1.4f), alpha(kWhite, 0.9f));
}

void draw_prize_rung(Canvas& c, float w, float h) {
    const float r = h * 0.32f;
    const Box face{5, 5, w - 5, h - 10};
    c.shadow(rrect(face, r), {0, 4}, 4, alpha(kBlack, 0.4f));
    c.fill(rrect(face.grow(3), r + 3), kGoldEdge);
    c.fill(rrect(face, r), gold_paint(face.y0, face.y1));
    c.clipped(rrect(face, r), [&] {
        // The gloss covers the top 45% of the face and its gradient ends at that same height;
        // change both together.
        c.fill(rrect({face.x0 + 6, face.y0 + 3, face.x1 - 6, face.y0 + face.height() * 0.45f}, r),
               linear({0, face.y0}, {0, face.y0 + face.height() * 0.45f}, {{0, alpha(kWhite, 0.65f)}, {1, alpha(kWhite, 0.05f)}}));
    });
    c.fill(rrect(face.grow(-6), r - 5), alpha(hex(0xFFF6D0), 0.25f));
    c.fill(outline(rrect(face.grow(-6), r - 5), 1.2f), alpha(kGoldEdge, 0.6f));
}

void draw_rung_glow(Canvas& c, float w, float h) {
    const Vec2 m{w * 0.5f, h * 0.5f};
    c.fill(ellipse(m, w * 0.46f, h * 0.42f), alpha(hex(0xFFE066), 0.55f), 1, h * 0.18f);
    c.fill(outline(rrect({6, 6, w - 6, h - 6}, h * 0.36f), 3), alpha(kWhite, 0.9f), 1, 2);
    // Sizing the sparkles by h keeps them the same when the plaque is made wider; only their
    // places follow w.
    for (float fx : {0.08f, 0.92f}) c.fill(sparkle({w * fx, h * 0.2f}, h * 0.12f), kWhite);
}

void draw_lost_heart(Canvas& c) {
    const Shape lobes = unite(circle({34, 38}, 19), circle({66, 38}, 19));
    // The inflated triangle reaches out to x 15 and 85, exactly where the lobes end (34 - 19 and
    // 66 + 19), so the sides join without a step.
    const Shape heart = unite(lobes, inflate(polygon({{17, 46}, {83, 46}, {50, 84}}), 2));
    const Shape crack = polyline({{50, 26}, {44, 40}, {55, 50}, {46, 62}, {51, 84}}, 2.6f);
    c.shadow(heart, {0, 3}, 3, alpha(kBlack, 0.25f));
    c.fill(inflate(heart, 2.5f), hex(0x3A3F4A));
    // The crack is cut out of the grey fill, so the darker, larger heart beneath shows through it.
    c.fill(subtract(heart, crack), radial({38, 32}, 60, {{0, hex(0x9AA1AD)}, {0.6f, hex(0x69707D)}, {1, hex(0x474D58)}}));
}

void draw_light_rays(Canvas& c) {
    const Vec2 m{50, 50};
    for (int i = 0; i < 16; ++i) {
        // Sixteen steps of 22.5 degrees close the circle; each ray is 8 degrees wide, leaving gaps
        // of 14.5.
        const float a = radians(22.5f * static_cast<float>(i));
        const float b = a + radians(8.0f);
        c.fill(polygon({m, m + Vec2{std::cos(a), std::sin(a)} * 50, m + Vec2{std::cos(b), std::sin(b)} * 50}),
               radial(m, 50, {{0, alpha(hex(0xFFF3B0), 0.95f)}, {0.6f, alpha(hex(0xFFD54F), 0.5f)}, {1, alpha(hex(0xFFB300), 0)}}));
    }
    // Covers the middle, where the rays all narrow to one point.
    c.fill(circle(m, 18), alpha(hex(0xFFF8D6), 0.8f), 1, 10);
}

void draw_open_gift(Canvas& c) {
    const Tone box = tone(0xEC407A, 0xFF80AB, 0xAD1457);
    c.fill(ellipse({50, 40}, 30, 26), alpha(hex(0xFFE27A), 0.8f), 1, 12);
    for (int i = 0; i < 5; ++i) {
        const float x = 30 + 10 * static_cast<float>(i);
        // The sine takes i in radians and gives an uneven heap, with centres from about y 32.5 to
        // 42.5. The lowest coin ends near 48.5, just above the box front at 50.
        c.fill(circle({x, 38 - 6 * std::sin(static_cast<float>(i))}, 6), gold_paint(30, 46));
        c.fill(outline(circle({x, 38 - 6 * std::sin(static_cast<float>(i))}, 6), 0.8f), kGoldEdge);
    }
    c.shadow(rrect({16, 50, 84, 94}, 6), {0, 4}, 4, alpha(kBlack, 0.35f));
    c.fill(rrect({16, 50, 84, 94}, 6), vertical(50, 94, box.base, box.dark));
    c.fill(rect({44, 50, 56, 94}), gold_paint(50, 94));
    // The pivot is near the lid's lower left corner, so that end stays put while the far end
    // swings.
    const Shape lid = rotated(rrect({6, 14, 62, 30}, 5), {10, 30}, -28);
    c.fill(inflate(lid, 1.5f), box.dark);
    c.fill(lid, vertical(8, 30, box.light, box.base));
    for (int i = 0; i < 3; ++i) c.fill(sparkle({22.f + 28.f * static_cast<float>(i), 12.f + 6.f * static_cast<float>(i % 2)}, 5), kWhite);
}

// Constructing this object does the registering. SpriteSet takes a plain function pointer, so the
// lambda must not capture anything.
const SpriteSet kSprites([] {
    stretch(kCupsBackground, 9.0f / 16.0f, draw_cups_background);
    stretch(kCupsTable, 2, draw_cups_table);
    stretch(kCupLane, 240.0f / 460.0f, draw_cup_lane);
    stretch(kPrizeRung, 2.6f, draw_prize_rung);
    stretch(kRungGlow, 2.4f, draw_rung_glow);
    fixed(kLostHeart, 1, draw_lost_heart);
    fixed(kLightRays, 1, draw_light_rays);
    fixed(kOpenGift, 1, draw_open_gift);
});

}  // namespace
}  // namespace ludo_art
