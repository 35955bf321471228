/*
 * Builds the three popups for playing in a private room and the roomnategenerator that runs them:
 * one offers to create or join, one takes the creator's colour and one takes a room id.
 * panel_popup prepares each popup, the builder adds its widgets and stores them in the controller,
 * and close_runs ties the close button. build_local_setup has to come first, since the loading
 * overlay is read once from the controller it leaves in m.lml.
 */
#include "scenes/menu/menu_private_rooms.h"

#include <array>
#include <string>

#include "game/localisation/label_keys.h"
#include "game/menu/localmultiplayerload.h"
#include "game/menu/onelabledscript.h"
#include "game/menu/roomnategenerator.h"
#include "platform/ui/ui.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/palette.h"

namespace scenes {

using namespace platform;
namespace loc = localisation;

namespace {

using R = roomnategenerator;
using Handler = void (R::*)();

constexpr Vec2 kPanel{960, 1400};
const Color kFieldBack{0.93f, 0.95f, 0.98f, 1};

void dims_behind(GameObject& popup, const MenuScene& m) {
    auto* r = popup.get<onelabledscript>();
    if (!r) r = &popup.add<onelabledscript>();
    if (!r->faded_bg && m.faded_bg) r->faded_bg = m.faded_bg->get<Image>();
}

// The menu's shell of this name (or a new popup), with its panel and heading.
GameObject& panel_popup(Engine& e, const MenuScene& m, const std::string& name, const char* heading) {
    GameObject* shell = m.popup(name);
    GameObject& popup = shell ? *shell : kit::popup_shell(e, *m.canvas, name);
    // What the shell brought is kept: kPanel and the heading key count only where there is no
    // panel or no child named after the popup, such as "joinpopup heading". The popup is not
    // hidden here; build_private_rooms does that at the end.
    GameObject* panel = popup.find_child("panel");
    if (!panel) panel = &kit::image(e, popup, "panel", "popup", {0, 0, 0}, kPanel, kWhite, true);
    if (!popup.find_child(popup.name() + " heading")) kit::band_heading(e, popup, popup.name() + " heading", heading, *panel);
    dims_behind(popup, m);
    return popup;
}

// The close button the shell brought runs the handler; a popup without one gets it.
void close_runs(Engine& e, GameObject& popup, const std::string& name, R& r, Handler fn) {
    GameObject* close = popup.find_descendant(name);
    if (!close) {
        // Relies on panel_popup having run, since that makes sure the popup has a panel to place
        // the button on.
        GameObject& panel = *popup.find_child("panel");
        close = &kit::button(e, popup, name, "icon_close", kit::close_corner(panel), {100, 100}).object();
    }
    if (auto* b = close->get<Button>()) {
        // The button's earlier listeners are dropped first, so a press runs the controller's
        // method and not the old action as well.
        b->on_click.clear();
        kit::wire(*b, r, fn);
    }
}

void build_create_or_join(Engine& e, const MenuScene& m, R& r) {
    GameObject& popup = panel_popup(e, m, kCreateJoinPopup, loc::kPrivateTitle);
    kit::wire(kit::captioned(e, popup, "createdroomcoloursselectionpopup", "button_green", {0, 180, 0}, {560, 160},
                        loc::kPrivateCreateRoom, 56),
              r, &R::createdroomcoloursselectionpopup);
    kit::wire(kit::captioned(e, popup, "join", "button_blue", {0, -140, 0}, {560, 160}, loc::kPrivateJoinRoom, 56), r,
              &R::join);
    close_runs(e, popup, "create_or_join_close", r, &R::create_or_join_close);
    r.createjoinpopup = &popup;
}

void build_creator_colours(Engine& e, const MenuScene& m, R& r) {
    GameObject& popup = panel_popup(e, m, kFriendsColourPopup, loc::kPrivateTitle);
    kit::label(e, popup, "private colour heading", loc::kPrivateChooseColour, {0, 470, 0},
               {{760, 90}, 52, kInk, true});
    struct Pick {
        Handler fn;
        const char* pawn;
        Vec3 at;
        Ref<GameObject> R::*tick;
    };
    // In the rows' order of roomnategenerator::creator_colours().
    const std::array<Pick, 4> picks{{
        {&R::greengenerateroomid, "pawn_green", {200, 240, 0}, &R::GREENTICK},
        {&R::redgenerateroomid, "pawn_red", {-200, 240, 0}, &R::REDTICK},
        {&R::yellowgenerateroomid, "pawn_yellow", {-200, -100, 0}, &R::YELLOWTICK},
        {&R::bluegenerateroomid, "pawn_blue", {200, -100, 0}, &R::BLUETICK},
    }};
    // Row i of creator_colours() gives the object names, and picks[i] gives the method, pawn and
    // tick field, so both lists must stay in step. If two picks were swapped, the green pawn would
    // sit on a button named for another colour. The layout is not the local set-up's: green is at
    // the top right here and yellow at the bottom left.
    for (std::size_t i = 0; i < picks.size(); ++i) {
        const R::CreatorColour& row = R::creator_colours()[i];
        Button& b = kit::button(e, popup, row.handler, "button_round", picks[i].at, {260, 260});
        kit::image(e, b.object(), "pawn", picks[i].pawn, {0, 10, 0}, {150, 180});
        GameObject& tick = kit::image(e, b.object(), row.tick, "check", {95, 95, 0}, {90, 90});
        tick.set_active(false);
        r.*picks[i].tick = &tick;
        kit::wire(b, r, picks[i].fn);
    }
    Button& create = kit::captioned(e, popup, "PRIVATEROOMCREATECOLORSELECTION", "button_green", {0, -440, 0}, {460, 140},
                               loc::kPrivateCreate, 60);
    // Starts disabled. The button is entered in the popup's refresh and in the controller, so
    // either of them can enable it.
    create.interactable = false;
    kit::wire(create, r, &R::privateroomcreate);
    close_runs(e, popup, "closeprivateroomcolourpopup", r, &R::createdroomcolorselectionpopupclose);
    // The refresh can be used without a test because panel_popup has added it where needed.
    popup.get<onelabledscript>()->PRIVATEROOMCOLORSELECTIONOK = &create;
    r.play_with_friends_colourselection = &popup;
    r.PRIVATEROOMCREATECOLORSELECTION = &create;
}

void build_join(Engine& e, const MenuScene& m, R& r) {
    GameObject& popup = panel_popup(e, m, kJoinPopup, loc::kPrivateJoinRoom);
    kit::label(e, popup, "join id heading", loc::kPrivateEnterRoomId, {0, 300, 0}, {{760, 90}, 52, kInk, true});
    auto& field = kit::image(e, popup, "JOINID", "white", {0, 120, 0}, {620, 130}, kFieldBack, true).add<InputField>();
    field.character_limit = 16;
    kit::wire(kit::captioned(e, popup, "join_option_selected", "button_green", {0, -200, 0}, {460, 140},
                        loc::kPrivateJoin, 60),
              r, &R::join_option_selected);
    close_runs(e, popup, "join_option_popup_close", r, &R::join_option_popup_close);
    r.joinpopup = &popup;
    r.JOINID = &field;
}

}  // namespace

roomnategenerator& build_private_rooms(Engine& e, MenuScene& m) {
    // The controller has an object of its own without a parent, so hiding a popup does not switch
    // it off.
    auto& r = e.create("roomnategenerator").add<roomnategenerator>();
    build_create_or_join(e, m, r);
    build_creator_colours(e, m, r);
    build_join(e, m, r);
    r.scrollview = m.scrollview;
    if (localmultiplayerload* lml = m.lml) {
        r.friendspopup = lml->friendspopup;
        r.loading = lml->loading;
        // The lobby's room-id popup closes through the lobby controller.
        if (GameObject* room = m.popup("roomidpopup")) {
            lml->roomidpopup = room;
            // Unlike in close_runs, the listeners this button already has are not cleared.
            if (GameObject* close = room->find_descendant("roomidpopup close"))
                if (auto* b = close->get<Button>()) kit::wire(*b, *lml, &localmultiplayerload::roomidpopupclose);
        }
    }
    // Hidden last, when the widgets are in place; the builders above leave the popups' visibility
    // alone.
    for (GameObject* popup : {r.createjoinpopup.get(), r.play_with_friends_colourselection.get(), r.joinpopup.get()})
        if (popup) popup->set_active(false);
    return r;
}

}  // namespace scenes
