#pragma once
// A local game scene (scene 1) on the headless engine, with helpers that set
// the state a scenario needs: pawns placed by path index, the turn given to a
// colour, the next die value queued.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/PawnMove.h"
#include "board/SHUFFLEDICE.h"
#include "board/checkartificialintelligence.h"
#include "board/colours.h"
#include "board/movement.h"
#include "board/playerturn.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "results/PlayerCuttingScript.h"
#include "results/wincondition.h"
#include "scenes/local_game_scene.h"

namespace testgame {

using board::Seat;

inline Seat seat_named(const std::string& name) {
    for (const auto& c : board::kColours)
        if (name == c.name) return c.seat;
    ADD_FAILURE() << "no colour " << name;
    return Seat::red;
}

// Points the results' side effects away from the player's own folders and
// from any real web service, for the life of a test.
class Sandbox {
public:
    Sandbox() {
        dir_ = std::filesystem::temp_directory_path() / ("ludo_results_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        platform::Device::instance().set_data_dir(dir_.string());
        platform::Settings::set("web_base", "http://127.0.0.1:1");
        platform::EventLog::instance().set_echo(false);
        platform::EventLog::instance().clear();
    }
    ~Sandbox() {
        platform::Settings::reset();
        platform::Device::instance().set_data_dir("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

struct LocalGame {
    Sandbox sandbox;
    platform::Engine engine;
    wincondition* wc = nullptr;
    PlayerCuttingScript* cutting = nullptr;
    movement* m = nullptr;
    SHUFFLEDICE* sh = nullptr;
    playerturn* pt = nullptr;

    // `lineup`: "red:person green:computer ...": the colours present and who plays them.
    explicit LocalGame(const std::string& lineup, const std::map<std::string, int>& keys = {{"Sound", 1}},
                       bool reverse_start_order = false)
        : engine(options(reverse_start_order)) {
        auto& st = engine.store();
        std::istringstream in(lineup);
        for (std::string word; in >> word;) {
            auto colon = word.find(':');
            std::string colour = word.substr(0, colon);
            bool computer = word.substr(colon + 1) == "computer";
            st.set_int(colour + "_is_present", 1);
            st.set_int(colour + "_is_human", computer ? 0 : 1);
            st.set_int(colour + "_is_bot", computer ? 1 : 0);
        }
        for (auto& [k, v] : keys) st.set_int(k, v);
        engine.register_scene(scenes::kLocalGameScene, scenes::build_local_game_scene);
        engine.register_scene(0, [](platform::Engine& e) { e.create("menu scene"); });
        engine.load_scene_now(scenes::kLocalGameScene);
        platform::GameObject* game = engine.find("game");
        wc = game->get<wincondition>();
        cutting = game->get<PlayerCuttingScript>();
        m = game->get<movement>();
        sh = engine.find("dice")->get<SHUFFLEDICE>();
        pt = engine.find("dice")->get<playerturn>();
        // Scripted dice only: no forced six in the middle of a scenario.
        sh->Rand_rangeForSix = 1000000;
        engine.step();
    }

    static platform::EngineOptions options(bool reverse_start_order) {
        platform::EngineOptions o;
        o.reverse_start_order = reverse_start_order;
        return o;
    }

    PawnMove* pawn(Seat s, int k) const { return m->pawn(s, k); }
    platform::GameObject& object(Seat s, int k) const { return pawn(s, k)->object(); }
    platform::Vec3 square(Seat s, int index) const { return m->table(s)[static_cast<std::size_t>(index)]; }

    // A pawn out of its yard on path index `index` (56: home, recorded as such).
    void place(Seat s, int k, int index) {
        PawnMove* p = pawn(s, k);
        p->i = index;
        p->released = p->on_board = true;
        p->out = index < board::kHomeIndex;
        p->finished = index == board::kHomeIndex;
        p->object().set_local_position(square(s, index));
        if (index == board::kHomeIndex) wc->pawn_home(s, k) = true;
    }

    // The colour of `s` gets the turn through the turn order, as a hand-over would.
    void give_turn(Seat s) {
        int slot = board::seat_index(s);
        sh->p += ((slot - sh->p % 4) + 4) % 4;
        sh->number = 0;
        pt->turn(0);
    }

    // A person's roll of `value`: queued, then the die tapped.
    void roll(int value) {
        engine.random().queue(1, 6, {value});
        platform::GameObject* die = engine.find("dice");
        ASSERT_NE(die, nullptr);
        ASSERT_TRUE(engine.tap(*die)) << "the die did not take the tap";
    }

    void run(double seconds) { engine.run_for(seconds); }

    bool active(const std::string& name) const {
        platform::GameObject* o = engine.find_any(name);
        return o && o->active_self();
    }

    std::vector<std::string> sounds(const std::string& clip) const {
        std::vector<std::string> out;
        for (auto& e : platform::EventLog::instance().snapshot())
            if (e.kind == platform::LogKind::sound && e.text.rfind(clip + " @", 0) == 0) out.push_back(e.text);
        return out;
    }
};

}  // namespace testgame
