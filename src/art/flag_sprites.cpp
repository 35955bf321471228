// Country flags (design 150 × 100) and the globe for an unknown country.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "art/flag_kit.h"
#include "art/kit.h"

namespace ludo_art {
namespace {

using flag_kit::crescent;
using flag_kit::stripes_h;
using flag_kit::union_jack;

// Equal vertical bands, left to right: three colours give 50 units each. Neighbours overlap by
// 0.02 so that no thin gap shows between them, and the bands run past the top and bottom edges.
void stripes_v(Canvas& c, std::initializer_list<Rgba> bands) {
    const float w = 150.0f / static_cast<float>(bands.size());
    float x = 0;
    for (const Rgba& colour : bands) {
        c.fill(rect({x - 0.01f, -1, x + w + 0.01f, 101}), colour);
        x += w;
    }
}

using FlagFn = void (*)(Canvas&);
// Pairs the code used in the sprite name with the function that paints the plain flag. Entries are
// bare function pointers, so a lambda here cannot capture anything and must make its own colours
// and points. Rounded corners, gloss and outline are added later by draw_flag.
const std::vector<std::pair<std::string, FlagFn>>& flag_table() {
    static const std::vector<std::pair<std::string, FlagFn>> table{
        {"in", [](Canvas& c) {
             stripes_h(c, {{1, hex(0xFF9933)}, {1, kWhite}, {1, hex(0x138808)}});
             const Vec2 m{75, 50};
             const Rgba navy = hex(0x000080);
             c.fill(outline(circle(m, 13), 1.4f), navy);
             // Twenty-four spokes, 15 degrees apart. At 12.5 units long they end under the ring of
             // radius 13.
             for (int i = 0; i < 24; ++i) {
                 const float a = radians(15.0f * static_cast<float>(i));
                 c.fill(capsule(m, m + Vec2{std::cos(a), std::sin(a)} * 12.5f, 0.45f), navy);
             }
             c.fill(circle(m, 2.5f), navy);
         }},
        {"us", [](Canvas& c) {
             for (int i = 0; i < 13; ++i) {
                 const float h = 100.0f / 13.0f;
                 // Even stripes are red, so the first and the last of the thirteen both are. The
                 // small overlap at the bottom hides the seam with the next stripe.
                 c.fill(rect({-1, h * static_cast<float>(i), 151, h * static_cast<float>(i + 1) + 0.01f}), i % 2 ? kWhite : hex(0xB22234));
             }
             // The canton is seven stripes deep, 700 / 13 or about 53.8 units, so its lower edge
             // meets the top of a white stripe.
             c.fill(rect({-1, -1, 60, 100.0f * 7 / 13}), hex(0x3C3B6E));
             for (int row = 0; row < 9; ++row) {
                 // Rows alternate between six and five stars, five long rows and four short ones:
                 // 30 + 20 = 50.
                 const int n = row % 2 ? 5 : 6;
                 for (int i = 0; i < n; ++i) {
                     // Short rows are shifted by half the spacing, so their stars run from x = 10
                     // to 50, between those of the long rows at 5 to 55.
                     const float x = 5 + 10.0f * static_cast<float>(i) + (row % 2 ? 5.0f : 0.0f);
                     c.fill(star({x, 4.0f + 5.8f * static_cast<float>(row)}, 2.4f, 1.0f), kWhite);
                 }
             }
         }},
        {"gb", union_jack},
        {"de", [](Canvas& c) { stripes_h(c, {{1, hex(0x000000)}, {1, hex(0xDD0000)}, {1, hex(0xFFCE00)}}); }},
        {"fr", [](Canvas& c) { stripes_v(c, {hex(0x0055A4), kWhite, hex(0xEF4135)}); }},
        {"es", [](Canvas& c) {
             // The weights total 4, so the bands are 25, 50 and 25 units tall, and the simplified
             // arms after them fit within the yellow one.
             stripes_h(c, {{1, hex(0xAA151B)}, {2, hex(0xF1BF00)}, {1, hex(0xAA151B)}});
             c.fill(rrect({36, 38, 52, 62}, 4), hex(0xAA151B));
             c.fill(outline(rrect({36, 38, 52, 62}, 4), 1.2f), hex(0xC6A02C));
             c.fill(rrect({39, 32, 49, 37}, 1.5f), hex(0xC6A02C));
         }},
        {"sa", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0x006C35));
             // At this size the inscription is reduced to a zigzag with a line below it, and the
             // sword to a bar with a pointed end and a crosspiece.
             c.fill(polyline({{40, 42}, {48, 34}, {55, 42}, {63, 32}, {70, 42}, {78, 34}, {86, 42}, {94, 33}, {102, 42}, {110, 36}}, 2.4f), kWhite);
             c.fill(polyline({{45, 46}, {108, 46}}, 1.6f), kWhite);
             c.fill(capsule({42, 64}, {106, 64}, 2.2f), kWhite);
             c.fill(polygon({{106, 60}, {114, 64}, {106, 68}}), kWhite);
             c.fill(rect({46, 58, 49, 70}), kWhite);
         }},
        {"pk", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0x01411C));
             // The white band is a quarter of the width, 150 / 4 = 37.5.
             c.fill(rect({-1, -1, 37.5f, 101}), kWhite);
             // The cutting circle is moved right and up, so the crescent opens towards the star at
             // the upper right.
             c.fill(rotated(crescent({92, 52}, 26, {7, -7}, 22), {92, 52}, 0), kWhite);
             c.fill(star({104, 38}, 8, 3.3f, 5, -60), kWhite);
         }},
        {"cn", [](Canvas& c) {
             const Rgba yellow = hex(0xFFDE00);
             c.fill(rect({-1, -1, 151, 101}), hex(0xEE1C25));
             // The large star goes in the upper left quarter, and the four small ones curve around
             // its right side.
             c.fill(star({25, 25}, 15, 5.8f), yellow);
             for (Vec2 p : {Vec2{50, 10}, Vec2{60, 20}, Vec2{60, 35}, Vec2{50, 45}}) c.fill(star(p, 5, 1.9f, 5, -60), yellow);
         }},
        {"ru", [](Canvas& c) { stripes_h(c, {{1, kWhite}, {1, hex(0x0039A6)}, {1, hex(0xD52B1E)}}); }},
        {"br", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0x009C3B));
             c.fill(polygon({{75, 9}, {140, 50}, {75, 91}, {10, 50}}), hex(0xFFDF00));
             c.fill(circle({75, 50}, 24), hex(0x002776));
             // The band's circle peaks at y = 42, but its ends run from about x = 50 to 114, past
             // the disc, which stops at 99. The clip cuts them off there.
             c.clipped(circle({75, 50}, 24), [&] { c.fill(arc({82, 98}, 56, 235, 305, 2.6f), kWhite); });
             Scatter rng(7);
             // The range keeps the stars below the band, and even its lower corners, such as (60,
             // 68), are 23.4 units from the disc's centre, within its radius of 24.
             for (int i = 0; i < 9; ++i) c.fill(circle({rng.range(60, 90), rng.range(50, 68)}, 0.9f), kWhite);
         }},
        {"id", [](Canvas& c) { stripes_h(c, {{1, hex(0xCE1126)}, {1, kWhite}}); }},
        {"tr", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0xE30A17));
             // The cutting circle is moved 6.5 to the right and reaches x = 81.5, past the outer
             // circle's 80, so the crescent is open on that side and the star can sit in the
             // opening.
             c.fill(crescent({55, 50}, 25, {6.5f, 0}, 20), kWhite);
             c.fill(star({86, 50}, 12, 4.8f, 5, 180), kWhite);
         }},
        {"bd", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0x006A4E));
             // The disc is centred on 67, to the left of the middle at 75, as on the real flag.
             c.fill(circle({67, 50}, 30), hex(0xF42A41));
         }},
        {"it", [](Canvas& c) { stripes_v(c, {hex(0x009246), kWhite, hex(0xCE2B37)}); }},
        {"ua", [](Canvas& c) { stripes_h(c, {{1, hex(0x0057B7)}, {1, hex(0xFFD700)}}); }},
        {"pl", [](Canvas& c) { stripes_h(c, {{1, kWhite}, {1, hex(0xDC143C)}}); }},
        {"nl", [](Canvas& c) { stripes_h(c, {{1, hex(0xAE1C28)}, {1, kWhite}, {1, hex(0x21468B)}}); }},
        {"ro", [](Canvas& c) { stripes_v(c, {hex(0x002B7F), hex(0xFCD116), hex(0xCE1126)}); }},
        {"ng", [](Canvas& c) { stripes_v(c, {hex(0x008751), kWhite, hex(0x008751)}); }},
        {"ml", [](Canvas& c) { stripes_v(c, {hex(0x14B53A), hex(0xFCD116), hex(0xCE1126)}); }},
        {"pe", [](Canvas& c) { stripes_v(c, {hex(0xD91023), kWhite, hex(0xD91023)}); }},
        {"ye", [](Canvas& c) { stripes_h(c, {{1, hex(0xCE1126)}, {1, kWhite}, {1, hex(0x000000)}}); }},
        {"th", [](Canvas& c) { stripes_h(c, {{1, hex(0xA51931)}, {1, kWhite}, {2, hex(0x2D2A4A)}, {1, kWhite}, {1, hex(0xA51931)}}); }},
        {"ae", [](Canvas& c) {
             // The three bands are laid over the full width first, and the red bar then covers
             // their left quarter.
             stripes_h(c, {{1, hex(0x00732F)}, {1, kWhite}, {1, hex(0x000000)}});
             c.fill(rect({-1, -1, 37.5f, 101}), hex(0xFF0000));
         }},
        {"se", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0x006AA7));
             // The upright is centred on x = 51, nearer the left side. Both bars are 18 units wide
             // and are joined into one shape before filling.
             c.fill(unite(rect({42, -1, 60, 101}), rect({-1, 41, 151, 59})), hex(0xFECC00));
         }},
        {"no", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0xBA0C2F));
             // The white cross is painted first and the blue one over it; each blue edge lies 7
             // units inside the white, which leaves an even border.
             c.fill(unite(rect({38, -1, 66, 101}), rect({-1, 36, 151, 64})), kWhite);
             c.fill(unite(rect({45, -1, 59, 101}), rect({-1, 43, 151, 57})), hex(0x00205B));
         }},
        {"ch", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0xDA291C));
             // Both bars measure 16 by 56 and are centred on (75, 50), so the four arms are equal
             // and stop short of the edges.
             c.fill(unite(rect({67, 22, 83, 78}), rect({47, 42, 103, 58})), kWhite);
         }},
        {"vn", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0xDA251D));
             c.fill(star({75, 52}, 30, 11.5f), hex(0xFFFF00));
         }},
        {"gb_eng", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), kWhite);
             // The same red cross as the top layer of union_jack, 20 units wide in both
             // directions.
             c.fill(unite(rect({65, -1, 85, 101}), rect({-1, 40, 151, 60})), hex(0xCE1124));
         }},
        {"gb_sct", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0x005EB8));
             // The diagonals run from corner to corner with the same width as the white ones in
             // union_jack.
             c.fill(unite(capsule({0, 0}, {150, 100}, 10), capsule({150, 0}, {0, 100}, 10)), kWhite);
         }},
    };
    return table;
}

// Gives the flags one common finish. The painter may run past the edges, as the clip trims it to
// the rounded frame. The gloss follows inside the clip, and the outline comes after it so that the
// clip does not cut the line.
void draw_flag(Canvas& c, FlagFn paint_flag) {
    const Box area{0, 0, 150, 100};
    const Shape frame = rrect(area.grow(-1), 7);
    c.clipped(frame, [&] {
        paint_flag(c);
        // Light in the upper left and slightly dark in the lower right, over whatever the painter
        // drew.
        c.fill(rect(area.grow(1)), linear({0, 0}, {150, 100}, {{0, alpha(kWhite, 0.22f)}, {0.45f, alpha(kWhite, 0.04f)}, {1, alpha(kBlack, 0.12f)}}));
    });
    c.fill(outline(frame, 1.0f), alpha(kBlack, 0.22f));
}

// Passed through draw_flag, so it gets the same corners, gloss and outline as a country's flag.
// The painter must be a lambda without captures to convert to FlagFn, which is why its centre and
// line colour are made inside it.
void draw_default_flag(Canvas& c) {
    draw_flag(c, [](Canvas& cc) {
        cc.fill(rect({-1, -1, 151, 101}), vertical(0, 100, hex(0x90A4AE), hex(0x607D8B)));
        const Vec2 m{75, 50};
        const Rgba line = alpha(kWhite, 0.9f);
        cc.fill(outline(circle(m, 30), 2.5f), line);
        cc.fill(outline(ellipse(m, 13, 30), 2.2f), line);
        // The two thin bars are the straight meridian and the equator, 2.4 units thick and as long
        // as the globe is wide, so they end on its ring.
        cc.fill(rect({73.8f, 20, 76.2f, 80}), line);
        cc.fill(rect({45, 48.8f, 105, 51.2f}), line);
        // The parallels are wide ellipses centred 32 units above and below the middle. Only their
        // inner edges, at about y = 34 and y = 66, are wanted, and the clip removes the parts
        // outside the globe.
        cc.clipped(circle(m, 30), [&] {
            cc.fill(outline(ellipse(m + Vec2{0, -32}, 40, 16), 1.6f), line);
            cc.fill(outline(ellipse(m + Vec2{0, 32}, 40, 16), 1.6f), line);
        });
    });
}

// ---------------------------------------------------------------------------

const SpriteSet kSprites([] {
    // The code becomes the end of the name, so "gb_eng" is registered as "flag_gb_eng". Two
    // entries with the same code would claim one name. Each lambda copies its function pointer and
    // does not refer back to the loop variable.
    for (const auto& [code, fn] : flag_table()) {
        fixed("flag_" + code, 1.5f, [fn](Canvas& c) { draw_flag(c, fn); });
    }
    // Registered apart from the table, so going through the country codes never yields the globe.
    fixed("flag_default", 1.5f, draw_default_flag);
});

}  // namespace
}  // namespace ludo_art
