#pragma once
// The capture check after every move: the first opponent pawn found on the
// mover's square, unless that square is safe, walks back to its yard, and the
// mover's colour keeps the turn.
#include <array>

#include "rules/colours.h"
#include "platform/media/audio.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class PawnMove;
class movement;
class checkartificialintelligence;
class SHUFFLEDICE;
class ludoserver;

class PlayerCuttingScript : public platform::ComponentOf<PlayerCuttingScript> {
public:
    LUDO_COMPONENT(PlayerCuttingScript);

    // The walk-back cursor: the path index the victim is being walked to.
    int moveback = 0;
    platform::Ref<PawnMove> pg1, pg2, pg3, pg4, pr1, pr2, pr3, pr4, py1, py2, py3, py4, pb1, pb2, pb3, pb4;
    platform::Ref<platform::Button> green1, green2, green3, green4, red1, red2, red3, red4, yellow1, yellow2, yellow3,
        yellow4, blue1, blue2, blue3, blue4;
    platform::Ref<checkartificialintelligence> artificialintelligencecheckscript;
    platform::Ref<movement> m;
    platform::Ref<SHUFFLEDICE> sh;
    platform::Ref<platform::AudioSource> playercutting;
    platform::Ref<ludoserver> ld;

    // The capture sequence of a mover of each colour; `clicked` is the mover's object.
    platform::Sequence RedOpponentCut(platform::Ref<platform::GameObject> clicked) {
        return opponent_cut(board::Seat::red, clicked);
    }
    platform::Sequence GreenOpponentCut(platform::Ref<platform::GameObject> clicked) {
        return opponent_cut(board::Seat::green, clicked);
    }
    platform::Sequence YellowOpponentCut(platform::Ref<platform::GameObject> clicked) {
        return opponent_cut(board::Seat::yellow, clicked);
    }
    platform::Sequence BlueOpponentCut(platform::Ref<platform::GameObject> clicked) {
        return opponent_cut(board::Seat::blue, clicked);
    }
    platform::Sequence opponent_cut(board::Seat mover, platform::Ref<platform::GameObject> clicked);

    // Records the capture on the pawn that moved; coinColor is the victim's
    // capture colour code, coinNum its pawn number minus one.
    void DecideCut(int coinColor, int coinNum);
    // Hands over to the end-of-move decision of the pawn that moved.
    void DecideTurn();

    // The opponents a mover of `mover` tries, in order: (seat, pawn number).
    static std::array<std::pair<board::Seat, int>, 12> scan_order(board::Seat mover);
    // The first victim of a mover standing at `at`, or nullptr.
    PawnMove* find_victim(board::Seat mover, const platform::Vec3& at) const;
    // True when `at` is one of the eight safe squares of the mover's table.
    bool on_safe_square(board::Seat mover, const platform::Vec3& at) const;
    int captures() const { return captures_; }
    // A captured pawn is on its way back to its yard.
    bool walking_back() const { return walking_back_; }

    void describe(platform::Fields& f) const override;

private:
    PawnMove* pawn(board::Seat seat, int number) const;
    platform::Button* button(board::Seat seat, int number) const;
    PawnMove* mover_pawn() const;
    int captures_ = 0;
    bool walking_back_ = false;
};
