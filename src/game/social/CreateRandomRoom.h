#pragma once
// The room name a challenge on the friends channel carries: nine symbols,
// each drawn uniformly from the capital letters and the digits. A new name
// is drawn every time the friends popup opens.
#include <array>
#include <optional>
#include <string>

#include "platform/core/engine.h"

class CreateRandomRoom : public platform::ComponentOf<CreateRandomRoom> {
public:
    LUDO_COMPONENT(CreateRandomRoom);
    static constexpr int kNameLength = 9;

    // "A" to "Z", then "1" to "9", then "0".
    static const std::array<std::string, 36> room_name_array;
    // The last drawn name; none before the first draw.
    std::optional<std::string> room_name_generated;

    // Nine rounds, each of two draws of an index 0..35: the first is only
    // written to the debug log, the second's symbol is appended to the name.
    void generate_random();

    void describe(platform::Fields& f) const override;
};
