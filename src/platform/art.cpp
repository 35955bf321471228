/*
 * Draws the game's pictures in code and returns them as pixel buffers. A name is looked up in the
 * registry, a Canvas is set up that maps the picture's design units to the wanted pixels, and the
 * entry's draw function paints shapes on it from back to front. Shapes are distance functions and
 * paints are colour functions, both sampled per pixel, so a picture comes out sharp at any size.
 * Noise and scattering use fixed seeds, which makes repeated draws alike. Tables and the registry
 * are built on first use and then only read.
 */
#include "platform/art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <thread>
#include <utility>

#include "platform/log.h"

namespace platform::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Eases from 0 at e0 to 1 at e1 with a flat slope at both ends. The edges must differ, or the
// division has no result. With edges -4 and 4, x = 0 gives t = 0.5 and returns 0.5.
float smoothstep(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
float radians(float degrees) { return degrees * kPi / 180.0f; }

// ---------------------------------------------------------------------------
// Geometry

struct Vec2 {
    float x = 0, y = 0;
};
Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float length(Vec2 a) { return std::sqrt(dot(a, a)); }
// With y growing downwards a positive angle turns clockwise on screen: (1, 0) by 90 degrees
// becomes (0, 1), which points down.
Vec2 rotate(Vec2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // A negative d shrinks the box. The frames use this to put an outline just inside an edge.
    Box grow(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
    Vec2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};
Box box_of(Vec2 c, float half_w, float half_h) { return {c.x - half_w, c.y - half_h, c.x + half_w, c.y + half_h}; }
Box unite(Box a, Box b) { return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)}; }

// Affine map: x' = a x + c y + e, y' = b x + d y + f.
struct Xform {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // This map first, then `o`.
    Xform then(const Xform& o) const {
        return {o.a * a + o.c * b, o.b * a + o.d * b, o.a * c + o.c * d,
                o.b * c + o.d * d, o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
    }
    // The 2 × 2 part is inverted first, and the offset is then the old offset sent through it and
    // negated. A map without area (det 0) gives all zeros, so every point lands on the origin and
    // nothing is divided by zero.
    Xform inverse() const {
        const float det = a * d - b * c;
        const float k = det != 0 ? 1.0f / det : 0.0f;
        Xform r{d * k, -b * k, -c * k, a * k, 0, 0};
        r.e = -(r.a * e + r.c * f);
        r.f = -(r.b * e + r.d * f);
        return r;
    }
    // Square root of the area factor, so pixels per design unit for the uniform maps built below;
    // a rotation leaves it at 1. Canvas::fill uses it to know how wide a pixel is.
    float scale() const { return std::sqrt(std::fabs(a * d - b * c)); }

    static Xform translate(Vec2 v) { return {1, 0, 0, 1, v.x, v.y}; }
    // The offset keeps the pivot in place: scaling by 0.82 about 50 adds 50 * 0.18 = 9, and 50 *
    // 0.82 + 9 is 50 again.
    static Xform scaling(float s, Vec2 pivot = {}) { return {s, 0, 0, s, pivot.x * (1 - s), pivot.y * (1 - s)}; }
    // Turns about the origin first, then shifts by however far the pivot moved, so the pivot ends
    // where it began.
    static Xform rotation(float angle, Vec2 pivot = {}) {
        const float cs = std::cos(angle), sn = std::sin(angle);
        Xform r{cs, sn, -sn, cs, 0, 0};
        const Vec2 moved = r.apply(pivot);
        r.e = pivot.x - moved.x;
        r.f = pivot.y - moved.y;
        return r;
    }
    // Fits a design area of dw × dh uniformly into `target`, centred.
    static Xform place(Box target, float dw, float dh) {
        // The smaller ratio wins, so nothing is cut off and the spare room is split evenly. A 160
        // × 100 design in a 320 × 320 target gets scale 2, fills 320 × 200 and leaves 60 above and
        // below.
        const float s = std::min(target.width() / dw, target.height() / dh);
        const Vec2 c = target.centre();
        return {s, 0, 0, s, c.x - dw * s * 0.5f, c.y - dh * s * 0.5f};
    }
};

// A shape is a signed distance function (negative inside) with bounds the
// function is known to be positive beyond.
using Sdf = std::function<float(Vec2)>;
// The box limits which pixels Canvas::fill visits, so one that is too small cuts the shape off. It
// may be larger than the shape; that costs time, and it stretches gradients taken from the box, as
// draw_glyph does.
struct Shape {
    Box box;
    Sdf sdf;
};

Shape circle(Vec2 c, float r) {
    return {box_of(c, r, r), [c, r](Vec2 p) { return length(p - c) - r; }};
}

// An estimate of the distance: k0 is the position relative to the edge (1 on it) and k1 how fast
// that changes. It is exactly 0 on the edge, which is what matters for clean edges. On an axis it
// is exact: radius 34, point 68 from the centre, gives 2 * 1 / (68 / 1156) = 34.
Shape ellipse(Vec2 c, float rx, float ry) {
    return {box_of(c, rx, ry), [c, rx, ry](Vec2 p) {
                const Vec2 q = p - c;
                const float k0 = std::sqrt((q.x / rx) * (q.x / rx) + (q.y / ry) * (q.y / ry));
                const float k1 = std::sqrt((q.x / (rx * rx)) * (q.x / (rx * rx)) + (q.y / (ry * ry)) * (q.y / (ry * ry)));
                // At the very centre k1 is 0 and the formula would divide by it; the depth there
                // is the shorter radius.
                if (k1 == 0) return -std::min(rx, ry);
                return k0 * (k0 - 1.0f) / k1;
            }};
}

Shape rrect(Box b, float r) {
    const Vec2 c = b.centre();
    const Vec2 half{b.width() * 0.5f, b.height() * 0.5f};
    // A radius larger than half the shorter side is cut to it, so an oversized radius yields a
    // pill with round ends. The buttons depend on this.
    r = std::clamp(r, 0.0f, std::min(half.x, half.y));
    return {b, [c, half, r](Vec2 p) {
                // qx and qy measure from the centre of the nearest corner circle. Past it on both
                // axes the corner's arc decides; otherwise the nearest straight side does. At the
                // middle of a 100 × 100 box with radius 20 both are -30, giving -30 - 20 = -50,
                // the true depth.
                const float qx = std::fabs(p.x - c.x) - half.x + r;
                const float qy = std::fabs(p.y - c.y) - half.y + r;
                const float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
                return outside + std::min(std::max(qx, qy), 0.0f) - r;
            }};
}
Shape rect(Box b) { return rrect(b, 0); }

// Needs at least one point, because pts[0] is read straight away. The outline closes itself from
// the last point back to the first, and the points may run either way round.
Shape polygon(std::vector<Vec2> pts) {
    Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const Vec2& v : pts) b = unite(b, {v.x, v.y, v.x, v.y});
    return {b, [pts = std::move(pts)](Vec2 p) {
                const std::size_t n = pts.size();
                float d = dot(p - pts[0], p - pts[0]);
                float s = 1.0f;
                // j trails i by one and starts at the last point, so the closing edge is handled
                // like the others. Distances are kept squared in the loop and the root is taken
                // once at the end.
                for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    const Vec2 e = pts[j] - pts[i];
                    const Vec2 w = p - pts[i];
                    const float ee = dot(e, e);
                    // Two equal neighbouring points make an edge of length zero; t = 0 then
                    // measures to the point itself instead of dividing by zero.
                    const float t = ee > 0 ? std::clamp(dot(w, e) / ee, 0.0f, 1.0f) : 0.0f;
                    const Vec2 q = w - e * t;
                    d = std::min(d, dot(q, q));
                    const bool c1 = p.y >= pts[i].y, c2 = p.y < pts[j].y, c3 = e.x * w.y > e.y * w.x;
                    // The sign flips each time an edge crosses the level of p on one side of it.
                    // An odd number of crossings leaves it negative, which means inside.
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            }};
}

// The distance to the nearest point of the segment less the radius, so both ends are round. If a
// and b are the same point the result is a circle.
Shape capsule(Vec2 a, Vec2 b, float r) {
    return {unite(box_of(a, r, r), box_of(b, r, r)), [a, b, r](Vec2 p) {
                const Vec2 pa = p - a, ba = b - a;
                const float bb = dot(ba, ba);
                const float h = bb > 0 ? std::clamp(dot(pa, ba) / bb, 0.0f, 1.0f) : 0.0f;
                return length(pa - ba * h) - r;
            }};
}

// A stroked open path with round caps and joins.
Shape polyline(std::vector<Vec2> pts, float r) {
    // Needs at least one point. The box covers the bare points and is then grown by the stroke's
    // half-width.
    Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const Vec2& v : pts) b = unite(b, {v.x, v.y, v.x, v.y});
    return {b.grow(r), [pts = std::move(pts), r](Vec2 p) {
                float best = 1e30f;
                for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
                    const Vec2 pa = p - pts[i], ba = pts[i + 1] - pts[i];
                    const float bb = dot(ba, ba);
                    const float h = bb > 0 ? std::clamp(dot(pa, ba) / bb, 0.0f, 1.0f) : 0.0f;
                    best = std::min(best, dot(pa - ba * h, pa - ba * h));
                }
                // A single point has no segment, so the loop never runs; this makes it a dot of
                // radius r.
                if (pts.size() == 1) best = dot(p - pts[0], p - pts[0]);
                return std::sqrt(best) - r;
            }};
}

// Angles in degrees, 0 pointing right, growing clockwise on screen.
std::vector<Vec2> arc_points(Vec2 c, float radius, float from_deg, float to_deg, int segments = 24) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= segments; ++i) {
        const float a = radians(from_deg + (to_deg - from_deg) * static_cast<float>(i) / static_cast<float>(segments));
        pts.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
    }
    return pts;
}
// r is half the stroke's thickness, while `radius` is the size of the curve.
Shape arc(Vec2 c, float radius, float from_deg, float to_deg, float r) {
    return polyline(arc_points(c, radius, from_deg, to_deg), r);
}

// Outer and inner points alternate at equal angles: five points give ten corners, 36 degrees
// apart. The default start of -90 puts the first tip straight up.
std::vector<Vec2> star_points(Vec2 c, float outer, float inner, int points, float rotation_deg = -90) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float a = radians(rotation_deg) + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}
Shape star(Vec2 c, float outer, float inner, int points = 5, float rotation_deg = -90) {
    return polygon(star_points(c, outer, inner, points, rotation_deg));
}
// A four-pointed twinkle.
Shape sparkle(Vec2 c, float r) { return star(c, r, r * 0.28f, 4, -90); }

// The nearer of the two shapes counts, so the result behaves as one silhouette: an outline or an
// inflated rim laid on it runs round the whole and does not show where the parts meet.
Shape unite(Shape a, Shape b) {
    return {unite(a.box, b.box), [a = std::move(a.sdf), b = std::move(b.sdf)](Vec2 p) { return std::min(a(p), b(p)); }};
}
// Negating b swaps its inside and outside, so max keeps what is in a and not in b. Cutting adds no
// area, so a's box still fits.
Shape subtract(Shape a, Shape b) {
    return {a.box, [a = std::move(a.sdf), b = std::move(b.sdf)](Vec2 p) { return std::max(a(p), -b(p)); }};
}
Shape intersect_of(Shape a, Shape b) {
    const Box box{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0), std::min(a.box.x1, b.box.x1),
                  std::min(a.box.y1, b.box.y1)};
    return {box, [a = std::move(a.sdf), b = std::move(b.sdf)](Vec2 p) { return std::max(a(p), b(p)); }};
}
// Lowering the distance by r moves the edge outwards by r and rounds the corners of a polygon.
// Many shapes below are sharp polygons softened this way. The box grows for positive r only.
Shape inflate(Shape a, float r) {
    return {a.box.grow(std::max(r, 0.0f)), [s = std::move(a.sdf), r](Vec2 p) { return s(p) - r; }};
}
// The band of half-width `hw` around the shape's edge.
Shape outline(Shape a, float hw) {
    // The band reaches hw to both sides of the edge, so it is 2 * hw thick.
    return {a.box.grow(hw), [s = std::move(a.sdf), hw](Vec2 p) { return std::fabs(s(p)) - hw; }};
}
// The shape is not moved; the sample point is moved back by v and asked of the old function.
Shape translated(Shape a, Vec2 v) {
    return {{a.box.x0 + v.x, a.box.y0 + v.y, a.box.x1 + v.x, a.box.y1 + v.y},
            [s = std::move(a.sdf), v](Vec2 p) { return s(p - v); }};
}
Shape rotated(Shape a, Vec2 pivot, float angle_deg) {
    const float angle = radians(angle_deg);
    const Box b = a.box;
    // Starts inverted, with huge minimums and tiny maximums, so the first corner replaces it. The
    // new box is the upright one around the four turned corners, and so may be roomier than the
    // shape.
    Box out{1e30f, 1e30f, -1e30f, -1e30f};
    for (Vec2 corner : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}}) {
        const Vec2 q = pivot + rotate(corner - pivot, angle);
        out = unite(out, {q.x, q.y, q.x, q.y});
    }
    return {out, [s = std::move(a.sdf), pivot, angle](Vec2 p) { return s(pivot + rotate(p - pivot, -angle)); }};
}

// ---------------------------------------------------------------------------
// Colour and paint

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
// Takes 0xRRGGBB and leaves alpha separate and unmultiplied: 0xFF8000 gives 1, 0.502, 0.
constexpr Rgba hex(std::uint32_t rgb, float a = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, a};
}
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kBlack{0, 0, 0, 1};

// Blends the four parts one by one, alpha included, and does not limit t, so callers pass 0 to 1.
Rgba mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
// Moves each part the fraction t of the way to white and keeps alpha: 0.4 with t = 0.5 gives 0.7.
// darker() does the same towards black.
Rgba lighter(Rgba c, float t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a}; }
Rgba darker(Rgba c, float t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }
// Replaces the alpha, rather than scaling the one the colour had.
Rgba alpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

using Stops = std::vector<std::pair<float, Rgba>>;

// Needs at least one stop, with positions in rising order. Before the first and after the last
// position the end colour holds, so callers can pass an unlimited t. The first position need not
// be 0: the vignette starts at 0.6 and is clear up to there.
Rgba sample_stops(const Stops& stops, float t) {
    if (t <= stops.front().first) return stops.front().second;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            const auto& [t0, c0] = stops[i - 1];
            const auto& [t1, c1] = stops[i];
            // Two stops at one position make a hard step instead of a division by zero.
            const float k = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
            // Premultiplied, so a fade to transparent keeps its hue.
            const float a = c0.a + (c1.a - c0.a) * k;
            // A fully clear result has no colour to recover by dividing, so the left stop's colour
            // is passed on with alpha 0.
            if (a <= 0) return {c0.r, c0.g, c0.b, 0};
            // Weights each colour by its own alpha, then divides by the mixed alpha. Halfway from
            // opaque white to clear black this gives (1 - 0.5) / 0.5 = 1 at alpha 0.5, still
            // white; mixing plainly would turn it grey.
            const auto ch = [&](float x0, float x1) { return (x0 * c0.a + (x1 * c1.a - x0 * c0.a) * k) / a; };
            return {ch(c0.r, c1.r), ch(c0.g, c1.g), ch(c0.b, c1.b), a};
        }
    }
    return stops.back().second;
}

// Either one colour or a function of the position; a function takes precedence when set. Positions
// are in the design units current at the fill, so gradients move and turn along with the shapes
// drawn with them.
class Paint {
public:
    Paint(Rgba c) : solid_(c) {}  // NOLINT: a plain colour is the common paint
    explicit Paint(std::function<Rgba(Vec2)> fn) : fn_(std::move(fn)) {}
    Rgba at(Vec2 p) const { return fn_ ? fn_(p) : solid_; }

private:
    Rgba solid_;
    std::function<Rgba(Vec2)> fn_;
};

// Projects the point on the line from p0 to p1; positions at right angles to it share a colour.
// From y 10 to 50, a point at y 20 gets 0.25 whatever its x, which is why many callers leave x at
// 0.
Paint linear(Vec2 p0, Vec2 p1, Stops stops) {
    const Vec2 axis = p1 - p0;
    // Keeps equal end points from dividing by zero.
    const float len2 = std::max(dot(axis, axis), 1e-12f);
    return Paint([=, stops = std::move(stops)](Vec2 p) { return sample_stops(stops, dot(p - p0, axis) / len2); });
}
// The stops run from 0 at c to 1 at `radius`, which must not be 0. c is often set off from the
// shape's middle, so the light seems to come from one side.
Paint radial(Vec2 c, float radius, Stops stops) {
    return Paint([=, stops = std::move(stops)](Vec2 p) { return sample_stops(stops, length(p - c) / radius); });
}

// Deterministic value noise for surface texture (sand, grass, water).
float hash2(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffffu) / static_cast<float>(0xffffff);
}
float value_noise(Vec2 p) {
    // floor, not a plain cast, so negative positions fall in the right cell: -0.3 belongs to cell
    // -1 at 0.7, where a cast would give cell 0.
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = p.x - fx, ty = p.y - fy;
    // Eased weights have no slope at the cell borders, so the grid does not show as creases.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = hash2(ix, iy), b = hash2(ix + 1, iy), c = hash2(ix, iy + 1), d = hash2(ix + 1, iy + 1);
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}
// Adds four layers of noise, each about twice as fine and half as strong. The weights 0.5, 0.25,
// 0.125 and 0.0625 add up to 0.9375, the upper limit of the result; thresholds in themed_fill are
// set against that range. The odd factor and shift keep the layers' grids from lining up.
float fbm(Vec2 p) {
    float sum = 0, amp = 0.5f;
    for (int i = 0; i < 4; ++i) {
        sum += amp * value_noise(p);
        p = p * 2.03f + Vec2{17.1f, 9.7f};
        amp *= 0.5f;
    }
    return sum;
}

// A small deterministic generator for scattered decoration.
class Scatter {
public:
    // A state of 0 would stay 0 for ever under the shifts below, so seed 0 becomes 1.
    explicit Scatter(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    // Each call moves the state on, so a picture depends on the number and order of its draws: one
    // more call early in a loop changes everything scattered after it.
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing by 2^24, one more than the largest 24-bit value, keeps the result below 1.
        return static_cast<float>(state_ & 0xffffffu) / static_cast<float>(0x1000000);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state_;
};

// ---------------------------------------------------------------------------
// Canvas

class Canvas {
public:
    // Maps the design area (0..dw, 0..dh) uniformly into w × h pixels, centred.
    Canvas(int w, int h, float dw, float dh)
        : w_(w), h_(h), px_(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0.0f) {
        // The base mapping from design units to pixels. with() pushes above it and pops its own
        // entry, so there is a current mapping for fill() at all times. The pixels start at 0,
        // fully clear.
        stack_.push_back(Xform::place({0, 0, static_cast<float>(w), static_cast<float>(h)}, dw, dh));
    }

    int width() const { return w_; }
    int height() const { return h_; }

    // `blur` (design units) softens the edge into a shadow or glow.
    void fill(const Shape& s, const Paint& paint, float opacity = 1.0f, float blur = 0.0f) {
        // Paints one shape: finds the pixels its box can touch, turns each pixel back into design
        // units, reads coverage from the distance there, reduces it by the clips and blends the
        // paint. Later fills cover earlier ones, so callers draw from back to front.
        const Xform& m = stack_.back();
        const Xform inv = m.inverse();
        // The width of one pixel in design units. The floor keeps a mapping of scale 0 from
        // dividing by zero.
        const float aa = 1.0f / std::max(m.scale(), 1e-6f);
        const float soft = std::max(blur, 0.0f);
        // The soft edge reaches outside the shape, by the blur or part of a pixel; without this
        // margin it would end in a hard line at the box.
        const Box b = s.box.grow(soft + aa);
        float minx = 1e30f, miny = 1e30f, maxx = -1e30f, maxy = -1e30f;
        // All four corners are mapped because a rotated box no longer has its extremes at two
        // opposite ones.
        for (Vec2 corner : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}}) {
            const Vec2 q = m.apply(corner);
            minx = std::min(minx, q.x), maxx = std::max(maxx, q.x);
            miny = std::min(miny, q.y), maxy = std::max(maxy, q.y);
        }
        // Cutting the range to the canvas here is what keeps blend() inside the buffer; shapes may
        // reach past the picture freely.
        const int x0 = std::max(0, static_cast<int>(std::floor(minx)));
        const int y0 = std::max(0, static_cast<int>(std::floor(miny)));
        const int x1 = std::min(w_, static_cast<int>(std::ceil(maxx)));
        const int y1 = std::min(h_, static_cast<int>(std::ceil(maxy)));
        const auto rows = [&](int from, int to) {
            for (int y = from; y < to; ++y) {
                for (int x = x0; x < x1; ++x) {
                    // Samples the middle of the pixel, so a shape that is symmetrical in the
                    // picture stays so in the pixels.
                    const Vec2 pixel{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                    const Vec2 p = inv.apply(pixel);
                    const float d = s.sdf(p);
                    // A blur wider than a pixel fades from full at -soft to nothing at +soft.
                    // Otherwise the edge is a ramp one pixel wide. Both give 0.5 right on the
                    // edge, so blurring does not move it; a blur thinner than a pixel is treated
                    // as a sharp edge.
                    float cov = soft > aa ? 1.0f - smoothstep(-soft, soft, d) : clamp01(0.5f - d / aa);
                    if (cov <= 0) continue;
                    // Clips are tested from the pixel with their own stored mapping, not from p,
                    // so a clip stays put while the drawing inside it is moved or turned.
                    // Multiplying the coverages keeps the area common to all open clips and gives
                    // the clip a smooth edge too.
                    for (const Clip& clip : clips_) {
                        cov *= clamp01(0.5f - clip.shape.sdf(clip.inv.apply(pixel)) / clip.aa);
                        if (cov <= 0) break;
                    }
                    if (cov <= 0) continue;
                    // Paints can be costly, with several layers of noise, so they are asked last,
                    // for pixels that will change.
                    const Rgba c = paint.at(p);
                    blend(x, y, c, c.a * cov * opacity);
                }
            }
        };
        // Shapes and paints are pure functions, so big fills split by rows.
        const long area = static_cast<long>(std::max(0, x1 - x0)) * std::max(0, y1 - y0);
        // hardware_concurrency may report 0 when it does not know; the clamp makes that one
        // thread.
        const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
        // Starting threads costs more than it saves on small areas. The limit is about 245 × 245
        // pixels.
        if (area < 60000 || threads == 1) {
            rows(y0, y1);
            return;
        }
        std::vector<std::thread> pool;
        // Rounded up so no row is left over: 100 rows on 8 threads give bands of 13 and a last one
        // of 9. A row belongs to one band, so no two threads write the same pixel and no lock is
        // needed.
        const int span = (y1 - y0 + threads - 1) / threads;
        for (int from = y0; from < y1; from += span) pool.emplace_back(rows, from, std::min(y1, from + span));
        // All bands must end before returning: they use locals of this call by reference, and the
        // next fill blends over their result.
        for (std::thread& t : pool) t.join();
    }
    // Paints the shape's moved and blurred copy, nothing else. Call it before filling the shape,
    // or the shadow lands on top.
    void shadow(const Shape& s, Vec2 offset, float blur, Rgba colour) { fill(translated(s, offset), colour, 1.0f, blur); }

    // Runs `draw` with `local` applied on top of the current mapping.
    template <class F>
    void with(const Xform& local, F&& draw) {
        // `local` acts first and the current mapping after it, so nested calls read from the
        // inside out: the innermost coordinates are the ones `draw` uses.
        stack_.push_back(local.then(stack_.back()));
        draw();
        stack_.pop_back();
    }
    // Runs `draw` with everything clipped to `s` (in current coordinates).
    template <class F>
    void clipped(Shape s, F&& draw) {
        const Xform& m = stack_.back();
        // The inverse mapping is saved now because `draw` may change the current one. Nested clips
        // pile up and narrow each other.
        clips_.push_back({std::move(s), m.inverse(), 1.0f / std::max(m.scale(), 1e-6f)});
        draw();
        clips_.pop_back();
    }

    // Adds k times another canvas of the same size (motion blur averaging).
    void accumulate(const Canvas& other, float k) {
        // Works on raw pixels, so mappings and clips play no part. It adds and does not cover:
        // sums may pass 1, and to_pixmap cuts them back.
        for (std::size_t i = 0; i < px_.size() && i < other.px_.size(); ++i) px_[i] += other.px_[i] * k;
    }

    Pixmap to_pixmap() const {
        Pixmap out;
        out.w = w_;
        out.h = h_;
        out.rgba.resize(px_.size());
        for (std::size_t i = 0; i < px_.size(); i += 4) {
            // Colours are stored multiplied by alpha and are divided by it again here, as the
            // output keeps them apart. A stored 0.25 at alpha 0.5 becomes 0.5, written as 128.
            // Clear pixels get factor 0 and come out as zeros.
            const float a = clamp01(px_[i + 3]);
            const float k = a > 0 ? 1.0f / a : 0.0f;
            for (int ch = 0; ch < 3; ++ch) {
                out.rgba[i + ch] = static_cast<std::uint8_t>(std::lround(clamp01(px_[i + ch] * k) * 255.0f));
            }
            out.rgba[i + 3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
        return out;
    }

private:
    // A clip as seen from the pixels: its shape, the way from a pixel back to the coordinates it
    // was given in, and the width of a pixel there.
    struct Clip {
        Shape shape;
        Xform inv;
        float aa;
    };

    // Lays a colour over what is there. `a` already holds the colour's own alpha times coverage
    // and opacity, so c.a is not read again. White at 0.5 over opaque black leaves 0.5 grey and
    // alpha 1.
    void blend(int x, int y, Rgba c, float a) {
        if (a <= 0) return;
        a = std::min(a, 1.0f);
        float* p = &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4];
        const float keep = 1.0f - a;
        p[0] = c.r * a + p[0] * keep;
        p[1] = c.g * a + p[1] * keep;
        p[2] = c.b * a + p[2] * keep;
        p[3] = a + p[3] * keep;
    }

    int w_, h_;
    std::vector<float> px_;  // premultiplied RGBA
    // The last entry is the mapping in force.
    std::vector<Xform> stack_;
    std::vector<Clip> clips_;
};

// ---------------------------------------------------------------------------
// Palette

struct Tone {
    Rgba base, light, dark;
};
// Note the order: base first, then light, then dark.
Tone tone(std::uint32_t base, std::uint32_t light, std::uint32_t dark) { return {hex(base), hex(light), hex(dark)}; }

// Seat order: red, green, yellow, blue.
enum Colour { kRed = 0, kGreen = 1, kYellow = 2, kBlue = 3 };
// Also the endings of sprite names such as "pawn_red", so a change here renames sprites.
constexpr std::array<const char*, 4> kColourNames{"red", "green", "yellow", "blue"};

// Kept in a function so the table exists the first time it is asked for, and stays at one address;
// the registry's draw functions rely on that.
const std::array<Tone, 4>& classic_tones() {
    static const std::array<Tone, 4> tones{tone(0xE53935, 0xFF7468, 0xA81B1B), tone(0x2EB24B, 0x6EDB86, 0x17752F),
                                           tone(0xFFC20E, 0xFFE46B, 0xD08E00), tone(0x1E88E5, 0x6CB8F7, 0x0D56A8)};
    return tones;
}

const Tone kGold = tone(0xFFC83D, 0xFFF0A8, 0xD99100);
constexpr Rgba kGoldEdge = hex(0xA5650A);

// y0 and y1 are positions in the picture, not sizes: pass the top and bottom of the part to be
// painted.
Paint gold_paint(float y0, float y1) {
    return linear({0, y0}, {0, y1}, {{0, kGold.light}, {0.45f, kGold.base}, {1, kGold.dark}});
}
Paint vertical(float y0, float y1, Rgba top, Rgba bottom) { return linear({0, y0}, {0, y1}, {{0, top}, {1, bottom}}); }

// ---------------------------------------------------------------------------
// Board

enum class Texture { none, grass, sand, snow, water };

// Everything that differs between boards. `tones` is indexed by Colour; `star` and `star_edge`
// paint the safe squares, and `line` shows wherever a cell leaves a gap.
struct BoardTheme {
    Rgba surface, line, frame, panel, star, star_edge;
    std::array<Tone, 4> tones;
    Texture texture;
    Stops background;  // for the game background of this theme
};

// The order is part of the sprite names. Entry 0 is the plain "board", "bg_game" and the logo's
// board, and entry 1 becomes "board_theme2", so new themes belong at the end.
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
// Column 0, row 0 is the bottom-left cell, with its centre at (50, 1450) on the canvas. Rows count
// upwards while canvas y grows downwards.
Vec2 cell_c(int col, int row) { return bp(-700.0f + 100.0f * static_cast<float>(col), -700.0f + 100.0f * static_cast<float>(row)); }
Box cell_box(int col, int row) { return box_of(cell_c(col, row), 50, 50); }

// The numbers are quarter turns clockwise from up, which dir_angle multiplies by 90; reordering
// them turns the arrows.
enum Dir { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };
float dir_angle(Dir d) { return 90.0f * static_cast<float>(d); }

// Where one colour's parts lie, in cells. For red: start on (1, 8), home cells (1, 7) to (5, 7) by
// steps of (1, 0), entry at (0, 7), and yard signs (-1, 1) for the top left.
struct ColourLayout {
    int yard_col, yard_row;    // lower-left cell of the 6 × 6 yard
    int start_col, start_row;  // ring square 0 of the colour's path
    Dir travel;                // direction of travel leaving the start square
    int home_col, home_row;    // first home-column cell
    int step_col, step_row;    // towards the centre
    int entry_col, entry_row;  // ring square where the colour turns into its column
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

Shape arrow_shape(Vec2 c, float size, float angle_deg) {
    // The points describe an arrow about 70 high that points up and is centred on the origin, so
    // they are scaled and turned before being moved to c. The rounding scales along.
    const float k = size / 70.0f;
    std::vector<Vec2> pts{{0, -35}, {31, -2}, {12, -2}, {12, 33}, {-12, 33}, {-12, -2}, {-31, -2}};
    for (Vec2& p : pts) p = c + rotate(p * k, radians(angle_deg));
    return inflate(polygon(std::move(pts)), 2.5f * k);
}

// Textured fill for a coloured area of a themed board.
Paint themed_fill(const BoardTheme& theme, Tone t, Box area) {
    const Vec2 a{area.x0, area.y0}, b{area.x1, area.y1};
    Paint base = linear(a, b, {{0, lighter(t.base, 0.12f)}, {0.55f, t.base}, {1, darker(t.base, 0.12f)}});
    switch (theme.texture) {
        case Texture::none: return base;
        case Texture::grass:
            return Paint([base, t](Vec2 p) {
                const float n = fbm(p * 0.035f);
                const float blade = 0.5f + 0.5f * std::sin(p.x * 0.35f + 6.0f * value_noise(p * 0.02f)) ;
                Rgba c = base.at(p);
                // Noise below 0.4 leaves the colour alone and 0.9 mixes in 70% of the darker tone,
                // giving patches instead of an even haze.
                c = mix(c, darker(t.dark, 0.1f), clamp01((n - 0.4f) * 1.4f));
                return mix(c, lighter(t.base, 0.2f), 0.10f * blade * n);
            });
        case Texture::sand:
            return Paint([base](Vec2 p) {
                const float dune = 0.5f + 0.5f * std::sin(p.y * 0.05f + 3.0f * fbm(p * 0.01f));
                // The cast makes the value constant over spots of about 1.4 units, which reads as
                // grains of sand.
                const float grain = hash2(static_cast<int>(p.x * 0.7f), static_cast<int>(p.y * 0.7f));
                Rgba c = base.at(p);
                c = mix(c, lighter(c, 0.3f), 0.18f * dune);
                return mix(c, darker(c, 0.25f), 0.12f * grain);
            });
        case Texture::snow:
            return Paint([base](Vec2 p) {
                const float frost = fbm(p * 0.02f);
                return mix(base.at(p), kWhite, 0.22f * smoothstep(0.45f, 0.8f, frost));
            });
        case Texture::water:
            return Paint([base](Vec2 p) {
                const float wave = std::sin(p.x * 0.045f + 4.0f * std::sin(p.y * 0.02f)) * std::sin(p.y * 0.06f);
                // The product of the two waves runs from -1 to 1; below 0.35 nothing is added, so
                // only the crests are lit.
                return mix(base.at(p), kWhite, 0.12f * smoothstep(0.35f, 0.9f, wave));
            });
    }
    return base;
}

void draw_centre_triangle(Canvas& c, const BoardTheme& theme, int colour) {
    // Triangle with its base on the centre square's edge next to the colour's
    // home column and its apex at the centre, where the pawns arrive.
    const Vec2 centre = bp(0, 0);
    // The two corners of the triangle's base, in board coordinates. draw_home lists the same
    // corners again for its outline; change both together.
    std::array<Vec2, 2> base;
    switch (colour) {
        case kRed: base = {bp(-150, 150), bp(-150, -150)}; break;
        case kGreen: base = {bp(-150, -150), bp(150, -150)}; break;
        case kYellow: base = {bp(150, -150), bp(150, 150)}; break;
        default: base = {bp(150, 150), bp(-150, 150)}; break;
    }
    const Tone& t = theme.tones[static_cast<std::size_t>(colour)];
    const Vec2 mid = (base[0] + base[1]) * 0.5f;
    // Runs from the colour at the outer edge to a lighter one at the centre, so the four triangles
    // seem to rise to a point.
    c.fill(polygon({base[0], base[1], centre}), linear(mid, centre, {{0, t.base}, {1, lighter(t.base, 0.35f)}}));
    // A faint inner facet gives the centre a pyramid look.
    const Vec2 inner0 = base[0] + (centre - base[0]) * 0.35f, inner1 = base[1] + (centre - base[1]) * 0.35f;
    c.fill(polygon({inner0, inner1, centre}), alpha(kWhite, 0.12f));
}

// The board itself is drawn without the emblem; the separate centre picture is drawn with it.
void draw_centre(Canvas& c, const BoardTheme& theme, bool emblem) {
    for (int colour = 0; colour < 4; ++colour) draw_centre_triangle(c, theme, colour);
    const Vec2 centre = bp(0, 0);
    for (Vec2 corner : {bp(-150, -150), bp(150, -150), bp(150, 150), bp(-150, 150)}) {
        // The white bars lie over the seams between the triangles and hide their blended edges.
        c.fill(capsule(corner, centre, 2.5f), alpha(kWhite, 0.85f));
    }
    if (emblem) {
        // From back to front: shadow, pale disc, rim in the frame colour, gold star and its edge.
        c.shadow(circle(centre, 46), {0, 5}, 8, alpha(kBlack, 0.3f));
        c.fill(circle(centre, 46), radial(centre + Vec2{-12, -14}, 60, {{0, kWhite}, {1, hex(0xE3E8EF)}}));
        c.fill(outline(circle(centre, 46), 3), theme.frame);
        c.fill(inflate(star(centre + Vec2{0, 2}, 30, 13), 2), gold_paint(centre.y - 30, centre.y + 30));
        c.fill(outline(inflate(star(centre + Vec2{0, 2}, 30, 13), 2), 1.5f), kGoldEdge);
    }
}

Shape leaf(Vec2 c, float size, float angle_deg) {
    // The overlap of two equal circles set 0.6 * size above and below the middle is a pointed
    // lens, 1.6 * size long and 0.8 * size thick: size 20 gives 32 by 16.
    const Shape blade = intersect_of(circle(c + Vec2{0, -size * 0.6f}, size), circle(c + Vec2{0, size * 0.6f}, size));
    return rotated(blade, c, angle_deg);
}

Shape snowflake(Vec2 c, float r) {
    Shape flake = capsule(c + Vec2{0, -r}, c + Vec2{0, r}, r * 0.09f);
    // Three full bars, 60 degrees apart, make the six arms.
    for (int i = 1; i < 3; ++i) flake = unite(flake, rotated(capsule(c + Vec2{0, -r}, c + Vec2{0, r}, r * 0.09f), c, 60.0f * static_cast<float>(i)));
    for (int i = 0; i < 6; ++i) {
        // Two barbs per arm start at 62% of its length and spread 40 degrees to either side, each
        // 0.28 * r long.
        const Vec2 tip = c + rotate({0, -r * 0.62f}, radians(60.0f * static_cast<float>(i)));
        const Vec2 out = c + rotate({0, -r * 0.9f}, radians(60.0f * static_cast<float>(i)));
        const Vec2 side = rotate(out - tip, radians(40));
        const Vec2 side2 = rotate(out - tip, radians(-40));
        flake = unite(flake, unite(capsule(tip, tip + side, r * 0.07f), capsule(tip, tip + side2, r * 0.07f)));
    }
    return flake;
}

// Small motifs scattered over a yard: they tell the themes apart at a glance.
void decorate_yard(Canvas& c, const BoardTheme& theme, const Tone& t, Box area, std::uint32_t seed) {
    // The seed comes from the yard's colour, so the four yards differ from one another and look
    // the same on each draw.
    Scatter rng(seed);
    // Keeps the motifs' middles 20 units inside the yard. The braces fix the order, x drawn before
    // y.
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
                const float y = area.y0 + 60 + 110.0f * static_cast<float>(i);
                // A wide, flat arch whose top is 20 units above y. With a radius of 440 and angles
                // around 270, just the crown of the circle shows, like a dune.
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
                c.fill(outline(circle(p, r), r * 0.12f + 1), alpha(kWhite, 0.45f));
                c.fill(circle(p + Vec2{-r * 0.35f, -r * 0.35f}, r * 0.2f), alpha(kWhite, 0.5f));
            }
            break;
    }
}

void draw_yard(Canvas& c, const BoardTheme& theme, int colour) {
    const ColourLayout& l = kLayouts[static_cast<std::size_t>(colour)];
    const Tone& t = theme.tones[static_cast<std::size_t>(colour)];
    // Taken from two corner cells. Rows count upwards, so yard_row + 5 is the top one: for red,
    // cells (0, 14) and (5, 9) give the box 0, 0 to 600, 600.
    const Box area{cell_box(l.yard_col, l.yard_row + 5).x0, cell_box(l.yard_col, l.yard_row + 5).y0,
                   cell_box(l.yard_col + 5, l.yard_row).x1, cell_box(l.yard_col + 5, l.yard_row).y1};
    c.fill(rect(area), themed_fill(theme, t, area));
    decorate_yard(c, theme, t, area, static_cast<std::uint32_t>(colour) * 977u + 13u);
    // Soft light across the yard, as if lit from the top-left.
    c.fill(rect(area), radial({area.x0 + 120, area.y0 + 100}, 520, {{0, alpha(kWhite, 0.18f)}, {1, alpha(kWhite, 0)}}));

    // The middle of the four pawn spots: (365 + 555) / 2 = 460 and (370 + 565) / 2 = 467.5, moved
    // to the colour's corner by the signs. If kYardSpots changes, this must follow.
    const Vec2 spot_centre = bp(460.0f * l.sx, 467.5f * l.sy);
    const Box panel = box_of(spot_centre, 222, 222);
    c.shadow(rrect(panel, 46), {0, 10}, 16, alpha(darker(t.dark, 0.5f), 0.45f));
    c.fill(rrect(panel, 46), vertical(panel.y0, panel.y1, theme.panel, darker(theme.panel, 0.07f)));
    // The radius shrinks by the same 5 units as the box, from 46 to 41, which keeps the line
    // parallel to the panel's edge in the corners.
    c.fill(outline(rrect(panel.grow(-5), 41), 2.5f), alpha(t.base, 0.25f));
    for (Vec2 spot : kYardSpots) {
        // The spots are written for the bottom-left yard, whose signs are both -1, so negating the
        // signs leaves them as they are there. For red, with signs (-1, 1), the spot (-365, -370)
        // becomes (-365, 370).
        const Vec2 p = bp(spot.x * -l.sx, spot.y * -l.sy);
        c.fill(circle(p, 64), alpha(darker(t.dark, 0.2f), 0.9f));
        c.fill(circle(p, 57), radial(p + Vec2{0, 18}, 80, {{0, lighter(t.base, 0.25f)}, {0.7f, t.base}, {1, t.dark}}));
        // Recess: the top inner edge is in shade.
        c.fill(subtract(circle(p, 57), circle(p + Vec2{0, 10}, 57)), alpha(darker(t.dark, 0.3f), 0.5f), 1, 3);
        // Angles 40 to 140 lie at the bottom of the circle: the lower edge of the hollow catches
        // the light.
        c.fill(arc(p, 50, 40, 140, 2.0f), alpha(kWhite, 0.22f));
    }
}

// Draws the whole board in 1500 units. The order matters: line colour, white track cells, coloured
// home and start cells over them, star squares, yards, centre, and last the frame, which is
// outside the clip and covers its edge.
void draw_board(Canvas& c, const BoardTheme& theme) {
    const Box board{0, 0, 1500, 1500};
    c.clipped(rrect(board, 22), [&] {
        c.fill(rect(board), theme.line);
        // Track cells: the arms are filled with the line colour, each cell
        // inset, so the grid lines come out even at every size.
        const auto in_arm = [](int col, int row) {
            // The centre's 3 × 3 cells belong to neither arm, since each arm leaves out rows or
            // columns 6 to 8 in its other direction. That leaves 72 cells.
            const bool vertical_arm = col >= 6 && col <= 8 && (row <= 5 || row >= 9);
            const bool horizontal_arm = row >= 6 && row <= 8 && (col <= 5 || col >= 9);
            return vertical_arm || horizontal_arm;
        };
        for (int col = 0; col < 15; ++col) {
            for (int row = 0; row < 15; ++row) {
                // 2.5 units off each side leaves 5 units of line colour between neighbours.
                if (in_arm(col, row)) c.fill(rect(cell_box(col, row).grow(-2.5f)), theme.surface);
            }
        }
        for (int colour = 0; colour < 4; ++colour) {
            const ColourLayout& l = kLayouts[static_cast<std::size_t>(colour)];
            const Tone& t = theme.tones[static_cast<std::size_t>(colour)];
            // The five home cells and the start square are painted over the plain cells from the
            // loop above, with the same inset so the grid stays even.
            for (int i = 0; i < 5; ++i) {
                const Box cell = cell_box(l.home_col + l.step_col * i, l.home_row + l.step_row * i).grow(-2.5f);
                c.fill(rect(cell), themed_fill(theme, t, cell));
                // A second, clear-to-white layer adds a sheen to the cell's top-left half.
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
            // Points along the home column's step: red steps by (1, 0), so its arrow on (0, 7)
            // points right.
            const Shape entry_arrow = arrow_shape(cell_c(l.entry_col, l.entry_row), 54, dir_angle(into_home));
            c.fill(entry_arrow, alpha(t.base, 0.9f));
        }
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
        draw_centre(c, theme, false);
    });
    // Covers the outer 12 units: the path lies 6 inside the edge and reaches 6 to both sides.
    c.fill(outline(rrect(board.grow(-6), 16), 6), theme.frame);
    c.fill(outline(rrect(board.grow(-13), 10), 1.5f), alpha(kWhite, 0.35f));
}

// The centre picture alone (3 × 3 cells), laid over the board's centre.
void draw_board_centre(Canvas& c, const BoardTheme& theme) {
    // The centre square spans 600 to 900 on the board, so moving by -600 puts it at 0 to 300, this
    // picture's own design size.
    c.with(Xform::translate({-600, -600}), [&] { draw_centre(c, theme, true); });
}

// One colour's home triangle, in its place within the 3 × 3 centre square, so
// all four images can sit over the board's centre at the same spot.
void draw_home(Canvas& c, int colour) {
    // Home pictures exist for the first theme's colours only.
    const BoardTheme& theme = board_themes()[0];
    c.with(Xform::translate({-600, -600}), [&] {
        draw_centre_triangle(c, theme, colour);
        const Tone& t = theme.tones[static_cast<std::size_t>(colour)];
        std::array<Vec2, 3> tri;
        switch (colour) {
            case kRed: tri = {bp(-150, 150), bp(-150, -150), bp(0, 0)}; break;
            case kGreen: tri = {bp(-150, -150), bp(150, -150), bp(0, 0)}; break;
            case kYellow: tri = {bp(150, -150), bp(150, 150), bp(0, 0)}; break;
            default: tri = {bp(150, 150), bp(-150, 150), bp(0, 0)}; break;
        }
        // The triangle's base lies on the edge of the picture, so the outer half of the line there
        // is cut off.
        c.fill(outline(polygon({tri[0], tri[1], tri[2]}), 2.5f), alpha(t.dark, 0.6f));
    });
}

// ---------------------------------------------------------------------------
// Tokens

void draw_pawn(Canvas& c, const Tone& t) {
    // Design 100 × 120. From back to front: ground shadow, dark silhouette, foot, body, collar,
    // head and two lights.
    const Rgba edge = darker(t.dark, 0.35f);
    c.shadow(ellipse({50, 108}, 34, 8), {0, 0}, 5, alpha(kBlack, 0.38f));
    const Shape base = unite(ellipse({50, 100}, 33, 11), rect({17, 94, 83, 100}));
    const Shape body = inflate(polygon({{31, 96}, {69, 96}, {57.5f, 56}, {42.5f, 56}}), 2);
    const Shape head = circle({50, 36}, 23);
    // The parts are joined before growing, so the dark rim runs round the whole pawn and draws no
    // line between head, body and foot.
    c.fill(inflate(unite(unite(base, body), head), 2.5f), edge);

    // One left-to-right gradient shared by foot and body, which makes both look round and lit from
    // the same side.
    const Paint cylinder = linear({17, 0}, {83, 0}, {{0, t.dark}, {0.32f, lighter(t.base, 0.35f)}, {0.55f, t.base}, {1, t.dark}});
    c.fill(base, cylinder);
    c.fill(ellipse({50, 94}, 33, 10.5f), radial({42, 90}, 40, {{0, lighter(t.base, 0.45f)}, {1, t.base}}));
    c.fill(body, cylinder);
    c.fill(ellipse({50, 58}, 19, 6), linear({31, 0}, {69, 0}, {{0, hex(0xD9DEE6)}, {0.35f, kWhite}, {1, hex(0xBFC6D1)}}));
    c.fill(outline(ellipse({50, 58}, 19, 6), 0.8f), alpha(edge, 0.6f));
    c.fill(head, radial({42, 27}, 34, {{0, lighter(t.base, 0.6f)}, {0.45f, t.base}, {1, t.dark}}));
    c.fill(rotated(ellipse({41, 25}, 8, 5), {41, 25}, -35), alpha(kWhite, 0.8f), 1, 1.5f);
    c.fill(circle({61, 47}, 2.2f), alpha(kWhite, 0.35f), 1, 1);
}

void draw_pawn_highlight(Canvas& c) {
    const Vec2 m{50, 50};
    // Clear in the middle and stronger towards the rim, so what lies beneath stays visible; a
    // blurred ring and a crisp ring follow.
    c.fill(circle(m, 40), radial(m, 40, {{0, alpha(hex(0xFFE066), 0)}, {0.7f, alpha(hex(0xFFE066), 0.10f)}, {1, alpha(hex(0xFFE066), 0.45f)}}));
    c.fill(outline(circle(m, 40), 5), alpha(hex(0xFFD23F), 0.75f), 1, 6);
    c.fill(outline(circle(m, 40), 3), linear({0, 10}, {0, 90}, {{0, kWhite}, {1, hex(0xFFD23F)}}));
}

void draw_turn_ring(Canvas& c) {
    const Vec2 m{50, 50};
    // The same circle twice: first blurred as a glow, then sharp on top. The four sparkles sit on
    // that circle too, 90 degrees apart.
    c.fill(outline(circle(m, 43), 4), alpha(hex(0xFFD54F), 0.7f), 1, 5);
    c.fill(outline(circle(m, 43), 3.5f), linear({10, 10}, {90, 90}, {{0, kWhite}, {0.5f, hex(0xFFE27A)}, {1, hex(0xF3A712)}}));
    for (int i = 0; i < 4; ++i) {
        const float a = radians(-60.0f + 90.0f * static_cast<float>(i));
        const Vec2 p = m + Vec2{std::cos(a), std::sin(a)} * 43;
        c.fill(sparkle(p, 7), kWhite);
    }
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

// The colours of a die. `red_one` asks for the single pip of face 1 to be larger and red.
struct DieLook {
    Rgba top, bottom, side, pip, pip_rim;
    bool red_one;
};
const DieLook kWhiteDie{hex(0xFFFFFF), hex(0xE2E6EC), hex(0xA9B1BD), hex(0x1F2733), hex(0xC9D0DA), true};
DieLook coloured_die(const Tone& t) { return {lighter(t.base, 0.25f), t.base, t.dark, kWhite, darker(t.dark, 0.2f), false}; }

// `face` is 1 to 6 and indexes the pip table directly. The darker side reaches 6 units below the
// top face and reads as the die's thickness.
void draw_die(Canvas& c, int face, const DieLook& look, bool shadow = true) {
    const Box top{6, 4, 94, 90};
    if (shadow) c.shadow(rrect({8, 12, 96, 98}, 20), {0, 0}, 6, alpha(kBlack, 0.32f));
    c.fill(rrect({6, 8, 94, 96}, 20), look.side);
    c.fill(rrect(top, 20), vertical(top.y0, top.y1, look.top, look.bottom));
    c.fill(outline(rrect(top.grow(-3), 17), 1.4f), linear({0, 6}, {0, 60}, {{0, alpha(kWhite, 0.95f)}, {1, alpha(kWhite, 0)}}));
    const float cx = 50, cy = 47, dx = 24, dy = 23;
    const bool big_one = face == 1 && look.red_one;
    for (int i = 0; i < 9; ++i) {
        if (!kPips[static_cast<std::size_t>(face)][static_cast<std::size_t>(i)]) continue;
        // The table is read row by row: i = 2 is column +1, row -1, so the pip sits at (74, 24),
        // top right.
        const Vec2 p{cx + dx * static_cast<float>(i % 3 - 1), cy + dy * static_cast<float>(i / 3 - 1)};
        const float r = big_one ? 12.5f : 8.5f;
        const Rgba pip = big_one ? hex(0xE0282E) : look.pip;
        // The pale disc peeks out 1.2 units lower and makes the pip look sunk into the face.
        c.fill(circle(p + Vec2{0, 1.2f}, r), look.pip_rim);
        c.fill(circle(p, r - 0.8f), radial(p + Vec2{-2, -3}, r * 1.4f, {{0, lighter(pip, 0.25f)}, {1, darker(pip, 0.15f)}}));
        c.fill(circle(p + Vec2{-r * 0.3f, -r * 0.35f}, r * 0.22f), alpha(kWhite, 0.45f), 1, r * 0.1f);
    }
}

// A frame of the rolling animation: the die spinning and sliding, averaged
// over sub-frames for motion blur.
void draw_die_roll(Canvas& c, int frame) {
    constexpr std::array<int, 4> kFaces{3, 5, 2, 6};
    constexpr std::array<float, 4> kAngles{18, 52, 97, 140};
    constexpr int kSubframes = 16;
    // Both helper canvases have the target's pixel size, because accumulate matches pixels by
    // index.
    Canvas sum(c.width(), c.height(), 100, 100);
    for (int i = 0; i < kSubframes; ++i) {
        // Runs from -0.5 to 0.5, so the blur is centred on the frame's own angle: 7.5 degrees and
        // 3.5 units to either side.
        const float t = static_cast<float>(i) / static_cast<float>(kSubframes - 1) - 0.5f;
        Canvas sub(c.width(), c.height(), 100, 100);
        // Shrunk first to leave room for the turning corners, then turned, then slid. Sliding last
        // keeps the direction of travel independent of the angle.
        const Xform move = Xform::scaling(0.82f, {50, 50})
                               .then(Xform::rotation(radians(kAngles[static_cast<std::size_t>(frame)] + 15 * t), {50, 50}))
                               .then(Xform::translate({7 * t, -3 * t}));
        // No shadow here, as it would turn with the die; a single one on the ground is painted
        // below.
        sub.with(move, [&] { draw_die(sub, kFaces[static_cast<std::size_t>(frame)], kWhiteDie, false); });
        // Sixteen parts of 1/16 add up to full cover where the die stands in all sub-frames, and
        // fade where it passes through.
        sum.accumulate(sub, 1.0f / kSubframes);
    }
    c.shadow(ellipse({50, 90}, 30, 6), {0, 0}, 6, alpha(kBlack, 0.28f));
    // Adding is enough here because the shadow is black: it brings alpha but no colour, and where
    // the die lies over it the alpha goes past 1 and is cut back on output.
    c.accumulate(sum, 1.0f);
}

// ---------------------------------------------------------------------------
// Rewards

void draw_crown(Canvas& c) {
    // Design 100 × 80.
    const Shape body = inflate(polygon({{16, 62}, {11, 25}, {32, 44}, {50, 13}, {68, 44}, {89, 25}, {84, 62}}), 2);
    const Shape band = rrect({13, 58, 87, 74}, 4);
    c.shadow(unite(body, band), {0, 4}, 4, alpha(kBlack, 0.3f));
    // A grown silhouette of body and band together forms the dark gold edge round both.
    c.fill(inflate(unite(body, band), 2.2f), kGoldEdge);
    c.fill(body, gold_paint(13, 62));
    c.fill(band, linear({0, 58}, {0, 74}, {{0, kGold.base}, {1, kGold.dark}}));
    // The balls sit on the three points of the crown's polygon; moving a point means moving its
    // ball.
    for (Vec2 tip : {Vec2{11, 25}, Vec2{50, 13}, Vec2{89, 25}}) {
        c.fill(circle(tip, 6.5f), kGoldEdge);
        c.fill(circle(tip, 5), radial(tip + Vec2{-1.5f, -1.5f}, 6, {{0, kGold.light}, {1, kGold.base}}));
    }
    const std::array<std::pair<Vec2, Rgba>, 3> jewels{{{{30, 66}, hex(0x2E86DE)}, {{50, 66}, hex(0xE53935)}, {{70, 66}, hex(0x2EB24B)}}};
    for (const auto& [p, col] : jewels) {
        c.fill(circle(p, 5), darker(col, 0.3f));
        c.fill(circle(p, 4), radial(p + Vec2{-1.2f, -1.2f}, 5, {{0, lighter(col, 0.6f)}, {1, col}}));
    }
    c.fill(polygon({{20, 56}, {17, 32}, {30, 46}}), alpha(kWhite, 0.35f));
}

void draw_star(Canvas& c) {
    const Shape s = inflate(star({50, 53}, 44, 19), 3);
    c.shadow(s, {0, 4}, 4, alpha(kBlack, 0.3f));
    // Edge first, then the star over it, so 2 units of dark gold remain visible around it.
    c.fill(inflate(s, 2), kGoldEdge);
    c.fill(s, radial({42, 40}, 55, {{0, kGold.light}, {0.5f, kGold.base}, {1, kGold.dark}}));
    c.fill(inflate(star({50, 53}, 26, 11), 2), alpha(kWhite, 0.22f));
    c.fill(rotated(ellipse({38, 38}, 7, 3.5f), {38, 38}, -40), alpha(kWhite, 0.7f), 1, 1.5f);
}

void draw_coin(Canvas& c) {
    const Vec2 m{50, 50};
    c.shadow(circle(m, 44), {0, 4}, 4, alpha(kBlack, 0.3f));
    c.fill(circle(m, 45), kGoldEdge);
    c.fill(circle(m, 43), linear({20, 10}, {80, 90}, {{0, kGold.light}, {0.5f, kGold.base}, {1, kGold.dark}}));
    // The same gradient as the rim but with light and dark swapped, which makes the inner disc
    // look pressed in.
    c.fill(circle(m, 33), linear({20, 10}, {80, 90}, {{0, kGold.dark}, {0.5f, kGold.base}, {1, kGold.light}}));
    c.fill(outline(circle(m, 33), 1.6f), alpha(kGoldEdge, 0.8f));
    const Shape s = inflate(star(m + Vec2{0, 1.5f}, 20, 8.5f), 1.5f);
    // A dark copy set off down and right, drawn before the star, lifts the star from the coin.
    c.fill(translated(s, {1, 1.5f}), alpha(kGoldEdge, 0.8f));
    c.fill(s, vertical(30, 70, kGold.light, kGold.base));
    c.fill(arc(m, 39, 200, 260, 2.2f), alpha(kWhite, 0.7f));
}

void draw_trophy(Canvas& c) {
    // Design 100 × 110.
    const Shape bowl = unite(rrect({24, 10, 76, 40}, 4), ellipse({50, 40}, 26, 24));
    // Two rings with the bowl's area taken out, so the handles end at its side.
    const Shape handles = subtract(unite(outline(circle({25, 32}, 12), 4), outline(circle({75, 32}, 12), 4)), bowl);
    const Shape stem = inflate(polygon({{45, 62}, {55, 62}, {59, 82}, {41, 82}}), 1.5f);
    const Shape foot = rrect({31, 80, 69, 90}, 3);
    const Shape all = unite(unite(bowl, handles), unite(stem, foot));
    c.shadow(rrect({22, 88, 78, 104}, 5), {0, 4}, 4, alpha(kBlack, 0.35f));
    c.fill(inflate(all, 2), kGoldEdge);
    // Shared by handles, bowl, stem and foot, so the light falls at the same place on all of them.
    const Paint metal = linear({22, 0}, {78, 0}, {{0, kGold.dark}, {0.3f, kGold.light}, {0.6f, kGold.base}, {1, kGold.dark}});
    c.fill(handles, metal);
    c.fill(bowl, metal);
    c.fill(stem, metal);
    c.fill(foot, metal);
    c.fill(ellipse({50, 11}, 26, 4.5f), linear({0, 7}, {0, 15}, {{0, kGold.dark}, {1, darker(kGold.dark, 0.25f)}}));
    c.fill(rrect({22, 88, 78, 104}, 5), vertical(88, 104, hex(0x6D4C41), hex(0x3E2723)));
    c.fill(rrect({36, 92, 64, 100}, 2), gold_paint(92, 100));
    c.fill(inflate(star({50, 36}, 12, 5), 1), alpha(kWhite, 0.55f));
    c.fill(rrect({31, 16, 36, 44}, 2.5f), alpha(kWhite, 0.4f), 1, 1);
}

// ---------------------------------------------------------------------------
// Panels, buttons and popups (stretchable: short side 100 units)

void draw_panel(Canvas& c, float w, float h, const Tone& t) {
    // w and h come in design units with the shorter side 100, so borders and corners keep their
    // look while the length varies.
    const Box card{4, 3, w - 4, h - 7};
    const float r = 22;
    c.shadow(rrect(card, r), {0, 5}, 6, alpha(kBlack, 0.35f));
    c.fill(rrect(card, r), vertical(card.y0, card.y1, kWhite, hex(0xE9EDF2)));
    // The coloured end is about as wide as the panel is high, but at most half the panel. At 240 ×
    // 100 it ends at 4 + 94 = 98; on a square panel it ends at 50.
    const float split = std::min(card.x0 + h - 6, w * 0.5f);
    // Clipping to the card gives the plain rectangles its rounded corners.
    c.clipped(rrect(card, r), [&] {
        c.fill(rect({card.x0, card.y0, split, card.y1}), linear({0, card.y0}, {0, card.y1}, {{0, t.light}, {0.5f, t.base}, {1, t.dark}}));
        c.fill(rect({card.x0, card.y0, card.x1, card.y0 + 18}), alpha(kWhite, 0.18f));
    });
    c.fill(outline(rrect(card.grow(-1.5f), r - 1.5f), 2.2f), t.dark);
    // Avatar frame.
    const Vec2 ac{(card.x0 + split) * 0.5f, (card.y0 + card.y1) * 0.5f};
    // Half of the smaller side of the coloured end less a margin of 13: min(94, 90) / 2 - 13 = 32
    // on a 240 × 100 panel.
    const float ar = std::min(split - card.x0, card.height()) * 0.5f - 13;
    c.shadow(circle(ac, ar + 3), {0, 2}, 3, alpha(kBlack, 0.35f));
    c.fill(circle(ac, ar + 3), linear({0, ac.y - ar}, {0, ac.y + ar}, {{0, kWhite}, {1, hex(0xCBD2DC)}}));
    c.fill(circle(ac, ar - 1), radial(ac + Vec2{0, -ar * 0.3f}, ar * 1.3f, {{0, hex(0xF4F6F9)}, {1, hex(0xD5DBE3)}}));
    // The die's place on the other end.
    if (card.x1 - split > h * 0.9f) {
        const float s = card.height() - 22;
        const Box slot{card.x1 - 11 - s, card.y0 + 11, card.x1 - 11, card.y1 - 11};
        c.fill(rrect(slot, 16), alpha(t.base, 0.14f));
        c.fill(outline(rrect(slot, 16), 1.8f), alpha(t.base, 0.55f));
    }
}

void draw_button(Canvas& c, float w, float h, const Tone& t) {
    // Larger than half the height of face and lip, so rrect cuts it down and the ends become full
    // half circles.
    const float r = std::min(h, w) * 0.5f - 4;
    const Box face{4, 4, w - 4, h - 12};
    // Ends 7 units below the face; that strip of dark colour is the button's visible thickness.
    const Box lip{4, 10, w - 4, h - 5};
    c.shadow(rrect(lip, r), {0, 3}, 4, alpha(kBlack, 0.35f));
    c.fill(rrect(lip, r), t.dark);
    c.fill(rrect(face, r), linear({0, face.y0}, {0, face.y1}, {{0, t.light}, {0.55f, t.base}, {1, darker(t.base, 0.08f)}}));
    // The gloss covers the top 48% of the face and is clipped, so it cannot spill over the round
    // ends.
    c.clipped(rrect(face, r), [&] {
        const Box gloss{face.x0 + 6, face.y0 + 4, face.x1 - 6, face.y0 + face.height() * 0.48f};
        c.fill(rrect(gloss, r), linear({0, gloss.y0}, {0, gloss.y1}, {{0, alpha(kWhite, 0.55f)}, {1, alpha(kWhite, 0.08f)}}));
    });
    c.fill(outline(rrect(face.grow(-1), r - 1), 1.5f), alpha(darker(t.dark, 0.2f), 0.7f));
}

void draw_round_button(Canvas& c) {
    const Tone t = tone(0xFF9F1C, 0xFFD166, 0xC25E00);
    // The middle is 3 units above the picture's centre, to leave room for the dark disc 5 units
    // lower and its shadow.
    const Vec2 m{50, 47};
    c.shadow(circle(m + Vec2{0, 5}, 44), {0, 2}, 4, alpha(kBlack, 0.35f));
    c.fill(circle(m + Vec2{0, 5}, 44), t.dark);
    c.fill(circle(m, 44), radial(m + Vec2{0, -20}, 70, {{0, t.light}, {0.6f, t.base}, {1, darker(t.base, 0.1f)}}));
    c.fill(ellipse(m + Vec2{0, -20}, 30, 17), linear({0, 10}, {0, 45}, {{0, alpha(kWhite, 0.6f)}, {1, alpha(kWhite, 0.05f)}}));
    c.fill(outline(circle(m, 43), 1.5f), alpha(darker(t.dark, 0.2f), 0.7f));
}

void draw_popup(Canvas& c, float w, float h) {
    // The shorter side is 400 units here, not 100, so the corner radius of 36 is smaller in
    // proportion than a panel's 22.
    const Box card{10, 8, w - 10, h - 14};
    const float r = 36;
    c.shadow(rrect(card, r), {0, 8}, 12, alpha(kBlack, 0.45f));
    c.fill(rrect(card, r), vertical(card.y0, card.y1, hex(0xFFFFFF), hex(0xEEF2F7)));
    // Gives 64 unless the card is lower than about 291 units. At the registry's size, with a
    // shorter side of 400, the card is at least 378 high and the header is 64.
    const float header = std::min(64.0f, card.height() * 0.22f);
    c.clipped(rrect(card, r), [&] {
        c.fill(rect({card.x0, card.y0, card.x1, card.y0 + header}),
               vertical(card.y0, card.y0 + header, hex(0x4FA8F5), hex(0x1F6FD1)));
        c.fill(rect({card.x0, card.y0, card.x1, card.y0 + header * 0.45f}), alpha(kWhite, 0.15f));
        // A blurred strip just under the header, so the header seems to lie above the sheet.
        c.fill(rect({card.x0, card.y0 + header, card.x1, card.y0 + header + 5}), alpha(hex(0x0B3D80), 0.25f), 1, 2);
    });
    c.fill(outline(rrect(card.grow(-2), r - 2), 3.5f), hex(0x1F6FD1));
    c.fill(outline(rrect(card.grow(-7), r - 7), 1.2f), alpha(kWhite, 0.7f));
}

void draw_background(Canvas& c, float w, float h, const Stops& stops, std::uint32_t seed, bool rays) {
    // One unit past each edge, so the soft border of the rectangle falls outside the picture and
    // the rim pixels are fully covered.
    c.fill(rect({-1, -1, w + 1, h + 1}), radial({w * 0.5f, h * 0.32f}, std::max(w, h) * 0.85f, stops));
    const Vec2 focus{w * 0.5f, h * 0.32f};
    if (rays) {
        // Steps by two, giving eight rays of 22.5 degrees with gaps of the same width. They meet
        // at the point where the background is brightest.
        for (int i = 0; i < 16; i += 2) {
            const float a0 = radians(22.5f * static_cast<float>(i)), a1 = radians(22.5f * static_cast<float>(i + 1));
            const float far = std::max(w, h) * 1.5f;
            c.fill(polygon({focus, focus + Vec2{std::cos(a0), std::sin(a0)} * far, focus + Vec2{std::cos(a1), std::sin(a1)} * far}),
                   radial(focus, far * 0.6f, {{0, alpha(kWhite, 0.10f)}, {1, alpha(kWhite, 0)}}));
        }
    }
    Scatter rng(seed);
    // One bubble per 900 square units plus six: 100 × 177.8 gives 19 + 6 = 25. The count and the
    // positions depend on the shape of the picture, so another aspect scatters them differently.
    const int count = static_cast<int>(w * h / 900.0f) + 6;
    for (int i = 0; i < count; ++i) {
        const Vec2 p{rng.range(0, w), rng.range(0, h)};
        const float r = rng.range(3, 14);
        c.fill(circle(p, r), alpha(kWhite, rng.range(0.03f, 0.09f)), 1, r * 0.4f);
    }
    // Darkens the corners: clear up to 60% of the radius, then fading to a quarter black.
    c.fill(rect({-1, -1, w + 1, h + 1}), radial({w * 0.5f, h * 0.5f}, std::max(w, h) * 0.75f,
                                                {{0.6f, alpha(kBlack, 0)}, {1, alpha(kBlack, 0.25f)}}));
}

void draw_logo(Canvas& c) {
    // Design 160 × 100: a tilted little board with a die, pawns and a crown,
    // over a blank ribbon where the title text goes.
    c.fill(circle({80, 46}, 46), radial({80, 46}, 48, {{0, alpha(hex(0xFFF3C4), 0.85f)}, {1, alpha(hex(0xFFF3C4), 0)}}));
    // A negative angle tilts the board to the left. The clip is set inside this block and so tilts
    // with it.
    c.with(Xform::rotation(radians(-8), {80, 44}), [&] {
        const Box b = box_of({80, 44}, 31, 31);
        c.shadow(rrect(b, 6), {0, 3}, 3, alpha(kBlack, 0.4f));
        c.fill(rrect(b.grow(2), 7), hex(0x2E3A4B));
        c.clipped(rrect(b, 6), [&] {
            // The full 1500-unit board is drawn into 62 units; everything on it shrinks by the
            // same factor.
            c.with(Xform::place(b, 1500, 1500), [&] { draw_board(c, board_themes()[0]); });
        });
    });
    const Tone& red = classic_tones()[kRed];
    const Tone& blue = classic_tones()[kBlue];
    // Pictures made for other design sizes are reused by fitting that size into a box here. The
    // pawns and the die come after the board and stand in front of it.
    c.with(Xform::place({22, 34, 52, 72}, 100, 120), [&] { draw_pawn(c, red); });
    c.with(Xform::place({40, 44, 68, 80}, 100, 120), [&] { draw_pawn(c, blue); });
    c.with(Xform::rotation(radians(14), {122, 62}), [&] {
        c.with(Xform::place(box_of({122, 62}, 16, 16), 100, 100), [&] { draw_die(c, 6, kWhiteDie); });
    });
    c.with(Xform::place({62, -2, 98, 26}, 100, 80), [&] { draw_crown(c); });
    // Ribbon.
    const Tone rib = tone(0xE53935, 0xFF6F61, 0x9A1515);
    // The notched tails come before the band so that the band overlaps them and they seem to fold
    // behind it.
    c.fill(polygon({{14, 78}, {34, 78}, {34, 96}, {14, 96}, {20, 87}}), rib.dark);
    c.fill(polygon({{146, 78}, {126, 78}, {126, 96}, {146, 96}, {140, 87}}), rib.dark);
    c.shadow(rrect({28, 72, 132, 92}, 3), {0, 2}, 2, alpha(kBlack, 0.35f));
    c.fill(rrect({28, 72, 132, 92}, 3), vertical(72, 92, rib.light, rib.base));
    c.fill(outline(rrect({29.5f, 73.5f, 130.5f, 90.5f}, 2), 0.6f), alpha(kGold.light, 0.9f));
    c.with(Xform::place({22, 6, 36, 20}, 100, 100), [&] { draw_star(c); });
    c.with(Xform::place({128, 12, 140, 24}, 100, 100), [&] { draw_star(c); });
    for (Vec2 p : {Vec2{40, 12}, Vec2{140, 36}, Vec2{18, 58}}) c.fill(sparkle(p, 4), kWhite);
}

// ---------------------------------------------------------------------------
// Icons (white glyphs with a soft shadow, to sit on buttons)

void draw_glyph(Canvas& c, const Shape& s) {
    c.shadow(s, {0, 3}, 3, alpha(hex(0x1A1A2E), 0.45f));
    // The fade runs over the glyph's own box, so icons of different height get the same shading
    // from top to bottom.
    c.fill(s, vertical(s.box.y0, s.box.y1, kWhite, hex(0xE8ECF2)));
}

Shape sound_glyph() {
    const Shape speaker = inflate(polygon({{18, 38}, {34, 38}, {54, 20}, {54, 80}, {34, 62}, {18, 62}}), 3);
    // Arcs around 0 degrees open to the right, away from the speaker.
    return unite(speaker, unite(arc({56, 50}, 15, -45, 45, 4.5f), arc({56, 50}, 28, -48, 48, 4.5f)));
}
Shape music_glyph() {
    const Shape heads = unite(rotated(ellipse({32, 74}, 11, 8), {32, 74}, -20), rotated(ellipse({70, 66}, 11, 8), {70, 66}, -20));
    // The stems start at the middle of the note heads and end under the slanted beam, so the parts
    // overlap and leave no gaps.
    const Shape stems = unite(rect({39, 26, 45, 74}), rect({77, 18, 83, 66}));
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
    // The tooth at the top is copied at 45-degree steps. It reaches 8 units into the disc, whose
    // edge is at 22, so it joins without a seam.
    for (int i = 0; i < 8; ++i) g = unite(g, rotated(rrect({43, 12, 57, 30}, 3), {50, 50}, 45.0f * static_cast<float>(i)));
    return subtract(g, circle({50, 50}, 11));
}
Shape back_glyph() {
    // The shaft and the two strokes of the head meet at the left; an arrow to the left.
    return unite(capsule({78, 50}, {28, 50}, 7), polyline({{50, 26}, {26, 50}, {50, 74}}, 7));
}
Shape close_glyph() { return unite(capsule({28, 28}, {72, 72}, 8), capsule({72, 28}, {28, 72}, 8)); }

// `mark` is any shape in the 100 × 100 area. White to 45 under colour to 40 leaves a white rim 5
// units wide.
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
    // Two circles for the lobes and a rounded triangle for the point; united, they get one common
    // dark edge.
    const Shape heart = unite(lobes, inflate(polygon({{17, 46}, {83, 46}, {50, 84}}), 2));
    c.shadow(heart, {0, 3}, 3, alpha(kBlack, 0.3f));
    c.fill(inflate(heart, 2.5f), hex(0x9A1020));
    c.fill(heart, radial({38, 32}, 60, {{0, hex(0xFF8A8A)}, {0.5f, hex(0xF0323C)}, {1, hex(0xB3121F)}}));
    c.fill(rotated(ellipse({32, 32}, 8, 5), {32, 32}, -35), alpha(kWhite, 0.7f), 1, 1.5f);
}

// ---------------------------------------------------------------------------
// Mini-game and odds and ends

void draw_cup(Canvas& c) {
    // Design 100 × 110: a cup upside down, as it covers a die.
    const Tone t = tone(0x8E44AD, 0xC17BE0, 0x5B2475);
    // The shadow is wider than the rim and lies at the foot, as the cup stands on its open side.
    c.shadow(ellipse({50, 100}, 44, 8), {0, 0}, 5, alpha(kBlack, 0.35f));
    const Shape body = inflate(polygon({{28, 12}, {72, 12}, {86, 92}, {14, 92}}), 3);
    const Paint shade = linear({10, 0}, {90, 0}, {{0, t.dark}, {0.3f, t.light}, {0.55f, t.base}, {1, t.dark}});
    c.fill(inflate(body, 2), darker(t.dark, 0.3f));
    c.fill(body, shade);
    for (float y : {34.0f, 60.0f}) {
        // The bands follow the sloping sides: the upper one starts at 14 + 58 * 0.16 = 23.3, the
        // lower one at 19.1.
        const float inset = 14 + (92 - y) * 0.16f;
        c.fill(rect({inset, y, 100 - inset, y + 6}), alpha(kWhite, 0.25f));
    }
    const Shape rim = rrect({8, 86, 92, 100}, 6);
    // The rim has its own dark edge, drawn over the body, so it stands out as a separate ring.
    c.fill(inflate(rim, 2), darker(t.dark, 0.3f));
    c.fill(rim, linear({8, 0}, {92, 0}, {{0, t.dark}, {0.3f, lighter(t.light, 0.2f)}, {0.6f, t.base}, {1, t.dark}}));
    c.fill(ellipse({50, 12}, 25, 5), vertical(7, 17, t.light, t.base));
    c.fill(rrect({31, 20, 37, 80}, 3), alpha(kWhite, 0.35f), 1, 1.5f);
}

void draw_ball(Canvas& c) {
    const Vec2 m{50, 50};
    c.shadow(ellipse({50, 92}, 30, 6), {0, 0}, 4, alpha(kBlack, 0.3f));
    c.fill(circle(m, 40), radial({38, 36}, 60, {{0, hex(0xFFE0A3)}, {0.35f, hex(0xFF8C1A)}, {1, hex(0xB34700)}}));
    // Angles 200 to 340 pass through 270, the top: a thin darker line along the ball's upper edge.
    c.fill(arc(m, 40, 200, 340, 1.2f), alpha(hex(0x7A2E00), 0.5f));
    c.fill(rotated(ellipse({36, 32}, 11, 6), {36, 32}, -35), alpha(kWhite, 0.75f), 1, 2);
}

void draw_gift(Canvas& c) {
    const Tone box = tone(0xEC407A, 0xFF80AB, 0xAD1457);
    c.shadow(rrect({16, 44, 84, 94}, 6), {0, 4}, 4, alpha(kBlack, 0.35f));
    c.fill(rrect({16, 44, 84, 94}, 6), vertical(44, 94, box.base, box.dark));
    c.fill(rrect({10, 32, 90, 50}, 5), vertical(32, 50, box.light, box.base));
    // The ribbon covers box and lid in one piece, so its gold fades evenly over both.
    c.fill(rect({44, 32, 56, 94}), gold_paint(32, 94));
    c.fill(rect({16, 50, 84, 54}), alpha(box.dark, 0.5f));
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 lc{50 + side * 14, 22};
        // An ellipse with a hole, set 14 units to one side and tilted by 25 degrees; the sign of
        // `side` mirrors place and tilt to make the bow's two loops.
        const Shape loop = rotated(subtract(ellipse(lc, 15, 9), ellipse(lc, 7, 3.5f)), lc, side * 25);
        c.fill(inflate(loop, 1.5f), kGoldEdge);
        c.fill(loop, gold_paint(12, 32));
    }
    c.fill(circle({50, 30}, 6), gold_paint(24, 36));
    c.fill(outline(circle({50, 30}, 6), 1), kGoldEdge);
}

// Hand-drawn digits for the podium steps.
Shape digit(int n, Vec2 c, float size) {
    const float k = size / 20.0f;
    std::vector<std::vector<Vec2>> strokes;
    switch (n) {
        case 1: strokes = {{{-4, -6}, {1, -10}, {1, 10}}}; break;
        case 2: strokes = {{{-6, -5}, {-4, -9}, {0, -10}, {4, -9}, {6, -5}, {5, -1}, {-6, 10}, {6, 10}}}; break;
        default: strokes = {{{-6, -8}, {-2, -10}, {3, -10}, {6, -7}, {5, -3}, {0, -1}, {6, 2}, {7, 6}, {4, 9}, {-1, 10}, {-6, 8}}}; break;
    }
    // There is no empty shape to start from, so the first stroke is taken as it is and later ones
    // are joined to it. Each case gives a stroke, so the result is set when it is read.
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
    // `place` is the digit to draw, not the position; the middle step is the highest because its
    // box starts at y 30.
    const std::array<Step, 3> steps{{
        {{6, 50, 52, 96}, tone(0xC9D1DB, 0xF2F5F8, 0x8E99A8), 2},
        {{52, 30, 98, 96}, tone(0xFFC83D, 0xFFF0A8, 0xD99100), 1},
        {{98, 62, 144, 96}, tone(0xD98E4A, 0xF5C08A, 0x9C5A22), 3},
    }};
    c.shadow(rect({6, 92, 144, 98}), {0, 2}, 3, alpha(kBlack, 0.4f));
    for (const Step& s : steps) {
        const Box f = s.front;
        // The top of the step: 7 units deep and 5 narrower at each side towards the back.
        c.fill(polygon({{f.x0, f.y0}, {f.x0 + 5, f.y0 - 7}, {f.x1 - 5, f.y0 - 7}, {f.x1, f.y0}}), lighter(s.t.light, 0.2f));
        c.fill(rect(f), linear({f.x0, 0}, {f.x1, 0}, {{0, s.t.dark}, {0.35f, s.t.light}, {0.7f, s.t.base}, {1, s.t.dark}}));
        c.fill(outline(rect(f), 0.7f), alpha(darker(s.t.dark, 0.3f), 0.8f));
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
// Avatars

enum class Hair { short_cut, spiky, cap, curly, long_hair, pigtails, bun, bob };
// `accent` serves several uses: the neckline of all faces, and the cap, hair ties or headband
// where the style has one. `girl` adds lashes and picks the lip colour.
struct AvatarLook {
    Rgba backdrop, skin, hair, shirt, accent;
    Hair style;
    bool girl;
};
// Entry i is drawn as "avatar_" plus i + 1, so the order fixes which number shows which face.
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

void draw_face(Canvas& c, const AvatarLook& a) {
    const Rgba skin_shade = darker(a.skin, 0.12f);
    // Hair that falls behind the head.
    if (a.style == Hair::long_hair) c.fill(rrect({24, 30, 76, 92}, 22), darker(a.hair, 0.1f));
    if (a.style == Hair::bob) c.fill(rrect({23, 28, 77, 74}, 20), darker(a.hair, 0.1f));
    if (a.style == Hair::pigtails) {
        for (float side : {-1.0f, 1.0f}) {
            c.fill(ellipse({50 + side * 30, 58}, 9, 14), a.hair);
            c.fill(circle({50 + side * 26, 44}, 3.5f), a.accent);
        }
    }
    if (a.style == Hair::bun) c.fill(circle({50, 20}, 11), a.hair);
    if (a.style == Hair::curly) {
        for (int i = 0; i < 11; ++i) {
            // Eleven curls from 190 to 350 degrees, the upper half of a circle around the head.
            const float ang = radians(190.0f + 16.0f * static_cast<float>(i));
            c.fill(circle(Vec2{50, 46} + Vec2{std::cos(ang), std::sin(ang)} * 25, 9), a.hair);
        }
    }
    // Shoulders and neck.
    c.fill(ellipse({50, 104}, 37, 28), vertical(78, 110, lighter(a.shirt, 0.15f), a.shirt));
    c.fill(polygon({{42, 78}, {58, 78}, {50, 88}}), a.accent);
    c.fill(rrect({43, 64, 57, 82}, 5), skin_shade);
    // Head.
    c.fill(circle({28, 52}, 5.5f), skin_shade);
    c.fill(circle({72, 52}, 5.5f), skin_shade);
    c.fill(ellipse({50, 50}, 22, 25), radial({44, 42}, 34, {{0, lighter(a.skin, 0.15f)}, {1, a.skin}}));
    // Hair on top.
    switch (a.style) {
        case Hair::short_cut:
            // A cap of hair with a second ellipse cut from it. The cut is set off to the right, so
            // more hair stays on the left, like a parting.
            c.fill(subtract(ellipse({50, 40}, 24, 20), ellipse({55, 56}, 26, 18)), a.hair);
            break;
        case Hair::spiky: {
            std::vector<Vec2> pts{{26, 46}};
            for (int i = 0; i <= 6; ++i) {
                // Seven points from x 27 to 73, at y 20 and 29 in turn, make four spikes; the
                // three points added after them close the shape along the forehead.
                const float x = 27 + 46.0f * static_cast<float>(i) / 6.0f;
                pts.push_back({x, (i % 2 == 0) ? 20.0f : 29.0f});
            }
            pts.push_back({74, 46});
            pts.push_back({66, 36});
            pts.push_back({34, 36});
            c.fill(unite(polygon(std::move(pts)), subtract(ellipse({50, 38}, 24, 16), ellipse({50, 52}, 26, 15))), a.hair);
            break;
        }
        case Hair::cap:
            // Taking away everything below y 37 leaves the dome of the cap; band and peak are
            // drawn over the straight cut.
            c.fill(subtract(ellipse({50, 40}, 24, 19), rect({0, 37, 100, 100})), a.accent);
            c.fill(rrect({26, 34, 74, 40}, 3), darker(a.accent, 0.15f));
            c.fill(ellipse({64, 38}, 20, 4.5f), darker(a.accent, 0.25f));
            c.fill(circle({50, 21}, 2.5f), darker(a.accent, 0.3f));
            break;
        case Hair::curly:
            for (int i = 0; i < 6; ++i) c.fill(circle({32.0f + 7.2f * static_cast<float>(i), 31}, 7), a.hair);
            break;
        case Hair::long_hair:
            c.fill(subtract(ellipse({50, 40}, 25, 20), ellipse({62, 57}, 30, 20)), a.hair);
            break;
        case Hair::pigtails:
        case Hair::bun:
            c.fill(subtract(ellipse({50, 40}, 24, 19), ellipse({50, 56}, 27, 19)), a.hair);
            break;
        case Hair::bob:
            // Hair above y 41, then a fringe across the cut and a band in the accent colour.
            c.fill(subtract(ellipse({50, 40}, 25, 20), rect({0, 41, 100, 100})), a.hair);
            c.fill(rrect({25, 38, 75, 44}, 3), a.hair);
            c.fill(rrect({28, 30, 72, 36}, 3), a.accent);
            break;
    }
    // Features.
    for (float side : {-1.0f, 1.0f}) {
        // `side` mirrors each feature, so both halves of the face come from the same numbers.
        const Vec2 eye{50 + side * 9, 52};
        c.fill(ellipse(eye, 3.2f, 4), hex(0x2B2B2B));
        c.fill(circle(eye + Vec2{-1, -1.5f}, 1.1f), kWhite);
        // The brow's slope changes sign with `side`: on both eyes the inner end is 1.6 units
        // higher than the outer one.
        c.fill(capsule(eye + Vec2{-4, -8 - side * 0.8f}, eye + Vec2{4, -8 + side * 0.8f}, 1.2f), darker(a.hair, 0.1f));
        if (a.girl) c.fill(capsule(eye + Vec2{side * 3, -3}, eye + Vec2{side * 5.5f, -5}, 0.8f), hex(0x2B2B2B));
        c.fill(circle({50 + side * 14, 61}, 4.5f), alpha(hex(0xFF6F7F), 0.35f), 1, 2);
    }
    c.fill(arc({50, 58}, 7, 25, 155, 1.5f), a.girl ? hex(0xD84860) : hex(0x8A3B2E));
}

void draw_avatar(Canvas& c, const AvatarLook& a) {
    const Vec2 m{50, 50};
    c.fill(circle(m, 48), radial({40, 34}, 70, {{0, lighter(a.backdrop, 0.35f)}, {1, a.backdrop}}));
    // The face reaches beyond the disc; the clip trims it, and the pale ring drawn afterwards,
    // outside the clip, covers the cut.
    c.clipped(circle(m, 48), [&] { draw_face(c, a); });
    c.fill(outline(circle(m, 47), 1.5f), alpha(kWhite, 0.8f));
}

void draw_robot(Canvas& c) {
    const Vec2 m{50, 50};
    // Uses the same disc, clip and ring sizes as draw_avatar, so the robot lines up with the
    // people's pictures.
    c.fill(circle(m, 48), radial({40, 34}, 70, {{0, hex(0x9FA8DA)}, {1, hex(0x3949AB)}}));
    c.clipped(circle(m, 48), [&] {
        c.fill(ellipse({50, 104}, 37, 28), vertical(78, 110, hex(0xB0BEC5), hex(0x78909C)));
        c.fill(rect({44, 70, 56, 82}), hex(0x607D8B));
        c.fill(capsule({50, 26}, {50, 16}, 1.8f), hex(0x90A4AE));
        c.fill(circle({50, 14}, 4.5f), radial({48.5f, 12.5f}, 5, {{0, hex(0xFF8A80)}, {1, hex(0xE53935)}}));
        c.fill(rrect({25, 44, 31, 62}, 3), hex(0x78909C));
        c.fill(rrect({69, 44, 75, 62}, 3), hex(0x78909C));
        c.fill(rrect({28, 26, 72, 74}, 12), linear({28, 0}, {72, 0}, {{0, hex(0x90A4AE)}, {0.35f, hex(0xECEFF1)}, {1, hex(0x90A4AE)}}));
        c.fill(rrect({33, 36, 67, 62}, 7), hex(0x263238));
        for (float side : {-1.0f, 1.0f}) {
            // A blurred disc below a sharp one makes the eye seem to glow.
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
        c.fill(circle({50, 44}, 18), hex(0xF7F9FB));
    });
    c.fill(outline(circle(m, 47), 1.5f), alpha(kWhite, 0.8f));
}

void draw_empty_seat(Canvas& c) {
    const Vec2 m{50, 50};
    c.fill(circle(m, 46), alpha(hex(0xCFD6DF), 0.55f));
    // Twelve dashes of 18 degrees with 12 between them make the broken ring of a free seat.
    for (int i = 0; i < 12; ++i) {
        const float a0 = 30.0f * static_cast<float>(i);
        c.fill(arc(m, 45, a0 + 4, a0 + 22, 2), alpha(kWhite, 0.85f));
    }
    c.fill(unite(capsule({50, 36}, {50, 64}, 4), capsule({36, 50}, {64, 50}, 4)), alpha(kWhite, 0.85f));
}

// ---------------------------------------------------------------------------
// Flags (design 150 × 100)

void stripes_h(Canvas& c, std::initializer_list<std::pair<float, Rgba>> bands) {
    float total = 0;
    for (const auto& b : bands) total += b.first;
    float y = 0;
    for (const auto& [weight, colour] : bands) {
        const float h = 100.0f * weight / total;
        // Each band overlaps its neighbours by a hair, so no background shines through where two
        // soft edges meet. The ends run past the picture for the same reason.
        c.fill(rect({-1, y - 0.01f, 151, y + h + 0.01f}), colour);
        y += h;
    }
}
void stripes_v(Canvas& c, std::initializer_list<Rgba> bands) {
    const float w = 150.0f / static_cast<float>(bands.size());
    float x = 0;
    for (const Rgba& colour : bands) {
        c.fill(rect({x - 0.01f, -1, x + w + 0.01f, 101}), colour);
        x += w;
    }
}
// A disc with a second one cut out of it; the crescent opens in the direction of cut_offset.
Shape crescent(Vec2 c, float r, Vec2 cut_offset, float cut_r) { return subtract(circle(c, r), circle(c + cut_offset, cut_r)); }

using FlagFn = void (*)(Canvas&);
// Pairs a code with the painter of a 150 × 100 flag; the registry adds "flag_" in front. The
// painters are plain function pointers, so their lambdas cannot capture anything. Corners, sheen
// and rim are added by draw_flag, so a painter fills the whole area and a little more.
const std::vector<std::pair<std::string, FlagFn>>& flag_table() {
    static const std::vector<std::pair<std::string, FlagFn>> table{
        {"in", [](Canvas& c) {
             stripes_h(c, {{1, hex(0xFF9933)}, {1, kWhite}, {1, hex(0x138808)}});
             const Vec2 m{75, 50};
             const Rgba navy = hex(0x000080);
             c.fill(outline(circle(m, 13), 1.4f), navy);
             // 24 spokes, 15 degrees apart, drawn from the middle to just inside the ring.
             for (int i = 0; i < 24; ++i) {
                 const float a = radians(15.0f * static_cast<float>(i));
                 c.fill(capsule(m, m + Vec2{std::cos(a), std::sin(a)} * 12.5f, 0.45f), navy);
             }
             c.fill(circle(m, 2.5f), navy);
         }},
        {"us", [](Canvas& c) {
             for (int i = 0; i < 13; ++i) {
                 const float h = 100.0f / 13.0f;
                 c.fill(rect({-1, h * static_cast<float>(i), 151, h * static_cast<float>(i + 1) + 0.01f}), i % 2 ? kWhite : hex(0xB22234));
             }
             // The blue field is seven of the thirteen stripes high, 53.8 units.
             c.fill(rect({-1, -1, 60, 100.0f * 7 / 13}), hex(0x3C3B6E));
             for (int row = 0; row < 9; ++row) {
                 // Rows of six and five in turn, the short ones shifted by half a step: 5 * 6 + 4
                 // * 5 = 50 stars.
                 const int n = row % 2 ? 5 : 6;
                 for (int i = 0; i < n; ++i) {
                     const float x = 5 + 10.0f * static_cast<float>(i) + (row % 2 ? 5.0f : 0.0f);
                     c.fill(star({x, 4.0f + 5.8f * static_cast<float>(row)}, 2.4f, 1.0f), kWhite);
                 }
             }
         }},
        {"gb", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0x012169));
             // The order gives the layers: white diagonals, narrow red ones in them, then the
             // white cross over both and the red cross last. Capsule widths are half-widths, so 10
             // is a bar of 20.
             c.fill(unite(capsule({0, 0}, {150, 100}, 10), capsule({150, 0}, {0, 100}, 10)), kWhite);
             c.fill(unite(capsule({0, 0}, {150, 100}, 3.5f), capsule({150, 0}, {0, 100}, 3.5f)), hex(0xC8102E));
             c.fill(unite(rect({58, -1, 92, 101}), rect({-1, 33, 151, 67})), kWhite);
             c.fill(unite(rect({65, -1, 85, 101}), rect({-1, 40, 151, 60})), hex(0xC8102E));
         }},
        {"de", [](Canvas& c) { stripes_h(c, {{1, hex(0x000000)}, {1, hex(0xDD0000)}, {1, hex(0xFFCE00)}}); }},
        {"fr", [](Canvas& c) { stripes_v(c, {hex(0x0055A4), kWhite, hex(0xEF4135)}); }},
        {"es", [](Canvas& c) {
             stripes_h(c, {{1, hex(0xAA151B)}, {2, hex(0xF1BF00)}, {1, hex(0xAA151B)}});
             c.fill(rrect({36, 38, 52, 62}, 4), hex(0xAA151B));
             c.fill(outline(rrect({36, 38, 52, 62}, 4), 1.2f), hex(0xC6A02C));
             c.fill(rrect({39, 32, 49, 37}, 1.5f), hex(0xC6A02C));
         }},
        {"sa", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0x006C35));
             c.fill(polyline({{40, 42}, {48, 34}, {55, 42}, {63, 32}, {70, 42}, {78, 34}, {86, 42}, {94, 33}, {102, 42}, {110, 36}}, 2.4f), kWhite);
             c.fill(polyline({{45, 46}, {108, 46}}, 1.6f), kWhite);
             c.fill(capsule({42, 64}, {106, 64}, 2.2f), kWhite);
             c.fill(polygon({{106, 60}, {114, 64}, {106, 68}}), kWhite);
             c.fill(rect({46, 58, 49, 70}), kWhite);
         }},
        {"pk", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0x01411C));
             c.fill(rect({-1, -1, 37.5f, 101}), kWhite);
             // The cut is shifted up and right, so the crescent opens towards the star drawn next.
             c.fill(rotated(crescent({92, 52}, 26, {7, -7}, 22), {92, 52}, 0), kWhite);
             c.fill(star({104, 38}, 8, 3.3f, 5, -60), kWhite);
         }},
        {"cn", [](Canvas& c) {
             const Rgba yellow = hex(0xFFDE00);
             c.fill(rect({-1, -1, 151, 101}), hex(0xEE1C25));
             c.fill(star({25, 25}, 15, 5.8f), yellow);
             for (Vec2 p : {Vec2{50, 10}, Vec2{60, 20}, Vec2{60, 35}, Vec2{50, 45}}) c.fill(star(p, 5, 1.9f, 5, -60), yellow);
         }},
        {"ru", [](Canvas& c) { stripes_h(c, {{1, kWhite}, {1, hex(0x0039A6)}, {1, hex(0xD52B1E)}}); }},
        {"br", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0x009C3B));
             c.fill(polygon({{75, 9}, {140, 50}, {75, 91}, {10, 50}}), hex(0xFFDF00));
             c.fill(circle({75, 50}, 24), hex(0x002776));
             // A shallow arch clipped to the disc, so the band ends exactly at its edge.
             c.clipped(circle({75, 50}, 24), [&] { c.fill(arc({82, 98}, 56, 235, 305, 2.6f), kWhite); });
             Scatter rng(7);
             for (int i = 0; i < 9; ++i) c.fill(circle({rng.range(60, 90), rng.range(50, 68)}, 0.9f), kWhite);
         }},
        {"id", [](Canvas& c) { stripes_h(c, {{1, hex(0xCE1126)}, {1, kWhite}}); }},
        {"tr", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0xE30A17));
             c.fill(crescent({55, 50}, 25, {6.5f, 0}, 20), kWhite);
             // Turned to 180 degrees so that one tip points left, at the crescent.
             c.fill(star({86, 50}, 12, 4.8f, 5, 180), kWhite);
         }},
        {"bd", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0x006A4E));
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
             stripes_h(c, {{1, hex(0x00732F)}, {1, kWhite}, {1, hex(0x000000)}});
             c.fill(rect({-1, -1, 37.5f, 101}), hex(0xFF0000));
         }},
        {"se", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0x006AA7));
             // The upright bar's middle is at x 51, left of the flag's middle at 75; the next
             // flag's cross is set off in the same way.
             c.fill(unite(rect({42, -1, 60, 101}), rect({-1, 41, 151, 59})), hex(0xFECC00));
         }},
        {"no", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0xBA0C2F));
             c.fill(unite(rect({38, -1, 66, 101}), rect({-1, 36, 151, 64})), kWhite);
             c.fill(unite(rect({45, -1, 59, 101}), rect({-1, 43, 151, 57})), hex(0x00205B));
         }},
        {"ch", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0xDA291C));
             c.fill(unite(rect({67, 22, 83, 78}), rect({47, 42, 103, 58})), kWhite);
         }},
        {"vn", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0xDA251D));
             c.fill(star({75, 52}, 30, 11.5f), hex(0xFFFF00));
         }},
        {"gb_eng", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), kWhite);
             c.fill(unite(rect({65, -1, 85, 101}), rect({-1, 40, 151, 60})), hex(0xCE1124));
         }},
        {"gb_sct", [](Canvas& c) {
             c.fill(rect({-1, -1, 151, 101}), hex(0x005EB8));
             c.fill(unite(capsule({0, 0}, {150, 100}, 10), capsule({150, 0}, {0, 100}, 10)), kWhite);
         }},
    };
    return table;
}

// Gives any painter's flag the same rounded corners, a diagonal sheen and a thin dark rim. The rim
// comes after the clip, so it covers the clipped edge at full strength.
void draw_flag(Canvas& c, FlagFn paint_flag) {
    const Box area{0, 0, 150, 100};
    const Shape frame = rrect(area.grow(-1), 7);
    c.clipped(frame, [&] {
        paint_flag(c);
        c.fill(rect(area.grow(1)), linear({0, 0}, {150, 100}, {{0, alpha(kWhite, 0.22f)}, {0.45f, alpha(kWhite, 0.04f)}, {1, alpha(kBlack, 0.12f)}}));
    });
    c.fill(outline(frame, 1.0f), alpha(kBlack, 0.22f));
}

void draw_default_flag(Canvas& c) {
    draw_flag(c, [](Canvas& cc) {
        cc.fill(rect({-1, -1, 151, 101}), vertical(0, 100, hex(0x90A4AE), hex(0x607D8B)));
        const Vec2 m{75, 50};
        const Rgba line = alpha(kWhite, 0.9f);
        cc.fill(outline(circle(m, 30), 2.5f), line);
        cc.fill(outline(ellipse(m, 13, 30), 2.2f), line);
        cc.fill(rect({73.8f, 20, 76.2f, 80}), line);
        cc.fill(rect({45, 48.8f, 105, 51.2f}), line);
        // The curved lines are parts of large ellipses centred outside the globe; the clip leaves
        // just the arcs within it.
        cc.clipped(circle(m, 30), [&] {
            cc.fill(outline(ellipse(m + Vec2{0, -32}, 40, 16), 1.6f), line);
            cc.fill(outline(ellipse(m + Vec2{0, 32}, 40, 16), 1.6f), line);
        });
    });
}

// ---------------------------------------------------------------------------
// The registry

using DrawFn = std::function<void(Canvas&, float dw, float dh)>;
// `aspect` is width over height at the natural size. With `stretch` off it also sets the design
// area; with it on, draw_sprite derives that area from the requested size.
struct SpriteDef {
    float aspect = 1.0f;
    bool stretch = false;
    float design_h = 100.0f;  // design units of the natural height (stretchable: of the shorter side)
    DrawFn draw;
};

// Built once, on first use, and not changed afterwards, so the references and iterators taken from
// it stay valid. A name entered twice would keep the later entry.
const std::map<std::string, SpriteDef>& registry() {
    static const std::map<std::string, SpriteDef> sprites = [] {
        std::map<std::string, SpriteDef> s;
        // For pictures of a fixed shape. Their functions draw in design_h * aspect by design_h
        // units and do not need the size, so the wrapper drops it.
        const auto fixed = [&](const std::string& name, float aspect, std::function<void(Canvas&)> fn, float design_h = 100) {
            s[name] = {aspect, false, design_h, [fn = std::move(fn)](Canvas& c, float, float) { fn(c); }};
        };
        // For pictures that fill any shape: the function is given the real design size, and
        // `short_side` says how many units the shorter side counts.
        const auto stretch = [&](const std::string& name, float aspect, DrawFn fn, float short_side = 100) {
            s[name] = {aspect, true, short_side, std::move(fn)};
        };
        // The draw functions below hold references to these tables after this function has ended.
        // That works because both tables are statics that live on; a local copy would not do.
        const auto& themes = board_themes();
        const auto& tones = classic_tones();

        fixed("board", 1, [&themes](Canvas& c) { draw_board(c, themes[0]); }, 1500);
        fixed("board_center", 1, [&themes](Canvas& c) { draw_board_centre(c, themes[0]); }, 300);
        // Starts at 1 because theme 0 has the names without a number. Entry 1 is called "theme2"
        // and so on up to "theme5".
        for (std::size_t i = 1; i < themes.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            fixed("board_theme" + n, 1, [&themes, i](Canvas& c) { draw_board(c, themes[i]); }, 1500);
            fixed("board_center_theme" + n, 1, [&themes, i](Canvas& c) { draw_board_centre(c, themes[i]); }, 300);
            stretch("bg_game_theme" + n, 9.0f / 16.0f, [&themes, i](Canvas& c, float w, float h) {
                draw_background(c, w, h, themes[i].background, 40 + static_cast<std::uint32_t>(i), false);
            });
        }
        for (int colour = 0; colour < 4; ++colour) {
            const std::string n = kColourNames[static_cast<std::size_t>(colour)];
            // Copied into each lambda by value, as t itself ends with this turn of the loop.
            const Tone t = tones[static_cast<std::size_t>(colour)];
            // Aspect and design height belong together: 120 * 100 / 120 gives the width of 100
            // that draw_pawn expects. A new fixed sprite needs the same match.
            fixed("pawn_" + n, 100.0f / 120.0f, [t](Canvas& c) { draw_pawn(c, t); }, 120);
            fixed("home_" + n, 1, [colour](Canvas& c) { draw_home(c, colour); }, 300);
            // The coloured dice show a six; the white ones below come in all faces.
            fixed("dice_" + n, 1, [t](Canvas& c) { draw_die(c, 6, coloured_die(t)); });
            stretch("panel_" + n, 2.4f, [t](Canvas& c, float w, float h) { draw_panel(c, w, h, t); });
            stretch("button_" + n, 3, [t](Canvas& c, float w, float h) { draw_button(c, w, h, t); });
        }
        stretch("button_grey", 3, [](Canvas& c, float w, float h) { draw_button(c, w, h, tone(0xA7B0BC, 0xD5DBE3, 0x6B7583)); });
        fixed("pawn_highlight", 1, draw_pawn_highlight);
        fixed("turn_ring", 1, draw_turn_ring);
        for (int face = 1; face <= 6; ++face) {
            fixed("dice_" + std::to_string(face), 1, [face](Canvas& c) { draw_die(c, face, kWhiteDie); });
        }
        for (int frame = 0; frame < 4; ++frame) {
            fixed("dice_roll_" + std::to_string(frame + 1), 1, [frame](Canvas& c) { draw_die_roll(c, frame); });
        }
        fixed("crown", 1.25f, draw_crown, 80);
        fixed("star", 1, draw_star);
        fixed("coin", 1, draw_coin);
        fixed("trophy", 100.0f / 110.0f, draw_trophy, 110);
        for (std::size_t i = 0; i < avatar_looks().size(); ++i) {
            fixed("avatar_" + std::to_string(i + 1), 1, [i](Canvas& c) { draw_avatar(c, avatar_looks()[i]); });
        }
        fixed("avatar_bot", 1, draw_robot);
        fixed("avatar_default", 1, draw_default_avatar);
        fixed("avatar_none", 1, draw_empty_seat);
        for (const auto& [code, fn] : flag_table()) {
            fixed("flag_" + code, 1.5f, [fn](Canvas& c) { draw_flag(c, fn); });
        }
        fixed("flag_default", 1.5f, draw_default_flag);
        stretch("button_round", 1, [](Canvas& c, float, float) { draw_round_button(c); });
        stretch("popup", 0.8f, [](Canvas& c, float w, float h) { draw_popup(c, w, h); }, 400);
        stretch("bg_menu", 9.0f / 16.0f, [](Canvas& c, float w, float h) {
            draw_background(c, w, h, {{0, hex(0x5FB4FF)}, {0.45f, hex(0x2563C9)}, {1, hex(0x1A2A78)}}, 11, true);
        });
        // Seed 40 here and 40 + i for the other themes, so the bubbles differ from theme to theme.
        stretch("bg_game", 9.0f / 16.0f, [&themes](Canvas& c, float w, float h) { draw_background(c, w, h, themes[0].background, 40, false); });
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
        fixed("cup", 100.0f / 110.0f, draw_cup, 110);
        fixed("ball", 1, draw_ball);
        fixed("gift", 1, draw_gift);
        fixed("podium", 1.5f, draw_podium);
        stretch("white", 1, [](Canvas& c, float w, float h) { c.fill(rect({-1, -1, w + 1, h + 1}), kWhite); });
        return s;
    }();
    return sprites;
}

// The picture for unknown names: an opaque magenta and black board that is hard to miss on screen.
Pixmap checker(int w, int h) {
    Pixmap p;
    p.w = w;
    p.h = h;
    p.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // Eight squares along the shorter side, and at least one pixel each, so a picture smaller than
    // 8 pixels does not divide by zero below.
    const int cell = std::max(1, std::min(w, h) / 8);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
            px[0] = magenta ? 255 : 0;
            px[1] = 0;
            px[2] = magenta ? 255 : 0;
            px[3] = 255;
        }
    }
    return p;
}

}  // namespace

// Checks the size before the name, so even an unknown sprite gets a picture of the size asked for.
// Each call paints anew; nothing is kept between calls.
Pixmap draw_sprite(const std::string& name, int w, int h) {
    if (w <= 0 || h <= 0) {
        log_error("art: sprite '" + name + "' asked at " + std::to_string(w) + "x" + std::to_string(h) + ", drawing nothing");
        return {};
    }
    if (w > kMaxSide || h > kMaxSide) {
        log_error("art: sprite '" + name + "' asked at " + std::to_string(w) + "x" + std::to_string(h) + ", clamped to " +
                  std::to_string(kMaxSide));
        // The sides are limited one by one, so a very long request changes its proportions. A
        // fixed sprite is then still drawn undistorted, centred in what is left.
        w = std::min(w, kMaxSide);
        h = std::min(h, kMaxSide);
    }
    const auto& sprites = registry();
    const auto it = sprites.find(name);
    if (it == sprites.end()) {
        log_error("art: unknown sprite '" + name + "'");
        return checker(w, h);
    }
    const SpriteDef& def = it->second;
    // A fixed design is fitted and centred: a pawn of 100 × 120 units asked at 200 × 200 pixels is
    // 166.7 wide with clear strips of 16.7 at the sides.
    float dw = def.design_h * def.aspect, dh = def.design_h;
    if (def.stretch) {
        // Both sides are scaled by the same factor, so the design area has the exact shape of the
        // request and fills it. A button at 600 × 200 pixels gets 300 × 100 units, a popup at 600
        // × 800 gets 400 × 533.
        const float shorter = static_cast<float>(std::min(w, h));
        dw = def.design_h * static_cast<float>(w) / shorter;
        dh = def.design_h * static_cast<float>(h) / shorter;
    }
    Canvas canvas(w, h, dw, dh);
    def.draw(canvas, dw, dh);
    return canvas.to_pixmap();
}

bool has_sprite(const std::string& name) { return registry().count(name) > 0; }

// In alphabetical order, as the map keeps them: "dice_roll_1" comes after "dice_6".
std::vector<std::string> sprite_names() {
    std::vector<std::string> names;
    for (const auto& entry : registry()) names.push_back(entry.first);
    return names;
}

SpriteInfo sprite_info(const std::string& name) {
    const auto& sprites = registry();
    const auto it = sprites.find(name);
    // An unknown name gives the default info without a log line; has_sprite tells the two cases
    // apart.
    if (it == sprites.end()) return {};
    return {it->second.aspect, it->second.stretch};
}

// The same formula as cell_c but left in the board frame, with y up and 0 at the centre: column 6,
// row 1 is (-100, -600). Keep the two in step, or things placed by it drift off the drawn cells.
// Columns and rows outside 0 to 14 are not refused.
BoardPoint cell_centre(int col, int row) {
    return {-700.0f + 100.0f * static_cast<float>(col), -700.0f + 100.0f * static_cast<float>(row)};
}

}  // namespace platform::art
