/*
 * Turns a pawn's arrival on its home square into flags, places, stored results and finally the
 * podium. `burst` marks the pawn home and calls `checkwin`, which gives a colour the next place
 * once all its pawns are in, writes the bookkeeping and calls `checkgameover`. That compares the
 * count of placed colours in `won` with the number the stored "Remove" value asks for; when they
 * match, `end_game` stops play, the podium is filled and an online pot is paid. The finish codes
 * in `first`, `second` and `third` link the steps: `give_place` writes them, and `place_of` and
 * the podium read them back.
 */
#include "game/results/wincondition.h"

#include <cstdint>
#include <optional>

#include "game/board/PawnMove.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/checkartificialintelligence.h"
#include "game/board/movement.h"
#include "game/board/playerturn.h"
#include "game/online/ludoserver.h"
#include "platform/ui/animator.h"
#include "platform/core/log.h"
#include "platform/standins/social.h"
#include "platform/services/store.h"
#include "game/social/CustomisedDataToTheDb.h"
#include "game/results/ParticleBurst.h"
#include "rules/board_geometry.h"
#include "game/results/result_bookkeeping.h"
#include "platform/ui/text_shaping.h"
#include "game/social/social_picture.h"
#include "rules/seat_display.h"
#include "rules/online_servers.h"

using board::Seat;
using platform::Ref;

namespace {

constexpr int kLocalScene = 1;
constexpr int kMenuScene = 0;
constexpr double kCoinAnimDelay = 1.2;

const char* seat_name(Seat s) { return board::colour(s).name; }

// Reverse lookup in the colour table. A code that belongs to no colour gives nullopt, and
// `fill_place` then leaves that podium row as it was.
std::optional<Seat> seat_from_finish_code(int code) {
    for (const auto& c : board::kColours)
        if (c.finish_code == code) return c.seat;
    return std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------- family access

bool& wincondition::pawn_home(Seat seat, int number) {
    // The rows follow `board::seat_index` (red, green, yellow, blue) and the columns are the pawn
    // number minus one, so green pawn 3 is row 1, column 2: `g3win`. The number is not checked
    // here, so callers must pass 1 to 4. The result is a reference, which lets `start` and `burst`
    // write the flag through it.
    static bool wincondition::*const kFlags[4][4] = {
        {&wincondition::r1win, &wincondition::r2win, &wincondition::r3win, &wincondition::r4win},
        {&wincondition::g1win, &wincondition::g2win, &wincondition::g3win, &wincondition::g4win},
        {&wincondition::y1win, &wincondition::y2win, &wincondition::y3win, &wincondition::y4win},
        {&wincondition::b1win, &wincondition::b2win, &wincondition::b3win, &wincondition::b4win},
    };
    return this->*kFlags[board::seat_index(seat)][number - 1];
}

// Reuses the writable lookup so that the flag table exists only once; the flag is returned by
// value and nothing is written.
bool wincondition::pawn_home(Seat seat, int number) const {
    return const_cast<wincondition*>(this)->pawn_home(seat, number);
}

bool& wincondition::colour_finished(Seat seat) {
    switch (seat) {
        case Seat::red: return redwin;
        case Seat::green: return greenwin;
        case Seat::yellow: return yellowwin;
        case Seat::blue: return bluewin;
    }
    // Reached only by a value outside the four seats; a reference has to name some real flag, so
    // there is no "none" result here.
    return redwin;
}

bool wincondition::colour_finished(Seat seat) const { return const_cast<wincondition*>(this)->colour_finished(seat); }

// The place is worked out from the three stored finish codes, not kept per colour. 0 means the
// colour has taken none of the first three places.
int wincondition::place_of(Seat seat) const {
    const int code = board::colour(seat).finish_code;
    if (first == code) return 1;
    if (second == code) return 2;
    if (third == code) return 3;
    return 0;
}

// Same layout and the same 1 to 4 precondition as `pawn_home`. The result is null when the button
// is not wired, so callers test it before use.
platform::Button* wincondition::pawn_button(Seat seat, int number) const {
    static Ref<platform::Button> wincondition::*const kButtons[4][4] = {
        {&wincondition::red1, &wincondition::red2, &wincondition::red3, &wincondition::red4},
        {&wincondition::green1, &wincondition::green2, &wincondition::green3, &wincondition::green4},
        {&wincondition::yellow1, &wincondition::yellow2, &wincondition::yellow3, &wincondition::yellow4},
        {&wincondition::blue1, &wincondition::blue2, &wincondition::blue3, &wincondition::blue4},
    };
    return (this->*kButtons[board::seat_index(seat)][number - 1]).get();
}

PawnMove* wincondition::pawn(Seat seat, int number) const {
    static Ref<PawnMove> wincondition::*const kPawns[4][4] = {
        {&wincondition::pr1, &wincondition::pr2, &wincondition::pr3, &wincondition::pr4},
        {&wincondition::pg1, &wincondition::pg2, &wincondition::pg3, &wincondition::pg4},
        {&wincondition::py1, &wincondition::py2, &wincondition::py3, &wincondition::py4},
        {&wincondition::pb1, &wincondition::pb2, &wincondition::pb3, &wincondition::pb4},
    };
    return (this->*kPawns[board::seat_index(seat)][number - 1]).get();
}

platform::GameObject* wincondition::crown(Seat seat) const {
    switch (seat) {
        case Seat::red: return redcrown.get();
        case Seat::green: return greencrown.get();
        case Seat::yellow: return yellowcrown.get();
        case Seat::blue: return bluecrown.get();
    }
    return nullptr;
}

ParticleBurst* wincondition::pawn_particle(Seat seat) const {
    switch (seat) {
        case Seat::red: return redpawnfinishparticle.get();
        case Seat::green: return greenpawnwinparticle.get();
        case Seat::yellow: return yellowpawnwinparticle.get();
        case Seat::blue: return bluepawnwinparticle.get();
    }
    return nullptr;
}

ParticleBurst* wincondition::colour_particle(Seat seat) const {
    switch (seat) {
        case Seat::red: return redwinparticle.get();
        case Seat::green: return greenwinparticle.get();
        case Seat::yellow: return yellowwinparticle.get();
        case Seat::blue: return bluewinparticle.get();
    }
    return nullptr;
}

platform::GameObject* wincondition::place_badge(Seat seat, int place) const {
    static Ref<platform::GameObject> wincondition::*const kBadges[4][3] = {
        {&wincondition::rednumberone, &wincondition::rednumbertwo, &wincondition::rednumberthree},
        {&wincondition::greennumberone, &wincondition::greennumbertwo, &wincondition::greennumberthree},
        {&wincondition::yellownumberone, &wincondition::yellownumbertwo, &wincondition::yellownumberthree},
        {&wincondition::bluenumberone, &wincondition::bluenumbertwo, &wincondition::bluenumberthree},
    };
    // Unlike the pawn lookups, this one checks its range before indexing. Blue in place 2 is row
    // 3, column 1: `bluenumbertwo`.
    if (place < 1 || place > 3) return nullptr;
    return (this->*kBadges[board::seat_index(seat)][place - 1]).get();
}

// Without a wired computer-player script every seat counts as a person, which affects both the
// button lock in `checkwin` and the podium pictures.
bool wincondition::is_bot(Seat seat) const {
    const auto* cai = artificialintelligencecheckscript.get();
    return cai && cai->isbot(seat);
}

bool wincondition::sound_on() const { return platform::store().get_int("Sound") == 1; }

// Celebration sounds are for the game in play, not for the podium.
bool wincondition::celebrating() const {
    // With no podium panel wired, the sound setting alone decides.
    const auto* panel = gameover.get();
    return sound_on() && !(panel && panel->active_self());
}

// ---------------------------------------------------------------- win state

void wincondition::start() {
    for (Seat s : board::kAllSeats) {
        colour_finished(s) = false;
        for (int k = 1; k <= board::kPawnsPerColour; ++k) pawn_home(s, k) = false;
    }
    // `checkwin` raises this counter before using it as a place, so starting from 0 gives the
    // first finisher place 1.
    won = 0;
}

// ---------------------------------------------------------------- arrival and finish

void wincondition::burst(Seat seat, int number) {
    // This test has to come first: `pawn_button`, `pawn` and `pawn_home` index their tables with
    // number - 1 and do not check it.
    if (number < 1 || number > board::kPawnsPerColour) return;
    platform::Button* button = pawn_button(seat, number);
    movement* board_model = m.get();
    if (!button || !board_model) {
        platform::log_error(std::string("wincondition: ") + seat_name(seat) + std::to_string(number) +
                            "burst has no pawn button or board model wired");
        return;
    }
    const platform::Vec3 home = board_model->table(seat)[board::kHomeIndex];
    // The button's position is the proof of arrival. A call made while the pawn stands anywhere
    // but the last square of its own colour's path changes nothing.
    if (!board::same_position(button->object().local_position(), home)) return;

    if (celebrating()) {
        if (auto* s = cracker.get()) s->play();
    }
    if (auto* p = pawn_particle(seat)) p->play();
    if (auto* p = pawn(seat, number)) p->out = false;
    // The flag must be set before `checkwin`, which looks only at the flags; otherwise the last
    // pawn to arrive would not complete its colour.
    pawn_home(seat, number) = true;
    checkwin(seat);
    // Runs on every arrival, but the store is written only while the key is absent, so later pawns
    // leave it alone.
    SetAchievemntHomesweethome();
}

void wincondition::checkwin(Seat seat) {
    for (int k = 1; k <= board::kPawnsPerColour; ++k)
        if (!pawn_home(seat, k)) return;
    // A colour finishes once: a repeated check (an online resync, a second
    // arrival call) must not give it a second place or pay a result twice.
    if (colour_finished(seat)) return;

    // This comes before `checkgameover` can raise the podium panel, so the finish that ends the
    // game is still heard, while one that arrives after the podium is silent.
    if (celebrating()) {
        if (auto* s = cracker.get()) s->play();
    }
    if (auto* c = crown(seat)) c->set_active(true);
    if (auto* p = colour_particle(seat)) p->play();
    // Only a person's buttons are locked here. A computer's are left as they are until `stop_play`
    // locks every pawn.
    if (!is_bot(seat)) {
        for (int k = 1; k <= board::kPawnsPerColour; ++k)
            if (auto* b = pawn_button(seat, k)) b->interactable = false;
    }
    // Set before the game-over return below, so that a repeated check stops at the test above even
    // when the colour finished after the podium.
    colour_finished(seat) = true;
    // After the podium the colour is marked, but places, the turn and the
    // store belong to the game that has ended.
    if (game_over_) return;

    if (platform::store().get_int("isonline") == 0) {
        if (auto* die = sh.get()) die->p += 1;
    }
    // The counter doubles as the place: with two colours already in, it goes from 2 to 3 and this
    // colour is third. `give_place` must run before `checkgameover`, because the podium is filled
    // from the finish codes it stores.
    won += 1;
    give_place(seat, won);
    write_place_bookkeeping(seat, won);
    checkgameover();
}

void wincondition::give_place(Seat seat, int place) {
    if (place < 1 || place > 3) return;
    // All three badges are visited, not just the one won, so a colour never shows two places at
    // once.
    for (int n = 1; n <= 3; ++n)
        if (auto* badge = place_badge(seat, n)) badge->set_active(n == place);
    const int code = board::colour(seat).finish_code;
    if (place == 1) first = code;
    if (place == 2) second = code;
    if (place == 3) third = code;
}

void wincondition::write_place_bookkeeping(Seat seat, int place) {
    if (place < 1 || place > 3) return;
    // If the store cannot save the place, the reports come back empty and nothing is sent, which
    // keeps the web from counting a win the store did not.
    const auto reports =
        results::write_place(platform::store(), seat, place, platform::engine().active_scene());
    auto* web = leaderboard.get();
    // A missing client matters only when there is something to send. The place itself is already
    // saved by now and stays saved.
    if ((reports.vs_computer || reports.vs_online) && !web) {
        platform::log_error("wincondition: no leaderboard client wired, the win is not reported");
        return;
    }
    // Only first place sets these marks, and one win can set both: an online win by the player's
    // own colour that also meets the computer rule is reported twice, once to each count.
    if (reports.vs_computer) web->SentDataVsComputer();
    if (reports.vs_online) web->SentDataVsOnline();
}

void wincondition::SetAchievemntHomesweethome() { results::set_home_sweet_home(platform::store()); }

void wincondition::playludoconsiquetivelyfor5days() {
    results::advance_daily_streak(platform::store(), platform::engine().today());
}

// ---------------------------------------------------------------- game over

void wincondition::checkgameover() {
    // `end_game` sets this flag, so the podium is built and the pot paid at most once for this
    // component.
    if (game_over_) return;
    auto& st = platform::store();
    // The order must match `board::seat_index`, since `fill_place` picks the avatar number by that
    // index.
    const std::array<int, 4> avatars{st.get_int("red_av_image"), st.get_int("green_av_image"),
                                     st.get_int("yellow_av_image"), st.get_int("blue_av_image")};
    const int remove = st.get_int("Remove");
    // With "Remove" at 4 the game ends on the third finish, with 3 on the second, and with any
    // other value on the first. The test for equality is enough because `won` rises by one and
    // `checkwin` calls this method after each rise.
    const int finishers_to_end = remove == 3 ? 2 : remove == 4 ? 3 : 1;
    if (won == finishers_to_end) {
        end_game();
        const int places = remove == 4 ? 3 : remove == 3 ? 2 : 1;
        for (int n = 1; n <= places; ++n) fill_place(n, n == 1 ? first : n == 2 ? second : third, avatars);
        // Podium rows with no finisher are hidden. A game that ends on the first finish hides both
        // the second and third rows; one that ends on the second hides only the third.
        if (places < 2) {
            for (auto* o : {secondposcolr.get(), secondposimage.get(), secondposnumber.get()})
                if (o) o->set_active(false);
        }
        if (places < 3) {
            for (auto* o : {thirdposcolor.get(), thirdposimage.get(), thirdposnumber.get()})
                if (o) o->set_active(false);
        }
        // Must follow the loop above: the winner is recognised from the colour sprite that
        // `fill_place` put in the first podium row.
        AddWonCoins();
    }
    // Counted at each placed finish, not only at the end of the game. A second finish on a day
    // already stored leaves the streak alone, since it moves only when the date differs.
    playludoconsiquetivelyfor5days();
}

void wincondition::end_game() {
    // Raised before anything is taken down, so a pawn that still arrives from here on can mark its
    // colour but gets no place and writes no result.
    game_over_ = true;
    const bool online = platform::store().get_int("isonline") == 1;
    if (platform::engine().active_scene() == kLocalScene) {
        // The component is looked up by its type name, so this string must match the name it is
        // registered under; when the object has none, nothing is switched off.
        if (auto* ai = object().component_by_type("ArtificialIntelligence")) ai->set_enabled(false);
    }
    if (sound_on()) {
        if (auto* s = winningsound.get()) s->play();
    }
    stop_play();
    for (auto* o : {panel1.get(), panel2.get(), panel3.get(), panel4.get(), board.get(), menu.get(), back.get()})
        if (o) o->set_active(false);
    if (auto* panel = gameover.get()) panel->set_active(true);
    if (online) {
        for (auto* o : {ingameredname.get(), ingamegreenname.get(), ingameyellowname.get(), ingamebluename.get()})
            if (o) o->set_active(false);
    }
}

// Play stops for good: the die and the turn order are switched off and the
// die objects go, and whatever was still waiting to run (a computer's roll,
// the pass after a roll, the die image, a pawn's next step) is dropped with
// them, so nothing rolls, moves or reports after the podium is up.
void wincondition::stop_play() {
    auto& e = platform::engine();
    if (auto* die = dice.get()) {
        // Waiting calls and sequences are dropped on every component of the die, not just the two
        // handled below. The roll and turn scripts are reached through the die object, so
        // destroying it comes last.
        for (auto& c : die->components()) {
            c->cancel_invoke();
            c->stop_all_sequences();
        }
        if (auto* roll = die->get<SHUFFLEDICE>()) roll->set_enabled(false);
        if (auto* turns = die->get<playerturn>()) turns->set_enabled(false);
        die->set_active(false);
        e.destroy(*die);
    }
    if (auto* rolling = animatedDice.get()) {
        rolling->set_active(false);
        e.destroy(*rolling);
    }
    // The board model is switched off but not destroyed, unlike the two dice objects.
    if (auto* board_model = object().get<movement>()) {
        board_model->cancel_invoke();
        board_model->stop_all_sequences();
        board_model->set_enabled(false);
    }
    // Goes over all four colours, including computers and those that never finished, so no pawn
    // button can be pressed behind the podium.
    for (Seat s : board::kAllSeats) {
        for (int k = 1; k <= board::kPawnsPerColour; ++k) {
            if (auto* p = pawn(s, k)) {
                p->cancel_invoke();
                p->stop_all_sequences();
            }
            if (auto* b = pawn_button(s, k)) b->interactable = false;
        }
    }
}

void wincondition::fill_place(int place, int code, const std::array<int, 4>& avatars) {
    const auto seat = seat_from_finish_code(code);
    if (!seat) return;
    // Anything other than 1 or 2 selects the third row here and in the two choices below, so
    // callers must pass only 1 to 3.
    platform::Image* colour_image = place == 1 ? firstpositioncolor.get()
                                    : place == 2 ? secondpositioncolorimage.get()
                                                 : thirdpositioncolorimage.get();
    platform::Image* avatar_image = place == 1   ? firstpositionav.get()
                                    : place == 2 ? secondpositionav.get()
                                                 : thirdpositionav.get();
    platform::Text* name_text = place == 1   ? firstplacename.get()
                                : place == 2 ? secondplacename.get()
                                             : thirdplacename.get();
    const std::string* colour_sprites[4] = {&wincolorred, &wincolorgreen, &wincoloryellow, &wincolorblue};
    // For place 1 this sprite is more than decoration: `AddWonCoins` reads it back to learn which
    // colour won.
    if (colour_image) colour_image->sprite = *colour_sprites[board::seat_index(*seat)];
    // Offline the label keeps the text it already has. Online it takes the seat's name from the
    // server object, or is cleared when that object is not wired.
    if (platform::store().get_int("isonline") == 1 && name_text) {
        const auto* online = ld.get();
        const std::string* names[4] = {nullptr, nullptr, nullptr, nullptr};
        if (online) {
            names[0] = &online->redNameString;
            names[1] = &online->greenNameString;
            names[2] = &online->yellowNameString;
            names[3] = &online->blueNameString;
        }
        const std::string* name = names[board::seat_index(*seat)];
        name_text->text = name ? platform::outside_text_for_display(*name) : std::string{};
    }
    if (avatar_image) {
        const std::string* pictures[8] = {&av1, &av2, &av3, &av4, &av5, &av6, &av7, &av8};
        const int number = avatars[static_cast<std::size_t>(board::seat_index(*seat))];
        // Numbers 1 to 8 select `av1` to `av8`; a number outside that range, such as 0 or 9, shows
        // `defaultpic`.
        avatar_image->sprite = (number >= 1 && number <= 8) ? *pictures[number - 1] : defaultpic;
        // The seat panels' rule: the player's own seat without a chosen
        // picture shows the player's social picture, as it did in the game.
        if (platform::store().get_int("isonline") != 1) {
            const std::string own = profile::cached_own_picture();
            const auto shows = board::seat_shows(board::stored_line_up(platform::store()), *seat);
            if (board::shows_own_social_picture(shows, number, own)) avatar_image->sprite = own;
        }
        // Tested last so that the computer's picture replaces whatever avatar or social picture
        // was chosen above.
        if (is_bot(*seat)) avatar_image->sprite = bot;
    }
}

// ---------------------------------------------------------------- online result

void wincondition::AddWonCoins() {
    auto& st = platform::store();
    if (st.get_int("isonline") != 1) return;
    const std::string sprite = firstpositioncolor ? firstpositioncolor->sprite : std::string{};
    // Three comparisons decide the winner and blue is what remains, so the first podium row must
    // be filled before this runs and the four colour sprites must differ.
    const Seat winner = sprite == wincolorred      ? Seat::red
                        : sprite == wincolorgreen  ? Seat::green
                        : sprite == wincoloryellow ? Seat::yellow
                                                   : Seat::blue;
    if (const auto* online = ld.get()) {
        const std::string* ids[4] = {&online->red_fbId, &online->green_fbId, &online->yellow_fbId,
                                     &online->blue_fbId};
        const int seat_code = board::seat_index(winner);
        // The avatar chosen by `fill_place` is replaced only when the winning seat has an id, this
        // player is signed in and the seat's picture is wired. It happens for any winner, not just
        // this player.
        if (!ids[seat_code]->empty() && platform::Social::instance().signed_in()) {
            const auto* picture = online->fb_img[static_cast<std::size_t>(seat_code)].get();
            if (picture && firstpositionav) firstpositionav->sprite = picture->sprite;
        }
    }
    for (auto& popup : popups)
        if (auto* o = popup.get()) o->set_active(false);
    // Only the player holding the winning colour is animated and paid. For everyone else the
    // method ends here, with the podium picture updated and the popups closed.
    if (st.get_int("selected") != board::colour(winner).colour_number) return;
    // Only the animation waits for the delay; the coins below are added at once.
    invoke("CoinAnimEnable", kCoinAnimDelay, [this] { CoinAnimEnable(); });
    // A friends room pays the pot its table showed: the stake of each seat
    // that paid, not the room size it is known by.
    const bool friends_room = online::friends_room_in_play(st.get_int("online_number_of_players"), st.get_int("frndsMode"));
    const ludoserver* table = ld.get();
    // A friends room whose table took no stake pays 0. Other rooms pay the bet times the number of
    // players, and the cast comes before the multiplication so that the product is formed in 64
    // bits.
    const long long pot = friends_room
                              ? (table && table->stake_taken() ? table->pot() : 0)
                              : static_cast<long long>(st.get_int("online_bet_amount")) *
                                    st.get_int("online_number_of_players");
    if (friends_room && pot == 0) platform::log_info("wincondition: the friends room took no stake; no pot to pay");
    // A bet of 1,000,000,000 with 4 players makes 4,000,000,000, more than an int can hold, so
    // 2,147,483,647 is paid. The comparison on the next line then sees that the two values differ
    // and logs it.
    const int won_coins = pot > INT32_MAX ? INT32_MAX : pot < INT32_MIN ? INT32_MIN : static_cast<int>(pot);
    if (won_coins != pot) platform::log_error("wincondition: the pot would overflow, kept at the limit");
    platform::Store::Transaction paid(st);
    st.add_int("earned_coins", won_coins);
    if (!paid.commit()) platform::log_error("wincondition: the pot could not be saved: nothing paid");
    // The label reads the balance back from the store instead of adding the pot itself, so it
    // shows the stored total.
    if (auto* label = CoinsText.get()) label->text = std::to_string(st.get_int("earned_coins"));
}

void wincondition::CoinAnimEnable() {
    if (sound_on()) {
        if (auto* s = coinsound.get()) s->play();
    }
    auto* anim_object = CoinAnim.get();
    if (!anim_object) return;
    anim_object->set_active(true);
    const auto* animator = anim_object->get<platform::Animator>();
    // Without an animator the length is 0, so `stopAnimation` waits for no time and hides the
    // object straight away.
    const float length = animator ? static_cast<float>(animator->current_state_length()) : 0.0f;
    start_sequence(stopAnimation(length));
}

// Holds the coin animation on screen for one animator state length, then silences its sound and
// hides it. Both references are resolved after the wait, so one that has become empty in the
// meantime is skipped.
platform::Sequence wincondition::stopAnimation(float timetaken) {
    co_await platform::wait_seconds(timetaken);
    if (auto* s = coinsound.get()) s->stop();
    if (auto* o = CoinAnim.get()) o->set_active(false);
}

// ---------------------------------------------------------------- buttons

void wincondition::leaveroom() { platform::engine().load_scene(kMenuScene); }

void wincondition::continueplease() {
    if (auto* popup = leavepopup.get()) popup->set_active(false);
}

void wincondition::describe(platform::Fields& f) const {
    f("bluewin", bluewin)("redwin", redwin)("greenwin", greenwin)("yellowwin", yellowwin);
    f("r1win", r1win)("r2win", r2win)("r3win", r3win)("r4win", r4win);
    f("g1win", g1win)("g2win", g2win)("g3win", g3win)("g4win", g4win);
    f("y1win", y1win)("y2win", y2win)("y3win", y3win)("y4win", y4win);
    f("b1win", b1win)("b2win", b2win)("b3win", b3win)("b4win", b4win);
    // This value reports whether the panel is visible, while `game_over` below reports the flag
    // that blocks further places. They can differ, since `end_game` sets the flag even when no
    // panel is wired.
    f("won", won)("first", first)("second", second)("third", third)("gameover_shown",
                                                                    gameover && gameover->active_self());
    f("game_over", game_over_);
}
