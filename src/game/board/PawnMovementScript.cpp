/*
 * Moves one pawn along its path as a timed sequence, adding one to its path index per pip and
 * gliding its object to the matching square. The pawn is looked up afresh through moving() for
 * each read or change, so the choice of pawn has to hold until the last hop. The members c and i
 * are shared working values, good for one move at a time. After the last hop, control passes
 * through WhichTosettle to the pawn's settle().
 */
#include "game/board/PawnMovementScript.h"

#include "game/board/PawnMove.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/movement.h"
#include "game/online/ludoserver.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using board::Seat;

namespace {

constexpr int kOnlineScene = 2;

// Indexed by pawn id - 1.
using PawnField = platform::Ref<PawnMove> PawnMovementScript::*;
// The order is blue, green, red, yellow and must match board::kPawns, which missing_references
// reads with the same index. Pawn id 9 takes slot 8, which is pr1.
constexpr std::array<PawnField, board::kPawnCount> kPawnFields{
    &PawnMovementScript::pb1, &PawnMovementScript::pb2, &PawnMovementScript::pb3, &PawnMovementScript::pb4,
    &PawnMovementScript::pg1, &PawnMovementScript::pg2, &PawnMovementScript::pg3, &PawnMovementScript::pg4,
    &PawnMovementScript::pr1, &PawnMovementScript::pr2, &PawnMovementScript::pr3, &PawnMovementScript::pr4,
    &PawnMovementScript::py1, &PawnMovementScript::py2, &PawnMovementScript::py3, &PawnMovementScript::py4};

}  // namespace

PawnMove* PawnMovementScript::moving() const {
    if (m)
        if (PawnMove* p = m->moving_pawn()) return p;
    int id = platform::store().get_int("calledscript");
    if (!board::pawn_info(id)) {
        platform::log_info("step move: no pawn with id " + std::to_string(id));
        return nullptr;
    }
    return (this->*kPawnFields[static_cast<std::size_t>(id - 1)]).get();
}

// With no pawn found, c and i keep their old values, which is why step_move tests moving() as well
// as c.
void PawnMovementScript::CheckChance(int to) {
    if (PawnMove* p = moving()) {
        c = p->i + to;
        i = p->i;
    }
}

void PawnMovementScript::WhichItoIncrease() {
    if (PawnMove* p = moving()) p->i += 1;
}

void PawnMovementScript::Ivalue() {
    if (PawnMove* p = moving()) i = p->i;
}

void PawnMovementScript::WhichTosettle() {
    if (platform::engine().active_scene() == kOnlineScene && sh) {
        // A 10 marks a six already taken, so it counts as a six here. Zeroing isDiceInteractable
        // lets SHUFFLEDICE::click start another roll.
        if (sh->number == 6 || sh->number == 10) {
            ludoserver::isDiceInteractable = 0;
            ludoserver::isDiceNumSix = true;
        } else {
            ludoserver::isDiceNumSix = false;
        }
    }
    if (PawnMove* p = moving()) p->settle();
}

platform::Sequence PawnMovementScript::step_move(Seat seat, platform::Ref<platform::GameObject> clicked) {
    const int n = board::colour(seat).colour_number;
    auto& st = platform::store();
    if (platform::engine().active_scene() == kOnlineScene && st.get_int("selected") != n && sh && ld)
        sh->number = ld->ludoservernumber;
    // The pip count is copied before the first wait, so a later change of sh->number cannot alter
    // the number of hops.
    const int d = sh ? sh->number : 0;
    auto give_up = [this] {
        if (m) m->clear_moving_pawn();
    };
    if (d < 1 || d > 6) {
        give_up();
        co_return;
    }
    CheckChance(d);
    // Landing exactly on kHomeIndex is allowed; a roll that would overshoot it moves nothing.
    if (c > board::kHomeIndex || !moving()) {
        give_up();
        co_return;
    }
    if (auto* o = clicked.get()) platform::engine().scale_to(*o, {1.2f, 1.2f, 0}, 0.1);
    int hops = 0;
    co_await platform::wait_seconds(0.1);
    for (;;) {
        WhichItoIncrease();
        Ivalue();
        // The object is fetched again after every wait because it may be gone by then; the path
        // index advances even so.
        if (auto* o = clicked.get())
            if (auto target = m ? m->position(seat, i) : std::nullopt) platform::engine().move_local(*o, *target, movingtime);
        co_await platform::wait_seconds(movingtime);
        if (auto* s = movingSound.get()) s->play();
        ++hops;
        if (hops >= d) {
            WhichTosettle();
            co_return;
        }
        co_await platform::wait_seconds(0.1);
    }
}

std::vector<std::string> PawnMovementScript::missing_references() const {
    std::vector<std::string> out;
    for (std::size_t k = 0; k < kPawnFields.size(); ++k)
        if (!(this->*kPawnFields[k])) {
            const auto& info = board::kPawns[k];
            out.push_back("PawnMovementScript." + board::pawn_ref_name(info.seat, info.number));
        }
    if (!sh) out.push_back("PawnMovementScript.sh");
    if (!m) out.push_back("PawnMovementScript.m");
    if (!movingSound) out.push_back("PawnMovementScript.movingSound");
    return out;
}

void PawnMovementScript::describe(platform::Fields& f) const {
    f("c", c)("i", i)("movingtime", movingtime);
}
