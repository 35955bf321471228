/*
 * Lets a board test set up a position and play it on in one chained expression, since placing
 * pawns, queueing die values and running time each hand back the fixture itself. Every lookup by
 * name goes through one throwing search, so a misspelt pawn stops the test with its name in the
 * message.
 */
#pragma once
// The board suite's view of the shared local-game fixture (support/local_game.h):
// parts by accessor, pawns by object name.
#include <stdexcept>
#include <string>
#include <vector>

#include "game/board/PawnMovementScript.h"
#include "game/board/checkartificialintelligence.h"
#include "game/board/checkartificialintelligenceinlocal.h"
#include "game/online/ludoserver.h"
#include "game/results/PlayerCuttingScript.h"
#include "support/local_game.h"

namespace board_test {

using testsupport::GameOptions;

class LocalGame : public testsupport::GameScene {
public:
    explicit LocalGame(const std::string& lineup, GameOptions options = {},
                       std::function<void(platform::Store&)> before_load = {})
        : GameScene(lineup, std::move(options), std::move(before_load)) {}

    // These accessors dereference the scene's parts without a check, so a test may call them only
    // for parts its scene has.
    movement& m() { return *scene.m; }
    SHUFFLEDICE& sh() { return *scene.sh; }
    playerturn& pt() { return *scene.pt; }
    checkartificialintelligence& cai() { return *scene.cai; }
    wincondition& wc() { return *scene.wc; }
    ludoserver& ld() { return *scene.ld; }
    platform::Store& store() { return engine.store(); }
    PawnMove& pawn(board::Seat s, int k) { return pawn_of(s, k); }
    PawnMove& pawn(const std::string& name) {
        PawnMove* p = pawn_named(name);
        if (!p) throw std::runtime_error("no pawn " + name);
        return *p;
    }
    platform::Button& button(const std::string& name) { return *pawn(name).own_button(); }
    platform::Button& die_button() { return *scene.dice->get<platform::Button>(); }
    // The highlight is read as the pawn's child at index 0, so putting another child before it
    // would change the answer.
    bool highlighted(const std::string& name) { return pawn(name).object().child(0)->active_self(); }
    bool tappable(const std::string& name) { return button(name).interactable; }

    LocalGame& place(const std::string& name, int index) {
        put(pawn(name), index);
        return *this;
    }
    LocalGame& queue_die(std::vector<int> values) {
        // The qualification is needed: this method hides the base's one, and a bare call would
        // recurse into itself.
        GameScene::queue_die(std::move(values));
        return *this;
    }
    LocalGame& run(double seconds) {
        engine.run_for(seconds);
        return *this;
    }
};

}  // namespace board_test
