// Reconnection: the poll that notices a lost game link, the request to
// rejoin, and the server's answer with the positions of the game.
#include <cmath>
#include <string>

#include "game/online/ludoserver.h"
#include "game/online/ludoserver_parts.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;
using namespace ludoserver_parts;
using online::ServerEvent;

void ludoserver::Reconnect() { not_built("Reconnect"); }

void ludoserver::GamestateSync(const ServerEvent&) { not_built("GamestateSync"); }

void ludoserver::Reconnectfailed(const ServerEvent&) { not_built("Reconnectfailed"); }
