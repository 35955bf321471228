// The rest of the profile's sixty flags (design 150 × 100, y down), drawn in
// the same frame as the others: recognisable by their colours and main
// shapes, not heraldic copies.
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "art/flag_kit.h"
#include "art/kit.h"

namespace ludo_art {
namespace {

using flag_kit::crescent;
using flag_kit::stripes_h;
using flag_kit::union_jack;

// Vertical bands, left to right, with widths in proportion to their weights. The weights are
// summed first, so they need not add up to anything in particular: {2, 3} gives 60 and 90 of the
// 150 units. At least one weight must be above zero, or a non-empty list divides by zero.
void bands_v(Canvas& c, std::initializer_list<std::pair<float, Rgba>> bands) {
    float total = 0;
    for (const auto& b : bands) total += b.first;
    float x = 0;
    for (const auto& [weight, colour] : bands) {
        const float w = 150.0f * weight / total;
        // Each band reaches 0.01 past both its sides, so neighbours overlap and no hairline of
        // background shows at the joins. Only x += w moves the start, so the overlap does not add
        // up.
        c.fill(rect({x - 0.01f, -1, x + w + 0.01f, 101}), colour);
        x += w;
    }
}
// Covers the whole flag and one unit beyond each side, which keeps the soft edge of the fill
// outside the rounded frame that framed() clips to.
void field(Canvas& c, Rgba colour) { c.fill(rect({-1, -1, 151, 101}), colour); }
// Places a shape whose points are written around its own origin: each point is scaled by k first,
// then moved so that the origin lands on `at`. The list is taken by value because it is changed in
// place.
Shape scaled_polygon(std::vector<Vec2> pts, Vec2 at, float k) {
    for (Vec2& p : pts) p = at + p * k;
    return polygon(std::move(pts));
}
// A sun: a disc with `rays` points around it.
void sun(Canvas& c, Vec2 m, float r, int rays, Rgba colour) {
    // The valleys between the rays lie at 0.62 of r, so the rays are short and broad. The radius
    // given is the one to the ray tips.
    c.fill(star(m, r, r * 0.62f, rays, 0), colour);
    c.fill(circle(m, r * 0.5f), colour);
}
// A star with a border, as on the southern-cross flags.
void edged_star(Canvas& c, Vec2 m, float r, Rgba fill, Rgba edge) {
    // The border is a larger star of the same proportions laid underneath, not a stroke. Growing r
    // by 1.6 moves the tips out by 1.6 but the valleys by only about 0.67, so the border is
    // thickest at the points. The edge must be painted first or it would hide the fill.
    c.fill(star(m, r + 1.6f, (r + 1.6f) * 0.42f), edge);
    c.fill(star(m, r, r * 0.42f), fill);
}

// These are plain colours for this file. Within this unnamed namespace kRed and kGreen hide the
// seat numbers of the same name from kit.h, so they cannot be used here to index the seat tones.
const Rgba kRed = hex(0xCE1126), kGreen = hex(0x007A3D), kBlk = hex(0x000000), kYel = hex(0xFCD116);

using FlagFn = void (*)(Canvas&);
// Maps a flag code to the function that paints it. The table is a local static, built at the first
// call and kept for the rest of the run. The lambdas capture nothing, which is what lets them
// convert to the plain function pointer FlagFn; one that captured would not compile here.
const std::vector<std::pair<std::string, FlagFn>>& more_flags() {
    static const std::vector<std::pair<std::string, FlagFn>> table{
        {"lk", [](Canvas& c) {
             // The gold field doubles as the border: the panels stop 8 units short of each side,
             // and the gap from x 40 to 46 lets it show between the orange and maroon panels.
             const Rgba gold = hex(0xFFBE29), maroon = hex(0x8D153A);
             field(c, gold);
             c.fill(rect({8, 8, 24, 92}), hex(0x00534E));
             c.fill(rect({24, 8, 40, 92}), hex(0xEB7400));
             c.fill(rect({46, 8, 142, 92}), maroon);
             // The lion with its sword, and the four leaves.
             c.fill(scaled_polygon({{-18, 14}, {-16, -2}, {-8, -8}, {-2, -16}, {8, -16}, {12, -8}, {8, -2}, {16, 2},
                                    {18, 14}, {10, 14}, {8, 6}, {-6, 6}, {-8, 14}},
                                   {96, 52}, 1.6f),
                    gold);
             c.fill(capsule({112, 30}, {122, 18}, 1.6f), gold);
             for (Vec2 p : {Vec2{54, 16}, Vec2{134, 16}, Vec2{54, 84}, Vec2{134, 84}}) c.fill(ellipse(p, 3.2f, 4.2f), gold);
         }},
        {"np", [](Canvas& c) {
             field(c, hex(0xF2F4F7));
             // Two outlines of the same double pennant. The smaller red one goes on top of the
             // blue one, and the strip it leaves uncovered is the blue border, so moving a corner
             // of one means moving its partner too.
             const Shape outer = polygon({{38, 4}, {116, 50}, {66, 50}, {116, 96}, {38, 96}});
             const Shape inner = polygon({{43, 12}, {103, 46}, {55, 46}, {104, 91}, {43, 91}});
             c.fill(outer, hex(0x003893));
             c.fill(inner, hex(0xDC143C));
             c.fill(crescent({62, 30}, 9, {0, -5}, 8), kWhite);
             c.fill(circle({62, 32}, 4), kWhite);
             sun(c, {60, 72}, 10, 12, kWhite);
         }},
        {"zw", [](Canvas& c) {
             const Rgba g = hex(0x319208), y = hex(0xFFD200), r = hex(0xDE2010);
             stripes_h(c, {{1, g}, {1, y}, {1, r}, {1, kBlk}, {1, r}, {1, y}, {1, g}});
             c.fill(polygon({{-1, -2}, {62, 50}, {-1, 102}}), kBlk);
             // The white triangle sits inside the black one with its tip at x 54 instead of 62,
             // which leaves a black line along both slanted sides.
             c.fill(polygon({{-1, 4}, {54, 50}, {-1, 96}}), kWhite);
             c.fill(star({18, 50}, 13, 5.2f), r);
             c.fill(scaled_polygon({{-4, 6}, {-3, -6}, {0, -9}, {3, -6}, {2, 0}, {5, 6}}, {19, 49}, 1.2f), y);
         }},
        {"gb_wls", [](Canvas& c) {
             stripes_h(c, {{1, kWhite}, {1, hex(0x00B140)}});
             const Rgba red = hex(0xD30731);
             // A walking dragon: body, neck and head to the left, one wing up, the tail curled.
             c.fill(ellipse({76, 56}, 24, 9), red);
             c.fill(polyline({{56, 54}, {48, 44}, {44, 36}}, 5), red);
             c.fill(polygon({{34, 30}, {46, 30}, {50, 38}, {42, 41}, {36, 37}, {30, 40}, {32, 35}}), red);
             c.fill(polygon({{44, 30}, {47, 24}, {49, 31}}), red);
             c.fill(polygon({{66, 50}, {62, 18}, {72, 28}, {78, 16}, {84, 28}, {92, 20}, {90, 50}}), red);
             c.fill(polyline({{98, 56}, {110, 52}, {118, 60}, {112, 68}, {104, 64}}, 2.6f), red);
             c.fill(polygon({{101, 60}, {106, 66}, {99, 67}}), red);
             // Each leg is three points: where it leaves the body, the knee and the foot. The
             // upper part is thicker than the lower, and both are rounded capsules sharing the
             // point b, so the knee joins without a gap.
             for (auto [a, b, d] : {std::tuple{Vec2{60, 60}, Vec2{52, 68}, Vec2{46, 66}}, std::tuple{Vec2{68, 62}, Vec2{68, 74}, Vec2{62, 76}},
                                    std::tuple{Vec2{86, 62}, Vec2{90, 74}, Vec2{84, 76}}, std::tuple{Vec2{94, 60}, Vec2{100, 72}, Vec2{94, 74}}}) {
                 c.fill(capsule(a, b, 2.8f), red);
                 c.fill(capsule(b, d, 1.8f), red);
             }
             c.fill(circle({40, 33}, 1.1f), kWhite);
         }},
        {"ve", [](Canvas& c) {
             stripes_h(c, {{1, hex(0xFFCC00)}, {1, hex(0x00247D)}, {1, hex(0xCF142B)}});
             for (int i = 0; i < 8; ++i) {
                 // Eight stars from 200 to 340 degrees, 20 apart; dividing by 7, one less than the
                 // count, puts a star on both ends. With y pointing down these angles lie above
                 // the centre, so the arc arches upwards: the first star is near (48.7, 52.4).
                 const float a = radians(200.0f + 140.0f * static_cast<float>(i) / 7.0f);
                 c.fill(star({75 + 28 * std::cos(a), 62 + 28 * std::sin(a)}, 3.6f, 1.4f), kWhite);
             }
         }},
        {"va", [](Canvas& c) {
             bands_v(c, {{1, hex(0xFFE000)}, {1, kWhite}});
             const Rgba gold = hex(0xE0B100), silver = hex(0xA8ADB4);
             c.fill(capsule({92, 74}, {126, 36}, 2.4f), gold);
             c.fill(capsule({126, 74}, {92, 36}, 2.4f), silver);
             // The bows sit at the lower ends of the two shafts, each in the colour of its own
             // shaft.
             c.fill(outline(circle({92, 76}, 4.6f), 1.6f), gold);
             c.fill(outline(circle({126, 76}, 4.6f), 1.6f), silver);
             // The tiara above the keys.
             c.fill(rrect({102, 16, 116, 34}, 5), gold);
             c.fill(circle({109, 14}, 2.4f), gold);
             c.fill(rect({101, 21, 117, 23}), silver);
             c.fill(rect({101, 28, 117, 30}), silver);
         }},
        {"uy", [](Canvas& c) {
             const Rgba blue = hex(0x0038A8);
             for (int i = 0; i < 9; ++i) {
                 const float h = 100.0f / 9.0f;
                 // Nine stripes of about 11.1 units, white on even numbers, so white is both first
                 // and last. The extra 0.01 at the bottom makes each stripe overlap the next one
                 // and hides the seam.
                 c.fill(rect({-1, h * static_cast<float>(i), 151, h * static_cast<float>(i + 1) + 0.01f}), i % 2 ? blue : kWhite);
             }
             // The white corner ends at 55.6, just below the fifth stripe (5 × 11.11 = 55.56), so
             // its lower edge meets the blue stripe that follows without cutting into it.
             c.fill(rect({-1, -1, 56, 55.6f}), kWhite);
             sun(c, {27, 27}, 17, 16, hex(0xFCD116));
             c.fill(circle({27, 27}, 7.5f), hex(0xFCD116));
             c.fill(outline(circle({27, 27}, 8), 0.8f), hex(0x7B3F00));
         }},
        {"ug", [](Canvas& c) {
             const Rgba y = hex(0xFCDC04), r = hex(0xD90000);
             stripes_h(c, {{1, kBlk}, {1, y}, {1, r}, {1, kBlk}, {1, y}, {1, r}});
             // The disc spans y 30 to 70, a little more than the two middle stripes, which run
             // from 33.3 to 66.7. The bird is built on top of it from body, neck, head, crest,
             // beak and legs.
             c.fill(circle({75, 50}, 20), kWhite);
             const Rgba grey = hex(0x9CA0A4);
             c.fill(ellipse({72, 56}, 7.5f, 9.5f), grey);
             c.fill(capsule({76, 48}, {80, 36}, 2.2f), grey);
             c.fill(circle({81, 35}, 3.2f), kBlk);
             c.fill(circle({81, 30}, 2.6f), hex(0xFCDC04));
             c.fill(capsule({83, 35}, {87, 37}, 1), r);
             c.fill(capsule({70, 64}, {68, 72}, 1), kBlk);
             c.fill(capsule({75, 64}, {77, 72}, 1), kBlk);
         }},
        {"tm", [](Canvas& c) {
             field(c, hex(0x00843D));
             const Rgba maroon = hex(0xA32638), orange = hex(0xF4A100);
             c.fill(rect({22, -1, 46, 101}), maroon);
             for (int i = 0; i < 5; ++i) {
                 // Five medallions, 19 apart, at y 12, 31, 50, 69 and 88. Each is 16 high, so 3
                 // units of maroon stay between them, and 18 wide, so it fits in the 24-unit band.
                 // The shapes go from large to small because each one covers the middle of the
                 // last.
                 const Vec2 m{34, 12 + 19 * static_cast<float>(i)};
                 c.fill(polygon({m + Vec2{0, -8}, m + Vec2{9, 0}, m + Vec2{0, 8}, m + Vec2{-9, 0}}), orange);
                 c.fill(polygon({m + Vec2{0, -4.5f}, m + Vec2{5, 0}, m + Vec2{0, 4.5f}, m + Vec2{-5, 0}}), kWhite);
                 c.fill(circle(m, 2), maroon);
             }
             c.fill(crescent({62, 24}, 11, {5, -2}, 10), kWhite);
             for (int i = 0; i < 5; ++i) {
                 // The stars fan out from -70 to 70 degrees in steps of 35, on the right-hand side
                 // of their centre, with the middle one level with the moon.
                 const float a = radians(-70.0f + 35.0f * static_cast<float>(i));
                 c.fill(star({70 + 16 * std::cos(a), 24 + 16 * std::sin(a)}, 3, 1.2f), kWhite);
             }
         }},
        {"tn", [](Canvas& c) {
             field(c, hex(0xE70013));
             c.fill(circle({75, 50}, 25), kWhite);
             c.fill(crescent({72, 50}, 18, {5, 0}, 14.5f), hex(0xE70013));
             c.fill(star({80, 50}, 10, 4), hex(0xE70013));
         }},
        {"tz", [](Canvas& c) {
             c.fill(polygon({{-1, -1}, {151, -1}, {-1, 101}}), hex(0x1EB53A));
             c.fill(polygon({{151, -1}, {151, 101}, {-1, 101}}), hex(0x00A3DD));
             // The diagonal band hides the line where the two triangles meet. Its ends lie well
             // outside the flag so that the rounded caps are clipped away, and the wider yellow
             // capsule goes first so that it shows as an edging on both sides of the black.
             c.fill(capsule({-10, 108}, {160, -8}, 17), hex(0xFCD116));
             c.fill(capsule({-10, 108}, {160, -8}, 12), kBlk);
         }},
        {"tj", [](Canvas& c) {
             stripes_h(c, {{2, hex(0xCC0000)}, {3, kWhite}, {2, hex(0x006600)}});
             const Rgba gold = hex(0xF8C300);
             c.fill(polygon({{66, 58}, {64, 48}, {70, 52}, {75, 42}, {80, 52}, {86, 48}, {84, 58}}), gold);
             c.fill(rect({65, 58, 85, 61}), gold);
             for (int i = 0; i < 7; ++i) {
                 // Seven stars need six steps, so the divisor is 6 and the arc still runs from 200
                 // to 340 degrees. The middle star comes at 270 degrees, straight above the crown
                 // at (75, 37).
                 const float a = radians(200.0f + 140.0f * static_cast<float>(i) / 6.0f);
                 c.fill(star({75 + 19 * std::cos(a), 56 + 19 * std::sin(a)}, 3, 1.2f), gold);
             }
         }},
        {"tw", [](Canvas& c) {
             field(c, hex(0xFE0000));
             c.fill(rect({-1, -1, 75, 50}), hex(0x000095));
             sun(c, {37.5f, 25}, 17, 12, kWhite);
             // Cuts a blue ring around the sun's face: this disc of 8 hides the middle of the
             // star, and the white disc of 6.8 fills it again, leaving a ring 1.2 wide.
             c.fill(circle({37.5f, 25}, 8), hex(0x000095));
             c.fill(circle({37.5f, 25}, 6.8f), kWhite);
         }},
        {"sy", [](Canvas& c) {
             stripes_h(c, {{1, kRed}, {1, kWhite}, {1, kBlk}});
             c.fill(star({55, 50}, 10, 4), kGreen);
             c.fill(star({95, 50}, 10, 4), kGreen);
         }},
        {"sd", [](Canvas& c) {
             stripes_h(c, {{1, hex(0xD21034)}, {1, kWhite}, {1, kBlk}});
             c.fill(polygon({{-1, -1}, {52, 50}, {-1, 101}}), hex(0x007229));
         }},
        {"za", [](Canvas& c) {
             stripes_h(c, {{1, hex(0xE03C31)}, {1, hex(0x001489)}});
             const std::vector<Vec2> y_shape{{-4, -6}, {58, 50}, {-4, 106}};
             // The arms and the bar are united before filling, so they form one outline. The bar's
             // half height, 19 for white and 12 for green, equals the number given to polyline, so
             // change the two together. The arms start outside the left edge, which keeps their
             // ends out of sight.
             c.fill(unite(polyline(y_shape, 19), rect({58, 31, 151, 69})), kWhite);
             c.fill(unite(polyline(y_shape, 12), rect({58, 38, 151, 62})), hex(0x007749));
             c.fill(polygon({{-1, 8}, {48, 50}, {-1, 92}}), hex(0xFFB81C));
             c.fill(polygon({{-1, 16}, {39, 50}, {-1, 84}}), kBlk);
         }},
        {"sg", [](Canvas& c) {
             stripes_h(c, {{1, hex(0xEF3340)}, {1, kWhite}});
             c.fill(crescent({30, 25}, 15, {6, 0}, 13.5f), kWhite);
             for (int i = 0; i < 5; ++i) {
                 // A ring of five stars, 72 degrees apart. Starting at -90 puts the first one at
                 // the top, at (42, 17.5).
                 const float a = radians(-90.0f + 72.0f * static_cast<float>(i));
                 c.fill(star({42 + 7.5f * std::cos(a), 25 + 7.5f * std::sin(a)}, 2.8f, 1.1f), kWhite);
             }
         }},
        {"rs", [](Canvas& c) {
             stripes_h(c, {{1, hex(0xC6363C)}, {1, hex(0x0C4076)}, {1, kWhite}});
             // The double eagle behind a red shield with a white cross, crowned.
             c.fill(polygon({{30, 34}, {44, 46}, {58, 34}, {56, 66}, {44, 76}, {32, 66}}), kWhite);
             c.fill(rrect({37, 40, 51, 62}, 3), hex(0xC6363C));
             c.fill(unite(rect({42.6f, 42, 45.4f, 60}), rect({39, 48.6f, 49, 51.4f})), kWhite);
             c.fill(polygon({{36, 34}, {38, 26}, {44, 31}, {50, 26}, {52, 34}}), hex(0xEDB92E));
         }},
        {"sn", [](Canvas& c) {
             bands_v(c, {{1, hex(0x00853F)}, {1, hex(0xFDEF42)}, {1, hex(0xE31B23)}});
             c.fill(star({75, 51}, 13, 5.2f), hex(0x00853F));
         }},
        {"qa", [](Canvas& c) {
             field(c, hex(0x8A1538));
             // The white part is a single polygon that walks down its toothed edge. Each round
             // adds a tip at x 52 halfway down the tooth and a valley at x 38 at its foot; the
             // first adds (52, 5.6) and (38, 11.1). The last valley is at y 100, and the bottom
             // left corner then closes the shape.
             std::vector<Vec2> pts{{-1, -1}, {38, -1}};
             for (int i = 0; i < 9; ++i) {
                 const float top = 100.0f * static_cast<float>(i) / 9.0f;
                 pts.push_back({52, top + 100.0f / 18.0f});
                 pts.push_back({38, top + 100.0f / 9.0f});
             }
             pts.push_back({-1, 101});
             c.fill(polygon(pts), kWhite);
         }},
        {"pt", [](Canvas& c) {
             bands_v(c, {{2, hex(0x046A38)}, {3, hex(0xDA291C)}});
             const Rgba gold = hex(0xFFE900);
             // The centre is x 60 because that is where the 2:3 bands meet: 150 × 2 / 5. The
             // sphere and the shield therefore lie half on each colour.
             c.fill(outline(circle({60, 50}, 20), 2.6f), gold);
             c.fill(outline(ellipse({60, 50}, 20, 7), 1.6f), gold);
             c.fill(rrect({50, 36, 70, 62}, 4), kWhite);
             c.fill(outline(rrect({50, 36, 70, 62}, 4), 2.2f), hex(0xDA291C));
             for (Vec2 p : {Vec2{60, 42}, Vec2{55, 49}, Vec2{65, 49}, Vec2{60, 49}, Vec2{60, 56}})
                 c.fill(rrect(box_of(p, 2, 2.4f), 0.8f), hex(0x003399));
         }},
        {"ph", [](Canvas& c) {
             stripes_h(c, {{1, hex(0x0038A8)}, {1, hex(0xCE1126)}});
             c.fill(polygon({{-1, -1}, {86, 50}, {-1, 101}}), kWhite);
             const Rgba gold = hex(0xFCD116);
             sun(c, {29, 50}, 13, 8, gold);
             for (Vec2 p : {Vec2{8, 12}, Vec2{8, 88}, Vec2{70, 50}}) c.fill(star(p, 4.5f, 1.8f), gold);
         }},
        {"pa", [](Canvas& c) {
             // Only two quarters are coloured afterwards; the white field supplies the other two,
             // and the stars on them take the colours of the filled quarters.
             field(c, kWhite);
             c.fill(rect({75, -1, 151, 50}), hex(0xDA121A));
             c.fill(rect({-1, 50, 75, 101}), hex(0x072357));
             c.fill(star({37.5f, 25}, 11, 4.4f), hex(0x072357));
             c.fill(star({112.5f, 75}, 11, 4.4f), hex(0xDA121A));
         }},
        {"ps", [](Canvas& c) {
             stripes_h(c, {{1, kBlk}, {1, kWhite}, {1, hex(0x007A3D)}});
             c.fill(polygon({{-1, -1}, {60, 50}, {-1, 101}}), hex(0xCE1126));
         }},
        {"om", [](Canvas& c) {
             stripes_h(c, {{1, kWhite}, {1, hex(0xDB161B)}, {1, hex(0x008000)}});
             c.fill(rect({-1, -1, 40, 101}), hex(0xDB161B));
             // The emblem: crossed swords under a curved dagger.
             c.fill(capsule({8, 4}, {30, 26}, 1.4f), kWhite);
             c.fill(capsule({30, 4}, {8, 26}, 1.4f), kWhite);
             c.fill(polyline({{19, 6}, {19, 18}, {22, 24}, {26, 26}}, 2), kWhite);
             c.fill(rect({14, 9, 24, 11}), kWhite);
         }},
        {"gb_nir", [](Canvas& c) {
             field(c, kWhite);
             const Rgba red = hex(0xCF142B);
             // The cross is one united shape, with both arms 22 units wide and centred on (75,
             // 50).
             c.fill(unite(rect({64, -1, 86, 101}), rect({-1, 39, 151, 61})), red);
             const std::vector<Vec2> tri1{{75, 30}, {93, 61}, {57, 61}};
             const std::vector<Vec2> tri2{{75, 70}, {57, 39}, {93, 39}};
             // Two opposed triangles, united, make the six-pointed star. It must come after the
             // cross, which it covers in the middle, and before the hand that lies on it.
             c.fill(unite(polygon(tri1), polygon(tri2)), kWhite);
             c.fill(scaled_polygon({{-4, 8}, {-5, -2}, {-4, -8}, {-2, -8}, {-1, -3}, {0, -9}, {2, -9}, {2, -3},
                                    {4, -7}, {6, -6}, {4, 2}, {6, 1}, {5, 8}},
                                   {75, 50}, 1.15f),
                    red);
             c.fill(polygon({{67, 27}, {66, 18}, {71, 22}, {75, 15}, {79, 22}, {84, 18}, {83, 27}}), hex(0xF2C000));
         }},
        {"nz", [](Canvas& c) {
             field(c, hex(0x00247D));
             // The whole 150 × 100 union flag is drawn at half size about the origin, which puts
             // it in the top left 75 × 50. The clip is written in the full flag's units and keeps
             // anything drawn past its edges from spilling onto the blue field.
             c.with(Xform::scaling(0.5f), [&] { c.clipped(rect({0, 0, 150, 100}), [&] { union_jack(c); }); });
             const Rgba red = hex(0xCC142B);
             edged_star(c, {112, 82}, 6.5f, red, kWhite);
             edged_star(c, {112, 22}, 5.5f, red, kWhite);
             edged_star(c, {100, 46}, 5.2f, red, kWhite);
             edged_star(c, {128, 40}, 5.2f, red, kWhite);
         }},
        {"mm", [](Canvas& c) {
             stripes_h(c, {{1, hex(0xFECB00)}, {1, hex(0x34B233)}, {1, hex(0xEA2839)}});
             c.fill(star({75, 54}, 32, 12.2f), kWhite);
         }},
        {"ma", [](Canvas& c) {
             field(c, hex(0xC1272D));
             c.fill(outline(star({75, 52}, 26, 10), 2.2f), hex(0x006233));
         }},
        {"mx", [](Canvas& c) {
             bands_v(c, {{1, hex(0x006847)}, {1, kWhite}, {1, hex(0xCE1126)}});
             // With y pointing down, 20 to 160 degrees is the lower part of the circle, so the
             // wreath curves underneath the bird.
             c.fill(arc({75, 50}, 15, 20, 160, 2.2f), hex(0x006847));
             c.fill(ellipse({75, 46}, 8, 10), hex(0x8C5A2B));
             c.fill(polygon({{69, 40}, {60, 30}, {70, 34}}), hex(0x8C5A2B));
             c.fill(polygon({{81, 40}, {90, 30}, {80, 34}}), hex(0x8C5A2B));
             c.fill(circle({79, 36}, 3), hex(0x5C3A1B));
             c.fill(rect({68, 57, 82, 60}), hex(0x3A7BD5));
         }},
        {"mv", [](Canvas& c) {
             field(c, hex(0xD21034));
             c.fill(rect({30, 22, 120, 78}), hex(0x007E3A));
             c.fill(crescent({72, 50}, 16, {6, 0}, 13.5f), kWhite);
         }},
        {"my", [](Canvas& c) {
             for (int i = 0; i < 14; ++i) {
                 const float h = 100.0f / 14.0f;
                 // Fourteen stripes of about 7.14 units, red on even numbers, so the top is red
                 // and the bottom white. The blue corner drawn next ends at 57.2, just past eight
                 // of them (57.14).
                 c.fill(rect({-1, h * static_cast<float>(i), 151, h * static_cast<float>(i + 1) + 0.01f}),
                        i % 2 ? kWhite : hex(0xCC0001));
             }
             c.fill(rect({-1, -1, 75, 57.2f}), hex(0x010066));
             c.fill(crescent({28, 28}, 18, {6, 0}, 15), hex(0xFFCC00));
             c.fill(star({52, 28}, 12, 5, 14), hex(0xFFCC00));
         }},
        {"kw", [](Canvas& c) {
             stripes_h(c, {{1, hex(0x007A3D)}, {1, kWhite}, {1, hex(0xCE1126)}});
             // The slanted sides end at y 33.3 and 66.7, where the three equal stripes meet, so
             // the short side is exactly as tall as the white stripe.
             c.fill(polygon({{-1, -1}, {37, 33.3f}, {37, 66.7f}, {-1, 101}}), kBlk);
         }},
        {"kr", [](Canvas& c) {
             field(c, kWhite);
             const Vec2 m{75, 50};
             const Rgba red = hex(0xCD2E3A), blue = hex(0x0047A0);
             // First the disc is split into two plain halves along a line tilted by 33.7 degrees,
             // the slope of the flag's diagonal (100 down for 150 across). The rectangles reach
             // past the radius of 25 on purpose; the clip trims them to the circle.
             c.clipped(circle(m, 25), [&] {
                 c.fill(rotated(rect({40, 20, 110, 50}), m, 33.7f), red);
                 c.fill(rotated(rect({40, 50, 110, 80}), m, 33.7f), blue);
             });
             // Points along the dividing line. A circle of half the radius on each side of the
             // centre, red near (64.6, 43.1) and blue near (85.4, 56.9), bends the straight split
             // into an S. They must follow the halves, since each covers part of the other colour.
             // Note that rotated() takes degrees, while cos and sin need radians().
             const Vec2 d{std::cos(radians(33.7f)), std::sin(radians(33.7f))};
             c.fill(circle(m - d * 12.5f, 12.5f), red);
             c.fill(circle(m + d * 12.5f, 12.5f), blue);
             // The four trigrams, on the diagonals.
             struct Trigram {
                 Vec2 at;
                 float angle;
                 // One entry for each bar, in order of growing y before the group is turned; true
                 // means the bar has a gap in its middle.
                 std::array<bool, 3> broken;
             };
             for (const Trigram& t : {Trigram{{33, 22}, 33.7f, {false, false, false}}, Trigram{{117, 78}, 33.7f, {true, true, true}},
                                      Trigram{{117, 22}, -33.7f, {false, true, false}}, Trigram{{33, 78}, -33.7f, {true, false, true}}}) {
                 for (int i = 0; i < 3; ++i) {
                     // The bars are laid out flat, 5.2 apart around the trigram's centre: for y 22
                     // they sit at 16.8, 22 and 27.2.
                     const float y = t.at.y + (static_cast<float>(i) - 1) * 5.2f;
                     Shape bar = rect({t.at.x - 8, y - 1.7f, t.at.x + 8, y + 1.7f});
                     // The gap is 1.8 wide and taller than the bar, so it cuts right through. It
                     // has to be cut while the bar is still level, because the cutter is an
                     // upright rectangle.
                     if (t.broken[static_cast<std::size_t>(i)]) bar = subtract(bar, rect({t.at.x - 0.9f, y - 2.5f, t.at.x + 0.9f, y + 2.5f}));
                     // All three bars turn about the trigram's centre, not their own, so they stay
                     // parallel and evenly spaced.
                     c.fill(rotated(bar, t.at, -(t.angle + 90)), kBlk);
                 }
             }
         }},
        {"kp", [](Canvas& c) {
             // The weights add up to 36, so the red band takes 22/36, about 61 units, and each
             // white line about 2.8.
             stripes_h(c, {{6, hex(0x024FA2)}, {1, kWhite}, {22, hex(0xED1C27)}, {1, kWhite}, {6, hex(0x024FA2)}});
             c.fill(circle({52, 50}, 17), kWhite);
             c.fill(star({52, 51}, 16, 6.4f), hex(0xED1C27));
         }},
        {"ca", [](Canvas& c) {
             bands_v(c, {{1, hex(0xD80621)}, {2, kWhite}, {1, hex(0xD80621)}});
             // The leaf is written about one unit tall each way and enlarged 36 times around (75,
             // 55), which puts its tip at y 19 and the end of its stem at y 73. The second half of
             // the list mirrors the first with x negated, so edit points in pairs.
             c.fill(scaled_polygon({{0, -1.0f},   {0.12f, -0.78f}, {0.28f, -0.85f}, {0.22f, -0.45f}, {0.45f, -0.62f},
                                    {0.5f, -0.52f}, {0.72f, -0.58f}, {0.64f, -0.3f}, {0.78f, -0.22f}, {0.42f, 0.08f},
                                    {0.48f, 0.22f}, {0.06f, 0.16f}, {0.06f, 0.5f}, {-0.06f, 0.5f}, {-0.06f, 0.16f},
                                    {-0.48f, 0.22f}, {-0.42f, 0.08f}, {-0.78f, -0.22f}, {-0.64f, -0.3f}, {-0.72f, -0.58f},
                                    {-0.5f, -0.52f}, {-0.45f, -0.62f}, {-0.22f, -0.45f}, {-0.28f, -0.85f}, {-0.12f, -0.78f}},
                                   {75, 55}, 36),
                    hex(0xD80621));
         }},
    };
    return table;
}

// The frame every flag sprite shares: rounded corners, a soft sheen, a thin edge.
void framed(Canvas& c, FlagFn paint_flag) {
    const Box area{0, 0, 150, 100};
    const Shape frame = rrect(area.grow(-1), 7);
    // The flag painters draw past the edges and rely on this clip for the rounded corners. The
    // sheen comes after the flag so that it tints every colour, running from light at the top left
    // to slightly dark at the bottom right.
    c.clipped(frame, [&] {
        paint_flag(c);
        c.fill(rect(area.grow(1)),
               linear({0, 0}, {150, 100}, {{0, alpha(kWhite, 0.22f)}, {0.45f, alpha(kWhite, 0.04f)}, {1, alpha(kBlack, 0.12f)}}));
    });
    // The edge is drawn after the clip has ended; inside it, the outer half of the line would be
    // cut off.
    c.fill(outline(frame, 1.0f), alpha(kBlack, 0.22f));
}

// Registers the whole table at start-up under names such as "flag_np". The aspect of 1.5 with the
// default height of 100 gives the 150 × 100 design space that the painters assume. Each sprite
// keeps only a copy of the function pointer, and nothing is painted until the sprite is drawn.
const SpriteSet kSprites([] {
    for (const auto& [code, fn] : more_flags()) fixed("flag_" + code, 1.5f, [fn](Canvas& c) { framed(c, fn); });
});

}  // namespace
}  // namespace ludo_art
