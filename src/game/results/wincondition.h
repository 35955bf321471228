/*
 * Holds a game's win state for the scene and funnels the per-pawn and per-colour entry points into
 * two shared checks, burst and checkwin, which take a seat and, for pawns, a number. The state
 * lives in separately named members, so lookups by seat are declared to let shared code reach the
 * right member. A finishing colour is recorded as a code in first, second or third, and place_of
 * turns that back into a place. The ended state is private and can only be read from outside.
 */
#pragma once
// The results of a game scene: which pawns are home and which colours have
// finished (the win state), the arrival and finish checks, the places, the
// game-over podium and what a result writes to the store.
#include <array>
#include <string>
#include <vector>

#include "rules/colours.h"
#include "platform/media/audio.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

// These types appear below only inside Ref or as pointer results, so their names are enough for
// this header. A source that reaches into them needs their full definitions.
class movement;
class SHUFFLEDICE;
class playerturn;
class checkartificialintelligence;
class PawnMove;
class ludoserver;
class CustomisedDataToTheDb;
class ParticleBurst;

class wincondition : public platform::ComponentOf<wincondition> {
public:
    LUDO_COMPONENT(wincondition);

    // Declared in the designed order.
    platform::Ref<platform::AudioSource> coinsound;
    std::vector<platform::Ref<platform::GameObject>> popups;
    platform::Ref<platform::GameObject> CoinAnim;
    platform::Ref<platform::Text> CoinsText;
    // The colours run green, yellow, blue, red here, while the home flags run red, green, yellow,
    // blue. Pick a button by name or through pawn_button, not by its position in the declaration.
    platform::Ref<platform::Button> green1, green2, green3, green4, yellow1, yellow2, yellow3, yellow4, blue1, blue2,
        blue3, blue4, red1, red2, red3, red4;
    platform::Ref<platform::GameObject> greencrown, yellowcrown, bluecrown, redcrown;
    platform::Ref<movement> m;
    bool bluewin = false, redwin = false, greenwin = false, yellowwin = false;
    // One flag for each pawn, sixteen in all, and all false at first, so a new component starts
    // with nobody home. pawn_home reaches them by seat and number.
    bool r1win = false, r2win = false, r3win = false, r4win = false;
    bool g1win = false, g2win = false, g3win = false, g4win = false;
    bool y1win = false, y2win = false, y3win = false, y4win = false;
    bool b1win = false, b2win = false, b3win = false, b4win = false;
    int won = 0;
    platform::Ref<platform::GameObject> gameover;
    platform::Ref<platform::GameObject> board;
    // Two sets with one effect per colour: this line is for a whole colour, the next for a single
    // pawn. The red pawn effect is named differently from the other three, so a text search for
    // one pattern misses it.
    platform::Ref<ParticleBurst> redwinparticle, greenwinparticle, yellowwinparticle, bluewinparticle;
    platform::Ref<ParticleBurst> redpawnfinishparticle, greenpawnwinparticle, yellowpawnwinparticle, bluepawnwinparticle;
    // Three badges for each of four colours, because any colour can take any of the places 1 to 3.
    // place_badge picks one of the twelve by seat and place.
    platform::Ref<platform::GameObject> rednumberone, rednumbertwo, rednumberthree, greennumberone, greennumbertwo,
        greennumberthree, yellownumberone, yellownumbertwo, yellownumberthree, bluenumberone, bluenumbertwo,
        bluenumberthree;
    platform::Ref<platform::GameObject> leavepopup;
    platform::Ref<SHUFFLEDICE> sh;
    platform::Ref<platform::GameObject> panel1, panel2, panel3, panel4, dice, animatedDice, back, ingameredname,
        ingamebluename, ingameyellowname, ingamegreenname;
    // The code says who finished and the field that holds it says in which place. Since 0 lies
    // outside 21..24, it can mark a place that is still open.
    int first = 0, second = 0, third = 0;  // finish codes 21..24, 0 none yet
    platform::Ref<platform::GameObject> menu;
    platform::Ref<ludoserver> ld;
    platform::Ref<checkartificialintelligence> artificialintelligencecheckscript;
    platform::Ref<PawnMove> pg1, pg2, pg3, pg4, pr1, pr2, pr3, pr4, pb1, pb2, pb3, pb4, py1, py2, py3, py4;
    platform::Ref<CustomisedDataToTheDb> leaderboard;
    std::string wincolorred = "pawn_red", wincolorblue = "pawn_blue", wincoloryellow = "pawn_yellow",
                wincolorgreen = "pawn_green";
    platform::Ref<platform::Image> firstpositioncolor, secondpositioncolorimage, thirdpositioncolorimage;
    // Only the second and third places have objects here that can be switched on or off; the first
    // place has just its images and name.
    platform::Ref<platform::GameObject> secondposimage, secondposnumber, secondposcolr, thirdposimage, thirdposnumber,
        thirdposcolor;
    platform::Ref<platform::Image> firstpositionav, secondpositionav, thirdpositionav;
    std::string av1 = "avatar_1", av2 = "avatar_2", av3 = "avatar_3", av4 = "avatar_4", av5 = "avatar_5",
                av6 = "avatar_6", av7 = "avatar_7", av8 = "avatar_8", defaultpic = "avatar_default",
                bot = "avatar_bot";
    platform::Ref<platform::AudioSource> cracker, winningsound;
    platform::Ref<platform::Text> firstplacename, secondplacename, thirdplacename;

    // The arrival checks: each looks whether its pawn stands home.
    void red1burst() { burst(board::Seat::red, 1); }
    void red2burst() { burst(board::Seat::red, 2); }
    void red3burst() { burst(board::Seat::red, 3); }
    void red4burst() { burst(board::Seat::red, 4); }
    void green1burst() { burst(board::Seat::green, 1); }
    void green2burst() { burst(board::Seat::green, 2); }
    void green3burst() { burst(board::Seat::green, 3); }
    void green4burst() { burst(board::Seat::green, 4); }
    void yellow1burst() { burst(board::Seat::yellow, 1); }
    void yellow2burst() { burst(board::Seat::yellow, 2); }
    void yellow3burst() { burst(board::Seat::yellow, 3); }
    void yellow4burst() { burst(board::Seat::yellow, 4); }
    void blue1burst() { burst(board::Seat::blue, 1); }
    void blue2burst() { burst(board::Seat::blue, 2); }
    void blue3burst() { burst(board::Seat::blue, 3); }
    void blue4burst() { burst(board::Seat::blue, 4); }
    // The finish checks: a colour whose four pawns are home takes its place.
    void redcheckwin() { checkwin(board::Seat::red); }
    void greencheckwin() { checkwin(board::Seat::green); }
    void yellowcheckwin() { checkwin(board::Seat::yellow); }
    void bluecheckwin() { checkwin(board::Seat::blue); }
    // The number counts from 1 to 4, as the wrappers pass it, and not from 0.
    void burst(board::Seat seat, int number);
    void checkwin(board::Seat seat);

    void checkgameover();
    void CoinAnimEnable();
    platform::Sequence stopAnimation(float timetaken);
    void AddWonCoins();
    void SetAchievemntHomesweethome();
    void playludoconsiquetivelyfor5days();
    // Podium and popup buttons.
    void leaveroom();
    void continueplease();

    // Family accessors over the named fields.
    bool& pawn_home(board::Seat seat, int number);
    bool pawn_home(board::Seat seat, int number) const;
    bool& colour_finished(board::Seat seat);
    bool colour_finished(board::Seat seat) const;
    // The place a colour took (1..3), 0 when it has none.
    int place_of(board::Seat seat) const;
    // True once the game-over check has ended the game; it stays so.
    bool game_is_over() const { return game_over_; }

    void describe(platform::Fields& f) const override;

protected:
    void start() override;

private:
    // These lookups return plain pointers that own nothing. A Ref that was never wired can yield
    // null, so test the result before using it.
    platform::Button* pawn_button(board::Seat seat, int number) const;
    PawnMove* pawn(board::Seat seat, int number) const;
    platform::GameObject* crown(board::Seat seat) const;
    ParticleBurst* pawn_particle(board::Seat seat) const;
    ParticleBurst* colour_particle(board::Seat seat) const;
    platform::GameObject* place_badge(board::Seat seat, int place) const;
    bool is_bot(board::Seat seat) const;
    bool sound_on() const;
    bool celebrating() const;
    void give_place(board::Seat seat, int place);
    void write_place_bookkeeping(board::Seat seat, int place);
    void end_game();
    void fill_podium(int places);
    void fill_place(int place, int code, const std::array<int, 4>& avatars);
    void stop_play();

    // Private, unlike the win flags, so other classes can neither set it nor clear it.
    bool game_over_ = false;
};
