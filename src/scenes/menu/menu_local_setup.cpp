/*
 * Builds the set-up screens for a game on one device and wires them to a single
 * localmultiplayerload, which holds the state they share. build_local_setup finds or makes that
 * controller, then fills four hidden popups: seats, avatars, and the table size and colour for a
 * game against the computer. The builders store their widgets in the fields of the controller and
 * its helper components, so later taps can change them. It has to run before build_private_rooms
 * and build_menu_profile, which pick up the loading overlay and the avatar popup's component.
 */
#include "scenes/menu/menu_local_setup.h"

#include <array>
#include <string>

#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "game/menu/local_setup.h"
#include "game/menu/localmultiplayerload.h"
#include "game/menu/offline_colrselection.h"
#include "game/menu/onelabledscript.h"
#include "game/menu/vs_computer_start.h"
#include "game/profile/avatarnumberselection.h"
#include "game/profile/popupavatarselection.h"
#include "platform/ui/ui.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/palette.h"

namespace scenes {

using namespace platform;
namespace loc = localisation;

namespace {

// One seat's fixed look. colour is used as an index into tables that list red, green, yellow,
// blue, so the menu's colour constants have to run from 0 to 3 in that order. name is a part of
// object and sprite names: "red" gives red_human, button_red and pawn_red.
struct SeatLook {
    int colour;
    const char* name;
    const char* caption;
    float x;   // as the board lays the yards out, so partners sit diagonally
    bool top;
};
// Red top left, blue top right, green bottom left, yellow bottom right.
const std::array<SeatLook, 4> kSeatLooks{{
    {menu::kRed, "red", loc::kColourRed, -225, true},
    {menu::kGreen, "green", loc::kColourGreen, -225, false},
    {menu::kYellow, "yellow", loc::kColourYellow, 225, false},
    {menu::kBlue, "blue", loc::kColourBlue, 225, true},
}};
// Takes x from the seat and y from its row. With 110 and -170, red lands at (-225, 110) and green
// at (-225, -170), so seat buttons of 420 by 250 keep a gap of 30 both ways.
Vec3 seat_at(const SeatLook& s, float top_y, float bottom_y) { return {s.x, s.top ? top_y : bottom_y, 0}; }

constexpr kit::TextStyle kSign{90, kWhite, true, Align::center, TextKind::plain};

// The caption's box follows the button: 520 wide with font 64 gives about 447 by 102, and a long
// translation has to fit in that.
Button& captioned_button(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                         Vec2 size, const std::string& key, float font_size) {
    Button& b = kit::button(e, parent, name, sprite, at, size);
    kit::label(e, b.object(), name + " caption", key, {0, 4, 0},
               {{size.x * 0.86f, font_size * 1.6f}, font_size, kWhite, true});
    return b;
}

// One of the set-up's shells the menu made; it goes over the menu's other
// popups and stays hidden until its step comes.
GameObject& setup_popup(Engine& e, const MenuScene& m, const std::string& name) {
    GameObject* shell = m.popup(name);
    GameObject& popup = shell ? *shell : kit::popup_shell(e, *m.canvas, name);
    popup.size = {kCanvasWidth, kCanvasHeight};
    popup.set_as_last_sibling();
    // The shell may have brought its refresh component, so one is added only when absent; with
    // two, the builders would fill the fields of just one. build_avatar_popup relies on this step
    // and uses the component without a test.
    auto* refresh = popup.get<onelabledscript>();
    if (!refresh) refresh = &popup.add<onelabledscript>();
    if (m.faded_bg && !refresh->faded_bg) refresh->faded_bg = m.faded_bg->get<Image>();
    popup.set_active(false);
    return popup;
}

// Taps on the panel stay on the panel.
GameObject& panel(Engine& e, GameObject& popup, Vec2 size) {
    return kit::image(e, popup, "panel", "popup", {0, 0, 0}, size, kWhite, true);
}

void heading(Engine& e, GameObject& popup, const std::string& name, const std::string& key, const GameObject& panel) {
    kit::band_heading(e, popup, name, key, panel, 70);
}

// Makes the two marks a seat can carry and files them in the controller's fields for that colour.
// Both start hidden, so a seat has no mark until one is switched on.
GameObject& human_and_robot_marks(Engine& e, GameObject& seat, const SeatLook& s, localmultiplayerload& lml) {
    const std::string n = s.name;
    GameObject& human = e.create(n + "_switch_on", &seat);
    human.set_local_position(0, -70);
    human.size = {360, 80};
    kit::image(e, human, n + " human tick", "check", {-120, 0, 0}, {64, 64});
    kit::label(e, human, n + " human caption", loc::kLocalHuman, {40, 0, 0}, {{250, 70}, 40, kWhite, true});
    // Same place and size as the human mark, so the two must not be shown together or they would
    // overlap.
    GameObject& robot = e.create(n + "_robo_switch_on", &seat);
    robot.set_local_position(0, -70);
    robot.size = {360, 80};
    kit::image(e, robot, n + " robot face", "avatar_bot", {-120, 0, 0}, {72, 72});
    kit::label(e, robot, n + " robot caption", loc::kLocalComputer, {40, 0, 0}, {{250, 70}, 40, kWhite, true});
    human.set_active(false);
    robot.set_active(false);
    const std::array<Ref<GameObject>*, 4> humans{&lml.red_switch_on, &lml.green_switch_on, &lml.yellow_switch_on,
                                                 &lml.blue_switch_on};
    const std::array<Ref<GameObject>*, 4> robots{&lml.red_robo_switch_on, &lml.green_robo_switch_on,
                                                 &lml.yellow_robo_switch_on, &lml.blue_robo_switch_on};
    *humans[static_cast<std::size_t>(s.colour)] = &human;
    *robots[static_cast<std::size_t>(s.colour)] = &robot;
    return human;
}

void build_seat_popup(Engine& e, GameObject& popup, localmultiplayerload& lml) {
    using L = localmultiplayerload;
    const GameObject& card = panel(e, popup, {980, 1760});
    heading(e, popup, "offline heading", loc::kLocalTitle, card);
    kit::wire(kit::button(e, popup, "click2", "icon_close", kit::close_corner(card), {100, 100}), lml, &L::click2);

    kit::label(e, popup, "number of players caption", loc::kLocalNumberOfPlayers, {0, 600, 0},
               {{760, 90}, 52, kInk, true});
    // The chosen number sits in the ring; the strip slides under it.
    kit::image(e, popup, "number ring", "turn_ring", {0, 460, 0}, {170, 170});
    GameObject& window = e.create("number of players slider", &popup);
    window.set_local_position(0, 460);
    GameObject& strip = e.create("numberOfPlayers", &window);
    strip.size = {600, 140};
    // The numbers are unevenly spaced, and the ring is at the window's centre. With the strip at x
    // 0 the 2 is in the ring; 3 needs the strip at -127 and 4 needs it at -279. Whatever moves the
    // strip has to use these distances.
    for (auto [text, x] : {std::pair{"2", 0.f}, std::pair{"3", 127.f}, std::pair{"4", 279.f}})
        kit::text(e, strip, std::string("players ") + text, text, {x, 0, 0}, {110, 120},
                  {84, kInk, true, Align::center, TextKind::plain});
    lml.numberOfPlayers = &strip;
    // The two steppers stand inside the panel's border, clear of the numbers at the strip's ends.
    Button& minus = kit::button(e, popup, "DecreaseNumberOfPlayers", "button_red", {-385, 460, 0}, {130, 130});
    kit::wire(minus, lml, &L::DecreaseNumberOfPlayers);
    kit::text(e, minus.object(), "minus sign", "-", {0, 6, 0}, {100, 100}, kSign);
    Button& plus = kit::button(e, popup, "IncreaseNumberOfPlayers", "button_green", {385, 460, 0}, {130, 130});
    kit::wire(plus, lml, &L::IncreaseNumberOfPlayers);
    kit::text(e, plus.object(), "plus sign", "+", {0, 6, 0}, {100, 100}, kSign);

    kit::label(e, popup, "choose colours caption", loc::kLocalChooseColours, {0, 290, 0},
               {{860, 80}, 44, kInk, false});
    const std::array<void (L::*)(), 4> taps{&L::red_human, &L::green_human, &L::yellow_human, &L::blue_human};
    for (const SeatLook& s : kSeatLooks) {
        const std::string n = s.name;
        Button& seat = kit::button(e, popup, n + "_human", "button_" + n, seat_at(s, 110, -170), {420, 250});
        kit::wire(seat, lml, taps[static_cast<std::size_t>(s.colour)]);
        kit::image(e, seat.object(), n + " seat pawn", "pawn_" + n, {-140, 40, 0}, {84, 100});
        kit::label(e, seat.object(), n + " seat caption", s.caption, {50, 40, 0}, {{250, 80}, 50, kWhite, true});
        human_and_robot_marks(e, seat.object(), s, lml);
    }

    // The robot switch: the knob slides between two position objects over
    // the switch's track, which takes the press.
    kit::label(e, popup, "computer players caption", loc::kLocalComputerPlayers, {-140, -420, 0},
               {{560, 90}, 50, kInk, true});
    // The track starts with the controller's off sprite, in step with the knob, which starts at
    // the off end. Its Image goes to the controller so the look can change later.
    Button& track = kit::button(e, popup, "Robo_OnAndOff", lml.offindicator, {300, -420, 0}, {230, 110});
    kit::wire(track, lml, &L::Robo_OnAndOff);
    lml.roboonoffindicator = track.object().get<Image>();
    // The ends are children of the rail, so the offsets add up: off is at -79.6 + 324.6 = 245 and
    // on at 355, both at height -292 - 128 = -420. That is 55 to each side of the track's centre
    // at 300. The 96 wide knob then reaches 103 from the centre, inside the track's half width of
    // 115.
    GameObject& rail = e.create("robot switch", &popup);
    rail.set_local_position(-79.6f, -292);
    GameObject& off_end = e.create("robo_off_button", &rail);
    off_end.set_local_position(324.6f, -128);
    GameObject& on_end = e.create("robo_on_button", &rail);
    on_end.set_local_position(434.6f, -128);
    GameObject& knob = kit::image(e, rail, "roboslidebar", "button_round", off_end.local_position(), {96, 96});
    lml.robo_off_button = &off_end;
    lml.robo_on_button = &on_end;
    lml.roboslidebar = &knob;

    Button& ok = captioned_button(e, popup, "ok", "button_green", {0, -650, 0}, {520, 160}, loc::kCommonOk, 64);
    kit::wire(ok, lml, &L::enable_avatr_selection_pup);
    // OK cannot be pressed at first; the controller receives the button through offlineok, so it
    // can be enabled from outside this builder.
    ok.interactable = false;
    lml.offlineok = &ok;

    popup.add<SeatPopupOpening>().lml = &lml;
    // The one-tap selector acts on the same marks, keys and OK button; the
    // seat buttons above use the robot switch's taps.
    popup.add<offline_colrselection>().lc = &lml;
}

// Makes a card with an avatar button for each seat, then a picker for each seat. One picker is
// entered in four places: the refresh, avatarnumberselection, popupavatarselection and tabs. They
// have to name the same object, or one component would close a different picker from the one
// another opened.
void build_avatar_popup(Engine& e, GameObject& popup, localmultiplayerload& lml, std::array<GameObject*, 4>& tabs) {
    auto& refresh = *popup.get<onelabledscript>();
    auto& pickers = popup.add<avatarnumberselection>();
    auto& opener = popup.add<popupavatarselection>();
    const GameObject& frame = panel(e, popup, {980, 1760});
    heading(e, popup, "avatar heading", loc::kLocalChooseAvatars, frame);
    kit::wire(kit::button(e, popup, "Click1", "icon_back", kit::back_corner(frame), {100, 100}), lml,
              &localmultiplayerload::Click1);

    const std::array<Ref<GameObject>*, 4> seat_buttons{&refresh.red_av, &refresh.green_av, &refresh.yellow_av,
                                                       &refresh.blue_av};
    const std::array<Ref<GameObject>*, 4> picker_fields{&refresh.red_avt_select_cmpnt, &refresh.green_avt_select_cmpnt,
                                                        &refresh.yellow_avt_select_cmpnt,
                                                        &refresh.blue_avt_select_cmpnt};
    const std::array<Ref<GameObject>*, 4> popups{&pickers.redavatarpopup, &pickers.greenavatarpopup,
                                                 &pickers.yellowavatarpopup, &pickers.blueavatarpopup};
    const std::array<Ref<GameObject>*, 4> opened{&opener.redavatharspopup, &opener.greenavatharspopup,
                                                 &opener.yellowavatharspopup, &opener.blueavatharspopup};
    const std::array<Ref<GameObject>*, 4> shows{&pickers.redavatar, &pickers.greenavatar, &pickers.yellowavatar,
                                                &pickers.blueavatar};
    const std::array<void (avatarnumberselection::*)(), 4> choose{
        &avatarnumberselection::red_avatar, &avatarnumberselection::green_avatar,
        &avatarnumberselection::yellow_avatar, &avatarnumberselection::blue_avatar};
    // A seat's avatar button opens its picker and closes the other three.
    const std::array<void (popupavatarselection::*)(), 4> open{
        &popupavatarselection::redavatarclick, &popupavatarselection::greenavatarclick,
        &popupavatarselection::yellowavatarclick, &popupavatarselection::blueavatarclick};

    for (const SeatLook& s : kSeatLooks) {
        const auto c = static_cast<std::size_t>(s.colour);
        const std::string n = s.name;
        GameObject& card = kit::image(e, popup, n + " avatar card", "button_" + n, seat_at(s, 330, -190), {420, 460});
        kit::label(e, card, n + " avatar caption", s.caption, {0, 150, 0}, {{360, 80}, 50, kWhite, true});
        Button& av = kit::button(e, card, n + "_av", refresh.dummypic, {0, -50, 0}, {260, 260});
        kit::wire(av, opener, open[c]);
        *seat_buttons[c] = &av.object();
        *shows[c] = &av.object();
    }
    Button& play = captioned_button(e, popup, "play_game", "button_green", {0, -650, 0}, {560, 160},
                                    loc::kLocalStartGame, 60);
    kit::wire(play, lml, &localmultiplayerload::play_game);

    // The pickers, over the cards: eight faces each.
    for (const SeatLook& s : kSeatLooks) {
        const auto c = static_cast<std::size_t>(s.colour);
        const std::string n = s.name;
        // The pickers are made after all the cards and the play button, so they are later siblings
        // and lie above them. Merging the two loops would put later cards over earlier pickers.
        GameObject& picker = e.create(n + "_avt_select_cmpnt", &popup);
        picker.size = {kCanvasWidth, kCanvasHeight};
        // A tap beside the faces is a press on no face: it only closes the picker.
        Button& shade = kit::button(e, picker, "picker shade", "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight});
        // The shade fills the canvas and is made before the board, so the board lies above it and
        // a tap on the board does not reach the shade.
        kit::wire(shade, pickers, choose[c]);
        shade.object().get<Image>()->color = kDim;
        GameObject& board = kit::image(e, picker, "picker panel", "popup", {0, -60, 0}, {960, 720}, kWhite, true);
        kit::label(e, board, n + " picker caption", s.caption, {0, 290, 0}, {{600, 80}, 54, kWhite, true});
        // Two rows of four. Face i = 5 is in column 5 % 4 = 1, so x = -330 + 220 = -110, in the
        // lower row at y = -140; it shows av[5] and is named av6. The component's av list has to
        // hold at least eight sprites.
        for (int i = 0; i < 8; ++i) {
            const float x = -330.f + static_cast<float>(i % 4) * 220.f;
            const float y = i < 4 ? 90.f : -140.f;
            const std::string& face = pickers.av[static_cast<std::size_t>(i)];
            kit::wire(kit::button(e, board, "av" + std::to_string(i + 1), face, {x, y, 0}, {190, 190}), pickers,
                      choose[c]);
        }
        picker.set_active(false);
        *picker_fields[c] = &picker;
        *popups[c] = &picker;
        *opened[c] = &picker;
        tabs[c] = &picker;
    }
}

void build_vs_computer(Engine& e, GameObject& size_popup, GameObject& colour_popup, localmultiplayerload& lml) {
    const GameObject& size_card = panel(e, size_popup, {900, 1000});
    heading(e, size_popup, "vs computer heading", loc::kComputerTitle, size_card);
    // The handler holds a Ref and tests it, so a press does nothing once the popup is gone. It
    // hides the popup without telling the controller.
    kit::button(e, size_popup, "ai size close", "icon_close", kit::close_corner(size_card), {100, 100})
        .on_click.add([popup = Ref<GameObject>(&size_popup)] {
            if (popup) popup->set_active(false);
        });
    kit::label(e, size_popup, "how many caption", loc::kComputerHowManyPlayers, {0, 200, 0},
               {{760, 90}, 52, kInk, true});
    kit::wire(captioned_button(e, size_popup, "ainumberofplayerselection_2", "button_blue", {0, 20, 0}, {600, 160},
                           loc::kLocalTwoPlayers, 60),
          lml, &localmultiplayerload::ainumberofplayerselection_2);
    kit::wire(captioned_button(e, size_popup, "ainumberofplayerselection_4", "button_green", {0, -200, 0}, {600, 160},
                           loc::kLocalFourPlayers, 60),
          lml, &localmultiplayerload::ainumberofplayerselection_4);

    const GameObject& colour_card = panel(e, colour_popup, {980, 1100});
    heading(e, colour_popup, "vs computer colour heading", loc::kComputerChooseColour, colour_card);
    kit::button(e, colour_popup, "ai colour close", "icon_close", kit::close_corner(colour_card), {100, 100})
        .on_click.add([popup = Ref<GameObject>(&colour_popup)] {
            if (popup) popup->set_active(false);
        });
    auto& start = colour_popup.add<VsComputerStart>();
    start.lml = &lml;
    for (const SeatLook& s : kSeatLooks) {
        const std::string n = s.name;
        Button& b =
            kit::button(e, colour_popup, "aimodeselected" + n, "button_" + n, seat_at(s, 150, -200), {420, 300});
        // The colour is copied into the handler, so each button starts the game with its own seat:
        // the blue one passes menu::kBlue to start_as.
        b.on_click.add([st = Ref<VsComputerStart>(&start), colour = s.colour] {
            if (auto* c = st.get()) c->start_as(colour);
        });
        kit::image(e, b.object(), n + " choice pawn", "pawn_" + n, {0, 40, 0}, {110, 132});
        kit::label(e, b.object(), n + " choice caption", s.caption, {0, -95, 0}, {{360, 70}, 46, kWhite, true});
    }
}

}  // namespace

localmultiplayerload& build_local_setup(Engine& e, MenuScene& m) {
    localmultiplayerload& lml = m.lml ? *m.lml : e.create("localmultiplayerload", m.canvas).add<localmultiplayerload>();
    m.lml = &lml;

    // Each setup_popup call moves its popup behind its siblings in the list, so this order is also
    // the drawing order, with the colour popup uppermost. A popup has to be prepared before its
    // builder runs.
    GameObject& seats = setup_popup(e, m, kSeatPopup);
    build_seat_popup(e, seats, lml);
    GameObject& avatars = setup_popup(e, m, kAvatarPopup);
    build_avatar_popup(e, avatars, lml, m.avatar_tabs);
    GameObject& size_popup = setup_popup(e, m, kVsComputerSizePopup);
    GameObject& colour_popup = setup_popup(e, m, kVsComputerColourPopup);
    build_vs_computer(e, size_popup, colour_popup, lml);

    // Made after the popups and as large as the canvas, so that it covers them when shown.
    GameObject& loading =
        kit::image(e, *m.canvas, kLoadingOverlay, "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight}, kDim, true);
    kit::label(e, loading, "loading caption", loc::kCommonLoading, {0, 0, 0}, {{700, 120}, 72, kWhite, true});
    loading.set_active(false);

    lml.playerselectionpopup = &seats;
    lml.avatarpopup = &avatars;
    lml.ainumberofplayerselectionpopup = &size_popup;
    lml.aicolourselectionpopup = &colour_popup;
    lml.loading = &loading;
    // Adds the popups to the controller's list without doubling any: if the seat popup is already
    // listed, three are added. The comparison is by object, not by name.
    for (GameObject* p : {&seats, &avatars, &size_popup, &colour_popup}) {
        bool listed = false;
        for (const auto& r : lml.popups) listed = listed || r.get() == p;
        if (!listed) lml.popups.emplace_back(p);
    }

    // Both menu buttons are optional; an absent object, or one without a Button, is passed over
    // and the popups are still built.
    if (m.offline)
        if (auto* b = m.offline->get<Button>()) kit::wire(*b, lml, &localmultiplayerload::Click);
    if (m.computer)
        if (auto* b = m.computer->get<Button>()) kit::wire(*b, lml, &localmultiplayerload::vscomputer_open);
    return lml;
}

}  // namespace scenes
