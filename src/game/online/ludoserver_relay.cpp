// The relay of a running online game: the turn, the replayed rolls and
// moves, the presence of the seats, and the ends of a game by leaving.
#include <cmath>
#include <string>

#include "game/online/ludoserver.h"
#include "game/online/ludoserver_parts.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;
using namespace ludoserver_parts;
using online::ServerEvent;

void ludoserver::TimerReset(const ServerEvent&) { not_built("TimerReset"); }

void ludoserver::resetservernumber(const ServerEvent&) { not_built("resetservernumber"); }

void ludoserver::turnrecieve(const ServerEvent&) { not_built("turnrecieve"); }

void ludoserver::diceclicktrigger(const ServerEvent&) { not_built("diceclicktrigger"); }

void ludoserver::CoinMoveRecieve(const ServerEvent&) { not_built("CoinMoveRecieve"); }

void ludoserver::RedNotPresent(const ServerEvent&) { not_built("RedNotPresent"); }

void ludoserver::GreenNotPresent(const ServerEvent&) { not_built("GreenNotPresent"); }

void ludoserver::YellowNotPresent(const ServerEvent&) { not_built("YellowNotPresent"); }

void ludoserver::BlueNotPresent(const ServerEvent&) { not_built("BlueNotPresent"); }

void ludoserver::PlayerLeftEvent(const ServerEvent&) { not_built("PlayerLeftEvent"); }

void ludoserver::MyPlayerWin() { not_built("MyPlayerWin"); }

void ludoserver::LeaveRoomEvent(const ServerEvent&) {
    refund_stake();
    not_built("LeaveRoomEvent");
}

void ludoserver::AllLeftEvent(const ServerEvent&) {
    refund_stake();
    not_built("AllLeftEvent");
}
