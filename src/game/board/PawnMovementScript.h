#pragma once
// The step move: lifts a pawn that is out of its yard and hops it square by
// square along its colour's position table, one hop per pip.
#include "rules/colours.h"
#include "platform/media/audio.h"
#include "platform/core/engine.h"

class SHUFFLEDICE;
class movement;
class ludoserver;
class playerturn;
class PawnMove;

class PawnMovementScript : public platform::ComponentOf<PawnMovementScript> {
public:
    LUDO_COMPONENT(PawnMovementScript);

    platform::Ref<SHUFFLEDICE> sh;
    int c = 0;  // the target path index of the current move
    platform::Ref<platform::AudioSource> firstOut;
    platform::Ref<platform::AudioSource> movingSound;
    platform::Ref<PawnMove> pb1, pb2, pb3, pb4, pg1, pg2, pg3, pg4, pr1, pr2, pr3, pr4, py1, py2, py3, py4;
    platform::Ref<movement> m;
    int i = 0;  // the moving pawn's path index, as last read
    platform::Ref<ludoserver> ld;
    float movingtime = 0.05f;
    platform::Ref<playerturn> pt;

    platform::Sequence RedMove(platform::Ref<platform::GameObject> clicked) { return step_move(board::Seat::red, clicked); }
    platform::Sequence GreenMove(platform::Ref<platform::GameObject> clicked) { return step_move(board::Seat::green, clicked); }
    platform::Sequence YellowMove(platform::Ref<platform::GameObject> clicked) { return step_move(board::Seat::yellow, clicked); }
    platform::Sequence BlueMove(platform::Ref<platform::GameObject> clicked) { return step_move(board::Seat::blue, clicked); }
    platform::Sequence step_move(board::Seat seat, platform::Ref<platform::GameObject> clicked);

    void CheckChance(int to);
    void WhichItoIncrease();
    void Ivalue();
    void WhichTosettle();

    // The moving pawn: the one held from its `automove`, else the one "calledscript" names.
    PawnMove* moving() const;

    std::vector<std::string> missing_references() const;
    void describe(platform::Fields& f) const override;
};
