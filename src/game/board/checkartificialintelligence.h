#pragma once
// The is-computer flags, and the local game's start-up: the colour count, and
// for one person against computer colours the board turned to face them.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "rules/colours.h"
#include "platform/core/engine.h"

class playerturn;
class movement;
class PawnMove;
class SHUFFLEDICE;

class checkartificialintelligence : public platform::ComponentOf<checkartificialintelligence> {
public:
    LUDO_COMPONENT(checkartificialintelligence);

    platform::Ref<platform::GameObject> board;
    platform::Ref<platform::GameObject> redpanel, greenpanel, yellowpanel, bluepanel;
    platform::Ref<platform::GameObject> dice1, dice2, dice3, dice4;
    platform::Ref<playerturn> pt;
    platform::Ref<movement> m;
    platform::Ref<PawnMove> pr1, pr2, pr3, pr4, pg1, pg2, pg3, pg4, py1, py2, py3, py4, pb1, pb2, pb3, pb4;
    bool redisbot = false, greenisbot = false, yellowisbot = false, blueisbot = false;
    platform::Ref<SHUFFLEDICE> sh;
    platform::Ref<platform::GameObject> redhome, greenhome, yellowhome, bluehome;
    platform::Ref<platform::GameObject> PG1, PG2, PG3, PG4, PR1, PR2, PR3, PR4, PY1, PY2, PY3, PY4, PB1, PB2, PB3, PB4;
    platform::Ref<platform::GameObject> redcrown, greencrown, yellowCrown, blueCrown;
    platform::Ref<platform::GameObject> centerImage;

    bool& isbot(board::Seat seat);
    bool isbot(board::Seat seat) const;
    PawnMove* pawn(board::Seat seat, int number) const;
    platform::GameObject* pawn_object(board::Seat seat, int number) const;
    platform::GameObject* panel(board::Seat seat) const;
    platform::GameObject* die_anchor(board::Seat seat) const;
    platform::GameObject* home_image(board::Seat seat) const;
    platform::GameObject* crown(board::Seat seat) const;

    // The colour the board was turned to face at start-up; nothing when no line-up matched.
    std::optional<board::Seat> facing() const { return facing_; }

    std::vector<std::string> missing_references() const;
    void describe(platform::Fields& f) const override;

protected:
    void start() override;

private:
    void lay_out(board::Seat facing, int count);
    std::optional<board::Seat> facing_;
};

namespace board {
// The board turned towards one colour (board frame for everything on the
// board, screen places for the die anchors). The online table lays itself
// out by the same rows.
struct FacingLayout {
    float board_turn;
    platform::Vec3 board_position;
    float crown_rotation;
    float home_rotation;
    float centre_turn;
    std::array<platform::Vec3, 4> anchors;  // dice1..dice4 (red, green, yellow, blue)
    std::array<platform::Vec3, 16> yard;    // PR1..PR4, PG1..PG4, PY1..PY4, PB1..PB4
};
// Nothing for green: the scene as built faces green.
const FacingLayout* facing_layout(Seat seat);

// The colour a single person against computer colours faces, from the set-up keys; nothing for other line-ups.
std::optional<Seat> facing_colour(int count, const std::array<int, 4>& human, const std::array<int, 4>& bot);
}  // namespace board
