// The relay of a running online game: the turn, the replayed rolls and
// moves, the presence of the seats, and the ends of a game by leaving.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/board/PawnMove.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/movement.h"
#include "game/board/playerturn.h"
#include "game/online/ludoserver.h"
#include "game/online/ludoserver_parts.h"
#include "game/results/wincondition.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;
using namespace ludoserver_parts;
using board::Seat;
using online::ServerEvent;

namespace {

// Compared with engine().active_scene() before a lobby load is scheduled, so an event that arrives
// in another scene starts none.
constexpr int kOnlineScene = 2;
constexpr int kYardStep = -1;
constexpr double kRoomEndedSeconds = 0.05;
// Indexed by seat code, 0 red to 3 blue, as kFills is. Timer_Set looks the ring objects up in the
// scene by these names.
constexpr std::array<const char*, 4> kRingNames{"redTurnImage", "greenTurnImage", "yellowTurnImage", "blueTurnImage"};
// These are the names the repeating ring timers run under. playerturnCountDown cancels and starts
// by the same strings, so a name changed in one place alone would leave its timer running.
constexpr std::array<const char*, 4> kFills{"redTurnFill", "greenTurnFill", "yellowTurnFill", "blueTurnFill"};

// The server's step for a pawn as the board stands: -1 in its yard, else its path index.
int board_step(const PawnMove& p) { return !p.out && !p.released && p.i == 0 ? kYardStep : p.i; }

}  // namespace

// ---------------------------------------------------------------- the gate

bool ludoserver::held_by_gate(const std::string& name) {
    // Events that must not overtake a pawn still moving on the board. The comparison is exact and
    // case-sensitive: "Turn_changed" is held, "turn_changed" is not.
    static const std::array<const char*, 12> kHeld{
        "shuffledice",    "moving_coin",     "Turn_changed",     "TimerReset",     "servernumberreset", "presenceofred",
        "presenceofgreen", "presenceofyellow", "presenceofblue", "player_left",    "all_left",          "reconnected"};
    for (const char* h : kHeld)
        if (name == h) return true;
    return false;
}

// Without a board nothing can be moving, so the answer is false and held events go straight
// through.
bool ludoserver::board_busy() const {
    const movement* board_model = m.get();
    return board_model && board_model->busy();
}

void ludoserver::update() { release_held(); }

// Hands the held events to dispatch in arrival order for as long as the board is at rest. A
// handler may come back into this method while it runs; releasing_ makes that inner call return at
// once, so the outer loop alone drains the queue and the order holds.
void ludoserver::release_held() {
    if (releasing_) return;
    releasing_ = true;
    while (!held_.empty()) {
        const bool waited_out = engine().time() - held_since_ >= kGateTimeout;
        // Tested again for each event, because the one just dispatched may have set a pawn moving.
        // A busy board ends the loop until a later call, unless the front event has waited
        // kGateTimeout; then it goes ahead, so a stuck board cannot stall the relay for good.
        if (board_busy()) {
            if (!waited_out) break;
            log_info("relay gate: the board stayed busy for " + std::to_string(kGateTimeout) + " s; \"" +
                     held_.front().name + "\" goes ahead");
        }
        // Taken out of the queue before dispatch, so a handler that adds to held_ cannot
        // invalidate the event being handled or see it queued twice.
        Held next = std::move(held_.front());
        held_.erase(held_.begin());
        // Restarts the wait, so the next event gets its own full timeout and does not inherit the
        // time its predecessor used up.
        held_since_ = engine().time();
        dispatch(next.name, next.payload);
    }
    releasing_ = false;
}

// ---------------------------------------------------------------- the turn and its ring

void ludoserver::turnrecieve(const ServerEvent& e) {
    // The dice flags are cleared and the positions corrected before the turn is checked, so an
    // event with an unusable "new_turn_id" still does both. Pawns are put right first because the
    // next turn is played from where they stand.
    isDiceInteractable = 0;
    isDiceNumSix = false;
    CheckPositions_of_coins(e);
    const std::optional<int> turn = e.flat_int("new_turn_id");
    if (!turn || !is_seat_code(*turn)) {
        log_info("turnrecieve: \"new_turn_id\" is no seat code; the turn stays");
        return;
    }
    // A roll the server relayed in the turn that ends is of no more use.
    replayed_roll_ = false;
    // ONLINETURN keeps the seat code from 0 to 3. Timer_Set below does not read it but takes the
    // lit ring from pt->player, so it has to come after the call on pt.
    ONLINETURN = *turn;
    if (pt) pt->Onlineturn(*turn, 0);
    const bool local = *turn == colorGenerator();
    if (!local) SavediceNum.clear();
    Timer_Set();
    // On another seat's turn that seat's buttons are switched off, so a local tap cannot move its
    // pawns; they move by CoinMoveRecieve.
    if (!local && m)
        for (int k = 1; k <= 4; ++k)
            if (Button* b = m->button(board::seat_at(*turn), k)) b->interactable = false;
}

// Lights the ring of the seat on turn and hides the first child of every pawn button. Ring images
// are looked up just where the stored handle is empty, so a later call finds again a ring whose
// object was not there before.
void ludoserver::Timer_Set() {
    for (std::size_t c = 0; c < 4; ++c)
        if (!TurnImage[c])
            if (GameObject* o = engine().find_any(kRingNames[c])) TurnImage[c] = o->get<Image>();
    if (m)
        for (Seat s : board::kAllSeats)
            for (int k = 1; k <= 4; ++k)
                if (Button* b = m->button(s, k))
                    if (GameObject* h = b->object().child(0)) h->set_active(false);
    // pt->player counts from 1 and the rings from 0: player 3 lights ring 2, yellow. Without pt
    // the value is -1, which matches no ring, so all four go dark.
    const int on = pt ? pt->player - 1 : -1;
    for (std::size_t c = 0; c < 4; ++c)
        if (Image* ring = TurnImage[c].get()) {
            ring->object().set_active(static_cast<int>(c) == on);
            animator_on(&ring->object(), static_cast<int>(c) == on);
        }
}

void ludoserver::TimerReset(const ServerEvent&) { playerturnCountDown(); }

// Restarts the countdown: every ring is emptied, then one repeating timer fills the ring of the
// seat on turn.
void ludoserver::playerturnCountDown() {
    if (m)
        for (Seat s : board::kAllSeats)
            for (int k = 1; k <= 4; ++k)
                if (Button* b = m->button(s, k))
                    if (GameObject* h = b->object().child(0)) h->set_active(false);
    // ring_fill holds the amount and the image a copy of it. Both are zeroed, since ring_step
    // continues from ring_fill and would otherwise jump back to the old amount.
    ring_fill.fill(0);
    for (std::size_t c = 0; c < 4; ++c)
        if (Image* ring = TurnImage[c].get()) ring->fill_amount = 0;
    const int on = pt ? pt->player - 1 : -1;
    if (!is_seat_code(on)) return;
    // All four timers are cancelled, not just the last seat's, so two rings never fill together
    // and a repeated reset does not make one ring fill at double speed.
    for (const char* f : kFills) cancel_invoke(f);
    invoke_repeating(kFills[at(on)], kRingStep, kRingStep, [this, on] { ring_step(on); });
}

// Adds one step and stops at 1, so ticks after the ring is full change nothing. The amount
// advances even when the image is missing.
void ludoserver::ring_step(int c) {
    float& fill = ring_fill[at(c)];
    fill = std::min(1.0f, fill + kRingFill);
    if (Image* ring = TurnImage[at(c)].get()) ring->fill_amount = fill;
}

void ludoserver::redTurnFill() { ring_step(0); }
void ludoserver::greenTurnFill() { ring_step(1); }
void ludoserver::yellowTurnFill() { ring_step(2); }
void ludoserver::blueTurnFill() { ring_step(3); }

// ---------------------------------------------------------------- the die

void ludoserver::diceclicktrigger(const ServerEvent& e) {
    const std::optional<int> value = e.reply_int("diceNumber");
    if (!value || *value < 1 || *value > 6) {
        log_info("diceclicktrigger: \"diceNumber\" is not 1 to 6; ignored");
        return;
    }
    // Stored before the click, so the number is in place while the die handles it.
    ludoservernumber = *value;
    SHUFFLEDICE* die = sh.get();
    if (!die) return;
    // Whether the click was accepted is read from the die's roll count: 7 before and 8 after means
    // it rolled, 7 and 7 means it was refused. A real roll alone sets replayed_roll_, which
    // CoinMoveRecieve needs to accept a move.
    const int before = die->rolls();
    die->click(0);
    if (die->rolls() > before) {
        replayed_roll_ = true;
    } else {
        log_info("diceclicktrigger: the die did not roll " + std::to_string(*value));
    }
}

// Drops the replayed roll together with the number, so a move that arrives next is refused until
// diceclicktrigger has rolled again.
void ludoserver::resetservernumber(const ServerEvent&) {
    ludoservernumber = 0;
    if (sh) sh->number = 0;
    isDiceNumSix = false;
    replayed_roll_ = false;
}

// ---------------------------------------------------------------- moves

// Only a move that is replayed locks the pawns: a refused one (a repeat, a
// move of a seat not on turn) must not take the local player's pawns away
// in the middle of the local player's own turn.
void ludoserver::CoinMoveRecieve(const ServerEvent& e) {
    // Pawns count from 1 and seats from 0: "coin_no" 2 with "color" 3 is blue's second pawn. No
    // other field is read; the distance comes from the roll waiting on the die, not from the
    // event.
    const std::optional<int> pawn = e.reply_int("coin_no");
    const std::optional<int> colour = e.reply_int("color");
    if (!pawn || !colour || *pawn < 1 || *pawn > 4 || !is_seat_code(*colour)) {
        log_info("CoinMoveRecieve: no pawn 1 to 4 of a seat 0 to 3; ignored");
        return;
    }
    // The local player's pawn has already moved on this board; replaying the echo would move it
    // twice.
    if (*colour == colorGenerator()) {
        log_info("CoinMoveRecieve: the local colour's own move came back; ignored");
        return;
    }
    if (pt && pt->onlineturn != *colour) {
        log_info("CoinMoveRecieve: seat " + std::to_string(*colour) + " is not on turn; ignored");
        return;
    }
    // Each replayed roll moves one pawn: a repeated move has no roll left to use.
    if (!replayed_roll_ || !sh || !sh->roll_waiting()) {
        ++moves_without_roll;
        log_info("CoinMoveRecieve: no replayed roll for this move; ignored");
        return;
    }
    // The roll is used up before the pawn starts, so a copy of this event that arrives during the
    // move finds none left.
    replayed_roll_ = false;
    if (m)
        for (Seat s : board::kAllSeats)
            for (int k = 1; k <= 4; ++k)
                if (Button* b = m->button(s, k)) b->interactable = false;
    if (PawnMove* p = m ? m->pawn(board::seat_at(*colour), *pawn) : nullptr) p->automove();
}

// Answers for the seat on turn, not for the local one. A true answer also sends Final_winner, so
// this is no mere query; without a valid turn or win table it is false and nothing is sent.
bool ludoserver::isAllCoinWon_Check() {
    const int turn = pt ? pt->onlineturn : -1;
    if (!is_seat_code(turn) || !wc) return false;
    for (int k = 1; k <= 4; ++k)
        if (!wc->pawn_home(board::seat_at(turn), k)) return false;
    emit(online::payload::final_winner(roomid, colorGenerator()));
    return true;
}

// ---------------------------------------------------------------- positions

std::vector<int> ludoserver::board_steps() const {
    // Steps come seat by seat in kAllSeats order, pawns 1 to 4 within each. A missing pawn is
    // skipped, not filled in, so places in the list match pawns just when all sixteen exist.
    std::vector<int> out;
    if (!m) return out;
    for (Seat s : board::kAllSeats)
        for (int k = 1; k <= 4; ++k)
            if (const PawnMove* p = m->pawn(s, k)) out.push_back(board_step(*p));
    return out;
}

// Reads one seat's steps from the top-level field named after its colour. The list has to arrive
// as a string, because flat does not read a JSON array.
std::optional<std::vector<int>> ludoserver::server_steps(const ServerEvent& e, Seat seat, const char* handler) const {
    const std::string w = board::colour(seat).name;
    const std::optional<std::string> text = e.flat(w);
    if (!text) {
        log_info(std::string(handler) + ": no \"" + w + "\" list; its pawns stay");
        return std::nullopt;
    }
    std::vector<int> steps;
    ArrayParser(*text, steps);
    const bool in_range =
        std::all_of(steps.begin(), steps.end(), [](int v) { return v >= kYardStep && v <= board::kHomeIndex; });
    // One bad entry refuses the whole list: [5,57,1,1] moves no pawn of the seat, because 57 lies
    // past home. Pawns are thus never set from a list whose places may have shifted.
    if (steps.size() != 4 || !in_range) {
        log_info(std::string(handler) + ": the \"" + w + "\" list " + *text +
                 " is not four steps from -1 to 56; its pawns stay");
        return std::nullopt;
    }
    return steps;
}

// For a step on the path just the index is set here; the place on screen and the flags follow in
// setPos_coins, which must run afterwards. The yard is finished here, because setPos_coins passes
// over index 0.
void ludoserver::put_on_step(PawnMove& p, int step) {
    if (step == kYardStep) {
        // Back on the yard slot it had when the game started, and held there until a six.
        p.i = 0;
        // The flags must go along with the index: board_step reports -1 for index 0 just when out
        // and released are both false.
        p.out = p.released = p.on_board = false;
        p.object().set_local_position(p.yard_slot[0]);
    } else {
        p.i = step;
    }
}

// Compares every pawn with the server's lists and returns whether one was changed. A seat without
// a usable list is passed over while the others are still corrected.
bool ludoserver::CheckPositions_of_coins(const ServerEvent& e) {
    if (!m) return false;
    bool changed = false;
    int pawns = 0;
    for (Seat s : {Seat::red, Seat::green, Seat::yellow, Seat::blue}) {
        const std::optional<std::vector<int>> steps = server_steps(e, s, "CheckPositions_of_coins");
        if (!steps) continue;
        const std::string w = board::colour(s).name;
        for (int k = 1; k <= 4; ++k) {
            PawnMove* p = m->pawn(s, k);
            const int v = (*steps)[at(k - 1)];
            // A server step of 0 never moves a pawn: one at 12 stays there if the server says 0,
            // but goes to 15 if it says 15.
            if (!p || v == 0 || v == board_step(*p)) continue;
            changed = true;
            ++pawns;
            log_info("CheckPositions_of_coins: " + w + std::to_string(k) + " stands at " +
                     std::to_string(board_step(*p)) + ", the server says " + std::to_string(v));
            put_on_step(*p, v);
        }
    }
    if (!changed) return false;
    // Counts events here and pawns on the next line: one event that corrects three pawns adds 1
    // and 3.
    ++position_corrections;
    pawns_corrected += pawns;
    show(reconnecting, true);
    setPos_coins();
    return true;
}

// Places every pawn with an index from 1 to home, not just the corrected ones, and hides the
// reconnecting notice at the end, even without a board.
void ludoserver::setPos_coins() {
    if (m) {
        for (Seat s : board::kAllSeats) {
            bool came_home = false;
            for (int k = 1; k <= 4; ++k) {
                PawnMove* p = m->pawn(s, k);
                if (!p || p->i < 1 || p->i > board::kHomeIndex) continue;
                if (auto at_step = m->position(s, p->i)) p->object().set_local_position(*at_step);
                if (p->i < board::kHomeIndex) {
                    p->out = p->released = p->on_board = true;
                } else if (wc && !wc->pawn_home(s, k)) {
                    // Reached just for a pawn not yet recorded as home, so running this again over
                    // a finished pawn does not trigger another win check.
                    wc->pawn_home(s, k) = true;
                    p->finished = true;
                    p->out = false;
                    came_home = true;
                }
            }
            // Checked after the seat's four pawns are done, so two pawns that come home in one
            // correction lead to one check that sees both.
            if (came_home && wc) wc->checkwin(s);
        }
    }
    show(reconnecting, false);
}

// ---------------------------------------------------------------- presence and leaving

void ludoserver::not_present(int c) {
    // Written before the calls on the turn object, so whatever they read from the store already
    // counts this seat as gone.
    store().set_int(word(c) + "_is_present", 0);
    if (playerturn* turn = pt.get()) {
        turn->setup_read();
        turn->OnlineOtherPlayersDeactivate();
    }
}

void ludoserver::RedNotPresent(const ServerEvent&) { not_present(0); }
void ludoserver::GreenNotPresent(const ServerEvent&) { not_present(1); }
void ludoserver::YellowNotPresent(const ServerEvent&) { not_present(2); }
void ludoserver::BlueNotPresent(const ServerEvent&) { not_present(3); }

// Clears a departed seat from the table: pawns, avatar, photo and gift button. Pawn indices, the
// turn and the stored presence are left alone; presence is handled by not_present.
void ludoserver::PlayerLeftEvent(const ServerEvent& e) {
    const std::optional<int> c = e.reply_int("color");
    if (!c || !is_seat_code(*c)) {
        log_info("PlayerLeftEvent: \"color\" is no seat code; ignored");
        return;
    }
    const Seat seat = board::seat_at(*c);
    for (int k = 1; k <= 4; ++k)
        if (PawnMove* p = m ? m->pawn(seat, k) : nullptr) {
            p->object().set_active(false);
            p->object().set_world_position({0, 0, 0});
        }
    const TableSeat& t = table[at(*c)];
    if (GameObject* avatar = t.ingame_avatar.get()) {
        animator_on(avatar, false);
        set_sprite(avatar, "defaultProfround");
    }
    if (Image* photo = fb_img[at(*c)].get()) photo->object().set_active(false);
    show(t.giftbutton, false);
}

// The refund is asked for before the checks, so it does not depend on the scene. leaving_ lets one
// lobby load be scheduled however many end events arrive, and also bars a win by being alone.
void ludoserver::LeaveRoomEvent(const ServerEvent&) {
    refund_stake();
    if (engine().active_scene() != kOnlineScene) return;
    if (leaving_) return;
    leaving_ = true;
    cancel_invoke("ChkInternetConnection");
    // A frame later, so the event is seen handled before the scene goes.
    invoke("backToLobby", kRoomEndedSeconds, [this] { backToLobby(); });
}

// Decides whether being the last one left counts as a win; the first reason against it is logged.
// With a stake of 100 a starting pot of 200 is enough and 100 is not, and a stake of 0 never wins.
bool ludoserver::alone_win_allowed(const char* who) const {
    const int stake = store().get_int("online_bet_amount");
    std::string why;
    if (!isGameStarted) why = "the game has not started";
    else if (wc && wc->game_is_over()) why = "the game is over";
    else if (leaving_) why = "the table is being left";
    else if (stake <= 0 || pot_at_start_ < 2 * stake) why = "the pot at the start was not two stakes";
    if (why.empty()) return true;
    log_info(std::string(who) + ": no win, " + why);
    return false;
}

// Wins by filling the local seat's home table and running the ordinary win check, so it ends
// through checkwin as setPos_coins does. The pawns on the board are not moved.
void ludoserver::win_alone(const char* who) {
    if (!alone_win_allowed(who)) return;
    const std::optional<Seat> own = board::seat_from_number(store().get_int("selected"));
    if (!own || !wc) return;
    store().set_int("Remove", 2);
    ++alone_wins;
    for (int k = 1; k <= 4; ++k) wc->pawn_home(*own, k) = true;
    wc->checkwin(*own);
}

void ludoserver::MyPlayerWin() { win_alone("MyPlayerWin"); }

void ludoserver::AllLeftEvent(const ServerEvent&) {
    // Before the start there is no pot to win, so the room is just left. leaving_ is set in any
    // scene, but the lobby load is scheduled in the online scene alone.
    if (!isGameStarted) {
        // The room ended before it began: the stake comes back and the lobby loads.
        refund_stake();
        if (leaving_) return;
        leaving_ = true;
        cancel_invoke("ChkInternetConnection");
        if (engine().active_scene() == kOnlineScene)
            invoke("backToLobby", kRoomEndedSeconds, [this] { backToLobby(); });
        return;
    }
    win_alone("AllLeftEvent");
}
