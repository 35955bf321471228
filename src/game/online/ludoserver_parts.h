/*
 * Maps a seat code, 0 to 3, to the ludoserver field of that colour and writes to scene objects
 * that may be absent. The four tables hold pointers to members, so a caller can loop over the
 * seats instead of naming each colour. The setters do nothing when the object or its component is
 * missing.
 */
#pragma once
// Small helpers shared by the online controller's source files: seat codes
// as indices and colour words, and the null-safe setters of the table's
// texts, pictures and animators.
#include <array>
#include <cstddef>
#include <string>

#include "game/online/ludoserver.h"
#include "game/social/FacebookScript.h"
#include "platform/ui/animator.h"
#include "platform/ui/ui.h"
#include "rules/colours.h"

namespace ludoserver_parts {

using platform::Animator;
using platform::GameObject;
using platform::Image;
using platform::Ref;
using platform::Text;

// The order red, green, yellow, blue is the order of the seat codes, and the tables below must
// keep it: with code 1, this->*kNames[1] is greenNameString.
inline constexpr std::array<std::string ludoserver::*, 4> kNames{&ludoserver::redNameString, &ludoserver::greenNameString,
                                                          &ludoserver::yellowNameString, &ludoserver::blueNameString};
inline constexpr std::array<std::string ludoserver::*, 4> kUniqueIds{&ludoserver::redUniqueId, &ludoserver::greenUniqueId,
                                                              &ludoserver::yellowUniqueId, &ludoserver::blueUniqueId};
inline constexpr std::array<std::string ludoserver::*, 4> kFbIds{&ludoserver::red_fbId, &ludoserver::green_fbId,
                                                          &ludoserver::yellow_fbId, &ludoserver::blue_fbId};
inline constexpr std::array<int ludoserver::*, 4> kAvIds{&ludoserver::redAvId, &ludoserver::greenAvId, &ludoserver::yellowAvId,
                                                  &ludoserver::blueAvId};

// Nothing is checked here: -1 would become a huge index, so a code from outside goes through
// is_seat_code first.
inline std::size_t at(int seat_code) { return static_cast<std::size_t>(seat_code); }
inline bool is_seat_code(int c) { return c >= 0 && c <= 3; }
inline std::string word(int seat_code) { return board::colour(board::seat_at(seat_code)).name; }

inline void set_text(const Ref<Text>& t, const std::string& value) {
    if (Text* x = t.get()) x->text = value;
}

inline void animator_on(GameObject* o, bool on) {
    if (!o) return;
    if (auto* a = o->get<Animator>()) a->set_enabled(on);
}

inline void set_sprite(GameObject* o, const std::string& sprite) {
    if (!o) return;
    if (auto* i = o->get<Image>()) i->sprite = sprite;
}

// Digits only, with no sign or space: "12" passes, "-1" and the empty string do not.
inline bool all_digits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

inline bool signed_in_to_social() { return !FacebookScript::player_id_info.empty(); }


}  // namespace ludoserver_parts
