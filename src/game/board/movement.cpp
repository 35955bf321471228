/*
 * Holds the board state that a roll and a move work on. Waking reads the die anchors and the
 * squares' positions into tables, and getonline reads them again together with the gift squares.
 * For each roll, CheckChanceOfMovement works out every pawn's target index and flags the
 * overshoots; turnandnumberdecide reads those flags, so it has to run second to mark the right
 * pawns for the current player. Both take the roll from `sh`, and the mover comes from `pt`. The
 * remaining methods look up pawns, buttons and anchors by seat, and tell whether the board is busy
 * or still in play.
 */
#include "game/board/movement.h"

#include <algorithm>
#include <array>

#include "game/board/PawnMove.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/checkartificialintelligence.h"
#include "game/board/playerturn.h"
#include "game/results/PlayerCuttingScript.h"
#include "rules/position_tables.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using board::Seat;
using platform::GameObject;
using platform::Vec3;

namespace {

using PawnField = platform::Ref<PawnMove> movement::*;
using ButtonField = platform::Ref<platform::Button> movement::*;

// Rows follow board::seat_index (red, green, yellow, blue) and columns are the pawn number minus
// 1. A row out of order would hand out another colour's pawn without any error.
constexpr std::array<std::array<PawnField, 4>, 4> kPawnFields{{
    {&movement::pr1, &movement::pr2, &movement::pr3, &movement::pr4},
    {&movement::pg1, &movement::pg2, &movement::pg3, &movement::pg4},
    {&movement::py1, &movement::py2, &movement::py3, &movement::py4},
    {&movement::pb1, &movement::pb2, &movement::pb3, &movement::pb4},
}};
// Same row and column order as kPawnFields, so a seat and number name a pawn and its own button.
constexpr std::array<std::array<ButtonField, 4>, 4> kButtonFields{{
    {&movement::red1, &movement::red2, &movement::red3, &movement::red4},
    {&movement::green1, &movement::green2, &movement::green3, &movement::green4},
    {&movement::yellow1, &movement::yellow2, &movement::yellow3, &movement::yellow4},
    {&movement::blue1, &movement::blue2, &movement::blue3, &movement::blue4},
}};

// The tables are filled in this order (and read back by the same names).
constexpr std::array<Seat, 4> kFillOrder{Seat::green, Seat::yellow, Seat::blue, Seat::red};

// The board's first five children lie below the pawns.
constexpr int kFirstPawnPlace = 5;

// Where pawn k of `seat` stands among the sixteen places when `mover` moves:
// the mover's four on top, the others below them in seat order, each colour's
// pawn 1 highest.
int pawn_place(Seat mover, Seat seat, int k) {
    // The mover's pawns take places 12 to 15, with pawn 4 topmost. The other colours fill 0 to 11:
    // rank 0 takes 11 down to 8, rank 1 takes 7 to 4 and rank 2 takes 3 to 0, so pawn 3 of rank 1
    // stands at 12 - 4 - 3 = 5.
    if (seat == mover) return 11 + k;
    int rank = 0;
    for (Seat other : board::kAllSeats) {
        if (other == seat) break;
        // The mover is skipped in the count, so the other three ranks stay 0 to 2 with no gap.
        if (other != mover) ++rank;
    }
    return 12 - 4 * rank - k;
}

void show_highlight(platform::Button* b) {
    if (!b) return;
    // The highlight is the button's first child; a button without children is left alone.
    if (GameObject* h = b->object().child(0)) h->set_active(true);
}

}  // namespace

PawnMove* movement::pawn(Seat seat, int number) const {
    if (number < 1 || number > 4) return nullptr;
    return (this->*kPawnFields[board::seat_index(seat)][number - 1]).get();
}

PawnMove* movement::pawn_by_id(int pawn_id) const {
    const board::PawnInfo* info = board::pawn_info(pawn_id);
    if (!info) {
        platform::log_info("no pawn with id " + std::to_string(pawn_id));
        return nullptr;
    }
    return pawn(info->seat, info->number);
}

platform::Button* movement::button(Seat seat, int number) const {
    if (number < 1 || number > 4) return nullptr;
    return (this->*kButtonFields[board::seat_index(seat)][number - 1]).get();
}

GameObject* movement::turn_indicator(Seat seat) const {
    switch (seat) {
        case Seat::red: return redturn.get();
        case Seat::green: return greenturn.get();
        case Seat::yellow: return yellowturn.get();
        case Seat::blue: return blueturn.get();
    }
    return nullptr;
}

GameObject* movement::die_anchor(Seat seat) const {
    switch (seat) {
        case Seat::red: return dice1position.get();
        case Seat::green: return dice2position.get();
        case Seat::yellow: return dice3position.get();
        case Seat::blue: return dice4position.get();
    }
    return nullptr;
}

// Both overloads share this one switch. The last return only gives the reference something to bind
// to for a value outside the four seats.
const movement::Table& movement::table(Seat seat) const {
    switch (seat) {
        case Seat::red: return redpos3;
        case Seat::green: return greenpos3;
        case Seat::yellow: return yellowpos3;
        case Seat::blue: return bluepos4;
    }
    return redpos3;
}

movement::Table& movement::table(Seat seat) { return const_cast<Table&>(std::as_const(*this).table(seat)); }

std::optional<Vec3> movement::position(Seat seat, int index) const {
    if (index < 0 || index >= board::kPathLength) {
        platform::log_info(std::string(board::colour(seat).table_name) + ": index " + std::to_string(index) +
                           " is off the board; ignored");
        return std::nullopt;
    }
    return table(seat)[static_cast<std::size_t>(index)];
}

PawnMove* movement::moving_pawn() const { return moving_.get(); }
void movement::set_moving_pawn(PawnMove* pawn) { moving_.reset(pawn); }
void movement::clear_moving_pawn() { moving_.reset(); }

// A captured pawn's walk home is tracked by its own cutting script, not by moving_, so all sixteen
// pawns are asked as well.
bool movement::busy() const {
    if (sh && sh->rolling()) return true;
    if (move_in_progress()) return true;
    for (Seat s : board::kAllSeats)
        for (int k = 1; k <= 4; ++k)
            if (const PawnMove* p = pawn(s, k); p && p->cuttingscript && p->cuttingscript->walking_back()) return true;
    return false;
}

bool movement::in_play() const { return !blocked && enabled() && !object().destroyed(); }

// ---------------------------------------------------------------- table builds

void movement::awake() {
    // Online, this marking uses the player number as it stands before the line below sets it to 1,
    // and whatever it writes to haschance is wiped by the fills that follow.
    if (platform::store().get_int("isonline") == 1) turnandnumberdecide();
    refresh_anchors();
    if (auto* p = pt.get()) p->player = 1;
    for (auto& row : chance) row.fill(0);
    for (auto& row : notpossible) row.fill(false);
    for (auto& row : haschance) row.fill(false);
    fill_tables();
}

void movement::getonline() {
    refresh_anchors();
    fill_tables();
    fill_gifts();
    // The sequence runs on by itself: getonline returns at once and the die button's image is
    // shown 12 seconds later.
    start_sequence(dicenable());
}

GameObject* movement::find_square(const std::string& name) {
    GameObject* o = platform::engine().find(name);
    if (!o) o = platform::engine().find_any(name);
    // The tables are built in awake and again in getonline, so a name is recorded only if it is
    // not in the list yet.
    if (!o && std::find(missing_squares_.begin(), missing_squares_.end(), name) == missing_squares_.end())
        missing_squares_.push_back(name);
    return o;
}

// A square that is not found leaves its table entry unchanged, which is the zero vector if no
// earlier build filled it.
void movement::fill_tables() {
    for (Seat s : kFillOrder) {
        Table& t = table(s);
        for (int index = 0; index < board::kPathLength; ++index)
            if (GameObject* square = find_square(board::square_name(s, index)))
                t[static_cast<std::size_t>(index)] = square->local_position();
    }
}

void movement::fill_gifts() {
    for (std::size_t k = 0; k < giftSpawn.size(); ++k)
        if (GameObject* square = find_square(board::ring_square_name(board::kGiftRingSquares[k])))
            giftSpawn[k] = square->local_position();
}

// ---------------------------------------------------------------- die placement

void movement::refresh_anchors() {
    // A missing anchor keeps the position last stored for that seat.
    for (Seat s : board::kAllSeats)
        if (GameObject* a = die_anchor(s)) dicepos_[static_cast<std::size_t>(board::seat_index(s))] = a->local_position();
}

void movement::place_die(Seat seat) {
    // Anchors are read again on every placement, so a die follows anchors that have moved since
    // awake. Both dice objects get the same spot, so showing one in place of the other causes no
    // jump.
    refresh_anchors();
    Vec3 at = dicepos_[static_cast<std::size_t>(board::seat_index(seat))];
    if (auto* d = dice.get()) d->set_local_position(at);
    if (auto* a = animateddice.get()) a->set_local_position(at);
}

void movement::Onlinedicepositiondecider() {
    int k = pt ? pt->player : 0;
    auto seat = board::seat_from_number(k);
    // A player number that belongs to no seat leaves the die where it is.
    if (!seat) return;
    place_die(*seat);
}

platform::Sequence movement::dicenable() {
    co_await platform::wait_seconds(12);
    if (auto* b = dicebutton.get())
        if (auto* img = b->object().get<platform::Image>()) img->set_shown(true);
}

// ---------------------------------------------------------------- marking

void movement::CheckChanceOfMovement() {
    int d = sh ? sh->number : 0;
    for (Seat s : board::kAllSeats) {
        bool bot = artificialintelligencecheckscript && artificialintelligencecheckscript->isbot(s);
        for (int k = 1; k <= 4; ++k) {
            PawnMove* p = pawn(s, k);
            // The target is the path index plus the roll. The last index is 56, so a pawn at 53
            // may use a 3 (56) but not a 6 (59). A missing pawn counts as index 0 and a missing
            // `sh` as a roll of 0.
            int c = (p ? p->i : 0) + d;
            chance[board::seat_index(s)][k - 1] = c;
            bool beyond = c >= board::kPathLength;
            notpossible[board::seat_index(s)][k - 1] = beyond;
            // Only switches buttons off; turning them on is left to turnandnumberdecide. Computer
            // colours keep their button state.
            if (beyond && !bot)
                if (auto* b = button(s, k)) b->interactable = false;
        }
    }
}

void movement::turnandnumberdecide() {
    int n = pt ? pt->player : 0;
    auto mover = board::seat_from_number(n);
    if (!mover) return;
    const Seat c = *mover;
    int d = sh ? sh->number : 0;

    // Drawing order: the mover's pawns on top, the others below in seat order.
    // Set from the lowest place up, and only when something changed it.
    const platform::Button* own = button(c, 1);
    GameObject* parent = own ? own->object().parent() : nullptr;
    // Reordering is skipped while the mover is the same and the parent's children version shows no
    // change since the last ordering. Without a parent there is no version to compare, so the
    // order is set on every call.
    if (!parent || ordered_for_ != n || parent->children_version() != ordered_version_) {
        const auto previous = board::seat_from_number(ordered_for_);
        if (parent && order_stands_ && previous && parent->children_version() == ordered_version_) {
            // The sixteen places still hold the order set for the previous
            // mover: the new one is a turn of those places.
            std::array<std::uint8_t, 16> from{};
            // Each entry maps a new place to the old place its pawn comes from. If a colour was
            // rank 0 under the previous mover and moves now, its pawn 1 goes from place 11 to 12,
            // so from[12] is 11.
            for (Seat s : board::kAllSeats)
                for (int k = 1; k <= 4; ++k)
                    from[static_cast<std::size_t>(pawn_place(c, s, k))] =
                        static_cast<std::uint8_t>(pawn_place(*previous, s, k));
            // A false result drops into the full ordering below.
            order_stands_ = parent->permute_children(kFirstPawnPlace, from);
        } else {
            order_stands_ = false;
        }
        if (!order_stands_) {
            std::array<GameObject*, 16> order{};
            for (Seat s : board::kAllSeats)
                for (int k = 1; k <= 4; ++k)
                    if (platform::Button* b = button(s, k))
                        order[static_cast<std::size_t>(pawn_place(c, s, k))] = &b->object();
            // Going upwards, each pawn is put above those already set, so the finished places are
            // not disturbed.
            for (std::size_t j = 0; j < order.size(); ++j)
                if (GameObject* o = order[j]) o->set_sibling_index(kFirstPawnPlace + static_cast<int>(j));
            // Whether the places now hold exactly these sixteen, for the next change of mover.
            order_stands_ = parent != nullptr;
            // The test for a null entry matters: an absent button and an absent child would
            // otherwise compare equal and pass as a correct place.
            for (std::size_t j = 0; order_stands_ && j < order.size(); ++j)
                order_stands_ = parent->child(kFirstPawnPlace + static_cast<int>(j)) == order[j] && order[j];
        }
        ordered_for_ = n;
        // Read after the reordering, so the changes made here do not count as somebody else's on
        // the next call.
        if (parent) ordered_version_ = parent->children_version();
    }

    for (Seat s : board::kAllSeats)
        if (GameObject* t = turn_indicator(s)) t->set_active(s == c);

    // Done before the early return below, so other colours' pawns cannot be tapped during a
    // computer's or a remote player's turn either.
    for (Seat s : board::kAllSeats) {
        if (s == c) continue;
        for (int k = 1; k <= 4; ++k)
            if (auto* b = button(s, k)) b->interactable = false;
    }

    bool bot = artificialintelligencecheckscript && artificialintelligencecheckscript->isbot(c);
    int online = platform::store().get_int("isonline");
    // Offline, every colour that is not a computer's is marked here; online, only the one whose
    // number is stored as "selected".
    bool acts = !bot && (online == 0 || (online == 1 && platform::store().get_int("selected") == n));
    if (!acts) return;
    const int ci = board::seat_index(c);
    for (int k = 1; k <= 4; ++k) {
        PawnMove* p = pawn(c, k);
        platform::Button* b = button(c, k);
        bool clear = !notpossible[ci][k - 1];
        bool offered = false;
        // A roll of 1 to 5 is offered only to released pawns. A 6 asks for no release, so a pawn
        // still in the yard is offered too, provided the target is not beyond home.
        if (d >= 1 && d <= 5 && p && p->released && clear) {
            show_highlight(b);
            offered = true;
        }
        if (d == 6 && clear) {
            show_highlight(b);
            if (b) b->interactable = true;
            offered = true;
        }
        if (offered && online == 1) haschance[ci][k - 1] = true;
        // The pawn whose move is still ending stays untappable until the hand-over.
        bool moving = p && p == moving_pawn();
        // This does not look at the roll's value: a pawn on the board with a reachable target
        // becomes tappable even where no highlight was shown.
        if (p && p->on_board && clear && !moving)
            if (b) b->interactable = true;
    }
}

// ---------------------------------------------------------------- checks and driver view

std::vector<std::string> movement::missing_references() const {
    // Collects every gap instead of stopping at the first, so one run names them all; an empty
    // list means that everything checked here is wired.
    std::vector<std::string> out;
    for (Seat s : board::kAllSeats)
        for (int k = 1; k <= 4; ++k) {
            if (!button(s, k)) out.push_back("movement." + board::pawn_field(s, k, ""));
            if (!pawn(s, k)) out.push_back("movement." + board::pawn_ref_name(s, k));
        }
    auto need = [&](bool ok, const char* name) {
        if (!ok) out.push_back(std::string("movement.") + name);
    };
    need(bool(dice), "dice");
    need(bool(animateddice), "animateddice");
    need(bool(redturn), "redturn");
    need(bool(greenturn), "greenturn");
    need(bool(yellowturn), "yellowturn");
    need(bool(blueturn), "blueturn");
    need(bool(dice1position), "dice1position");
    need(bool(dice2position), "dice2position");
    need(bool(dice3position), "dice3position");
    need(bool(dice4position), "dice4position");
    need(bool(dicebutton), "dicebutton");
    need(bool(artificialintelligencecheckscript), "artificialintelligencecheckscript");
    need(bool(sh), "sh");
    need(bool(pt), "pt");
    return out;
}

void movement::describe(platform::Fields& f) const {
    f("greenpos3", greenpos3)("yellowpos3", yellowpos3)("bluepos4", bluepos4)("redpos3", redpos3);
    f("giftSpawn", giftSpawn)("dice", dice)("animateddice", animateddice);
    f("dicepos1", dicepos_[0])("dicepos2", dicepos_[1])("dicepos3", dicepos_[2])("dicepos4", dicepos_[3]);
    for (Seat s : board::kAllSeats)
        for (int k = 1; k <= 4; ++k) f(board::pawn_field(s, k, "chance").c_str(), chance_of(s, k));
    for (Seat s : board::kAllSeats)
        for (int k = 1; k <= 4; ++k) f(board::pawn_field(s, k, "notpossible").c_str(), notpossible_of(s, k));
    for (Seat s : board::kAllSeats)
        for (int k = 1; k <= 4; ++k)
            f(board::pawn_field(s, k, "haschance").c_str(), haschance[board::seat_index(s)][k - 1]);
    // An empty name means that no pawn is moving.
    std::string mover = moving_pawn() ? moving_pawn()->info().object_name : "";
    f("moving", mover)("blocked", blocked)("missing_squares", missing_squares_);
}
