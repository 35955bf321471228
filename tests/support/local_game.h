#pragma once
// The one local-game fixture of the test suites: the real game scene (scene 1,
// or the online board of scene 2) on a fresh headless engine, set up from a
// line-up such as "red:person green:computer", with helpers that put the
// board in the state a case needs. Each suite's local_game.h names its parts
// the way its cases read them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/board/PawnMove.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/checkartificialintelligence.h"
#include "rules/colours.h"
#include "game/board/movement.h"
#include "game/board/playerturn.h"
#include "platform/services/device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/services/store.h"
#include "game/results/wincondition.h"
#include "scenes/game/wire_results.h"
#include "scenes/game/local_game_scene.h"

namespace testsupport {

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
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

private:
    std::filesystem::path dir_;
};

struct GameOptions {
    bool reverse_start_order = false;
    bool online = false;
    int selected = 0;  // online: the local colour number
    std::vector<std::string> leave_out;
    std::uint64_t seed = 7;
    // Keys written before the load, after the line-up's.
    std::map<std::string, int> keys;
    // Also a scene 0 (an empty menu) for cases that leave the game.
    bool menu_scene = false;
};

inline platform::EngineOptions engine_options(const GameOptions& o) {
    platform::EngineOptions e;
    e.seed = o.seed;
    e.reverse_start_order = o.reverse_start_order;
    return e;
}

// Words of a line-up: "colour:person" or "colour:computer" ("bot" and
// "human" also read).
class GameScene {
public:
    GameScene(const std::string& lineup, GameOptions options, std::function<void(platform::Store&)> before_load = {})
        : options_(std::move(options)), engine(engine_options(options_)) {
        platform::EventLog::instance().set_echo(false);
        platform::EventLog::instance().clear();
        auto& st = engine.store();
        std::istringstream in(lineup);
        for (std::string seat; in >> seat;) {
            auto colon = seat.find(':');
            std::string colour = seat.substr(0, colon), who = seat.substr(colon + 1);
            const bool computer = who == "computer" || who == "bot";
            st.set_int(colour + "_is_present", 1);
            st.set_int(colour + "_is_human", computer ? 0 : 1);
            st.set_int(colour + "_is_bot", computer ? 1 : 0);
        }
        if (options_.online) {
            st.set_int("isonline", 1);
            st.set_int("selected", options_.selected);
        }
        for (auto& [k, v] : options_.keys) st.set_int(k, v);
        if (before_load) before_load(st);
        const int index = options_.online ? scenes::kOnlineGameScene : scenes::kLocalGameScene;
        engine.register_scene(index, [this](platform::Engine& e) {
            scenes::GameSceneOptions so;
            so.online = options_.online;
            so.leave_out = options_.leave_out;
            scene = scenes::build_game_scene(e, so);
            results::wire_results(e, scene);
            check_game_scene(scene);
        });
        if (options_.menu_scene) engine.register_scene(0, [](platform::Engine& e) { e.create("menu scene"); });
        engine.load_scene_now(index);
    }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    GameOptions options_;
    platform::Engine engine;
    scenes::LocalGameScene scene;

    PawnMove& pawn_of(board::Seat s, int k) const { return *scene.pawns[board::seat_index(s)][k - 1]; }
    // A pawn by its object name ("red1"); fails the case when there is none.
    PawnMove* pawn_named(const std::string& name) const {
        for (auto& row : scene.pawns)
            for (PawnMove* p : row)
                if (p && p->info().object_name == name) return p;
        ADD_FAILURE() << "no pawn " << name;
        return nullptr;
    }
    platform::Vec3 square(board::Seat s, int index) const {
        return scene.m->table(s)[static_cast<std::size_t>(index)];
    }

    // Puts a pawn on path index `index` as if it had come there (56: home,
    // recorded as such; below 0: back in its yard).
    void put(PawnMove& p, int index) {
        if (index < 0) {
            p.i = 0;
            p.released = p.on_board = p.out = false;
            p.object().set_local_position(p.yard_slot[0]);
            return;
        }
        p.i = index;
        p.released = p.on_board = true;
        p.out = index < board::kHomeIndex;
        p.finished = index == board::kHomeIndex;
        p.object().set_local_position(square(p.seat(), index));
        if (index == board::kHomeIndex) scene.wc->pawn_home(p.seat(), p.number()) = true;
    }

    void queue_die(std::vector<int> values) { engine.random().queue(1, 6, std::move(values)); }

    // The colour of `s` gets the turn through the turn order, as a hand-over would.
    void give_turn(board::Seat s) {
        int slot = board::seat_index(s);
        scene.sh->p += ((slot - scene.sh->p % 4) + 4) % 4;
        scene.sh->number = 0;
        scene.pt->turn(0);
    }

    // A person's roll of `value`: queued, then the die tapped.
    void roll(int value) {
        engine.random().queue(1, 6, {value});
        platform::GameObject* die = engine.find("dice");
        ASSERT_NE(die, nullptr);
        ASSERT_TRUE(engine.tap(*die)) << "the die did not take the tap";
    }

    bool tap(const std::string& name) {
        platform::GameObject* o = engine.find_any(name);
        return o && engine.tap(*o);
    }
    void frames(int n) {
        for (int f = 0; f < n; ++f) engine.step();
    }
    bool active(const std::string& name) const {
        platform::GameObject* o = engine.find_any(name);
        return o && o->active_self();
    }

    int count_log(platform::LogKind kind, const std::string& text = "") const {
        int n = 0;
        for (auto& e : platform::EventLog::instance().snapshot())
            if (e.kind == kind && (text.empty() || e.text.find(text) != std::string::npos)) ++n;
        return n;
    }
    bool log_has(const std::string& text) const {
        for (auto& e : platform::EventLog::instance().snapshot())
            if (e.text.find(text) != std::string::npos) return true;
        return false;
    }
    // The recorded plays of one clip ("clip @object" lines).
    std::vector<std::string> sounds(const std::string& clip) const {
        std::vector<std::string> out;
        for (auto& e : platform::EventLog::instance().snapshot())
            if (e.kind == platform::LogKind::sound && e.text.rfind(clip + " @", 0) == 0) out.push_back(e.text);
        return out;
    }
};

}  // namespace testsupport
