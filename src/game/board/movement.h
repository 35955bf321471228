#pragma once
// The board model of both game scenes: the four colours' position tables,
// the gift squares, the die anchors and placement, the per-roll bookkeeping
// and the legal-move marking.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "rules/colours.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class playerturn;
class SHUFFLEDICE;
class checkartificialintelligence;
class PawnMove;

class movement : public platform::ComponentOf<movement> {
public:
    LUDO_COMPONENT(movement);
    using Table = std::array<platform::Vec3, board::kPathLength>;
    using PawnButtons = std::array<platform::Ref<platform::Button>, board::kPawnsPerColour>;

    // The sixteen pawn buttons, named as their objects are.
    platform::Ref<platform::Button> green1, green2, green3, green4, yellow1, yellow2, yellow3, yellow4, blue1, blue2,
        blue3, blue4, red1, red2, red3, red4;
    Table greenpos3{}, yellowpos3{}, bluepos4{}, redpos3{};
    std::array<platform::Vec3, board::kGiftSquares> giftSpawn{};
    platform::Ref<platform::GameObject> dice;
    platform::Ref<platform::GameObject> animateddice;
    // Per roll, indexed [seat][pawn number - 1]: the target path index, and
    // whether it lies beyond home ("red1chance", "red1notpossible", ...).
    std::array<std::array<int, 4>, 4> chance{};
    platform::Ref<platform::GameObject> redturn, greenturn, yellowturn, blueturn;
    platform::Ref<platform::GameObject> dice1position, dice2position, dice3position, dice4position;
    platform::Ref<platform::Button> dicebutton;
    std::array<std::array<bool, 4>, 4> notpossible{};
    platform::Ref<PawnMove> pr1, pr2, pr3, pr4, pg1, pg2, pg3, pg4, py1, py2, py3, py4, pb1, pb2, pb3, pb4;
    platform::Ref<checkartificialintelligence> artificialintelligencecheckscript;
    platform::Ref<SHUFFLEDICE> sh;
    platform::Ref<playerturn> pt;
    // Pawns the online marking offers to the local player ("red1haschance", ...).
    std::array<std::array<bool, 4>, 4> haschance{};

    // Set by the scene check when a square or a reference is missing: the
    // game then never starts (no hand-over, no roll, no move).
    bool blocked = false;

    // Family accessors over the named fields; number is 1..4.
    PawnMove* pawn(board::Seat seat, int number) const;
    PawnMove* pawn_by_id(int pawn_id) const;  // nullptr (and a log line) outside 1..16
    platform::Button* button(board::Seat seat, int number) const;
    platform::GameObject* turn_indicator(board::Seat seat) const;
    platform::GameObject* die_anchor(board::Seat seat) const;
    const Table& table(board::Seat seat) const;
    Table& table(board::Seat seat);
    // A range-checked table read: nothing (and a log line) outside 0..56.
    std::optional<platform::Vec3> position(board::Seat seat, int index) const;
    int chance_of(board::Seat s, int number) const { return chance[board::seat_index(s)][number - 1]; }
    bool notpossible_of(board::Seat s, int number) const { return notpossible[board::seat_index(s)][number - 1]; }

    // The pawn whose move runs, from its `automove` to its `FinalSettle`.
    PawnMove* moving_pawn() const;
    void set_moving_pawn(PawnMove* pawn);
    void clear_moving_pawn();
    bool move_in_progress() const { return moving_pawn() != nullptr; }
    // The board is acting: a roll is under way, a pawn moves or settles, or a
    // captured pawn walks back to its yard. What comes from the server waits
    // for this to end.
    bool busy() const;

    // False once the game is over (the game-over step switches this
    // component off) or when the scene check blocked the game.
    bool in_play() const;

    void getonline();
    void CheckChanceOfMovement();
    void turnandnumberdecide();
    void reddicepositiondecider() { place_die(board::Seat::red); }
    void greendicepositiondecider() { place_die(board::Seat::green); }
    void yellowdicepositiondecider() { place_die(board::Seat::yellow); }
    void bluedicepositiondecider() { place_die(board::Seat::blue); }
    void place_die(board::Seat seat);
    void Onlinedicepositiondecider();
    platform::Sequence dicenable();

    // Square names that the last table build could not find.
    const std::vector<std::string>& missing_squares() const { return missing_squares_; }
    // Wired references that are missing, by field name.
    std::vector<std::string> missing_references() const;

    void describe(platform::Fields& f) const override;

protected:
    void awake() override;

private:
    // The mover the pawns were last ordered for, and their parent's children
    // version right after: while both hold, the order stands.
    int ordered_for_ = -1;
    std::uint64_t ordered_version_ = 0;
    // The places 5 to 20 hold exactly the sixteen pawns in the order for `ordered_for_`.
    bool order_stands_ = false;
    void refresh_anchors();
    void fill_tables();
    void fill_gifts();
    platform::GameObject* find_square(const std::string& name);

    std::array<platform::Vec3, 4> dicepos_{};  // dicepos1..dicepos4
    std::vector<std::string> missing_squares_;
    platform::Ref<PawnMove> moving_;
};
