// The recorded driver scripts replay exactly: every tap lands while the die
// or the pawn accepts it, so the hand-overs and timings are the game's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/tools/driver.h"
#include "game/board/PawnMove.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/movement.h"
#include "game/board/playerturn.h"
#include "platform/core/log.h"
#include "game/results/wincondition.h"

namespace {

using nlohmann::json;

// Pairs each command with its parsed answer. Blank lines and comments answer nothing and are left
// out, so an index into the result counts answered commands, not lines of the script.
std::vector<std::pair<std::string, json>> replay(app::Driver& d, std::istream& in) {
    std::vector<std::pair<std::string, json>> answers;
    for (std::string line; std::getline(in, line);) {
        std::string answer = d.execute(line);
        if (answer.empty()) continue;
        answers.emplace_back(line, json::parse(answer));
    }
    return answers;
}

TEST(DriverScript, ALocalGameBetweenPeoplePlaysToThePodium) {
    platform::EventLog::instance().set_echo(false);
    std::ifstream in(std::string(LUDO_SOURCE_DIR) + "/tests/app/tools/local_game_people.txt");
    ASSERT_TRUE(in) << "script missing";
    app::Driver d;
    auto answers = replay(d, in);
    int die_taps = 0, pawn_taps = 0;
    for (auto& [line, answer] : answers) {
        ASSERT_FALSE(answer.contains("error")) << line << " -> " << answer.dump();
        if (line.rfind("tap ", 0) == 0) {
            // A refused tap is not an error answer, only one without a true "button", so timing
            // that has drifted from the recording shows up here.
            EXPECT_TRUE(answer.value("button", false)) << line << " was refused at " << d.engine().time();
            (line == "tap dice" ? die_taps : pawn_taps)++;
        }
    }
    EXPECT_GT(die_taps, 50);
    EXPECT_GT(pawn_taps, 10);
    // The first hand-over: red's turn, the die on red's anchor, the board facing green.
    auto first_answer = [&](const std::string& line) -> const json& {
        for (auto& a : answers)
            if (a.first == line) return a.second;
        // The lambda returns a reference, so the fallback must outlive the call.
        static const json none;
        return none;
    };
    const json& first = first_answer("inspect dice");
    EXPECT_EQ(first["components"]["playerturn"]["player"], 1);
    EXPECT_EQ(first["components"]["playerturn"]["handovers"], 1);
    EXPECT_EQ(first["components"]["SHUFFLEDICE"]["p"], 0);
    EXPECT_EQ(first_answer("obj dice")["position"], json::array({-434.0, 783.0, 0.0}));
    EXPECT_EQ(first_answer("obj dice")["interactable"], true);
    // The end: one colour home, the game-over panel up, the die gone.
    const json& over = answers[answers.size() - 2].second;
    EXPECT_EQ(over["active"], true);
    EXPECT_EQ(over["name"], "gameover");
    // The recorder ends each script with "inspect game", "obj gameover" and "store", so from the
    // back the store is last, the panel second and the game third. A command added at the end
    // shifts these positions.
    const json& game = answers[answers.size() - 3].second["components"];
    EXPECT_EQ(game["wincondition"]["won"], 1);
    EXPECT_EQ(d.execute("obj dice").find("error") != std::string::npos, true);
}

TEST(DriverScript, ASinglePersonAgainstComputersSeesTheTurnedBoard) {
    platform::EventLog::instance().set_echo(false);
    std::istringstream in(R"(
set-int red_is_present 1
set-int red_is_human 1
set-int green_is_present 1
set-int green_is_bot 1
set-int yellow_is_present 1
set-int yellow_is_bot 1
set-int blue_is_present 1
set-int blue_is_bot 1
load 1
inspect game
obj board
obj dice
obj bluepanel
inspect red1
)");
    app::Driver d;
    auto answers = replay(d, in);
    // Eight set-int lines, the load and five queries make 14, as the blank first line of the raw
    // string answers nothing. The queries are therefore answers 9 to 13.
    ASSERT_EQ(answers.size(), 14u);
    const json& cai = answers[9].second["components"]["checkartificialintelligence"];
    EXPECT_EQ(cai["facing"], "red");
    EXPECT_EQ(cai["greenisbot"], true);
    EXPECT_EQ(answers[10].second["rotation"], json::array({0.0, 0.0, 90.0}));
    // The same x as in the game between people, where the die starts at y 783 and not -1155.
    EXPECT_EQ(answers[11].second["position"], json::array({-434.0, -1155.0, 0.0}));
    EXPECT_EQ(answers[12].second["position"], json::array({-510.0, 978.0, 0.0}));
    const json& red1 = answers[13].second["components"]["playermovered"];
    EXPECT_FLOAT_EQ(red1["red1pos"][0][0].get<float>(), -541.1f);
    EXPECT_EQ(red1["i"], 0);
}

// Records local_game_people.txt again after a deliberate change of the game's
// timing or rules: --gtest_also_run_disabled_tests --gtest_filter=*Record*.
// It plays through the driver itself, so every line it writes replays exactly.
TEST(DriverScript, DISABLED_RecordALocalGameBetweenPeople) {
    platform::EventLog::instance().set_echo(false);
    app::Driver d;
    std::vector<std::string> lines;
    // Notes the line and plays it at once, so the script and the game being recorded stay in step.
    auto cmd = [&](const std::string& l) {
        lines.push_back(l);
        std::string a = d.execute(l);
        EXPECT_EQ(a.find("error"), std::string::npos) << l << " -> " << a;
    };
    cmd("# A local game between two people, red and green, from the first roll to the podium.");
    cmd("# Each roll is queued before the die is tapped; a tap on a pawn comes only when it may move.");
    cmd("seed 5");
    cmd("random 10 14 12 12 12 12 12 12 12 12 12 12 12 12 12 12 12 12");
    for (auto l : {"set-int red_is_present 1", "set-int red_is_human 1", "set-int red_is_bot 0",
                   "set-int green_is_present 1", "set-int green_is_human 1", "set-int green_is_bot 0",
                   "set-int Sound 1", "set-int Vibrate 1"})
        cmd(l);
    cmd("load 1");
    cmd("inspect dice");
    cmd("obj dice");
    auto& e = d.engine();
    auto* sh = e.find_any("dice")->get<SHUFFLEDICE>();
    auto* m = e.find_any("game")->get<movement>();
    auto* wc = e.find_any("game")->get<wincondition>();
    // Chooses the rolls apart from the game's own generator. The fixed seed gives the same rolls
    // at every recording with the same standard library.
    std::mt19937 rng(11);
    int frames = 0;
    // The frames stepped here are given back to the script as one "run", which the replay steps itself.
    auto rewind_into_script = [&] {
        if (frames == 0) return;
        char text[64];
        // Ten significant digits are enough to get the frame count back: 37 frames are written as
        // "run 0.6166666667", and times 60 that is 37 again.
        std::snprintf(text, sizeof text, "run %.10g", frames / 60.0);
        frames = 0;
        lines.push_back(text);
    };
    for (int rolls = 0; rolls < 2000 && !wc->game_is_over(); ++rolls) {
        // Looked up anew for every roll because the die is removed when the game ends; a pointer
        // kept from the start would then dangle.
        auto* die = e.find_any("dice") ? e.find_any("dice")->get<platform::Button>() : nullptr;
        if (!die) break;
        // Steps until the die accepts a tap, no pawn is moving and no roll is running, for at most
        // 600 frames, or 10 s of game time.
        for (int guard = 0; guard < 600 && !wc->game_is_over() &&
                            !(die->interactable && !m->move_in_progress() && !sh->rolling());
             ++guard) {
            e.step();
            ++frames;
        }
        if (wc->game_is_over()) break;
        // The waiting time has to be in the script before the tap it leads up to, or the replay
        // would tap too early.
        rewind_into_script();
        // Draws 1 to 10 and caps at 6, so 6, 7, 8, 9 and 10 all become a six: half of the rolls
        // are sixes, and 1 to 5 come up one time in ten each.
        int v = std::min(6, std::uniform_int_distribution<int>(1, 10)(rng));
        cmd("random 1 6 " + std::to_string(v));
        cmd("tap dice");
        cmd("run 0.55");
        // With no roll waiting for a choice, or a pawn already on its way, there is nothing to
        // tap, and the loop goes back to waiting for the die.
        if (wc->game_is_over() || !sh->roll_waiting() || m->move_in_progress()) continue;
        auto seat = *board::seat_from_number(sh->pt->player);
        PawnMove* best = nullptr;
        for (int k = 1; k <= 4; ++k) {
            PawnMove* p = sh->pawn(seat, k);
            if (!p->tap_allowed()) continue;
            // The first pawn that may move is the fallback. A pawn landing exactly on kHomeIndex
            // replaces it, and otherwise a released pawn further along does, unless the current
            // choice already reaches home. On a 4, a pawn at 20 beats one at 10, but one at
            // kHomeIndex - 4 beats both.
            bool reaches_home = p->released && p->i + sh->number == board::kHomeIndex;
            if (!best || reaches_home || (p->released && best->i < p->i && best->i + sh->number != board::kHomeIndex))
                best = p;
        }
        if (best) cmd(std::string("tap ") + best->info().object_name);
    }
    // Two more seconds of play after the last roll, counted and written as "run 2", so the closing
    // queries see the game after its ending has played out.
    for (int i = 0; i < 120; ++i, ++frames) e.step();
    rewind_into_script();
    cmd("inspect game");
    cmd("obj gameover");
    cmd("store");
    // Overwrites the script in the source tree that the people's game test replays.
    std::ofstream out(std::string(LUDO_SOURCE_DIR) + "/tests/app/tools/local_game_people.txt");
    for (auto& l : lines) out << l << "\n";
}

}  // namespace
