/*
 * Carries one pawn through a move, from the tap or the computer's choice to the passing of the
 * turn. Automove marks the pawn as moving, then either glides it out of the yard or starts the
 * step sequence, and hand-off marks the roll as used. A glide ends in glide_done; a step move ends
 * in settle, which leads through the capture to FinalSettle. The die value left by hand-off,
 * together with the cut and finished flags, decides who plays next.
 */
#include "game/board/PawnMove.h"

#include "game/board/PawnMovementScript.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/checkartificialintelligence.h"
#include "game/board/movement.h"
#include "game/board/playerturn.h"
#include "game/online/ludoserver.h"
#include "platform/core/log.h"
#include "platform/services/store.h"
#include "rules/board_geometry.h"
#include "game/results/PlayerCuttingScript.h"
#include "game/results/wincondition.h"

using board::Seat;
using platform::Vec3;

namespace {

constexpr int kOnlineScene = 2;
// Caller tags of the hand-overs a pawn makes; online they are above 1, so the
// re-announced turn does not vibrate.
constexpr int kTagLeftYard = 30;
constexpr int kTagTurnPasses = 40;
constexpr int kTagOnlineEnd = 41;
constexpr int kTagSameColour = 42;

using Burst = void (wincondition::*)();
// Indexed by seat and pawn number less one, so rows must keep the order of board::seat_index;
// kCaptures below uses the same seat order.
constexpr std::array<std::array<Burst, 4>, 4> kBursts{{
    {&wincondition::red1burst, &wincondition::red2burst, &wincondition::red3burst, &wincondition::red4burst},
    {&wincondition::green1burst, &wincondition::green2burst, &wincondition::green3burst,
     &wincondition::green4burst},
    {&wincondition::yellow1burst, &wincondition::yellow2burst, &wincondition::yellow3burst,
     &wincondition::yellow4burst},
    {&wincondition::blue1burst, &wincondition::blue2burst, &wincondition::blue3burst, &wincondition::blue4burst},
}};

using CaptureSequence = platform::Sequence (PlayerCuttingScript::*)(platform::Ref<platform::GameObject>);
constexpr std::array<CaptureSequence, 4> kCaptures{
    &PlayerCuttingScript::RedOpponentCut, &PlayerCuttingScript::GreenOpponentCut,
    &PlayerCuttingScript::YellowOpponentCut, &PlayerCuttingScript::BlueOpponentCut};

// Never returns null: an unknown id is logged and becomes the first pawn, so the other methods can
// use info_ unchecked.
const board::PawnInfo* checked_info(int pawn_id) {
    if (const board::PawnInfo* info = board::pawn_info(pawn_id)) return info;
    platform::log_error("PawnMove: no pawn with id " + std::to_string(pawn_id) + "; using 1");
    return &board::kPawns[0];
}

}  // namespace

PawnMove::PawnMove(int pawn_id) : info_(checked_info(pawn_id)) {}

const char* PawnMove::type_name() const { return info_->class_name; }

platform::Button* PawnMove::own_button() const { return buttons[static_cast<std::size_t>(number() - 1)].get(); }

bool PawnMove::is_bot() const {
    // Without the script a pawn counts as a person's.
    return artificialintelligencecheckscript && artificialintelligencecheckscript->isbot(seat());
}

bool PawnMove::home_by_position() const {
    if (!m) return false;
    // Home is judged by where the pawn stands, so it must have been put exactly on its cell before
    // this is asked.
    return board::same_position(object().local_position(), m->table(seat())[board::kHomeIndex]);
}

// A pawn hidden before its own scene start (a colour not in the game) keeps
// the state of its creation step, so both steps set it.
void PawnMove::awake() { start(); }

void PawnMove::start() {
    cut = finished = out = released = on_board = false;
    i = 0;
    c = 0;
    // The current position becomes the yard spot, so this must run while the pawn stands in the
    // yard.
    yard_slot[0] = object().local_position();
}

void PawnMove::initiallocalPosition() { yard_slot[0] = object().local_position(); }

// ---------------------------------------------------------------- choosing a move

bool PawnMove::tap_allowed() const {
    if (!m || !m->in_play() || m->move_in_progress()) return false;
    if (!sh || !sh->in_play() || !sh->roll_waiting()) return false;
    if (!pt || pt->player != colour().colour_number || is_bot() || finished) return false;
    auto& st = platform::store();
    // The two stored turns count differently: "selected" holds a colour number, while onlineturn
    // holds a seat index.
    if (st.get_int("isonline") == 1 &&
        (st.get_int("selected") != colour().colour_number || pt->onlineturn != board::seat_index(seat())))
        return false;
    // A roll the server relayed is another phone's to move, whoever is on turn here.
    if (platform::engine().active_scene() == kOnlineScene && !sh->own_roll()) return false;
    if (m->notpossible_of(seat(), number())) return false;
    // A pawn still in the yard needs a six; a released one may use any roll.
    return sh->number == 6 || released;
}

void PawnMove::tap() {
    if (!tap_allowed()) {
        platform::log_info(std::string(info_->object_name) + ": tap ignored");
        return;
    }
    automove();
}

void PawnMove::automove() {
    // Only the references are checked here. Tap has tested the rules before calling, and the
    // computer's choice has to be legal by itself.
    if (!m || !m->in_play() || !sh) return;
    m->haschance[board::seat_index(seat())][number() - 1] = false;
    platform::store().set_int("calledscript", pawn_id());
    m->set_moving_pawn(this);
    auto& st = platform::store();
    // The server is told before out changes and before hand-off rewrites the die. A pawn already
    // out at 7 with a roll of 4 sends 7 and 11; one leaving the yard sends the same index twice.
    if (st.get_int("isonline") == 1 && st.get_int("selected") == colour().colour_number && pt &&
        pt->onlineturn == board::seat_index(seat()))
        if (auto* l = ld.get()) l->CoinMove(number(), i, out ? i + sh->number : i);
    out = true;
    // This must come before handoff, which sets released: in the other order a pawn leaving the
    // yard would be treated as one already on the path and would step.
    fn();
    handoff();
}

void PawnMove::fn() {
    if (released) {
        // Cleared at the start, so that at the end of the move the flag speaks of this move alone.
        cut = false;
        start_step_move();
        return;
    }
    auto target = m->position(seat(), i);
    if (!target) return;
    platform::engine().move_local(object(), *target, 0.25).on_complete([this] { glide_done(); });
}

void PawnMove::start_step_move() {
    PawnMovementScript* pms = pawnmovement.get();
    if (!pms) {
        // With no step script nothing will finish this move, so the pawn is released here and the
        // board does not wait for it.
        m->clear_moving_pawn();
        return;
    }
    // The first step runs now and fixes the move's length before the hand-off rewrites the die value.
    start_sequence(pms->step_move(seat(), &object()));
}

void PawnMove::glide_done() {
    auto& st = platform::store();
    if (st.get_int("Sound") == 1)
        if (auto* s = firstout.get()) s->play();
    // Puts the pawn exactly on its cell after the glide, since later checks compare positions.
    if (auto target = m ? m->position(seat(), i) : std::nullopt) object().set_local_position(*target);
    if (m) m->clear_moving_pawn();
    if (!m || !m->in_play()) return;
    int online = st.get_int("isonline");
    if (online == 0) {
        if (auto* t = pt.get()) t->turn(kTagLeftYard);
    } else if (online == 1) {
        if (auto* t = pt.get()) t->Onlineturn(ld ? ld->ONLINETURN : 0, kTagLeftYard);
    }
    // A six brought the pawn out, so a local person gets the die back at once.
    if (!is_bot() && online == 0)
        if (auto* d = dice.get()) d->interactable = true;
}

void PawnMove::handoff() {
    // Marks the roll as used while keeping whether it was a six. A 6 becomes 10, which FinalSettle
    // reads as another turn; a 3 becomes 0, which is at most 5 and passes the turn.
    if (sh) sh->number = sh->number == 6 ? 10 : 0;
    // For a computer colour the buttons are cleared only if the colour's entry asks for it; for a
    // person the highlight and the tap are always removed.
    if (colour().handoff_clears_for_computer || !is_bot()) {
        for (auto& b : buttons) {
            if (!b) continue;
            if (auto* h = b->object().child(0)) h->set_active(false);
            b->interactable = false;
        }
    }
    released = true;
    on_board = true;
}

// ---------------------------------------------------------------- the end of a move

void PawnMove::settle() {
    platform::engine().scale_to(object(), {1, 1, 0}, 0.1);
    if (auto target = m ? m->position(seat(), i) : std::nullopt) object().set_local_position(*target);
    // The sequence waits 0.1 s first, so turnandnumberdecide below runs before any capture is
    // looked for.
    start_sequence(failed());
    if (m) m->turnandnumberdecide();
}

platform::Sequence PawnMove::failed() {
    co_await platform::wait_seconds(0.1);
    cutting_sequence();
}

void PawnMove::cutting_sequence() {
    if (PlayerCuttingScript* cs = cuttingscript.get()) {
        start_sequence((cs->*kCaptures[static_cast<std::size_t>(board::seat_index(seat()))])(&object()));
    } else {
        // With no capture script the move still has to end, or the turn would never pass.
        FinalSettle();
    }
}

void PawnMove::FinalSettle() {
    if (!m) return;
    // Another pawn may have become the moving one by now, and its mark must stay.
    if (m->moving_pawn() == this) m->clear_moving_pawn();
    // Set before the turn is decided, because reaching home keeps the turn even on a roll below
    // six.
    if (home_by_position()) finished = true;
    auto& st = platform::store();
    int online = st.get_int("isonline");
    bool handed_over = false;
    // Locally the turn passes only after a roll below six that neither captured nor brought the
    // pawn home. In the other cases the same colour is announced again further down, and
    // handed_over keeps both from happening.
    if (sh && sh->number <= 5 && !cut && !finished && online == 0) {
        sh->p += 1;
        if (auto* t = pt.get()) t->turn(kTagTurnPasses);
        handed_over = true;
    }
    home_arrival();
    if (online == 1) {
        if (auto* t = pt.get()) t->Onlineturn(ld ? ld->ONLINETURN : 0, kTagOnlineEnd);
    } else if (online == 0 && !handed_over) {
        if (auto* t = pt.get()) t->turn(kTagSameColour);
    }
    if (platform::engine().active_scene() == kOnlineScene) {
        ludoserver* l = ld.get();
        if (l && st.get_int("selected") == colour().colour_number && pt &&
            pt->onlineturn == board::seat_index(seat()))
            l->turnchanged(cut, sh ? sh->number : 0, finished);
        if (auto* g = onlinegiftscript.get()) g->collcetgiftAmount(object());
        if (l) l->turnchanged(cut, l->ludoservernumber, finished);
    }
}

void PawnMove::home_arrival() {
    // Runs at the end of a step move whether or not the pawn is home; this method makes no check
    // of its own.
    if (wincondition* w = iswin.get())
        (w->*kBursts[static_cast<std::size_t>(board::seat_index(seat()))][static_cast<std::size_t>(number() - 1)])();
}

// ---------------------------------------------------------------- checks and driver view

std::vector<std::string> PawnMove::missing_references() const {
    // The server and gift references are left out of the list, since their uses above test them
    // first and a local game can run without them.
    std::vector<std::string> out_names;
    std::string me = info_->class_name;
    auto need = [&](bool ok, const char* name) {
        if (!ok) out_names.push_back(me + "." + name);
    };
    for (int k = 1; k <= 4; ++k)
        need(bool(buttons[static_cast<std::size_t>(k - 1)]), board::pawn_field(seat(), k, "").c_str());
    need(bool(m), "m");
    need(bool(dice), "dice");
    need(bool(iswin), "iswin");
    need(bool(pt), "pt");
    need(bool(cuttingscript), "cuttingscript");
    need(bool(artificialintelligencecheckscript), "artificialintelligencecheckscript");
    need(bool(sh), "sh");
    need(bool(pawnmovement), "pawnmovement");
    need(bool(firstout), "firstout");
    return out_names;
}

void PawnMove::describe(platform::Fields& f) const {
    // The flags are printed under names taken from the pawn's own table entry, so the same field
    // appears under a different key for each pawn.
    f("pawn_id", pawn_id())("i", i)(info_->release_flag, released)(info_->on_board_flag, on_board);
    f(info_->yard_slot, yard_slot)(info_->out_flag, out)("cut", cut)("finished", finished)("c", c);
}
