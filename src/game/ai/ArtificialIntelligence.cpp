/*
 * Turns a computer colour's roll into one pawn move. After the pause, decide reads the colour and
 * the die, snapshot copies what the rule needs from the board, the die, the win check and the
 * buttons, and the rule or a replacement chooser returns a pawn number. That pawn's automove does
 * the rest. When a reference is missing or no pawn is chosen, nothing on the board changes.
 */
#include "game/ai/ArtificialIntelligence.h"

#include "game/board/PawnMove.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/checkartificialintelligence.h"
#include "game/board/movement.h"
#include "game/board/playerturn.h"
#include "platform/core/log.h"
#include "game/results/wincondition.h"

using board::Seat;

namespace {

// Long enough for a person to see the roll before the computer's pawn moves.
constexpr double kDecisionDelay = 0.6;

using PawnField = platform::Ref<PawnMove> ArtificialIntelligence::*;
// Rows follow board::seat_index (red, green, yellow, blue) and columns are the pawn number less
// one. The header declares the green pawns first, so the order here must not be copied from there.
constexpr std::array<std::array<PawnField, 4>, 4> kPawnFields{{
    {&ArtificialIntelligence::pr1, &ArtificialIntelligence::pr2, &ArtificialIntelligence::pr3,
     &ArtificialIntelligence::pr4},
    {&ArtificialIntelligence::pg1, &ArtificialIntelligence::pg2, &ArtificialIntelligence::pg3,
     &ArtificialIntelligence::pg4},
    {&ArtificialIntelligence::py1, &ArtificialIntelligence::py2, &ArtificialIntelligence::py3,
     &ArtificialIntelligence::py4},
    {&ArtificialIntelligence::pb1, &ArtificialIntelligence::pb2, &ArtificialIntelligence::pb3,
     &ArtificialIntelligence::pb4},
}};

using ButtonField = platform::Ref<platform::Button> ArtificialIntelligence::*;
// Same indexing as the pawn table; a row out of place would make the rule read another colour's
// positions.
constexpr std::array<std::array<ButtonField, 4>, 4> kButtonFields{{
    {&ArtificialIntelligence::red1, &ArtificialIntelligence::red2, &ArtificialIntelligence::red3,
     &ArtificialIntelligence::red4},
    {&ArtificialIntelligence::green1, &ArtificialIntelligence::green2, &ArtificialIntelligence::green3,
     &ArtificialIntelligence::green4},
    {&ArtificialIntelligence::yellow1, &ArtificialIntelligence::yellow2, &ArtificialIntelligence::yellow3,
     &ArtificialIntelligence::yellow4},
    {&ArtificialIntelligence::blue1, &ArtificialIntelligence::blue2, &ArtificialIntelligence::blue3,
     &ArtificialIntelligence::blue4},
}};

}  // namespace

PawnMove* ArtificialIntelligence::pawn(Seat seat, int number) const {
    // Guards the table index, since number - 1 would run outside the row. A null result can
    // therefore mean a bad number or an unwired field.
    if (number < 1 || number > 4) return nullptr;
    return (this->*kPawnFields[board::seat_index(seat)][number - 1]).get();
}

platform::Button* ArtificialIntelligence::button(Seat seat, int number) const {
    if (number < 1 || number > 4) return nullptr;
    return (this->*kButtonFields[board::seat_index(seat)][number - 1]).get();
}

platform::Sequence ArtificialIntelligence::artificialintelligence() {
    // The sequence runs on the die; this component may be gone when it wakes.
    platform::Ref<ArtificialIntelligence> self(this);
    co_await platform::wait_seconds(kDecisionDelay);
    if (auto* a = self.get()) a->decide();
}

// A false return can leave the output half written, so the caller must drop it, as decide does.
bool ArtificialIntelligence::snapshot(Seat seat, int die, ai::Snapshot& s) const {
    const SHUFFLEDICE* die_component = sh.get();
    const movement* board_model = m.get();
    const wincondition* win = winingScript.get();
    if (!die_component || !board_model || !win) return false;

    s.die = die;
    const int si = board::seat_index(seat);
    for (int k = 1; k <= 4; ++k) {
        const PawnMove* p = pawn(seat, k);
        if (!p) return false;
        ai::PawnView& view = s.pawns[static_cast<std::size_t>(k - 1)];
        view.i = p->i;
        view.out = p->out;
        view.home = win->pawn_home(seat, k);
        view.chance = die_component->haschance[si][k - 1];
        view.target = board_model->chance[si][k - 1];
    }
    s.table = board_model->table(seat);
    std::size_t n = 0;
    for (Seat other : ai::opponent_order(seat))
        for (int k = 1; k <= 4; ++k) {
            // Opponents are placed by where their buttons stand on the board, not by their step
            // counters, which count along each colour's own path.
            const platform::Button* b = button(other, k);
            if (!b) return false;
            // Slots fill colour by colour in the order of opponent_order: pawn 3 of the second
            // colour listed lands in slot 4 + 2 = 6. The order is part of what the chooser
            // receives, so it must stay stable.
            s.opponents[n++] = b->object().local_position();
        }
    return true;
}

void ArtificialIntelligence::decide() {
    const playerturn* turn = pt.get();
    const SHUFFLEDICE* die_component = sh.get();
    if (!turn || !die_component) {
        platform::log_error("ArtificialIntelligence: no turn holder or die wired; no move");
        return;
    }
    const auto seat = board::seat_from_number(turn->player);
    if (!seat) return;
    const int die = die_component->number;
    // A pawn's hand-off rewrites a used roll to 10 or 0, so a second decision on the same roll
    // ends here.
    if (die < 1 || die > 6) return;

    ai::Snapshot& s = scratch_;
    if (!snapshot(*seat, die, s)) {
        // The names are collected only after a failure, so a normal decision does not pay for
        // building the strings.
        std::string missing;
        for (const auto& name : missing_references()) missing += " " + name;
        platform::log_error("ArtificialIntelligence: unwired references, no move:" + missing);
        return;
    }
    const Chooser& chooser = choosers_[static_cast<std::size_t>(board::seat_index(*seat))];
    // An empty chooser means the designed rule. Either may return 0 for no possible move, and then
    // no pawn is started.
    const int k = chooser ? chooser(*seat, s) : ai::choose_move(s).pawn;
    if (k < 1 || k > 4) return;
    // Automove does not repeat the checks made for a person's tap, so the number chosen must
    // already be a legal move.
    if (PawnMove* p = pawn(*seat, k)) p->automove();
}

void ArtificialIntelligence::set_chooser(Seat seat, Chooser chooser) {
    // Passing an empty function brings the designed rule back for that colour.
    choosers_[static_cast<std::size_t>(board::seat_index(seat))] = std::move(chooser);
}

// Lists each unwired field by its name in the scene, empty when all are wired. It also covers
// references that the decision itself does not read.
std::vector<std::string> ArtificialIntelligence::missing_references() const {
    std::vector<std::string> out;
    const auto need = [&](bool ok, const std::string& name) {
        if (!ok) out.push_back("ArtificialIntelligence." + name);
    };
    for (Seat s : board::kAllSeats)
        for (int k = 1; k <= 4; ++k) need(button(s, k) != nullptr, board::pawn_field(s, k, ""));
    for (Seat s : board::kAllSeats)
        for (int k = 1; k <= 4; ++k) need(pawn(s, k) != nullptr, board::pawn_ref_name(s, k));
    need(bool(sh), "sh");
    need(bool(artificialintelligencecheckscript), "artificialintelligencecheckscript");
    need(bool(pt), "pt");
    need(bool(m), "m");
    need(bool(winingScript), "winingScript");
    return out;
}

void ArtificialIntelligence::describe(platform::Fields& f) const {
    for (Seat s : board::kAllSeats)
        for (int k = 1; k <= 4; ++k)
            f(board::pawn_field(s, k, "").c_str(), (this->*kButtonFields[board::seat_index(s)][k - 1]));
    // Green comes first here, unlike the buttons above. Name and field are both taken from the
    // same seat, so the order affects only the output.
    for (Seat s : {Seat::green, Seat::red, Seat::yellow, Seat::blue})
        for (int k = 1; k <= 4; ++k)
            f(board::pawn_ref_name(s, k).c_str(), (this->*kPawnFields[board::seat_index(s)][k - 1]));
    f("sh", sh)("artificialintelligencecheckscript", artificialintelligencecheckscript)("pt", pt)("m", m)(
        "winingScript", winingScript);
}
