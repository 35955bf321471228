// Scene 2's chat bubbles and gifts in process: the message and gift panels,
// what each message and gift shows on which seat, the locks of the seats'
// buttons, the gift's flight and its end, "secretadmirer", and what the
// table does with ids, seats and objects a good game never has. Events go to
// `ludoserver::receive` as the socket's drain hands them; the clock is the
// engine's simulated one.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/online/ludoserver.h"
#include "phones.h"
#include "platform/ui/animator.h"
#include "rules/chat_gifts.h"
#include "support/game_fixture.h"
#include "support/web_server.h"

namespace {

using platform::GameObject;
using platform::Vec3;
using testsupport::OnlineTable;
using testsupport::OnlineTableOptions;

// Exists only between the suite's set-up and tear-down; table() reads its probe address and must
// not be called outside them.
std::unique_ptr<testsupport::WebServer> web;

// Indexed by seat, 0 to 3. Colours passed to table() and openGift() count from 1 instead, so blue
// is seat 3 but colour 4.
const char* kWords[4] = {"red", "green", "yellow", "blue"};

// `selected` is the local colour, 1 to 4. No game is started here: chat and gifts work as soon as
// the table scene has run for a moment.
std::unique_ptr<OnlineTable> table(int selected, int size = 4) {
    OnlineTableOptions o;
    o.probe_url = web->probe_url();
    o.size = size;
    o.selected = selected;
    auto t = std::make_unique<OnlineTable>(o);
    t->run(0.1);
    return t;
}

// Takes JSON values, not numbers, because the table accepts ids both as text ("16") and as numbers
// (16), and some tests send neither.
std::string chat_event(const nlohmann::json& chatid, const nlohmann::json& playerid) {
    return nlohmann::json{{"reply", {{"chatid", chatid}, {"playerid", playerid}}}}.dump();
}
// `giftto` names both ends, the sender first: "yellowtogreen" is yellow's gift for green.
std::string gift_event(const nlohmann::json& giftid, const std::string& giftto) {
    return nlohmann::json{{"reply", {{"giftid", giftid}, {"giftto", giftto}}}}.dump();
}

GameObject& bubble(OnlineTable& t, int seat) { return *t.ld->table[static_cast<std::size_t>(seat)].chatbubble.get(); }
// The flying picture belongs to the sender's seat, not to the target's: yellow's gift to green is
// flying(t, 2).
GameObject& flying(OnlineTable& t, int seat) { return *t.ld->table[static_cast<std::size_t>(seat)].playergift.get(); }

// The background is the bubble's own Image and is switched apart from its children: a phrase shows
// on it, a sticker without it.
bool background_shown(GameObject& b) { return b.get<platform::Image>()->shown(); }

// The children of a bubble that are showing: 0 the sticker, 1..10 the phrases.
std::vector<int> children_shown(GameObject& b) {
    std::vector<int> out;
    for (int i = 0; i < b.child_count(); ++i)
        if (b.child(i)->active_self()) out.push_back(i);
    return out;
}

// The chat or gift buttons of all seats in seat order. A lock covers the four together, so tests
// compare the whole list with kLocked or kUnlocked.
std::vector<bool> buttons(OnlineTable& t, bool chat) {
    std::vector<bool> out;
    for (auto& s : t.ld->table) out.push_back((chat ? s.chatbutton : s.giftbutton)->get<platform::Button>()->interactable);
    return out;
}
const std::vector<bool> kUnlocked{true, true, true, true};
const std::vector<bool> kLocked{false, false, false, false};

// Compares x and y only and allows half a unit, since a flight advances by frames and seldom ends
// on exactly equal floats.
bool near(const Vec3& a, const Vec3& b) { return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f; }

class ChatGifts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { web = std::make_unique<testsupport::WebServer>(); }
    static void TearDownTestSuite() { web.reset(); }
};

// ---------------------------------------------------------------- messages

TEST_F(ChatGifts, EachMessageShowsOnItsSendersBubbleAsTheTableSays) {
    // `sprite`, `trigger`, `w` and `h` count only for stickers; a phrase row leaves `sprite` empty
    // and the sticker checks are skipped.
    struct Case {
        int seat, chatid;
        bool background;
        std::vector<int> shown;
        std::string sprite, trigger;  // the sticker's, for a sticker
        float w = 0, h = 0;
    };
    // A sticker's size depends on the seat as well as the message: message 1 is 283 by 248 at red
    // but 283 by 287 at green. Phrase numbers follow no fixed offset either, as 16 is child 6
    // while 9 is child 4.
    const std::vector<Case> cases{
        {0, 1, false, {0}, "sticker_cool", "cool", 283, 248},
        {1, 1, false, {0}, "sticker_cool", "cool", 283, 287},
        {3, 16, true, {6}, "", ""},
        {3, 4, false, {0}, "sticker_stunned", "kannuthalli", 260, 295},
        {2, 3, false, {0}, "sticker_kalippu", "kalippu", 706, 382},
        {1, 8, false, {0}, "sticker_laughing", "haha", 258, 271},
        {2, 9, true, {4}, "", ""},
        {0, 10, true, {10}, "", ""},
        {1, 11, true, {1}, "", ""},
        {3, 18, true, {9}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kWords[c.seat]) + " message " + std::to_string(c.chatid));
        // The local player is green throughout, so the rows for other seats also show that a
        // message appears at its sender and not at the local seat.
        auto t = table(2);
        t->receive("chatdetails", chat_event(std::to_string(c.chatid), c.seat));
        GameObject& b = bubble(*t, c.seat);
        EXPECT_TRUE(b.active_self());
        EXPECT_EQ(background_shown(b), c.background);
        EXPECT_EQ(children_shown(b), c.shown);
        for (int other = 0; other < 4; ++other)
            if (other != c.seat) {
                EXPECT_FALSE(bubble(*t, other).active_self()) << kWords[other];
            }
        if (!c.sprite.empty()) {
            GameObject& sticker = *b.child(0);
            EXPECT_EQ(sticker.get<platform::Image>()->sprite, c.sprite);
            EXPECT_FLOAT_EQ(sticker.size.x, c.w);
            EXPECT_FLOAT_EQ(sticker.size.y, c.h);
            auto* anim = sticker.get<platform::Animator>();
            EXPECT_TRUE(anim->enabled());
            EXPECT_EQ(anim->current_state(), c.trigger);
            // "return" is what the end of the bubble sets, so it must still be false while the
            // sticker plays.
            EXPECT_FALSE(anim->get_bool("return"));
        }
    }
}

// The lock spans the whole round trip: sentChat() closes it, the server's echo shows the bubble,
// and the end of that bubble opens it again.
TEST_F(ChatGifts, ASentMessageLocksTheChatUntilItsEchoHasShownForFourSeconds) {
    auto t = table(4);  // blue
    t->ld->roomid = "10090-7";
    t->ld->openchat();
    EXPECT_TRUE(t->active("chatBox"));
    t->ld->sentChat(16);
    ASSERT_FALSE(t->ld->sent.empty());
    const auto& sent = t->ld->sent.back();
    EXPECT_EQ(sent.event, "chatdetails");
    // The wire carries the seat and not the colour, so blue, selected as 4, sends playerid "3".
    // The ids go out as text.
    EXPECT_EQ(sent.payload, R"({"roomName":"10090-7","playerid":"3","chatid":"16"})");
    EXPECT_FALSE(t->active("chatBox"));
    EXPECT_EQ(buttons(*t, true), kLocked);
    EXPECT_FALSE(bubble(*t, 3).active_self()) << "the own bubble waits for the echo";
    // Much longer than a bubble lasts, so a lock that ran on a timer of its own would have opened
    // by now.
    t->run(10);
    EXPECT_EQ(buttons(*t, true), kLocked) << "no echo, no unlock";

    t->receive("chatdetails", chat_event("16", "3"));
    EXPECT_TRUE(bubble(*t, 3).active_self());
    // Measured from the echo: the checks fall at 3.9 s, with everything still up, and after the
    // next run at 4.1 s, with everything gone.
    t->run(ludoserver::kChatBubbleSeconds - 0.1);
    EXPECT_TRUE(bubble(*t, 3).active_self());
    EXPECT_EQ(buttons(*t, true), kLocked);
    t->run(0.2);
    EXPECT_FALSE(bubble(*t, 3).active_self());
    EXPECT_TRUE(children_shown(bubble(*t, 3)).empty());
    EXPECT_EQ(buttons(*t, true), kUnlocked);
    // The sticker's animator is put back to rest even though message 16 was a phrase, so the end
    // of a bubble does not depend on what it showed.
    auto* anim = bubble(*t, 3).child(0)->get<platform::Animator>();
    EXPECT_TRUE(anim->get_bool("return"));
    EXPECT_FALSE(anim->enabled());
}

// Each message starts its own four-second timer, and whichever runs out first clears the whole
// bubble. The second message comes at 2 s and is gone at 4.1 s, after about 2.1 s on show.
TEST_F(ChatGifts, TheFirstOfTwoOverlappingBubblesToEndHidesBoth) {
    auto t = table(1);
    t->receive("chatdetails", chat_event(2, 0));
    t->run(2);
    t->receive("chatdetails", chat_event(13, 0));
    // A new message does not clear the one before it: sticker child 0 and phrase child 7 show
    // together.
    EXPECT_EQ(children_shown(bubble(*t, 0)), (std::vector<int>{0, 7}));
    t->run(2.1);
    EXPECT_FALSE(bubble(*t, 0).active_self()) << "the first timer hides the later message too";
}

// An unknown message id still opens the sender's bubble and starts its timer. That timer is what
// unlocks the chat, so dropping such a message early would leave the buttons locked.
TEST_F(ChatGifts, AMessageOutsideTheTableShowsAnEmptyBubbleAndStillUnlocks) {
    for (const nlohmann::json& id : {nlohmann::json("0"), nlohmann::json(19), nlohmann::json("x"), nlohmann::json(-3)}) {
        SCOPED_TRACE(id.dump());
        auto t = table(1);
        t->ld->sentChat(5);
        EXPECT_EQ(buttons(*t, true), kLocked);
        t->receive("chatdetails", chat_event(id, 0));
        EXPECT_TRUE(bubble(*t, 0).active_self());
        EXPECT_TRUE(children_shown(bubble(*t, 0)).empty());
        t->run(ludoserver::kChatBubbleSeconds + 0.1);
        EXPECT_FALSE(bubble(*t, 0).active_self());
        EXPECT_EQ(buttons(*t, true), kUnlocked);
    }
}

// Without a valid seat there is no bubble and no timer, so the lock set by sentChat(1) is still
// there after 5 s. An unknown message id from a real seat, as in the test above, does unlock.
TEST_F(ChatGifts, AMessageFromNoSeatOrWithoutItsObjectsChangesNothing) {
    for (const nlohmann::json& seat : {nlohmann::json(4), nlohmann::json("-1"), nlohmann::json("blue")}) {
        SCOPED_TRACE(seat.dump());
        auto t = table(1);
        t->ld->sentChat(1);
        t->receive("chatdetails", chat_event(1, seat));
        for (int c = 0; c < 4; ++c) EXPECT_FALSE(bubble(*t, c).active_self());
        t->run(5);
        EXPECT_EQ(buttons(*t, true), kLocked);
    }
    // A bubble gone from the scene is skipped.
    auto t = table(1);
    t->engine.destroy(bubble(*t, 2));
    // Lets the engine step after destroy(), so the event finds the bubble gone.
    t->run(0.05);
    t->receive("chatdetails", chat_event(1, 2));
    t->run(5);
    EXPECT_TRUE(t->ld);
    // A message sent outside the eighteen is not sent.
    const std::size_t before = t->ld->sent.size();
    // Valid message ids run from 1 to 18, and these are the first values outside on each side. The
    // length of `sent` shows that nothing went out.
    t->ld->sentChat(0);
    t->ld->sentChat(19);
    EXPECT_EQ(t->ld->sent.size(), before);
}

// ---------------------------------------------------------------- the panels

TEST_F(ChatGifts, ThePanelsExcludeEachOther) {
    // Whichever panel is open keeps the other from opening, in both directions. GiftsentTo is
    // where sentGift() later finds its target, so it may change only when the gift panel really
    // opens for a colour.
    auto t = table(1);
    t->ld->openchat();
    t->ld->openGift(2);
    EXPECT_TRUE(t->active("chatBox"));
    EXPECT_FALSE(t->active("giftPopup"));
    EXPECT_EQ(t->ld->GiftsentTo, 0) << "a panel that did not open records no target";
    t->ld->closechat();
    t->ld->openGift(2);
    EXPECT_TRUE(t->active("giftPopup"));
    EXPECT_EQ(t->ld->GiftsentTo, 2);
    t->ld->openchat();
    EXPECT_FALSE(t->active("chatBox"));
    t->ld->openGift(7);
    EXPECT_EQ(t->ld->GiftsentTo, 2) << "an id that is no colour keeps the target";
    t->ld->closeGift();
    EXPECT_FALSE(t->active("giftPopup"));
    // The panels' buttons are the designed ones.
    for (int id = 1; id <= 18; ++id) EXPECT_TRUE(t->engine.find_any("sentChat" + std::to_string(id))) << id;
    // A button's name ends in the id it sends, so the names must cover exactly the ids the table
    // accepts, 18 messages and 8 gifts.
    for (int id = 1; id <= 8; ++id) EXPECT_TRUE(t->engine.find_any("sentGift" + std::to_string(id))) << id;
    for (const char* close : {"closechat", "closeGift"}) EXPECT_TRUE(t->engine.find_any(close)) << close;
}

// ---------------------------------------------------------------- gifts

TEST_F(ChatGifts, YellowsBeerFliesToGreenLandsPlaysAndUnlocks) {
    // Traces one gift from the tap to the unlock: sending locks the buttons, the echo starts the
    // flight, landing starts the animation, and a pause after that hides the gift and unlocks.
    auto t = table(3);  // yellow
    t->ld->roomid = "10090-7";
    // Must come before sentGift(), which takes only the gift's id and finds the target in what the
    // panel recorded.
    t->ld->openGift(2);
    t->ld->sentGift(8);
    ASSERT_FALSE(t->ld->sent.empty());
    EXPECT_EQ(t->ld->sent.back().event, "giftdetails");
    EXPECT_EQ(t->ld->sent.back().payload, R"({"roomName":"10090-7","giftto":"yellowtogreen","giftid":"8"})");
    EXPECT_EQ(t->ld->giftsendingdetails, "yellowtogreen");
    // Counted when the gift is sent; the echo arrives only further down.
    EXPECT_EQ(t->engine.store().get_int("secretadmirer"), 1);
    EXPECT_FALSE(t->active("giftPopup"));
    EXPECT_EQ(buttons(*t, false), kLocked);

    t->receive("giftdetails", gift_event("8", "yellowtogreen"));
    GameObject& g = flying(*t, 2);
    const Vec3 from = t->ld->giftpos[2]->world_position();
    const Vec3 to = t->ld->giftpos[1]->world_position();
    // Were the two seats' places the same, the checks of the flight's start, middle and end could
    // not tell them apart.
    ASSERT_FALSE(near(from, to));
    EXPECT_TRUE(g.active_self());
    EXPECT_EQ(g.get<platform::Image>()->sprite, "gift_beer");
    EXPECT_FLOAT_EQ(g.size.x, 505);
    EXPECT_FLOAT_EQ(g.size.y, 355);
    EXPECT_TRUE(near(g.world_position(), from));
    EXPECT_FALSE(g.get<platform::Animator>()->enabled()) << "no animation in flight";
    // Half a second in, the gift is at neither end; at 1.05 s in all it has landed and its
    // animation is on.
    t->run(0.5);
    EXPECT_FALSE(near(g.world_position(), from));
    EXPECT_FALSE(near(g.world_position(), to));
    t->run(0.55);
    EXPECT_TRUE(near(g.world_position(), to));
    auto* anim = g.get<platform::Animator>();
    EXPECT_TRUE(anim->enabled());
    EXPECT_EQ(anim->current_state(), "beerglass");
    const double length = anim->current_state_length();
    ASSERT_GT(length, 0);
    EXPECT_EQ(buttons(*t, false), kLocked);
    // Counted from the check just after landing. This stops short of the end, with the gift still
    // visible, and the 0.2 s that follow cross it.
    t->run(length + ludoserver::kGiftAfterArrivalSeconds - 0.15);
    EXPECT_TRUE(g.active_self());
    EXPECT_EQ(buttons(*t, false), kLocked);
    t->run(0.2);
    EXPECT_FALSE(g.active_self());
    EXPECT_EQ(buttons(*t, false), kUnlocked);
    EXPECT_EQ(t->ld->gifts_flown, 1);

    // Possible because the first gift has unlocked the buttons. No echo is sent for this one, yet
    // the count is already 2.
    t->ld->openGift(4);
    t->ld->sentGift(1);
    EXPECT_EQ(t->ld->sent.back().payload, R"({"roomName":"10090-7","giftto":"yellowtoblue","giftid":"1"})");
    EXPECT_EQ(t->engine.store().get_int("secretadmirer"), 2);
}

TEST_F(ChatGifts, EveryGiftTakesItsPictureSizeAndTrigger) {
    for (int id = 1; id <= 8; ++id) {
        SCOPED_TRACE(id);
        auto t = table(1);
        // Blue is the sender, so the picture is seat 3's and the flight must end at red's place,
        // giftpos[0].
        t->receive("giftdetails", gift_event(id, "bluetored"));
        GameObject& g = flying(*t, 3);
        // The expected values come from the rules' own table, so this checks that the scene
        // follows that table for each id from 1 to 8; the literal numbers for the beer are pinned
        // in the test above.
        const chat::Gift want = *chat::gift(id);
        EXPECT_EQ(g.get<platform::Image>()->sprite, want.picture);
        EXPECT_FLOAT_EQ(g.size.x, want.size.x);
        EXPECT_FLOAT_EQ(g.size.y, want.size.y);
        t->run(ludoserver::kGiftFlightSeconds + 0.05);
        EXPECT_EQ(g.get<platform::Animator>()->current_state(), want.trigger);
        EXPECT_TRUE(near(g.world_position(), t->ld->giftpos[0]->world_position()));
    }
}

// A gift needs a target other than the local seat. When there is none, sentGift() sends nothing,
// counts nothing and leaves the buttons unlocked, since no echo would ever come to open them
// again.
TEST_F(ChatGifts, AGiftWithoutAnotherSeatIsNotSentNorCounted) {
    struct Case {
        std::string what;
        int selected, open;  // open: the colour the panel is opened for, 0 not opened
    };
    for (const Case& c : {Case{"no target yet", 3, 0}, Case{"at the own seat", 3, 3}, Case{"red at red", 1, 1}}) {
        SCOPED_TRACE(c.what);
        auto t = table(c.selected);
        if (c.open) t->ld->openGift(c.open);
        const std::size_t before = t->ld->sent.size();
        t->ld->sentGift(4);
        EXPECT_EQ(t->ld->sent.size(), before);
        // Asks for the key itself, because a stored 0 would also mean that the refused gift had
        // been written down.
        EXPECT_FALSE(t->engine.store().has("secretadmirer"));
        EXPECT_EQ(buttons(*t, false), kUnlocked);
        EXPECT_FALSE(t->active("giftPopup"));
    }
}

// The direction is valid here, so the id alone causes the refusal. The local player has just sent
// a gift and holds the lock; the refusal must release it at once, with no run of the clock in
// between.
TEST_F(ChatGifts, AReceivedGiftOutsideTheEightFliesNothingAndUnlocks) {
    for (const nlohmann::json& id : {nlohmann::json("9"), nlohmann::json(0), nlohmann::json("beer")}) {
        SCOPED_TRACE(id.dump());
        auto t = table(1);
        t->ld->openGift(2);
        t->ld->sentGift(3);
        EXPECT_EQ(buttons(*t, false), kLocked);
        t->receive("giftdetails", gift_event(id, "redtogreen"));
        for (int c = 0; c < 4; ++c) EXPECT_FALSE(flying(*t, c).active_self()) << kWords[c];
        EXPECT_EQ(buttons(*t, false), kUnlocked);
        EXPECT_EQ(t->ld->gifts_refused, 1);
    }
}

// The two halves end differently. An event whose direction names no two different seats is ignored
// and the lock stays; a valid direction whose flying object is gone cannot fly, but it does
// unlock.
TEST_F(ChatGifts, AGiftWithNoDirectionOrWithoutItsObjectsIsSkipped) {
    // The same colour at both ends, an unknown colour and the wrong letter case are each refused:
    // the words are matched exactly, in lower case.
    for (const char* way : {"redtored", "purpletogreen", "", "REDTOGREEN"}) {
        SCOPED_TRACE(way);
        auto t = table(1);
        t->ld->openGift(2);
        t->ld->sentGift(2);
        t->receive("giftdetails", gift_event(2, way));
        for (int c = 0; c < 4; ++c) EXPECT_FALSE(flying(*t, c).active_self());
        t->run(5);
        EXPECT_EQ(buttons(*t, false), kLocked) << "an echo that is no gift unlocks nothing";
    }
    auto t = table(1);
    t->ld->openGift(2);
    t->ld->sentGift(2);
    t->engine.destroy(flying(*t, 0));
    t->run(0.05);
    t->receive("giftdetails", gift_event(2, "redtogreen"));
    EXPECT_EQ(t->ld->gifts_flown, 0);
    EXPECT_EQ(buttons(*t, false), kUnlocked);
}

TEST_F(ChatGifts, ASecondGiftFromTheSameSeatIsNotCutShortByTheFirst) {
    auto t = table(2);
    // Events go straight to the table, so the button lock does not stand in the way of two gifts
    // from red in a row. Both use red's one flying object, which is why the first gift's end could
    // hide the second.
    t->receive("giftdetails", gift_event(1, "redtoblue"));
    t->run(ludoserver::kGiftFlightSeconds + 0.05);
    const double length = flying(*t, 0).get<platform::Animator>()->current_state_length();
    // The second leaves while the first is still on blue's seat.
    t->run(length / 2);
    t->receive("giftdetails", gift_event(5, "redtoyellow"));
    // Carries the clock past the moment the first gift would end, its landing plus `length` plus
    // the pause, while the second, which left half a length after that landing, is still on show.
    t->run(length / 2 + ludoserver::kGiftAfterArrivalSeconds + 0.3);
    EXPECT_TRUE(flying(*t, 0).active_self()) << "the first gift's end does not hide the second";
    EXPECT_EQ(flying(*t, 0).get<platform::Image>()->sprite, "gift_hammer");
    t->run(length + ludoserver::kGiftAfterArrivalSeconds);
    EXPECT_FALSE(flying(*t, 0).active_self());
}

}  // namespace

// ---------------------------------------------------------------- against the real server
//
// Four ludo-driver programs at one four-seat table of the real game server;
// each is a phone of its own, so each shows every bubble and gift.

namespace {

using nlohmann::json;
using phones::ask;
using phones::obj;
using testsupport::DriverProcess;

// The table type that all four phones ask for in the menu.
constexpr int kFourPlayers500 = 10092;
// Kept as text because it is appended to the drivers' "net wait" commands.
const std::string kNetSeconds = phones::kNetSeconds;

// Shows what the in-process tests cannot: that one phone's message or gift really passes through
// the server to each of the others and back to its sender.
class ChatGiftsAgainstServer
    : public testsupport::WithGameServer<::testing::Test, testsupport::ServerScope::test> {
protected:
    testsupport::GameServerOptions server_options() const override {
        // Gift id 0 leaves the board without a gift of its own, so only the players' gifts are in
        // play.
        return {{"--gift-id", "0", "--countdown-ms", "1000"}, std::nullopt, {}};
    }

    // Filled by seat_everyone(). The references that phone() returns point to its drivers and hold
    // only as long as it is left alone.
    std::vector<phones::Phone> at_table;
    DriverProcess& phone(const std::string& colour) { return phones::of(at_table, colour); }

    // A missing field reads as false, so a button that is not there can never pass for an unlocked
    // one.
    static bool interactable(DriverProcess& d, const std::string& name) {
        return obj(d, name).value("interactable", false);
    }
    // Builds names such as "redchatbutton" in the order of kWords, so the result can be compared
    // with kLocked and kUnlocked.
    static std::vector<bool> buttons(DriverProcess& d, const std::string& kind) {
        std::vector<bool> out;
        for (const char* w : kWords) out.push_back(interactable(d, std::string(w) + kind + "button"));
        return out;
    }
    // The children of a seat's bubble that show, by name.
    static std::vector<std::string> bubble_shows(DriverProcess& d, const std::string& colour) {
        // A bubble without children gives an empty list, the same as one whose children are all
        // hidden.
        std::vector<std::string> out;
        const json tree = ask(d, "tree " + colour + "chatbubble")["tree"];
        if (tree.contains("children"))
            for (const json& c : tree["children"])
                if (c.value("active", false)) out.push_back(c.value("name", ""));
        return out;
    }

    // Four phones through the menu to one started four-seat table.
    void seat_everyone() { at_table = phones::seat(server(), {"red", "green", "yellow", "blue"}, 4, kFourPlayers500); }
};

TEST_F(ChatGiftsAgainstServer, MessagesAndGiftsComeBackToEveryPhone) {
    seat_everyone();
    // A phone still on the search panel has no started table, so the test stops here before any
    // tap.
    for (phones::Phone& p : at_table) ASSERT_EQ(obj(*p.d, "onlineplayersearchpanel")["active"], false) << p.colour;

    // Blue's "it's your turn": on every phone, blue's own too, and blue's chat
    // unlocks 4 s after the echo.
    DriverProcess& blue = phone("blue");
    ASSERT_EQ(ask(blue, "tap bluechatbutton")["button"], true);
    ASSERT_EQ(obj(blue, "chatBox")["active"], true);
    ASSERT_EQ(ask(blue, "tap sentChat16")["button"], true);
    EXPECT_EQ(obj(blue, "chatBox")["active"], false);
    EXPECT_EQ(buttons(blue, "chat"), kLocked);
    // The payload is itself JSON text inside the driver's answer and has to be parsed a second
    // time. A size of 1 shows that one tap sent one message.
    const json sent = ask(blue, "net sent chatdetails")["sent"];
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(json::parse(sent[0].get<std::string>())["chatid"], "16");
    for (phones::Phone& p : at_table) {
        SCOPED_TRACE(p.colour);
        ask(*p.d, "net wait chatdetails " + kNetSeconds);
        EXPECT_EQ(obj(*p.d, "bluechatbubble")["active"], true);
        // The same choice as in process: message 16 shows phrase 6 and nothing else.
        EXPECT_EQ(bubble_shows(*p.d, "blue"), std::vector<std::string>{"phrase6"});
        for (const char* other : {"red", "green", "yellow"})
            EXPECT_EQ(obj(*p.d, std::string(other) + "chatbubble")["active"], false) << other;
    }
    // Only blue's clock is advanced here, first to about 3.5 s after the echo and then to 4.2 s,
    // on either side of the unlock.
    ask(blue, "run " + std::to_string(ludoserver::kChatBubbleSeconds - 0.5));
    EXPECT_EQ(buttons(blue, "chat"), kLocked);
    ask(blue, "run 0.7");
    EXPECT_EQ(buttons(blue, "chat"), kUnlocked);
    EXPECT_EQ(obj(blue, "bluechatbubble")["active"], false);

    // Yellow's beer for green: it flies on every phone, lands, and unlocks.
    DriverProcess& yellow = phone("yellow");
    // The button tapped is the target's, not the sender's: green's gift button on yellow's phone
    // opens the panel for green.
    ASSERT_EQ(ask(yellow, "tap greengiftbutton")["button"], true);
    ASSERT_EQ(obj(yellow, "giftPopup")["active"], true);
    ASSERT_EQ(ask(yellow, "tap sentGift8")["button"], true);
    EXPECT_EQ(ask(yellow, "get secretadmirer")["value"], 1);
    EXPECT_EQ(buttons(yellow, "gift"), kLocked);
    for (phones::Phone& p : at_table) {
        SCOPED_TRACE(p.colour);
        ask(*p.d, "net wait giftdetails " + kNetSeconds);
        // Every phone animates the sender's object, so yellow's picture is the one to look at,
        // also on green's phone.
        const json g = obj(*p.d, "yellowplayergift");
        EXPECT_EQ(g["active"], true);
        EXPECT_EQ(g["sprite"], "gift_beer");
    }
    // Each phone has a clock of its own and must be advanced by itself; 0.2 s beyond the flight
    // the landing animation is playing.
    for (phones::Phone& p : at_table) ask(*p.d, "run " + std::to_string(ludoserver::kGiftFlightSeconds + 0.2));
    for (phones::Phone& p : at_table) {
        SCOPED_TRACE(p.colour);
        const json anim = ask(*p.d, "inspect yellowplayergift")["components"]["Animator"];
        EXPECT_EQ(anim["state"], "beerglass") << anim.dump();
    }
    for (phones::Phone& p : at_table) ask(*p.d, "run 3");
    for (phones::Phone& p : at_table) {
        SCOPED_TRACE(p.colour);
        EXPECT_EQ(obj(*p.d, "yellowplayergift")["active"], false);
    }
    EXPECT_EQ(buttons(yellow, "gift"), kUnlocked);

    // A gift id the game has no picture for flies nothing and locks nothing.
    const std::string room = ask(yellow, "inspect game")["components"]["ludoserver"]["roomid"];
    ASSERT_EQ(ask(yellow, "tap bluegiftbutton")["button"], true);
    ASSERT_EQ(ask(yellow, "tap sentGift2")["button"], true);
    // Each phone receives the bomb's echo before the bad gift is injected, so the two giftdetails
    // events come in a known order.
    for (phones::Phone& p : at_table) ask(*p.d, "net wait giftdetails " + kNetSeconds);
    EXPECT_EQ(buttons(yellow, "gift"), kLocked) << "the bomb is on its way";
    // Id 9 is just beyond the eight gifts, while the direction is valid, so the phones can refuse
    // it only for its id.
    const json answer = phones::fault(server(), {{"fault", "bad_gift"}, {"room", room}, {"giftid", "9"}, {"giftto", "redtogreen"}});
    EXPECT_EQ(answer.value("ok", false), true) << answer.dump();
    for (phones::Phone& p : at_table) {
        SCOPED_TRACE(p.colour);
        ask(*p.d, "net wait giftdetails " + kNetSeconds);
        EXPECT_EQ(obj(*p.d, "redplayergift")["active"], false);
        // On yellow's phone this is a real change, from the bomb's lock to unlocked.
        EXPECT_EQ(buttons(*p.d, "gift"), kUnlocked);
    }
    // The beer and the bomb. The injected gift was not sent by yellow and does not count.
    EXPECT_EQ(ask(yellow, "get secretadmirer")["value"], 2);
}

}  // namespace
