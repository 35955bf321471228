#include "game/results/PlayerCuttingScript.h"

#include <cmath>

#include "game/board/PawnMove.h"
#include "game/board/movement.h"
#include "game/online/ludoserver.h"
#include "platform/core/log.h"
#include "platform/services/store.h"
#include "rules/board_geometry.h"

using board::Seat;
using platform::Ref;

namespace {

constexpr int kOnlineScene = 2;
constexpr double kWalkStep = 0.01;

}  // namespace

std::array<std::pair<Seat, int>, 12> PlayerCuttingScript::scan_order(Seat mover) {
    // Each mover tries the other colours in its own fixed order.
    std::array<Seat, 3> colours{};
    switch (mover) {
        case Seat::red: colours = {Seat::green, Seat::yellow, Seat::blue}; break;
        case Seat::green: colours = {Seat::yellow, Seat::blue, Seat::red}; break;
        case Seat::yellow: colours = {Seat::green, Seat::blue, Seat::red}; break;
        case Seat::blue: colours = {Seat::green, Seat::yellow, Seat::red}; break;
    }
    std::array<std::pair<Seat, int>, 12> order{};
    std::size_t n = 0;
    for (Seat c : colours)
        for (int k = 1; k <= board::kPawnsPerColour; ++k) order[n++] = {c, k};
    return order;
}

PawnMove* PlayerCuttingScript::pawn(Seat seat, int number) const {
    static Ref<PawnMove> PlayerCuttingScript::*const kPawns[4][4] = {
        {&PlayerCuttingScript::pr1, &PlayerCuttingScript::pr2, &PlayerCuttingScript::pr3, &PlayerCuttingScript::pr4},
        {&PlayerCuttingScript::pg1, &PlayerCuttingScript::pg2, &PlayerCuttingScript::pg3, &PlayerCuttingScript::pg4},
        {&PlayerCuttingScript::py1, &PlayerCuttingScript::py2, &PlayerCuttingScript::py3, &PlayerCuttingScript::py4},
        {&PlayerCuttingScript::pb1, &PlayerCuttingScript::pb2, &PlayerCuttingScript::pb3, &PlayerCuttingScript::pb4},
    };
    if (number < 1 || number > board::kPawnsPerColour) return nullptr;
    return (this->*kPawns[board::seat_index(seat)][number - 1]).get();
}

platform::Button* PlayerCuttingScript::button(Seat seat, int number) const {
    static Ref<platform::Button> PlayerCuttingScript::*const kButtons[4][4] = {
        {&PlayerCuttingScript::red1, &PlayerCuttingScript::red2, &PlayerCuttingScript::red3,
         &PlayerCuttingScript::red4},
        {&PlayerCuttingScript::green1, &PlayerCuttingScript::green2, &PlayerCuttingScript::green3,
         &PlayerCuttingScript::green4},
        {&PlayerCuttingScript::yellow1, &PlayerCuttingScript::yellow2, &PlayerCuttingScript::yellow3,
         &PlayerCuttingScript::yellow4},
        {&PlayerCuttingScript::blue1, &PlayerCuttingScript::blue2, &PlayerCuttingScript::blue3,
         &PlayerCuttingScript::blue4},
    };
    if (number < 1 || number > board::kPawnsPerColour) return nullptr;
    return (this->*kButtons[board::seat_index(seat)][number - 1]).get();
}

bool PlayerCuttingScript::on_safe_square(Seat mover, const platform::Vec3& at) const {
    const movement* board_model = m.get();
    if (!board_model) return false;
    const auto& table = board_model->table(mover);
    for (int index : board::kSafeIndices)
        if (board::same_position(at, table[static_cast<std::size_t>(index)])) return true;
    return false;
}

PawnMove* PlayerCuttingScript::find_victim(Seat mover, const platform::Vec3& at) const {
    const double px = results::nearest_whole(at.x), py = results::nearest_whole(at.y);
    for (auto [seat, number] : scan_order(mover)) {
        platform::Button* b = button(seat, number);
        // A hidden pawn (a colour that left the table) is out of the game.
        if (!b || !b->object().active_self()) continue;
        const platform::Vec3& q = b->object().local_position();
        // A whole number more than half a unit away is never the nearest one:
        // most pawns are told apart without rounding.
        if (std::fabs(q.x - px) > 0.75 || std::fabs(q.y - py) > 0.75) continue;
        if (results::nearest_whole(q.x) != px || results::nearest_whole(q.y) != py) continue;
        // The safe test sits inside the loop on purpose: a safe square lets every
        // opponent there off, and with none there nothing is compared at all.
        if (on_safe_square(mover, at)) continue;
        return pawn(seat, number);
    }
    return nullptr;
}

platform::Sequence PlayerCuttingScript::opponent_cut(Seat mover, Ref<platform::GameObject> clicked) {
    auto* mover_object = clicked.get();
    PawnMove* found = mover_object ? find_victim(mover, mover_object->local_position()) : nullptr;
    if (!found) {
        DecideTurn();
        co_return;
    }
    Ref<PawnMove> victim(found);
    Ref<platform::GameObject> victim_object(&found->object());
    const Seat victim_seat = found->seat();
    ++captures_;

    if (platform::store().get_int("Sound") == 1) {
        if (auto* s = playercutting.get()) s->play();
    }
    moveback = found->i;
    auto& e = platform::engine();
    walking_back_ = true;
    while (moveback >= 0) {
        const movement* board_model = m.get();
        auto* o = victim_object.get();
        if (!board_model || !o) {
            walking_back_ = false;
            co_return;
        }
        const platform::Vec3 to =
            board_model->table(victim_seat)[static_cast<std::size_t>(std::min(moveback, board::kHomeIndex))];
        for (int pass = 0; pass < 2; ++pass) {
            if (auto* walker = victim_object.get()) e.move_local(*walker, to, kWalkStep);
            co_await platform::wait_seconds(kWalkStep);
            // The tween's time is up, but this step runs before the frame's tweens
            // do, and the next move would cancel it unlanded: land it first.
            if (auto* walker = victim_object.get())
                if (!(walker->local_position() == to)) walker->set_local_position(to);
        }
        moveback -= 1;
    }
    walking_back_ = false;
    PawnMove* v = victim.get();
    if (!v) co_return;
    // Set directly, which also drops the last walk-back tween still under way,
    // so the pawn rests exactly on its slot.
    v->object().set_local_position(v->yard_slot[0]);
    v->released = false;
    v->on_board = false;
    v->out = false;
    v->i = 0;
    if (auto* b = button(victim_seat, v->number())) b->interactable = false;
    DecideCut(board::colour(victim_seat).capture_code, v->number() - 1);
    DecideTurn();
}

PawnMove* PlayerCuttingScript::mover_pawn() const {
    // The board holds the moving pawn from its automove to its FinalSettle; the
    // stored pawn id names the same pawn and serves when nothing is held.
    if (const movement* board_model = m.get())
        if (PawnMove* p = board_model->moving_pawn()) return p;
    const int id = platform::store().get_int("calledscript");
    const board::PawnInfo* info = board::pawn_info(id);
    if (!info) {
        platform::log_info("PlayerCuttingScript: no pawn with id " + std::to_string(id) + " in \"calledscript\"");
        return nullptr;
    }
    return pawn(info->seat, info->number);
}

void PlayerCuttingScript::DecideCut(int coinColor, int coinNum) {
    if (platform::engine().active_scene() == kOnlineScene) {
        if (auto* online = ld.get()) online->CoinCutting(coinColor, coinNum);
    }
    if (PawnMove* p = mover_pawn()) p->cut = true;
}

void PlayerCuttingScript::DecideTurn() {
    if (PawnMove* p = mover_pawn()) p->FinalSettle();
}

void PlayerCuttingScript::describe(platform::Fields& f) const { f("moveback", moveback)("captures", captures_); }
