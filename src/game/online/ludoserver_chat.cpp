// Chat bubbles and gifts between the seats, and the board gift.
//
// Only the number of a message or gift travels; the server sends each one
// back to the whole table, the sender included, and every bubble, flight and
// unlock comes from that echo.
#include <cmath>
#include <string>

#include "game/online/ludoserver.h"
#include "game/online/ludoserver_parts.h"
#include "platform/core/log.h"
#include "platform/media/audio.h"
#include "platform/services/store.h"
#include "rules/chat_gifts.h"
#include "rules/lottery.h"

using namespace platform;
using namespace ludoserver_parts;
using online::ServerEvent;

namespace {

// A null object or one without a Button is passed over, so callers can hand in whatever a Ref
// gives back.
void set_interactable(GameObject* o, bool on) {
    if (!o) return;
    if (auto* b = o->get<Button>()) b->interactable = on;
}

// A colour number (red 1 .. blue 4) as a seat code, or -1.
int seat_of_colour_number(int n) { return n >= 1 && n <= 4 ? n - 1 : -1; }

}  // namespace

// ---------------------------------------------------------------- the panels

void ludoserver::openchat() {
    GameObject* box = chatBox.get();
    if (!box) return;
    // The gift panel and the chat box give way to each other: whichever is open makes the other's
    // opener return without doing anything.
    if (GameObject* g = giftPopup.get(); g && g->active_self()) return;
    box->set_active(true);
}

void ludoserver::closechat() { show(chatBox, false); }

void ludoserver::openGift(int playerid) {
    log_info("openGift: " + std::to_string(playerid));
    // This return comes before GiftsentTo is written, so a refused opening keeps the earlier
    // target.
    if (GameObject* c = chatBox.get(); c && c->active_self()) return;
    show(giftPopup, true);
    // An id outside 1 to 4 still opens the panel but leaves GiftsentTo as it was.
    if (playerid >= 1 && playerid <= 4) GiftsentTo = playerid;
}

void ludoserver::closeGift() { show(giftPopup, false); }

void ludoserver::lock_chat(bool locked) {
    for (TableSeat& t : table) set_interactable(t.chatbutton.get(), !locked);
}

void ludoserver::lock_gifts(bool locked) {
    for (TableSeat& t : table) set_interactable(t.giftbutton.get(), !locked);
}

// ---------------------------------------------------------------- sending

void ludoserver::sentChat(int chatid) {
    if (chatid < 1 || chatid > chat::kMessageCount) {
        log_info("sentChat: no message " + std::to_string(chatid));
        return;
    }
    emit(online::payload::chat_details(roomid, local_seat_code(), chatid));
    show(chatBox, false);
    // The chat buttons of all the seats stay locked until disableChatBubble has given a bubble its
    // time.
    lock_chat(true);
}

// A gift goes only to another seat the panel was opened for: one with no
// target yet, or aimed at the sender's own seat, is not sent, locks nothing
// and is not counted.
void ludoserver::sentGift(int giftid) {
    // Both ends are turned from colour numbers into seat codes: "selected" 1 and GiftsentTo 3 give
    // from 0 and to 2. Anything outside 1 to 4 becomes -1.
    const int from = seat_of_colour_number(store().get_int("selected"));
    const int to = seat_of_colour_number(GiftsentTo);
    const std::optional<std::string> way = chat::direction(from, to);
    // Closed before the checks, so the panel goes away for a refused gift as well.
    show(giftPopup, false);
    if (!way || !chat::gift(giftid)) {
        log_info("sentGift: gift " + std::to_string(giftid) + " from colour " + std::to_string(from + 1) +
                 " to colour " + std::to_string(GiftsentTo) + " is not sent");
        return;
    }
    giftsendingdetails = *way;
    lock_gifts(true);
    emit(online::payload::gift_details(roomid, giftsendingdetails, giftid));
    // Counted when the gift is sent; the echo in recieveGift adds nothing to it.
    store().add_int("secretadmirer", 1);
}

// ---------------------------------------------------------------- the bubbles

void ludoserver::recieveChat(const ServerEvent& e) {
    // The seat comes from the message and is used as an index into table, so it has to pass
    // is_seat_code first.
    const std::optional<int> seat = e.reply_int("playerid");
    if (!seat || !is_seat_code(*seat)) {
        log_info("recieveChat: no seat " + e.reply("playerid").value_or("(none)"));
        return;
    }
    // A missing or unreadable chatid becomes 0, which is below the lowest id that sentChat lets
    // through.
    const int chatid = e.reply_int("chatid").value_or(0);
    GameObject* bubble = table[at(*seat)].chatbubble.get();
    // Child 0 of a bubble is the sticker; the children after it are the written phrases, picked by
    // their own index.
    GameObject* sticker = bubble && bubble->child_count() > 0 ? bubble->child(0) : nullptr;
    if (!bubble || !sticker) {
        log_info("recieveChat: the " + word(*seat) + " bubble is gone");
        return;
    }
    auto* anim = sticker->get<Animator>();
    // disableChatBubble leaves "return" set to true, so it is cleared here before the next trigger
    // is given.
    if (anim) anim->set_bool("return", false);
    bubble->set_active(true);
    Image* background = bubble->get<Image>();
    if (const std::optional<chat::Message> m = chat::message(chatid, *seat)) {
        if (m->sticker()) {
            // A sticker stands without the bubble's background, while a phrase needs it. Each
            // branch sets it, because the last message on this seat may have been of the other
            // kind.
            if (background) background->set_shown(false);
            sticker->size = m->size;
            set_sprite(sticker, m->picture);
            sticker->set_active(true);
            if (anim) {
                anim->set_enabled(true);
                anim->set_trigger(m->trigger);
            }
        } else {
            if (background) background->set_shown(true);
            // The phrase number is the child index itself: phrase 3 shows child 3. A bubble with
            // too few children shows only its background.
            if (m->phrase < bubble->child_count()) bubble->child(m->phrase)->set_active(true);
        }
    } else {
        log_info("recieveChat: no message " + std::to_string(chatid) + "; the bubble shows empty");
    }
    // Started for an unknown message too; otherwise the empty bubble would stay up and the chat
    // buttons would stay locked.
    start_sequence(disableChatBubble(bubble));
}

// The bubble is held as a Ref and looked up only after the wait, since it can be destroyed in the
// meantime. The unlocking stands outside that check, so the buttons come back even when the bubble
// has gone.
Sequence ludoserver::disableChatBubble(Ref<GameObject> gm) {
    co_await wait_seconds(kChatBubbleSeconds);
    if (GameObject* bubble = gm.get()) {
        if (bubble->child_count() > 0)
            if (auto* anim = bubble->child(0)->get<Animator>()) {
                anim->set_bool("return", true);
                anim->set_enabled(false);
            }
        bubble->set_active(false);
        // The bound includes kPhraseCount because the sticker takes index 0 and the phrases run
        // from 1 to kPhraseCount. Hiding them all leaves the bubble blank for the next message.
        for (int i = 0; i < bubble->child_count() && i <= chat::kPhraseCount; ++i) bubble->child(i)->set_active(false);
    }
    lock_chat(false);
}

// ---------------------------------------------------------------- the gifts

void ludoserver::GiftSprite(int giftInt, int playerid) {
    if (!is_seat_code(playerid)) return;
    GameObject* o = table[at(playerid)].playergift.get();
    const std::optional<chat::Gift> g = chat::gift(giftInt);
    if (!o || !g) return;
    set_sprite(o, g->picture);
    o->size = g->size;
}

// A gift id outside the eight flies nothing; its echo unlocks the gift
// buttons as an arrival would, so the sender is never left locked.
void ludoserver::recieveGift(const ServerEvent& e) {
    // This is the text that chat::direction made in sentGift; read_direction turns it back into
    // the two seat codes.
    const std::string giftto = e.reply("giftto").value_or("");
    const std::optional<chat::Direction> way = chat::read_direction(giftto);
    if (!way) {
        log_info("recieveGift: no direction \"" + giftto + "\"");
        return;
    }
    const int giftid = e.reply_int("giftid").value_or(0);
    if (!chat::gift(giftid)) {
        log_info("recieveGift: no gift " + e.reply("giftid").value_or("(none)") + "; nothing flies");
        ++gifts_refused;
        lock_gifts(false);
        return;
    }
    // The flying object belongs to the sender's seat, and each seat has just one, so a new gift
    // from the same seat has to take it over from the previous one.
    GameObject* o = table[at(way->from)].playergift.get();
    GameObject* start = giftpos[at(way->from)].get();
    GameObject* end = giftpos[at(way->to)].get();
    if (!o || !start || !end) {
        log_info("recieveGift: the " + giftto + " gift's objects are gone");
        lock_gifts(false);
        return;
    }
    // The previous gift of this seat may still be waiting in DeactivateGift. Left running, it
    // would hide the object in the middle of the new flight.
    if (gift_stay_[at(way->from)]) stop_sequence(gift_stay_[at(way->from)]);
    gift_stay_[at(way->from)] = 0;
    Engine& engine = object().engine();
    // A flight still under way would otherwise go on moving the same object against the new tween.
    engine.cancel_move_tweens(*o);
    // The animator is off for the whole flight; land_gift turns it on again and fires the gift's
    // own trigger.
    animator_on(o, false);
    GiftSprite(giftid, way->from);
    // The landing place in the flying object's own parent's units.
    o->set_world_position(end->world_position());
    // The object is put on the target only to read this value, then moved to the start before it
    // is shown, since move_local takes local units and the two markers are known by world
    // position.
    const Vec3 landing = o->local_position();
    o->set_world_position(start->world_position());
    o->set_active(true);
    ++gifts_flown;
    const int from = way->from, to = way->to;
    // The callback can run after the controller is gone, so it holds a Ref and not a bare this;
    // the seats and the gift id are copied by value.
    engine.move_local(*o, landing, kGiftFlightSeconds).on_complete([self = Ref<ludoserver>(this), from, to, giftid] {
        if (ludoserver* ld = self.get()) ld->land_gift(from, to, giftid);
    });
}

void ludoserver::land_gift(int from, int to, int giftid) {
    GameObject* o = table[at(from)].playergift.get();
    const std::optional<chat::Gift> g = chat::gift(giftid);
    if (!o || !g) return;
    // Without an animator the length stays 0, and the gift remains for kGiftAfterArrivalSeconds
    // alone.
    double length = 0;
    if (auto* anim = o->get<Animator>()) {
        anim->set_enabled(true);
        anim->set_trigger(g->trigger);
        length = anim->current_state_length();
    }
    // The handle is kept under the sender's seat, where recieveGift looks for it when the next
    // gift from that seat sets off.
    gift_stay_[at(from)] = start_sequence(DeactivateGift(o, length, table[at(to)].giftbutton));
}

Sequence ludoserver::DeactivateGift(Ref<GameObject> gm, double time, Ref<GameObject> giftbutton) {
    co_await wait_seconds(time + kGiftAfterArrivalSeconds);
    if (GameObject* o = gm.get()) o->set_active(false);
    set_interactable(giftbutton.get(), true);
    lock_gifts(false);
}

// ---------------------------------------------------------------- the board gift

void OnlineGiftCollection::collcetgiftAmount(platform::GameObject& gm) {
    platform::GameObject* g = gift.get();
    if (!g || !g->active_in_hierarchy()) return;
    // Whole numbers with halves to even, as the server's positions are compared.
    auto whole = [](float v) { return std::nearbyint(v); };
    const auto& a = gm.local_position();
    const auto& b = g->local_position();
    // Values such as 1.5 and 2.4 both round to 2 and count as the same place; 2.4 and 2.6 round to
    // 2 and 3 and do not. Both positions are local, so they compare only if the two parents share
    // the same units.
    if (whole(a.x) != whole(b.x) || whole(a.y) != whole(b.y)) return;
    // The gift disappears for whichever pawn reaches it; the colour is tested afterwards and
    // decides only whether the popup opens.
    g->set_active(false);
    static const char* kColours[4] = {"red", "green", "yellow", "blue"};
    const int selected = platform::store().get_int("selected");
    if (selected < 1 || selected > 4) return;
    const std::string& name = gm.name();
    // With "selected" 4 the colour is "blue": "blue3" passes, "blue12" fails on its length and
    // "red3" on its beginning.
    const std::string colour = kColours[selected - 1];
    // "red1" .. "red4" for red, and so on: the local colour's own pawns only.
    const bool own = name.size() == colour.size() + 1 && name.rfind(colour, 0) == 0 && name.back() >= '1' &&
                     name.back() <= '4';
    if (!own) return;
    if (GameObject* p = CollectGiftAmountPopup.get()) {
        p->set_active(true);
    } else {
        log_info("collcetgiftAmount: the collect popup is gone; nothing is paid");
    }
}

void OnlineGiftCollection::collectfreecoins() {
    GameObject* popup = CollectGiftAmountPopup.get();
    // The open popup stands for one unpaid gift. It is closed at the end of this method, so a
    // second call finds it inactive and pays nothing.
    if (!popup || !popup->active_self()) {
        log_info("collectfreecoins: no gift waiting to be paid");
        return;
    }
    Store& s = platform::store();
    int balance = 0;
    {
        // The coins, the surprise count and the lottery note are written under one transaction and
        // committed together. The balance is declared outside the block because the label needs it
        // afterwards.
        Store::Transaction paid(s);
        balance = s.add_int("earned_coins", kGiftCoins);
        s.add_int("ILoveSurprises", 1);
        rewards::note_lottery(s, balance);
        paid.commit();
    }
    ++payouts_;
    if (GameObject* p = OnlineParticle.get()) {
        p->set_active(true);
        invoke("OnlineParticle", kParticleSeconds, [this] {
            if (GameObject* q = OnlineParticle.get()) q->set_active(false);
        });
    }
    set_text(COINS, std::to_string(balance));
    popup->set_active(false);
}

void OnlineGiftCollection::describe(platform::Fields& f) const {
    f("gift", gift)("CollectGiftAmountPopup", CollectGiftAmountPopup)("OnlineParticle", OnlineParticle);
}

// Enabling this component sets off the whole payment: the delay, then the coin animation, and at
// its end collectfreecoins, which closes the popup.
void OnlineGift_Popup::on_enable() {
    invoke("onCoinAnim", kCoinAnimDelay, [this] { onCoinAnim(); });
}

void OnlineGift_Popup::onCoinAnim() { start_sequence(coin_animation()); }

Sequence OnlineGift_Popup::coin_animation() {
    AudioSource* sound = coinsound.get();
    if (sound && platform::store().get_int("Sound") == 1) sound->play();
    double length = 0;
    if (GameObject* anim = CoinAnim.get()) {
        anim->set_active(true);
        // Read only after the object is active. With no object or no animator the length is 0 and
        // the payment follows without an animation to wait for.
        if (auto* a = anim->get<Animator>()) length = a->current_state_length();
    }
    co_await wait_seconds(length);
    // The references are resolved again because the objects may have gone during the wait.
    if (GameObject* anim = CoinAnim.get()) anim->set_active(false);
    if (AudioSource* s = coinsound.get()) s->stop();
    if (OnlineGiftCollection* c = callGiftpopup.get()) c->collectfreecoins();
}

void OnlineGift_Popup::describe(platform::Fields& f) const { f("callGiftpopup", callGiftpopup)("CoinAnim", CoinAnim); }
