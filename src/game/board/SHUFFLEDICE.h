#pragma once
// The die of both game scenes: the roll and its rules, the six counter, and
// the decision after a roll.
#include <array>
#include <string>

#include "rules/colours.h"
#include "platform/media/audio.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class movement;
class playerturn;
class checkartificialintelligence;
class ludoserver;
class wincondition;
class PawnMove;
class ArtificialIntelligence;

class SHUFFLEDICE : public platform::ComponentOf<SHUFFLEDICE> {
public:
    LUDO_COMPONENT(SHUFFLEDICE);

    platform::Ref<platform::Button> dice;
    // The face sprites of 1..6, drawn on the die button's image.
    std::string one = "dice_1", two = "dice_2", three = "dice_3", four = "dice_4", five = "dice_5", six = "dice_6";
    int t1 = 0;
    int p = 0;       // the turn slot; only grows
    int number = 0;  // 1..6 rolled, 10 after a six was taken, 0 consumed
    platform::Ref<movement> m;
    platform::Ref<platform::GameObject> animateddice;
    platform::Ref<PawnMove> pr1, pr2, pr3, pr4, pg1, pg2, pg3, pg4, py1, py2, py3, py4, pb1, pb2, pb3, pb4;
    // "red1haschance" .. "blue4haschance", indexed [seat][pawn number - 1].
    std::array<std::array<bool, 4>, 4> haschance{};
    platform::Ref<playerturn> pt;
    platform::Ref<platform::Button> green1, green2, green3, green4, yellow1, yellow2, yellow3, yellow4, blue1, blue2,
        blue3, blue4, red1, red2, red3, red4;
    platform::Ref<ludoserver> ld;
    platform::Ref<checkartificialintelligence> artificialintelligencecheckscript;
    platform::Ref<wincondition> wc;
    platform::Ref<SHUFFLEDICE> sh;
    platform::Ref<platform::AudioSource> diceSound;
    platform::Ref<platform::AudioSource> Six_nofic_diceSound;
    platform::Ref<ArtificialIntelligence> ai;
    int Rand_rangeForSix = 1;
    int round = 0;

    // isItMyPlayer: 2 a tap in the local game, 1 a tap in the online game, 0 code.
    void click(int isItMyPlayer);
    platform::Sequence clicked();
    platform::Sequence getnum(int isItMyPlayer);
    void getnumbereddd();
    void check_SixTriplicate(int dicenum);
    void waitchange();

    bool has_chance(board::Seat seat, int number) const { return haschance[board::seat_index(seat)][number - 1]; }
    PawnMove* pawn(board::Seat seat, int number) const;
    // True from a click until the value is known.
    bool rolling() const { return rolling_; }
    // A roll of 1..6 is waiting for the colour to move.
    bool roll_waiting() const { return number >= 1 && number <= 6 && !rolling_; }
    // False once the game is over or the scene check blocked the game.
    bool in_play() const;
    int rolls() const { return rolls_; }
    // Online: the last roll started was the local player's own tap.
    bool own_roll() const { return own_roll_; }

    std::vector<std::string> missing_references() const;
    void describe(platform::Fields& f) const override;

protected:
    void start() override;

private:
    int roll_value(int isItMyPlayer, bool& relayed_ok);
    void show_face(int value);
    void count_sixes(int value);
    bool online_scene() const;
    bool local_players_turn() const;
    bool rolling_ = false;
    int rolls_ = 0;
    // Online: the roll under way is the local player's own, and the relayed
    // value it lands on otherwise; both fixed when the roll starts.
    bool own_roll_ = false;
    int relayed_value_ = 0;
};
