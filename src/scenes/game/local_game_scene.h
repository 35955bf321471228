#pragma once
// The game scenes' builder: scene 1 (the local game) and the online game's
// board, which scene 2 shares. The board faces green: green's yard
// bottom-left, red's top-left, blue's top-right, yellow's bottom-right.
#include <array>
#include <string>
#include <vector>

#include "rules/colours.h"
#include "platform/media/audio.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class movement;
class playerturn;
class SHUFFLEDICE;
class checkartificialintelligence;
class checkartificialintelligenceinlocal;
class PawnMove;
class PawnMovementScript;
class wincondition;
class PlayerCuttingScript;
class ArtificialIntelligence;
class ludoserver;
class OnlineGiftCollection;

namespace scenes {

inline constexpr int kLocalGameScene = 1;
inline constexpr int kOnlineGameScene = 2;

struct GameSceneOptions {
    bool online = false;  // the online game's variant: a `ludoserver`, the die passes 1
    // Square objects left out of the board (to check how a broken scene is reported).
    std::vector<std::string> leave_out;
};

// Everything the builder made, for the results wiring, tools and tests.
// Objects stay owned by the engine; these are plain views valid while the scene is loaded.
struct LocalGameScene {
    bool online = false;
    platform::GameObject* canvas = nullptr;
    platform::GameObject* board = nullptr;      // the board image; squares, pawns, crowns, homes, centre
    platform::GameObject* squares = nullptr;    // holds the 76 named squares (identity transform)
    platform::GameObject* game = nullptr;       // carries movement, wincondition, ArtificialIntelligence
    platform::GameObject* dice = nullptr;       // carries SHUFFLEDICE, playerturn, the die button and image
    platform::GameObject* animateddice = nullptr;
    platform::GameObject* centerImage = nullptr;
    platform::GameObject* newgame = nullptr;    // the "new game" button
    platform::GameObject* menu = nullptr;       // the in-game menu button
    platform::GameObject* back = nullptr;       // the back control
    platform::GameObject* coins = nullptr;      // the "COINS" label
    platform::GameObject* gameover = nullptr;   // the game-over panel (inactive)
    platform::GameObject* podium = nullptr;     // child of gameover
    platform::GameObject* leavepopup = nullptr; // inactive
    platform::GameObject* gift = nullptr;       // the online board gift (inactive)

    // Indexed by seat (red, green, yellow, blue).
    std::array<platform::GameObject*, 4> panels{};
    std::array<platform::GameObject*, 4> die_anchors{};
    std::array<platform::GameObject*, 4> turn_indicators{};
    std::array<platform::GameObject*, 4> crowns{};
    std::array<platform::GameObject*, 4> homes{};
    std::array<platform::GameObject*, 4> names{};   // in-game name labels (online)
    // Place badges 1..3 per seat, shown on the board when a colour finishes (inactive).
    std::array<std::array<platform::GameObject*, 3>, 4> place_badges{};
    // Indexed [seat][pawn number - 1].
    std::array<std::array<platform::GameObject*, 4>, 4> pawn_objects{};
    std::array<std::array<PawnMove*, 4>, 4> pawns{};

    movement* m = nullptr;
    playerturn* pt = nullptr;
    SHUFFLEDICE* sh = nullptr;
    checkartificialintelligence* cai = nullptr;
    checkartificialintelligenceinlocal* support = nullptr;
    PawnMovementScript* pms = nullptr;
    // Added by the builder; their own fields are wired by `results::wire_results`.
    wincondition* wc = nullptr;
    PlayerCuttingScript* cutting = nullptr;
    ArtificialIntelligence* ai = nullptr;
    ludoserver* ld = nullptr;             // online variant only
    OnlineGiftCollection* giftscript = nullptr;  // online variant only

    // Sound sources, each on its own object under "sounds".
    platform::AudioSource* dice_sound = nullptr;
    platform::AudioSource* six_sound = nullptr;
    platform::AudioSource* hop_sound = nullptr;
    platform::AudioSource* firstout_sound = nullptr;
    platform::AudioSource* capture_sound = nullptr;
    platform::AudioSource* cracker_sound = nullptr;
    platform::AudioSource* winning_sound = nullptr;
    platform::AudioSource* coin_sound = nullptr;
};

// Creates the scene's objects and components and wires the board's side.
LocalGameScene build_game_scene(platform::Engine& engine, const GameSceneOptions& options = {});
// Reports every missing square and unwired reference in one error line and
// blocks the game (it then never starts). Returns whether the scene is whole.
bool check_game_scene(LocalGameScene& scene);

// The builder registered for scene 1; scene 2's is in scenes/online_game.
void build_local_game_scene(platform::Engine& engine);

}  // namespace scenes
