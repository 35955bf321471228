/*
 * Turns shapes and paints into pixels. Builders return a bounding box with a distance function,
 * combinators wrap these in new ones, and Canvas::fill evaluates the result at pixel centres,
 * turns distance into coverage and blends the paint into a premultiplied float buffer. The canvas
 * keeps a stack of mappings and a list of clips, which with() and clipped() push and pop around a
 * callback, so they nest. to_pixmap() comes last and converts the buffer to plain 8-bit RGBA.
 * Shape and paint functions must have no side effects, as a large fill calls them from several
 * threads at once.
 */
#pragma once
// Drawing primitives for procedural sprites: shapes as signed distance
// functions (negative inside), paints, and a float canvas that rasterises
// them with analytic anti-aliasing. Game art (src/art/) draws with these and
// registers its sprites with platform/art.h.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <thread>
#include <utility>
#include <vector>

#include "platform/media/sprites.h"

namespace platform::art {

inline constexpr float kPi = std::numbers::pi_v<float>;

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Rises from 0 at e0 to 1 at e1 with a flat slope at both ends, so a blurred edge shows no crease.
// The two edges must differ, since their gap is the divisor.
inline float smoothstep(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
inline float radians(float degrees) { return degrees * kPi / 180.0f; }

// ---------------------------------------------------------------------------
// Geometry

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float length(Vec2 a) { return std::sqrt(dot(a, a)); }
// A positive angle takes (1, 0) towards (0, 1), which is clockwise on screen because y grows
// downwards.
inline Vec2 rotate(Vec2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Box grow(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
    Vec2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};
inline Box box_of(Vec2 c, float half_w, float half_h) { return {c.x - half_w, c.y - half_h, c.x + half_w, c.y + half_h}; }
inline Box unite(Box a, Box b) { return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)}; }

// Affine map: x' = a x + c y + e, y' = b x + d y + f.
struct Xform {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // This map first, then `o`.
    Xform then(const Xform& o) const {
        // This is the matrix product o times this. Moving by (10, 0) and then scaling by 2 gives e
        // = 2 * 10 = 20, so the move is scaled too; the other order would leave it at 10.
        return {o.a * a + o.c * b, o.b * a + o.d * b, o.a * c + o.c * d,
                o.b * c + o.d * d, o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
    }
    Xform inverse() const {
        const float det = a * d - b * c;
        // A map that flattens the plane has no inverse; a zero factor then sends all points to the
        // origin instead of dividing by zero.
        const float k = det != 0 ? 1.0f / det : 0.0f;
        Xform r{d * k, -b * k, -c * k, a * k, 0, 0};
        // The offset is undone in the inverted axes, so r's a to d must be set before e and f.
        r.e = -(r.a * e + r.c * f);
        r.f = -(r.b * e + r.d * f);
        return r;
    }
    // The square root of the area factor: the plain scale for a uniform map, the geometric mean of
    // the two scales for a stretched one. Canvas uses it to size a pixel in design units.
    float scale() const { return std::sqrt(std::fabs(a * d - b * c)); }

    static Xform translate(Vec2 v) { return {1, 0, 0, 1, v.x, v.y}; }
    // The offset keeps the pivot in place: pivot * s + pivot * (1 - s) = pivot.
    static Xform scaling(float s, Vec2 pivot = {}) { return {s, 0, 0, s, pivot.x * (1 - s), pivot.y * (1 - s)}; }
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
        // The smaller ratio makes both sides fit. A 50 × 50 design in a 200 × 100 target gets s =
        // min(4, 2) = 2 and starts at x = 100 - 50 = 50, with equal margins left and right.
        const float s = std::min(target.width() / dw, target.height() / dh);
        const Vec2 c = target.centre();
        return {s, 0, 0, s, c.x - dw * s * 0.5f, c.y - dh * s * 0.5f};
    }
};

// A shape is a signed distance function (negative inside) with bounds the
// function is known to be positive beyond.
using Sdf = std::function<float(Vec2)>;
struct Shape {
    Box box;
    Sdf sdf;
};

inline Shape circle(Vec2 c, float r) {
    return {box_of(c, r, r), [c, r](Vec2 p) { return length(p - c) - r; }};
}

inline Shape ellipse(Vec2 c, float rx, float ry) {
    return {box_of(c, rx, ry), [c, rx, ry](Vec2 p) {
                const Vec2 q = p - c;
                // k0 is 1 on the edge, and dividing by k1 scales the result to roughly a distance.
                // It is exact along the axes: at (x, 0) it comes to |x| - rx. Both radii must be
                // non-zero.
                const float k0 = std::sqrt((q.x / rx) * (q.x / rx) + (q.y / ry) * (q.y / ry));
                const float k1 = std::sqrt((q.x / (rx * rx)) * (q.x / (rx * rx)) + (q.y / (ry * ry)) * (q.y / (ry * ry)));
                // At the centre k0 and k1 are both 0, so the quotient is undefined; the nearest
                // edge is the shorter radius away.
                if (k1 == 0) return -std::min(rx, ry);
                return k0 * (k0 - 1.0f) / k1;
            }};
}

inline Shape rrect(Box b, float r) {
    const Vec2 c = b.centre();
    const Vec2 half{b.width() * 0.5f, b.height() * 0.5f};
    // The radius cannot pass half the shorter side: a 20 × 10 box asked for 8 gets 5 and ends in
    // half circles. The box must not be inverted, as clamp needs an upper bound of at least 0.
    r = std::clamp(r, 0.0f, std::min(half.x, half.y));
    return {b, [c, half, r](Vec2 p) {
                const float qx = std::fabs(p.x - c.x) - half.x + r;
                const float qy = std::fabs(p.y - c.y) - half.y + r;
                const float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
                // Outside the corner centres the first term is the distance to them; further in it
                // is 0 and the second term gives the depth. With r = 0, the centre of a 20 × 10
                // box has qx = -10 and qy = -5, so the result is -5.
                return outside + std::min(std::max(qx, qy), 0.0f) - r;
            }};
}
inline Shape rect(Box b) { return rrect(b, 0); }

inline Shape polygon(std::vector<Vec2> pts) {
    // At least one point is required, since the bounds and the distance both start from pts[0].
    Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const Vec2& v : pts) b = unite(b, {v.x, v.y, v.x, v.y});
    return {b, [pts = std::move(pts)](Vec2 p) {
                const std::size_t n = pts.size();
                float d = dot(p - pts[0], p - pts[0]);
                float s = 1.0f;
                // j trails i and starts at the last point, so the path closes itself and the first
                // point need not be repeated.
                for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    const Vec2 e = pts[j] - pts[i];
                    const Vec2 w = p - pts[i];
                    const float ee = dot(e, e);
                    // Two equal neighbouring points make an edge of no length; t = 0 then measures
                    // to the point itself.
                    const float t = ee > 0 ? std::clamp(dot(w, e) / ee, 0.0f, 1.0f) : 0.0f;
                    const Vec2 q = w - e * t;
                    d = std::min(d, dot(q, q));
                    // Flips the sign for each edge that a ray from p to the right crosses, so an
                    // odd count means inside and doubly covered areas of a self-crossing path are
                    // outside. Pairing >= with < counts a vertex shared by two edges once as the
                    // ray passes through.
                    const bool c1 = p.y >= pts[i].y, c2 = p.y < pts[j].y, c3 = e.x * w.y > e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            }};
}

inline Shape capsule(Vec2 a, Vec2 b, float r) {
    return {unite(box_of(a, r, r), box_of(b, r, r)), [a, b, r](Vec2 p) {
                const Vec2 pa = p - a, ba = b - a;
                const float bb = dot(ba, ba);
                // The projection on the segment is held to its ends, which makes the caps round.
                // Equal ends give h = 0 and so a circle.
                const float h = bb > 0 ? std::clamp(dot(pa, ba) / bb, 0.0f, 1.0f) : 0.0f;
                return length(pa - ba * h) - r;
            }};
}

// A stroked open path with round caps and joins.
inline Shape polyline(std::vector<Vec2> pts, float r) {
    Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const Vec2& v : pts) b = unite(b, {v.x, v.y, v.x, v.y});
    return {b.grow(r), [pts = std::move(pts), r](Vec2 p) {
                float best = 1e30f;
                for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
                    const Vec2 pa = p - pts[i], ba = pts[i + 1] - pts[i];
                    const float bb = dot(ba, ba);
                    const float h = bb > 0 ? std::clamp(dot(pa, ba) / bb, 0.0f, 1.0f) : 0.0f;
                    // Squared distances are compared, leaving one square root for the end. Taking
                    // the nearest segment also rounds the joins.
                    best = std::min(best, dot(pa - ba * h, pa - ba * h));
                }
                // A single point has no segments and would leave best at its huge start value;
                // this makes it a dot of radius r.
                if (pts.size() == 1) best = dot(p - pts[0], p - pts[0]);
                return std::sqrt(best) - r;
            }};
}

// Angles in degrees, 0 pointing right, growing clockwise on screen.
inline std::vector<Vec2> arc_points(Vec2 c, float radius, float from_deg, float to_deg, int segments = 24) {
    std::vector<Vec2> pts;
    // Both ends are included, so 24 segments give 25 points. segments must be above 0, as it
    // divides the sweep.
    for (int i = 0; i <= segments; ++i) {
        const float a = radians(from_deg + (to_deg - from_deg) * static_cast<float>(i) / static_cast<float>(segments));
        pts.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
    }
    return pts;
}
inline Shape arc(Vec2 c, float radius, float from_deg, float to_deg, float r) {
    return polyline(arc_points(c, radius, from_deg, to_deg), r);
}

inline std::vector<Vec2> star_points(Vec2 c, float outer, float inner, int points, float rotation_deg = -90) {
    std::vector<Vec2> pts;
    // Outer and inner corners alternate at half the spacing of the tips: five tips give ten
    // corners 36 degrees apart. The default start of -90 puts the first tip at the top.
    for (int i = 0; i < points * 2; ++i) {
        const float a = radians(rotation_deg) + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}
inline Shape star(Vec2 c, float outer, float inner, int points = 5, float rotation_deg = -90) {
    return polygon(star_points(c, outer, inner, points, rotation_deg));
}
// A four-pointed twinkle.
inline Shape sparkle(Vec2 c, float r) { return star(c, r, r * 0.28f, 4, -90); }

inline Shape unite(Shape a, Shape b) {
    return {unite(a.box, b.box), [a = std::move(a.sdf), b = std::move(b.sdf)](Vec2 p) { return std::min(a(p), b(p)); }};
}
inline Shape subtract(Shape a, Shape b) {
    // Inside b the negated distance is positive, so the maximum moves those points outside. The
    // result never reaches beyond a, whose box therefore still holds. Away from the edge the value
    // may fall short of the true distance, which a later blur or inflate builds on.
    return {a.box, [a = std::move(a.sdf), b = std::move(b.sdf)](Vec2 p) { return std::max(a(p), -b(p)); }};
}
inline Shape intersect_of(Shape a, Shape b) {
    const Box box{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0), std::min(a.box.x1, b.box.x1),
                  std::min(a.box.y1, b.box.y1)};
    return {box, [a = std::move(a.sdf), b = std::move(b.sdf)](Vec2 p) { return std::max(a(p), b(p)); }};
}
inline Shape inflate(Shape a, float r) {
    // A negative r shrinks the shape; the box then stays as it was, since it still encloses the
    // smaller shape.
    return {a.box.grow(std::max(r, 0.0f)), [s = std::move(a.sdf), r](Vec2 p) { return s(p) - r; }};
}
// The band of half-width `hw` around the shape's edge.
inline Shape outline(Shape a, float hw) {
    // The distance is 0 on the edge and grows both ways, so the band reaches hw inside and hw
    // outside, 2 * hw in all.
    return {a.box.grow(hw), [s = std::move(a.sdf), hw](Vec2 p) { return std::fabs(s(p)) - hw; }};
}
inline Shape translated(Shape a, Vec2 v) {
    // The box moves by v while the sample point moves by -v, back to where the original function
    // expects it.
    return {{a.box.x0 + v.x, a.box.y0 + v.y, a.box.x1 + v.x, a.box.y1 + v.y},
            [s = std::move(a.sdf), v](Vec2 p) { return s(p - v); }};
}
inline Shape rotated(Shape a, Vec2 pivot, float angle_deg) {
    const float angle = radians(angle_deg);
    const Box b = a.box;
    // Starts inside out, so the first corner replaces it. The result bounds the turned box, not
    // the shape itself: a 10 × 10 box turned by 45 degrees becomes about 14.1 wide, and repeated
    // turns keep enlarging it.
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
// Red is in the high byte of the low 24 bits: 0xff8000 gives r = 1, g = 128 / 255 and b = 0. Bits
// above those are ignored; alpha comes from its own argument.
constexpr Rgba hex(std::uint32_t rgb, float a = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, a};
}
inline constexpr Rgba kWhite{1, 1, 1, 1};
inline constexpr Rgba kBlack{0, 0, 0, 1};

// Blends the channels without premultiplying and does not clamp t, unlike the gradients.
inline Rgba mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline Rgba lighter(Rgba c, float t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a}; }
inline Rgba darker(Rgba c, float t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }
inline Rgba alpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

using Stops = std::vector<std::pair<float, Rgba>>;

inline Rgba sample_stops(const Stops& stops, float t) {
    // Stops must be non-empty and in ascending order. Positions before the first or after the last
    // take the end colours. Two stops at the same position make a hard edge: t equal to it takes
    // the earlier colour, anything above it the later one.
    if (t <= stops.front().first) return stops.front().second;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            const auto& [t0, c0] = stops[i - 1];
            const auto& [t1, c1] = stops[i];
            const float k = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
            // Premultiplied, so a fade to transparent keeps its hue.
            const float a = c0.a + (c1.a - c0.a) * k;
            // With no alpha left there is nothing to divide by, so the colour is kept from the
            // earlier stop.
            if (a <= 0) return {c0.r, c0.g, c0.b, 0};
            // Halfway from opaque red to clear black, a is 0.5 and red is (1 + (0 - 1) * 0.5) /
            // 0.5 = 1, so the fade stays full red instead of darkening.
            const auto ch = [&](float x0, float x1) { return (x0 * c0.a + (x1 * c1.a - x0 * c0.a) * k) / a; };
            return {ch(c0.r, c1.r), ch(c0.g, c1.g), ch(c0.b, c1.b), a};
        }
    }
    return stops.back().second;
}

// A function, when given, wins over the solid colour. It receives the point in the coordinates
// current at the fill, so a gradient follows the canvas mapping along with the shape.
class Paint {
public:
    Paint(Rgba c) : solid_(c) {}  // NOLINT: a plain colour is the common paint
    explicit Paint(std::function<Rgba(Vec2)> fn) : fn_(std::move(fn)) {}
    Rgba at(Vec2 p) const { return fn_ ? fn_(p) : solid_; }

private:
    Rgba solid_;
    std::function<Rgba(Vec2)> fn_;
};

inline Paint linear(Vec2 p0, Vec2 p1, Stops stops) {
    const Vec2 axis = p1 - p0;
    // Projecting on the axis and dividing by its squared length gives 0 at p0 and 1 at p1: for (0,
    // 0) to (10, 0), the point (5, 7) gives 50 / 100 = 0.5. The lower limit makes equal ends yield
    // 0 throughout instead of a division by zero.
    const float len2 = std::max(dot(axis, axis), 1e-12f);
    return Paint([=, stops = std::move(stops)](Vec2 p) { return sample_stops(stops, dot(p - p0, axis) / len2); });
}
inline Paint radial(Vec2 c, float radius, Stops stops) {
    // The position is 0 at the centre and 1 at the radius, which must not be 0.
    return Paint([=, stops = std::move(stops)](Vec2 p) { return sample_stops(stops, length(p - c) / radius); });
}

// Deterministic value noise for surface texture (sand, grass, water).
inline float hash2(int x, int y) {
    // Unsigned arithmetic lets the products wrap in a defined way, negative coordinates included,
    // so a cell hashes alike in each run.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // 24 bits fit a float exactly; the result runs from 0 to 1 with both ends possible.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffffu) / static_cast<float>(0xffffff);
}
inline float value_noise(Vec2 p) {
    // floor, not a plain cast, keeps the fraction in 0..1 for negative points: -0.25 lies in cell
    // -1 at 0.75.
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = p.x - fx, ty = p.y - fy;
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = hash2(ix, iy), b = hash2(ix + 1, iy), c = hash2(ix, iy + 1), d = hash2(ix + 1, iy + 1);
    // A bilinear blend of the four corners; at sx = sy = 1 the terms cancel to d. The eased
    // weights flatten the slope at cell borders, which hides the grid.
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}
inline float fbm(Vec2 p) {
    float sum = 0, amp = 0.5f;
    for (int i = 0; i < 4; ++i) {
        sum += amp * value_noise(p);
        // Each layer is about twice as fine and half as strong as the last. The shift keeps the
        // layers' grids from lining up at the origin. The weights add up to 0.9375, which is the
        // upper limit of the sum.
        p = p * 2.03f + Vec2{17.1f, 9.7f};
        amp *= 0.5f;
    }
    return sum;
}

// A small deterministic generator for scattered decoration.
class Scatter {
public:
    // A state of 0 would stay 0 through all the shifts, so seed 0 is replaced by 1 and gives the
    // same sequence as seed 1.
    explicit Scatter(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The divisor is one more than the largest 24-bit value, so the result stays below 1.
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
    Canvas(int w, int h, float dw, float dh) : Canvas(w, h, dw, dh, 0, h) {}
    // Only rows [row0, row0 + rows) of that picture are kept and drawn, on the
    // calling thread alone: bands of one picture drawn side by side on several
    // threads put together the same pixels the whole canvas gives.
    // Columns [col0, col0 + cols) likewise (a panel's edges without its alike middle).
    Canvas(int w, int h, float dw, float dh, int row0, int rows, int col0 = 0, int cols = -1)
        : w_(w),
          h_(h),
          row0_(std::clamp(row0, 0, h)),
          rows_(std::clamp(rows, 0, h - row0_)),
          col0_(std::clamp(col0, 0, w)),
          cols_(cols < 0 ? w - col0_ : std::clamp(cols, 0, w - col0_)),
          alone_(row0_ != 0 || rows_ != h || col0_ != 0 || cols_ != w),
          px_(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_) * 4, 0.0f) {
        // The mapping uses the whole picture's size even in a band, which is what makes the bands
        // line up. This entry stays at the bottom of the stack, so back() has a mapping at any
        // time.
        stack_.push_back(Xform::place({0, 0, static_cast<float>(w), static_cast<float>(h)}, dw, dh));
    }

    // A canvas over the same pixels and rows as `other`, with its own design
    // area: for pictures made of several drawings averaged (motion blur).
    static Canvas like(const Canvas& other, float dw, float dh) {
        return Canvas(other.w_, other.h_, dw, dh, other.row0_, other.rows_, other.col0_, other.cols_);
    }

    // The whole picture's size, whichever rows are kept.
    int width() const { return w_; }
    int height() const { return h_; }

    // `blur` (design units) softens the edge into a shadow or glow.
    void fill(const Shape& s, const Paint& paint, float opacity = 1.0f, float blur = 0.0f) {
        const Xform& m = stack_.back();
        const Xform inv = m.inverse();
        // The size of one pixel in design units: at a scale of 4 it is 0.25. The lower limit
        // avoids dividing by zero under a collapsed map.
        const float aa = 1.0f / std::max(m.scale(), 1e-6f);
        const float soft = std::max(blur, 0.0f);
        // Coverage reaches past the shape's edge by the blur or part of a pixel; without this
        // margin the soft edge would be cut off straight.
        const Box b = s.box.grow(soft + aa);
        float minx = 1e30f, miny = 1e30f, maxx = -1e30f, maxy = -1e30f;
        // All four corners are mapped, because under a rotation any of them may be the outermost.
        for (Vec2 corner : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}}) {
            const Vec2 q = m.apply(corner);
            minx = std::min(minx, q.x), maxx = std::max(maxx, q.x);
            miny = std::min(miny, q.y), maxy = std::max(maxy, q.y);
        }
        // Rounding outwards keeps partly covered pixels, and the limits hold the loops to the kept
        // window, which blend() relies on. x1 and y1 are exclusive.
        const int x0 = std::max(col0_, static_cast<int>(std::floor(minx)));
        const int y0 = std::max(row0_, static_cast<int>(std::floor(miny)));
        const int x1 = std::min(col0_ + cols_, static_cast<int>(std::ceil(maxx)));
        const int y1 = std::min(row0_ + rows_, static_cast<int>(std::ceil(maxy)));
        const auto rows = [&](int from, int to) {
            for (int y = from; y < to; ++y) {
                for (int x = x0; x < x1; ++x) {
                    // Positions are those of the whole picture, not of the band, so a pixel gets
                    // the same value whichever canvas draws it.
                    const Vec2 pixel{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                    const Vec2 p = inv.apply(pixel);
                    const float d = s.sdf(p);
                    // The hard edge fades over one pixel: 0.5 on the edge, 0 half a pixel outside.
                    // With aa = 0.25, d = 0.0625 gives 0.5 - 0.25 = 0.25. A blur fades from -soft
                    // to soft instead, but a blur no wider than a pixel uses the hard edge.
                    float cov = soft > aa ? 1.0f - smoothstep(-soft, soft, d) : clamp01(0.5f - d / aa);
                    if (cov <= 0) continue;
                    for (const Clip& clip : clips_) {
                        // Each clip is tested through the inverse saved with it, as the current
                        // mapping may have changed since. Multiplying makes nested clips intersect
                        // while keeping their edges smooth.
                        cov *= clamp01(0.5f - clip.shape.sdf(clip.inv.apply(pixel)) / clip.aa);
                        if (cov <= 0) break;
                    }
                    if (cov <= 0) continue;
                    const Rgba c = paint.at(p);
                    blend(x, y, c, c.a * cov * opacity);
                }
            }
        };
        // Shapes and paints are pure functions, so big fills split by rows.
        const long area = static_cast<long>(std::max(0, x1 - x0)) * std::max(0, y1 - y0);
        // hardware_concurrency() may return 0 when the count is unknown, hence the lower limit of
        // 1.
        const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
        if (area < 60000 || threads == 1 || alone_) {
            rows(y0, y1);
            return;
        }
        std::vector<std::thread> pool;
        // Rounded up so that no rows are left over: 100 rows on 8 threads give spans of 13, the
        // last one 9. The spans share no row, so the threads write to separate pixels without a
        // lock.
        const int span = (y1 - y0 + threads - 1) / threads;
        for (int from = y0; from < y1; from += span) pool.emplace_back(rows, from, std::min(y1, from + span));
        // The threads use this call's locals by reference, and later fills must blend over
        // finished pixels, so all are joined before returning.
        for (std::thread& t : pool) t.join();
    }
    void shadow(const Shape& s, Vec2 offset, float blur, Rgba colour) { fill(translated(s, offset), colour, 1.0f, blur); }

    // Runs `draw` with `local` applied on top of the current mapping.
    template <class F>
    void with(const Xform& local, F&& draw) {
        // Local coordinates go through `local` first and then the enclosing map: a move by 10
        // inside a scale of 2 shifts the drawing by 20 pixels.
        stack_.push_back(local.then(stack_.back()));
        draw();
        stack_.pop_back();
    }
    // Runs `draw` with everything clipped to `s` (in current coordinates).
    template <class F>
    void clipped(Shape s, F&& draw) {
        const Xform& m = stack_.back();
        // The inverse and pixel size are worked out before draw() runs: they belong to the mapping
        // of this moment, and m refers into stack_, whose storage may move when draw() pushes onto
        // it.
        clips_.push_back({std::move(s), m.inverse(), 1.0f / std::max(m.scale(), 1e-6f)});
        draw();
        clips_.pop_back();
    }

    // Adds k times another canvas of the same size and rows (motion blur averaging).
    void accumulate(const Canvas& other, float k) {
        // Premultiplied values can be summed directly. For an average the weights should add up to
        // 1, such as 0.25 for each of four drawings added to an empty canvas.
        for (std::size_t i = 0; i < px_.size() && i < other.px_.size(); ++i) px_[i] += other.px_[i] * k;
    }

    // The kept rows and columns (all of them unless the canvas is a band).
    Pixmap to_pixmap() const {
        Pixmap out;
        out.w = cols_;
        out.h = rows_;
        out.rgba.resize(px_.size());
        // Values are in 0..1: adding a half and truncating rounds as lround
        // does, without a library call per channel.
        const auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
        for (std::size_t i = 0; i < px_.size(); i += 4) {
            const float a = clamp01(px_[i + 3]);
            // Divides the alpha back out of the colour: 0.25 at alpha 0.5 becomes 0.5 and is
            // stored as 128. Clear pixels come out as black with alpha 0.
            const float k = a > 0 ? 1.0f / a : 0.0f;
            for (int ch = 0; ch < 3; ++ch) out.rgba[i + ch] = byte(clamp01(px_[i + ch] * k));
            out.rgba[i + 3] = byte(a);
        }
        return out;
    }

private:
    struct Clip {
        Shape shape;
        Xform inv;
        float aa;
    };

    // Lays c over the pixel, where a already combines the colour's alpha, coverage and opacity.
    // The position must lie in the kept window; it is not checked here.
    void blend(int x, int y, Rgba c, float a) {
        if (a <= 0) return;
        a = std::min(a, 1.0f);
        // Picture coordinates become buffer ones: with row0_ = 100, col0_ = 0 and cols_ = 50,
        // pixel (3, 102) starts at (2 * 50 + 3) * 4 = 412.
        float* p = &px_[(static_cast<std::size_t>(y - row0_) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(x - col0_)) * 4];
        const float keep = 1.0f - a;
        p[0] = c.r * a + p[0] * keep;
        p[1] = c.g * a + p[1] * keep;
        p[2] = c.b * a + p[2] * keep;
        p[3] = a + p[3] * keep;
    }

    // The declaration order matters: the constructor initialises in this order, and rows_, cols_,
    // alone_ and px_ are computed from members above them.
    int w_, h_;
    int row0_, rows_;  // the rows kept
    int col0_, cols_;  // and the columns
    bool alone_;  // a band: its fills do not split over threads of their own
    std::vector<float> px_;  // premultiplied RGBA
    std::vector<Xform> stack_;
    std::vector<Clip> clips_;
};


}  // namespace platform::art
