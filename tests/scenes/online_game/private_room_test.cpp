// Scene 2 as a private room's creator and joiner: the requests on
// "connected", the room check and the joiner's colour panel, the colour
// picks, the seat the server gives, the room id shown, the room gone, the
// creator's start and the friends room's countdown; driven through the real
// scene with events handed to `ludoserver::receive` as the socket's drain
// hands them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/board/PawnMove.h"
#include "game/board/movement.h"
#include "game/menu/ButtonScript.h"
#include "game/menu/menusetresolution.h"
#include "game/online/SocketIOComponent.h"
#include "game/results/wincondition.h"
#include "platform/ui/animator.h"
#include "rules/online_numberings.h"
#include "rules/online_seat_layout.h"
#include "support/game_fixture.h"
#include "support/web_server.h"

namespace {

using testsupport::OnlineTable;
using testsupport::OnlineTableOptions;
using platform::GameObject;

// Shared by the whole suite: the fixture creates it before the first test and drops it after the
// last. friends_room dereferences it, so it can only be called while the suite runs.
std::unique_ptr<testsupport::WebServer> web;

// Indexed by seat code: red 0, green 1, yellow 2, blue 3. Two other numberings appear in these
// tests. The stored "player_id" has green 1, red 2, yellow 3, blue 4; "selected" has red 1, green
// 2, yellow 3, blue 4. Green is therefore seat code 1, player_id 1 and selected 2.
const char* kWords[4] = {"red", "green", "yellow", "blue"};

// A friends room as the menu hands it over: `role` 1 creator, 2 joiner.
std::unique_ptr<OnlineTable> friends_room(int role, int player_id = 1, const std::string& id = "AB1C2",
                                          int coins = 2500) {
    OnlineTableOptions o;
    o.probe_url = web->probe_url();
    o.size = 5;
    o.stake = 1000;
    // Turns the private seat id into the colour number: 1 and 2 change places, 3 and 4 stay. The 0
    // of a joiner that has not picked yet also stays 0.
    o.selected = player_id == 2 ? 1 : player_id == 1 ? 2 : player_id;
    o.keys = {{"play_with_friends", role}, {"player_id", player_id}, {"earned_coins", coins}};
    return std::make_unique<OnlineTable>(o, [id](platform::Store& s) { s.set_string("roomid", id); });
}

// Every value goes out as a JSON string, numbers included, and the fields come in the map's
// alphabetical order.
std::string flat(const std::map<std::string, std::string>& fields) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (auto& [k, v] : fields) j[k] = v;
    return j.dump();
}

// The colour list is itself a string inside the object, as in
// {"ColorArray":"[1,0,0,0]","foundRoom":"1"}. Entries are by seat code, and 1 marks a taken seat.
std::string checked(const std::string& found, const std::string& colours) {
    return flat({{"foundRoom", found}, {"ColorArray", colours}});
}

// A table reply naming the seats taken (by seat code).
std::string table_reply(const std::vector<int>& seats) {
    // Codes must be 0 to 3, because they index the array below, and each may appear once, because
    // players_count is the length of the list. For {1, 0} the reply has player0 and player1 as
    // "1", the other two as "0", and a count of "2". Names and avatars are written only for the
    // seats taken.
    nlohmann::ordered_json r;
    r["room_id"] = "12059-AB1C2";
    bool taken[4] = {};
    for (int c : seats) taken[c] = true;
    for (int c = 0; c < 4; ++c) r["player" + std::to_string(c)] = taken[c] ? "1" : "0";
    r["players_count"] = std::to_string(seats.size());
    for (int c = 0; c < 4; ++c) r["player_id" + std::to_string(c)] = taken[c] ? "dev-" + std::to_string(c) : "";
    for (int c = 0; c < 4; ++c) r["fb_id" + std::to_string(c)] = "";
    for (int c : seats) {
        r["player_name" + std::to_string(c)] = std::string("P") + kWords[c];
        r["player_avathar" + std::to_string(c)] = "2";
    }
    return nlohmann::ordered_json{{"reply", r}}.dump();
}

// A missing object or one without a button also reads as false, so a false result alone does not
// show that the object exists.
bool interactable(OnlineTable& t, const std::string& name) {
    GameObject* o = t.engine.find_any(name);
    auto* b = o ? o->get<platform::Button>() : nullptr;
    return b && b->interactable;
}

// The step after the tap lets the scene act on it before the caller looks. The result tells
// whether the button took the press; an object that is not found fails the test, unlike a button
// that is merely off.
bool tap(OnlineTable& t, const std::string& name) {
    GameObject* o = t.engine.find(name);
    if (!o) {
        ADD_FAILURE() << "nothing to tap: " << name;
        return false;
    }
    const bool pressed = t.engine.tap(*o);
    t.engine.step();
    return pressed;
}

// The marker keeps a missing label apart from one whose text is empty.
std::string text(OnlineTable& t, const std::string& name) {
    GameObject* o = t.engine.find_any(name);
    auto* x = o ? o->get<platform::Text>() : nullptr;
    return x ? x->text : "<none>";
}

int count(const std::vector<std::string>& events, const std::string& name) {
    int n = 0;
    for (const auto& e : events) n += e == name;
    return n;
}

// Null when the event was not sent. The pointer leads into the table's own list, so read it before
// anything more is sent.
const ludoserver::Sent* last(OnlineTable& t, const std::string& event) {
    const ludoserver::Sent* found = nullptr;
    for (const auto& s : t.ld->sent)
        if (s.event == event) found = &s;
    return found;
}

// The local player's seat is laid out at the top place, so this tells whose layout is in use.
// Positions are floats, hence the tolerance of 0.01.
bool on_top(OnlineTable& t, int seat_code) {
    GameObject* f = t.engine.find_any(std::string(kWords[seat_code]) + "_search_stroke");
    if (!f) return false;
    const platform::Vec3 top = online::frame_place(online::FramePlace::top);
    const platform::Vec3 at = f->local_position();
    return std::abs(at.x - top.x) < 0.01f && std::abs(at.y - top.y) < 0.01f;
}

class PrivateRoom : public ::testing::Test {
protected:
    static void SetUpTestSuite() { web = std::make_unique<testsupport::WebServer>(); }
    static void TearDownTestSuite() { web.reset(); }
    // This static outlives each table, and a creator's "connected" sets it to 1, so it is cleared
    // before every test.
    void SetUp() override { menusetresolution::isPlayerSelectedPrivateRoom = 0; }
};

// ---------------------------------------------------------------- the requests on "connected"

TEST_F(PrivateRoom, TheCreatorSendsItsRoomOnceWithItsSeatCode) {
    // Private-room seat id -> the "color" sent.
    for (auto [id, colour] : std::vector<std::pair<int, std::string>>{{1, "1"}, {2, "0"}, {3, "2"}, {4, "3"}}) {
        // Each id gets a fresh table, because the room is sent only once per scene. Id 2 is red,
        // whose seat code is 0, so the message must carry "0" and not the stored id.
        SCOPED_TRACE(id);
        auto table = friends_room(1, id);
        OnlineTable& t = *table;
        ASSERT_NE(t.ld, nullptr);
        EXPECT_TRUE(t.active("privateroomidgenerated"));
        EXPECT_EQ(text(t, "privateroomidtext"), "AB1C2");
        t.receive("connected").receive("connected");
        ASSERT_EQ(count(t.sent_events(), "createdRoomid"), 1) << "a second \"connected\" sends no second room";
        const ludoserver::Sent& s = *last(t, "createdRoomid");
        EXPECT_EQ(s.field("Pvtroomid"), "AB1C2");
        EXPECT_EQ(s.field("color"), colour);
        EXPECT_EQ(s.field("name"), "Guest1234");
        EXPECT_EQ(s.field("avatarid"), "3");
        EXPECT_TRUE(s.has("uniquedId") && s.has("fbImg_id"));
        EXPECT_EQ(t.store().get_int("frndsMode"), 1);
        EXPECT_EQ(t.store().get_int("online_number_of_players"), 4);
        // Set once the creator's room has gone out. A joiner still has 0 here after its room
        // check, and asks again on the next "connected".
        EXPECT_EQ(t.ld->isSingleConnection, 1);
        EXPECT_EQ(menusetresolution::isPlayerSelectedPrivateRoom, 1);
        EXPECT_EQ(count(t.sent_events(), "joinrequest"), 0);
        // The in-game menu's label shares the id.
        EXPECT_EQ(text(t, "roomid"), "AB1C2");
        EXPECT_TRUE(t.active("startTheGameBtn"));
        EXPECT_FALSE(interactable(t, "startTheGameBtn")) << "alone in the room";
    }
}

TEST_F(PrivateRoom, TheInGameMenuAndItsLeaveQuestionOpenOverTheSearchPanel) {
    auto table = friends_room(1, 1);
    OnlineTable& t = *table;
    GameObject* panel = t.engine.find_any("onlineplayersearchpanel");
    GameObject* menu = t.engine.find_any("settings drop down");
    GameObject* leave = t.engine.find_any("leavepopup");
    ASSERT_TRUE(panel && menu && leave);
    // Sibling indices can only be compared under one parent, so the shared parent is asserted
    // first. A higher index lies over a lower one: panel, then menu, then leave question.
    ASSERT_EQ(menu->parent(), panel->parent());
    ASSERT_EQ(leave->parent(), panel->parent());
    EXPECT_GT(menu->sibling_index(), panel->sibling_index());
    EXPECT_GT(leave->sibling_index(), menu->sibling_index());
}

TEST_F(PrivateRoom, TheJoinerAsksForItsRoomOnEveryConnectedUntilFound) {
    // A lower-case id, to show that it is sent as typed.
    auto table = friends_room(2, 0, "zz9");
    OnlineTable& t = *table;
    EXPECT_FALSE(t.active("onlineplayersearchpanelimage"));
    EXPECT_FALSE(t.active("privateroomidgenerated"));
    t.receive("connected").receive("connected");
    EXPECT_EQ(count(t.sent_events(), "CheckRoomExists"), 2);
    EXPECT_EQ(last(t, "CheckRoomExists")->field("Pvtroomid"), "zz9");
    EXPECT_EQ(t.ld->isSingleConnection, 0);
    // The found answer is what ends the asking: the third "connected" leaves the count at 2.
    t.receive("roomidChecked", checked("1", "[1,0,0,0]")).receive("connected");
    EXPECT_EQ(count(t.sent_events(), "CheckRoomExists"), 2) << "a found room is not asked for again";
    EXPECT_EQ(count(t.sent_events(), "createdRoomid") + count(t.sent_events(), "joinrequest"), 0);
}

// ---------------------------------------------------------------- the room check

TEST_F(PrivateRoom, TheRoomCheckOffersTheFreeColoursOnly) {
    // Each case pairs the list as the server sends it with the buttons that must be usable; a 0 in
    // the list is a free seat.
    struct Case {
        const char* list;
        bool free[4];  // by seat code
    };
    // In the last case the expected buttons are those of the list 0, 0, 1: the unreadable x takes
    // no place and the later entries move up. Red and green are then free, yellow is taken, and
    // blue is left out.
    for (const Case& c : {Case{"[1,0,1,0]", {false, true, false, true}}, Case{"[0,0,0,0]", {true, true, true, true}},
                          // Seats the list leaves out are not offered.
                          Case{"[0,1]", {true, false, false, false}}, Case{"", {false, false, false, false}},
                          Case{"[0,x,0,1]", {true, true, false, false}}}) {
        SCOPED_TRACE(c.list);
        auto table = friends_room(2);
        OnlineTable& t = *table;
        t.receive("connected").receive("roomidChecked", checked("1", c.list));
        EXPECT_TRUE(t.active("colorSeletcionPopup"));
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(interactable(t, std::string("joinColorSelection_") + kWords[k]), c.free[k]) << kWords[k];
        // Stays off until a colour is picked, so a join cannot go out without a seat.
        EXPECT_FALSE(interactable(t, "JoinOk_btn"));
        // A second answer changes nothing.
        t.receive("roomidChecked", checked("1", "[1,1,1,1]"));
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(interactable(t, std::string("joinColorSelection_") + kWords[k]), c.free[k]) << kWords[k];
    }
}

TEST_F(PrivateRoom, ARoomNotFoundShowsThePopupAndTheLobbyAfterOneSecond) {
    // Only "1" means found; any other word, even "yes" or nothing at all, is treated as no room.
    for (const char* found : {"0", "yes", ""}) {
        SCOPED_TRACE(found);
        auto table = friends_room(2, 0, "NOPE1", 2500);
        OnlineTable& t = *table;
        t.receive("connected").receive("roomidChecked", checked(found, "[0,0,0,0]"));
        EXPECT_TRUE(t.active("no_room_present_popup"));
        EXPECT_FALSE(t.active("colorSeletcionPopup"));
        // Stops 0.1 s before the wait ends, then 0.2 s after it, so both a return that is too
        // early and one that is too late are caught.
        t.run(ludoserver::kNoRoomSeconds - 0.1);
        EXPECT_FALSE(t.in_lobby());
        t.run(0.3);
        EXPECT_TRUE(t.in_lobby());
        EXPECT_EQ(t.store().get_int("earned_coins"), 2500);
    }
}

// ---------------------------------------------------------------- the joiner's picks

TEST_F(PrivateRoom, TheJoinersPickStoresItsSeatAndTheJoinCarriesItsSeatCode) {
    // One pick in its three numberings: the id stored as player_id, the colour number stored as
    // selected, and the seat code sent as "color". Green and red are the rows where the three
    // differ.
    struct Case {
        int id;
        const char* word;
        int selected;
        const char* colour;
    };
    for (const Case& c : {Case{1, "green", 2, "1"}, Case{2, "red", 1, "0"}, Case{3, "yellow", 3, "2"},
                          Case{4, "blue", 4, "3"}}) {
        SCOPED_TRACE(c.word);
        auto table = friends_room(2, 0, "QW3E4");
        OnlineTable& t = *table;
        t.receive("connected").receive("roomidChecked", checked("1", "[0,0,0,0]"));
        ASSERT_TRUE(tap(t, std::string("joinColorSelection_") + c.word));
        EXPECT_EQ(t.store().get_int("player_id"), c.id);
        EXPECT_EQ(t.store().get_int("selected"), c.selected);
        // The ticks are ordered by private seat id minus one, so green comes before red here,
        // unlike in kWords.
        for (int i = 0; i < 4; ++i) {
            GameObject* tick = t.ld->colorSelectionOKs[static_cast<std::size_t>(i)].get();
            ASSERT_NE(tick, nullptr);
            EXPECT_EQ(tick->active_self(), i == c.id - 1) << "tick " << i;
        }
        EXPECT_TRUE(t.active(std::string(c.word) + "colorSelectionOK"));
        ASSERT_TRUE(interactable(t, "JoinOk_btn"));
        ASSERT_TRUE(tap(t, "JoinOk_btn"));
        const ludoserver::Sent* join = last(t, "joinrequest");
        ASSERT_NE(join, nullptr);
        EXPECT_EQ(join->field("Pvtroomid"), "QW3E4");
        EXPECT_EQ(join->field("color"), c.colour);
        EXPECT_EQ(join->field("name"), "Guest1234");
        EXPECT_EQ(join->field("avatarid"), "3");
        EXPECT_TRUE(join->has("uniquedId") && join->has("fbImg_id"));
        EXPECT_EQ(t.store().get_int("frndsMode"), 1);
        EXPECT_EQ(t.store().get_int("online_number_of_players"), 4);
        EXPECT_FALSE(t.active("colorSeletcionPopup"));
        EXPECT_TRUE(t.active("onlineplayersearchpanelimage"));
        // The layout helper takes a seat code, so the id goes through its seat first: id 1 is
        // green, code 1; id 2 is red, code 0.
        EXPECT_TRUE(on_top(t, board::seat_index(*online::seat_of_private_id(c.id)))) << "its layout";
        EXPECT_FALSE(interactable(t, "JoinOk_btn")) << "one join per scene";
    }
}

TEST_F(PrivateRoom, ALaterPickReplacesTheEarlierAndATakenColourCannotBePicked) {
    auto table = friends_room(2);
    OnlineTable& t = *table;
    t.receive("connected").receive("roomidChecked", checked("1", "[0,1,0,0]"));
    ASSERT_TRUE(tap(t, "joinColorSelection_red"));
    ASSERT_TRUE(tap(t, "joinColorSelection_blue"));
    EXPECT_EQ(t.store().get_int("player_id"), 4);
    EXPECT_FALSE(t.active("redcolorSelectionOK"));
    EXPECT_TRUE(t.active("bluecolorSelectionOK"));
    // Green is taken: neither its button nor a call for it changes the choice.
    EXPECT_FALSE(tap(t, "joinColorSelection_green"));
    // Called directly, past the button that is off: 1 is the taken green and 7 is no seat at all.
    // The method has to refuse both by itself, and blue's id 4 stays.
    t.ld->joinColorSelection(1);
    t.ld->joinColorSelection(7);
    EXPECT_EQ(t.store().get_int("player_id"), 4);
}

TEST_F(PrivateRoom, TheJoinerCanLeaveTheColourPanelForTheLobby) {
    auto table = friends_room(2, 0, "QW3E4", 1900);
    OnlineTable& t = *table;
    t.receive("connected").receive("roomidChecked", checked("1", "[0,0,0,0]"));
    // Leaving from the panel comes before any stake is taken, so the 1900 coins are untouched.
    ASSERT_TRUE(tap(t, "closeprivateroomjoinPopup"));
    t.run(0.1);
    EXPECT_TRUE(t.in_lobby());
    EXPECT_EQ(t.store().get_int("earned_coins"), 1900);
}

TEST_F(PrivateRoom, TheSecondRowShowsItsTickAndLayoutAndSendsNothing) {
    auto table = friends_room(2);
    OnlineTable& t = *table;
    t.receive("connected").receive("roomidChecked", checked("1", "[0,0,0,0]"));
    // Taken after the room check, so the comparison at the end covers the picks alone.
    const std::size_t sent = t.ld->sent.size();
    // Each pick must move the single tick, both stored numbers and the layout together. Code 1,
    // green, gives player_id 1 and selected 2; code 2, yellow, gives 3 for both.
    for (int code : {2, 0, 3, 1}) {
        const std::string w = kWords[code];
        SCOPED_TRACE(w);
        ASSERT_TRUE(tap(t, w + "_selected_for_friends"));
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(t.active(std::string(kWords[other]) + "selectedforfriendstick"), other == code);
        EXPECT_EQ(t.store().get_int("player_id"), online::private_seat_id(board::seat_at(code)));
        EXPECT_EQ(t.store().get_int("selected"), board::colour(board::seat_at(code)).colour_number);
        EXPECT_TRUE(on_top(t, code));
    }
    EXPECT_EQ(t.ld->sent.size(), sent);
}

// ---------------------------------------------------------------- the server's answers

TEST_F(PrivateRoom, TheServersSeatIsAppliedOnce) {
    auto table = friends_room(2);
    OnlineTable& t = *table;
    // The refused 9 must not use up the one assignment, or the valid seat that follows would be
    // ignored.
    t.receive("connected").receive("playerid", flat({{"playerid", "9"}}));
    EXPECT_FALSE(t.ld->playeridselected) << "a seat id out of range is no seat";
    t.receive("playerid", flat({{"playerid", "3"}}));
    EXPECT_TRUE(t.ld->playeridselected);
    EXPECT_EQ(t.store().get_int("selected"), 3);
    EXPECT_EQ(t.ld->playerid, 3);
    EXPECT_TRUE(on_top(t, 2)) << "the yellow layout";
    EXPECT_FALSE(t.ld->table[2].ProfileDetailsButton->interactable);
    // Once a seat is applied, a later one changes neither the stored colour nor the layout.
    t.receive("playerid", flat({{"playerid", "1"}}));
    EXPECT_EQ(t.store().get_int("selected"), 3);
    EXPECT_TRUE(on_top(t, 2));
}

TEST_F(PrivateRoom, OkJoinedShowsTheRoomIdAndInAFriendsRoomLeavesThePot) {
    for (bool friends_pair : {true, false}) {
        SCOPED_TRACE(friends_pair);
        auto table = friends_room(2);
        OnlineTable& t = *table;
        t.receive("connected");
        // Only the first pass goes through the join, which stores frndsMode as 1. The second gets
        // ok_joined without it, and its pot label is then filled from the socket's betmount.
        if (friends_pair) {
            t.receive("roomidChecked", checked("1", "[0,0,0,0]"));
            ASSERT_TRUE(tap(t, "joinColorSelection_yellow"));
            ASSERT_TRUE(tap(t, "JoinOk_btn"));
        }
        // Read before ok_joined arrives, so that the friends pass can show the label was left
        // alone.
        const std::string pot_before = text(t, "betamount");
        t.receive("ok_joined", flat({{"ok_joined", "QW3E4"}}));
        EXPECT_TRUE(t.active("privateroomidgenerated"));
        EXPECT_EQ(text(t, "privateroomidtext"), "QW3E4");
        EXPECT_EQ(text(t, "roomid"), "QW3E4");
        EXPECT_FALSE(t.active("colorSeletcionPopup"));
        EXPECT_TRUE(t.active("onlineplayersearchpanelimage"));
        if (friends_pair) {
            EXPECT_EQ(text(t, "betamount"), pot_before);
        } else {
            EXPECT_EQ(text(t, "betamount"), t.socket->betmount);
        }
    }
}

TEST_F(PrivateRoom, ARoomGoneShowsThePopupAndTheLobbyAfterItsWait) {
    auto table = friends_room(2, 0, "QW3E4", 1800);
    OnlineTable& t = *table;
    t.receive("connected").receive("roomidChecked", checked("1", "[1,0,0,0]"));
    ASSERT_TRUE(tap(t, "joinColorSelection_green"));
    // The answer comes twice, and the scene must still show the popup and reach the lobby on time.
    t.receive("not present").receive("not present");
    EXPECT_TRUE(t.active("no_room_present_popup"));
    // Checks 0.2 s before and 0.2 s after the wait's end. No stake was taken, so the balance is
    // still 1800.
    t.run(ludoserver::kRoomGoneSeconds - 0.2);
    EXPECT_FALSE(t.in_lobby());
    t.run(0.4);
    EXPECT_TRUE(t.in_lobby());
    EXPECT_EQ(t.store().get_int("earned_coins"), 1800);
}

// ---------------------------------------------------------------- the start

TEST_F(PrivateRoom, TheCreatorStartsOnceAnotherSeatIsFilledAndOnlyOnce) {
    auto table = friends_room(1, 1);
    OnlineTable& t = *table;
    t.receive("connected").receive("joined_game", table_reply({1}));
    t.run(0.5);
    EXPECT_FALSE(interactable(t, "startTheGameBtn"));
    // Goes past the button that is off: the method itself must refuse while the creator is alone,
    // since the button's state does not protect a direct call.
    t.ld->startTheGameButton();
    EXPECT_EQ(count(t.sent_events(), "roomcreatedaskedtostart"), 0) << "alone, no start";
    // Code 1 is the green creator and code 0 the red friend, the seat that player_left empties
    // below. The short runs after each event give the scene time to update the button.
    t.receive("new_player_joined", table_reply({1, 0}));
    t.run(0.5);
    EXPECT_TRUE(interactable(t, "startTheGameBtn"));
    // The friend leaves before the start: alone again.
    t.receive("player_left", nlohmann::ordered_json{{"reply", {{"color", "0"}}}}.dump());
    t.run(0.5);
    EXPECT_FALSE(interactable(t, "startTheGameBtn"));
    t.receive("new_player_joined", table_reply({1, 2}));
    t.run(0.5);
    ASSERT_TRUE(interactable(t, "startTheGameBtn"));
    ASSERT_TRUE(tap(t, "startTheGameBtn"));
    // A second start by direct call must send nothing, so the count below stays at 1.
    t.ld->startTheGameButton();
    t.run(0.5);
    EXPECT_EQ(count(t.sent_events(), "roomcreatedaskedtostart"), 1);
    EXPECT_TRUE(last(t, "roomcreatedaskedtostart")->has("roomno"));
    EXPECT_FALSE(interactable(t, "startTheGameBtn")) << "stays off";
    // The start ends the search animation on all four seats, including those nobody took.
    for (int c = 0; c < 4; ++c) {
        auto* a = t.ld->table[static_cast<std::size_t>(c)].searching_avatar->get<platform::Animator>();
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->enabled()) << kWords[c];
    }
}

TEST_F(PrivateRoom, AJoinerHasNoStartButton) {
    auto table = friends_room(2);
    OnlineTable& t = *table;
    t.receive("connected").receive("new_player_joined", table_reply({1, 0}));
    t.run(0.5);
    EXPECT_FALSE(t.active("startTheGameBtn"));
    // The joiner has company here, so it is its role and not an empty room that stops the start.
    t.ld->startTheGameButton();
    EXPECT_EQ(count(t.sent_events(), "roomcreatedaskedtostart"), 0);
}

TEST_F(PrivateRoom, TheFriendsCountdownHidesTheSeatsNotInPlayButNeverTheLocalOne) {
    struct Case {
        const char* list;
        bool in_play[4];  // by seat code, green the local seat
        int pot;
    };
    // A 1 in the list is a seat in play, and green counts whatever the list says. In [1,0,1,1]
    // green is listed as 0 but stays, giving four stakes, 4000. In [0,0] only green is left, 1000.
    // In [1,1,1,0,1] the fifth entry is ignored, which leaves three seats and 3000.
    for (const Case& c : {Case{"[1,1,0,0]", {true, true, false, false}, 2000},
                          Case{"[1,0,1,1]", {true, true, true, true}, 4000},
                          Case{"[0,0]", {false, true, false, false}, 1000},
                          Case{"[1,1,1,0,1]", {true, true, true, false}, 3000}}) {
        SCOPED_TRACE(c.list);
        auto table = friends_room(1, 1);
        OnlineTable& t = *table;
        t.receive("connected").receive("joined_game", table_reply({1, 0}));
        // Sent twice on purpose: the stake is taken only by the first, so 2500 becomes 1500 and
        // not 500.
        t.receive("start_timer_frndsMode", flat({{"ColorArray", c.list}}));
        t.receive("start_timer_frndsMode", flat({{"ColorArray", c.list}}));
        for (int k = 0; k < 4; ++k) {
            // Pawn 1 stands for its whole seat: a seat not in play has its pawn object switched
            // off.
            PawnMove* p = t.ld->m->pawn(board::seat_at(k), 1);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->object().active_self(), c.in_play[k]) << kWords[k];
        }
        EXPECT_EQ(t.store().get_int("earned_coins"), 1500) << "one stake";
        EXPECT_EQ(t.ld->pot(), c.pot);
        EXPECT_EQ(text(t, "betamount"), std::to_string(c.pot));
        EXPECT_FALSE(interactable(t, "startTheGameBtn"));
    }
}

// ---------------------------------------------------------------- the result

TEST_F(PrivateRoom, TheWinnerOfAFriendsRoomIsPaidThePotShownAndCountsAFriendsWin) {
    auto table = friends_room(1, 1);  // green
    OnlineTable& t = *table;
    t.receive("connected").receive("joined_game", table_reply({1, 0, 2}));
    t.receive("start_timer_frndsMode", flat({{"ColorArray", "[1,1,1,0]"}}));
    ASSERT_EQ(text(t, "betamount"), "3000");
    ASSERT_EQ(t.store().get_int("earned_coins"), 1500);
    auto* wc = t.engine.find("game")->get<wincondition>();
    ASSERT_NE(wc, nullptr);
    // pawn_home hands back a reference, so this marks all four green pawns as home without playing
    // a game; the win check is then called by hand.
    for (int k = 1; k <= 4; ++k) wc->pawn_home(board::Seat::green, k) = true;
    wc->greencheckwin();
    // 1500 left after the stake plus the pot of 3000. Four stakes would have given 5500.
    EXPECT_EQ(t.store().get_int("earned_coins"), 4500) << "the pot shown, not the stake times four";
    EXPECT_EQ(t.store().get_int("PartyWithFriends"), 1);
    EXPECT_EQ(t.store().get_int("FriendlyFire"), 1);
    // The win is counted under the two friends keys only; this one must not even be created.
    EXPECT_FALSE(t.store().has("GlobalDomination"));
}

}  // namespace
