// The avatar faces, the computer player, the default and the empty seat.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "art/kit.h"

namespace ludo_art {
namespace {

// Avatars

enum class Hair { short_cut, spiky, cap, curly, long_hair, pigtails, bun, bob };
// One face as data: draw_avatar paints the disc from backdrop and draw_face the rest. accent
// colours the collar in each style, and also the pigtail ties, the cap and the bob's hair band.
// Under a cap, hair shows only in the eyebrows. girl adds eyelashes and changes the mouth colour.
struct AvatarLook {
    Rgba backdrop, skin, hair, shirt, accent;
    Hair style;
    bool girl;
};
// A row's place decides its sprite: the first becomes avatar_1, so reordering rows changes which
// face a name shows. The table is built on the first call, which makes it ready whenever kSprites
// needs it.
const std::array<AvatarLook, 8>& avatar_looks() {
    static const std::array<AvatarLook, 8> looks{{
        {hex(0x64B5F6), hex(0xF6C9A0), hex(0x4E342E), hex(0x1E88E5), hex(0xFFFFFF), Hair::short_cut, false},
        {hex(0x81C784), hex(0xE0A878), hex(0x212121), hex(0xE53935), hex(0xFFFFFF), Hair::spiky, false},
        {hex(0xFFB74D), hex(0xC68642), hex(0x1B1B1B), hex(0x43A047), hex(0xE53935), Hair::cap, false},
        {hex(0xBA68C8), hex(0x8D5524), hex(0x2B1B14), hex(0xFFB300), hex(0xFFFFFF), Hair::curly, false},
        {hex(0xF48FB1), hex(0xF9D2B4), hex(0xE0A526), hex(0x8E24AA), hex(0xFFFFFF), Hair::long_hair, true},
        {hex(0x4DD0E1), hex(0xE8B48A), hex(0x5D2E17), hex(0xFF7043), hex(0xFFEB3B), Hair::pigtails, true},
        {hex(0xAED581), hex(0xC68642), hex(0x1A1110), hex(0x00897B), hex(0xFF4081), Hair::bun, true},
        {hex(0xFFD54F), hex(0xF3C6A5), hex(0xB3472A), hex(0x3949AB), hex(0xFF5252), Hair::bob, true},
    }};
    return looks;
}

// Paints from back to front, so the order of the fills is what hides one part behind another. The
// picture is centred on (50, 50) and y grows downwards.
void draw_face(Canvas& c, const AvatarLook& a) {
    // The darker tone is for the neck and ears, which sets them behind the face.
    const Rgba skin_shade = darker(a.skin, 0.12f);
    // Hair that falls behind the head.
    if (a.style == Hair::long_hair) c.fill(rrect({24, 30, 76, 92}, 22), darker(a.hair, 0.1f));
    if (a.style == Hair::bob) c.fill(rrect({23, 28, 77, 74}, 20), darker(a.hair, 0.1f));
    if (a.style == Hair::pigtails) {
        // side mirrors a part about x = 50: here the tails lie at x = 20 and x = 80.
        for (float side : {-1.0f, 1.0f}) {
            c.fill(ellipse({50 + side * 30, 58}, 9, 14), a.hair);
            c.fill(circle({50 + side * 26, 44}, 3.5f), a.accent);
        }
    }
    if (a.style == Hair::bun) c.fill(circle({50, 20}, 11), a.hair);
    if (a.style == Hair::curly) {
        for (int i = 0; i < 11; ++i) {
            // Eleven curls from 190 to 350 degrees. As y points down, this arc passes over the
            // head: i = 5 gives 270 degrees and a centre at (50, 21).
            const float ang = radians(190.0f + 16.0f * static_cast<float>(i));
            c.fill(circle(Vec2{50, 46} + Vec2{std::cos(ang), std::sin(ang)} * 25, 9), a.hair);
        }
    }
    // Shoulders and neck.
    c.fill(ellipse({50, 104}, 37, 28), vertical(78, 110, lighter(a.shirt, 0.15f), a.shirt));
    c.fill(polygon({{42, 78}, {58, 78}, {50, 88}}), a.accent);
    // The neck covers the middle of the collar triangle down to y = 82, which leaves its tip, down
    // to 88, in view.
    c.fill(rrect({43, 64, 57, 82}, 5), skin_shade);
    // Head.
    c.fill(circle({28, 52}, 5.5f), skin_shade);
    // Both ears are centred on the sides of the head (50 - 22 = 28 and 50 + 22 = 72), so the head
    // painted next covers their inner halves.
    c.fill(circle({72, 52}, 5.5f), skin_shade);
    c.fill(ellipse({50, 50}, 22, 25), radial({44, 42}, 34, {{0, lighter(a.skin, 0.15f)}, {1, a.skin}}));
    // Hair on top.
    switch (a.style) {
        case Hair::short_cut:
            // Cutting a second ellipse out of the first opens the face. The cut is centred at x =
            // 55, not 50, so more hair stays on the left.
            c.fill(subtract(ellipse({50, 40}, 24, 20), ellipse({55, 56}, 26, 18)), a.hair);
            break;
        case Hair::spiky: {
            std::vector<Vec2> pts{{26, 46}};
            // Seven points from x = 27 to 73: even ones are tips at y = 20, odd ones dips at y =
            // 29, which makes four spikes.
            for (int i = 0; i <= 6; ++i) {
                const float x = 27 + 46.0f * static_cast<float>(i) / 6.0f;
                pts.push_back({x, (i % 2 == 0) ? 20.0f : 29.0f});
            }
            // Takes the outline down the right side and back along y = 36 to its start at (26,
            // 46).
            pts.push_back({74, 46});
            pts.push_back({66, 36});
            pts.push_back({34, 36});
            c.fill(unite(polygon(std::move(pts)), subtract(ellipse({50, 38}, 24, 16), ellipse({50, 52}, 26, 15))), a.hair);
            break;
        }
        case Hair::cap:
            // Cutting away all below y = 37 leaves the dome. The band painted next spans y = 34 to
            // 40 and hides the straight edge.
            c.fill(subtract(ellipse({50, 40}, 24, 19), rect({0, 37, 100, 100})), a.accent);
            c.fill(rrect({26, 34, 74, 40}, 3), darker(a.accent, 0.15f));
            // The peak is centred at x = 64, so the cap points to one side.
            c.fill(ellipse({64, 38}, 20, 4.5f), darker(a.accent, 0.25f));
            c.fill(circle({50, 21}, 2.5f), darker(a.accent, 0.3f));
            break;
        case Hair::curly:
            // Centres run from x = 32 to 68 in steps of 7.2; with a radius of 7 neighbours overlap
            // into one fringe.
            for (int i = 0; i < 6; ++i) c.fill(circle({32.0f + 7.2f * static_cast<float>(i), 31}, 7), a.hair);
            break;
        case Hair::long_hair:
            c.fill(subtract(ellipse({50, 40}, 25, 20), ellipse({62, 57}, 30, 20)), a.hair);
            break;
        case Hair::pigtails:
        case Hair::bun:
            // Both styles share this fringe; the tails or the bun were painted earlier, behind the
            // head.
            c.fill(subtract(ellipse({50, 40}, 24, 19), ellipse({50, 56}, 27, 19)), a.hair);
            break;
        case Hair::bob:
            c.fill(subtract(ellipse({50, 40}, 25, 20), rect({0, 41, 100, 100})), a.hair);
            // Runs across the cut at y = 41 and gives the fringe a rounded lower edge.
            c.fill(rrect({25, 38, 75, 44}, 3), a.hair);
            c.fill(rrect({28, 30, 72, 36}, 3), a.accent);
            break;
    }
    // Features.
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 eye{50 + side * 9, 52};
        c.fill(ellipse(eye, 3.2f, 4), hex(0x2B2B2B));
        // The offset is not mirrored by side, so both eyes catch the light from the same upper
        // left.
        c.fill(circle(eye + Vec2{-1, -1.5f}, 1.1f), kWhite);
        // side tilts the brows in opposite ways: the inner ends sit at y = 43.2 and the outer ones
        // at 44.8.
        c.fill(capsule(eye + Vec2{-4, -8 - side * 0.8f}, eye + Vec2{4, -8 + side * 0.8f}, 1.2f), darker(a.hair, 0.1f));
        if (a.girl) c.fill(capsule(eye + Vec2{side * 3, -3}, eye + Vec2{side * 5.5f, -5}, 0.8f), hex(0x2B2B2B));
        c.fill(circle({50 + side * 14, 61}, 4.5f), alpha(hex(0xFF6F7F), 0.35f), 1, 2);
    }
    c.fill(arc({50, 58}, 7, 25, 155, 1.5f), a.girl ? hex(0xD84860) : hex(0x8A3B2E));
}

void draw_avatar(Canvas& c, const AvatarLook& a) {
    const Vec2 m{50, 50};
    c.fill(circle(m, 48), radial({40, 34}, 70, {{0, lighter(a.backdrop, 0.35f)}, {1, a.backdrop}}));
    // The shoulders reach down to y = 132 while the disc ends at 98, so the face is clipped to the
    // disc. The rim is drawn afterwards, over the clipped edge.
    c.clipped(circle(m, 48), [&] { draw_face(c, a); });
    c.fill(outline(circle(m, 47), 1.5f), alpha(kWhite, 0.8f));
}

void draw_robot(Canvas& c) {
    const Vec2 m{50, 50};
    c.fill(circle(m, 48), radial({40, 34}, 70, {{0, hex(0x9FA8DA)}, {1, hex(0x3949AB)}}));
    // The same disc, clip and rim as draw_avatar, so the robot matches the other faces in a row.
    c.clipped(circle(m, 48), [&] {
        c.fill(ellipse({50, 104}, 37, 28), vertical(78, 110, hex(0xB0BEC5), hex(0x78909C)));
        c.fill(rect({44, 70, 56, 82}), hex(0x607D8B));
        c.fill(capsule({50, 26}, {50, 16}, 1.8f), hex(0x90A4AE));
        c.fill(circle({50, 14}, 4.5f), radial({48.5f, 12.5f}, 5, {{0, hex(0xFF8A80)}, {1, hex(0xE53935)}}));
        c.fill(rrect({25, 44, 31, 62}, 3), hex(0x78909C));
        c.fill(rrect({69, 44, 75, 62}, 3), hex(0x78909C));
        // Painted after the antenna and ears: it starts at y = 26, where the stem ends, and covers
        // the inner 3 units of each ear.
        c.fill(rrect({28, 26, 72, 74}, 12), linear({28, 0}, {72, 0}, {{0, hex(0x90A4AE)}, {0.35f, hex(0xECEFF1)}, {1, hex(0x90A4AE)}}));
        c.fill(rrect({33, 36, 67, 62}, 7), hex(0x263238));
        for (float side : {-1.0f, 1.0f}) {
            // A wider translucent disc under the solid eye gives the glow.
            c.fill(circle({50 + side * 8, 47}, 4.5f), alpha(hex(0x4DD0E1), 0.6f), 1, 2.5f);
            c.fill(circle({50 + side * 8, 47}, 3.2f), hex(0x84FFFF));
        }
        c.fill(arc({50, 52}, 6, 30, 150, 1.4f), hex(0x84FFFF));
    });
    c.fill(outline(circle(m, 47), 1.5f), alpha(kWhite, 0.8f));
}

void draw_default_avatar(Canvas& c) {
    const Vec2 m{50, 50};
    c.fill(circle(m, 48), radial({40, 34}, 70, {{0, hex(0xE4E8EE)}, {1, hex(0xB4BDC9)}}));
    c.clipped(circle(m, 48), [&] {
        c.fill(ellipse({50, 100}, 34, 28), hex(0xF7F9FB));
        // Head and shoulders share one colour and read as two shapes because of the gap between y
        // = 62 and 72.
        c.fill(circle({50, 44}, 18), hex(0xF7F9FB));
    });
    c.fill(outline(circle(m, 47), 1.5f), alpha(kWhite, 0.8f));
}

void draw_empty_seat(Canvas& c) {
    const Vec2 m{50, 50};
    c.fill(circle(m, 46), alpha(hex(0xCFD6DF), 0.55f));
    for (int i = 0; i < 12; ++i) {
        const float a0 = 30.0f * static_cast<float>(i);
        // Twelve dashes, 30 degrees apart: each covers 18 degrees and leaves a gap of 12.
        c.fill(arc(m, 45, a0 + 4, a0 + 22, 2), alpha(kWhite, 0.85f));
    }
    // The two bars are united before filling; painted one by one, the translucent white would be
    // brighter where they cross.
    c.fill(unite(capsule({50, 36}, {50, 64}, 4), capsule({36, 50}, {64, 50}, 4)), alpha(kWhite, 0.85f));
}

// ---------------------------------------------------------------------------

const SpriteSet kSprites([] {
    for (std::size_t i = 0; i < avatar_looks().size(); ++i) {
        // i is captured by value, so each painter keeps its own row after the loop has moved on.
        fixed("avatar_" + std::to_string(i + 1), 1, [i](Canvas& c) { draw_avatar(c, avatar_looks()[i]); });
    }
    fixed("avatar_bot", 1, draw_robot);
    fixed("avatar_default", 1, draw_default_avatar);
    fixed("avatar_none", 1, draw_empty_seat);
});

}  // namespace
}  // namespace ludo_art
