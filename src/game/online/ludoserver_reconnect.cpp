// Reconnection: the socket's transport drops noticed, the reconnection
// window, the poll that asks the server to take the player back, the check
// of each request, and the server's answers ("reconnected" with the
// positions of the game, or "Reconnectfailed").
//
// A drop is a lost link, never a `Close`: the socket re-dials by itself and
// the server greets the new link with "connected" (which joins nothing
// again). From the drop noticed in a started game the link has
// `kReconnectWindow` seconds to be open and greeted again; every poll while
// `ConnectionState` is false shows "Reconnecting", and asks with "reconnect"
// only on such a link, each request with its own `kCheckAliveSeconds` check.
// Before the start there is no seat to come back to: a drop leaves.
#include <string>
#include <vector>

#include "game/board/PawnMove.h"
#include "game/board/movement.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "game/online/SocketIOComponent.h"
#include "game/online/ludoserver.h"
#include "game/online/ludoserver_parts.h"
#include "game/results/wincondition.h"
#include "platform/core/log.h"
#include "platform/services/device.h"

using namespace platform;
using namespace ludoserver_parts;
using board::Seat;
using online::ServerEvent;

// ---------------------------------------------------------------- the transport

bool ludoserver::game_over() const { return wc && wc->game_is_over(); }

void ludoserver::watch_transport() {
    SocketIOComponent* s = socket.get();
    if (!s) return;
    s->OnTransport([self = Ref<ludoserver>(this)](bool open) {
        if (ludoserver* l = self.get()) l->transport_changed(open);
    });
}

void ludoserver::transport_changed(bool open) {
    SocketIOComponent* s = socket.get();
    // An opening asks nothing by itself: the poll asks once the server has
    // greeted the new link.
    if (open || !s || leaving_) return;
    if (game_over()) {
        // The results are shown already; the game has nothing left to take back.
        log_info("ludoserver: the game link dropped after the end of the game; nothing to take back");
        return;
    }
    if (!isGameStarted) {
        // The join goes once per scene and the server lets the seat of a room
        // that has not started go at once: there is nothing to come back to.
        // A stake already taken stays spent, as for any leave after paying.
        log_info("ludoserver: the game link dropped before the start; back to the lobby");
        leave_room();
        return;
    }
    // Only a greeting after this drop counts as the link being back.
    greetings_at_drop_ = s->handled("connected");
    if (drop_noticed_at_ >= 0) {
        log_info("ludoserver: the game link dropped again; the window of the first drop goes on");
        return;
    }
    s->ConnectionState = false;
    drop_noticed_at_ = engine().time();
    const int episode = ++drop_episode_;
    log_info("ludoserver: the game link dropped in a started game; reconnecting");
    // Said at once, and the board is covered, so nothing is played on a link that is down.
    show_reconnect_status(localisation::kRoomReconnecting);
    show(reconnecting, true);
    invoke("ReconnectWindow", kReconnectWindow, [this, episode] { reconnect_window_over(episode); });
}

void ludoserver::reconnect_window_over(int episode) {
    SocketIOComponent* s = socket.get();
    if (!s || leaving_ || episode != drop_episode_ || s->ConnectionState || game_over()) return;
    if (s->transport_open() && s->handled("connected") > greetings_at_drop_) {
        // Back in time: the checks of the requests decide.
        log_info("ludoserver: the game link is back within the window; waiting for the server's answer");
        return;
    }
    log_info("ludoserver: the game link is not back within " + std::to_string(static_cast<int>(kReconnectWindow)) +
             " s; disconnected");
    DisconnectedFromServerPopupShow();
}

// ---------------------------------------------------------------- the poll

void ludoserver::show_reconnect_status(const char* key) {
    if (LocalizedText* status = connectionstatus.get()) {
        status->key = key;
        status->refresh();
    }
}

void ludoserver::Reconnect() {
    SocketIOComponent* s = socket.get();
    if (!s || leaving_ || s->ConnectionState || game_over()) return;
    isDiceNumSix = false;
    show_reconnect_status(localisation::kRoomReconnecting);
    show(reconnecting, true);
    // A request on a link that is down would wait for the next open, and one
    // before the server's greeting would reach a connection it has not taken.
    if (!s->transport_open() || s->handled("connected") <= greetings_at_drop_) return;
    ++reconnect_requests_;
    emit(online::payload::reconnect(roomid, colorGenerator(), Device::instance().unique_id()));
    const int episode = drop_episode_;
    invoke("CheckAlive", kCheckAliveSeconds, [this, episode] { CheckAlive(episode); });
}

// A check belongs to the drop its request was sent for: after a
// reconnection and a later drop, an old check never cuts the new window short.
void ludoserver::CheckAlive(int episode) {
    SocketIOComponent* s = socket.get();
    if (!s || leaving_ || episode != drop_episode_ || s->ConnectionState || game_over()) return;
    log_info("CheckAlive: no answer to \"reconnect\" within " + std::to_string(static_cast<int>(kCheckAliveSeconds)) +
             " s; disconnected");
    DisconnectedFromServerPopupShow();
}

// ---------------------------------------------------------------- the answers

void ludoserver::GamestateSync(const ServerEvent& e) {
    SocketIOComponent* s = socket.get();
    if (!isGameStarted || leaving_) {
        log_info("GamestateSync: no started game to take back; ignored");
        return;
    }
    if (s) s->ConnectionState = true;
    drop_noticed_at_ = -1;
    cancel_invoke("ReconnectWindow");
    show(reconnecting, false);
    apply_server_positions(e, "GamestateSync");
}

void ludoserver::Reconnectfailed(const ServerEvent&) {
    SocketIOComponent* s = socket.get();
    if (!isGameStarted || leaving_ || (s && s->ConnectionState)) {
        // Only a request still waiting can fail; the game in step goes on.
        log_info("Reconnectfailed: no reconnection is waiting; ignored");
        return;
    }
    DisconnectedFromServerPopupShow();
}

// 0 is no information and leaves the pawn as it stands; -1 puts it back on
// the yard slot it had when the game started. A list that is missing, or not
// four steps from -1 to 56, is logged and changes none of its pawns, as at
// every turn change.
void ludoserver::apply_server_positions(const ServerEvent& e, const char* handler) {
    movement* board_model = m.get();
    if (!board_model) return;
    for (Seat seat : {Seat::red, Seat::green, Seat::yellow, Seat::blue}) {
        const std::optional<std::vector<int>> steps = server_steps(e, seat, handler);
        if (!steps) continue;
        for (int k = 1; k <= 4; ++k) {
            PawnMove* p = board_model->pawn(seat, k);
            const int v = (*steps)[static_cast<std::size_t>(k - 1)];
            if (p && v != 0) put_on_step(*p, v);
        }
    }
    setPos_coins();
}
