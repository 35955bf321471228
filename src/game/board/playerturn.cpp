/*
 * Decides which colours take part in a game and hands the die from one colour to the next. The
 * set-up read copies the stored seat settings into fields and into the in-game flags, and those
 * flags then drive both the hiding of pawns and the search for the next colour. A local turn
 * starts from the counter sh->p and passes over colours that have finished or are out, while an
 * online turn takes the colour it is told. Both go through give_turn, which moves the die, counts
 * the hand-over and sets up the roll for a person or for the computer. The set-up read has to come
 * before start, because start already hides pawns by the flags.
 */
#include "game/board/playerturn.h"

#include "game/board/SHUFFLEDICE.h"
#include "game/board/checkartificialintelligence.h"
#include "game/board/movement.h"
#include "game/online/ludoserver.h"
#include "platform/services/device.h"
#include "platform/core/log.h"
#include "platform/services/store.h"
#include "game/results/wincondition.h"

using board::Seat;

namespace {

using ButtonField = platform::Ref<platform::Button> playerturn::*;
// Rows are picked by board::seat_index and columns by pawn number minus one, so green's pawn 3 is
// row 1, column 2. The pointer arrays in setup_read rely on the same red, green, yellow, blue
// order.
constexpr std::array<std::array<ButtonField, 4>, 4> kButtons{{
    {&playerturn::red1, &playerturn::red2, &playerturn::red3, &playerturn::red4},
    {&playerturn::green1, &playerturn::green2, &playerturn::green3, &playerturn::green4},
    {&playerturn::yellow1, &playerturn::yellow2, &playerturn::yellow3, &playerturn::yellow4},
    {&playerturn::blue1, &playerturn::blue2, &playerturn::blue3, &playerturn::blue4},
}};

// The set-up read goes through the colours in this order.
constexpr std::array<Seat, 4> kReadOrder{Seat::green, Seat::red, Seat::yellow, Seat::blue};

// The suffix is joined straight to the colour's name, so it has to bring its own leading
// underscore.
std::string key(Seat s, const char* what) { return std::string(board::colour(s).name) + what; }

}  // namespace

// Hands out the flag itself, so setup_read can assign through the call.
bool& playerturn::isingame(Seat seat) {
    switch (seat) {
        case Seat::red: return redisingame;
        case Seat::green: return greenisingame;
        case Seat::yellow: return yellowisingame;
        case Seat::blue: return blueisingame;
    }
    return redisingame;
}

// The cast only lets both overloads share one switch; the flag is copied out and nothing is
// written.
bool playerturn::isingame(Seat seat) const { return const_cast<playerturn*>(this)->isingame(seat); }

platform::Button* playerturn::pawn_button(Seat seat, int number) const {
    // Pawn numbers run from 1 to 4. Callers also get nullptr for a button that was never wired, so
    // they have to test the result.
    if (number < 1 || number > 4) return nullptr;
    return (this->*kButtons[board::seat_index(seat)][number - 1]).get();
}

bool playerturn::finished(Seat seat) const {
    const wincondition* w = wc.get();
    // Without a win condition no colour counts as finished, and turn passes over absent colours
    // only.
    if (!w) return false;
    switch (seat) {
        case Seat::red: return w->redwin;
        case Seat::green: return w->greenwin;
        case Seat::yellow: return w->yellowwin;
        case Seat::blue: return w->bluewin;
    }
    return false;
}

bool playerturn::is_bot(Seat seat) const {
    return artificialintelligencecheckscript && artificialintelligencecheckscript->isbot(seat);
}

void playerturn::awake() {
    player = 1;
    setup_read();
}

// Reads the presence (online) or the seat keys (local) only: the colour on
// turn stays, so a colour that leaves mid-game does not hand the die to red.
void playerturn::setup_read() {
    auto& st = platform::store();
    int online = st.get_int("isonline");
    int* human[4] = {&red_is_human, &green_is_human, &yellow_is_human, &blue_is_human};
    int* present[4] = {&red_is_in_game, &green_is_in_game, &yellow_is_in_game, &blue_is_in_game};
    int* bot[4] = {&red_is_bot, &green_is_bot, &yellow_is_bot, &blue_is_bot};
    // Any value other than 0 or 1 leaves all seat fields and flags as they were.
    if (online == 1) {
        for (Seat s : kReadOrder) *present[board::seat_index(s)] = st.get_int(key(s, "_is_present"));
        for (Seat s : kReadOrder) {
            int v = *present[board::seat_index(s)];
            if (v == 0) isingame(s) = false;
            if (v == 1) isingame(s) = true;
        }
    } else if (online == 0) {
        for (Seat s : kReadOrder) {
            int si = board::seat_index(s);
            *human[si] = st.get_int(key(s, "_is_human"));
            *present[si] = st.get_int(key(s, "_is_present"));
            *bot[si] = st.get_int(key(s, "_is_bot"));
        }
        for (Seat s : kReadOrder) {
            int si = board::seat_index(s);
            checkartificialintelligence* cai = artificialintelligencecheckscript.get();
            // The bot key is applied after the human key, so a seat with both set to 1 ends up as
            // a bot.
            if (*human[si] == 1 && cai) cai->isbot(s) = false;
            // A local read only raises this flag; a seat whose presence is 0 keeps the flag it
            // had.
            if (*present[si] == 1) isingame(s) = true;
            if (*bot[si] == 1 && cai) cai->isbot(s) = true;
        }
    }
}

void playerturn::start() {
    if (platform::store().get_int("isonline") != 0) return;
    if (!m || m->blocked) {
        platform::log_info("the game does not start: the scene is incomplete");
        return;
    }
    hide_absent_pawns();
    // The argument has no effect here: give_turn reads num only when isonline is 1, and start goes
    // on only when it is 0.
    turn(18);
}

void playerturn::hide_absent_pawns() {
    for (Seat s : board::kAllSeats) {
        if (isingame(s)) continue;
        for (int k = 1; k <= 4; ++k)
            if (auto* b = pawn_button(s, k)) b->object().set_active(false);
    }
}

void playerturn::OnlineOtherPlayersDeactivate() { hide_absent_pawns(); }

void playerturn::give_turn(Seat seat, int num, bool online_rules) {
    auto& st = platform::store();
    // Set before the online branch below, which compares the stored "selected" number with it.
    player = board::colour(seat).colour_number;
    if (m) m->place_die(seat);
    ++handovers_;
    platform::Button* die = dice.get();
    // A computer seat gets its die button locked and its roll started at once, and returns before
    // the vibration that calls a person to play.
    if (is_bot(seat)) {
        if (die) die->interactable = false;
        if (sh) start_sequence(sh->clicked());
        return;
    }
    int online = st.get_int("isonline");
    if (!online_rules && online == 0) {
        if (die) die->interactable = true;
        if (st.get_int("Vibrate") == 1) platform::Device::instance().vibrate();
    } else if (online == 1) {
        // Online, the die opens only where the stored "selected" number equals the colour on turn;
        // everywhere else the button is locked.
        bool mine = st.get_int("selected") == player;
        if (die) die->interactable = mine;
        if (mine && st.get_int("Vibrate") == 1 && (num == 0 || num == 1)) platform::Device::instance().vibrate();
    }
}

void playerturn::turn(int num) {
    if (!enabled() || !sh || !sh->in_play() || !m || !m->in_play()) return;
    bool local = platform::store().get_int("isonline") == 0;
    // Each colour is tried at most once: with none in play the turn goes to nobody.
    for (int tried = 0; tried < board::kSeats; ++tried) {
        // Only the slot is wrapped, not the counter: with four seats, a p of 6 tries slot 2.
        int slot = sh->p % board::kSeats;
        if (slot < 0) break;
        Seat seat = board::seat_at(slot);
        if (finished(seat) || !isingame(seat)) {
            // Online, a colour that cannot play is not skipped here: p stays put and no die is
            // handed over.
            if (!local) break;
            sh->p += 1;
            m->turnandnumberdecide();
            continue;
        }
        give_turn(seat, num, false);
        m->turnandnumberdecide();
        return;
    }
    if (local) platform::log_info("turn: no colour is left to play; the turn goes to nobody");
    m->turnandnumberdecide();
}

void playerturn::Onlineturn(int turn, int num) {
    if (!enabled() || !sh || !sh->in_play() || !m || !m->in_play()) return;
    // Cleared before the hand-over, because give_turn may start the computer's roll straight away.
    sh->number = 0;
    onlineturn = turn;
    if (auto* l = ld.get()) l->ONLINETURN = turn;
    // A code that names no seat leaves player and the die alone, though the code is still recorded
    // above.
    if (auto seat = board::seat_from_code(turn)) give_turn(*seat, num, true);
    m->turnandnumberdecide();
}

// Lists unwired references by field name. The server reference ld is not among them; Onlineturn
// tests it before use.
std::vector<std::string> playerturn::missing_references() const {
    std::vector<std::string> out;
    for (Seat s : board::kAllSeats)
        for (int k = 1; k <= 4; ++k)
            if (!pawn_button(s, k)) out.push_back("playerturn." + board::pawn_field(s, k, ""));
    if (!dice) out.push_back("playerturn.dice");
    if (!sh) out.push_back("playerturn.sh");
    if (!m) out.push_back("playerturn.m");
    if (!artificialintelligencecheckscript) out.push_back("playerturn.artificialintelligencecheckscript");
    if (!wc) out.push_back("playerturn.wc");
    return out;
}

void playerturn::describe(platform::Fields& f) const {
    f("player", player)("redisingame", redisingame)("greenisingame", greenisingame)("yellowisingame", yellowisingame)(
        "blueisingame", blueisingame);
    f("green_is_human", green_is_human)("green_is_in_game", green_is_in_game)("red_is_human", red_is_human)(
        "red_is_in_game", red_is_in_game)("yellow_is_human", yellow_is_human)("yellow_is_in_game", yellow_is_in_game)(
        "blue_is_human", blue_is_human)("blue_is_in_game", blue_is_in_game)("green_is_bot", green_is_bot)(
        "red_is_bot", red_is_bot)("yellow_is_bot", yellow_is_bot)("blue_is_bot", blue_is_bot);
    f("onlineturn", onlineturn)("handovers", handovers_);
}
