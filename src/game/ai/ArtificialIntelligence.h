#pragma once
// The computer opponent of the local game: after each roll of a computer
// colour the die runs this component's sequence, which 0.6 s later names one
// pawn of that colour by the fixed preferences of `ai::choose_move` and starts
// its move through the same entry a person's tap uses. It neither rolls nor
// passes the turn; the board and the results do that.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rules/move_choice.h"
#include "rules/colours.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class movement;
class SHUFFLEDICE;
class playerturn;
class wincondition;
class checkartificialintelligence;
class PawnMove;

class ArtificialIntelligence : public platform::ComponentOf<ArtificialIntelligence> {
public:
    LUDO_COMPONENT(ArtificialIntelligence);

    // Declared in the designed order; the scene wires every one.
    platform::Ref<platform::Button> red1, red2, red3, red4, green1, green2, green3, green4, yellow1, yellow2, yellow3,
        yellow4, blue1, blue2, blue3, blue4;
    platform::Ref<PawnMove> pg1, pg2, pg3, pg4, pr1, pr2, pr3, pr4, py1, py2, py3, py4, pb1, pb2, pb3, pb4;
    platform::Ref<SHUFFLEDICE> sh;
    platform::Ref<checkartificialintelligence> artificialintelligencecheckscript;  // wired, never read
    platform::Ref<playerturn> pt;
    platform::Ref<movement> m;
    platform::Ref<wincondition> winingScript;

    // A new sequence bound to this component, not started: the die starts it
    // on itself after a computer colour's roll. 0.6 s later it decides once.
    platform::Sequence artificialintelligence();

    // The decision on the board as it stands now: reads the colour to move and
    // the die value, and calls at most one pawn's `automove`.
    void decide();

    // The board as the rule reads it for one colour and die value, written
    // into `out`; false when a reference the rule needs is missing.
    bool snapshot(board::Seat seat, int die, ai::Snapshot& out) const;

    // Measuring only (the simulator's random mover): replaces the designed
    // choice for one colour. It gets the snapshot and returns a pawn 1..4 or 0.
    using Chooser = std::function<int(board::Seat, const ai::Snapshot&)>;
    void set_chooser(board::Seat seat, Chooser chooser);

    // Family accessors over the named fields; number is 1..4.
    PawnMove* pawn(board::Seat seat, int number) const;
    platform::Button* button(board::Seat seat, int number) const;

    std::vector<std::string> missing_references() const;
    void describe(platform::Fields& f) const override;

private:
    std::array<Chooser, board::kSeats> choosers_{};
    // Written whole by every decision: kept, so a decision neither clears nor copies a board.
    ai::Snapshot scratch_{};
};
