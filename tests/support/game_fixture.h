#pragma once
// The one game fixture of the test suites: the real game scene (scene 1, or
// the online board of scene 2) on a fresh headless engine, set up from a
// line-up such as "red:person green:computer", with helpers that put the
// board in the state a case needs and read it back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ai/ArtificialIntelligence.h"
#include "game/board/PawnMove.h"
#include "game/board/PawnMovementScript.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/checkartificialintelligence.h"
#include "game/board/checkartificialintelligenceinlocal.h"
#include "game/board/movement.h"
#include "game/board/playerturn.h"
#include "game/online/SocketIOComponent.h"
#include "game/online/ludoserver.h"
#include "game/results/PlayerCuttingScript.h"
#include "game/results/wincondition.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/services/device.h"
#include "platform/services/net_probe.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "rules/colours.h"
#include "rules/online_servers.h"
#include "scenes/game/local_game_scene.h"
#include "scenes/game/wire_results.h"
#include "scenes/online_game/online_game_scene.h"
#include "support/free_port.h"

namespace testsupport {

using board::Seat;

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
    // The results' files and web calls kept in a sandbox (it is in place
    // before the engine exists).
    bool sandbox = false;
    // The die gives only what a case queues: no forced six in the middle of a
    // scenario. The game then runs one frame before the case starts.
    bool scripted_dice = false;
};

// The results cases' game: sandboxed, seed 1, a menu to leave to, scripted dice.
inline GameOptions results_game(std::map<std::string, int> keys = {{"Sound", 1}}, bool reverse_start_order = false) {
    GameOptions o;
    o.seed = 1;
    o.reverse_start_order = reverse_start_order;
    o.keys = std::move(keys);
    o.menu_scene = true;
    o.sandbox = true;
    o.scripted_dice = true;
    return o;
}

// The online board seen from the phone of colour number `selected`.
inline GameOptions online_game(int selected) {
    GameOptions o;
    o.online = true;
    o.selected = selected;
    return o;
}

inline platform::EngineOptions engine_options(const GameOptions& o) {
    platform::EngineOptions e;
    e.seed = o.seed;
    e.reverse_start_order = o.reverse_start_order;
    return e;
}

// Words of a line-up: "colour:person" or "colour:computer" ("bot" and
// "human" also read).
class LocalGame {
public:
    explicit LocalGame(const std::string& lineup, GameOptions options = {},
                       std::function<void(platform::Store&)> before_load = {})
        : options_(std::move(options)),
          sandbox_(options_.sandbox ? std::make_unique<Sandbox>() : nullptr),
          engine(engine_options(options_)) {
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
        m = scene.m;
        sh = scene.sh;
        pt = scene.pt;
        cai = scene.cai;
        wc = scene.wc;
        cutting = scene.cutting;
        ai = scene.ai;
        ld = scene.ld;
        if (options_.scripted_dice) {
            sh->Rand_rangeForSix = 1000000;
            engine.step();
        }
    }
    LocalGame(const LocalGame&) = delete;
    LocalGame& operator=(const LocalGame&) = delete;

    GameOptions options_;

private:
    std::unique_ptr<Sandbox> sandbox_;

public:
    platform::Engine engine;
    scenes::LocalGameScene scene;
    // The scene's parts (a case may point one at another copy it finds).
    movement* m = nullptr;
    SHUFFLEDICE* sh = nullptr;
    playerturn* pt = nullptr;
    checkartificialintelligence* cai = nullptr;
    wincondition* wc = nullptr;
    PlayerCuttingScript* cutting = nullptr;
    ArtificialIntelligence* ai = nullptr;
    ludoserver* ld = nullptr;  // online only

    platform::Store& store() { return engine.store(); }

    // The one component of a type in the scene; fails the case when there are
    // none or several.
    template <class T>
    T* only() {
        auto all = engine.find_components<T>();
        EXPECT_EQ(all.size(), 1u) << T::kTypeName;
        return all.empty() ? nullptr : all.front();
    }

    // ---- pawns
    PawnMove* pawn(Seat s, int k) const { return m->pawn(s, k); }
    // A pawn by its object name ("red1"); stops the case when there is none.
    PawnMove* pawn(const std::string& name) const {
        for (auto& row : scene.pawns)
            for (PawnMove* p : row)
                if (p && p->info().object_name == name) return p;
        throw std::runtime_error("no pawn " + name);
    }
    platform::GameObject& object(Seat s, int k) const { return pawn(s, k)->object(); }
    platform::Button& button(const std::string& name) const { return *pawn(name)->own_button(); }
    bool highlighted(const std::string& name) const { return pawn(name)->object().child(0)->active_self(); }
    bool tappable(const std::string& name) const { return button(name).interactable; }
    platform::Button& die_button() const { return *scene.dice->get<platform::Button>(); }
    platform::Vec3 square(Seat s, int index) const { return m->table(s)[static_cast<std::size_t>(index)]; }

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
        if (index == board::kHomeIndex) wc->pawn_home(p.seat(), p.number()) = true;
    }
    LocalGame& place(Seat s, int k, int index) {
        put(*pawn(s, k), index);
        return *this;
    }
    LocalGame& place(const std::string& name, int index) {
        put(*pawn(name), index);
        return *this;
    }

    // ---- the die and the turn
    LocalGame& queue_die(std::vector<int> values) {
        engine.random().queue(1, 6, std::move(values));
        return *this;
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

    // ---- time and taps
    LocalGame& run(double seconds) {
        engine.run_for(seconds);
        return *this;
    }
    void frames(int n) {
        for (int f = 0; f < n; ++f) engine.step();
    }
    // Steps until a roll has produced its value; that frame ran the post-roll step.
    void run_until_rolled() {
        const int before = sh->rolls();
        for (int f = 0; f < 600; ++f) {
            engine.step();
            if (sh->rolls() > before && !sh->rolling()) return;
        }
        ADD_FAILURE() << "no roll within 10 s";
    }
    bool tap(const std::string& name) {
        platform::GameObject* o = engine.find_any(name);
        return o && engine.tap(*o);
    }
    bool active(const std::string& name) const {
        platform::GameObject* o = engine.find_any(name);
        return o && o->active_self();
    }

    // ---- the log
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

// How a case gets its game: `start` makes one, in place of the last (an
// engine goes before the next one comes).
class GameFixture : public ::testing::Test {
protected:
    LocalGame& start(const std::string& lineup, GameOptions options = {},
                     std::function<void(platform::Store&)> before_load = {}) {
        game_.reset();
        game_ = std::make_unique<LocalGame>(lineup, std::move(options), std::move(before_load));
        return *game_;
    }
    void TearDown() override { game_.reset(); }

    std::unique_ptr<LocalGame> game_;
};

// Scene 2 as the lobby hands it over: the stake, room size and colour in the
// store, the real builder with its socket, and a plain scene 0 for the way
// back. The game server's ports point at a free port where nothing listens,
// so no server answers unless a case brings one; `probe_url` empty makes the
// network probe report "not connected" at once.
struct OnlineTableOptions {
    int stake = 500;
    int size = 2;
    int selected = 1;
    std::string probe_url;
    std::map<std::string, int> keys;  // written after the hand-over's keys
    std::optional<int> port_offset;   // a game server's, instead of the free port
};

class OnlineTable {
public:
    explicit OnlineTable(OnlineTableOptions options = {}, std::function<void(platform::Store&)> before_load = {}) {
        platform::Settings::set("probe_url", options.probe_url);
        // A probe an earlier table left in flight would hold this table's back.
        platform::NetProbe::instance().reset();
        const online::GameServer* server = online::game_server(options.size, options.stake);
        const int offset = options.port_offset ? *options.port_offset
                                               : free_port() - (server ? server->port : online::kFriendsChannelPort);
        platform::Settings::set("game_port_offset", std::to_string(offset));
        auto& st = engine.store();
        st.set_int("earned_coins", 2500);
        st.set_int("online_bet_amount", options.stake);
        st.set_int("online_number_of_players", options.size);
        st.set_int("selected", options.selected);
        st.set_int("isonline", 1);
        st.set_string("ownername", "Guest1234");
        st.set_int("avatarselectedis", 3);
        for (auto& [k, v] : options.keys) st.set_int(k, v);
        if (before_load) before_load(st);
        engine.register_scene(0, [](platform::Engine& e) { e.create("lobby"); });
        engine.register_scene(scenes::kOnlineGameScene, scenes::build_online_game_scene);
        engine.load_scene_now(scenes::kOnlineGameScene);
        refresh();
    }
    OnlineTable(const OnlineTable&) = delete;
    OnlineTable& operator=(const OnlineTable&) = delete;

private:
    Sandbox sandbox_;

public:
    platform::Engine engine;
    ludoserver* ld = nullptr;
    SocketIOComponent* socket = nullptr;

    // The scene's controller and socket, or nullptr once the scene is gone.
    void refresh() {
        platform::GameObject* game = engine.find_any("game");
        platform::GameObject* holder = engine.find_any("SocketIO");
        ld = game ? game->get<ludoserver>() : nullptr;
        socket = holder ? holder->get<SocketIOComponent>() : nullptr;
    }
    OnlineTable& run(double seconds) {
        engine.run_for(seconds);
        refresh();
        return *this;
    }
    OnlineTable& receive(const std::string& name, const std::string& payload = "") {
        if (ld) ld->receive(name, payload);
        return *this;
    }
    // The server's table reply of a full room of two: red "Rita" (avatar 1)
    // and blue "Bert" (avatar 2) in room `room_id`.
    OnlineTable& seat_red_and_blue(const std::string& room_id) {
        nlohmann::ordered_json r;
        r["room_id"] = room_id;
        for (int c = 0; c < 4; ++c) r["player" + std::to_string(c)] = c == 0 || c == 3 ? "1" : "0";
        r["players_count"] = "2";
        r["player_name0"] = "Rita";
        r["player_avathar0"] = "1";
        r["player_name3"] = "Bert";
        r["player_avathar3"] = "2";
        return receive("joined_game", nlohmann::ordered_json{{"reply", r}}.dump());
    }
    bool in_lobby() const { return engine.active_scene() == 0; }
    bool active(const std::string& name) const {
        platform::GameObject* o = engine.find_any(name);
        return o && o->active_self();
    }
    std::vector<std::string> sent_events() const {
        std::vector<std::string> out;
        if (ld)
            for (const auto& s : ld->sent) out.push_back(s.event);
        return out;
    }
    platform::Store& store() { return engine.store(); }
};

}  // namespace testsupport

