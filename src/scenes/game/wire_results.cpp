/*
 * Builds the podium, the leave question, the coin picture and the particle bursts, then hands them
 * to wincondition, and gives both it and PlayerCuttingScript the scene's existing objects. The new
 * objects come first because the assignments further down take their pointers. References are
 * copied from the scene struct as it stands at the call, so pawns, crowns, names and badges must
 * be filled in beforehand, and a later change to the struct does not reach the two components.
 */
#include "scenes/game/wire_results.h"

#include "game/board/PawnMove.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/checkartificialintelligence.h"
#include "game/board/movement.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "game/online/ludoserver.h"
#include "platform/ui/animator.h"
#include "platform/core/log.h"
#include "platform/ui/ui.h"
#include "game/social/CustomisedDataToTheDb.h"
#include "game/results/ParticleBurst.h"
#include "game/results/PlayerCuttingScript.h"
#include "game/results/wincondition.h"
#include "scenes/game/local_game_scene.h"
#include "scenes/game/scene_parts.h"
#include "scenes/kit/kit.h"

namespace results {

using board::Seat;
using platform::GameObject;
using platform::Vec3;

namespace {

namespace loc = localisation;
namespace kit = scenes::kit;

using platform::Align;
using platform::TextKind;
using scenes::kWhite;
using scenes::wire_buttons;
using scenes::wire_pawns;

constexpr platform::Color kPlaceNameInk{0.16f, 0.2f, 0.34f, 1};
constexpr platform::Color kOrdinalGold{0.78f, 0.52f, 0.04f, 1};
constexpr platform::Color kQuestionInk{0.2f, 0.2f, 0.3f, 1};

// A button with its caption in the player's language.
platform::Button& captioned_button(platform::Engine& e, GameObject& parent, const std::string& name,
                                   const std::string& sprite, const char* key, Vec3 at, platform::Vec2 size) {
    platform::Button& b = kit::button(e, parent, name, sprite, at, size);
    // The caption's box is 30 narrower and 20 lower than the button, so the 460 by 150 home button
    // leaves 430 by 130 for its text.
    kit::label(e, b.object(), "label", key, {0, 0, 0}, {{size.x - 30, size.y - 20}, 54, kWhite, true});
    return b;
}

// One place of the podium: the avatar with its colour token and its name above.
struct PodiumPlace {
    GameObject* avatar = nullptr;
    GameObject* colour = nullptr;
    GameObject* number = nullptr;
    platform::Text* name = nullptr;
};

// Places stand on the podium art's steps: second left, first in the middle, third right.
PodiumPlace make_place(platform::Engine& e, GameObject& podium, int place, const std::string& avatar_name,
                       const std::string& colour_name, const std::string& number_name, const std::string& name_name) {
    // Positions are in the podium's frame and size is the avatar's side. The token, name and
    // ordinal are all placed from these two values, so moving or resizing a place needs a change
    // here alone.
    struct Layout {
        Vec3 avatar;
        float size;
        const char* ordinal;  // label key
        float side;           // the place's word stands on this side of its avatar: -1 left, 1 right
    };
    // The words stand on the podium's outer sides, where a long one ("ഒന്നാം
    // സ്ഥാനം") has room for two lines without reaching another place.
    static const Layout kLayouts[3] = {{{0, 215, 0}, 190, loc::kPodiumFirst, -1},
                                       {{-239, 100, 0}, 160, loc::kPodiumSecond, -1},
                                       {{239, 40, 0}, 150, loc::kPodiumThird, 1}};
    // Places count from 1, so place has to be 1, 2 or 3; the index is not checked.
    const Layout& l = kLayouts[place - 1];
    PodiumPlace p;
    p.avatar = &kit::image(e, podium, avatar_name, "avatar_default", l.avatar, {l.size, l.size});
    // The name is a child of the avatar and moves with it. Its centre is 40 above the avatar's top
    // edge, which leaves 8 units of air under a box 64 high. The text starts empty.
    p.name = &kit::text(e, *p.avatar, name_name, "", {0, l.size * 0.5f + 40, 0}, {300, 64},
                        {40, kPlaceNameInk, true, Align::center, TextKind::distance_field});
    // The token is a child of the podium, not of the avatar, and is made after it so that it draws
    // over the avatar's lower right corner. For first place the shift is 79.8 right and 68.4 down.
    // The red pawn is a starting picture, whatever colour takes the place.
    p.colour = &kit::image(e, podium, colour_name, "pawn_red", l.avatar + Vec3{l.size * 0.42f, -l.size * 0.36f, 0},
                           {l.size * 0.38f, l.size * 0.46f});
    constexpr float kWordWidth = 150;
    // Half the avatar, a gap of 5 and half the word's width put the word just clear of the avatar.
    // First place: 95 + 5 + 75 = 175 to the left, at x -175. Third place: 75 + 5 + 75 = 155 to the
    // right, at x 394.
    p.number = &kit::label(e, podium, number_name, l.ordinal,
                           l.avatar + Vec3{l.side * (l.size / 2 + 5 + kWordWidth / 2), l.size * 0.2f, 0},
                           {{kWordWidth, 80}, 40, kOrdinalGold, true, Align::center})
                    .object();
    return p;
}

}  // namespace

void wire_results(platform::Engine& e, scenes::LocalGameScene& s) {
    // Tested before anything is created, so a refusal leaves the scene as it was. Other members
    // may be null and are then passed on as null or replaced by a default below.
    if (!s.wc || !s.cutting || !s.canvas || !s.board || !s.gameover || !s.podium || !s.leavepopup) {
        platform::log_error("results: the game scene lacks the results' components or panels; nothing wired");
        return;
    }
    wincondition& w = *s.wc;
    PlayerCuttingScript& cut = *s.cutting;

    // ---- objects the board's builder leaves to the results

    GameObject& panel = *s.gameover;
    // The panel must already hold its "card" child, as the heading is laid out from it.
    kit::band_heading(e, panel, "gameovertitle", loc::kPodiumGameOver, *panel.find_child("card"), 96);
    kit::image(e, panel, "trophy", "trophy", {0, 420, 0}, {170, 187});
    PodiumPlace first = make_place(e, *s.podium, 1, "firstpositionav", "firstpositioncolor", "firstposnumber",
                                   "firstplacename");
    PodiumPlace second = make_place(e, *s.podium, 2, "secondposimage", "secondposcolr", "secondposnumber",
                                    "secondplacename");
    PodiumPlace third = make_place(e, *s.podium, 3, "thirdposimage", "thirdposcolor", "thirdposnumber",
                                   "thirdplacename");
    auto& home = captioned_button(e, panel, "home", "button_green", loc::kPodiumMainMenu, {0, -560, 0}, {460, 150});
    // The handler keeps a reference to wincondition, so that component has to live as long as the
    // button. The popup's two buttons depend on the same.
    home.on_click.add([&w] { w.leaveroom(); });

    GameObject& popup = *s.leavepopup;
    // The question is the popup's body, between its band and its buttons.
    kit::label(e, popup, "leavetitle", loc::kPodiumLeaveQuestion, {0, 75, 0}, {{800, 180}, 58, kQuestionInk, true});
    auto& yes = captioned_button(e, popup, "leave yes", "button_red", loc::kPodiumLeave, {-200, -140, 0}, {330, 130});
    yes.on_click.add([&w] { w.leaveroom(); });
    auto& no =
        captioned_button(e, popup, "leave no", "button_green", loc::kCommonContinue, {200, -140, 0}, {330, 130});
    no.on_click.add([&w] { w.continueplease(); });
    // The back control asks first; nothing else in the scene opens the popup.
    if (s.back) {
        if (auto* back = s.back->get<platform::Button>()) {
            // A back control that already has a click handler keeps it, and no second one is added
            // beside it.
            if (back->on_click.count() == 0) {
                // The handler takes a copy of the pointer, not the scene struct, which is a view
                // that may be gone when the click comes.
                platform::GameObject* target = s.leavepopup;
                back->on_click.add([target] { target->set_active(true); });
            }
        }
    }

    GameObject& coin_anim = kit::image(e, panel, "CoinAnim", "coin", {0, 260, 0}, {220, 220});
    auto& spin = coin_anim.add<platform::Animator>();
    spin.states = {{"coins", 1.5, false, "", {"coin"}, 0.2f}};
    spin.default_state = "coins";
    // Starts hidden; wincondition receives it as CoinAnim.
    coin_anim.set_active(false);

    // Bursts go last on the board so they draw above the pawns and leave the
    // pawns' sibling places untouched.
    GameObject& bursts = e.create("bursts", s.board);
    // Makes one hidden star picture with a ParticleBurst on it. The returned pointer stays owned
    // by the engine.
    auto burst = [&](const std::string& name, Vec3 at, float size) {
        GameObject& o = kit::image(e, bursts, name, "star", at, {size, size});
        o.set_active(false);
        return &o.add<ParticleBurst>();
    };
    std::array<ParticleBurst*, 4> colour_bursts{}, pawn_bursts{};
    for (Seat seat : board::kAllSeats) {
        const auto si = static_cast<std::size_t>(board::seat_index(seat));
        const std::string name = board::colour(seat).name;
        // A missing crown or final square puts its burst at the board's origin instead of stopping
        // the wiring.
        const Vec3 yard = s.crowns[si] ? s.crowns[si]->local_position() : Vec3{};
        GameObject* final_square = s.squares ? s.squares->find_child(board::colour(seat).final_name) : nullptr;
        // The squares' holder has an identity transform, so a square's local position can be used
        // unchanged under the board.
        const Vec3 home_at = final_square ? final_square->local_position() : Vec3{};
        colour_bursts[si] = burst(name + "winparticle", yard, 420);
        // Red's burst is named differently from the other three, matching the field it goes into.
        // Each seat gets a large burst of 420 at its crown and a small one of 200 at its final
        // square.
        pawn_bursts[si] = burst(seat == Seat::red ? "redpawnfinishparticle" : name + "pawnwinparticle", home_at, 200);
    }

    // An object of its own on the canvas carries this component; wincondition gets the pointer
    // below.
    GameObject& web = e.create("leaderboard", s.canvas);
    auto& leaderboard = web.add<CustomisedDataToTheDb>();

    // ---- wincondition

    w.coinsound = s.coin_sound;
    w.popups = {s.leavepopup};
    w.CoinAnim = &coin_anim;
    w.CoinsText = s.coins ? s.coins->get<platform::Text>() : nullptr;
    wire_buttons(w, s);
    // Index order is red, green, yellow, blue here and in the bursts, panels and names below.
    // Yellow comes before blue, so index 2 must go to a yellow field.
    w.redcrown = s.crowns[0], w.greencrown = s.crowns[1], w.yellowcrown = s.crowns[2], w.bluecrown = s.crowns[3];
    w.m = s.m;
    w.gameover = s.gameover;
    w.board = s.board;
    w.redwinparticle = colour_bursts[0], w.greenwinparticle = colour_bursts[1],
    w.yellowwinparticle = colour_bursts[2], w.bluewinparticle = colour_bursts[3];
    w.redpawnfinishparticle = pawn_bursts[0], w.greenpawnwinparticle = pawn_bursts[1],
    w.yellowpawnwinparticle = pawn_bursts[2], w.bluepawnwinparticle = pawn_bursts[3];
    // Uses the enum's own value as the index, so Seat must number its colours in the arrays'
    // order. Yellow's second-place badge is place_badges[2][1].
    auto badge = [&](Seat seat, int place) { return s.place_badges[static_cast<std::size_t>(seat)][place - 1]; };
    w.rednumberone = badge(Seat::red, 1), w.rednumbertwo = badge(Seat::red, 2), w.rednumberthree = badge(Seat::red, 3);
    w.greennumberone = badge(Seat::green, 1), w.greennumbertwo = badge(Seat::green, 2),
    w.greennumberthree = badge(Seat::green, 3);
    w.yellownumberone = badge(Seat::yellow, 1), w.yellownumbertwo = badge(Seat::yellow, 2),
    w.yellownumberthree = badge(Seat::yellow, 3);
    w.bluenumberone = badge(Seat::blue, 1), w.bluenumbertwo = badge(Seat::blue, 2),
    w.bluenumberthree = badge(Seat::blue, 3);
    w.leavepopup = s.leavepopup;
    w.sh = s.sh;
    // The panels are numbered by seat, not by their place on screen: panel3 is yellow's and panel4
    // is blue's.
    w.panel1 = s.panels[0], w.panel2 = s.panels[1], w.panel3 = s.panels[2], w.panel4 = s.panels[3];
    w.dice = s.dice;
    w.animatedDice = s.animateddice;
    w.back = s.back;
    w.ingameredname = s.names[0], w.ingamegreenname = s.names[1], w.ingameyellowname = s.names[2],
    w.ingamebluename = s.names[3];
    w.menu = s.menu;
    // Null in a local game, since the builder makes a ludoserver for the online variant alone.
    w.ld = s.ld;
    w.artificialintelligencecheckscript = s.cai;
    wire_pawns(w, s);
    w.leaderboard = &leaderboard;
    w.firstpositioncolor = first.colour->get<platform::Image>();
    w.secondpositioncolorimage = second.colour->get<platform::Image>();
    w.thirdpositioncolorimage = third.colour->get<platform::Image>();
    // Second and third place are handed over as whole objects as well as pictures; first place
    // gives just its pictures and name.
    w.secondposimage = second.avatar, w.secondposnumber = second.number, w.secondposcolr = second.colour;
    w.thirdposimage = third.avatar, w.thirdposnumber = third.number, w.thirdposcolor = third.colour;
    w.firstpositionav = first.avatar->get<platform::Image>();
    w.secondpositionav = second.avatar->get<platform::Image>();
    w.thirdpositionav = third.avatar->get<platform::Image>();
    w.cracker = s.cracker_sound;
    w.winningsound = s.winning_sound;
    w.firstplacename = first.name, w.secondplacename = second.name, w.thirdplacename = third.name;

    // ---- PlayerCuttingScript

    wire_pawns(cut, s);
    // PlayerCuttingScript holds its own copy of the pawn and button references, so a new pawn
    // field has to exist on both components.
    wire_buttons(cut, s);
    cut.artificialintelligencecheckscript = s.cai;
    cut.m = s.m;
    cut.sh = s.sh;
    cut.playercutting = s.capture_sound;
    cut.ld = s.ld;
}

}  // namespace results
