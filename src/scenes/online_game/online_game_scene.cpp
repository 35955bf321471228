#include "scenes/online_game/online_game_scene.h"

#include "art/popup.h"
#include "game/localisation/label_keys.h"
#include "game/menu/ButtonScript.h"
#include "game/online/SocketIOComponent.h"
#include "game/online/ludoserver.h"
#include "scenes/game/game_menu.h"
#include "scenes/game/wire_results.h"
#include "scenes/kit/kit.h"
#include "scenes/online_game/online_chat.h"
#include "scenes/online_game/online_private.h"
#include "scenes/online_game/online_table.h"

namespace scenes {

using platform::GameObject;
namespace loc = localisation;

namespace {

constexpr platform::Color kMessageInk{0.16f, 0.18f, 0.26f, 1};

// The middle of a card's blue header band, and of the white body under it.
float band_y(platform::Vec2 card) { return card.y / 2 - ludo_art::popup_header_band(card.x, card.y).centre_from_top(); }
float body_y(platform::Vec2 card) {
    const ludo_art::PopupBand band = ludo_art::popup_header_band(card.x, card.y);
    return (card.y / 2 - band.top - band.height - card.y / 2) / 2;
}

// A popup over the table: the dimming layer takes the taps meant for the
// board and the menu under it.
GameObject& popup(platform::Engine& e, GameObject& canvas, const std::string& name, platform::Vec2 card) {
    GameObject& p = kit::popup_shell(e, canvas, name);
    kit::blocker(e, p, kDim).add<platform::Button>();
    kit::image(e, p, "card", "popup", {0, 0, 0}, card);
    return p;
}

struct ConnectionViews {
    GameObject* connecting = nullptr;
    GameObject* reconnecting = nullptr;
    LocalizedText* connectionstatus = nullptr;
    GameObject* netWrkIssuePopup = nullptr;
    GameObject* colorAlreadyPresentPopup = nullptr;
};

ConnectionViews build_connection_views(platform::Engine& e, GameObject& canvas) {
    ConnectionViews v;
    // Shown until the server answers; it leaves the menu and the back control
    // free, so a player can give up waiting.
    constexpr platform::Vec2 kStatusCard{760, 280};
    GameObject& connecting = e.create("connecting", &canvas);
    kit::image(e, connecting, "card", "popup", {0, 0, 0}, kStatusCard);
    kit::label(e, connecting, "connectinglabel", loc::kRoomConnecting, {0, body_y(kStatusCard), 0},
               {{680, 130}, 64, kMessageInk, true});
    v.connecting = &connecting;

    GameObject& reconnecting = popup(e, canvas, "reconnecting", kStatusCard);
    v.connectionstatus = &kit::label(e, reconnecting, "connectionstatus", loc::kRoomReconnecting,
                                     {0, body_y(kStatusCard), 0}, {{680, 130}, 64, kMessageInk, true});
    v.reconnecting = &reconnecting;

    constexpr platform::Vec2 kNetworkCard{900, 600};
    GameObject& network = popup(e, canvas, "netWrkIssuePopup", kNetworkCard);
    kit::label(e, network, "netWrkIssuetitle", loc::kNetworkLostTitle, {0, band_y(kNetworkCard), 0},
               {{820, 110}, 64, kWhite, true});
    kit::label(e, network, "netWrkIssuemessage", loc::kNetworkLostMessage, {0, body_y(kNetworkCard), 0},
               {{780, 300}, 52, kMessageInk, false});
    v.netWrkIssuePopup = &network;

    constexpr platform::Vec2 kTakenCard{900, 480};
    GameObject& taken = popup(e, canvas, "colorAlreadyPresentPopup", kTakenCard);
    kit::label(e, taken, "colorAlreadyPresentmessage", loc::kRoomColourTaken, {0, body_y(kTakenCard), 0},
               {{780, 300}, 54, kMessageInk, true});
    v.colorAlreadyPresentPopup = &taken;
    return v;
}

}  // namespace

void build_online_game_scene(platform::Engine& engine) {
    // The socket comes first: the controller takes it in its creation step.
    engine.create("SocketIO").add<SocketIOComponent>();
    GameSceneOptions options;
    options.online = true;
    LocalGameScene s = build_game_scene(engine, options);
    results::wire_results(engine, s);
    build_game_menu(engine, s);
    if (s.canvas && s.ld) {
        // The table first, so the connection's notice and popups are drawn over
        // its search panel.
        build_online_table(engine, s);
        build_online_chat(engine, s);
        // The end panel's dimming covers the whole table, its names, bubbles
        // and gifts too; the in-game menu stays over it, as in the local game.
        if (s.gameover && s.gameover->parent() == s.canvas) s.gameover->set_as_last_sibling();
        build_online_private(engine, s);
        const ConnectionViews v = build_connection_views(engine, *s.canvas);
        ludoserver& ld = *s.ld;
        ld.connecting = v.connecting;
        ld.reconnecting = v.reconnecting;
        ld.connectionstatus = v.connectionstatus;
        ld.netWrkIssuePopup = v.netWrkIssuePopup;
        ld.colorAlreadyPresentPopup = v.colorAlreadyPresentPopup;
        if (s.menu) ld.buttonscript = s.menu->get<ButtonScript>();
        // The loading overlay stays over everything while the lobby loads.
        if (GameObject* loading = s.canvas->find_child("loading")) loading->set_as_last_sibling();
    }
    check_game_scene(s);
}

}  // namespace scenes
