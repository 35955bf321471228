// The driver's `net` commands: the online scene's socket as the game itself
// sees it. Every answer is read off the socket component (what it sent, what
// it received, which handlers have run), so a script checks the game's own
// record of the conversation, not a second one kept beside it.
#include <cstddef>
#include <string>

#include "app/tools/driver.h"
#include "game/ai/ArtificialIntelligence.h"
#include "game/board/PawnMove.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/movement.h"
#include "game/board/playerturn.h"
#include "game/online/SocketIOComponent.h"
#include "game/social/ClientScript.h"
#include "game/online/ludoserver.h"
#include "game/results/wincondition.h"
#include "rules/move_choice.h"

namespace app {

using nlohmann::ordered_json;

namespace {

constexpr const char* kNetUsage =
    "usage: net state | net wait EVENT SECONDS | net sent EVENT | net received EVENT | net drop | net autoplay on|off";

ordered_json net_error(const std::string& text) { return ordered_json{{"error", text}}; }

}  // namespace

// The menu's friends channel keeps the simulated clock while it has nothing
// to carry (not open, or no one signed in to announce).
bool Driver::socket_open() const { return SocketIOComponent::live_count() > ClientScript::quiet_channels(); }

// The game-server socket: the component on "SocketIO", as the game finds it.
// A new component (the online scene loaded again) starts every cursor afresh:
// its records and counts start from nothing too.
SocketIOComponent* Driver::game_socket() {
    SocketIOComponent* socket = nullptr;
    if (platform::GameObject* holder = engine_->find_any("SocketIO")) socket = holder->get<SocketIOComponent>();
    // The menu's friends channel is not the game server's.
    if (socket && socket->friends_channel()) socket = nullptr;
    if (!socket)
        for (SocketIOComponent* s : engine_->find_components<SocketIOComponent>())
            if (!s->friends_channel()) {
                socket = s;
                break;
            }
    if (socket && net_.socket.get() != socket) net_ = NetCursors{socket, {}, {}, {}};
    return socket;
}

// The player a person would be, with no thought: the die when it may roll,
// then the pawn the computer's rule names (the first pawn that may move when
// the rule names none that may). Nothing while the board is busy, while
// relayed events wait for it, or off the local player's turn.
void Driver::autoplay_step() {
    const auto controllers = engine_->find_components<ludoserver>();
    if (controllers.empty()) return;
    ludoserver* l = controllers.front();
    SHUFFLEDICE* die = l->sh.get();
    playerturn* turn = l->pt.get();
    movement* board_model = l->m.get();
    if (!l->isGameStarted || l->leaving() || !die || !turn || !board_model) return;
    if (const wincondition* w = l->wc.get(); w && w->game_is_over()) return;
    if (!die->in_play() || !board_model->in_play() || l->board_busy() || l->held_count() > 0) return;
    const int own = ludoserver::local_seat_code();
    if (turn->onlineturn != own) return;
    const board::Seat seat = board::seat_at(own);
    if (die->roll_waiting()) {
        if (!die->own_roll()) return;
        int choice = 0;
        const auto ais = engine_->find_components<ArtificialIntelligence>();
        ai::Snapshot snapshot;
        if (!ais.empty() && ais.front()->snapshot(seat, die->number, snapshot)) choice = ai::choose_move(snapshot).pawn;
        PawnMove* pick = board_model->pawn(seat, choice);
        if (!pick || !pick->tap_allowed()) {
            pick = nullptr;
            for (int k = 1; k <= 4 && !pick; ++k)
                if (PawnMove* p = board_model->pawn(seat, k); p && p->tap_allowed()) pick = p;
        }
        if (pick)
            if (platform::Button* b = pick->own_button()) b->click();
        return;
    }
    if (die->number != 0 || ludoserver::isDiceInteractable != 0) return;
    if (platform::Button* b = die->dice.get(); b && b->interactable) b->click();
}

ordered_json Driver::net(const std::string& sub, const std::string& arg) {
    if (sub == "autoplay") {
        if (arg != "on" && arg != "off") return net_error(kNetUsage);
        autoplay_ = arg == "on";
        return {{"autoplay", autoplay_}};
    }
    if (sub == "state") {
        if (!arg.empty()) return net_error(kNetUsage);
        SocketIOComponent* s = game_socket();
        if (!s) return net_error("net state: no socket (the online scene makes it)");
        return {{"address", s->address()},     {"open", s->transport_open()},
                {"sid", s->sid()},             {"connected", s->connected},
                {"ConnectionState", s->ConnectionState}, {"events_in", s->events_in()},
                {"events_out", s->events_out()}};
    }
    if (sub == "drop") {
        // As a lost network: the transport ends without a goodbye, and the
        // client dials again by itself.
        if (!arg.empty()) return net_error(kNetUsage);
        SocketIOComponent* s = game_socket();
        if (!s) return net_error("net drop: no socket (the online scene makes it)");
        const bool was_open = s->transport_open();
        s->drop_transport();
        return {{"dropped", was_open}, {"drops", s->transport_drops()}};
    }
    if (sub == "sent" || sub == "received") {
        if (arg.empty()) return net_error(kNetUsage);
        SocketIOComponent* s = game_socket();
        if (!s) return net_error("net " + sub + ": no socket (the online scene makes it)");
        const auto& records = sub == "sent" ? s->sent_records() : s->received_records();
        std::size_t& cursor = (sub == "sent" ? net_.sent : net_.received)[arg];
        auto texts = ordered_json::array();
        std::size_t seen = 0;
        for (const auto& r : records)
            if (r.name == arg && seen++ >= cursor) texts.push_back(r.payload);
        cursor = seen;
        return {{"event", arg}, {sub, std::move(texts)}};
    }
    if (sub == "wait") {
        // The event's name may hold spaces ("not present"): the seconds are the last word.
        const auto last = arg.find_last_of(" \t");
        if (last == std::string::npos) return net_error(kNetUsage);
        const std::string event = arg.substr(0, arg.find_last_not_of(" \t", last) + 1);
        const std::string limit_text = arg.substr(last + 1);
        const auto limit = parse_seconds(limit_text);
        if (event.empty() || !limit) return net_error(kNetUsage + std::string(" (SECONDS from 0 to 36000)"));
        if (!game_socket()) return net_error("net wait: no socket (the online scene makes it)");
        // Looked up again before each frame: a frame may replace the socket, or end it.
        bool gone = false;
        int handled = 0;
        const bool seen = frames_until(
            [&] {
                SocketIOComponent* s = game_socket();
                gone = s == nullptr;
                handled = gone ? 0 : s->handled(event);
                return gone || handled > static_cast<long long>(net_.waited[event]);
            },
            *limit);
        if (gone) return net_error("net wait " + event + ": the socket went away");
        if (!seen)
            return net_error("net wait " + event + ": not handled within " + limit_text + " s (" +
                             std::to_string(handled) + " handled, each waited for already)");
        ++net_.waited[event];
        return {{"event", event}, {"handled", handled}, {"time", engine_->time()}};
    }
    return net_error(kNetUsage);
}

}  // namespace app
