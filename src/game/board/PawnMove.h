#pragma once
// One pawn of a game scene. The sixteen designed pawn classes (`playermovered`
// .. `playermoveblue4`) are this one class; the pawn id chooses the row of the
// pawn table, and `type_name()` answers with the designed class name.
#include <array>
#include <vector>

#include "rules/colours.h"
#include "platform/media/audio.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class movement;
class ludoserver;
class wincondition;
class playerturn;
class PlayerCuttingScript;
class checkartificialintelligence;
class SHUFFLEDICE;
class PawnMovementScript;
class OnlineGiftCollection;

class PawnMove : public platform::ComponentOf<PawnMove> {
public:
    explicit PawnMove(int pawn_id = 1);
    const char* type_name() const override;
    static constexpr const char* kTypeName = "PawnMove";

    platform::Ref<movement> m;
    // The colour's four pawn buttons ("red1" .. "red4" for a red pawn).
    std::array<platform::Ref<platform::Button>, board::kPawnsPerColour> buttons;
    int i = 0;              // path index 0..56
    bool released = false;  // release flag ("redrelease", "released", ...)
    bool on_board = false;  // on-board flag ("ouut", "outtt", ...)
    std::array<platform::Vec3, 1> yard_slot{};  // "red1pos", ...
    bool out = false;       // out flag ("redoneout", ...)
    platform::Ref<platform::Button> dice;
    bool cut = false;
    platform::Ref<ludoserver> ld;
    platform::Ref<wincondition> iswin;
    platform::Ref<playerturn> pt;
    bool finished = false;
    platform::Ref<PlayerCuttingScript> cuttingscript;
    platform::Ref<checkartificialintelligence> artificialintelligencecheckscript;
    platform::Ref<SHUFFLEDICE> sh;
    platform::Ref<PawnMovementScript> pawnmovement;
    platform::Ref<OnlineGiftCollection> onlinegiftscript;
    platform::Ref<platform::AudioSource> firstout;
    int c = 0;

    // Identity.
    int pawn_id() const { return info_->pawn_id; }
    int number() const { return info_->number; }
    board::Seat seat() const { return info_->seat; }
    const board::PawnInfo& info() const { return *info_; }
    const board::ColourInfo& colour() const { return board::colour(info_->seat); }
    platform::Button* own_button() const;

    // A person's tap on the pawn's button: moves only when the pawn may move now.
    void tap();
    bool tap_allowed() const;

    void automove();
    void fn();
    void handoff();
    void initiallocalPosition();
    void settle();
    platform::Sequence failed();
    void FinalSettle();

    // The path index the step move has gone to, and the sequence of the move.
    bool is_bot() const;
    bool home_by_position() const;

    std::vector<std::string> missing_references() const;
    void describe(platform::Fields& f) const override;

protected:
    void awake() override;
    void start() override;

private:
    void glide_done();
    void start_step_move();
    void home_arrival();
    void cutting_sequence();
    const board::PawnInfo* info_;
};

// The designed class names, for code that names a pawn by its class.
using playermovered = PawnMove;
using playermovered2 = PawnMove;
using playermovered3 = PawnMove;
using playermovered4 = PawnMove;
using playermovegreen = PawnMove;
using playermovegreen2 = PawnMove;
using playermovegreen3 = PawnMove;
using playermovegreen4 = PawnMove;
using playermoveyellow = PawnMove;
using playermoveyellow2 = PawnMove;
using playermoveyellow3 = PawnMove;
using playermoveyellow4 = PawnMove;
using playermoveblue = PawnMove;
using playermoveblue2 = PawnMove;
using playermoveblue3 = PawnMove;
using playermoveblue4 = PawnMove;
