/*
 * Builds the message panel, the gift panel and the board gift's collect popup, and stores them
 * where `ludoserver` and the gift collection script find them. Buttons reach the controller with a
 * plain number: stickers come first in the message numbers and phrases follow from 9, while gifts
 * and seat colours both count from 1. The seats' own buttons are not made here but read from
 * `ld.table`, so the table has to be filled before this code runs. The popup's coin animation and
 * the sparkle over the balance start inactive.
 */
#include "scenes/online_game/online_chat.h"

#include <array>
#include <string>

#include "game/localisation/label_keys.h"
#include "game/online/ludoserver.h"
#include "platform/media/audio.h"
#include "platform/ui/animator.h"
#include "rules/chat_gifts.h"
#include "scenes/kit/kit.h"

namespace scenes {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;
namespace loc = localisation;

namespace {

constexpr Vec2 kChatCard{980, 1340};
constexpr Vec2 kGiftCard{980, 660};
constexpr Vec2 kCollectCard{820, 700};
// Messages 9..18 on the panel, each with the phrase it shows.
constexpr std::array<const char*, 10> kPhraseOfMessage{loc::kChatWow,       loc::kChatThanks,  loc::kChatHello,
                                                       loc::kChatUnlucky,   loc::kChatGoodGame, loc::kChatArghh,
                                                       loc::kChatWellPlayed, loc::kChatYourTurn, loc::kChatSorry,
                                                       loc::kChatOops};
// The coin animation's one clip, and how long it plays before the pay-out.
constexpr double kCoinAnimSeconds = 1.2;

// Wires a press to one of the controller's methods that takes the button's number.
void wire_numbered(platform::Button& b, ludoserver& ld, void (ludoserver::*method)(int), int number) {
    // The handler keeps a `Ref` and checks it at each press, so a press that finds no controller
    // does nothing. The number is captured by value and stays fixed for the life of the button.
    b.on_click.add([o = platform::Ref<ludoserver>(&ld), method, number] {
        if (ludoserver* c = o.get()) (c->*method)(number);
    });
}

// A panel over the table: its dimming layer takes the taps meant for the board.
GameObject& panel(platform::Engine& e, GameObject& canvas, const std::string& name, Vec2 card, const char* title,
                  ludoserver& ld, const std::string& close_name, void (ludoserver::*close)()) {
    GameObject& p = kit::popup_shell(e, canvas, name);
    // The layer's Button gets no handler here, so a tap beside the card does not close the panel;
    // the corner button is what gets wired to `close`.
    kit::blocker(e, p, kDim).add<platform::Button>();
    GameObject& c = kit::image(e, p, "card", "popup", {0, 0, 0}, card);
    kit::band_heading(e, p, name + "title", title, c);
    kit::wire(kit::button(e, p, close_name, "icon_close", kit::close_corner(c, 90), {90, 90}), ld, close);
    return p;
}

void build_chat_box(platform::Engine& e, GameObject& canvas, ludoserver& ld) {
    GameObject& box = panel(e, canvas, "chatBox", kChatCard, loc::kChatTitle, ld, "closechat", &ludoserver::closechat);
    // Eight stickers in two rows, then the ten phrases in two columns.
    for (int k = 0; k < chat::kStickerCount; ++k) {
        // Four to a row: k = 5 is column 1 of row 1, so it stands at (-110, 170) and sends message
        // 6.
        const Vec3 at{-330.f + 220.f * static_cast<float>(k % 4), 380.f - 210.f * static_cast<float>(k / 4), 0};
        platform::Button& b = kit::button(e, box, "sentChat" + std::to_string(k + 1), "button_grey", at, {190, 190});
        kit::image(e, b.object(), "picture", chat::sticker(k).picture, {0, 0, 0}, {160, 160});
        wire_numbered(b, ld, &ludoserver::sentChat, k + 1);
    }
    for (int k = 0; k < chat::kPhraseCount; ++k) {
        // Even k goes left and odd k right, a row for each pair: k = 3 stands at (225, -172),
        // shows entry 3 of the phrase table and sends message 12. The table's order must therefore
        // follow the message numbers.
        const Vec3 at{k % 2 == 0 ? -225.f : 225.f, -60.f - 112.f * static_cast<float>(k / 2), 0};
        platform::Button& b = kit::button(e, box, "sentChat" + std::to_string(k + 9), "button_blue", at, {420, 96});
        kit::label(e, b.object(), "phrase", kPhraseOfMessage[static_cast<std::size_t>(k)], {0, 0, 0},
                   {{390, 80}, 40, kWhite, true});
        wire_numbered(b, ld, &ludoserver::sentChat, k + 9);
    }
    ld.chatBox = &box;
}

void build_gift_popup(platform::Engine& e, GameObject& canvas, ludoserver& ld) {
    GameObject& popup = panel(e, canvas, "giftPopup", kGiftCard, loc::kGiftsTitle, ld, "closeGift", &ludoserver::closeGift);
    for (int id = 1; id <= chat::kGiftCount; ++id) {
        // Ids count from 1 but places from 0: gift 6 has k = 5 and stands at (-110, -140).
        const int k = id - 1;
        const Vec3 at{-330.f + 220.f * static_cast<float>(k % 4), 90.f - 230.f * static_cast<float>(k / 4), 0};
        platform::Button& b = kit::button(e, popup, "sentGift" + std::to_string(id), "button_grey", at, {200, 200});
        // The pointer from `gift` is used unchecked, so every id from 1 to `kGiftCount` needs an
        // entry in the gift table.
        kit::image(e, b.object(), "picture", chat::gift(id)->picture, {0, 0, 0}, {170, 170});
        wire_numbered(b, ld, &ludoserver::sentGift, id);
    }
    ld.giftPopup = &popup;
}

// Seats lacking a button object, or whose object has no Button, are skipped. Every chat button
// opens the same message panel and passes no seat, unlike the gift buttons.
void wire_seat_buttons(ludoserver& ld) {
    for (int c = 0; c < 4; ++c) {
        ludoserver::TableSeat& t = ld.table[static_cast<std::size_t>(c)];
        if (GameObject* o = t.chatbutton.get())
            if (auto* b = o->get<platform::Button>()) kit::wire(*b, ld, &ludoserver::openchat);
        // A seat's gift button aims the panel at that seat's colour number.
        if (GameObject* o = t.giftbutton.get())
            if (auto* b = o->get<platform::Button>()) wire_numbered(*b, ld, &ludoserver::openGift, c + 1);
    }
}

void build_collect_popup(platform::Engine& e, LocalGameScene& s) {
    OnlineGiftCollection* collection = s.giftscript;
    // Without the collection script nothing would open or pay out through this popup, so neither
    // it nor the sparkle is made.
    if (!collection) return;
    GameObject& popup = kit::popup_shell(e, *s.canvas, "CollectGiftAmountPopup");
    kit::blocker(e, popup, kDim).add<platform::Button>();
    GameObject& card = kit::image(e, popup, "card", "popup", {0, 0, 0}, kCollectCard);
    kit::band_heading(e, popup, "CollectGiftAmounttitle", loc::kRewardTitle, card);
    kit::image(e, popup, "giftopen", "gift_open", {0, 20, 0}, {300, 300});
    kit::TextStyle amount;
    amount.font_size = 72;
    amount.color = kGold;
    kit::text(e, popup, "giftamount", "+" + std::to_string(OnlineGiftCollection::kGiftCoins), {0, -200, 0},
              {400, 100}, amount);
    GameObject& coins = kit::image(e, popup, "CoinAnim", "coin_shower", {0, 40, 0}, {560, 420});
    auto& anim = coins.add<platform::Animator>();
    anim.states.push_back({"coins", kCoinAnimSeconds, false, "", {"coin_shower"}, 0.12f});
    anim.default_state = "coins";
    coins.set_active(false);

    auto& show = popup.add<OnlineGift_Popup>();
    show.callGiftpopup = collection;
    show.CoinAnim = &coins;
    show.coinsound = s.coin_sound;

    // The sparkle over the coin balance when the gift is paid.
    Vec3 at{280, 1130, 0};
    // This copies a local position into a child of the canvas, so the two line up only if the
    // balance is placed relative to the canvas as well. With no balance the fixed place above is
    // used.
    if (s.coins) at = s.coins->local_position();
    GameObject& particle = kit::image(e, *s.canvas, "OnlineParticle", "coin_sparkle", at, {260, 260});
    particle.set_active(false);

    collection->CollectGiftAmountPopup = &popup;
    // The script gets a null text when the scene has no coin balance.
    collection->COINS = s.coins ? s.coins->get<platform::Text>() : nullptr;
    collection->OnlineParticle = &particle;
}

}  // namespace

// Does nothing without a canvas or a controller. The two panels and the seat wiring depend on
// `ludoserver` alone, and the collect popup also on `giftscript`.
void build_online_chat(platform::Engine& engine, LocalGameScene& s) {
    if (!s.canvas || !s.ld) return;
    ludoserver& ld = *s.ld;
    build_chat_box(engine, *s.canvas, ld);
    build_gift_popup(engine, *s.canvas, ld);
    wire_seat_buttons(ld);
    build_collect_popup(engine, s);
}

}  // namespace scenes
