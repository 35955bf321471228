#include "scenes/game/pawn_layers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "game/board/PawnMove.h"
#include "game/board/movement.h"

namespace scenes {

using platform::GameObject;
using platform::Vec3;

namespace {

// A pawn counts as on its way for this long after it last moved, which
// bridges the pauses between hops.
constexpr double kGrace = 0.3;

// Turns a screen direction into the board's frame, for a board turned by `board_z` degrees.
Vec3 unturned(Vec3 v, float board_z) {
    const float a = -board_z * 3.14159265f / 180.0f;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), v.z};
}

// Offsets on screen for two, three and four pawns on one square.
constexpr float kSpread[3][4][2] = {
    {{-19, 0}, {19, 0}, {-19, 0}, {19, 0}},
    {{-19, -10}, {19, -10}, {0, 18}, {-19, -10}},
    {{-19, -14}, {19, -14}, {-19, 18}, {19, 18}},
};

}  // namespace

void PawnLayers::update() {
    if (platform::engine().headless()) {
        Component::update();  // nothing is drawn: no per-frame step at all
        return;
    }
    refresh();
}

void PawnLayers::refresh() {
    GameObject* b = board.get();
    if (!b) return;
    platform::Engine& engine = platform::engine();
    const double now = engine.time();
    const float board_z = b->rotation_z();
    const bool turned = board_z != board_z_;
    const PawnMove* mover = m ? m->moving_pawn() : nullptr;

    // Moves come as tweens or as steps set frame by frame (the walk back).
    bool changed = turned || mover != last_mover_ || settling_;
    for (std::size_t k = 0; k < pawns.size(); ++k) {
        GameObject* p = pawns[k].get();
        if (!p) continue;
        const Vec3 at = p->local_position();
        const float scale = p->local_scale().x;
        if (!(at == last_at_[k]) || engine.is_tweening(*p)) {
            last_moved_[k] = now;
            changed = true;
        }
        if (scale != last_scale_[k]) changed = true;
        last_at_[k] = at;
        last_scale_[k] = scale;
    }
    if (!changed) return;
    board_z_ = board_z;
    last_mover_ = mover;

    // One pawn goes over the others: the one that moved last, a captured pawn
    // walking back before its captor; else the pawn whose move is being made.
    std::optional<std::size_t> top;
    bool recent = false;
    for (std::size_t k = 0; k < pawns.size(); ++k) {
        GameObject* p = pawns[k].get();
        if (!p || now - last_moved_[k] >= kGrace) continue;
        recent = true;
        const bool held = mover && &mover->object() == p;
        if (!top || last_moved_[k] > last_moved_[*top] || (last_moved_[k] == last_moved_[*top] && !held)) top = k;
    }
    settling_ = recent;
    if (!top && mover)
        for (std::size_t k = 0; k < pawns.size(); ++k)
            if (pawns[k].get() == &mover->object()) top = k;

    // Where each figure goes: its own square, or a share of a crowded one.
    // Pawns at rest are grouped by square (10-unit cells), in pawn order.
    std::array<Figure, 16> want{};
    std::array<long, 16> cell_x{}, cell_y{};
    std::array<bool, 16> resting{};
    for (std::size_t k = 0; k < pawns.size(); ++k) {
        GameObject* p = pawns[k].get();
        if (!p) continue;
        const bool raise = top == k;
        p->draw_hints.set(platform::DrawHint::on_top, raise);
        want[k].lift = std::clamp((p->local_scale().x - 1.0f) / 0.2f, 0.0f, 1.0f);
        resting[k] = !raise && now - last_moved_[k] >= kGrace;
        if (resting[k]) {
            const Vec3 at = p->local_position();
            cell_x[k] = std::lround(at.x / 10);
            cell_y[k] = std::lround(at.y / 10);
        }
    }
    std::array<bool, 16> grouped{};
    for (std::size_t k = 0; k < pawns.size(); ++k) {
        if (!resting[k] || grouped[k]) continue;
        std::array<std::size_t, 16> members{};
        std::size_t n = 0;
        for (std::size_t j = k; j < pawns.size(); ++j)
            if (resting[j] && !grouped[j] && cell_x[j] == cell_x[k] && cell_y[j] == cell_y[k]) {
                grouped[j] = true;
                members[n++] = j;
            }
        if (n < 2) continue;
        const std::size_t layout = std::min<std::size_t>(n, 4) - 2;
        const std::size_t places = layout + 2;
        for (std::size_t i = 0; i < n; ++i) {
            const float* off = kSpread[layout][i % places];
            want[members[i]].offset = {off[0], off[1], 0};
            want[members[i]].scale = n > 2 ? 0.72f : 0.8f;
        }
    }
    for (std::size_t k = 0; k < pawns.size(); ++k)
        if (turned || !(want[k] == shown_[k])) place_figure(k, want[k], board_z);
    if (turned)
        for (auto& r : upright)
            if (GameObject* o = r.get()) o->set_local_euler({0, 0, -board_z});
}

// The figure and its shadow, upright on screen. A lifted pawn (scaled up for
// its move) rises off its shadow, which stays on the board.
void PawnLayers::place_figure(std::size_t k, const Figure& f, float board_z) {
    shown_[k] = f;
    GameObject* p = pawns[k].get();
    if (!p || p->child_count() < 3) return;
    const Vec3 shift = unturned(f.offset, board_z);
    GameObject* shadow = p->child(1);
    GameObject* token = p->child(2);
    token->set_local_position(shift + unturned(kTokenAt + Vec3{0, 14 * f.lift, 0}, board_z) * f.scale);
    token->set_local_euler({0, 0, -board_z});
    token->set_local_scale(f.scale);
    const Vec3 fall = kShadowOffset + Vec3{4 * f.lift, -14 * f.lift, 0};
    shadow->set_local_position(shift + unturned(kTokenAt + fall, board_z) * f.scale);
    shadow->set_local_euler({0, 0, -board_z});
    shadow->set_local_scale(f.scale);
    if (auto* img = shadow->get<platform::Image>()) img->color.a = kShadowColour.a * (1 - 0.35f * f.lift);
}

}  // namespace scenes
