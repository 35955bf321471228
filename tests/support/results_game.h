#pragma once
// The results suite's view of the shared local-game fixture
// (support/local_game.h): scene 1 in a sandbox, its parts as plain pointers,
// pawns by colour and number, the forced six out of the way.
#include <map>
#include <string>

#include "game/results/PlayerCuttingScript.h"
#include "support/local_game.h"

namespace testgame {

using board::Seat;
using testsupport::Sandbox;

inline Seat seat_named(const std::string& name) {
    for (const auto& c : board::kColours)
        if (name == c.name) return c.seat;
    ADD_FAILURE() << "no colour " << name;
    return Seat::red;
}

// The sandbox comes first: it is in place before the engine exists.
struct LocalGame : Sandbox, testsupport::GameScene {
    wincondition* wc = nullptr;
    PlayerCuttingScript* cutting = nullptr;
    movement* m = nullptr;
    SHUFFLEDICE* sh = nullptr;
    playerturn* pt = nullptr;

    // `lineup`: "red:person green:computer ...": the colours present and who plays them.
    explicit LocalGame(const std::string& lineup, const std::map<std::string, int>& keys = {{"Sound", 1}},
                       bool reverse_start_order = false)
        : GameScene(lineup, options(keys, reverse_start_order)) {
        wc = scene.wc;
        cutting = scene.cutting;
        m = scene.m;
        sh = scene.sh;
        pt = scene.pt;
        // Scripted dice only: no forced six in the middle of a scenario.
        sh->Rand_rangeForSix = 1000000;
        engine.step();
    }

    static testsupport::GameOptions options(const std::map<std::string, int>& keys, bool reverse_start_order) {
        testsupport::GameOptions o;
        o.seed = 1;
        o.reverse_start_order = reverse_start_order;
        o.keys = keys;
        o.menu_scene = true;
        return o;
    }

    PawnMove* pawn(Seat s, int k) const { return m->pawn(s, k); }
    platform::GameObject& object(Seat s, int k) const { return pawn(s, k)->object(); }

    // A pawn out of its yard on path index `index` (56: home, recorded as such).
    void place(Seat s, int k, int index) { put(*pawn(s, k), index); }

    void run(double seconds) { engine.run_for(seconds); }
};

}  // namespace testgame
