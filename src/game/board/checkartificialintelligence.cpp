/*
 * Prepares the board at scene start and keeps the flags that say which colours are bots, which the
 * die consults after each roll. On the online scene start() just clears those flags. Elsewhere it
 * reads the seats from the store, and if one person plays against bots, facing_colour picks that
 * person's seat and lay_out turns and places the board, panels, die anchors and pawns to suit.
 * Only then are movement and the pawns told to take up their positions, since they follow the
 * finished layout.
 */
#include "game/board/checkartificialintelligence.h"

#include <cctype>

#include "game/board/PawnMove.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/movement.h"
#include "game/board/playerturn.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using board::Seat;
using platform::GameObject;
using platform::Vec3;

namespace {

constexpr int kOnlineScene = 2;

using PawnField = platform::Ref<PawnMove> checkartificialintelligence::*;
using ObjectField = platform::Ref<GameObject> checkartificialintelligence::*;
using C = checkartificialintelligence;

// Rows are in board::seat_index order and columns are the pawn number less one. The tables below
// index their seats the same way, so one seat index serves all of them.
constexpr std::array<std::array<PawnField, 4>, 4> kPawnFields{{
    {&C::pr1, &C::pr2, &C::pr3, &C::pr4},
    {&C::pg1, &C::pg2, &C::pg3, &C::pg4},
    {&C::py1, &C::py2, &C::py3, &C::py4},
    {&C::pb1, &C::pb2, &C::pb3, &C::pb4},
}};
// The scene objects of the same pawns, in the same cells as the components above. lay_out moves
// these, while start() calls the components.
constexpr std::array<std::array<ObjectField, 4>, 4> kPawnObjects{{
    {&C::PR1, &C::PR2, &C::PR3, &C::PR4},
    {&C::PG1, &C::PG2, &C::PG3, &C::PG4},
    {&C::PY1, &C::PY2, &C::PY3, &C::PY4},
    {&C::PB1, &C::PB2, &C::PB3, &C::PB4},
}};
constexpr std::array<ObjectField, 4> kPanels{&C::redpanel, &C::greenpanel, &C::yellowpanel, &C::bluepanel};
constexpr std::array<ObjectField, 4> kAnchors{&C::dice1, &C::dice2, &C::dice3, &C::dice4};
constexpr std::array<ObjectField, 4> kHomes{&C::redhome, &C::greenhome, &C::yellowhome, &C::bluehome};
constexpr std::array<ObjectField, 4> kCrowns{&C::redcrown, &C::greencrown, &C::yellowCrown, &C::blueCrown};

// ---- the layouts of a board turned towards one person (board frame for
// everything on the board, screen places for the panels and die anchors)

struct PanelPlace {
    Vec3 position;
    // When false, the panel keeps the rotation it already has and the field below is ignored.
    bool set_rotation;
    Vec3 rotation;
};

using Layout = board::FacingLayout;

// Die anchor places. Each layout lists them by seat in the order red, green, yellow, blue,
// arranged so that the facing seat gets kBottomLeft.
constexpr Vec3 kBottomLeft{-434, -1155, 0}, kBottomRight{238, -1155, 0}, kTopRight{230, 782, 0},
    kTopLeft{-434, 783, 0};

// The last list holds sixteen yard places, four per seat in seat order. Yellow's pawn 3 is entry 2
// * 4 + 2 = 10, which is {564, -563, 0}.
constexpr Layout kRedFacing{90,
                            {-0.47f, 0, 0},
                            270,
                            -90,
                            270,
                            {kBottomLeft, kBottomRight, kTopRight, kTopLeft},
                            {{{-541.1f, 563.8f, 0}, {-362, 566, 0}, {-545.6f, 369.8f, 0}, {-362, 373, 0},
                              {-543, -371, 0}, {-362.3f, -369.1f, 0}, {-363, -562, 0}, {-543.5f, -565.7f, 0},
                              {383, -372, 0}, {563.2f, -368.9f, 0}, {564, -563, 0}, {384, -566, 0},
                              {387, 564.8f, 0}, {567.6f, 567.8f, 0}, {387, 371.4f, 0}, {568, 374, 0}}}};
// The anchors start with kTopRight because red sits opposite yellow; yellow, third in the list,
// gets kBottomLeft.
constexpr Layout kYellowFacing{270,
                               {0.5f, 0, 0},
                               90,
                               90,
                               90,
                               {kTopRight, kTopLeft, kBottomLeft, kBottomRight},
                               {{{-385.2f, 565.6f, 0}, {-568, 563.4f, 0}, {-567.3f, 369.9f, 0}, {-384.4f, 373, 0},
                                 {-567.5f, -374.9f, 0}, {-388.3f, -372.4f, 0}, {-388.6f, -566.6f, 0},
                                 {-568, -568.7f, 0}, {366, -374.3f, 0}, {544.8f, -371.7f, 0}, {546, -565.5f, 0},
                                 {366.1f, -569.1f, 0}, {360.3f, 562.3f, 0}, {540.9f, 565, 0}, {361, 368.7f, 0},
                                 {542.3f, 371, 0}}}};
// Blue is the last seat, so kBottomLeft closes the anchor list. With three players lay_out does
// not use the board turn given here.
constexpr Layout kBlueFacing{180,
                             {0, -0.43f, 0},
                             180,
                             180,
                             180,
                             {kBottomRight, kTopRight, kTopLeft, kBottomLeft},
                             {{{-563.4f, 547, 0}, {-369.7f, 547.8f, 0}, {-561.6f, 365.6f, 0}, {-366.5f, 365.6f, 0},
                               {-562.5f, -391.2f, 0}, {-368.3f, -391, 0}, {-365, -571, 0}, {-558.8f, -571.6f, 0},
                               {367.9f, -388.8f, 0}, {561.4f, -387, 0}, {563.7f, -568, 0}, {370.2f, -567.8f, 0},
                               {367.2f, 544.8f, 0}, {561.1f, 545, 0}, {370.5f, 364.5f, 0}, {564.4f, 365, 0}}}};

// Half turns about x and z together equal one half turn about y, so kTurnedOver and kTurnedOverY
// give the same orientation. Full turns change nothing, so kFaceOnFull looks like kFaceOn.
constexpr Vec3 kFaceOn{0, 0, 0}, kTurnedOver{180, 0, 180}, kTurnedOverY{0, 180, 0}, kFaceOnFull{360, 0, 360};

// Panels: red, green, yellow, blue.
using PanelSet = std::array<PanelPlace, 4>;
// The red sets differ by player count only in small offsets: blue's panel is at y 968, 974 or 978
// for two, three or four players, and the four-player set puts green and yellow at x 509.
constexpr PanelSet kRedPanels2{{{{-510, -968, 0}, false, {}},
                                {{510, -968, 0}, true, kFaceOn},
                                {{510, 968, 0}, false, {}},
                                {{-510, 968, 0}, true, kTurnedOver}}};
constexpr PanelSet kRedPanels3{{{{-510, -968, 0}, false, {}},
                                {{510, -968, 0}, true, kFaceOn},
                                {{510, 968, 0}, false, {}},
                                {{-510, 974, 0}, true, kTurnedOver}}};
constexpr PanelSet kRedPanels4{{{{-510, -968, 0}, false, {}},
                                {{509, -968, 0}, true, kFaceOn},
                                {{509, 968, 0}, false, {}},
                                {{-510, 978, 0}, true, kTurnedOver}}};
// One set serves every player count. As in the red sets, the facing seat's panel is at {-510,
// -968, 0}.
constexpr PanelSet kYellowPanels{{{{510, 968, 0}, true, kFaceOn},
                                  {{-510, 968, 0}, true, kTurnedOverY},
                                  {{-510, -968, 0}, true, kTurnedOverY},
                                  {{510, -968, 0}, true, kFaceOn}}};
constexpr PanelSet kBluePanels{{{{510, -968, 0}, true, kFaceOn},
                                {{510, 968, 0}, true, kFaceOnFull},
                                {{-510, 968, 0}, true, kTurnedOverY},
                                {{-510, -968, 0}, true, kTurnedOver}}};

// Only a stored 1 means yes; any other number counts as no.
bool yes(int v) { return v == 1; }

}  // namespace

namespace board {

// Returns the seat of a single person playing against bots, or nothing when no pattern fits, in
// which case start() leaves the board as it is. Both arrays are indexed by board::seat_index, and
// count selects which patterns apply.
std::optional<Seat> facing_colour(int count, const std::array<int, 4>& human, const std::array<int, 4>& bot) {
    auto h = [&](Seat s) { return yes(human[static_cast<std::size_t>(seat_index(s))]); };
    auto b = [&](Seat s) { return yes(bot[static_cast<std::size_t>(seat_index(s))]); };
    using enum Seat;
    switch (count) {
        case 4:
            // All three other seats must be bots, so a second person in place of a bot gives no
            // facing seat.
            if (h(red) && b(green) && b(yellow) && b(blue)) return red;
            if (h(green) && b(red) && b(yellow) && b(blue)) return green;
            if (h(yellow) && b(green) && b(red) && b(blue)) return yellow;
            if (h(blue) && b(green) && b(yellow) && b(red)) return blue;
            return std::nullopt;
        case 3:
            // One particular seat must be a bot, together with either of the remaining two. Red as
            // the person with green and blue as bots gives red.
            if (h(red) && b(green) && (b(yellow) || b(blue))) return red;
            if (h(green) && b(yellow) && (b(red) || b(blue))) return green;
            if (h(yellow) && b(red) && (b(green) || b(blue))) return yellow;
            if (h(blue) && b(red) && (b(yellow) || b(green))) return blue;
            return std::nullopt;
        case 2:
            // Two players are matched only as the pairs red with yellow and green with blue;
            // another pairing gives no facing seat.
            if (h(red) && b(yellow)) return red;
            if (h(yellow) && b(red)) return yellow;
            if (h(green) && b(blue)) return green;
            if (h(blue) && b(green)) return blue;
            return std::nullopt;
        default: return std::nullopt;
    }
}

// Green has no layout and gives null, so a caller must test the result before using it.
const FacingLayout* facing_layout(Seat seat) {
    switch (seat) {
        case Seat::red: return &kRedFacing;
        case Seat::yellow: return &kYellowFacing;
        case Seat::blue: return &kBlueFacing;
        case Seat::green: return nullptr;
    }
    return nullptr;
}

}  // namespace board

// Returns a reference, so a caller can set the flag as well as read it. The last return only
// serves a value outside the four seats.
bool& checkartificialintelligence::isbot(Seat seat) {
    switch (seat) {
        case Seat::red: return redisbot;
        case Seat::green: return greenisbot;
        case Seat::yellow: return yellowisbot;
        case Seat::blue: return blueisbot;
    }
    return redisbot;
}

bool checkartificialintelligence::isbot(Seat seat) const {
    // The cast reuses the lookup above. It changes nothing, because the flag is returned by value.
    return const_cast<checkartificialintelligence*>(this)->isbot(seat);
}

// Null for a number outside 1 to 4 or for a reference that is not set; callers test for both at
// once.
PawnMove* checkartificialintelligence::pawn(Seat seat, int number) const {
    if (number < 1 || number > 4) return nullptr;
    return (this->*kPawnFields[board::seat_index(seat)][number - 1]).get();
}

GameObject* checkartificialintelligence::pawn_object(Seat seat, int number) const {
    if (number < 1 || number > 4) return nullptr;
    return (this->*kPawnObjects[board::seat_index(seat)][number - 1]).get();
}

GameObject* checkartificialintelligence::panel(Seat s) const { return (this->*kPanels[board::seat_index(s)]).get(); }
GameObject* checkartificialintelligence::die_anchor(Seat s) const { return (this->*kAnchors[board::seat_index(s)]).get(); }
GameObject* checkartificialintelligence::home_image(Seat s) const { return (this->*kHomes[board::seat_index(s)]).get(); }
GameObject* checkartificialintelligence::crown(Seat s) const { return (this->*kCrowns[board::seat_index(s)]).get(); }

void checkartificialintelligence::start() {
    if (platform::engine().active_scene() == kOnlineScene) {
        // No colour counts as a bot online, so the die does not start the bot sequence there.
        redisbot = greenisbot = yellowisbot = blueisbot = false;
        return;
    }
    auto& st = platform::store();
    // PawnMovementScript::moving() falls back on this stored id, so one left from an earlier game
    // could pick the wrong pawn.
    st.remove("calledscript");
    std::array<int, 4> human{}, bot{};
    int count = 0;
    for (Seat s : board::kAllSeats) {
        std::string name = board::colour(s).name;
        if (st.get_int(name + "_is_present") == 1) ++count;
        human[static_cast<std::size_t>(board::seat_index(s))] = st.get_int(name + "_is_human");
        bot[static_cast<std::size_t>(board::seat_index(s))] = st.get_int(name + "_is_bot");
    }
    st.set_int("Remove", count);
    // Leaves no roll waiting: roll_waiting() needs a number from 1 to 6.
    if (auto* d = sh.get()) d->number = 0;
    // The player count is already stored and the die reset by now; a missing or blocked movement
    // skips only the layout and placing.
    if (!m || m->blocked) return;
    facing_ = board::facing_colour(count, human, bot);
    // Without a facing seat nothing is moved, and the calls below are skipped as well.
    if (!facing_) return;
    // Must come before the calls below, as it moves the die anchors and the pawn objects. For
    // green it returns at once, but those calls still run.
    lay_out(*facing_, count);
    m->Onlinedicepositiondecider();
    m->getonline();
    for (Seat s : board::kAllSeats)
        for (int k = 1; k <= 4; ++k)
            if (PawnMove* p = pawn(s, k)) p->initiallocalPosition();
}

void checkartificialintelligence::lay_out(Seat facing, int count) {
    const Layout* layout = nullptr;
    const PanelSet* panels = nullptr;
    switch (facing) {
        // Green keeps the board as the scene has it. Returning here also means that layout and
        // panels are both set for each seat that gets past the switch.
        case Seat::green: return;
        case Seat::red:
            layout = &kRedFacing;
            // A count other than 2 or 3 takes the four-player set.
            panels = count == 2 ? &kRedPanels2 : count == 3 ? &kRedPanels3 : &kRedPanels4;
            break;
        case Seat::yellow:
            layout = &kYellowFacing;
            panels = &kYellowPanels;
            break;
        case Seat::blue:
            layout = &kBlueFacing;
            panels = &kBluePanels;
            break;
    }
    if (GameObject* b = board.get()) {
        // This case sets the board's angle outright to 180 in place of the layout's board_turn;
        // the position below applies either way.
        if (facing == Seat::blue && count == 3) {
            b->set_local_euler({0, 0, 180});
        } else {
            b->rotate_z(layout->board_turn);
        }
        b->set_local_position(layout->board_position);
    }
    for (Seat s : board::kAllSeats) {
        std::size_t si = static_cast<std::size_t>(board::seat_index(s));
        // Each object is optional: one that is not set is skipped and the rest are still placed.
        if (GameObject* c = crown(s)) c->set_local_euler({0, 0, layout->crown_rotation});
        if (GameObject* h = home_image(s)) h->set_local_euler({0, 0, layout->home_rotation});
        if (GameObject* a = die_anchor(s)) a->set_local_position(layout->anchors[si]);
        if (GameObject* p = panel(s)) {
            const PanelPlace& place = (*panels)[si];
            p->set_local_position(place.position);
            // The position is applied in every case, the rotation only where the table asks for
            // it.
            if (place.set_rotation) p->set_local_euler(place.rotation);
        }
        // Turns seat and pawn number into one index: green's pawn 2 is 1 * 4 + 1 = 5.
        for (int k = 1; k <= 4; ++k)
            if (GameObject* o = pawn_object(s, k)) o->set_local_position(layout->yard[si * 4 + static_cast<std::size_t>(k - 1)]);
    }
    if (GameObject* c = centerImage.get()) c->rotate_z(layout->centre_turn);
}

// Builds the list of unset references, each prefixed with the class name. It only reports them and
// does not stop the layout.
std::vector<std::string> checkartificialintelligence::missing_references() const {
    std::vector<std::string> out;
    auto need = [&](bool ok, const std::string& name) {
        if (!ok) out.push_back("checkartificialintelligence." + name);
    };
    need(bool(board), "board");
    need(bool(pt), "pt");
    need(bool(m), "m");
    need(bool(sh), "sh");
    need(bool(centerImage), "centerImage");
    // These names are picked by seat index, so their order must stay the same as in the tables
    // that panel(), die_anchor(), home_image() and crown() read.
    const char* panel_names[4] = {"redpanel", "greenpanel", "yellowpanel", "bluepanel"};
    const char* anchor_names[4] = {"dice1", "dice2", "dice3", "dice4"};
    const char* home_names[4] = {"redhome", "greenhome", "yellowhome", "bluehome"};
    const char* crown_names[4] = {"redcrown", "greencrown", "yellowCrown", "blueCrown"};
    for (Seat s : board::kAllSeats) {
        int si = board::seat_index(s);
        need(panel(s) != nullptr, panel_names[si]);
        need(die_anchor(s) != nullptr, anchor_names[si]);
        need(home_image(s) != nullptr, home_names[si]);
        need(crown(s) != nullptr, crown_names[si]);
        for (int k = 1; k <= 4; ++k) {
            need(pawn(s, k) != nullptr, board::pawn_ref_name(s, k));
            std::string upper = board::pawn_ref_name(s, k);
            // The object fields carry the component names in capitals, so "pr1" becomes "PR1". The
            // cast to unsigned char is needed because std::toupper is undefined for negative
            // character values.
            for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            need(pawn_object(s, k) != nullptr, upper);
        }
    }
    return out;
}

void checkartificialintelligence::describe(platform::Fields& f) const {
    f("redisbot", redisbot)("greenisbot", greenisbot)("yellowisbot", yellowisbot)("blueisbot", blueisbot);
    f("facing", facing_ ? board::colour(*facing_).name : "");
}
