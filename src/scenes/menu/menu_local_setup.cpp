#include "scenes/menu/menu_local_setup.h"

#include <array>
#include <functional>
#include <string>

#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "game/menu/local_setup.h"
#include "game/menu/localmultiplayerload.h"
#include "game/menu/offline_colrselection.h"
#include "game/menu/onelabledscript.h"
#include "platform/ui/ui.h"
#include "scenes/kit/palette.h"
#include "scenes/kit/kit.h"
#include "game/profile/avatarnumberselection.h"

namespace scenes {

using kit::image;


using namespace platform;
namespace loc = localisation;

namespace {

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
Vec3 seat_at(const SeatLook& s, float top_y, float bottom_y) { return {s.x, s.top ? top_y : bottom_y, 0}; }

GameObject& button(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                   Vec2 size, std::function<void()> on_click) {
    GameObject& o = image(e, parent, name, sprite, at, size);
    o.get<Image>()->raycast_target = true;
    o.add<Button>().on_click.add(std::move(on_click));
    return o;
}

LocalizedText& label(Engine& e, GameObject& parent, const std::string& name, const std::string& key, Vec3 at,
                     Vec2 size, float font_size, Color color = kWhite, bool bold = true) {
    return loc::make_localized_label(e, parent, name, key, at, {size, font_size, color, bold});
}

GameObject& plain_text(Engine& e, GameObject& parent, const std::string& name, const std::string& text, Vec3 at,
                       Vec2 size, float font_size, Color color) {
    GameObject& o = e.create(name, &parent);
    o.set_local_position(at);
    o.size = size;
    auto& t = o.add<Text>(TextKind::plain);
    t.text = text;
    t.font_size = font_size;
    t.bold = true;
    t.color = color;
    return o;
}

GameObject& captioned_button(Engine& e, GameObject& parent, const std::string& name, const std::string& sprite,
                             Vec3 at, Vec2 size, const std::string& key, float font_size,
                             std::function<void()> on_click) {
    GameObject& b = button(e, parent, name, sprite, at, size, std::move(on_click));
    label(e, b, name + " caption", key, {0, 4, 0}, {size.x * 0.86f, font_size * 1.6f}, font_size);
    return b;
}

// A lobby popup: the scene's shell of that name when there is one, else a new
// one; either way it ends up over the menu, refreshes itself when opened and
// starts hidden.
GameObject& popup_shell(Engine& e, GameObject& canvas, const std::string& name, GameObject* faded_bg) {
    GameObject* found = canvas.find_descendant(name);
    GameObject& popup = found ? *found : e.create(name, &canvas);
    popup.size = {kCanvasWidth, kCanvasHeight};
    popup.set_as_last_sibling();
    if (!popup.get<onelabledscript>()) popup.add<onelabledscript>();
    if (faded_bg && !popup.get<onelabledscript>()->faded_bg) popup.get<onelabledscript>()->faded_bg = faded_bg->get<Image>();
    popup.set_active(false);
    return popup;
}

GameObject& panel(Engine& e, GameObject& popup, Vec2 size) {
    GameObject& p = image(e, popup, "panel", "popup", {0, 0, 0}, size);
    // Taps on the panel stay on the panel.
    p.get<Image>()->raycast_target = true;
    return p;
}

// `y`: the middle of the panel's header band (ludo_art::popup_header_band).
void heading(Engine& e, GameObject& popup, const std::string& name, const std::string& key, float y) {
    label(e, popup, name, key, {0, y, 0}, {760, 120}, 70, kInk);
}

GameObject& human_and_robot_marks(Engine& e, GameObject& seat, const SeatLook& s, localmultiplayerload& lml) {
    const std::string n = s.name;
    GameObject& human = e.create(n + "_switch_on", &seat);
    human.set_local_position(0, -70);
    human.size = {360, 80};
    image(e, human, n + " human tick", "check", {-120, 0, 0}, {64, 64});
    label(e, human, n + " human caption", loc::kLocalHuman, {40, 0, 0}, {250, 70}, 40);
    GameObject& robot = e.create(n + "_robo_switch_on", &seat);
    robot.set_local_position(0, -70);
    robot.size = {360, 80};
    image(e, robot, n + " robot face", "avatar_bot", {-120, 0, 0}, {72, 72});
    label(e, robot, n + " robot caption", loc::kLocalComputer, {40, 0, 0}, {250, 70}, 40);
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
    Ref<localmultiplayerload> l = &lml;
    auto call = [l](void (localmultiplayerload::*fn)()) {
        return [l, fn] {
            if (auto* c = l.get()) (c->*fn)();
        };
    };
    panel(e, popup, {980, 1760});
    heading(e, popup, "offline heading", loc::kLocalTitle, 782);
    button(e, popup, "click2", "icon_close", {430, 820, 0}, {100, 100}, call(&localmultiplayerload::click2));

    label(e, popup, "number of players caption", loc::kLocalNumberOfPlayers, {0, 600, 0}, {760, 90}, 52, kInk);
    // The chosen number sits in the ring; the strip slides under it.
    image(e, popup, "number ring", "turn_ring", {0, 460, 0}, {170, 170});
    GameObject& window = e.create("number of players slider", &popup);
    window.set_local_position(0, 460);
    GameObject& strip = e.create("numberOfPlayers", &window);
    strip.size = {600, 140};
    for (auto [text, x] : {std::pair{"2", 0.f}, std::pair{"3", 127.f}, std::pair{"4", 279.f}})
        plain_text(e, strip, std::string("players ") + text, text, {x, 0, 0}, {110, 120}, 84, kInk);
    lml.numberOfPlayers = &strip;
    GameObject& minus = button(e, popup, "DecreaseNumberOfPlayers", "button_red", {-400, 460, 0}, {130, 130},
                               call(&localmultiplayerload::DecreaseNumberOfPlayers));
    plain_text(e, minus, "minus sign", "-", {0, 6, 0}, {100, 100}, 90, kWhite);
    GameObject& plus = button(e, popup, "IncreaseNumberOfPlayers", "button_green", {400, 460, 0}, {130, 130},
                              call(&localmultiplayerload::IncreaseNumberOfPlayers));
    plain_text(e, plus, "plus sign", "+", {0, 6, 0}, {100, 100}, 90, kWhite);

    label(e, popup, "choose colours caption", loc::kLocalChooseColours, {0, 290, 0}, {860, 80}, 44, kInk, false);
    const std::array<void (localmultiplayerload::*)(), 4> taps{
        &localmultiplayerload::red_human, &localmultiplayerload::green_human, &localmultiplayerload::yellow_human,
        &localmultiplayerload::blue_human};
    for (const SeatLook& s : kSeatLooks) {
        const std::string n = s.name;
        GameObject& seat = button(e, popup, n + "_human", "button_" + n, seat_at(s, 110, -170), {420, 250},
                                  call(taps[static_cast<std::size_t>(s.colour)]));
        image(e, seat, n + " seat pawn", "pawn_" + n, {-140, 40, 0}, {84, 100});
        label(e, seat, n + " seat caption", s.caption, {50, 40, 0}, {250, 80}, 50);
        human_and_robot_marks(e, seat, s, lml);
    }

    // The robot switch: the knob slides between two position objects over
    // the switch's track, which takes the press.
    label(e, popup, "computer players caption", loc::kLocalComputerPlayers, {-140, -420, 0}, {560, 90}, 50, kInk);
    GameObject& track = button(e, popup, "Robo_OnAndOff", lml.offindicator, {300, -420, 0}, {230, 110},
                               call(&localmultiplayerload::Robo_OnAndOff));
    lml.roboonoffindicator = track.get<Image>();
    GameObject& rail = e.create("robot switch", &popup);
    rail.set_local_position(-79.6f, -292);
    GameObject& off_end = e.create("robo_off_button", &rail);
    off_end.set_local_position(324.6f, -128);
    GameObject& on_end = e.create("robo_on_button", &rail);
    on_end.set_local_position(434.6f, -128);
    GameObject& knob = image(e, rail, "roboslidebar", "button_round", off_end.local_position(), {96, 96});
    lml.robo_off_button = &off_end;
    lml.robo_on_button = &on_end;
    lml.roboslidebar = &knob;

    GameObject& ok = captioned_button(e, popup, "ok", "button_green", {0, -650, 0}, {520, 160}, loc::kCommonOk, 64,
                                      call(&localmultiplayerload::enable_avatr_selection_pup));
    ok.get<Button>()->interactable = false;
    lml.offlineok = ok.get<Button>();

    popup.add<SeatPopupOpening>().lml = &lml;
    // The one-tap selector acts on the same marks, keys and OK button; the
    // seat buttons above use the robot switch's taps.
    popup.add<offline_colrselection>().lc = &lml;
}

void build_avatar_popup(Engine& e, GameObject& popup, localmultiplayerload& lml) {
    Ref<localmultiplayerload> l = &lml;
    auto call = [l](void (localmultiplayerload::*fn)()) {
        return [l, fn] {
            if (auto* c = l.get()) (c->*fn)();
        };
    };
    auto& refresh = *popup.get<onelabledscript>();
    auto& pickers = popup.add<avatarnumberselection>();
    panel(e, popup, {980, 1760});
    heading(e, popup, "avatar heading", loc::kLocalChooseAvatars, 782);
    button(e, popup, "Click1", "icon_back", {-430, 820, 0}, {100, 100}, call(&localmultiplayerload::Click1));

    const std::array<Ref<GameObject>*, 4> seat_buttons{&refresh.red_av, &refresh.green_av, &refresh.yellow_av,
                                                       &refresh.blue_av};
    const std::array<Ref<GameObject>*, 4> picker_fields{&refresh.red_avt_select_cmpnt, &refresh.green_avt_select_cmpnt,
                                                        &refresh.yellow_avt_select_cmpnt,
                                                        &refresh.blue_avt_select_cmpnt};
    const std::array<Ref<GameObject>*, 4> popups{&pickers.redavatarpopup, &pickers.greenavatarpopup,
                                                 &pickers.yellowavatarpopup, &pickers.blueavatarpopup};
    const std::array<Ref<GameObject>*, 4> shows{&pickers.redavatar, &pickers.greenavatar, &pickers.yellowavatar,
                                                &pickers.blueavatar};
    const std::array<void (avatarnumberselection::*)(), 4> choose{
        &avatarnumberselection::red_avatar, &avatarnumberselection::green_avatar,
        &avatarnumberselection::yellow_avatar, &avatarnumberselection::blue_avatar};

    std::array<GameObject*, 4> picker_objects{};
    for (const SeatLook& s : kSeatLooks) {
        const auto c = static_cast<std::size_t>(s.colour);
        const std::string n = s.name;
        GameObject& card = image(e, popup, n + " avatar card", "button_" + n, seat_at(s, 330, -190), {420, 460});
        label(e, card, n + " avatar caption", s.caption, {0, 150, 0}, {360, 80}, 50);
        GameObject& av = button(e, card, n + "_av", refresh.dummypic, {0, -50, 0}, {260, 260}, [] {});
        *seat_buttons[c] = &av;
        *shows[c] = &av;
    }
    captioned_button(e, popup, "play_game", "button_green", {0, -650, 0}, {560, 160}, loc::kLocalStartGame, 60,
                     call(&localmultiplayerload::play_game));

    // The pickers, over the cards: eight faces each.
    for (const SeatLook& s : kSeatLooks) {
        const auto c = static_cast<std::size_t>(s.colour);
        const std::string n = s.name;
        GameObject& picker = e.create(n + "_avt_select_cmpnt", &popup);
        picker.size = {kCanvasWidth, kCanvasHeight};
        Ref<avatarnumberselection> p = &pickers;
        auto pick = choose[c];
        auto picked = [p, pick] {
            if (auto* a = p.get()) (a->*pick)();
        };
        // A tap beside the faces is a press on no face: it only closes the picker.
        button(e, picker, "picker shade", "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight}, picked)
            .get<Image>()
            ->color = kDim;
        GameObject& board = image(e, picker, "picker panel", "popup", {0, -60, 0}, {960, 720});
        board.get<Image>()->raycast_target = true;
        label(e, board, n + " picker caption", s.caption, {0, 290, 0}, {600, 80}, 54);
        for (int i = 0; i < 8; ++i) {
            const float x = -330.f + static_cast<float>(i % 4) * 220.f;
            const float y = i < 4 ? 90.f : -140.f;
            button(e, board, "av" + std::to_string(i + 1), pickers.av[static_cast<std::size_t>(i)], {x, y, 0},
                   {190, 190}, picked);
        }
        picker.set_active(false);
        *picker_fields[c] = &picker;
        *popups[c] = &picker;
        picker_objects[c] = &picker;
    }
    // A seat's avatar button opens its picker and closes the other three.
    for (const SeatLook& s : kSeatLooks) {
        const auto c = static_cast<std::size_t>(s.colour);
        Ref<GameObject> mine = picker_objects[c];
        std::array<Ref<GameObject>, 4> all{picker_objects[0], picker_objects[1], picker_objects[2],
                                           picker_objects[3]};
        seat_buttons[c]->get()->get<Button>()->on_click.add([mine, all] {
            for (const auto& o : all)
                if (o && o != mine.get()) o->set_active(false);
            if (mine) mine->set_active(true);
        });
    }
}

void build_vs_computer(Engine& e, GameObject& size_popup, GameObject& colour_popup, localmultiplayerload& lml) {
    Ref<localmultiplayerload> l = &lml;
    auto call = [l](std::initializer_list<void (localmultiplayerload::*)()> fns) {
        std::vector<void (localmultiplayerload::*)()> list(fns);
        return [l, list] {
            for (auto fn : list)
                if (auto* c = l.get()) (c->*fn)();
        };
    };
    Ref<GameObject> size_ref = &size_popup, colour_ref = &colour_popup;

    panel(e, size_popup, {900, 1000});
    heading(e, size_popup, "vs computer heading", loc::kComputerTitle, 410);
    button(e, size_popup, "ai size close", "icon_close", {390, 440, 0}, {100, 100}, [size_ref] {
        if (size_ref) size_ref->set_active(false);
    });
    label(e, size_popup, "how many caption", loc::kComputerHowManyPlayers, {0, 200, 0}, {760, 90}, 52, kInk);
    captioned_button(e, size_popup, "ainumberofplayerselection_2", "button_blue", {0, 20, 0}, {600, 160},
                     loc::kLocalTwoPlayers, 60, call({&localmultiplayerload::ainumberofplayerselection_2}));
    captioned_button(e, size_popup, "ainumberofplayerselection_4", "button_green", {0, -200, 0}, {600, 160},
                     loc::kLocalFourPlayers, 60, call({&localmultiplayerload::ainumberofplayerselection_4}));

    panel(e, colour_popup, {980, 1100});
    heading(e, colour_popup, "vs computer colour heading", loc::kComputerChooseColour, 452);
    button(e, colour_popup, "ai colour close", "icon_close", {430, 490, 0}, {100, 100}, [colour_ref] {
        if (colour_ref) colour_ref->set_active(false);
    });
    const std::array<void (localmultiplayerload::*)(), 4> picks{
        &localmultiplayerload::aimodeselectedred, &localmultiplayerload::aimodeselectedgreen,
        &localmultiplayerload::aimodeselectedyellow, &localmultiplayerload::aimodeselectedblue};
    for (const SeatLook& s : kSeatLooks) {
        const std::string n = s.name;
        GameObject& b = button(e, colour_popup, "aimodeselected" + n, "button_" + n, seat_at(s, 150, -200), {420, 300},
                               call({picks[static_cast<std::size_t>(s.colour)], &localmultiplayerload::play_vs_computer}));
        image(e, b, n + " choice pawn", "pawn_" + n, {0, 40, 0}, {110, 132});
        label(e, b, n + " choice caption", s.caption, {0, -95, 0}, {360, 70}, 46);
    }
}

}  // namespace

localmultiplayerload& build_local_setup(Engine& e, GameObject& canvas) {
    GameObject* faded_bg = canvas.find_descendant("faded_bg");
    localmultiplayerload* lml = nullptr;
    if (GameObject* holder = canvas.find_descendant("localmultiplayerload")) lml = holder->get<localmultiplayerload>();
    if (!lml) {
        GameObject* holder = canvas.find_descendant("localmultiplayerload");
        if (!holder) holder = &e.create("localmultiplayerload", &canvas);
        lml = &holder->add<localmultiplayerload>();
    }

    GameObject& seats = popup_shell(e, canvas, kSeatPopup, faded_bg);
    build_seat_popup(e, seats, *lml);
    GameObject& avatars = popup_shell(e, canvas, kAvatarPopup, faded_bg);
    build_avatar_popup(e, avatars, *lml);
    GameObject& size_popup = popup_shell(e, canvas, kVsComputerSizePopup, faded_bg);
    GameObject& colour_popup = popup_shell(e, canvas, kVsComputerColourPopup, faded_bg);
    build_vs_computer(e, size_popup, colour_popup, *lml);

    GameObject* loading = canvas.find_descendant(kLoadingOverlay);
    if (!loading) {
        loading = &image(e, canvas, kLoadingOverlay, "white", {0, 0, 0}, {kCanvasWidth, kCanvasHeight}, kDim);
        loading->get<Image>()->raycast_target = true;
        label(e, *loading, "loading caption", loc::kCommonLoading, {0, 0, 0}, {700, 120}, 72);
    }
    loading->set_as_last_sibling();
    loading->set_active(false);

    lml->playerselectionpopup = &seats;
    lml->avatarpopup = &avatars;
    lml->ainumberofplayerselectionpopup = &size_popup;
    lml->aicolourselectionpopup = &colour_popup;
    lml->loading = loading;
    for (GameObject* p : {&seats, &avatars, &size_popup, &colour_popup}) {
        bool listed = false;
        for (const auto& r : lml->popups) listed = listed || r.get() == p;
        if (!listed) lml->popups.emplace_back(p);
    }

    Ref<localmultiplayerload> l = lml;
    if (GameObject* offline = canvas.find_descendant("offline"))
        if (auto* b = offline->get<Button>()) b->on_click.add([l] {
                if (auto* c = l.get()) c->Click();
            });
    if (GameObject* computer = canvas.find_descendant("computer"))
        if (auto* b = computer->get<Button>()) b->on_click.add([l] {
                if (auto* c = l.get()) c->vscomputer_open();
            });
    return *lml;
}

}  // namespace scenes
