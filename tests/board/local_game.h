/*
 * Builds a game scene on a headless engine for board tests and gives them short ways to arrange,
 * drive and inspect it. The constructor turns the line-up into store keys, lets the test add more,
 * and only then loads the scene, so the scene is built with those keys already in place.
 * Afterwards a test can place pawns, queue die values, tap objects by name and run the engine
 * forward, then look at pawn state or the event log. The log is one process-wide instance, so it
 * is emptied for each new game.
 */
#pragma once
// A game scene on the headless engine, set up from a line-up such as
// "red:person green:computer", with helpers to put pawns where a case needs them.
#include <sstream>
#include <string>
#include <vector>

#include "board/PawnMove.h"
#include "board/PawnMovementScript.h"
#include "board/SHUFFLEDICE.h"
#include "board/checkartificialintelligence.h"
#include "board/checkartificialintelligenceinlocal.h"
#include "board/movement.h"
#include "board/playerturn.h"
#include "online/ludoserver.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"
#include "results/PlayerCuttingScript.h"
#include "results/wincondition.h"
#include "results/wire_results.h"
#include "scenes/local_game_scene.h"

namespace board_test {

struct GameOptions {
    // The default seed is a constant, so a test that sets none hands the engine the same seed on
    // each run.
    bool reverse_start_order = false;
    bool online = false;
    int selected = 0;  // online: the local colour number
    std::vector<std::string> leave_out;
    std::uint64_t seed = 7;
};

inline platform::EngineOptions engine_options(const GameOptions& o) {
    platform::EngineOptions e;
    e.seed = o.seed;
    e.reverse_start_order = o.reverse_start_order;
    return e;
}

// Keep the object where it was constructed: the scene builder registered with the engine captures
// this.
class LocalGame {
public:
    // Writes the set-up keys of `lineup` ("red:person green:computer ...") and
    // whatever `before_load` adds, then loads the scene.
    explicit LocalGame(const std::string& lineup, GameOptions options = {},
                       std::function<void(platform::Store&)> before_load = {})
        : options_(std::move(options)), engine(engine_options(options_)) {
        platform::EventLog::instance().set_echo(false);
        platform::EventLog::instance().clear();
        auto& st = engine.store();
        std::istringstream in(lineup);
        for (std::string seat; in >> seat;) {
            // "green:computer" gives green_is_present 1, green_is_human 0 and green_is_bot 1. A
            // word other than person or computer leaves the seat present but neither human nor
            // bot.
            auto colon = seat.find(':');
            std::string colour = seat.substr(0, colon), who = seat.substr(colon + 1);
            st.set_int(colour + "_is_present", 1);
            st.set_int(colour + "_is_human", who == "person" ? 1 : 0);
            st.set_int(colour + "_is_bot", who == "computer" ? 1 : 0);
        }
        if (options_.online) {
            st.set_int("isonline", 1);
            st.set_int("selected", options_.selected);
        }
        if (before_load) before_load(st);
        int index = options_.online ? scenes::kOnlineGameScene : scenes::kLocalGameScene;
        // This fills scene, whose pointers the accessors below dereference without a test, so they
        // are usable only after it has run.
        engine.register_scene(index, [this](platform::Engine& e) {
            scenes::GameSceneOptions so;
            so.online = options_.online;
            so.leave_out = options_.leave_out;
            scene = scenes::build_game_scene(e, so);
            results::wire_results(e, scene);
            check_game_scene(scene);
        });
        engine.load_scene_now(index);
    }

    // Must stay declared before engine, because engine_options(options_) reads it while the
    // members are initialised in declaration order.
    GameOptions options_;
    platform::Engine engine;
    scenes::LocalGameScene scene;

    movement& m() { return *scene.m; }
    SHUFFLEDICE& sh() { return *scene.sh; }
    playerturn& pt() { return *scene.pt; }
    checkartificialintelligence& cai() { return *scene.cai; }
    wincondition& wc() { return *scene.wc; }
    ludoserver& ld() { return *scene.ld; }
    platform::Store& store() { return engine.store(); }
    // k counts from 1, so pawn(s, 1) reads column 0 of the seat's row.
    PawnMove& pawn(board::Seat s, int k) { return *scene.pawns[board::seat_index(s)][k - 1]; }
    // Throws on an unknown name, so a misspelling ends the test with a message.
    PawnMove& pawn(const std::string& name) {
        for (auto& row : scene.pawns)
            for (PawnMove* p : row)
                if (p->info().object_name == name) return *p;
        throw std::runtime_error("no pawn " + name);
    }
    platform::Button& button(const std::string& name) { return *pawn(name).own_button(); }
    platform::Button& die_button() { return *scene.dice->get<platform::Button>(); }
    bool highlighted(const std::string& name) { return pawn(name).object().child(0)->active_self(); }
    bool tappable(const std::string& name) { return button(name).interactable; }

    // Puts a pawn on path index `index` as if it had come there (index < 0: back in its yard).
    LocalGame& place(const std::string& name, int index) {
        PawnMove& p = pawn(name);
        if (index < 0) {
            p.i = 0;
            p.released = p.on_board = p.out = false;
            p.object().set_local_position(p.yard_slot[0]);
            return *this;
        }
        // No move is played: fields and position are written directly, so index must be a valid
        // entry of the seat's own path table.
        p.i = index;
        p.released = p.on_board = true;
        // One step before home gives out true and finished false; kHomeIndex gives the reverse.
        p.out = index < board::kHomeIndex;
        p.finished = index == board::kHomeIndex;
        p.object().set_local_position(m().table(p.seat())[static_cast<std::size_t>(index)]);
        // The win condition keeps its own home flag for each pawn, which has to agree with
        // finished.
        if (index == board::kHomeIndex) wc().pawn_home(p.seat(), p.number()) = true;
        return *this;
    }
    LocalGame& queue_die(std::vector<int> values) {
        engine.random().queue(1, 6, std::move(values));
        return *this;
    }
    // False when no object has the name; otherwise the engine's own answer.
    bool tap(const std::string& name) {
        platform::GameObject* o = engine.find_any(name);
        return o && engine.tap(*o);
    }
    LocalGame& run(double seconds) {
        engine.run_for(seconds);
        return *this;
    }
    // An empty text counts all entries of the kind; otherwise the text may stand anywhere in the
    // entry.
    int count_log(platform::LogKind kind, const std::string& text = "") {
        int n = 0;
        for (auto& e : platform::EventLog::instance().snapshot())
            if (e.kind == kind && (text.empty() || e.text.find(text) != std::string::npos)) ++n;
        return n;
    }
    // Unlike count_log, this looks at entries of all kinds.
    bool log_has(const std::string& text) {
        for (auto& e : platform::EventLog::instance().snapshot())
            if (e.text.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace board_test
