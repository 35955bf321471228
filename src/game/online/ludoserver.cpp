#include "game/online/ludoserver.h"

#include <cmath>

#include "game/board/movement.h"
#include "game/board/playerturn.h"
#include "game/board/SHUFFLEDICE.h"
#include "platform/core/log.h"
#include "platform/services/store.h"
#include "game/results/wincondition.h"

namespace {
std::string text(bool b) { return b ? "True" : "False"; }
}  // namespace

int ludoserver::local_seat_code() {
    int selected = platform::store().get_int("selected");
    return selected >= 2 && selected <= 4 ? selected - 1 : 0;
}

void ludoserver::awake() { isDiceInteractable = 0; }

void ludoserver::emit(const std::string& event, std::map<std::string, std::string> fields) {
    std::string line = "emit " + event;
    for (auto& [k, v] : fields) line += " " + k + "=" + v;
    platform::log_info(line);
    sent.push_back({event, std::move(fields)});
}

void ludoserver::diceclick(int diceNumber) {
    std::map<std::string, std::string> f{{"diceNumber", std::to_string(diceNumber)},
                                         {"roomName", roomName},
                                         {"color", std::to_string(local_seat_code())}};
    int turn = pt ? pt->onlineturn : -1;
    if (auto seat = board::seat_from_code(turn); seat && m) {
        bool any = false;
        for (int k = 1; k <= 4; ++k)
            if (auto* b = m->button(*seat, k)) any = any || b->interactable;
        f["turn_change"] = any ? "0" : "1";
    }
    emit("shuffledicetrigger", std::move(f));
}

void ludoserver::CoinMove(int CoinName, int coincurrentpos, int coinexpectedpos) {
    emit("moving_coin", {{"roomName", roomName},
                         {"coin_no", std::to_string(CoinName)},
                         {"current_position", std::to_string(coincurrentpos)},
                         {"final_position", std::to_string(coinexpectedpos)},
                         {"color", std::to_string(local_seat_code())}});
}

void ludoserver::CoinCutting(int CoinName, int coin_num) {
    if (!isDiceClickedMe) return;
    emit("crossing", {{"roomName", roomName},
                      {"cut_id", std::to_string(CoinName)},
                      {"coin_no", std::to_string(coin_num)},
                      {"color", std::to_string(local_seat_code())}});
}

void ludoserver::turnchanged(bool cut, int ludoservernumber_arg, bool win) {
    ++turnchanged_calls;
    bool all_home = false;
    if (win && wc && pt) {
        const wincondition& w = *wc;
        switch (pt->onlineturn) {
            case 0: all_home = w.r1win && w.r2win && w.r3win && w.r4win; break;
            case 1: all_home = w.g1win && w.g2win && w.g3win && w.g4win; break;
            case 2: all_home = w.y1win && w.y2win && w.y3win && w.y4win; break;
            case 3: all_home = w.b1win && w.b2win && w.b3win && w.b4win; break;
            default: break;
        }
        if (all_home) emit("Final_winner", {{"roomName", roomName}, {"color", std::to_string(local_seat_code())}});
    }
    if (all_home || !isDiceClickedMe) return;
    int number = sh ? sh->number : 0;
    if (cut || win || number > 5 || isDiceNumSix) {
        isDiceInteractable = 0;
        return;
    }
    isDiceClickedMe = false;
    emit("turn_change", {{"isDiceNumSix", text(isDiceNumSix)},
                         {"roomName", roomName},
                         {"color", std::to_string(local_seat_code())},
                         {"number", std::to_string(number)},
                         {"ld_number", std::to_string(ludoservernumber_arg)},
                         {"win", text(win)},
                         {"cut", text(cut)}});
    isDiceInteractable = 1;
    isDiceNumSix = false;
}

void ludoserver::describe(platform::Fields& f) const {
    f("isDiceInteractable", isDiceInteractable)("isDiceClickedMe", isDiceClickedMe)("isDiceNumSix", isDiceNumSix);
    f("SavediceNum", SavediceNum)("ludoservernumber", ludoservernumber)("ONLINETURN", ONLINETURN);
    f("sent", static_cast<int>(sent.size()));
}

void OnlineGiftCollection::collcetgiftAmount(platform::GameObject& gm) {
    platform::GameObject* g = gift.get();
    if (!g || !g->active_in_hierarchy()) return;
    // Whole numbers with halves to even, as the server's positions are compared.
    auto whole = [](float v) { return std::nearbyint(v); };
    const auto& a = gm.local_position();
    const auto& b = g->local_position();
    if (whole(a.x) != whole(b.x) || whole(a.y) != whole(b.y)) return;
    g->set_active(false);
    static const char* kColours[4] = {"red", "green", "yellow", "blue"};
    int selected = platform::store().get_int("selected");
    if (selected >= 1 && selected <= 4 && gm.name().rfind(kColours[selected - 1], 0) == 0)
        if (auto* p = collectpopup.get()) p->set_active(true);
}

void OnlineGiftCollection::describe(platform::Fields& f) const { f("gift", gift); }
