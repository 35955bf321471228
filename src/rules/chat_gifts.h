#pragma once
// The table's messages and gifts: what each of the eighteen message ids and
// eight gift ids shows, and the twelve direction texts a gift travels with.
#include <optional>
#include <string>

#include "platform/core/object.h"

namespace chat {

inline constexpr int kMessageCount = 18;
inline constexpr int kGiftCount = 8;
inline constexpr int kPhraseCount = 10;
inline constexpr int kStickerCount = 8;

// A message is a sticker (a picture played by its trigger on the bubble's
// sticker image) or a phrase (one of the bubble's phrase children 1..10 over
// the bubble's background).
struct Message {
    const char* picture = nullptr;  // the sticker's sprite; nullptr for a phrase
    platform::Vec2 size{};          // the size the sticker image is given
    const char* trigger = nullptr;  // the sticker animator's trigger
    int phrase = 0;                 // the bubble's child for a phrase, 1..10
    bool sticker() const { return picture != nullptr; }
};
// Message `id` as shown on the seat `seat_code`, or nothing outside 1..18.
std::optional<Message> message(int id, int seat_code);

// The sticker of each of the eight sticker ids, in id order (for the
// animators and the message panel's buttons).
struct Sticker {
    const char* picture;
    const char* trigger;
};
const Sticker& sticker(int index);  // 0..7

struct Gift {
    const char* picture;  // the flying object's sprite
    platform::Vec2 size;  // the size it is given
    const char* trigger;  // the arrival animation's trigger
};
// Gift `id`, or nothing outside 1..8.
std::optional<Gift> gift(int id);

// "<sender>to<receiver>" with the colour words, from two seat codes; nothing
// when they are the same seat or either is no seat code.
std::optional<std::string> direction(int from_seat_code, int to_seat_code);
struct Direction {
    int from = 0, to = 0;  // seat codes
};
// One of the twelve direction texts read back; nothing for any other text.
std::optional<Direction> read_direction(const std::string& text);

}  // namespace chat
