/*
 * Turns a text such as "green=person,red=computer" into a seat per colour, and writes a line-up to
 * the store. Both ways share one index order, red, green, yellow, blue, so entry 1 of a Lineup and
 * the "green_..." keys mean the same seat. Parsing touches no store key, so a refused text leaves
 * the last set-up as it was.
 */
#include "menu/local_setup.h"

#include <sstream>

namespace menu {

namespace {
// The position in this list is the index into Lineup; both functions rely on it.
constexpr std::array<const char*, 4> kColourNames{"red", "green", "yellow", "blue"};
}

std::optional<Lineup> parse_lineup(const std::string& text, std::string& why) {
    Lineup lineup{};
    int colours = 0;
    std::stringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        // Doubled or trailing commas are skipped: "red=person,,blue=computer," gives two colours.
        if (item.empty()) continue;
        const auto eq = item.find('=');
        const std::string colour = item.substr(0, eq);
        const std::string who = eq == std::string::npos ? "" : item.substr(eq + 1);
        int index = -1;
        for (std::size_t i = 0; i < kColourNames.size(); ++i)
            if (colour == kColourNames[i]) index = static_cast<int>(i);
        if (index < 0) {
            why = "no colour \"" + colour + "\" (red, green, yellow or blue)";
            return std::nullopt;
        }
        Seat seat = Seat::none;
        if (who == "person" || who == "human") seat = Seat::person;
        if (who == "computer" || who == "bot") seat = Seat::computer;
        if (seat == Seat::none) {
            why = colour + " needs =person or =computer";
            return std::nullopt;
        }
        if (lineup[static_cast<std::size_t>(index)] != Seat::none) {
            why = colour + " is named twice";
            return std::nullopt;
        }
        lineup[static_cast<std::size_t>(index)] = seat;
        ++colours;
    }
    if (colours < 2) {
        why = "a game needs two or more colours";
        return std::nullopt;
    }
    return lineup;
}

void store_lineup(platform::Store& st, const Lineup& lineup) {
    for (const char* colour : kColourNames)
        for (const char* key : {"_is_present", "_is_human", "_is_bot", "_av_image"}) st.remove(std::string(colour) + key);
    // Keys of an earlier game are removed, not zeroed, so has() reports them as absent.
    for (const char* key : {"isonline", "selected", "online_number_of_players", "online_bet_amount", "Remove"})
        st.remove(key);
    const int own = st.get_int("avatarselectedis", 0);
    // The player's own picture goes to the first person in seat order and later people take the
    // next numbers, wrapping after 8: own picture 7 with three people gives 7, 8, 1. A stored
    // number outside 1 to 8 counts as 1.
    int avatar = own >= 1 && own <= 8 ? own : 1;
    int players = 0;
    for (std::size_t i = 0; i < lineup.size(); ++i) {
        if (lineup[i] == Seat::none) continue;
        ++players;
        const std::string colour = kColourNames[i];
        const bool person = lineup[i] == Seat::person;
        st.set_int(colour + "_is_present", 1);
        st.set_int(colour + "_is_human", person ? 1 : 0);
        st.set_int(colour + "_is_bot", person ? 0 : 1);
        if (person) {
            st.set_int(colour + "_av_image", avatar);
            avatar = avatar % 8 + 1;
        }
    }
    st.set_int("numberOfPlayers", players);
    if (!st.has("Sound")) st.set_int("Sound", 1);
    if (!st.has("Vibrate")) st.set_int("Vibrate", 1);
}

Lineup computer_game() { return {Seat::computer, Seat::person, Seat::computer, Seat::computer}; }
Lineup pass_and_play_game() { return {Seat::person, Seat::person, Seat::none, Seat::none}; }

}  // namespace menu
