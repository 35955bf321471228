/*
 * Builds the whole Ludo game scene in code, for local and online play alike, and joins its scripts
 * together. Objects are made first, board then screen then overlays, and their pointers are
 * gathered in a LocalGameScene. The scripts are added next, and wire() then copies those pointers
 * into the scripts' fields and adds the press listeners. A final check looks for missing squares
 * and references, and blocks the movement script if it finds some. Arrays by colour use one order
 * throughout, red 0, green 1, yellow 2, blue 3, which is not the order of travel round the ring.
 */
#include "scenes/local_game_scene.h"

#include <algorithm>

#include "ai/ArtificialIntelligence.h"
#include "board/PawnMove.h"
#include "board/PawnMovementScript.h"
#include "board/SHUFFLEDICE.h"
#include "board/checkartificialintelligence.h"
#include "board/checkartificialintelligenceinlocal.h"
#include "board/movement.h"
#include "board/playerturn.h"
#include "board/position_tables.h"
#include "online/ludoserver.h"
#include "platform/animator.h"
#include "platform/log.h"
#include "results/PlayerCuttingScript.h"
#include "results/wincondition.h"
#include "results/wire_results.h"

namespace scenes {

using board::Seat;
using platform::GameObject;
using platform::Vec3;

namespace {

// ---- board geometry: a 15 x 15 grid of cells 100 units apart, centre (0, 0), y up

struct Cell {
    // Both run from 0 to 14, with column 0 at the left and row 0 at the bottom.
    int col, row;
};

// The centre cell (7, 7) lands on (0, 0), and green's start cell (6, 1) on (-100, -600). These are
// board units, before the board's own scale.
Vec3 cell_position(Cell c) { return {-700.0f + 100.0f * c.col, -700.0f + 100.0f * c.row, 0}; }

// Turns a cell a quarter clockwise about the centre, `quarters` times.
Cell turn_clockwise(Cell c, int quarters) {
    // Offsets are taken from the centre cell, and one turn maps (dx, dy) to (dy, -dx). Green's
    // start (6, 1) is (-1, -6), which becomes (-6, 1), cell (1, 8) on the left arm.
    int dx = c.col - 7, dy = c.row - 7;
    for (int q = 0; q < quarters; ++q) {
        int t = dx;
        dx = dy;
        dy = -t;
    }
    return {dx + 7, dy + 7};
}

// The quarter of the ring that starts at a colour's start square, in the order of travel.
int quarter_of(Seat s) {
    // Travel goes clockwise from green at the bottom through red and blue to yellow. These numbers
    // are counts of quarter turns and must not be swapped for board::seat_index, where red is 0
    // and green 1.
    switch (s) {
        case Seat::green: return 0;
        case Seat::red: return 1;
        case Seat::blue: return 2;
        case Seat::yellow: return 3;
    }
    // Reached only by a value outside the four colours; it satisfies the compiler's need for a
    // result on all paths.
    return 0;
}

// Green's quarter: up the left lane of the bottom arm, left along the lower
// lane of the left arm, then round its end.
Cell ring_cell(int square) {
    // Squares count from 1, so 1 is taken off before splitting into a quarter and an offset of 0
    // to 12 within it. Square 14 gives quarter 1, offset 0: cell (6, 1) turned once, which is (1,
    // 8). A square below 1 would give a negative offset and fall outside the ring.
    int q = (square - 1) / 13, o = (square - 1) % 13;
    Cell c;
    if (o <= 4) {
        // Offsets 0 to 4 climb column 6 from row 1 to row 5.
        c = {6, 1 + o};
    } else if (o <= 10) {
        // Offsets 5 to 10 run left along row 6 from column 5 to column 0. The step from (6, 5) to
        // (5, 6) is diagonal, round the corner of the centre.
        c = {10 - o, 6};
    } else {
        // Offsets 11 and 12 are (0, 7) and (0, 8), the end of the left arm. The next quarter
        // begins beside it at (1, 8), so the four turned quarters join into one closed path.
        c = {0, o - 4};
    }
    return turn_clockwise(c, q);
}

// Green's home lane is the middle column going up from (7, 1), and the other colours turn it.
// Red's first step becomes (1, 7), at (-600, 0).
Cell home_cell(Seat s, int step) { return turn_clockwise({7, step}, quarter_of(s)); }  // step 1..5, 6 = home

// Where each pawn stands in its yard on the green-facing board, [seat][pawn - 1].
const std::array<std::array<Vec3, 4>, 4> kYardSlots{{
    {{{-555, 565, 0}, {-365, 565, 0}, {-555, 370, 0}, {-365, 370, 0}}},
    {{{-555, -370, 0}, {-365, -370, 0}, {-365, -565, 0}, {-555, -565, 0}}},
    {{{365, -370, 0}, {555, -370, 0}, {555, -565, 0}, {365, -565, 0}}},
    {{{365, 565, 0}, {555, 565, 0}, {365, 370, 0}, {555, 370, 0}}},
}};
// The middle of each yard in seat order, shared by the home picture, the crown and the three place
// badges of that colour.
const std::array<Vec3, 4> kYardCentres{{{-460, 467, 0}, {-460, -467, 0}, {460, -467, 0}, {460, 467, 0}}};

// Screen places of the green-facing scene: red top-left, green bottom-left,
// yellow bottom-right, blue top-right.
const std::array<Vec3, 4> kDieAnchors{{{-434, 783, 0}, {-434, -1155, 0}, {238, -1155, 0}, {230, 782, 0}}};
// Seat order again, in canvas units. A place is where the panel's pivot goes, not its middle.
const std::array<Vec3, 4> kPanelPlaces{{{-510, 968, 0}, {-510, -968, 0}, {510, -968, 0}, {510, 968, 0}}};
// The two panels on the left edge are turned over, so each avatar sits at the screen's edge.
const std::array<Vec3, 4> kPanelTurns{{{180, 0, 180}, {180, 0, 180}, {0, 0, 0}, {0, 0, 0}}};

// In board units, so the board's scale of 0.7 shows a pawn's box at 64.4.
constexpr float kPawnSize = 92;

GameObject& image(platform::Engine& e, const std::string& name, GameObject* parent, const std::string& sprite,
                  Vec3 at, platform::Vec2 size, bool takes_pointer = false) {
    GameObject& o = e.create(name, parent);
    o.set_local_position(at);
    o.size = size;
    auto& img = o.add<platform::Image>();
    img.sprite = sprite;
    img.raycast_target = takes_pointer;
    return o;
}

GameObject& label(platform::Engine& e, const std::string& name, GameObject* parent, const std::string& text,
                  Vec3 at, platform::Vec2 size, float font_size, platform::TextKind kind) {
    GameObject& o = e.create(name, parent);
    o.set_local_position(at);
    o.size = size;
    auto& t = o.add<platform::Text>(kind);
    t.text = text;
    t.font_size = font_size;
    t.color = {1, 1, 1, 1};
    t.bold = true;
    return o;
}

platform::AudioSource* sound(platform::Engine& e, GameObject* parent, const std::string& name,
                             const std::string& clip, bool muted) {
    GameObject& o = e.create(name, parent);
    auto& s = o.add<platform::AudioSource>(clip);
    s.mute = muted;
    return &s;
}

// Fills the sixteen pawn fields of a script that names them this way. The pawns come from the
// scene's table, so build_board must have run.
template <class Owner>
void wire_pawns(Owner& o, const LocalGameScene& s) {
    auto at = [&](Seat seat, int k) { return s.pawns[board::seat_index(seat)][k - 1]; };
    o.pr1 = at(Seat::red, 1), o.pr2 = at(Seat::red, 2), o.pr3 = at(Seat::red, 3), o.pr4 = at(Seat::red, 4);
    o.pg1 = at(Seat::green, 1), o.pg2 = at(Seat::green, 2), o.pg3 = at(Seat::green, 3), o.pg4 = at(Seat::green, 4);
    o.py1 = at(Seat::yellow, 1), o.py2 = at(Seat::yellow, 2), o.py3 = at(Seat::yellow, 3),
    o.py4 = at(Seat::yellow, 4);
    o.pb1 = at(Seat::blue, 1), o.pb2 = at(Seat::blue, 2), o.pb3 = at(Seat::blue, 3), o.pb4 = at(Seat::blue, 4);
}

// Does the same for the pawns' buttons, under the owner's colour-named fields. The pawn objects
// are used without a null test, so all sixteen must exist.
template <class Owner>
void wire_buttons(Owner& o, const LocalGameScene& s) {
    auto at = [&](Seat seat, int k) { return s.pawn_objects[board::seat_index(seat)][k - 1]->get<platform::Button>(); };
    o.red1 = at(Seat::red, 1), o.red2 = at(Seat::red, 2), o.red3 = at(Seat::red, 3), o.red4 = at(Seat::red, 4);
    o.green1 = at(Seat::green, 1), o.green2 = at(Seat::green, 2), o.green3 = at(Seat::green, 3),
    o.green4 = at(Seat::green, 4);
    o.yellow1 = at(Seat::yellow, 1), o.yellow2 = at(Seat::yellow, 2), o.yellow3 = at(Seat::yellow, 3),
    o.yellow4 = at(Seat::yellow, 4);
    o.blue1 = at(Seat::blue, 1), o.blue2 = at(Seat::blue, 2), o.blue3 = at(Seat::blue, 3),
    o.blue4 = at(Seat::blue, 4);
}

void build_board(platform::Engine& e, LocalGameScene& s, const GameSceneOptions& options) {
    GameObject& board = image(e, "board", s.canvas, "board", {0, 0, 0}, {1500, 1500});
    // Everything under the board is laid out in 1500 by 1500 units and shown at 1050 by 1050, one
    // cell being 70 canvas units. The dice anchors and panels hang from the canvas and are not
    // scaled.
    board.set_local_scale(0.7f);
    s.board = &board;

    // Five children below the pawns: the marking puts the sixteen pawns at sibling indices 5 to 20.
    s.squares = &e.create("squares", &board);
    // A square named in options.leave_out is not made. If its name is one of
    // board::all_square_names(), check_game_scene later reports it and blocks the game.
    auto leave_out = [&](const std::string& name) {
        return std::find(options.leave_out.begin(), options.leave_out.end(), name) != options.leave_out.end();
    };
    for (int n = 1; n <= board::kRingSquares; ++n) {
        std::string name = board::ring_square_name(n);
        if (leave_out(name)) continue;
        GameObject& sq = e.create(name, s.squares);
        sq.set_local_position(cell_position(ring_cell(n)));
    }
    for (Seat seat : board::kAllSeats)
        for (int step = 1; step <= 6; ++step) {
            // The lane squares take numbers 51 to 56 for steps 1 to 6, with 56 as home.
            std::string name = board::square_name(seat, 50 + step);
            if (leave_out(name)) continue;
            GameObject& sq = e.create(name, s.squares);
            // Green's step 6 is cell (7, 6) at (0, -100), which the scaling below moves to (0,
            // -80).
            Vec3 p = cell_position(home_cell(seat, step));
            if (step == 6) p = p * 0.8f;  // home sits a little inside the centre's triangle
            sq.set_local_position(p);
        }

    s.centerImage = &image(e, "centerImage", &board, "board_center", {0, 0, 0}, {300, 300});
    GameObject& homes = e.create("homes", &board);
    GameObject& crowns = e.create("crowns", &board);
    GameObject& badges = e.create("badges", &board);
    const char* place_words[3] = {"numberone", "numbertwo", "numberthree"};
    for (Seat seat : board::kAllSeats) {
        int si = board::seat_index(seat);
        std::string name = board::colour(seat).name;
        Vec3 centre = kYardCentres[static_cast<std::size_t>(si)];
        s.homes[si] = &image(e, name + "home", &homes, "home_" + name, centre, {90, 90});
        // The crowns' mixed spelling matches the script fields they fill: redcrown and greencrown,
        // but yellowCrown and blueCrown.
        std::string crown_name = seat == Seat::yellow ? "yellowCrown" : seat == Seat::blue ? "blueCrown" : name + "crown";
        s.crowns[si] = &image(e, crown_name, &crowns, "crown", centre, {240, 190});
        s.crowns[si]->set_active(false);
        // Each colour has a badge ready for places 1 to 3, stacked on the same spot and all
        // hidden. Place 1 is kept at index 0.
        for (int place = 1; place <= 3; ++place) {
            GameObject& badge = image(e, name + place_words[place - 1], &badges, "star", centre, {200, 200});
            GameObject& digit = label(e, "place", &badge, std::to_string(place), {0, 0, 0}, {200, 200}, 110,
                                      platform::TextKind::distance_field);
            digit.get<platform::Text>()->color = {0.35f, 0.22f, 0.02f, 1};
            badge.set_active(false);
            s.place_badges[si][place - 1] = &badge;
        }
    }

    for (Seat seat : board::kAllSeats) {
        int si = board::seat_index(seat);
        std::string name = board::colour(seat).name;
        for (int k = 1; k <= 4; ++k) {
            // Pawns are made colour by colour, then by number, and this order settles which
            // sibling index a pawn gets. An object made under the board before or between them
            // would shift those indices.
            GameObject& pawn = e.create(name + std::to_string(k), &board);
            pawn.set_local_position(kYardSlots[static_cast<std::size_t>(si)][static_cast<std::size_t>(k - 1)]);
            pawn.size = {kPawnSize, kPawnSize};
            auto& button = pawn.add<platform::Button>();
            // Pawns start out unable to be pressed; wire() hands these buttons to the scripts.
            button.interactable = false;
            GameObject& highlight = image(e, "highlight", &pawn, "pawn_highlight", {0, 0, 0}, {130, 130});
            highlight.set_active(false);
            image(e, "token", &pawn, "pawn_" + name, {0, 8, 0}, {84, 104});
            s.pawn_objects[si][k - 1] = &pawn;
            // The script gets its pawn id here, but its references stay unset until wire() has
            // run.
            s.pawns[si][k - 1] = &pawn.add<PawnMove>(board::pawn_id(seat, k));
        }
    }

    // Made after the pawns, so it takes sibling index 21 and leaves theirs alone.
    s.gift = &image(e, "gift", &board, "gift", {0, 0, 0}, {80, 80});
    s.gift->set_active(false);
}

void build_screen(platform::Engine& e, LocalGameScene& s) {
    for (Seat seat : board::kAllSeats) {
        int si = board::seat_index(seat);
        std::size_t i = static_cast<std::size_t>(si);
        std::string name = board::colour(seat).name;
        GameObject& panel = image(e, name + "panel", s.canvas, "panel_" + name, kPanelPlaces[i], {440, 170});
        // The pivot is the middle of the right edge, so a panel reaches 440 to the left of its
        // place: the right-hand ones cover x 70 to 510. Turning the left-hand ones about the same
        // pivot makes them cover -510 to -70.
        panel.pivot = {1, 0.5f};
        panel.set_local_euler(kPanelTurns[i]);
        s.panels[si] = &panel;
        image(e, "avatar", &panel, "avatar_" + std::to_string(si + 1), {-356, 0, 0}, {118, 118});
        s.turn_indicators[si] = &image(e, name + "turn", &panel, "turn_ring", {-356, 0, 0}, {160, 160});
        s.turn_indicators[si]->set_active(false);
        // The name starts empty and hidden, as this builder does not know the players.
        s.names[si] = &label(e, "ingame" + name + "name", &panel, "", {-160, 0, 0}, {250, 70}, 40,
                             platform::TextKind::distance_field);
        s.names[si]->set_active(false);
    }
    for (Seat seat : board::kAllSeats) {
        int si = board::seat_index(seat);
        // Seat index 0 gives dice1position, so the number in the name is one more than the index
        // used in the tables.
        GameObject& anchor = e.create("dice" + std::to_string(si + 1) + "position", s.canvas);
        anchor.set_local_position(kDieAnchors[static_cast<std::size_t>(si)]);
        s.die_anchors[si] = &anchor;
    }

    // The still die and the rolling one start at the same spot, green's anchor at index 1. The die
    // cannot be pressed at first, and the rolling picture is hidden.
    GameObject& dice = image(e, "dice", s.canvas, "dice_1", kDieAnchors[1], {150, 150}, true);
    dice.add<platform::Button>().interactable = false;
    s.dice = &dice;
    GameObject& rolling = image(e, "animateddice", s.canvas, "dice_roll_1", kDieAnchors[1], {150, 150});
    auto& anim = rolling.add<platform::Animator>();
    anim.states = {{"roll", 0.2, true, "", {"dice_roll_1", "dice_roll_2", "dice_roll_3", "dice_roll_4"}, 0.08f}};
    anim.default_state = "roll";
    rolling.set_active(false);
    s.animateddice = &rolling;

    // The back and menu buttons get no listener in this function or in wire(). build_game_menu
    // adds one to each that still has none.
    s.back = &image(e, "back", s.canvas, "icon_back", {-460, 1130, 0}, {90, 90}, true);
    s.back->add<platform::Button>();
    s.menu = &image(e, "menu", s.canvas, "icon_settings", {460, 1130, 0}, {90, 90}, true);
    s.menu->add<platform::Button>();
    s.newgame = &image(e, "new game", s.canvas, "button_green", {0, 1130, 0}, {300, 90}, true);
    s.newgame->add<platform::Button>();
    label(e, "label", s.newgame, "New game", {0, 0, 0}, {280, 80}, 44, platform::TextKind::distance_field);
    // The amount starts empty; wire() hands this text to the support script's COINS field.
    s.coins = &label(e, "COINS", s.canvas, "", {280, 1130, 0}, {160, 70}, 40, platform::TextKind::plain);

    GameObject& sounds = e.create("sounds", s.canvas);
    // The roll, the six chime and the hops start muted; the game scene unmutes them when "Sound" is 1.
    s.dice_sound = sound(e, &sounds, "diceSound", "dice", true);
    s.six_sound = sound(e, &sounds, "sixSound", "six", true);
    s.hop_sound = sound(e, &sounds, "movingSound", "hop", true);
    s.firstout_sound = sound(e, &sounds, "firstout", "hop", false);
    s.capture_sound = sound(e, &sounds, "playercutting", "capture", false);
    s.cracker_sound = sound(e, &sounds, "cracker", "home", false);
    s.winning_sound = sound(e, &sounds, "winningsound", "win", false);
    s.coin_sound = sound(e, &sounds, "coinsound", "coin", false);
}

// Both overlays are made here as hidden shells. The results wiring fills them, and build_game_menu
// uses the leave popup without a null test, so it must exist even in a local game.
void build_overlays(platform::Engine& e, LocalGameScene& s) {
    s.gameover = &image(e, "gameover", s.canvas, "popup", {0, 0, 0}, {1000, 1500}, true);
    s.podium = &image(e, "podium", s.gameover, "podium", {0, -150, 0}, {900, 520});
    s.gameover->set_active(false);
    s.leavepopup = &image(e, "leavepopup", s.canvas, "popup", {0, 0, 0}, {900, 600}, true);
    s.leavepopup->set_active(false);
}

// All scripts must be on their objects before wire(), which uses most of them without a null test.
// Most sit on the game object; the dice and turn scripts sit on the die itself.
void add_components(LocalGameScene& s) {
    GameObject& game = *s.game;
    s.m = &game.add<movement>();
    s.wc = &game.add<wincondition>();
    s.ai = &game.add<ArtificialIntelligence>();
    s.cutting = &game.add<PlayerCuttingScript>();
    s.pms = &game.add<PawnMovementScript>();
    s.cai = &game.add<checkartificialintelligence>();
    s.support = &game.add<checkartificialintelligenceinlocal>();
    // Offline these two pointers stay unset, and wire() copies them on as they are, so the
    // scripts' online fields are empty in a local game.
    if (s.online) {
        s.ld = &game.add<ludoserver>();
        s.giftscript = &game.add<OnlineGiftCollection>();
    }
    s.sh = &s.dice->add<SHUFFLEDICE>();
    s.pt = &s.dice->add<playerturn>();
}

// Joins scripts that refer to one another in circles, such as the dice and turn scripts, which
// hold each other. That is why wiring is a separate step: a script cannot be given its partners
// while they are still being made.
void wire(LocalGameScene& s) {
    platform::Button* die_button = s.dice->get<platform::Button>();

    movement& m = *s.m;
    wire_buttons(m, s);
    wire_pawns(m, s);
    m.dice = s.dice;
    m.animateddice = s.animateddice;
    // From here on the plain indices follow the seat order, 0 red, 1 green, 2 yellow, 3 blue. A
    // change to that order has to be made in these lines too, as nothing links them to
    // board::seat_index.
    m.redturn = s.turn_indicators[0], m.greenturn = s.turn_indicators[1], m.yellowturn = s.turn_indicators[2],
    m.blueturn = s.turn_indicators[3];
    m.dice1position = s.die_anchors[0], m.dice2position = s.die_anchors[1], m.dice3position = s.die_anchors[2],
    m.dice4position = s.die_anchors[3];
    m.dicebutton = die_button;
    m.artificialintelligencecheckscript = s.cai;
    m.sh = s.sh;
    m.pt = s.pt;

    playerturn& pt = *s.pt;
    pt.dice = die_button;
    wire_buttons(pt, s);
    pt.sh = s.sh;
    pt.ld = s.ld;
    pt.m = s.m;
    pt.artificialintelligencecheckscript = s.cai;
    pt.wc = s.wc;

    SHUFFLEDICE& sh = *s.sh;
    sh.dice = die_button;
    sh.m = s.m;
    sh.animateddice = s.animateddice;
    wire_pawns(sh, s);
    sh.pt = s.pt;
    wire_buttons(sh, s);
    sh.ld = s.ld;
    sh.artificialintelligencecheckscript = s.cai;
    sh.wc = s.wc;
    // The script's own field points back to itself.
    sh.sh = s.sh;
    sh.diceSound = s.dice_sound;
    sh.Six_nofic_diceSound = s.six_sound;
    sh.ai = s.ai;

    checkartificialintelligence& cai = *s.cai;
    cai.board = s.board;
    cai.redpanel = s.panels[0], cai.greenpanel = s.panels[1], cai.yellowpanel = s.panels[2],
    cai.bluepanel = s.panels[3];
    cai.dice1 = s.die_anchors[0], cai.dice2 = s.die_anchors[1], cai.dice3 = s.die_anchors[2],
    cai.dice4 = s.die_anchors[3];
    cai.pt = s.pt;
    cai.m = s.m;
    wire_pawns(cai, s);
    cai.sh = s.sh;
    cai.redhome = s.homes[0], cai.greenhome = s.homes[1], cai.yellowhome = s.homes[2], cai.bluehome = s.homes[3];
    // This script wants the pawns as objects as well as scripts: the capital fields take the
    // GameObjects, while wire_pawns has filled the small-letter ones.
    auto obj = [&](Seat seat, int k) { return s.pawn_objects[board::seat_index(seat)][k - 1]; };
    cai.PR1 = obj(Seat::red, 1), cai.PR2 = obj(Seat::red, 2), cai.PR3 = obj(Seat::red, 3),
    cai.PR4 = obj(Seat::red, 4);
    cai.PG1 = obj(Seat::green, 1), cai.PG2 = obj(Seat::green, 2), cai.PG3 = obj(Seat::green, 3),
    cai.PG4 = obj(Seat::green, 4);
    cai.PY1 = obj(Seat::yellow, 1), cai.PY2 = obj(Seat::yellow, 2), cai.PY3 = obj(Seat::yellow, 3),
    cai.PY4 = obj(Seat::yellow, 4);
    cai.PB1 = obj(Seat::blue, 1), cai.PB2 = obj(Seat::blue, 2), cai.PB3 = obj(Seat::blue, 3),
    cai.PB4 = obj(Seat::blue, 4);
    cai.redcrown = s.crowns[0], cai.greencrown = s.crowns[1], cai.yellowCrown = s.crowns[2],
    cai.blueCrown = s.crowns[3];
    cai.centerImage = s.centerImage;

    // The support script gets the three sounds that start muted, and the coin text.
    checkartificialintelligenceinlocal& support = *s.support;
    support.diceclick = s.dice_sound;
    support.pawnmovement = s.hop_sound;
    support.sixsound = s.six_sound;
    support.COINS = s.coins->get<platform::Text>();

    PawnMovementScript& pms = *s.pms;
    pms.sh = s.sh;
    pms.firstOut = s.firstout_sound;
    pms.movingSound = s.hop_sound;
    wire_pawns(pms, s);
    pms.m = s.m;
    pms.ld = s.ld;
    pms.pt = s.pt;

    ArtificialIntelligence& ai = *s.ai;
    wire_buttons(ai, s);
    wire_pawns(ai, s);
    ai.sh = s.sh;
    ai.artificialintelligencecheckscript = s.cai;
    ai.pt = s.pt;
    ai.m = s.m;
    ai.winingScript = s.wc;

    // Runs in an online scene, where add_components made the server script.
    if (ludoserver* ld = s.ld) {
        ld->m = s.m;
        ld->pt = s.pt;
        ld->sh = s.sh;
        ld->wc = s.wc;
    }
    if (OnlineGiftCollection* g = s.giftscript) g->gift = s.gift;

    // The pawns' turn comes last. Each gets the four buttons of its own colour, its own among
    // them, and the scripts it shares with the other fifteen.
    for (Seat seat : board::kAllSeats) {
        int si = board::seat_index(seat);
        for (int k = 1; k <= 4; ++k) {
            PawnMove& p = *s.pawns[si][k - 1];
            p.m = s.m;
            for (int o = 1; o <= 4; ++o)
                p.buttons[static_cast<std::size_t>(o - 1)] = s.pawn_objects[si][o - 1]->get<platform::Button>();
            p.dice = die_button;
            p.ld = s.ld;
            p.iswin = s.wc;
            p.pt = s.pt;
            p.cuttingscript = s.cutting;
            p.artificialintelligencecheckscript = s.cai;
            p.sh = s.sh;
            p.pawnmovement = s.pms;
            p.onlinegiftscript = s.giftscript;
            p.firstout = s.firstout_sound;
            PawnMove* pawn = &p;
            // The pawn script and the button sit on the same object, so the plain pointer in the
            // listener goes no further than the pair of them.
            s.pawn_objects[si][k - 1]->get<platform::Button>()->on_click.add([pawn] { pawn->tap(); });
        }
    }

    SHUFFLEDICE* die = s.sh;
    // The click passes 1 in an online scene and 2 in a local one.
    int who = s.online ? 1 : 2;
    die_button->on_click.add([die, who] { die->click(who); });
    checkartificialintelligenceinlocal* sup = s.support;
    // Like the die's listener, this one captures a script pointer and not the scene struct, which
    // is a local of the builder and gone once it returns.
    s.newgame->get<platform::Button>()->on_click.add([sup] { sup->newgame(); });
}

}  // namespace

// Order matters here. The board and screen come first because the scripts and their wiring need
// the die, pawns and panels; the game object must exist before add_components; and wire() comes
// last because it reads nearly every pointer in the struct. The result is a copy of those
// pointers, while the engine holds the objects.
LocalGameScene build_game_scene(platform::Engine& e, const GameSceneOptions& options) {
    LocalGameScene s;
    s.online = options.online;
    s.canvas = &e.create("Canvas");
    s.canvas->size = {platform::kCanvasWidth, platform::kCanvasHeight};
    auto& bg = s.canvas->add<platform::Image>();
    bg.sprite = "bg_game";
    // The background fills the canvas and leaves the pointer alone, so it cannot take a tap meant
    // for something else.
    bg.raycast_target = false;

    build_board(e, s, options);
    build_screen(e, s);
    s.game = &e.create("game", s.canvas);
    build_overlays(e, s);
    add_components(s);
    wire(s);
    return s;
}

// Gathers everything that is missing before reporting, so one log line names it all. Returns true
// for a complete scene; otherwise it logs, blocks the movement script and returns false.
bool check_game_scene(LocalGameScene& s) {
    std::vector<std::string> missing;
    for (const std::string& name : board::all_square_names())
        if (!s.board || !s.board->find_descendant(name)) missing.push_back("square \"" + name + "\"");
    auto add = [&](const std::vector<std::string>& names) { missing.insert(missing.end(), names.begin(), names.end()); };
    // A script that is null cannot list its own references, so it is skipped here and counted
    // below.
    if (s.m) add(s.m->missing_references());
    if (s.pt) add(s.pt->missing_references());
    if (s.sh) add(s.sh->missing_references());
    if (s.cai) add(s.cai->missing_references());
    if (s.pms) add(s.pms->missing_references());
    for (auto& row : s.pawns)
        for (PawnMove* p : row)
            if (p) add(p->missing_references());
    // However many of the five scripts are null, this adds a single entry.
    if (!s.m || !s.pt || !s.sh || !s.cai || !s.pms) missing.push_back("a board component");
    if (missing.empty()) return true;
    std::string text = "game scene incomplete, the game does not start; missing:";
    for (auto& name : missing) text += " " + name + ",";
    // Takes off the last comma. The text cannot end otherwise, since an empty list has already
    // returned.
    text.pop_back();
    platform::log_error(text);
    // Without a movement script there is nothing to block, and the log line and the false result
    // are all that is left.
    if (s.m) s.m->blocked = true;
    return false;
}

// Uses the default options. The result of the check is not needed here, because a failed check has
// already logged and blocked the game itself.
void build_local_game_scene(platform::Engine& engine) {
    LocalGameScene s = build_game_scene(engine);
    results::wire_results(engine, s);
    check_game_scene(s);
}

// Differs from the local build by the online flag alone, which adds the server and gift scripts
// and changes the value the die's click passes.
void build_online_game_scene(platform::Engine& engine) {
    GameSceneOptions options;
    options.online = true;
    LocalGameScene s = build_game_scene(engine, options);
    results::wire_results(engine, s);
    check_game_scene(s);
}

}  // namespace scenes
