/*
 * Runs a die roll from the click to its consequences. click() refuses rolls that may not start and
 * fixes whose roll it is, then getnum() waits out the animation, obtains the value, shows it and
 * hands it to movement. getnumbereddd() then works out which pawns of the current colour can move
 * and starts the bot, moves a lone candidate by itself, leaves the choice to the person, or
 * schedules a pass. The member number carries the roll between these steps and is set to 0 when
 * the turn is to be passed.
 */
#include "game/board/SHUFFLEDICE.h"

#include <algorithm>

#include "game/ai/ArtificialIntelligence.h"
#include "game/board/PawnMove.h"
#include "game/board/checkartificialintelligence.h"
#include "game/board/movement.h"
#include "game/board/playerturn.h"
#include "game/online/ludoserver.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/services/store.h"
#include "game/results/wincondition.h"

using board::Seat;

namespace {

using PawnField = platform::Ref<PawnMove> SHUFFLEDICE::*;
// Rows follow board::seat_index (red, green, yellow, blue) and columns are the pawn number less
// one. kHomeFlags uses the same layout, so the two tables must be reordered together.
constexpr std::array<std::array<PawnField, 4>, 4> kPawnFields{{
    {&SHUFFLEDICE::pr1, &SHUFFLEDICE::pr2, &SHUFFLEDICE::pr3, &SHUFFLEDICE::pr4},
    {&SHUFFLEDICE::pg1, &SHUFFLEDICE::pg2, &SHUFFLEDICE::pg3, &SHUFFLEDICE::pg4},
    {&SHUFFLEDICE::py1, &SHUFFLEDICE::py2, &SHUFFLEDICE::py3, &SHUFFLEDICE::py4},
    {&SHUFFLEDICE::pb1, &SHUFFLEDICE::pb2, &SHUFFLEDICE::pb3, &SHUFFLEDICE::pb4},
}};

using HomeFlag = bool wincondition::*;
constexpr std::array<std::array<HomeFlag, 4>, 4> kHomeFlags{{
    {&wincondition::r1win, &wincondition::r2win, &wincondition::r3win, &wincondition::r4win},
    {&wincondition::g1win, &wincondition::g2win, &wincondition::g3win, &wincondition::g4win},
    {&wincondition::y1win, &wincondition::y2win, &wincondition::y3win, &wincondition::y4win},
    {&wincondition::b1win, &wincondition::b2win, &wincondition::b3win, &wincondition::b4win},
}};

constexpr int kOnlineScene = 2;
constexpr std::array<platform::Key, 6> kDigitKeys{platform::Key::alpha1, platform::Key::alpha2,
                                                  platform::Key::alpha3, platform::Key::alpha4,
                                                  platform::Key::alpha5, platform::Key::alpha6};

}  // namespace

// Pawn numbers run from 1 to 4. The result is null for a number outside that range and also for a
// reference that is not set, so callers test it.
PawnMove* SHUFFLEDICE::pawn(Seat seat, int number) const {
    if (number < 1 || number > 4) return nullptr;
    return (this->*kPawnFields[board::seat_index(seat)][number - 1]).get();
}

bool SHUFFLEDICE::in_play() const { return enabled() && !object().destroyed() && m && m->in_play(); }

bool SHUFFLEDICE::online_scene() const { return platform::engine().active_scene() == kOnlineScene; }

bool SHUFFLEDICE::local_players_turn() const {
    int selected = platform::store().get_int("selected");
    if (selected < 1 || selected > 4) return false;
    // "selected" counts colours from 1 while onlineturn counts from 0, so a stored 3 matches turn
    // 2.
    return pt && selected - 1 == pt->onlineturn;
}

void SHUFFLEDICE::start() {
    if (!online_scene()) return;
    if (auto* l = ld.get()) l->isDiceClickedMe = false;
    Rand_rangeForSix = platform::random().range(1, 4);
}

void SHUFFLEDICE::click(int isItMyPlayer) {
    if (!in_play()) return;
    // A second sequence would overlap the first and consume the roll twice, so a click during the
    // animation is dropped.
    if (rolling_) {
        platform::log_info("die: already rolling; the second roll is ignored");
        return;
    }
    bool online = online_scene();
    // Online, whose roll this is is decided now, as it starts: the local
    // player's own tap on the local player's turn, or a replayed roll of the
    // value relayed at this moment. A later relay or turn change does not
    // change the value this roll lands on.
    bool own = false;
    int relayed = 0;
    if (online) {
        own = isItMyPlayer == 1 && local_players_turn();
        if (isItMyPlayer == 1 && !own) {
            platform::log_info("die: a tap off the local player's turn; ignored");
            return;
        }
        if (!own) {
            relayed = ld ? ld->ludoservernumber : 0;
            if (relayed < 1 || relayed > 6) {
                platform::log_info("die: relayed value " + std::to_string(relayed) + " is not 1 to 6; ignored");
                return;
            }
        }
    }
    if (isItMyPlayer == 2) ++round;
    if (online) {
        if (auto* l = ld.get()) {
            l->isDiceClickedMe = isItMyPlayer == 1;
        }
        if (isItMyPlayer == 1) ++round;
    }
    // Any value but 0 locks the die. The test comes before rolling_ is set, so a refused click
    // leaves no roll marked as under way.
    if (ludoserver::isDiceInteractable != 0) return;
    // getnum reads these two after its wait, so they are stored only once the roll is certain to
    // start.
    own_roll_ = own;
    relayed_value_ = relayed;

    if (auto* s = diceSound.get()) s->play();
    if (auto* b = dice.get()) {
        b->interactable = false;
        if (auto* img = b->object().get<platform::Image>()) img->set_shown(false);
    }
    if (auto* a = animateddice.get()) a->set_active(true);
    rolling_ = true;
    ++rolls_;
    start_sequence(getnum(isItMyPlayer));
}

// A roll started by code passes 0, which neither advances round nor counts as a tap. click()
// repeats its checks after the delay, as the game may have ended meanwhile.
platform::Sequence SHUFFLEDICE::clicked() {
    co_await platform::wait_seconds(1.2);
    click(0);
}

platform::Sequence SHUFFLEDICE::getnum(int isItMyPlayer) {
    co_await platform::wait_seconds(0.55);
    // Cleared before the value is checked, so that a rejected relayed value does not leave the die
    // stuck in the rolling state.
    rolling_ = false;
    if (auto* a = animateddice.get()) a->set_active(false);
    if (auto* b = dice.get())
        if (auto* img = b->object().get<platform::Image>()) img->set_shown(true);
    bool relayed_ok = true;
    number = roll_value(isItMyPlayer, relayed_ok);
    // Stopping here keeps the previous number and face, and no turn decision is made from a bad
    // value.
    if (!relayed_ok) co_return;
    show_face(number);
    if (m) {
        m->CheckChanceOfMovement();
        m->turnandnumberdecide();
    }
    count_sixes(number);
    // Only the local player's own roll is sent, so a replayed one is not echoed back. It must be
    // sent before getnumbereddd, which may reset number to 0.
    if (platform::store().get_int("isonline") == 1 && own_roll_)
        if (auto* l = ld.get()) l->diceclick(number);
    getnumbereddd();
}

int SHUFFLEDICE::roll_value(int isItMyPlayer, bool& relayed_ok) {
    auto& st = platform::store();
    int online = st.get_int("isonline");
    // Restarts the count and draws the next round that yields a six. With 10 drawn, round climbs
    // from 1 to 10, so the next forced six comes on the ninth counted tap from here.
    auto forced_six = [&] {
        round = 1;
        t1 = 6;
        Rand_rangeForSix = platform::random().range(10, 14);
    };
    auto six_chime = [&](int v) {
        if (v == 6)
            if (auto* s = Six_nofic_diceSound.get()) s->play();
    };
    if (online == 0) {
        t1 = platform::random().range(1, 6);
        // Only a person's tap can claim the forced six in a local game. With the initial values,
        // the first tap raises round from 0 to 1, which equals Rand_rangeForSix, and so gives a
        // six.
        if (round == Rand_rangeForSix && isItMyPlayer == 2) forced_six();
        six_chime(t1);
        return t1;
    }
    if (online == 1) {
        // Off the online scene (a board shown as online elsewhere) the turn
        // at the landing decides, as no roll there was decided at its start.
        const bool own = online_scene() ? own_roll_ : local_players_turn();
        if (own) {
            t1 = platform::random().range(1, 6);
            if (round == Rand_rangeForSix) forced_six();
            // Runs after forced_six, so even a forced six is replaced when it is the third one. It
            // changes t1 directly, hence value is copied afterwards.
            if (isItMyPlayer == 1) check_SixTriplicate(t1);
            int value = t1;
            six_chime(value);
            // Setting a roll from the keyboard is for developers only.
            if (platform::Settings::get_int("dice_keys", 0) == 1)
                for (int k = 1; k <= 6; ++k)
                    if (platform::engine().key_down(kDigitKeys[static_cast<std::size_t>(k - 1)])) value = k;
            return value;
        }
        int relayed = online_scene() ? relayed_value_ : (ld ? ld->ludoservernumber : 0);
        if (relayed < 1 || relayed > 6) {
            platform::log_info("die: relayed value " + std::to_string(relayed) + " is not 1 to 6; ignored");
            relayed_ok = false;
            return number;
        }
        return relayed;
    }
    return number;
}

// Counts the sixes anywhere in the saved list, not just consecutive ones. With two saved and
// another drawn, the count is 3 and t1 is redrawn as at most 4, while the list keeps the 6.
void SHUFFLEDICE::check_SixTriplicate(int dicenum) {
    ludoserver* l = ld.get();
    if (!l) return;
    l->SavediceNum.push_back(dicenum);
    if (std::count(l->SavediceNum.begin(), l->SavediceNum.end(), 6) >= 3) t1 = platform::random().range(1, 4);
}

void SHUFFLEDICE::show_face(int value) {
    if (value < 1 || value > 6) return;
    const std::string* faces[6] = {&one, &two, &three, &four, &five, &six};
    if (auto* b = dice.get())
        if (auto* img = b->object().get<platform::Image>()) img->sprite = *faces[value - 1];
}

void SHUFFLEDICE::count_sixes(int value) {
    auto& st = platform::store();
    // Any other value breaks the run, so the counter holds sixes rolled in a row, whichever colour
    // rolled them.
    if (value != 6) {
        st.remove("sixercount");
        return;
    }
    const int count = st.add_int("sixercount", 1);
    // Each flag is set at an exact count and only if absent, so an existing value is left alone
    // and a fourth six changes nothing.
    if (count == 2 && !st.has("luckyyou")) st.set_int("luckyyou", 1);
    if (count == 3 && !st.has("sixer")) st.set_int("sixer", 1);
}

void SHUFFLEDICE::getnumbereddd() {
    if (!m || !pt) return;
    // Every colour's chance is refreshed, not just the mover's: it is the index a pawn would
    // reach, such as 20 + 4 = 24.
    for (Seat s : board::kAllSeats)
        for (int k = 1; k <= 4; ++k)
            if (PawnMove* p = pawn(s, k)) m->chance[board::seat_index(s)][k - 1] = p->i + number;

    auto mover = board::seat_from_number(pt->player);
    if (!mover) return;
    const Seat c = *mover;
    const int ci = board::seat_index(c);
    const wincondition* w = wc.get();
    int movable = 0;
    for (int k = 1; k <= 4; ++k) {
        PawnMove* p = pawn(c, k);
        bool home = w && w->*kHomeFlags[ci][k - 1];
        // Covers pawns already out. A pawn in the yard has no chance here even on a six, so the
        // six is handled separately below through chance.
        haschance[ci][k - 1] = p && p->out && !m->notpossible[ci][k - 1] && !home;
        if (haschance[ci][k - 1]) ++movable;
    }

    bool bot = artificialintelligencecheckscript && artificialintelligencecheckscript->isbot(c);
    if (bot) {
        if (auto* a = ai.get()) start_sequence(a->artificialintelligence());
    } else {
        PawnMove* single = nullptr;
        // On a six a pawn moves by itself only if no other could use the roll. A pawn still at
        // index 0 gets chance 6, well within the path, so it keeps the choice with the person.
        if (number == 6) {
            for (int k = 1; k <= 4 && !single; ++k) {
                if (!haschance[ci][k - 1]) continue;
                bool others_stuck = true;
                for (int o = 1; o <= 4; ++o)
                    if (o != k && m->chance[ci][o - 1] < board::kPathLength) others_stuck = false;
                if (others_stuck) single = pawn(c, k);
            }
        } else if (number >= 1 && number <= 5 && movable == 1) {
            for (int k = 1; k <= 4; ++k)
                if (haschance[ci][k - 1]) single = pawn(c, k);
        }
        if (single) {
            // Switched off first, so that a tap cannot move the same pawn a second time.
            if (auto* b = single->own_button()) b->interactable = false;
            auto& st = platform::store();
            bool online = st.get_int("isonline") == 1;
            // Online, only the local player's own roll moves a pawn by itself.
            bool own = st.get_int("selected") == board::colour(c).colour_number && pt->onlineturn == ci &&
                       (!online_scene() || own_roll_);
            if (!online || own) single->automove();
        }
    }

    // A six passes the turn only when all four pawns would run beyond the path. For example, index
    // 53 gives 59, past the last index 56.
    bool all_stuck = true;
    for (int k = 1; k <= 4; ++k)
        if (m->chance[ci][k - 1] < board::kPathLength) all_stuck = false;
    if ((number >= 1 && number <= 5 && movable == 0) || (number == 6 && all_stuck)) {
        // Cancelling first keeps a single pass pending, so the turn cannot advance twice.
        cancel_invoke("waitchange");
        invoke("waitchange", 0.7, [this] { waitchange(); });
        // Marks the roll as consumed: roll_waiting() turns false while the pass is pending.
        number = 0;
    }
}

void SHUFFLEDICE::waitchange() {
    // The state is tested again because the game can end during the 0.7 seconds before this runs.
    // Online games leave here without changing the turn.
    if (!in_play()) return;
    if (platform::store().get_int("isonline") != 0) return;
    p += 1;
    if (auto* t = pt.get()) t->turn(22);
}

// Names the unset references in the form "SHUFFLEDICE.pr1". ld is not listed; the code here tests
// it before each use.
std::vector<std::string> SHUFFLEDICE::missing_references() const {
    std::vector<std::string> out;
    for (Seat s : board::kAllSeats)
        for (int k = 1; k <= 4; ++k)
            if (!pawn(s, k)) out.push_back("SHUFFLEDICE." + board::pawn_ref_name(s, k));
    auto need = [&](bool ok, const char* name) {
        if (!ok) out.push_back(std::string("SHUFFLEDICE.") + name);
    };
    need(bool(dice), "dice");
    need(bool(m), "m");
    need(bool(animateddice), "animateddice");
    need(bool(pt), "pt");
    need(bool(artificialintelligencecheckscript), "artificialintelligencecheckscript");
    need(bool(wc), "wc");
    need(bool(sh), "sh");
    need(bool(diceSound), "diceSound");
    need(bool(Six_nofic_diceSound), "Six_nofic_diceSound");
    need(bool(ai), "ai");
    return out;
}

void SHUFFLEDICE::describe(platform::Fields& f) const {
    f("t1", t1)("p", p)("number", number)("Rand_rangeForSix", Rand_rangeForSix)("round", round);
    for (Seat s : board::kAllSeats)
        for (int k = 1; k <= 4; ++k) f(board::pawn_field(s, k, "haschance").c_str(), has_chance(s, k));
    f("rolling", rolling_)("rolls", rolls_);
}
