#pragma once
// The online game controller, as far as the board and turn engine and the
// game results meet it: its fields and the reports they send. The game server
// connection comes with online play; until then every report is recorded in
// `sent` (and logged) instead of going out.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class movement;
class playerturn;
class SHUFFLEDICE;
class wincondition;

class ludoserver : public platform::ComponentOf<ludoserver> {
public:
    LUDO_COMPONENT(ludoserver);

    // The die lock: non-zero means the die does not roll. Kept across scene loads.
    static inline int isDiceInteractable = 0;
    bool isDiceClickedMe = false;
    // The move just made used a six. Kept across scene loads.
    static inline bool isDiceNumSix = false;
    std::vector<int> SavediceNum;
    int ludoservernumber = 0;
    int ONLINETURN = 0;
    std::string redNameString, greenNameString, yellowNameString, blueNameString;
    std::string red_fbId, green_fbId, yellow_fbId, blue_fbId;
    std::array<platform::Ref<platform::Image>, 4> fb_img;
    std::string roomName;

    platform::Ref<movement> m;
    platform::Ref<playerturn> pt;
    platform::Ref<SHUFFLEDICE> sh;
    platform::Ref<wincondition> wc;

    void diceclick(int diceNumber);
    void CoinMove(int CoinName, int coincurrentpos, int coinexpectedpos);
    void CoinCutting(int CoinName, int coin_num);
    void turnchanged(bool cut, int ludoservernumber_arg, bool win);

    struct Sent {
        std::string event;
        std::map<std::string, std::string> fields;
    };
    std::vector<Sent> sent;
    int turnchanged_calls = 0;

    // The local seat code from "selected": 2 gives 1, 3 gives 2, 4 gives 3, anything else 0.
    static int local_seat_code();

    void describe(platform::Fields& f) const override;

protected:
    void awake() override;

private:
    void emit(const std::string& event, std::map<std::string, std::string> fields);
};

// The online board gift: a pawn ending its move on it takes it.
class OnlineGiftCollection : public platform::ComponentOf<OnlineGiftCollection> {
public:
    LUDO_COMPONENT(OnlineGiftCollection);

    platform::Ref<platform::GameObject> gift;
    platform::Ref<platform::GameObject> collectpopup;

    void collcetgiftAmount(platform::GameObject& gm);

    void describe(platform::Fields& f) const override;
};
