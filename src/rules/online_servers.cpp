/*
 * Finds a game server by exact room size and stake, returning a pointer into the shared table, and
 * builds socket addresses.
 */
#include "rules/online_servers.h"

namespace online {

const GameServer* game_server(int room_size, int stake) {
    for (const GameServer& s : kGameServers)
        if (s.room_size == room_size && s.stake == stake) return &s;
    return nullptr;
}

std::string socket_address(const std::string& host, int port) {
    return "ws://" + host + ":" + std::to_string(port) + "/socket.io/?EIO=4&transport=websocket";
}

}  // namespace online
