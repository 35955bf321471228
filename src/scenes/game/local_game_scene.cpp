#include "scenes/game/local_game_scene.h"
#include "scenes/game/game_menu.h"
#include "scenes/game/game_theme.h"
#include "scenes/game/scene_parts.h"
#include "scenes/game/pawn_layers.h"
#include "scenes/game/settings_drop_down.h"
#include "scenes/game/views/die_tumble.h"
#include "scenes/game/views/game_over_clears.h"
#include "scenes/game/views/seat_panels.h"
#include "scenes/kit/kit.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>

#include "art/board.h"
#include "game/ai/ArtificialIntelligence.h"
#include "game/board/PawnMove.h"
#include "game/board/PawnMovementScript.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/checkartificialintelligence.h"
#include "game/board/checkartificialintelligenceinlocal.h"
#include "game/board/movement.h"
#include "game/board/playerturn.h"
#include "rules/position_tables.h"
#include "game/online/ludoserver.h"
#include "platform/ui/animator.h"
#include "platform/core/log.h"
#include "game/profile/avatarselection.h"
#include "game/localisation/label_keys.h"
#include "rules/avatars.h"
#include "game/results/PlayerCuttingScript.h"
#include "game/results/wincondition.h"
#include "scenes/game/wire_results.h"

namespace scenes {

using board::Seat;
using platform::GameObject;
using platform::Vec3;

namespace {

// ---- board geometry: a 15 x 15 grid of cells 100 units apart, centre (0, 0), y up

struct Cell {
    int col, row;
};

Vec3 cell_position(Cell c) {
    const ludo_art::BoardPoint p = ludo_art::cell_centre(c.col, c.row);
    return {p.x, p.y, 0};
}

// Turns a cell a quarter clockwise about the centre, `quarters` times.
Cell turn_clockwise(Cell c, int quarters) {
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
    switch (s) {
        case Seat::green: return 0;
        case Seat::red: return 1;
        case Seat::blue: return 2;
        case Seat::yellow: return 3;
    }
    return 0;
}

// Green's quarter: up the left lane of the bottom arm, left along the lower
// lane of the left arm, then round its end.
Cell ring_cell(int square) {
    int q = (square - 1) / 13, o = (square - 1) % 13;
    Cell c;
    if (o <= 4) {
        c = {6, 1 + o};
    } else if (o <= 10) {
        c = {10 - o, 6};
    } else {
        c = {0, o - 4};
    }
    return turn_clockwise(c, q);
}

Cell home_cell(Seat s, int step) { return turn_clockwise({7, step}, quarter_of(s)); }  // step 1..5, 6 = home

// Where each pawn stands in its yard on the green-facing board, [seat][pawn - 1].
const std::array<std::array<Vec3, 4>, 4> kYardSlots{{
    {{{-555, 565, 0}, {-365, 565, 0}, {-555, 370, 0}, {-365, 370, 0}}},
    {{{-555, -370, 0}, {-365, -370, 0}, {-365, -565, 0}, {-555, -565, 0}}},
    {{{365, -370, 0}, {555, -370, 0}, {555, -565, 0}, {365, -565, 0}}},
    {{{365, 565, 0}, {555, 565, 0}, {365, 370, 0}, {555, 370, 0}}},
}};
const std::array<Vec3, 4> kYardCentres{{{-460, 467, 0}, {-460, -467, 0}, {460, -467, 0}, {460, 467, 0}}};

// Screen places of the green-facing scene: red top-left, green bottom-left,
// yellow bottom-right, blue top-right.
// The bottom dice sit high enough that the die and its glow stay whole on the canvas.
const std::array<Vec3, 4> kDieAnchors{{{-434, 783, 0}, {-434, -1095, 0}, {238, -1095, 0}, {230, 782, 0}}};
const std::array<Vec3, 4> kPanelPlaces{{{-510, 968, 0}, {-510, -968, 0}, {510, -968, 0}, {510, 968, 0}}};
// The two panels on the left edge are turned over, so each avatar sits at the screen's edge.
const std::array<Vec3, 4> kPanelTurns{{{180, 0, 180}, {180, 0, 180}, {0, 0, 0}, {0, 0, 0}}};

// Each seat's own colour word, what its panel says until the line-up is read.
const std::array<const char*, 4> kColourKeys{localisation::kColourRed, localisation::kColourGreen,
                                             localisation::kColourYellow, localisation::kColourBlue};

constexpr float kPawnSize = 92;
constexpr float kDieSize = 124;
constexpr platform::Color kPlaceInk{0.42f, 0.24f, 0.0f, 1};  // a place digit on its gold star
constexpr platform::Color kSeatInk{0.2f, 0.24f, 0.32f, 1};   // who plays, on the light panel
constexpr platform::Color kClear{1, 1, 1, 0};                // laid out (or taking taps), drawing nothing

platform::AudioSource* sound(platform::Engine& e, GameObject* parent, const std::string& name,
                             const std::string& clip, bool muted) {
    GameObject& o = e.create(name, parent);
    auto& s = o.add<platform::AudioSource>(clip);
    s.mute = muted;
    return &s;
}



void build_board(platform::Engine& e, LocalGameScene& s, const GameSceneOptions& options) {
    GameObject& board = kit::image(e, *s.canvas, "board", "board", {0, 0, 0}, {1500, 1500});
    board.set_local_scale(0.7f);
    s.board = &board;

    // Five children below the pawns: the marking puts the sixteen pawns at sibling indices 5 to 20.
    s.squares = &e.create("squares", &board);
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
            std::string name = board::square_name(seat, 50 + step);
            if (leave_out(name)) continue;
            GameObject& sq = e.create(name, s.squares);
            Vec3 p = cell_position(home_cell(seat, step));
            if (step == 6) p = p * 0.8f;  // home sits a little inside the centre's triangle
            sq.set_local_position(p);
        }

    // The start-up keeps the centre image upright on a turned board, so it
    // shows the goal's star alone: the coloured triangles are the board's own.
    s.centerImage = &kit::image(e, board, "centerImage", "star", {0, 0, 0}, {96, 96});
    GameObject& homes = e.create("homes", &board);
    GameObject& crowns = e.create("crowns", &board);
    GameObject& badges = e.create("badges", &board);
    const char* place_words[3] = {"numberone", "numbertwo", "numberthree"};
    for (Seat seat : board::kAllSeats) {
        int si = board::seat_index(seat);
        std::string name = board::colour(seat).name;
        Vec3 centre = kYardCentres[static_cast<std::size_t>(si)];
        // The board picture already marks each colour's way home; the home
        // images stay in the scene for the layout but draw nothing.
        s.homes[si] = &kit::image(e, homes, name + "home", "home_" + name, centre, {90, 90}, kClear);
        std::string crown_name = seat == Seat::yellow ? "yellowCrown" : seat == Seat::blue ? "blueCrown" : name + "crown";
        // A finished colour's yard is empty: its crown fills the yard, its place badge hangs on it.
        s.crowns[si] = &kit::image(e, crowns, crown_name, "crown", centre, {300, 240});
        s.crowns[si]->set_active(false);
        for (int place = 1; place <= 3; ++place) {
            GameObject& badge = kit::image(e, badges, name + place_words[place - 1], "star", centre, {130, 130});
            kit::text(e, badge, "place", std::to_string(place), {0, -4, 0}, {130, 130},
                      {64, kPlaceInk, true, platform::Align::center, platform::TextKind::distance_field});
            badge.set_active(false);
            s.place_badges[si][place - 1] = &badge;
        }
    }

    for (Seat seat : board::kAllSeats) {
        int si = board::seat_index(seat);
        std::string name = board::colour(seat).name;
        for (int k = 1; k <= 4; ++k) {
            GameObject& pawn = e.create(name + std::to_string(k), &board);
            pawn.set_local_position(kYardSlots[static_cast<std::size_t>(si)][static_cast<std::size_t>(k - 1)]);
            pawn.size = {kPawnSize, kPawnSize};
            auto& button = pawn.add<platform::Button>();
            button.interactable = false;
            // The highlight stays the first child: the marking shows it.
            GameObject& highlight = kit::image(e, pawn, "highlight", "pawn_highlight", {0, 0, 0}, {164, 164});
            auto& pulse = highlight.add<platform::Animator>();
            pulse.states = {{"pulse", 0.8, true, "", {}, 0.16f}};
            pulse.default_state = "pulse";
            highlight.set_active(false);
            kit::image(e, pawn, "shadow", "pawn_" + name, kTokenAt + kShadowOffset, kTokenSize, kShadowColour);
            kit::image(e, pawn, "token", "pawn_" + name, kTokenAt, kTokenSize);
            s.pawn_objects[si][k - 1] = &pawn;
            s.pawns[si][k - 1] = &pawn.add<PawnMove>(board::pawn_id(seat, k));
        }
    }

    s.gift = &kit::image(e, board, "gift", "gift", {0, 0, 0}, {80, 80});
    s.gift->set_active(false);

    auto& layers = board.add<PawnLayers>();
    for (std::size_t si = 0; si < 4; ++si)
        for (std::size_t k = 0; k < 4; ++k) layers.pawns[si * 4 + k] = s.pawn_objects[si][k];
    for (auto& row : s.place_badges)
        for (GameObject* badge : row) layers.upright.emplace_back(badge);
}

void build_screen(platform::Engine& e, LocalGameScene& s) {
    for (Seat seat : board::kAllSeats) {
        int si = board::seat_index(seat);
        std::size_t i = static_cast<std::size_t>(si);
        std::string name = board::colour(seat).name;
        // The panel's picture sits a little above its place, leaving room for a
        // whole die between the lower panels and the canvas's bottom edge.
        GameObject& panel = kit::image(e, *s.canvas, name + "panel", "panel_" + name, kPanelPlaces[i], {440, 160});
        panel.pivot = {1, 0.42f};
        const float mid = 0.08f * 160;  // the picture's middle above the panel's place
        panel.set_local_euler(kPanelTurns[i]);
        s.panels[si] = &panel;
        // The default picture until the seat panels show the seat's own, as the podium would.
        kit::image(e, panel, "avatar", profile::kDefaultAvatarSprite, {-356, mid, 0}, {114, 114});
        s.turn_indicators[si] = &kit::image(e, panel, name + "turn", "turn_ring", {-356, mid, 0}, {162, 162});
        s.turn_indicators[si]->set_active(false);
        // Who plays the colour, in the panel's middle, and the colour's own pawn in its box.
        kit::label(e, panel, "seatname", kColourKeys[i], {-211, mid, 0}, {{128, 44}, 32, kSeatInk, true});
        kit::image(e, panel, "seatpawn", "pawn_" + name, {-84, mid + 4, 0}, {66, 80});
        s.names[si] = &kit::text(e, panel, "ingame" + name + "name", "", {-160, mid, 0}, {250, 70},
                                 {40, kWhite, true, platform::Align::center, platform::TextKind::distance_field})
                           .object();
        s.names[si]->set_active(false);
    }
    auto& seats = s.board->add<SeatPanels>();
    for (std::size_t i = 0; i < 4; ++i) seats.panels[i] = s.panels[i];
    for (Seat seat : board::kAllSeats) {
        int si = board::seat_index(seat);
        GameObject& anchor = e.create("dice" + std::to_string(si + 1) + "position", s.canvas);
        anchor.set_local_position(kDieAnchors[static_cast<std::size_t>(si)]);
        s.die_anchors[si] = &anchor;
    }

    // The anchors at the bottom lie closer to the canvas edge than half a die:
    // the die is drawn whole above such an anchor ("on_canvas"), and its tap
    // area reaches over both places.
    platform::Button& die_button = kit::button(e, *s.canvas, "dice", "dice_1", kDieAnchors[1], {kDieSize, kDieSize});
    die_button.interactable = false;
    GameObject& dice = die_button.object();
    dice.draw_hints.set(platform::DrawHint::on_canvas);
    dice.draw_hints.set(platform::DrawHint::undimmed);
    s.dice = &dice;
    kit::image(e, dice, "diceTapArea", "white", {0, 0, 0}, {kDieSize + 30, kDieSize + 110}, kClear, true);
    // A glow round the die while it waits for a person's tap.
    GameObject& glow = kit::image(e, dice, "diceGlow", "pawn_highlight", {0, 0, 0}, {kDieSize + 56, kDieSize + 56});
    glow.draw_hints.set(platform::DrawHint::when_interactable);
    GameObject& rolling = kit::image(e, *s.canvas, "animateddice", "dice_roll_1", kDieAnchors[1], {kDieSize, kDieSize});
    rolling.draw_hints.set(platform::DrawHint::on_canvas);
    auto& anim = rolling.add<platform::Animator>();
    anim.states = {{"roll", 0.2, true, "", {"dice_roll_1", "dice_roll_2", "dice_roll_3", "dice_roll_4"}, 0.1f}};
    anim.default_state = "roll";
    rolling.add<DieTumble>();
    rolling.set_active(false);
    s.animateddice = &rolling;

    s.back = &kit::button(e, *s.canvas, "back", "icon_back", {-460, 1130, 0}, {90, 90}).object();
    s.menu = &kit::button(e, *s.canvas, "menu", "icon_settings", {460, 1130, 0}, {90, 90}).object();
    // The pill leaves the game for the menu, and says so.
    s.newgame = &kit::button(e, *s.canvas, "new game", "button_green", {0, 1130, 0}, {300, 90}).object();
    kit::label(e, *s.newgame, "label", localisation::kIngameMenu, {0, 0, 0}, {{280, 80}, 44, kWhite, true});
    s.coins = &kit::text(e, *s.canvas, "COINS", "", {280, 1130, 0}, {160, 70},
                         {40, kWhite, true, platform::Align::center, platform::TextKind::plain})
                   .object();

    GameObject& sounds = e.create("sounds", s.canvas);
    // The roll, the six chime and the hops start muted; the game scene unmutes them when "Sound" is 1.
    s.dice_sound = sound(e, &sounds, "diceSound", "dice", true);
    s.six_sound = sound(e, &sounds, "sixSound", "six", true);
    s.hop_sound = sound(e, &sounds, "movingSound", "hop", true);
    s.firstout_sound = sound(e, &sounds, "firstout", "firstout", false);
    s.capture_sound = sound(e, &sounds, "playercutting", "capture", false);
    s.cracker_sound = sound(e, &sounds, "cracker", "home", false);
    s.winning_sound = sound(e, &sounds, "winningsound", "win", false);
    s.coin_sound = sound(e, &sounds, "coinsound", "coin", false);
}

// A popup over the game: a full-canvas layer dims the board and takes the
// taps meant for what lies under it, then the card; the popup's own content
// goes on top. The popup object is the whole layer, so showing or hiding it
// shows or hides the dimming too.
GameObject& popup_over_game(platform::Engine& e, GameObject& canvas, const std::string& name, platform::Vec2 card_size) {
    GameObject& popup = kit::popup_shell(e, canvas, name);
    // A button that does nothing: the hit test then names it as what covers
    // the die or a pawn, so a tap by name under the popup is refused too.
    kit::blocker(e, popup, kDim).add<platform::Button>();
    kit::image(e, popup, "card", "popup", {0, 0, 0}, card_size);
    return popup;
}

void build_overlays(platform::Engine& e, LocalGameScene& s) {
    s.gameover = &popup_over_game(e, *s.canvas, "gameover", {1000, 1500});
    // Nothing of the game in play shows over the end panel's dimming: the
    // results hide the rest of it, the pill is the scene's own.
    s.gameover->add<GameOverClears>().hidden = {s.newgame};
    s.podium = &kit::image(e, *s.gameover, "podium", "podium", {0, -150, 0}, {900, 520});
    s.leavepopup = &popup_over_game(e, *s.canvas, "leavepopup", {900, 600});
}

void add_components(LocalGameScene& s) {
    GameObject& game = *s.game;
    s.m = &game.add<movement>();
    s.wc = &game.add<wincondition>();
    s.ai = &game.add<ArtificialIntelligence>();
    s.cutting = &game.add<PlayerCuttingScript>();
    s.pms = &game.add<PawnMovementScript>();
    s.cai = &game.add<checkartificialintelligence>();
    s.support = &game.add<checkartificialintelligenceinlocal>();
    if (s.online) {
        s.ld = &game.add<ludoserver>();
        s.giftscript = &game.add<OnlineGiftCollection>();
    }
    s.sh = &s.dice->add<SHUFFLEDICE>();
    s.pt = &s.dice->add<playerturn>();
}

void wire(LocalGameScene& s) {
    platform::Button* die_button = s.dice->get<platform::Button>();

    movement& m = *s.m;
    wire_buttons(m, s);
    wire_pawns(m, s);
    m.dice = s.dice;
    m.animateddice = s.animateddice;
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

    if (ludoserver* ld = s.ld) {
        ld->m = s.m;
        ld->pt = s.pt;
        ld->sh = s.sh;
        ld->wc = s.wc;
    }
    if (OnlineGiftCollection* g = s.giftscript) g->gift = s.gift;
    if (auto* layers = s.board->get<PawnLayers>()) {
        layers->m = s.m;
        layers->board = s.board;
    }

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
            s.pawn_objects[si][k - 1]->get<platform::Button>()->on_click.add([pawn] { pawn->tap(); });
        }
    }

    SHUFFLEDICE* die = s.sh;
    int who = s.online ? 1 : 2;
    die_button->on_click.add([die, who] { die->click(who); });
    checkartificialintelligenceinlocal* sup = s.support;
    s.newgame->get<platform::Button>()->on_click.add([sup] { sup->newgame(); });
}

// The seats' avatars: the chosen pictures, the robot on computer seats and,
// against the computer, the player's own picture.
void add_seat_avatars(LocalGameScene& s) {
    std::array<GameObject*, 4> images{};
    for (std::size_t i = 0; i < 4; ++i) {
        images[i] = s.panels[i] ? s.panels[i]->find_child("avatar") : nullptr;
        if (images[i]) profile::add_avatar_animator(*images[i]);
    }
    auto& chosen = s.game->add<avatarselection>();
    chosen.redavathar = images[0], chosen.greenavathar = images[1], chosen.yellowavathar = images[2],
    chosen.blueavathar = images[3];
    chosen.artificialintelligencecheckscript = s.cai;
    auto& own = s.game->add<avatardisplay>();
    own.redprofilepic = images[0], own.greenprofilepic = images[1], own.yellowprofilepic = images[2],
    own.blueprofilepic = images[3];
    own.artificialintelligencecheckscript = s.cai;
    own.pt = s.pt;
}

}  // namespace

LocalGameScene build_game_scene(platform::Engine& e, const GameSceneOptions& options) {
    LocalGameScene s;
    s.online = options.online;
    s.canvas = &e.create("Canvas");
    s.canvas->size = {platform::kCanvasWidth, platform::kCanvasHeight};
    auto& bg = s.canvas->add<platform::Image>();
    bg.sprite = "bg_game";
    bg.raycast_target = false;
    s.canvas->draw_hints.set(platform::DrawHint::backdrop);  // a window wider than the canvas shows the background at its sides

    build_board(e, s, options);
    build_screen(e, s);
    s.game = &e.create("game", s.canvas);
    build_overlays(e, s);
    add_components(s);
    wire(s);
    add_seat_avatars(s);
    add_game_theme(e, s);
    build_settings_drop_down(e, s);
    return s;
}

bool check_game_scene(LocalGameScene& s) {
    std::vector<std::string> missing;
    // Every name under the board, gathered once, instead of a search per square.
    std::unordered_set<std::string_view> under_board;
    const auto gather = [&](const auto& self, const GameObject& o) -> void {
        for (const auto& child : o.children()) {
            under_board.insert(child->name());
            self(self, *child);
        }
    };
    if (s.board) gather(gather, *s.board);
    for (const std::string& name : board::all_square_names())
        if (!under_board.count(name)) missing.push_back("square \"" + name + "\"");
    auto add = [&](const std::vector<std::string>& names) { missing.insert(missing.end(), names.begin(), names.end()); };
    if (s.m) add(s.m->missing_references());
    if (s.pt) add(s.pt->missing_references());
    if (s.sh) add(s.sh->missing_references());
    if (s.cai) add(s.cai->missing_references());
    if (s.pms) add(s.pms->missing_references());
    for (auto& row : s.pawns)
        for (PawnMove* p : row)
            if (p) add(p->missing_references());
    if (!s.m || !s.pt || !s.sh || !s.cai || !s.pms) missing.push_back("a board component");
    if (missing.empty()) return true;
    std::string text = "game scene incomplete, the game does not start; missing:";
    for (auto& name : missing) text += " " + name + ",";
    text.pop_back();
    platform::log_error(text);
    if (s.m) s.m->blocked = true;
    return false;
}

void build_local_game_scene(platform::Engine& engine) {
    LocalGameScene s = build_game_scene(engine);
    results::wire_results(engine, s);
    build_game_menu(engine, s);
    check_game_scene(s);
}

}  // namespace scenes
