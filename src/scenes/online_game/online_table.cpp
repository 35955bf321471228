/*
 * Builds what the online game adds around the board: the seats' avatars, turn rings, buttons,
 * bubbles and flying gifts, the search panel shown while a room fills, and the player details
 * popup. `ludoserver` receives pointers to these parts and controls them from then on. Its `table`
 * is indexed by seat code and filled in two passes, the in-game fields with the seats and the
 * searching fields with the search panel. The seats come first, so the search panel covers their
 * bubbles and names, and the popup comes last because it wires buttons made with the seats.
 */
#include "scenes/online_game/online_table.h"

#include <array>
#include <string>
#include <vector>

#include "game/board/checkartificialintelligence.h"
#include "game/localisation/label_keys.h"
#include "game/menu/ButtonScript.h"
#include "game/online/ludoserver.h"
#include "game/profile/avatarselection.h"
#include "game/social/CustomisedDataToTheDb.h"
#include "platform/ui/animator.h"
#include "rules/avatars.h"
#include "rules/chat_gifts.h"
#include "rules/online_seat_layout.h"
#include "scenes/kit/kit.h"

namespace scenes {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;
namespace loc = localisation;

namespace {

constexpr platform::Color kPanelInk{0.16f, 0.18f, 0.26f, 1};
constexpr platform::Color kSearchTint{0.12f, 0.2f, 0.42f, 0.94f};
constexpr Vec2 kFrameSize{300, 300};
constexpr Vec2 kPictureSize{190, 190};
// Below each frame's place, where its seat's bet marker shows.
constexpr float kMarkerBelow = 250;
// The bubbles and flying gifts are drawn in the message and gift tables'
// units and shown at these scales.
constexpr Vec2 kBubbleSize{560, 340};
// At half scale the 560 by 340 bubble shows as 280 by 170, and its 64-point phrases look like 32.
constexpr float kBubbleScale = 0.5f;
constexpr float kGiftScale = 0.4f;
// The bubble's phrase children 1..10.
constexpr std::array<const char*, 10> kPhraseKeys{loc::kChatHello,   loc::kChatWellPlayed, loc::kChatSorry,
                                                  loc::kChatWow,     loc::kChatUnlucky,    loc::kChatYourTurn,
                                                  loc::kChatGoodGame, loc::kChatArghh,     loc::kChatOops,
                                                  loc::kChatThanks};
// A sticker's animation: each trigger plays its sticker, "return" ends it.
constexpr double kStickerSeconds = 0.8;
// A gift's arrival animation, played once on the receiver.
constexpr double kGiftArrivalSeconds = 1.5;

// The animator rests in "idle", which has no frames. Each sticker's state carries the name of its
// trigger, and its transition names no source state, so one sticker can follow another without
// passing through "idle". The sticker states loop, which is why an explicit "return" is needed to
// stop them.
void add_sticker_animator(GameObject& o) {
    auto& anim = o.add<platform::Animator>();
    anim.states.push_back({"idle", 1, false, "", {}, 0});
    for (int k = 0; k < chat::kStickerCount; ++k) {
        const chat::Sticker& st = chat::sticker(k);
        anim.states.push_back({st.trigger, kStickerSeconds, true, "", {st.picture}, 0.08f});
        anim.transitions.push_back({"", st.trigger, "", true, st.trigger});
    }
    anim.transitions.push_back({"", "", "return", true, "idle"});
    anim.default_state = "idle";
}

// Has the same shape as the sticker animator, but the arrival states do not loop and no transition
// leads back to "idle". A new trigger is what moves it on to another gift.
void add_gift_animator(GameObject& o) {
    auto& anim = o.add<platform::Animator>();
    anim.states.push_back({"idle", 1, false, "", {}, 0});
    for (int id = 1; id <= chat::kGiftCount; ++id) {
        // Copies the table entry through an unchecked pointer, so the ids from 1 to `kGiftCount`
        // must have no gap.
        const chat::Gift g = *chat::gift(id);
        // The bomb bursts and the egg breaks half-way through their arrival.
        std::vector<std::string> frames{g.picture};
        // The second frame's sprite is found by name, the picture's name plus "_2". Another gift
        // that changes on arrival needs both that sprite and its id in this test.
        if (id == 2 || id == 4) frames.push_back(std::string(g.picture) + "_2");
        anim.states.push_back({g.trigger, kGiftArrivalSeconds, false, "", frames, 0.18f});
        anim.transitions.push_back({"", g.trigger, "", true, g.trigger});
    }
    anim.default_state = "idle";
}

// Designed names that are not a colour word and a suffix.
constexpr std::array<const char*, 4> kSearchAvatars{"oponent_red_1_avatar", "oponent_green_2_avatar",
                                                    "oponent_yellow_3_avatar", "oponent_blue_4_avatar"};
// This table and the ones below it are indexed by seat code: 0 red, 1 green, 2 yellow, 3 blue. An
// entry out of order would give a seat's object another colour's name.
constexpr std::array<const char*, 4> kInGameAvatars{"InGameRedAvatar", "InGameGreenAvatar", "InGameYellowAvatar",
                                                    "InGameBlueAvatar"};
constexpr std::array<const char*, 4> kSearchImages{"RedSearchImage", "GreenSearchImage", "YellowSearchImage",
                                                   "BlueSearchImage"};
constexpr std::array<const char*, 4> kNamesInPanel{"redNameInPanel", "greenNameInPanel", "yellowNameInPanel",
                                                   "blueNameInpanel"};
constexpr std::array<const char*, 4> kSearchNames{"redName", "greenName", "yellowName", "blueName"};
constexpr std::array<const char*, 4> kTurnRings{"redTurnImage", "greenTurnImage", "yellowTurnImage", "blueTurnImage"};
constexpr std::array<const char*, 4> kDetailButtons{"red details", "green details", "yellow details", "blue details"};
// As built, the corner of each seat: the scene faces green.
constexpr std::array<online::Corner, 4> kBuiltCorners{online::Corner::top_left, online::Corner::bottom_left,
                                                      online::Corner::bottom_right, online::Corner::top_right};

kit::TextStyle style(float size, platform::Color color = kWhite) {
    kit::TextStyle s;
    s.font_size = size;
    s.color = color;
    return s;
}

// Makes the waiting view under one parent, so showing or hiding `onlineplayersearchpanel` acts on
// the frames, markers, pot and countdown together. Creation order matters inside it: the tinted
// card comes first and lies behind the rest.
void build_search_panel(platform::Engine& e, GameObject& canvas, ludoserver& ld) {
    GameObject& panel = e.create("onlineplayersearchpanel", &canvas);
    panel.set_local_position({0, 0, 0});
    ld.onlineplayersearchpanel = &panel;
    // The panel takes the taps meant for the board while the room fills.
    ld.onlineplayersearchpanelimage = &kit::image(e, panel, "onlineplayersearchpanelimage", "popup", {0, 220, 0},
                                                  {1000, 1720}, kSearchTint, true);
    kit::label(e, panel, "searchingtitle", loc::kRoomSearching, {0, 990, 0}, {{900, 110}, 62, kWhite, true});

    GameObject& room = e.create("privateroomidgenerated", &panel);
    room.set_local_position({0, -560, 0});
    kit::image(e, room, "privateroomidcard", "button_grey", {0, 0, 0}, {620, 120});
    ld.privateroomidtext = &kit::text(e, room, "privateroomidtext", "", {0, 0, 0}, {580, 100}, style(56, kPanelInk));
    // The row starts hidden with an empty text, as there is no room id to show yet. Its position
    // also decides where the creator's start button goes, so moving the row moves both.
    room.set_active(false);
    ld.privateroomidgenerated = &room;

    for (board::Seat seat : board::kAllSeats) {
        const std::size_t i = static_cast<std::size_t>(board::seat_index(seat));
        const std::string name = board::colour(seat).name;
        ludoserver::TableSeat& t = ld.table[i];
        // Picture, avatar and name all hang from the frame, so moving a frame to another place
        // takes the whole seat with it. `built_place` gives only the starting place.
        GameObject& frame = kit::image(e, panel, name + "_search_stroke", "panel_" + name,
                                       online::frame_place(online::built_place(seat)), kFrameSize);
        t.search_stroke = &frame;
        GameObject& picture = kit::image(e, frame, kSearchImages[i], "button_grey", {0, 20, 0}, kPictureSize);
        t.search_image = &picture;
        GameObject& avatar = kit::image(e, picture, kSearchAvatars[i], profile::kDefaultAvatarSprite, {0, 0, 0},
                                        {170, 170});
        profile::add_avatar_animator(avatar);
        t.searching_avatar = &avatar;
        t.Name = &kit::text(e, frame, kSearchNames[i], "", {0, -130, 0}, {300, 60}, style(38));
    }
    // The markers stand under the four places, whoever's frame is there.
    struct Marker {
        const char* name;
        online::FramePlace place;
        platform::Ref<GameObject> ludoserver::*field;
    };
    // Each entry ties a marker to a place and to the controller field that receives it. The fields
    // belong to places and not to colours, so code that has a seat must first find out which place
    // its frame occupies.
    for (const Marker& mk : {Marker{"yourbetcoin", online::FramePlace::top, &ludoserver::yourbetcoin},
                             Marker{"betcoinleft", online::FramePlace::left, &ludoserver::betcoinleft},
                             Marker{"betcoinmiddle", online::FramePlace::middle, &ludoserver::betcoinmiddle},
                             Marker{"betcoinright", online::FramePlace::right, &ludoserver::betcoinright}}) {
        const Vec3 at = online::frame_place(mk.place);
        GameObject& coin = kit::image(e, panel, mk.name, "coin", {at.x, at.y - kMarkerBelow, 0}, {80, 80});
        auto& anim = coin.add<platform::Animator>();
        anim.states.push_back({"idle", 1, false, "", {"coin"}, 0});
        // Plays once for 0.6 seconds and names "idle" as the state that follows, so a marker needs
        // no second trigger to come to rest.
        anim.states.push_back({"betcollect", 0.6, false, "idle", {"coin"}, 0.25f});
        anim.transitions.push_back({"", "betcollect", "", true, "betcollect"});
        anim.default_state = "idle";
        coin.set_active(false);
        ld.*mk.field = &coin;
    }
    // The height works out as 700 - 250 - 70 = 380, which is 70 below the marker of a frame
    // standing at y = 700. The 700 is written out here and does not follow `frame_place`, so a
    // change to the places has to be repeated by hand.
    kit::label(e, panel, "betlabel", loc::kRoomBet, {-17, 700 - kMarkerBelow - 70, 0}, {{300, 60}, 36, kGold, true});
    kit::label(e, panel, "potlabel", loc::kRoomPot, {0, -150, 0}, {{500, 70}, 46, kWhite, true});
    ld.betamount = &kit::text(e, panel, "betamount", "", {0, -230, 0}, {500, 80}, style(64, kGold));

    GameObject& timer = e.create("onlinecountdowntimer", &panel);
    timer.set_local_position({0, -330, 0});
    kit::label(e, timer, "countdownlabel", loc::kRoomCountdown, {0, 0, 0}, {{600, 70}, 46, kWhite, true});
    // The first text takes its seconds from `ld.countdowntime`, so a player sees the controller's
    // own starting value before the first tick.
    ld.countdowntext = &kit::text(e, timer, "countdowntext", "00:" + std::to_string(ld.countdowntime), {0, -85, 0},
                                  {300, 90}, style(72, kGold));
    // Label and digits are children of this object, so one switch on `onlinecountdowntimer` shows
    // both.
    timer.set_active(false);
    ld.onlinecountdowntimer = &timer;
}

// The seats' own things on their panels (they go where the panel goes) and
// the bubbles and names over the board.
void build_seats(platform::Engine& e, LocalGameScene& s, ludoserver& ld) {
    for (board::Seat seat : board::kAllSeats) {
        const std::size_t i = static_cast<std::size_t>(board::seat_index(seat));
        const std::string name = board::colour(seat).name;
        ludoserver::TableSeat& t = ld.table[i];
        GameObject* panel = s.panels[i];
        // A seat without a panel keeps its panel, bubble and name fields unset. Code that uses
        // them has to check for null, as the button wiring does.
        if (!panel) continue;
        // This is 12.8 units above the panel's centre. The avatar, the gift button and the gift
        // anchor share it, so they stay on one line.
        const float mid = 0.08f * 160;
        // The board's own avatar is hidden, not destroyed, because the online avatar panel made
        // next stands in for it.
        if (GameObject* plain = panel->find_child("avatar")) plain->set_active(false);
        GameObject& avatar_panel = e.create(name + "_Avatar_panel", panel);
        avatar_panel.set_local_position({-356, mid, 0});
        t.avatar_panel = &avatar_panel;
        GameObject& in_game = kit::image(e, avatar_panel, kInGameAvatars[i], profile::kDefaultAvatarSprite, {0, 0, 0},
                                         {114, 114});
        profile::add_avatar_animator(in_game);
        t.ingame_avatar = &in_game;
        // Has the same place and size as the in-game avatar and is made after it, so switching it
        // on covers the avatar completely. The controller gets the Image component here, not the
        // object.
        GameObject& social = kit::image(e, avatar_panel, name + "fbimg", profile::kDefaultAvatarSprite, {0, 0, 0},
                                        {114, 114});
        social.set_active(false);
        ld.fb_img[i] = social.get<platform::Image>();
        // The seat's name tag (turned with the panel's avatar it shows).
        platform::Button& details = kit::button(e, avatar_panel, kDetailButtons[i], "turn_ring", {0, 0, 0}, {130, 130});
        // Nothing is attached to the press yet: `build_details_popup` wires it through this field,
        // provided it finds the leaderboard's script.
        t.ProfileDetailsButton = &details;
        // The turn ring round the avatar: it fills in the seconds of a turn
        // and pulses while its seat is on turn.
        GameObject& ring = kit::image(e, avatar_panel, kTurnRings[i], "turn_timer", {0, 0, 0}, {150, 150});
        // With a fill of 0 the ring begins empty. It is larger than the details button and made
        // after it, so it lies on top; if it were a raycast target it would take the taps meant
        // for that button.
        if (auto* img = ring.get<platform::Image>()) {
            img->fill = platform::Image::Fill::radial;
            img->fill_amount = 0;
            img->raycast_target = false;
        }
        // The single state loops and is the default one, so the pulse needs no trigger: activating
        // the ring is enough.
        auto& pulse = ring.add<platform::Animator>();
        pulse.states.push_back({"pulse", 0.8, true, "", {}, 0.03f});
        pulse.default_state = "pulse";
        ring.set_active(false);

        // `t.chat` is the holder to show and hide, and `t.chatbutton` the child that is pressed.
        // The chat holder starts hidden while the gift holder below is left active.
        GameObject& chat = e.create(name + "chat", panel);
        chat.set_local_position({-356, 130, 0});
        t.chatbutton = &kit::button(e, chat, name + "chatbutton", "chat_icon", {0, 0, 0}, {80, 80}).object();
        chat.set_active(false);
        t.chat = &chat;
        GameObject& gift = e.create(name + "gift", panel);
        // On the panel's empty middle, clear of the name over it and of the bar over the top panels.
        gift.set_local_position({-250, mid, 0});
        t.giftbutton = &kit::button(e, gift, name + "giftbutton", "gift", {0, 0, 0}, {80, 80}).object();
        t.gift = &gift;
        // Where this seat's gifts start and where gifts for it land: on its avatar.
        GameObject& anchor = e.create(name + "giftpos", panel);
        anchor.set_local_position({-356, mid, 0});
        ld.giftpos[i] = &anchor;

        // The bubble's picture is its background; child 0 the sticker, 1..10 the phrases.
        GameObject& bubble = kit::image(e, *s.canvas, name + "chatbubble", "chat_bubble",
                                        online::bubble_corner(kBuiltCorners[i]), kBubbleSize);
        bubble.set_local_scale({kBubbleScale, kBubbleScale, 1});
        // The sticker has to be the first child created, since the phrases count on starting at
        // child 1. Its picture is a placeholder until a trigger chooses one.
        GameObject& sticker = kit::image(e, bubble, "sticker", chat::sticker(0).picture, {0, 0, 0}, {283, 287});
        add_sticker_animator(sticker);
        sticker.set_active(false);
        // Child numbers follow `kPhraseKeys`, which is ordered differently from the message
        // numbers. Message 9 carries `kChatWow`, for instance, and that phrase is child 4 here, so
        // a message number must be translated and not merely shifted.
        for (std::size_t k = 0; k < kPhraseKeys.size(); ++k) {
            auto& phrase = kit::label(e, bubble, "phrase" + std::to_string(k + 1), kPhraseKeys[k], {0, 12, 0},
                                      {{kBubbleSize.x - 60, kBubbleSize.y - 90}, 64, kPanelInk, true});
            phrase.object().set_active(false);
        }
        bubble.set_active(false);
        t.chatbubble = &bubble;

        t.NameInPanel = &kit::text(e, *s.canvas, kNamesInPanel[i], "", online::name_corner(kBuiltCorners[i]),
                                   {420, 60}, style(36));
    }
    // The flying gifts, one a sender, over the board and the panels.
    GameObject& flying = e.create("playergifts", s.canvas);
    // The scale sits on the common parent, so each gift can keep the size from its table and still
    // show at 0.4 of it. A gift 200 wide would appear 80 wide.
    flying.set_local_scale({kGiftScale, kGiftScale, 1});
    for (board::Seat seat : board::kAllSeats) {
        const std::size_t i = static_cast<std::size_t>(board::seat_index(seat));
        // Gift 1 only supplies a valid first picture and size. This loop runs for all four seats,
        // even one whose panel was missing above.
        GameObject& g = kit::image(e, flying, std::string(board::colour(seat).name) + "playergift",
                                   chat::gift(1)->picture, {0, 0, 0}, chat::gift(1)->size);
        add_gift_animator(g);
        g.set_active(false);
        ld.table[i].playergift = &g;
    }
}

// Builds the popup and connects it to two scripts found elsewhere in the scene: the leaderboard's,
// which fills in name and picture and sends friend requests, and the menu's, which closes it.
// Either may be missing, and then only its part of the wiring is left out.
void build_details_popup(platform::Engine& e, LocalGameScene& s, ludoserver& ld) {
    GameObject& popup = kit::popup_shell(e, *s.canvas, "profileDetailspopup");
    kit::blocker(e, popup, kDim).add<platform::Button>();
    kit::image(e, popup, "card", "popup", {0, 0, 0}, {820, 760});
    kit::label(e, popup, "profileDetailstitle", loc::kRoomPlayerDetails, {0, 300, 0}, {{760, 90}, 54, kWhite, true});
    GameObject& picture = kit::image(e, popup, "profilepic", profile::kDefaultAvatarSprite, {0, 60, 0}, {240, 240});
    platform::Text& name = kit::text(e, popup, "nameText", "", {0, -130, 0}, {700, 80}, style(52, kPanelInk));

    GameObject* web_object = s.canvas->find_child("leaderboard");
    CustomisedDataToTheDb* web = web_object ? web_object->get<CustomisedDataToTheDb>() : nullptr;
    if (web) {
        web->ld = &ld;
        web->profileDetailspopup = &popup;
        web->nameText = &name;
        web->profilepic = &picture;
        kit::wire(kit::button(e, popup, "sendfriendrequest", "button_green", {0, -260, 0}, {420, 110}), *web,
                  &CustomisedDataToTheDb::SentRequest);
        // The lookup result is dereferenced at once, which holds because the button was created
        // under this same name just before. Rename both together.
        kit::label(e, *popup.find_child("sendfriendrequest"), "sendfriendrequestlabel", loc::kFriendsAdd,
                   {0, 0, 0}, {{380, 90}, 40, kWhite, true});
        // Relies on `build_seats` having stored the details buttons; a seat without one is passed
        // over.
        for (auto& t : ld.table)
            if (platform::Button* b = t.ProfileDetailsButton.get()) kit::wire(*b, *web, &CustomisedDataToTheDb::ShowPlayerDetails);
    }
    platform::Button& close = kit::button(e, popup, "profiledetailspopupclose", "icon_close", {360, 330, 0}, {90, 90});
    if (s.menu)
        if (ButtonScript* b = s.menu->get<ButtonScript>()) {
            // The menu needs the popup's pointer as well as the press, so both are set together.
            // Without a `ButtonScript` the close button is drawn but does nothing.
            b->ProfileDetailspopup = &popup;
            kit::wire(close, *b, &ButtonScript::profiledetailspopupclose);
        }
}

}  // namespace

// Call this before the chat and friends-room builders, which read the seat buttons and the room id
// row stored here. Without a canvas or controller it returns with nothing built.
void build_online_table(platform::Engine& engine, LocalGameScene& s) {
    if (!s.canvas || !s.ld) return;
    ludoserver& ld = *s.ld;
    ld.artificialintelligencecheckscript = s.cai;
    ld.gift = s.gift;
    ld.coins = s.coins ? s.coins->get<platform::Text>() : nullptr;
    // Both fields point to the same text, so a balance written through either one appears in the
    // same place; both are null when the scene has no coin balance.
    ld.hudcoin = ld.coins;
    build_seats(engine, s, ld);
    build_search_panel(engine, *s.canvas, ld);
    build_details_popup(engine, s, ld);
}

}  // namespace scenes
