/*
 * Turns a choice of players into the per-colour store keys of a local game and checks those keys
 * for completeness. parse_lineup() builds a Lineup from text and vs_computer_lineup() from menu
 * numbers, neither touching the store; store_lineup() then replaces the old setup with it. Seats
 * are indexed by colour, 0 to 3, in the lineup and in the key names alike.
 */
#include "game/menu/local_setup.h"

#include <sstream>

namespace menu {

namespace {
// The colour is used as an index unchecked, so callers must pass 0 to 3. The seat named "red"
// gives "red_is_present".
std::string key(int colour, const char* suffix) { return std::string(kSeatNames[static_cast<std::size_t>(colour)]) + suffix; }
}  // namespace

std::string present_key(int colour) { return key(colour, "_is_present"); }
std::string human_key(int colour) { return key(colour, "_is_human"); }
std::string bot_key(int colour) { return key(colour, "_is_bot"); }
std::string avatar_key(int colour) { return key(colour, "_av_image"); }

void setup_reset(platform::Store& st) {
    for (const char* k : kSetupResetKeys) st.remove(k);
}

void clear_seat_keys(platform::Store& st) {
    for (int c = 0; c < 4; ++c) {
        st.remove(present_key(c));
        st.remove(human_key(c));
        st.remove(bot_key(c));
    }
}

void clear_avatar_keys(platform::Store& st) {
    for (int c = 0; c < 4; ++c) st.remove(avatar_key(c));
}

int present_count(const platform::Store& st) {
    int n = 0;
    for (int c = 0; c < 4; ++c)
        if (st.get_int(present_key(c)) == 1) ++n;
    return n;
}

int players_wanted(int number_of_players) { return number_of_players == 2 || number_of_players == 3 ? number_of_players : 4; }

// Three players wanted with only two seats present is incomplete, and so is a surplus seat. A
// count outside 2 to 4 fails whatever the seats hold.
bool seats_complete(const platform::Store& st) {
    const int wanted = st.get_int("numberOfPlayers");
    return wanted >= 2 && wanted <= 4 && present_count(st) == wanted;
}

std::optional<Lineup> parse_lineup(const std::string& text, std::string& why) {
    Lineup lineup{};
    int colours = 0;
    std::stringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        // Stray commas are harmless, but spaces are not trimmed: in "red=person, blue=computer"
        // the second colour reads as " blue" and is refused.
        if (item.empty()) continue;
        const auto eq = item.find('=');
        // Without an equals sign the whole item becomes the colour and the player kind stays
        // empty, which ends in the "needs" message below.
        const std::string colour = item.substr(0, eq);
        const std::string who = eq == std::string::npos ? "" : item.substr(eq + 1);
        int index = -1;
        for (std::size_t i = 0; i < kSeatNames.size(); ++i)
            if (colour == kSeatNames[i]) index = static_cast<int>(i);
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
    // Old keys go before anything is written, so a colour left out of this lineup keeps nothing
    // from an earlier game.
    setup_reset(st);
    clear_seat_keys(st);
    clear_avatar_keys(st);
    int players = 0;
    for (Seat s : lineup)
        if (s != Seat::none) ++players;
    st.set_int("numberOfPlayers", players);
    // The people's seats start from the player's own picture (the first for a
    // player who has none yet). A seat shows only the eight pictures, so a
    // player on the social picture (9, or the cached one the top bar shows
    // while "fbImgLocalSave" is 1) leaves the seats to the scene's own, which
    // puts that picture on the player's seat.
    const int own = st.has("avatarselectedis") ? st.get_int("avatarselectedis") : 1;
    // Zero means that no avatar keys are written at all.
    int avatar = own >= 1 && own <= 8 && st.get_int("fbImgLocalSave") != 1 ? own : 0;
    for (int c = 0; c < 4; ++c) {
        const Seat s = lineup[static_cast<std::size_t>(c)];
        if (s == Seat::none) continue;
        const bool person = s == Seat::person;
        st.set_int(human_key(c), person ? 1 : 0);
        st.set_int(present_key(c), 1);
        st.set_int(bot_key(c), person ? 0 : 1);
        if (person && avatar) {
            st.set_int(avatar_key(c), avatar);
            // Each further person gets the next picture, wrapping after 8: with 7 as the player's
            // own, three people get 7, 8 and 1.
            avatar = avatar % 8 + 1;
        }
    }
}

std::optional<Lineup> vs_computer_lineup(int players, int aicolourselection) {
    // The entry's own numbering, mapped to seat colours.
    constexpr std::array<int, 4> kByEntry{kGreen, kRed, kYellow, kBlue};
    // Refuses three players, and keeps the table index below within 0 to 3.
    if ((players != 2 && players != 4) || aicolourselection < 1 || aicolourselection > 4) return std::nullopt;
    const int person = kByEntry[static_cast<std::size_t>(aicolourselection - 1)];
    Lineup lineup{};
    for (int c = 0; c < 4; ++c)
        if (players == 4 || c == partner(person)) lineup[static_cast<std::size_t>(c)] = Seat::computer;
    // Written last because with four players the loop has also marked this seat as a computer. For
    // two players and entry 1, green is the person and only green's partner is a computer.
    lineup[static_cast<std::size_t>(person)] = Seat::person;
    return lineup;
}

}  // namespace menu
