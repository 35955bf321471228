/*
 * Plays whole games of the real local scene with no window or person, and adds up the outcomes.
 * game_setup turns run options and a game index into a setup; play_game writes that to a fresh
 * engine's store, loads the scene and steps the clock until the results component reports the end
 * or the time limit is reached, while a Watcher counts rolls and captures after each step.
 * Summary::add takes a setup with its result, and Summary::text prints shares and means.
 * encode_result and decode_result carry a result through one line of text, so their field order
 * must stay the same.
 */
#include "app/tools/simulator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "game/ai/ArtificialIntelligence.h"
#include "game/board/PawnMove.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/playerturn.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/store.h"
#include "game/results/PlayerCuttingScript.h"
#include "game/results/wincondition.h"
#include "scenes/game/local_game_scene.h"
#include "scenes/scenes.h"

using board::Seat;

namespace ai {

namespace {

// The clock compares due times with this slack; a jump must land on the same
// tick that stepping every frame would reach first.
constexpr double kDueSlack = 1e-6;

// Mixes 64 bits so that neighbouring inputs give unrelated-looking outputs. The steps can be
// undone one by one, so two different inputs never give the same output.
std::uint64_t splitmix64(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Depth first, with an object's own components before its children's. The dynamic_cast also
// accepts classes derived from T; nullptr means the whole subtree has none.
template <class T>
T* first_in(platform::GameObject& o) {
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    for (auto& child : o.children())
        if (T* t = first_in<T>(*child)) return t;
    return nullptr;
}

// The first component of its class in tree order.
template <class T>
T* first_component(platform::Engine& engine) {
    for (platform::GameObject* root : engine.roots())
        if (T* t = first_in<T>(*root)) return t;
    return nullptr;
}

// What the computer opponent is wired to belongs to the scene; whatever it
// lacks is looked for in the tree.
template <class T>
T* wired_or_first(const platform::Ref<T>& wired, platform::Engine& engine) {
    if (T* t = wired.get()) return t;
    return first_component<T>(engine);
}

// Must run before the scene is loaded, as play_game does, so the values are in the store by then.
// Colours left out of the setup get explicit zeros, and a colour in play is marked as a bot
// whichever mover it has: a random mover is still the computer opponent, with its choice replaced.
void write_setup(platform::Store& store, const GameSetup& setup) {
    store.set_int("isonline", 0);
    store.set_int("numberOfPlayers", static_cast<int>(setup.colours.size()));
    for (Seat s : board::kAllSeats) {
        const bool present = std::find(setup.colours.begin(), setup.colours.end(), s) != setup.colours.end();
        const std::string name = board::colour(s).name;
        store.set_int(name + "_is_present", present ? 1 : 0);
        store.set_int(name + "_is_human", 0);
        store.set_int(name + "_is_bot", present ? 1 : 0);
    }
    // Silent: nothing is heard, and nothing is recorded per hop.
    store.set_int("Sound", 0);
    store.set_int("Bgm", 0);
    store.set_int("Vibrate", 0);
}

// The ticks to step so the clock lands on the first tick at or after `due`
// (`ticks_now`: the engine's own count). Without a library call per frame:
// the truncation and the step up give std::ceil's value for these magnitudes.
double jump_for(long ticks_now, double due) {
    // kDueSlack is in seconds, the 1e-9 in ticks: the latter keeps a quotient that rounding has
    // lifted just above a whole number from costing one tick more. With x = 7.2 the cast gives 7
    // and the step up 8; from tick 5 that is a jump of 3 ticks.
    const double x = (due - kDueSlack) / platform::kFixedStep - 1e-9;
    double ticks_due = static_cast<double>(static_cast<long long>(x));
    if (ticks_due < x) ticks_due += 1;
    // At least one tick, so the clock moves on even when the due time has passed: due tick 8 seen
    // from tick 8 still steps 1.
    return std::max(1.0, ticks_due - static_cast<double>(ticks_now)) * platform::kFixedStep;
}

// Counts rolls and captures by watching the board after every frame. The game
// over destroys parts of the scene, so every part is held by a Ref and the
// watcher stops looking once one is gone.
//
// A capture is a pawn whose out flag drops while its home flag stays clear.
// Outside a capture only a pawn arriving home drops it (and sets its home
// flag with it), so the pawns are looked at only from the frame in which the
// capture script has taken on a capture until its victim's flag has dropped.
class Watcher {
public:
    // cutting may be null, and so may single pawns; look then compares pawns in every frame, or
    // skips the missing pawn. The die, turn order and results must exist at this point.
    Watcher(SHUFFLEDICE& die, playerturn& turn, wincondition& win, PlayerCuttingScript* cutting,
            const std::array<std::array<PawnMove*, 4>, 4>& pawns)
        : die_(&die), turn_(&turn), win_(&win), cutting_(cutting), always_(cutting == nullptr) {
        for (std::size_t s = 0; s < 4; ++s)
            for (std::size_t k = 0; k < 4; ++k) pawns_[s][k] = pawns[s][k];
    }

    // To be called after each engine step with the same result object, since it adds only what is
    // new since the last call. destroys is the engine's running count of destructions, which tells
    // when the cached pointers must be fetched again.
    void look(GameResult& r, std::uint64_t destroys) {
        // The Refs are asked again only after something was destroyed.
        if (destroys != checked_at_) {
            checked_at_ = destroys;
            die_now_ = die_.get();
            turn_now_ = turn_.get();
            win_now_ = win_.get();
            cutting_now_ = cutting_.get();
            for (std::size_t s = 0; s < 4; ++s)
                for (std::size_t k = 0; k < 4; ++k) pawn_ptrs_[s][k] = pawns_[s][k].get();
        }
        const SHUFFLEDICE* die = die_now_;
        const playerturn* turn = turn_now_;
        const wincondition* win = win_now_;
        // Once one of these is gone nothing more is counted; r keeps its totals so far.
        if (!die || !turn || !win) return;
        const int rolls = die->rolls();
        const auto mover = board::seat_from_number(turn->player);
        if (rolls != seen_rolls_) {
            // A difference, not a flag, so several rolls within one step are not lost: a count
            // going from 5 to 7 adds 2. They are credited to the player whose turn it is now; if
            // that number names no seat, only the total grows.
            const int n = rolls - seen_rolls_;
            r.rolls += n;
            if (mover) r.rolls_by[static_cast<std::size_t>(board::seat_index(*mover))] += n;
            seen_rolls_ = rolls;
        }
        if (!always_) {
            // If the capture script has been destroyed the old count stands in, so a capture
            // already taken on can still be seen to end.
            const int taken = cutting_now_ ? cutting_now_->captures() : taken_;
            if (taken != taken_) {
                // The victim is still on the path in this frame: note where every pawn stands.
                if (dropped_ >= taken_) note_pawns();
                // With an earlier capture still open, the older notes are kept: noting again now
                // could record its victim as already off the path, and that capture would never be
                // counted. For example, with taken_ 1 and dropped_ 0, a second capture raises
                // taken_ to 2 and leaves on_path_ alone.
                taken_ = taken;
                return;
            }
            // As many captures have ended as were taken on, so there is no victim to look for and
            // the pawns need not be read.
            if (dropped_ >= taken_) return;
        }
        for (Seat s : board::kAllSeats) {
            const int si = board::seat_index(s);
            for (int k = 0; k < 4; ++k) {
                const PawnMove* p = pawn_ptrs_[si][k];
                if (!p) continue;
                // The out flag drops when a pawn is captured and when it arrives home.
                const bool out = p->out;
                // Three conditions make a capture: the pawn was out when last noted, is not out
                // now, and is not home. Without the home test a pawn that finishes would count as
                // captured. Here k runs from 0, while pawn_home numbers pawns from 1.
                if (on_path_[si][k] && !out && !win->pawn_home(s, k + 1)) {
                    ++r.captures;
                    ++dropped_;
                    if (mover) ++r.captures_by[static_cast<std::size_t>(board::seat_index(*mover))];
                }
                // Brought up to date after the comparison, so one drop of the flag is counted
                // once.
                on_path_[si][k] = out;
            }
        }
    }

private:
    // The starting point for the comparison in look. A missing pawn is noted as not out, so it
    // can't turn into a capture later.
    void note_pawns() {
        for (std::size_t s = 0; s < 4; ++s)
            for (std::size_t k = 0; k < 4; ++k) on_path_[s][k] = pawn_ptrs_[s][k] && pawn_ptrs_[s][k]->out;
    }

    platform::Ref<SHUFFLEDICE> die_;
    platform::Ref<playerturn> turn_;
    platform::Ref<wincondition> win_;
    platform::Ref<PlayerCuttingScript> cutting_;
    std::array<std::array<platform::Ref<PawnMove>, 4>, 4> pawns_;
    // A value the destroy count does not start from, so the first look fetches the pointers.
    std::uint64_t checked_at_ = ~0ULL;
    // Plain pointers taken from the Refs above, good only while the destroy count equals
    // checked_at_. look renews them before it uses them; nothing else should read them.
    const SHUFFLEDICE* die_now_ = nullptr;
    const playerturn* turn_now_ = nullptr;
    const wincondition* win_now_ = nullptr;
    const PlayerCuttingScript* cutting_now_ = nullptr;
    std::array<std::array<const PawnMove*, 4>, 4> pawn_ptrs_{};
    std::array<std::array<bool, 4>, 4> on_path_{};
    // Without the capture script every frame is looked at.
    bool always_ = false;
    int taken_ = 0;    // captures the script has taken on
    int dropped_ = 0;  // captures seen to end
    int seen_rolls_ = 0;
};

// Gives nothing for a code that belongs to no colour, and play_game leaves such a place out of its
// first pass.
std::optional<Seat> seat_of_finish_code(int code) {
    for (const auto& c : board::kColours)
        if (c.finish_code == code) return c.seat;
    return std::nullopt;
}

}  // namespace

const char* to_string(Mover mover) { return mover == Mover::computer ? "computer" : "random"; }

std::optional<Seat> GameResult::winner() const {
    if (!completed || places.empty()) return std::nullopt;
    return places.front();
}

// Frames and wall time are left out, so two runs that differ only in those count as the same game.
// The game time must match to the last bit, which is why encode_result writes it without rounding.
bool GameResult::same_game(const GameResult& o) const {
    return seed == o.seed && completed == o.completed && places == o.places && rolls == o.rolls &&
           rolls_by == o.rolls_by && captures == o.captures && captures_by == o.captures_by &&
           game_seconds == o.game_seconds;
}

// For one base, different indices always give different seeds, since the sum differs and the
// mixing keeps inputs apart. A game can therefore be replayed from its base and index alone,
// without playing those before it.
std::uint64_t game_seed(std::uint64_t base, int index) {
    return splitmix64(base * 0x100000001b3ULL + static_cast<std::uint64_t>(index));
}

// Builds its own engine for the call, so no scene or store state passes from one game to the next.
// A result with completed false means that the scene lacked a needed part, the time limit was
// reached, or the results component vanished before the end was seen.
GameResult play_game(const GameSetup& setup) {
    const auto wall_start = std::chrono::steady_clock::now();
    GameResult r;
    r.seed = setup.seed;

    platform::EngineOptions options;
    options.seed = setup.seed;
    platform::Engine engine(options);
    engine.set_today("2024-06-01");
    scenes::register_game_scenes(engine);
    write_setup(engine.store(), setup);
    engine.load_scene_now(scenes::kLocalGameScene);

    // The computer opponent sits on the scene's "game" object; a scene built
    // otherwise is searched.
    platform::GameObject* game = engine.find("game");
    auto* computer = game ? game->get<ArtificialIntelligence>() : nullptr;
    if (!computer) computer = first_component<ArtificialIntelligence>(engine);
    auto* die = computer ? wired_or_first(computer->sh, engine) : nullptr;
    auto* turn = computer ? wired_or_first(computer->pt, engine) : nullptr;
    auto* win = computer ? wired_or_first(computer->winingScript, engine) : nullptr;
    if (!die || !turn || !win || !computer) {
        platform::log_error("simulator: the game scene lacks its die, turn order, results or computer opponent");
        // Only the seed is filled in here; places, counts and times keep their initial values.
        return r;
    }
    std::array<std::array<PawnMove*, 4>, 4> pawns{};
    for (Seat s : board::kAllSeats)
        for (int k = 1; k <= 4; ++k) pawns[board::seat_index(s)][k - 1] = computer->pawn(s, k);

    // Separate from the engine's own generator, so a random mover's choices take no draws from it.
    // The seats moved at random share this one sequence, and the choosers hold it by reference, so
    // it must outlive the stepping below.
    platform::Random mover_random(splitmix64(setup.seed ^ 0x5eedf00dULL));
    for (Seat s : setup.colours)
        if (setup.movers[static_cast<std::size_t>(board::seat_index(s))] == Mover::random)
            computer->set_chooser(s, [&mover_random](Seat, const Snapshot& snap) {
                return random_legal_pawn(snap, mover_random);
            });

    // The capture script is taken from a pawn's own wiring first, then from the tree. If both fail
    // it stays null and the Watcher compares pawns after every step.
    PawnMove* first_pawn = pawns[0][0];
    PlayerCuttingScript* cutting = first_pawn && first_pawn->cuttingscript ? first_pawn->cuttingscript.get()
                                                                           : first_component<PlayerCuttingScript>(engine);
    Watcher watcher(*die, *turn, *win, cutting, pawns);
    // The end of the game may destroy the results component, so the loop asks through this Ref and
    // not through the plain pointer. A vanished component also ends the loop.
    platform::Ref<wincondition> win_ref(win);
    const auto over = [&] { return !win_ref || win_ref->game_is_over(); };
    // The limit is tested between steps, so one long jump can carry the final game time past it.
    while (!over() && engine.time() < setup.max_game_seconds) {
        const double due = setup.fast_clock ? engine.next_wakeup_time(/*jump_tweens=*/true) : platform::Engine::kNoWakeup;
        // NaN stands for no known due time and gives a single tick; otherwise the clock goes
        // straight to the first tick at which something is due.
        engine.step(std::isnan(due) ? platform::kFixedStep : jump_for(engine.ticks(), due));
        watcher.look(r, engine.destroys());
        // Nothing reads the recorded log here; keep it from growing over a long run.
        if ((engine.frame() & 1023) == 0) platform::EventLog::instance().clear();
    }
    // Empties the shared log as a whole, including entries recorded before this call.
    platform::EventLog::instance().clear();

    r.game_seconds = engine.time();
    r.frames = engine.frame();
    // Asked again because the loop also ends on the time limit or a lost component. The plain
    // pointer win may be used inside, as the Ref has just shown it to be alive.
    if (win_ref && win_ref->game_is_over()) {
        r.completed = true;
        for (int code : {win->first, win->second, win->third})
            if (auto s = seat_of_finish_code(code)) r.places.push_back(*s);
        // Colours without a finish code follow in setup order. If the codes name green, blue and
        // red in a game of four, yellow is added last.
        for (Seat s : setup.colours)
            if (std::find(r.places.begin(), r.places.end(), s) == r.places.end()) r.places.push_back(s);
    }
    r.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    return r;
}

GameSetup game_setup(const RunOptions& options, int index) {
    GameSetup setup;
    setup.colours = options.colours;
    setup.seed = game_seed(options.seed, index);
    setup.fast_clock = options.fast_clock;
    setup.max_game_seconds = options.max_game_seconds;
    const std::size_t n = options.colours.size();
    for (std::size_t c = 0; c < n; ++c) {
        // Moves the list of movers along by one colour per game. With 4 colours, game 1 gives
        // colour 0 mover 3 and colour 1 mover 0, so after 4 games each list position has been with
        // each colour once. Adding n before subtracting keeps the unsigned value from wrapping.
        std::size_t which = options.rotate ? (c + n - static_cast<std::size_t>(index) % n) % n : c;
        // A list shorter than the colours is filled up with the computer; an empty list makes
        // every seat one.
        Mover mover = which < options.movers.size() ? options.movers[which] : Mover::computer;
        setup.movers[static_cast<std::size_t>(board::seat_index(options.colours[c]))] = mover;
    }
    return setup;
}

// An unfinished game counts in games, wall time and seats, but not in wins, rolls, captures or
// game time. Shares and means in text therefore divide by completed, not by games.
void Summary::add(const GameSetup& setup, const GameResult& r) {
    ++games;
    wall_seconds += r.wall_seconds;
    most_colours = std::max(most_colours, static_cast<int>(setup.colours.size()));
    for (Seat s : setup.colours) {
        ++games_by_colour[static_cast<std::size_t>(board::seat_index(s))];
        ++seats_by_mover[static_cast<std::size_t>(setup.movers[static_cast<std::size_t>(board::seat_index(s))])];
    }
    if (!r.completed) return;
    ++completed;
    total_rolls += r.rolls;
    total_captures += r.captures;
    total_game_seconds += r.game_seconds;
    total_frames += static_cast<double>(r.frames);
    const Seat w = *r.winner();
    ++wins_by_colour[static_cast<std::size_t>(board::seat_index(w))];
    ++wins_by_mover[static_cast<std::size_t>(setup.movers[static_cast<std::size_t>(board::seat_index(w))])];
    // Turn position: red moves first, then green, yellow, blue, among those in play.
    std::vector<Seat> order = setup.colours;
    // Sorted on a copy, because the setup may list colours in any order. With blue and green in
    // play and blue the winner, the order is green, blue and the position is 1, printed as 2.
    std::sort(order.begin(), order.end(), [](Seat a, Seat b) { return board::seat_index(a) < board::seat_index(b); });
    const auto pos = std::find(order.begin(), order.end(), w) - order.begin();
    ++wins_by_turn_position[static_cast<std::size_t>(pos)];
}

std::string Summary::text() const {
    std::ostringstream out;
    char buf[160];
    const auto share = [](int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0.0; };
    out << "games " << games << ", completed " << completed << "\n";
    out << "first places by colour:";
    for (Seat s : board::kAllSeats) {
        const auto i = static_cast<std::size_t>(board::seat_index(s));
        if (games_by_colour[i] == 0) continue;
        std::snprintf(buf, sizeof buf, " %s %.1f%% (%d/%d)", board::colour(s).name,
                      share(wins_by_colour[i], completed), wins_by_colour[i], completed);
        out << buf;
    }
    out << "\nfirst places by turn position:";
    // Runs up to the largest game added, so smaller games mixed in simply have no wins in the
    // later positions.
    for (std::size_t p = 0; p < static_cast<std::size_t>(most_colours); ++p) {
        std::snprintf(buf, sizeof buf, " %zu: %.1f%%", p + 1, share(wins_by_turn_position[p], completed));
        out << buf;
    }
    out << "\nfirst places by mover:";
    for (std::size_t m = 0; m < 2; ++m) {
        if (seats_by_mover[m] == 0) continue;
        // The share is of completed games, not of seats. One computer against three random movers
        // over 100 games shows 100 colour-games against 300, and the shares must be read with that
        // in mind.
        const int whole = completed;
        std::snprintf(buf, sizeof buf, " %s %.1f%% (%d/%d, %d colour-games)", to_string(static_cast<Mover>(m)),
                      share(wins_by_mover[m], whole), wins_by_mover[m], whole, seats_by_mover[m]);
        out << buf;
    }
    // With no completed game the totals are zero, and dividing by 1 prints zeros instead of NaN.
    const double n = completed > 0 ? completed : 1;
    std::snprintf(buf, sizeof buf, "\nmean game: %.1f rolls, %.1f captures, %.1f s of game time, %.0f frames\n",
                  total_rolls / n, total_captures / n, total_game_seconds / n, total_frames / n);
    out << buf;
    std::snprintf(buf, sizeof buf, "wall: %.3f s, %.1f games/s, %.3f ms per game\n", wall_seconds,
                  wall_seconds > 0 ? games / wall_seconds : 0.0, games > 0 ? 1000.0 * wall_seconds / games : 0.0);
    out << buf;
    return out.str();
}

// Names must match the board's exactly and keep the order given. An unknown name, a repeated
// colour or fewer than two colours refuses the whole text.
std::optional<std::vector<Seat>> parse_colours(const std::string& text) {
    std::vector<Seat> out;
    std::stringstream in(text);
    std::string name;
    while (std::getline(in, name, ',')) {
        std::optional<Seat> found;
        for (const auto& c : board::kColours)
            if (name == c.name) found = c.seat;
        if (!found || std::find(out.begin(), out.end(), *found) != out.end()) return std::nullopt;
        out.push_back(*found);
    }
    if (out.size() < 2) return std::nullopt;
    return out;
}

// Repeats are allowed, and an empty text gives an empty list, not a failure; one unknown name
// refuses everything.
std::optional<std::vector<Mover>> parse_movers(const std::string& text) {
    std::vector<Mover> out;
    std::stringstream in(text);
    std::string name;
    while (std::getline(in, name, ',')) {
        if (name == "computer") {
            out.push_back(Mover::computer);
        } else if (name == "random") {
            out.push_back(Mover::random);
        } else {
            return std::nullopt;
        }
    }
    return out;
}

std::string encode_result(const GameResult& r) {
    std::ostringstream out;
    char buf[64];
    // The number of places comes before the places themselves, because it varies and decode_result
    // must know how many to read.
    out << r.seed << ' ' << (r.completed ? 1 : 0) << ' ' << r.places.size();
    for (Seat s : r.places) out << ' ' << board::seat_index(s);
    out << ' ' << r.rolls;
    for (int n : r.rolls_by) out << ' ' << n;
    out << ' ' << r.captures;
    for (int n : r.captures_by) out << ' ' << n;
    // Hexadecimal floating point: the very same doubles come back.
    std::snprintf(buf, sizeof buf, " %a %llu %a", r.game_seconds, static_cast<unsigned long long>(r.frames),
                  r.wall_seconds);
    out << buf;
    return out.str();
}

std::optional<GameResult> decode_result(const std::string& line) {
    std::istringstream in(line);
    GameResult r;
    int completed = 0;
    std::size_t places = 0;
    // The count is checked before the loop trusts it, so a damaged line can't make it read or
    // store more places than there are seats.
    if (!(in >> r.seed >> completed >> places) || completed < 0 || completed > 1 || places > board::kSeats)
        return std::nullopt;
    r.completed = completed == 1;
    for (std::size_t p = 0; p < places; ++p) {
        int s = -1;
        // Range checked before seat_at turns the number into a seat.
        if (!(in >> s) || s < 0 || s >= board::kSeats) return std::nullopt;
        r.places.push_back(board::seat_at(s));
    }
    if (!(in >> r.rolls)) return std::nullopt;
    for (int& n : r.rolls_by)
        if (!(in >> n)) return std::nullopt;
    if (!(in >> r.captures)) return std::nullopt;
    for (int& n : r.captures_by)
        if (!(in >> n)) return std::nullopt;
    // Read as words and handed to strtod, which understands the hexadecimal form that %a writes.
    // The end pointer must reach the end of the word, so a number with stray characters behind it
    // is refused.
    std::string game_seconds, wall_seconds;
    unsigned long long frames = 0;
    if (!(in >> game_seconds >> frames >> wall_seconds)) return std::nullopt;
    char* end = nullptr;
    r.game_seconds = std::strtod(game_seconds.c_str(), &end);
    if (!end || *end) return std::nullopt;
    r.wall_seconds = std::strtod(wall_seconds.c_str(), &end);
    if (!end || *end) return std::nullopt;
    r.frames = frames;
    return r;
}

// The bracketed rolls and captures follow the order of setup.colours, not the finishing order
// printed before them. The setup must be the one the game was played with, or the movers shown
// beside the places will be wrong.
std::string result_line(int index, const GameSetup& setup, const GameResult& r) {
    std::ostringstream out;
    out << "game " << index << " seed " << r.seed << (r.completed ? "" : " NOT COMPLETED") << " places";
    for (std::size_t p = 0; p < r.places.size(); ++p) {
        const Seat s = r.places[p];
        out << (p ? "," : " ") << board::colour(s).name << "("
            << to_string(setup.movers[static_cast<std::size_t>(board::seat_index(s))]) << ")";
    }
    out << " rolls " << r.rolls << " [";
    for (std::size_t i = 0; i < setup.colours.size(); ++i)
        out << (i ? " " : "") << r.rolls_by[static_cast<std::size_t>(board::seat_index(setup.colours[i]))];
    out << "] captures " << r.captures << " [";
    for (std::size_t i = 0; i < setup.colours.size(); ++i)
        out << (i ? " " : "") << r.captures_by[static_cast<std::size_t>(board::seat_index(setup.colours[i]))];
    char buf[96];
    std::snprintf(buf, sizeof buf, "] game %.2f s frames %llu", r.game_seconds,
                  static_cast<unsigned long long>(r.frames));
    out << buf;
    return out.str();
}

}  // namespace ai
