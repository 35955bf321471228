#pragma once
// The game servers of online play: one port for each room size and stake,
// with the pot the room plays for, and the friends channel's port. The
// socket component builds its thirteen addresses from this table.
#include <array>
#include <string>

namespace online {

inline constexpr int kFriendsRoomSize = 5;  // "online_number_of_players" of a private friends room
// Inside the online scene a friends room keeps four seats ("online_number_of_players"
// 4) with the friends mark ("frndsMode" 1); the lobby's size 5 is gone by then.
inline constexpr bool friends_room_in_play(int online_number_of_players, int frnds_mode) {
    return online_number_of_players == 4 && frnds_mode == 1;
}
inline constexpr int kFriendsChannelPort = 12062;
inline constexpr const char* kFriendsChannelField = "fbUrl";

struct GameServer {
    const char* field;  // the socket component's address field
    int room_size;      // 2, 4, or 5 for a friends room
    int stake;
    int port;
    const char* pot;    // the stake times the players, a friends room counting four
};

inline constexpr std::array<GameServer, 12> kGameServers{{
    {"url5_500_2p", 2, 500, 10088, "1000"},
    {"url6_1000_2p", 2, 1000, 10089, "2000"},
    {"url7_2500_2p", 2, 2500, 10090, "5000"},
    {"url8_5000_2p", 2, 5000, 10091, "10000"},
    {"url1_500_4p", 4, 500, 10092, "2000"},
    {"url2_1000_4p", 4, 1000, 10093, "4000"},
    {"url3_2500_4p", 4, 2500, 10094, "10000"},
    {"url4_5000_4p", 4, 5000, 10095, "20000"},
    {"url1_500_private", kFriendsRoomSize, 500, 12058, "2000"},
    {"url2_1000_private", kFriendsRoomSize, 1000, 12059, "4000"},
    {"url3_2500_private", kFriendsRoomSize, 2500, 12060, "10000"},
    {"url4_5000_private", kFriendsRoomSize, 5000, 12061, "20000"},
}};

// The server of a room size and stake; nullptr for a pair outside the table.
const GameServer* game_server(int room_size, int stake);

// "ws://HOST:PORT/socket.io/?EIO=4&transport=websocket".
std::string socket_address(const std::string& host, int port);

}  // namespace online
