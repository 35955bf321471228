#pragma once
// Which colours play, which the computer plays, and every hand-over of the turn.
#include "rules/colours.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class movement;
class SHUFFLEDICE;
class checkartificialintelligence;
class ludoserver;
class wincondition;

class playerturn : public platform::ComponentOf<playerturn> {
public:
    LUDO_COMPONENT(playerturn);

    int player = 0;  // colour number with the turn, 1..4
    platform::Ref<platform::Button> dice;
    platform::Ref<platform::Button> blue1, blue2, blue3, blue4, green1, green2, green3, green4, yellow1, yellow2,
        yellow3, yellow4, red1, red2, red3, red4;
    platform::Ref<SHUFFLEDICE> sh;
    platform::Ref<ludoserver> ld;
    platform::Ref<movement> m;
    bool redisingame = false, greenisingame = false, yellowisingame = false, blueisingame = false;
    platform::Ref<checkartificialintelligence> artificialintelligencecheckscript;
    int green_is_human = 0, green_is_in_game = 0, red_is_human = 0, red_is_in_game = 0, yellow_is_human = 0,
        yellow_is_in_game = 0, blue_is_human = 0, blue_is_in_game = 0, green_is_bot = 0, red_is_bot = 0,
        yellow_is_bot = 0, blue_is_bot = 0;
    platform::Ref<wincondition> wc;
    int onlineturn = 0;

    // The set-up read; the online client runs it again when a colour leaves.
    void setup_read();
    void turn(int num);
    void Onlineturn(int turn, int num);
    void OnlineOtherPlayersDeactivate();

    bool& isingame(board::Seat seat);
    bool isingame(board::Seat seat) const;
    platform::Button* pawn_button(board::Seat seat, int number) const;
    // Hand-overs so far (turn and Onlineturn calls that gave the turn to a colour).
    int handovers() const { return handovers_; }

    std::vector<std::string> missing_references() const;
    void describe(platform::Fields& f) const override;

protected:
    void awake() override;
    void start() override;

private:
    bool finished(board::Seat seat) const;
    bool is_bot(board::Seat seat) const;
    void give_turn(board::Seat seat, int num, bool online);
    void hide_absent_pawns();
    int handovers_ = 0;
};
