// The table's stickers and gifts: eight faces for the chat bubble, eight
// gifts thrown between the seats, the chat button's icon, the bubble, and the
// board gift's coin shower and sparkle. Each sticker and gift is drawn for
// the size the message and gift tables give it.
#include <cmath>

#include "art/kit.h"

namespace ludo_art {
namespace {

// Globals in one source file are initialised from top to bottom, so these colours must stay above
// kSprites, whose drawers read them.
const Tone kFace = tone(0xFFC83D, 0xFFE98A, 0xE08E00);
const Rgba kInk = hex(0x3B2412);

// A round face filling the design box of width w (the box is w × 100).
void face(Canvas& c, float w, const Tone& t = kFace) {
    // The centre and height are fixed while the width follows w: the ellipse covers y 8..96 and
    // leaves 6 percent of w free on either side. For w = 114 that is x 6.8 to 107.2, which leaves
    // room for the rim and shadow.
    const Vec2 m{w * 0.5f, 52};
    const float rx = w * 0.44f, ry = 44;
    c.shadow(ellipse(m, rx, ry), {0, 3}, 3, alpha(kBlack, 0.3f));
    // The slightly larger dark ellipse lies under the face, so only a rim 1.5 units wide stays
    // visible.
    c.fill(inflate(ellipse(m, rx, ry), 1.5f), t.dark);
    c.fill(ellipse(m, rx, ry), radial({m.x - rx * 0.3f, m.y - ry * 0.4f}, rx * 1.6f, {{0, t.light}, {0.55f, t.base}, {1, t.dark}}));
}

// Pupil and glint are placed in fractions of r, so one shape serves every eye size. The glint
// comes last, as it overlaps the pupil.
void eye(Canvas& c, Vec2 p, float r) {
    c.fill(ellipse(p, r, r * 1.25f), kWhite);
    c.fill(circle({p.x, p.y + r * 0.2f}, r * 0.6f), kInk);
    c.fill(circle({p.x - r * 0.25f, p.y - r * 0.15f}, r * 0.2f), kWhite);
}

// The features stand at fixed points in a box 114 wide, mirrored around x = 57. A new width would
// need these points moved and the ratio in kSprites changed with it.
void draw_cool(Canvas& c) {
    const float w = 114;
    face(c, w);
    // The bridge reaches 4 units into each lens, and all three parts are one shape, so a single
    // gradient runs over them without a seam.
    const Shape glasses = unite(unite(rrect({18, 34, 54, 54}, 8), rrect({60, 34, 96, 54}, 8)), rect({50, 38, 64, 42}));
    c.fill(glasses, vertical(34, 54, hex(0x2B2F3A), hex(0x0B0D12)));
    c.fill(polygon({{24, 38}, {34, 38}, {26, 50}}), alpha(kWhite, 0.5f));
    // Angles grow clockwise from the right because y points down, so 20..160 is the lower part of
    // the circle, a smile. The faces that frown use 200..340, the upper part.
    c.fill(arc({57, 62}, 18, 20, 160, 3), kInk);
}

void draw_crying(Canvas& c) {
    const float w = 96;
    face(c, w);
    for (float x : {32.f, 64.f}) c.fill(arc({x, 44}, 8, 200, 340, 2.5f), kInk);
    c.fill(arc({48, 82}, 14, 200, 340, 3), kInk);
    for (float x : {28.f, 68.f}) {
        // A circle with a triangle rising to a tip at y 52 makes the drop. The gradient runs from
        // that tip to the circle's lowest point, 72 + 6 = 78.
        c.fill(unite(circle({x, 72}, 6), polygon({{x - 6, 70}, {x + 6, 70}, {x, 52}})),
               vertical(52, 78, hex(0xB3E5FC), hex(0x29B6F6)));
    }
}

void draw_kalippu(Canvas& c) {
    // Fed up: half-shut eyes, a flat mouth and a steaming head, on a wide sticker.
    const float w = 185;
    // Doesn't use face(), which would stretch the head to the sticker's width: 0.44 × 185 gives a
    // half-width of 81 instead of 46. The space this leaves on both sides is for the steam.
    const Vec2 m{w * 0.5f, 52};
    c.shadow(ellipse(m, 46, 44), {0, 3}, 3, alpha(kBlack, 0.3f));
    c.fill(ellipse(m, 46, 44), radial({m.x - 14, 34}, 74, {{0, kFace.light}, {0.55f, kFace.base}, {1, kFace.dark}}));
    for (float dx : {-18.f, 18.f}) {
        c.fill(ellipse({m.x + dx, 46}, 9, 6), kWhite);
        // The lid covers the upper half of the white, so it must come after it. The pupil is drawn
        // after the lid and stays whole, although its top reaches above the lid's edge.
        c.fill(rect({m.x + dx - 10, 38, m.x + dx + 10, 46}), kFace.dark);
        c.fill(circle({m.x + dx, 48}, 3.5f), kInk);
    }
    c.fill(capsule({m.x - 14, 72}, {m.x + 14, 70}, 2.5f), kInk);
    for (float side : {-1.f, 1.f}) {
        const float x = m.x + side * 64;
        for (int k = 0; k < 3; ++k) {
            const float y = 30.f + 18.f * static_cast<float>(k);
            // The puffs shrink from radius 9 to 5 going down, and the middle one is pushed 6 units
            // outwards. side mirrors the column, so the push points away from the head on both
            // sides.
            c.fill(circle({x + side * 6.f * static_cast<float>(k % 2), y}, 9 - 2.f * static_cast<float>(k)),
                   alpha(hex(0xECEFF1), 0.85f));
        }
    }
}

void draw_stunned(Canvas& c) {
    const float w = 88;
    face(c, w);
    eye(c, {30, 44}, 10);
    eye(c, {58, 44}, 10);
    c.fill(ellipse({44, 74}, 7, 9), kInk);
}

// Draws its own head instead of calling face(), which would fill the height of the box. This one
// covers y 46..94 and leaves the top free for the steam.
void draw_angry(Canvas& c) {
    // Tall: a red face with a vein and a cloud of steam above it.
    const float w = 52;
    const Tone red = tone(0xE53935, 0xFF8A80, 0xA81B1B);
    const Vec2 m{26, 70};
    c.fill(inflate(ellipse(m, 23, 24), 1.2f), red.dark);
    c.fill(ellipse(m, 23, 24), radial({20, 60}, 40, {{0, red.light}, {0.55f, red.base}, {1, red.dark}}));
    c.fill(capsule({12, 60}, {22, 65}, 2), kInk);
    c.fill(capsule({40, 60}, {30, 65}, 2), kInk);
    c.fill(circle({18, 68}, 3), kInk);
    c.fill(circle({34, 68}, 3), kInk);
    c.fill(arc({26, 88}, 9, 200, 340, 2.2f), kInk);
    for (int k = 0; k < 3; ++k) {
        // The puffs rise from y 36 to 12 with radii 8, 7 and 6. The lowest ends at 44, just above
        // the head, which starts at 46.
        const float y = 36.f - 12.f * static_cast<float>(k);
        c.fill(circle({18.f + 10.f * static_cast<float>(k % 2), y}, 8 - static_cast<float>(k)), alpha(hex(0xCFD8DC), 0.9f));
    }
    (void)w;
}

void draw_afraid(Canvas& c) {
    const float w = 122;
    const Tone pale = tone(0x81D4FA, 0xE1F5FE, 0x4FA3D1);
    face(c, w, pale);
    eye(c, {44, 42}, 9);
    eye(c, {78, 42}, 9);
    c.fill(rrect({42, 62, 80, 80}, 6), kInk);
    // Five teeth, each 5 wide with gaps of 2, run from x 44 to 77 and so stay inside the mouth,
    // which spans 42..80.
    for (int k = 0; k < 5; ++k) c.fill(rect({44.f + 7.f * static_cast<float>(k), 64, 49.f + 7.f * static_cast<float>(k), 70}), kWhite);
    for (float x : {14.f, 108.f}) c.fill(unite(circle({x, 30}, 4), polygon({{x - 4, 29}, {x + 4, 29}, {x, 18}})), hex(0x4FC3F7));
}

void draw_wow(Canvas& c) {
    const float w = 116;
    face(c, w);
    eye(c, {40, 40}, 9);
    eye(c, {76, 40}, 9);
    c.fill(ellipse({58, 72}, 10, 13), kInk);
    c.fill(ellipse({58, 77}, 6, 5), hex(0xE57373));
    for (float x : {8.f, 108.f}) c.fill(sparkle({x, 16}, 8), kWhite);
}

void draw_laughing(Canvas& c) {
    const float w = 95;
    face(c, w);
    for (float x : {30.f, 64.f}) c.fill(arc({x, 44}, 8, 200, 340, 3), kInk);
    // The rectangle cuts the circle off at y 60, which leaves a half-moon with a flat top and its
    // lowest point at 82.
    const Shape mouth = intersect_of(circle({47, 58}, 24), rect({20, 60, 74, 90}));
    c.fill(mouth, kInk);
    // Limited to the mouth's shape, so the tongue shows only from y 78 to 82 and can't spill onto
    // the face.
    c.fill(intersect_of(mouth, circle({47, 92}, 14)), hex(0xE57373));
    for (float x : {18.f, 76.f}) c.fill(circle({x, 58}, 5), vertical(52, 64, hex(0xB3E5FC), hex(0x29B6F6)));
}

// ---------------------------------------------------------------- gifts

void draw_thump(Canvas& c) {
    const Tone skin = tone(0xFFCC80, 0xFFE0B2, 0xE0A060);
    const Shape thumb = capsule({34, 14}, {34, 46}, 11);
    const Shape fist = rrect({14, 42, 58, 92}, 10);
    // Shadow, rim and fill each use the union of thumb and fist. Drawn one by one, the rim of one
    // part would cut across the other.
    c.shadow(unite(thumb, fist), {0, 3}, 3, alpha(kBlack, 0.3f));
    c.fill(inflate(unite(thumb, fist), 1.5f), skin.dark);
    c.fill(unite(thumb, fist), vertical(10, 92, skin.light, skin.base));
    for (int k = 1; k < 4; ++k) c.fill(capsule({20, 42.f + 12.f * static_cast<float>(k)}, {52, 42.f + 12.f * static_cast<float>(k)}, 0.9f), skin.dark);
    c.fill(rect({14, 84, 58, 96}), hex(0x1E88E5));
}

void draw_boom(Canvas& c) {
    c.fill(star({52, 54}, 48, 30, 12, -90), vertical(6, 100, hex(0xFFEB3B), hex(0xFF7043)));
    // Turned by 15 degrees against the outer star, half the 30 degrees between its points, so the
    // pale tips fall into the outer star's notches.
    c.fill(star({52, 54}, 30, 18, 12, -75), hex(0xFFF8E1));
    c.fill(circle({44, 58}, 20), radial({38, 50}, 26, {{0, hex(0x6D6D6D)}, {1, hex(0x1C1C1C)}}));
    c.fill(rrect({38, 32, 52, 40}, 2), hex(0x424242));
    // The fuse starts at (46, 30), right above the cap, and ends near (61, 21), beside the spark
    // drawn next.
    c.fill(arc({56, 30}, 10, 180, 300, 1.6f), hex(0x8D6E63));
    c.fill(sparkle({66, 20}, 8), kWhite);
}

// The bomb's second frame: the burst.
void draw_boom_burst(Canvas& c) {
    c.fill(star({52, 50}, 50, 26, 14, -80), vertical(0, 100, hex(0xFFF176), hex(0xFF5722)));
    c.fill(star({52, 50}, 34, 16, 10, -60), hex(0xFFF8E1));
    for (int k = 0; k < 8; ++k) {
        const float a = radians(45.f * static_cast<float>(k) + 20);
        c.fill(circle(Vec2{52, 50} + Vec2{std::cos(a), std::sin(a)} * 44, 4), alpha(hex(0x5D4037), 0.9f));
    }
}

// The egg's second frame: broken, its yolk out.
void draw_egg_splat(Canvas& c) {
    // The puddle and its three lobes are joined first, so the outline below follows the outer edge
    // only.
    const Shape white = unite(unite(ellipse({50, 66}, 40, 20), circle({22, 60}, 12)), unite(circle({80, 58}, 13), circle({60, 80}, 10)));
    c.fill(white, hex(0xFFFDF5));
    c.fill(outline(white, 1), hex(0xD7CCC8));
    c.fill(circle({50, 64}, 13), radial({46, 60}, 16, {{0, hex(0xFFE082)}, {1, hex(0xFFA000)}}));
    c.fill(polygon({{20, 30}, {34, 22}, {40, 34}, {30, 40}}), hex(0xFFF3E0));
    c.fill(polygon({{64, 20}, {80, 28}, {72, 40}, {60, 34}}), hex(0xFFF3E0));
}

void draw_love(Canvas& c) {
    // The triangle's top corners, x 8 and 62 at y 48, lie almost exactly on the outer edges of the
    // two circles at that height. Moving a circle without them leaves a notch or a step in the
    // side of the heart.
    const Shape heart = unite(unite(circle({24, 40}, 18), circle({46, 40}, 18)), polygon({{8, 48}, {62, 48}, {35, 88}}));
    c.shadow(heart, {0, 3}, 3, alpha(kBlack, 0.3f));
    c.fill(inflate(heart, 1.5f), hex(0xA81B3B));
    c.fill(heart, radial({24, 32}, 60, {{0, hex(0xFF8A9B)}, {0.6f, hex(0xE91E63)}, {1, hex(0xAD1457)}}));
    c.fill(ellipse({22, 34}, 6, 4), alpha(kWhite, 0.7f));
}

void draw_egg(Canvas& c) {
    const Shape egg = ellipse({50, 54}, 34, 42);
    c.shadow(egg, {0, 3}, 3, alpha(kBlack, 0.25f));
    c.fill(inflate(egg, 1.5f), hex(0xBCAAA4));
    c.fill(egg, radial({40, 38}, 60, {{0, hex(0xFFFFFF)}, {0.6f, hex(0xFFF3E0)}, {1, hex(0xD7CCC8)}}));
    // The crack spans x 18 to 84, nearly the whole width of the egg at that height.
    c.fill(polyline({{18, 56}, {30, 48}, {40, 58}, {52, 46}, {62, 58}, {74, 48}, {84, 56}}, 1.8f), hex(0x8D6E63));
}

void draw_hammer(Canvas& c) {
    // Handle and head are laid out upright and turned by the same angle around the same point,
    // which keeps them joined. The head is filled later and hides the top of the handle, which
    // reaches into it.
    const Shape handle = rotated(rrect({44, 30, 56, 96}, 5), {50, 60}, 25);
    const Shape head = rotated(rrect({14, 10, 86, 36}, 6), {50, 60}, 25);
    c.shadow(unite(handle, head), {0, 3}, 3, alpha(kBlack, 0.3f));
    c.fill(handle, vertical(30, 96, hex(0xA1887F), hex(0x6D4C41)));
    c.fill(inflate(head, 1.5f), hex(0x37474F));
    c.fill(head, vertical(10, 36, hex(0xCFD8DC), hex(0x78909C)));
}

void draw_time(Canvas& c) {
    const Vec2 m{55, 54};
    c.shadow(circle(m, 40), {0, 3}, 3, alpha(kBlack, 0.3f));
    // The dial's radius of 35 leaves a gold ring 7 wide, and the hour marks end at 31, inside the
    // dial.
    c.fill(circle(m, 42), gold_paint(12, 96));
    c.fill(circle(m, 35), hex(0xFFFDF5));
    for (int k = 0; k < 12; ++k) {
        const float a = radians(30.f * static_cast<float>(k));
        c.fill(circle(m + Vec2{std::cos(a), std::sin(a)} * 29, 2), kInk);
    }
    c.fill(capsule(m, {m.x, m.y - 24}, 2.5f), kInk);
    c.fill(capsule(m, {m.x + 16, m.y + 6}, 2.5f), kInk);
    c.fill(circle(m, 4), hex(0xE53935));
    for (float x : {28.f, 82.f}) c.fill(circle({x, 12}, 9), gold_paint(3, 21));
}

void draw_kiss(Canvas& c) {
    const Shape upper = unite(ellipse({52, 42}, 26, 16), ellipse({94, 42}, 26, 16));
    // The two upper ellipses overlap around x 73, the middle of the picture, and the small ellipse
    // cuts the dip between them.
    const Shape lips = unite(subtract(upper, ellipse({73, 26}, 8, 10)), ellipse({73, 58}, 44, 20));
    c.shadow(lips, {0, 3}, 3, alpha(kBlack, 0.3f));
    c.fill(inflate(lips, 1.5f), hex(0x8E0E2E));
    c.fill(lips, vertical(24, 80, hex(0xFF5277), hex(0xC2185B)));
    c.fill(capsule({36, 52}, {110, 52}, 1.8f), hex(0x8E0E2E));
    c.fill(ellipse({60, 66}, 10, 4), alpha(kWhite, 0.5f));
}

void draw_beer(Canvas& c) {
    const Shape mug = rrect({30, 26, 100, 94}, 8);
    // Begins 6 units inside the mug. The mug is filled after it and covers the join.
    const Shape handle = outline(rrect({94, 40, 124, 78}, 12), 5);
    c.shadow(unite(mug, handle), {0, 3}, 3, alpha(kBlack, 0.3f));
    c.fill(handle, hex(0xD7E3EA));
    c.fill(mug, vertical(26, 94, hex(0xFFC107), hex(0xE08E00)));
    for (float x : {46.f, 64.f, 82.f}) c.fill(rrect({x - 3, 40, x + 3, 86}, 3), alpha(kWhite, 0.35f));
    const Shape foam = unite(unite(circle({40, 26}, 13), circle({60, 20}, 15)), unite(circle({80, 24}, 13), circle({94, 30}, 9)));
    c.fill(foam, hex(0xFFFDF5));
    // Comes after the foam, so the line of the mug's rim still shows across it.
    c.fill(outline(mug, 1.2f), hex(0xB07400));
    for (int k = 0; k < 4; ++k) c.fill(circle({40.f + 14.f * static_cast<float>(k), 60.f + 8.f * static_cast<float>(k % 2)}, 2.2f), alpha(kWhite, 0.8f));
}

// ---------------------------------------------------------------- the table's own

void draw_chat_icon(Canvas& c) {
    const Shape cloud = unite(rrect({10, 16, 90, 70}, 18), polygon({{24, 64}, {42, 64}, {20, 90}}));
    c.shadow(cloud, {0, 3}, 3, alpha(kBlack, 0.35f));
    c.fill(inflate(cloud, 2), hex(0x0D56A8));
    c.fill(cloud, vertical(16, 90, hex(0xFFFFFF), hex(0xD6E6F5)));
    for (float x : {32.f, 50.f, 68.f}) c.fill(circle({x, 43}, 6), hex(0x1E88E5));
}

void draw_chat_bubble(Canvas& c, float w, float h) {
    // This picture is drawn for the width and height it is given, so tail and corners are
    // fractions of the height. At h = 340 the tail takes 54.4 and the body ends at 285.6. The tail
    // starts 2 units inside the body to close the join.
    const float tail = h * 0.16f;
    const Shape body = unite(rrect({4, 4, w - 4, h - tail}, h * 0.22f),
                             polygon({{w * 0.18f, h - tail - 2}, {w * 0.34f, h - tail - 2}, {w * 0.16f, h - 2}}));
    c.shadow(body, {0, 3}, 4, alpha(kBlack, 0.3f));
    c.fill(inflate(body, 2), hex(0x9FB3C8));
    c.fill(body, vertical(4, h, hex(0xFFFFFF), hex(0xEAF1F8)));
}

void draw_coin(Canvas& c, Vec2 m, float r) {
    c.fill(circle(m, r + 1), kGoldEdge);
    // The gradient runs over this coin's own height, so large and small coins are shaded alike.
    c.fill(circle(m, r), gold_paint(m.y - r, m.y + r));
    c.fill(outline(circle(m, r * 0.7f), 0.9f), alpha(kGoldEdge, 0.7f));
}

void draw_coin_shower(Canvas& c) {
    const float w = 133;
    for (int k = 0; k < 14; ++k) {
        // Formulas in k scatter the coins, so the picture is the same each time. fx stays within
        // 0.08..0.92 and fy within 0.15..0.9. For k = 1 they are about 0.92 and 0.23, which puts a
        // coin of radius 9 near (122, 23).
        const float fx = 0.5f + 0.42f * std::sin(1.7f * static_cast<float>(k));
        const float fy = 0.15f + 0.75f * std::fmod(0.37f * static_cast<float>(k * 3), 1.0f);
        draw_coin(c, {w * fx, 100 * fy}, 7.f + static_cast<float>(k % 3) * 2.f);
    }
    for (int k = 0; k < 5; ++k) c.fill(sparkle({w * (0.1f + 0.2f * static_cast<float>(k)), 10.f + 15.f * static_cast<float>(k % 3)}, 5), kWhite);
}

void draw_coin_sparkle(Canvas& c) {
    c.fill(circle({50, 50}, 30), alpha(hex(0xFFE27A), 0.55f), 1, 16);
    c.fill(sparkle({50, 50}, 30), kWhite);
    for (int k = 0; k < 6; ++k) {
        const float a = radians(60.f * static_cast<float>(k) + 15);
        c.fill(sparkle(Vec2{50, 50} + Vec2{std::cos(a), std::sin(a)} * 36, 8), alpha(hex(0xFFF3B0), 0.95f));
    }
}

// Each picture keeps the aspect of the size the tables give it.
const SpriteSet kSprites([] {
    // Each ratio is the w its drawer works with, over a height of 100. The two are written
    // separately and must be changed together, or the drawing no longer fits its box.
    fixed("sticker_cool", 114.0f / 100.0f, draw_cool);
    fixed("sticker_crying", 96.0f / 100.0f, draw_crying);
    fixed("sticker_kalippu", 185.0f / 100.0f, draw_kalippu);
    fixed("sticker_stunned", 88.0f / 100.0f, draw_stunned);
    fixed("sticker_angry", 52.0f / 100.0f, draw_angry);
    fixed("sticker_afraid", 122.0f / 100.0f, draw_afraid);
    fixed("sticker_wow", 116.0f / 100.0f, draw_wow);
    fixed("sticker_laughing", 95.0f / 100.0f, draw_laughing);
    fixed("gift_thump", 72.0f / 100.0f, draw_thump);
    fixed("gift_boom", 104.0f / 100.0f, draw_boom);
    fixed("gift_boom_2", 104.0f / 100.0f, draw_boom_burst);
    fixed("gift_love", 70.0f / 100.0f, draw_love);
    fixed("gift_egg", 1, draw_egg);
    fixed("gift_egg_2", 1, draw_egg_splat);
    fixed("gift_hammer", 1, draw_hammer);
    fixed("gift_time", 110.0f / 100.0f, draw_time);
    fixed("gift_kiss", 146.0f / 100.0f, draw_kiss);
    fixed("gift_beer", 142.0f / 100.0f, draw_beer);
    fixed("chat_icon", 1, draw_chat_icon);
    // Registered with stretch rather than fixed, as its drawer takes the width and height as
    // arguments.
    stretch("chat_bubble", 560.0f / 340.0f, draw_chat_bubble);
    fixed("coin_shower", 133.0f / 100.0f, draw_coin_shower);
    fixed("coin_sparkle", 1, draw_coin_sparkle);
});

}  // namespace
}  // namespace ludo_art
