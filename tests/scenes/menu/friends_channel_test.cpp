// The menu's friends channel as the player meets it: the socket component
// "SocketIO" fed events as its transport hands them over (recorded, then
// handled), the online notice, the challenge popup, the challenge sent from
// a friend row, and what is sent back. The player is signed in on the
// scripted network with two friends; the socket dials a port nothing
// answers, so every event here is one the test hands it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/online/SocketIOComponent.h"
#include "game/social/ClientScript.h"
#include "game/social/CreateRandomRoom.h"
#include "platform/standins/social.h"
#include "support/free_port.h"
#include "support/scene_fixture.h"

namespace {

using nlohmann::json;
using platform::Social;

constexpr int kFriendsChannelPort = 12062;

class FriendsChannelMenu : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Today's daily bonus taken already, so its popup stays away.
        engine().set_today("2026-12-27");
        store().set_string("CurrentDate", "2026-12-27");
        // Nothing listens where the channel dials.
        platform::Settings::set("game_port_offset", std::to_string(testsupport::free_port() - kFriendsChannelPort));
        Social& s = Social::instance();
        s.set_scripted(true);
        s.set_account({"1001", "Maya Lindqvist", "avatar_7",
                       {{"2001", "Ben Ortiz", "avatar_1"}, {"2002", "Chloe Adeyemi", ""}}});
    }

    // Signed in, in the main menu, with the friends popup open on its two rows.
    void sign_in() {
        enter_menu();
        Social& s = Social::instance();
        s.release("init");
        engine().step();
        ASSERT_TRUE(tap("get_friends"));
        engine().run_for(0.4);
        ASSERT_TRUE(tap("LoginWithFB"));
        for (int i = 0; i < 20 && s.release_all() > 0; ++i) engine().step();
        engine().run_for(1.3);
        ASSERT_EQ(FacebookScript::player_id_info, "1001");
    }

    SocketIOComponent& socket() { return component<SocketIOComponent>("SocketIO"); }
    ClientScript& channel() { return component<ClientScript>("SocketIO"); }
    // An event as the transport hands it over, then the frame that follows.
    void arrive(const std::string& event, const std::string& payload) {
        socket().receive_event(event, payload);
        engine().step();
    }
    std::vector<json> sent(const std::string& event) {
        std::vector<json> out;
        for (const auto& r : socket().sent_records())
            if (r.name == event) out.push_back(json::parse(r.payload));
        return out;
    }
    // The friend row's challenge button for `id`.
    bool challenge(const std::string& id) {
        platform::GameObject* row = engine().find(id);
        if (!row || row->child_count() < 3) {
            ADD_FAILURE() << "no row for " << id;
            return false;
        }
        const bool pressed = engine().tap(*row->child(2));
        engine().step();
        return pressed;
    }
};

// The menu's own socket points at the friends channel from the start and is
// not the game server's: the tools' net commands find no game socket here.
TEST_F(FriendsChannelMenu, TheMenuSocketIsTheFriendsChannel) {
    sign_in();
    EXPECT_EQ(socket().address(), socket().fbUrl);
    EXPECT_TRUE(socket().friends_channel());
    FacebookScript& fb = *channel().fb_script.get();
    EXPECT_EQ(fb.client_script.get(), &channel());
    EXPECT_EQ(fb.facebookclient.get(), &channel());
    EXPECT_EQ(fb.crr.get(), &component<CreateRandomRoom>("CreateRandomRoom"));
    EXPECT_FALSE(channel().socketId.has_value());
    EXPECT_TRUE(sent("fb_connected_id").empty()) << "nothing announced before \"connected\"";
}

// "fb_connected_id" waits for "connected", so it always carries the socket
// id; every new connection (a re-dial) is told the id again.
TEST_F(FriendsChannelMenu, TheAnnouncementWaitsForConnectedAndFollowsEachNewConnection) {
    sign_in();
    EXPECT_TRUE(logged("friends: fb_connected_id waits for \"connected\""));
    arrive("connected", R"({"socketid":"sock-1"})");
    EXPECT_EQ(channel().socketId, "sock-1");
    EXPECT_EQ(sent("fb_connected_id"), (std::vector<json>{{{"connected_fb_id", "1001"}, {"socket_id", "sock-1"}}}));
    arrive("connected", R"({"socketid":"sock-2"})");
    ASSERT_EQ(sent("fb_connected_id").size(), 2u);
    EXPECT_EQ(sent("fb_connected_id")[1]["socket_id"], "sock-2");
    // A "connected" without an id keeps the one there was and announces nothing.
    for (const char* bad : {R"({})", R"({"socketid":""})", "[1]", "no json"}) arrive("connected", bad);
    EXPECT_EQ(channel().socketId, "sock-2");
    EXPECT_EQ(sent("fb_connected_id").size(), 2u);
}

TEST_F(FriendsChannelMenu, AGuestAnnouncesNothing) {
    enter_menu();
    arrive("connected", R"({"socketid":"sock-1"})");
    EXPECT_EQ(channel().socketId, "sock-1");
    EXPECT_TRUE(sent("fb_connected_id").empty());
}

// The online list, each shape the server may send; a friend in it is shown
// as "<name> is online".
TEST_F(FriendsChannelMenu, TheOnlineListShowsTheFriendsInIt) {
    struct Case {
        const char* payload;
        std::vector<std::string> entries;  // Online_players_array after it
        const char* shows;                 // the notice's text, or nullptr for no notice
    };
    const std::vector<Case> cases = {
        {R"(["2001","9999"])", {"\"2001\"", "\"9999\""}, "Ben Ortiz is online"},
        // Two friends: the second overwrites the first.
        {R"(["2001","2002"])", {"\"2001\"", "\"2002\""}, "Chloe Adeyemi is online"},
        {R"({"online":["2002"]})", {"\"2002\""}, "Chloe Adeyemi is online"},
        {R"([2001])", {"2001"}, "Ben Ortiz is online"},
        {R"([["2002"],"1001"])", {"\"2002\"", "\"1001\""}, "Chloe Adeyemi is online"},
        {R"(["9999","1001"])", {"\"9999\"", "\"1001\""}, nullptr},
        {R"([])", {}, nullptr},
        {R"("2001")", {}, nullptr},
        {R"(not json)", {}, nullptr},
    };
    sign_in();
    for (const Case& c : cases) {
        engine().run_for(3.1);  // the notice of the case before has gone
        ASSERT_FALSE(shown("is_online_popup")) << c.payload;
        arrive("player_online_array", c.payload);
        EXPECT_EQ(channel().Online_players_array, c.entries) << c.payload;
        EXPECT_EQ(shown("is_online_popup"), c.shows != nullptr) << c.payload;
        if (c.shows) EXPECT_EQ(text_of("is_online"), c.shows) << c.payload;
    }
}

// The notice stays 3 s from the first list that showed it; a later list
// overwrites the text but not the first timer. While the network's screens
// cover the game (time scale 0) events still arrive, and the timer waits.
TEST_F(FriendsChannelMenu, TheOnlineNoticeLastsThreeSecondsOfGameTime) {
    sign_in();
    arrive("player_online_array", R"(["2001"])");
    engine().run_for(1);
    arrive("player_online_array", R"(["2002"])");
    EXPECT_EQ(text_of("is_online"), "Chloe Adeyemi is online");
    engine().run_for(1.9);
    EXPECT_TRUE(shown("is_online_popup"));
    engine().run_for(0.15);
    EXPECT_FALSE(shown("is_online_popup")) << "the first timer hides it";

    FacebookScript& fb = *channel().fb_script.get();
    fb.OnHideUnity(false);
    arrive("player_online_array", R"(["2001"])");
    EXPECT_TRUE(shown("is_online_popup"));
    engine().run_for(10);
    EXPECT_TRUE(shown("is_online_popup")) << "no game time passed";
    fb.OnHideUnity(true);
    engine().run_for(3.05);
    EXPECT_FALSE(shown("is_online_popup"));
}

// Being challenged: the popup opens for the own id only, the name follows
// only into an open popup, and the room name is kept whatever the popup does.
TEST_F(FriendsChannelMenu, AChallengeForThePlayerOpensThePopupAndIsAccepted) {
    sign_in();
    const std::string before = text_of("challenged_you");
    arrive("challenge_from", R"({"fb_challenged_from":"Ben Ortiz"})");
    EXPECT_EQ(text_of("challenged_you"), before) << "no popup open: the text stays";

    arrive("challenge_this_friend", R"({"fb_challenged_friend_id":"2001"})");
    EXPECT_FALSE(shown("challenge_popup")) << "another player's challenge";
    arrive("challenged_to_room", R"({"fb_invited_to_room":"ROOMONE12"})");
    EXPECT_EQ(channel().fb_nvited_room_id, "ROOMONE12");

    for (const char* bad : {R"({"fb_challenged_friend_id":"1001 "})", R"({"fb_challenged_friend_id":"1002"})", "{}",
                            R"(["1001"])", "oops"})
        arrive("challenge_this_friend", bad);
    EXPECT_FALSE(shown("challenge_popup"));
    arrive("challenge_this_friend", R"({"fb_challenged_friend_id":"1001"})");
    EXPECT_TRUE(shown("challenge_popup"));
    arrive("challenge_from", R"({"fb_challenged_from":"Ben Ortiz"})");
    EXPECT_EQ(text_of("challenged_you"), "Ben Ortiz has challenged you");
    arrive("challenge_from", R"({"nobody":"x"})");
    EXPECT_EQ(text_of("challenged_you"), "Ben Ortiz has challenged you");
    arrive("challenged_to_room", R"({"fb_invited_to_room":"ROOMTWO34"})");
    arrive("challenged_to_room", R"({"elsewhere":"X"})");
    EXPECT_EQ(channel().fb_nvited_room_id, "ROOMTWO34") << "the last room named wins; a payload without one is ignored";

    ASSERT_TRUE(tap("accept_challenge"));
    EXPECT_EQ(sent("challenge_accepted"), (std::vector<json>{{{"challenge_accepted", "ROOMTWO34"}}}));
    EXPECT_FALSE(shown("challenge_popup"));
    EXPECT_EQ(engine().active_scene(), scenes::kMenuScene) << "nothing follows on this phone";
}

TEST_F(FriendsChannelMenu, AcceptingBeforeAnyRoomSendsAnEmptyName) {
    sign_in();
    arrive("challenge_this_friend", R"({"fb_challenged_friend_id":"1001"})");
    ASSERT_TRUE(tap("accept_challenge"));
    EXPECT_EQ(sent("challenge_accepted"), (std::vector<json>{{{"challenge_accepted", ""}}}));
}

TEST_F(FriendsChannelMenu, ASignedOutPlayerIsNeverChallenged) {
    enter_menu();
    arrive("challenge_this_friend", R"({"fb_challenged_friend_id":""})");
    EXPECT_FALSE(shown("challenge_popup"));
}

TEST_F(FriendsChannelMenu, TheChallengePopupClosesWithoutAnAnswer) {
    sign_in();
    arrive("challenge_this_friend", R"({"fb_challenged_friend_id":"1001"})");
    ASSERT_TRUE(tap("challenge_popup_close"));
    EXPECT_FALSE(shown("challenge_popup"));
    EXPECT_TRUE(sent("challenge_accepted").empty());
}

// Each opening of the friends list draws a room name of nine symbols; a
// challenge from a row sends the friend's id, the own name and the name
// drawn last. The first challenge sets "HelloComeInPeace"; later ones leave it.
TEST_F(FriendsChannelMenu, AChallengeFromAFriendRowOffersTheLastDrawnRoom) {
    sign_in();
    CreateRandomRoom& rooms = component<CreateRandomRoom>("CreateRandomRoom");
    ASSERT_TRUE(rooms.room_name_generated.has_value());
    const std::string first = *rooms.room_name_generated;
    EXPECT_EQ(first.size(), 9u);
    const std::set<char> symbols{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R',
                                 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    for (char c : first) EXPECT_TRUE(symbols.count(c)) << first;
    EXPECT_FALSE(store().has("HelloComeInPeace"));

    ASSERT_TRUE(challenge("2001"));
    EXPECT_EQ(sent("fb_player_id"),
              (std::vector<json>{{{"fb_id", "2001"}, {"invited_from", "Maya Lindqvist"}, {"invited_to_room", first}}}));
    EXPECT_EQ(channel().invited_id, "2001");
    EXPECT_EQ(store().get_int("HelloComeInPeace"), 1);

    // The list opened again: each pair of draws logs the first and keeps the second.
    ASSERT_TRUE(tap("FriendListClose"));
    engine().run_for(0.5);
    engine().random().queue(0, 35, {3, 0, 3, 25, 3, 26, 3, 35, 3, 1, 3, 2, 3, 3, 3, 4, 3, 5});
    ASSERT_TRUE(tap("get_friends"));
    engine().run_for(0.4);
    EXPECT_EQ(rooms.room_name_generated, "AZ10BCDEF");
    store().set_int("HelloComeInPeace", 7);
    ASSERT_TRUE(challenge("2002"));
    ASSERT_EQ(sent("fb_player_id").size(), 2u);
    EXPECT_EQ(sent("fb_player_id")[1]["fb_id"], "2002");
    EXPECT_EQ(sent("fb_player_id")[1]["invited_to_room"], "AZ10BCDEF");
    EXPECT_EQ(store().get_int("HelloComeInPeace"), 7) << "only the first challenge sets it";
}

// A row that lost its id challenges no one and counts for nothing.
TEST_F(FriendsChannelMenu, ARowWithoutAnIdSendsNoChallenge) {
    sign_in();
    platform::GameObject& row = active("2001");
    row.child(2)->child(1)->get<platform::Text>()->text = "";
    ASSERT_TRUE(challenge("2001"));
    EXPECT_TRUE(sent("fb_player_id").empty());
    EXPECT_FALSE(store().has("HelloComeInPeace"));
}

// The online friends' rows become pressable, the others stay as they were.
TEST_F(FriendsChannelMenu, OnlineFriendsRowsBecomePressable) {
    sign_in();
    auto name_button = [&](const std::string& id) { return active(id).child(1)->get<platform::Button>(); };
    ASSERT_NE(name_button("2002"), nullptr);
    EXPECT_FALSE(name_button("2001")->interactable);
    EXPECT_FALSE(name_button("2002")->interactable);
    arrive("player_online_array", R"(["2002","3003"])");
    ASSERT_TRUE(tap("challenge_online_friends_only"));
    EXPECT_FALSE(name_button("2001")->interactable);
    EXPECT_TRUE(name_button("2002")->interactable);
}

// What the popups show may be gone: the events are taken without them.
TEST_F(FriendsChannelMenu, EventsWithThePopupsGoneAreTakenQuietly) {
    sign_in();
    engine().destroy(any("is_online_popup"));
    engine().destroy(any("challenge_popup"));
    engine().step();
    arrive("player_online_array", R"(["2001"])");
    arrive("challenge_this_friend", R"({"fb_challenged_friend_id":"1001"})");
    arrive("challenge_from", R"({"fb_challenged_from":"Ben Ortiz"})");
    arrive("challenged_to_room", R"({"fb_invited_to_room":"ROOMONE12"})");
    EXPECT_EQ(channel().Online_players_array, (std::vector<std::string>{"\"2001\""}));
    EXPECT_EQ(channel().fb_nvited_room_id, "ROOMONE12");
}

}  // namespace

namespace {

// A later visit of the menu is a new connection: it announces the id the
// process knows on its "connected", and shows the friends the process knows
// before this visit's friends popup has built its rows.
TEST_F(FriendsChannelMenu, ALaterVisitAnnouncesAgainAndKnowsTheFriends) {
    sign_in();
    engine().load_scene(testsupport::kElsewhere);
    engine().step();
    engine().load_scene(scenes::kMenuScene);
    engine().run_for(0.5);
    EXPECT_TRUE(sent("fb_connected_id").empty());
    arrive("connected", R"({"socketid":"sock-9"})");
    EXPECT_EQ(sent("fb_connected_id"), (std::vector<json>{{{"connected_fb_id", "1001"}, {"socket_id", "sock-9"}}}));
    arrive("player_online_array", R"(["2002"])");
    EXPECT_TRUE(shown("is_online_popup"));
    EXPECT_EQ(text_of("is_online"), "Chloe Adeyemi is online");
}

}  // namespace

namespace {

// Signed out, the channel forgets its connection and announces no one on the next.
TEST_F(FriendsChannelMenu, SigningOutStartsAFreshConnectionThatAnnouncesNoOne) {
    sign_in();
    arrive("connected", R"({"socketid":"sock-1"})");
    arrive("player_online_array", R"(["2001"])");
    ASSERT_EQ(sent("fb_connected_id").size(), 1u);
    channel().fb_script->LogoutFromFB();
    engine().step();
    EXPECT_FALSE(channel().socketId.has_value());
    EXPECT_TRUE(channel().Online_players_array.empty());
    EXPECT_TRUE(socket().friends_channel());
    arrive("connected", R"({"socketid":"sock-2"})");
    EXPECT_EQ(sent("fb_connected_id").size(), 1u);
}

}  // namespace
