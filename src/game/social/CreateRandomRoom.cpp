#include "game/social/CreateRandomRoom.h"

#include "platform/core/log.h"

using namespace platform;

const std::array<std::string, 36> CreateRandomRoom::room_name_array = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};

void CreateRandomRoom::generate_random() {
    constexpr int kLast = static_cast<int>(room_name_array.size()) - 1;
    Random& dice = engine().random();
    std::string name;
    for (int i = 0; i < kNameLength; ++i) {
        const int shown = dice.range(0, kLast);
        log_info("CreateRandomRoom: drew " + room_name_array[static_cast<std::size_t>(shown)]);
        const int kept = dice.range(0, kLast);
        name += room_name_array[static_cast<std::size_t>(kept)];
    }
    log_info("CreateRandomRoom: room name " + name);
    room_name_generated = std::move(name);
}

void CreateRandomRoom::describe(Fields& f) const {
    f("room_name_generated", room_name_generated ? nlohmann::ordered_json(*room_name_generated) : nlohmann::ordered_json());
}
