/*
 * Looks up in fixed tables what a chat message or a gift shows, and converts between a pair of
 * seat codes and the text a gift travels with. Message and gift ids count from 1 and are checked
 * before they index a table, so an id out of range gives nothing. read_direction finds its answer
 * by calling direction for each pair, so the two agree on the spelling.
 */
#include "rules/chat_gifts.h"

#include <array>
#include <cstddef>

namespace chat {

namespace {

// Runs in step with kStickerSizes: message id n uses entry n - 1 of both, so they have to be
// reordered together.
constexpr std::array<Sticker, 8> kStickers{{{"sticker_cool", "cool"},
                                           {"sticker_crying", "crying"},
                                           {"sticker_kalippu", "kalippu"},
                                           {"sticker_stunned", "kannuthalli"},
                                           {"sticker_angry", "angry"},
                                           {"sticker_afraid", "afraid"},
                                           {"sticker_wow", "wow"},
                                           {"sticker_laughing", "haha"}}};
// The sticker sizes by id; the first sticker is shorter on the red seat.
constexpr std::array<platform::Vec2, 8> kStickerSizes{{{283, 287},
                                                      {238, 248},
                                                      {706, 382},
                                                      {260, 295},
                                                      {278, 533},
                                                      {417, 343},
                                                      {343, 296},
                                                      {258, 271}}};
constexpr platform::Vec2 kRedCoolSize{283, 248};
// Messages 9..18: the bubble's phrase child each shows (wow, thanks, hello,
// unlucky, good game, arghh, well played, it's your turn, sorry, oops).
constexpr std::array<int, 10> kPhraseChildren{4, 10, 1, 5, 7, 8, 2, 6, 3, 9};

constexpr std::array<Gift, 8> kGifts{{{"gift_thump", {219, 305}, "thumsup"},
                                     {"gift_boom", {438, 419}, "bomb"},
                                     {"gift_love", {227, 323}, "love"},
                                     {"gift_egg", {534, 543}, "egg"},
                                     {"gift_hammer", {376, 403}, "hammer"},
                                     {"gift_time", {364, 332}, "time"},
                                     {"gift_kiss", {350, 240}, "kiss"},
                                     {"gift_beer", {505, 355}, "beerglass"}}};

// Indexed by seat code, so the order has to stay that of board::Seat.
constexpr std::array<const char*, 4> kWords{"red", "green", "yellow", "blue"};

bool seat(int c) { return c >= 0 && c <= 3; }
std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

std::optional<Message> message(int id, int seat_code) {
    if (id >= 1 && id <= 8) {
        const Sticker& s = kStickers[at(id - 1)];
        // seat_code is not range-checked: any code but 0 gets the size from the table.
        const platform::Vec2 size = id == 1 && seat_code == 0 ? kRedCoolSize : kStickerSizes[at(id - 1)];
        return Message{s.picture, size, s.trigger, 0};
    }
    // The null picture is what makes sticker() false. Id 9 reads entry 0 and shows child 4; id 18
    // reads entry 9 and shows child 9.
    if (id >= 9 && id <= kMessageCount) return Message{nullptr, {}, nullptr, kPhraseChildren[at(id - 9)]};
    return std::nullopt;
}

// Takes an index from 0, not a message id. A reference must refer to something, so an index
// outside 0..7 gives the first sticker.
const Sticker& sticker(int index) { return kStickers[at(index < 0 || index > 7 ? 0 : index)]; }

std::optional<Gift> gift(int id) {
    if (id < 1 || id > kGiftCount) return std::nullopt;
    return kGifts[at(id - 1)];
}

std::optional<std::string> direction(int from, int to) {
    if (!seat(from) || !seat(to) || from == to) return std::nullopt;
    // direction(0, 3) gives "redtoblue".
    return std::string(kWords[at(from)]) + "to" + kWords[at(to)];
}

std::optional<Direction> read_direction(const std::string& text) {
    // Tries all sixteen pairs; the four with equal seats give no text and cannot match. The
    // comparison is exact, so "Redtoblue" gives nothing.
    for (int from = 0; from < 4; ++from)
        for (int to = 0; to < 4; ++to)
            if (auto d = direction(from, to); d && *d == text) return Direction{from, to};
    return std::nullopt;
}

}  // namespace chat
