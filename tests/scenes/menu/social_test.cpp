// Social sign-in as players meet it, on the scripted network whose replies
// the test releases in any order: the first sign-in on a fresh install, a
// returning player, sign-out and in again, the friends popup, invitations,
// the link share and the network's errors. Uploads go to the test web service.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

#include "support/scene_fixture.h"
#include "game/social/CreateRandomRoom.h"
#include "platform/services/device.h"
#include "platform/services/http.h"
#include "platform/core/main_queue.h"
#include "platform/standins/social.h"
#include "support/web_server.h"

namespace {

using testsupport::kElsewhere;
using nlohmann::json;
using platform::Social;

// Plays whole sign-in stories against a scripted social network that holds its replies until the
// test releases them. A test brings the menu to a pending login and releases it, which sends the
// questions for name, id and friends; their replies lead on to the pictures and the profile
// upload. Results are read from the store, from FacebookScript's static and own members, from the
// friend rows and from the requests the test server recorded. The network, the platform settings
// and the main queue are single shared instances, so SetUp puts its own account and address in
// place and TearDown drains the uploads.
class SocialSignIn : public testsupport::WithWebServer<testsupport::AdsFixture> {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // The address is asked of the server, so server_ has to exist before this set-up runs.
        platform::Settings::set("web_base", server_->base_url());
        // The tests count uploads exactly, so requests from an earlier test must not be among
        // them.
        server_->reset();
        Social& s = Social::instance();
        s.set_scripted(true);
        // The second and third friends have an empty picture name. Their rows still ask for a
        // picture and get a reply.
        s.set_account({"1001", "Maya Lindqvist", "avatar_7",
                       {{"2001", "Ben Ortiz", "avatar_1"}, {"2002", "Chloe Adeyemi", ""}, {"2003", "Dev Patel", ""}}});
    }
    // Uploads are real I/O. They have to end before the base fixture is taken down, or a late
    // answer could arrive in the middle of the next test.
    void TearDown() override {
        finish_uploads();
        AdsFixture::TearDown();
    }

    Social& social() { return Social::instance(); }
    FacebookScript& fb() {
        // The copy of this visit of the menu: the one whose buttons are shown.
        for (auto* c : engine().find_components<FacebookScript>())
            if (!c->object().kept_across_loads()) return *c;
        // Reached when each copy is a kept one, as before any return to the menu. front() needs at
        // least one, so a menu has to be loaded before fb() is called.
        return *engine().find_components<FacebookScript>().front();
    }
    FacebookScript& kept() { return *FacebookScript::instance->get<FacebookScript>(); }

    // On the title of a returning install, the sign-in press.
    void press_sign_in() {
        store().set_string("LANGUAGE_DEFINED", "english");
        open_menu();
        // The network's start-up is answered before the press, so the sign-in begins with the
        // network ready.
        social().release("init");
        engine().run_for(1.3);
        fb().LoginWithFB();
        engine().step();
    }
    // The part is matched against the pending requests: "name" answers "/me?fields=name". It has
    // to fit the request that is meant; "friends" also occurs in the login's list of permissions,
    // so release the login first.
    void release(const std::string& part) {
        ASSERT_TRUE(social().release(part)) << "nothing pending for " << part;
        engine().step();
    }
    void release_everything() {
        // One reply can raise new requests: the id leads to the player's picture, the friends
        // reply to a picture for each row. So it goes round until nothing is released, and the
        // limit of 20 rounds keeps an endless chain from hanging the test.
        for (int i = 0; i < 20 && social().release_all() > 0; ++i) engine().step();
        engine().step();
    }
    // Waits for the uploads in flight (real I/O), running frames between.
    void finish_uploads() {
        auto& queue = platform::MainQueue::instance();
        // An upload that never ends costs five seconds and then shows up as a wrong count, instead
        // of hanging the run. The steady clock is unaffected by changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Both conditions are needed: a request that is no longer in flight may still have its
        // result waiting in the queue for a frame to deliver it.
        while ((platform::HttpClient::instance().in_flight() > 0 || !queue.empty()) &&
               std::chrono::steady_clock::now() < deadline) {
            queue.wait_for(0.02);
            engine().step();
        }
    }
    // Waits first, so the count cannot race the network. It returns the name uploads since the
    // server was last reset, oldest first, so a sign-out's upload follows that of the sign-in.
    std::vector<json> uploads() {
        finish_uploads();
        std::vector<json> out;
        for (auto& r : server_->requests())
            if (r["path"] == "/leaderboard/updateusername") out.push_back(r["fields"]);
        return out;
    }
    std::vector<platform::GameObject*> rows() {
        std::vector<platform::GameObject*> out;
        // A handle may have lost its object, and a destroyed row may still be listed; neither
        // counts as a row.
        for (auto& r : fb().friend_list_list)
            if (auto* o = r.get(); o && !o->destroyed()) out.push_back(o);
        return out;
    }
    std::vector<std::string> row_names() {
        std::vector<std::string> out;
        // A row's children are read by position: 0 is the picture, 1 the name, and child 1 of
        // child 2 the id. Reordering them in the scene breaks these tests.
        for (auto* r : rows()) out.push_back(r->child(1)->get<platform::Text>()->text);
        return out;
    }

};

TEST_F(SocialSignIn, AFirstSignInOnAFreshInstall) {
    press_sign_in();
    EXPECT_EQ(social().requests().back(), "login public_profile email user_friends");
    EXPECT_EQ(menusetresolution::isStrtOn, 0);
    release("login");
    EXPECT_TRUE(FacebookScript::logged_in);
    EXPECT_EQ(store().get_int("HelloWorld"), 1);
    // The bonus comes with the login reply itself, before the name or the id is known.
    EXPECT_EQ(store().get_int("earned_coins"), 2500);
    // The login reply sends all three questions together, in this order. None waits for another,
    // which is what lets the later tests release them in any order.
    const auto pending = social().pending();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0].what, "/me?fields=name");
    EXPECT_EQ(pending[1].what, "me/friends");
    EXPECT_EQ(pending[2].what, "me?fields=id");

    release("name");
    EXPECT_EQ(store().get_string("ownername"), "Maya Lindqvist");
    EXPECT_EQ(store().get_int("installed"), 1);
    EXPECT_EQ(fb().Profile_name->text, "Maya Lindqvist");
    // The entry comes 1.2 s after the name: at 1.15 s the menu is still hidden, at 1.25 s it is
    // shown.
    engine().run_for(1.15);
    EXPECT_FALSE(shown(scenes::kMainMenu));
    engine().run_for(0.1);
    EXPECT_TRUE(shown(scenes::kMainMenu));
    EXPECT_FALSE(shown(scenes::kTitleScreen));

    release("fields=id");
    EXPECT_EQ(FacebookScript::player_id_info, "1001");
    // The friends channel is told the id; with no server it waits for its "connected".
    EXPECT_TRUE(logged("friends: fb_connected_id waits for \"connected\""));
    // The picture's path contains the id, so this question cannot exist before the id reply; the
    // frame gives it time to be asked.
    engine().step();
    release("1001/picture?type=large");
    EXPECT_EQ(store().get_int("fbImgLocalSave"), 1);
    EXPECT_EQ(menusetresolution::FbImg_localSave, "avatar_7");
    EXPECT_EQ(fb().ProfilePicture->sprite, "avatar_7");
    const auto up = uploads();
    ASSERT_EQ(up.size(), 1u);
    // The server keeps the fields as a list of name and value pairs, so their order is compared
    // too. The sign-out test depends on it when it reads "fb_id" at index 3.
    EXPECT_EQ(up[0], json::parse(R"([["unique_id",")" + platform::Device::instance().unique_id() +
                                 R"("],["username","Maya Lindqvist"],["image",")" +
                                 std::to_string(store().get_int("avatarselectedis")) + R"("],["fb_id","1001"]])"));

    release("friends");
    EXPECT_EQ(row_names(), (std::vector<std::string>{"Ben Ortiz", "Chloe Adeyemi", "Dev Patel"}));
    EXPECT_EQ(fb().friends_id_array, (std::vector<std::string>{"2001", "2002", "2003"}));
    EXPECT_EQ(fb().number_int, 3);
}

TEST_F(SocialSignIn, FriendRowsStandFiveHundredApartFromTheAnchor) {
    press_sign_in();
    release("login");
    release("friends");
    const platform::Vec3 a = fb().empty_gm->local_position();
    auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_FLOAT_EQ(r[i]->local_position().x, a.x - 400);
        // The first row stands 500 above the anchor, the second level with it and the third 500
        // below: +500, 0, -500.
        EXPECT_FLOAT_EQ(r[i]->local_position().y, a.y + 500 - 500.f * static_cast<float>(i));
        EXPECT_EQ(r[i]->name(), fb().friends_id_array[i]);
        // The id is kept twice, as the row object's name and as a text inside the row, and the two
        // have to agree.
        EXPECT_EQ(r[i]->child(2)->child(1)->get<platform::Text>()->text, fb().friends_id_array[i]);
    }
    // Each row's picture arrives by itself, in any order.
    for (const char* id : {"2003", "2001", "2002"}) release(std::string(id) + "/picture?width=200&height=200");
    // The picture for 2001 was released second and still lands in the first row: a reply finds its
    // row by id, not by the order of arrival.
    EXPECT_EQ(r[0]->child(0)->get<platform::Image>()->sprite, "avatar_1");
    // An empty picture name does not mean no reply: the row no longer shows the default
    // afterwards.
    EXPECT_NE(r[1]->child(0)->get<platform::Image>()->sprite, "avatar_default");
}

// Names from the social network read in their own direction, joined: the
// friends' rows and the player's own name over the list; the friends list
// handed to the friends channel keeps them as the network sent them.
TEST_F(SocialSignIn, ArabicNamesFromTheNetworkReadJoinedFromTheRight) {
    social().set_account({"1001", "\u0639\u0644\u064A", "avatar_7",
                          {{"2001", "\u0633\u0644\u0627\u0645", "avatar_1"}, {"2002", "Ben Ortiz", ""}}});
    press_sign_in();
    release("login");
    release("friends");
    release("fields=name");
    auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    // The letters appear in their joined forms and in reverse, ready to be drawn from left to
    // right. Lam and alef merge into one sign, so the four letters sent become three.
    EXPECT_EQ(r[0]->child(1)->get<platform::Text>()->text, "\uFEE1\uFEFC\uFEB3");
    EXPECT_EQ(r[1]->child(1)->get<platform::Text>()->text, "Ben Ortiz");
    EXPECT_EQ(any("fb profile name").get<platform::Text>()->text, "\uFEF2\uFEE0\uFECB");
    // Only the drawn texts are shaped. This list and the stored "ownername" keep the plain
    // letters, so comparing them with a row's text would fail for such a name.
    EXPECT_EQ(fb().friend_list_dictionary[0].second, "\u0633\u0644\u0627\u0645");
    EXPECT_EQ(store().get_string("ownername"), "\u0639\u0644\u064A");
}

// A friend's picture as a script sets it: an empty one leaves the row's
// picture as it was, a small one is shown whole, a bad size is refused.
TEST_F(SocialSignIn, AFriendsPictureWithNothingToShowLeavesTheRow) {
    // Scripted before the sign-in, because the rows ask for their pictures as soon as the friends
    // reply has built them.
    EXPECT_TRUE(social().command({"picture", "2001", "avatar_8", "0", "0"}).contains("scripted"));
    EXPECT_TRUE(social().command({"picture", "2002", "avatar_3", "120", "90"}).contains("scripted"));
    EXPECT_TRUE(social().command({"picture", "2003", "avatar_4", "wide", "90"}).contains("error"));
    press_sign_in();
    release("login");
    release("friends");
    auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    // Read after the rows were built and before any picture reply, so equality later means that
    // the reply left the picture alone.
    const std::string before = r[0]->child(0)->get<platform::Image>()->sprite;
    for (const char* id : {"2001", "2002"}) release(std::string(id) + "/picture?width=200&height=200");
    EXPECT_EQ(r[0]->child(0)->get<platform::Image>()->sprite, before);
    EXPECT_EQ(r[1]->child(0)->get<platform::Image>()->sprite, "avatar_3");
}

// The three replies of a sign-in, in every order, end in the same state.
class ReplyOrder : public SocialSignIn, public ::testing::WithParamInterface<std::array<const char*, 3>> {};

TEST_P(ReplyOrder, EndsTheSame) {
    press_sign_in();
    release("login");
    for (const char* part : GetParam()) {
        release(part);
        // The gaps let the name's 1.2 s wait begin before, between or after the other replies. The
        // 1.3 s after the last reply covers that wait even when the name comes last.
        engine().run_for(0.5);
    }
    // Picks up the pictures that the id and the friends replies have asked for in the meantime.
    release_everything();
    engine().run_for(1.3);
    EXPECT_TRUE(shown(scenes::kMainMenu));
    EXPECT_EQ(store().get_string("ownername"), "Maya Lindqvist");
    EXPECT_EQ(FacebookScript::player_id_info, "1001");
    EXPECT_EQ(store().get_int("fbImgLocalSave"), 1);
    EXPECT_EQ(row_names().size(), 3u);
    EXPECT_EQ(store().get_int("earned_coins"), 2500);
    EXPECT_EQ(uploads().size(), 1u);
}

// Three replies have 3 x 2 x 1 = 6 orders, all listed here. A fourth question after the login
// would need 24.
INSTANTIATE_TEST_SUITE_P(
    AllSix, ReplyOrder,
    ::testing::Values(std::array<const char*, 3>{"name", "fields=id", "friends"},
                      std::array<const char*, 3>{"name", "friends", "fields=id"},
                      std::array<const char*, 3>{"fields=id", "name", "friends"},
                      std::array<const char*, 3>{"fields=id", "friends", "name"},
                      std::array<const char*, 3>{"friends", "name", "fields=id"},
                      std::array<const char*, 3>{"friends", "fields=id", "name"}));

TEST_F(SocialSignIn, AReturningPlayerEntersOneSecondAndAFifthAfterTheName) {
    store().set_string("LANGUAGE_DEFINED", "english");
    // "HelloWorld" at 1 marks the first sign-in as done, so the 700 coins have to stay 700 and not
    // receive the bonus again.
    store().set_int("HelloWorld", 1);
    store().set_int("earned_coins", 700);
    // Set before the menu opens, because the remembered sign-in takes effect with the "init" reply
    // and no login is asked for.
    social().set_remembered_sign_in(true);
    open_menu();
    release("init");
    EXPECT_TRUE(FacebookScript::logged_in);
    // 2 s is longer than the 1.2 s entry wait, so a wait counted from the "init" reply would
    // already have shown the menu. It has to count from the name.
    engine().run_for(2);
    EXPECT_FALSE(shown(scenes::kMainMenu)) << "nothing before the name";
    release("name");
    engine().run_for(1.15);
    EXPECT_FALSE(shown(scenes::kMainMenu));
    engine().run_for(0.1);
    EXPECT_TRUE(shown(scenes::kMainMenu));
    EXPECT_EQ(store().get_int("earned_coins"), 700) << "no second first-sign-in bonus";
}

TEST_F(SocialSignIn, SignOutUploadsAnEmptyIdAndShowsTheTitle) {
    press_sign_in();
    release("login");
    release_everything();
    engine().run_for(1.3);
    ASSERT_TRUE(shown(scenes::kMainMenu));
    // Also waits for the sign-in's upload to reach the server, so that the one from the sign-out
    // is the second in the list.
    ASSERT_EQ(uploads().size(), 1u);
    // The popup's account rows depend on this flag, so it is set before the popup is made active.
    menusetresolution::isNetwrkConnectionActive = true;
    any(scenes::kSettingsPopup).set_active(true);
    engine().step();
    ASSERT_TRUE(shown("LoginLogout"));
    EXPECT_FALSE(shown("facebooklogin row"));
    ASSERT_TRUE(tap("LoginLogout"));
    EXPECT_FALSE(FacebookScript::logged_in);
    EXPECT_FALSE(social().signed_in());
    EXPECT_EQ(FacebookScript::player_id_info, "");
    EXPECT_EQ(store().get_int("fbImgLocalSave"), 0);
    EXPECT_TRUE(shown(scenes::kTitleScreen));
    EXPECT_FALSE(shown(scenes::kSettingsPopup));
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(fb().friends_id_array.empty());
    EXPECT_TRUE(fb().friend_list_dictionary.empty());
    const auto up = uploads();
    ASSERT_EQ(up.size(), 2u);
    // The field is sent with an empty value, not left out.
    EXPECT_EQ(up[1][3], json::parse(R"(["fb_id",""])"));
}

TEST_F(SocialSignIn, SignOutWorksWithoutAPictureEverCached) {
    press_sign_in();
    release("login");
    // Set before the rounds of replies, since the picture is asked for only during them.
    // "type=large" fits the player's own picture alone; the friends' questions use width and
    // height.
    social().fail_next("type=large", "timeout");
    release_everything();
    EXPECT_EQ(store().get_int("fbImgLocalSave"), 0);
    fb().LogoutFromFB();
    EXPECT_FALSE(FacebookScript::logged_in);
    EXPECT_TRUE(shown(scenes::kTitleScreen));
}

TEST_F(SocialSignIn, SigningOutAndInAgainLeavesNoDuplicatesAndNoSecondBonus) {
    press_sign_in();
    release("login");
    release_everything();
    fb().LogoutFromFB();
    engine().step();
    fb().LoginWithFB();
    engine().step();
    release("login");
    release_everything();
    engine().run_for(1.3);
    // "HelloWorld" outlives the sign-out, so the second login reply pays nothing and the coins
    // stay at 2500.
    EXPECT_EQ(store().get_int("earned_coins"), 2500);
    EXPECT_EQ(row_names(), (std::vector<std::string>{"Ben Ortiz", "Chloe Adeyemi", "Dev Patel"}));
    EXPECT_EQ(fb().friends_id_array.size(), 3u);
    EXPECT_EQ(fb().friend_list_dictionary.size(), 3u);
    // The first row back at 500 above the anchor shows that the placing starts over; counting on
    // from the old rows would put it lower.
    EXPECT_FLOAT_EQ(rows().front()->local_position().y, fb().empty_gm->local_position().y + 500);
    // A second friends reply in the same sign-in rebuilds rather than adds.
    fb().InitCallback();
    release_everything();
    EXPECT_EQ(row_names().size(), 3u);
}

TEST_F(SocialSignIn, TheFriendsPopupStillListsFriendsAfterAReturnToTheMenu) {
    press_sign_in();
    release("login");
    release_everything();
    engine().run_for(1.3);
    engine().load_scene(kElsewhere);
    engine().step();
    engine().load_scene(scenes::kMenuScene);
    engine().run_for(0.5);
    // From here on fb(), and with it rows(), reads this visit's copy and not the kept one, so the
    // list checked below has to exist in the new copy too.
    EXPECT_EQ(engine().find_components<FacebookScript>().size(), 2u) << "the kept one and this visit's copy";
    ASSERT_TRUE(tap("get_friends"));
    engine().run_for(0.4);
    EXPECT_TRUE(shown(scenes::kFriendsPopup));
    EXPECT_FLOAT_EQ(any(scenes::kFriendsPopup).local_position().y, 0);
    EXPECT_TRUE(shown("frienlistscrollview"));
    EXPECT_FALSE(shown("friendlistfacebooklogin"));
    EXPECT_EQ(row_names(), (std::vector<std::string>{"Ben Ortiz", "Chloe Adeyemi", "Dev Patel"}));
    // This visit's copy draws the room name its challenges offer.
    ASSERT_TRUE(fb().crr);
    EXPECT_TRUE(fb().crr->room_name_generated.has_value());
}

TEST_F(SocialSignIn, SignedOutTheFriendsPopupOffersTheSignIn) {
    store().set_string("LANGUAGE_DEFINED", "english");
    open_menu();
    engine().run_for(1.3);
    ASSERT_TRUE(tap("guest"));
    ASSERT_TRUE(tap("get_friends"));
    engine().run_for(0.4);
    EXPECT_TRUE(shown("friendlistfacebooklogin"));
    EXPECT_FALSE(shown("frienlistscrollview"));
    ASSERT_TRUE(tap("LoginWithFB"));
    // The button in the popup sends the same login, with the same permissions, as the sign-in from
    // the title.
    EXPECT_EQ(social().pending().back().what, "login public_profile email user_friends");
}

// A sign-in made from the open popup shows the friends there and then, and a
// sign-out while it is open brings the prompt back; the popup is never
// reopened in between.
TEST_F(SocialSignIn, TheOpenFriendsPopupFollowsASignInAndASignOut) {
    store().set_string("LANGUAGE_DEFINED", "english");
    open_menu();
    engine().run_for(1.3);
    ASSERT_TRUE(tap("guest"));
    ASSERT_TRUE(tap("get_friends"));
    engine().run_for(0.4);
    ASSERT_TRUE(tap("LoginWithFB"));
    EXPECT_TRUE(shown("friendlistfacebooklogin")) << "not signed in before the network answers";
    release("login");
    engine().step();
    EXPECT_TRUE(shown(scenes::kFriendsPopup));
    EXPECT_FALSE(shown("friendlistfacebooklogin"));
    EXPECT_TRUE(shown("frienlistscrollview"));
    release("friends");
    engine().step();
    EXPECT_EQ(row_names(), (std::vector<std::string>{"Ben Ortiz", "Chloe Adeyemi", "Dev Patel"}));
    // active_in_hierarchy also takes in the parents, so a row built under a list that stayed
    // hidden would fail here.
    for (const auto& r : rows()) EXPECT_TRUE(r->active_in_hierarchy()) << r->name();
    release_everything();
    // Outlasts the 1.2 s entry wait, so the menu is entered while the popup lies open.
    engine().run_for(1.3);
    ASSERT_TRUE(shown(scenes::kFriendsPopup)) << "the entry into the menu leaves the popup open";
    fb().LogoutFromFB();
    engine().step();
    ASSERT_TRUE(shown(scenes::kFriendsPopup));
    EXPECT_TRUE(shown("friendlistfacebooklogin"));
    EXPECT_FALSE(shown("frienlistscrollview"));
}

// "name" becomes the end of the test's name through the generator below, so it has to be unique
// and free of spaces. "part" both picks the reply that fails and decides which checks run.
struct BadReply {
    const char* name;
    const char* part;
    const char* error;
};

class BadReplies : public SocialSignIn, public ::testing::WithParamInterface<BadReply> {};

TEST_P(BadReplies, ChangeNothing) {
    press_sign_in();
    // A known name lets the test tell a name that was left alone from one that was cleared or
    // replaced.
    store().set_string("ownername", "Guest1234");
    release("login");
    // Comes after the login reply, so the three questions are already pending and the failure
    // meets the reply. Before the login, "friends" would also fit the login's permissions.
    social().fail_next(GetParam().part, GetParam().error);
    release_everything();
    engine().run_for(1.3);
    if (std::string(GetParam().part) == "name") {
        EXPECT_EQ(store().get_string("ownername"), "Guest1234");
        // The wait for the menu begins with a good name, so a failed one leaves the player on the
        // title.
        EXPECT_FALSE(shown(scenes::kMainMenu));
    } else if (std::string(GetParam().part) == "fields=id") {
        EXPECT_EQ(FacebookScript::player_id_info, "");
        // Without an id no picture is asked for and no profile is sent.
        EXPECT_TRUE(uploads().empty());
    } else {
        EXPECT_TRUE(rows().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, BadReplies,
                         ::testing::Values(BadReply{"Name", "name", "(#190) token expired"},
                                           BadReply{"Id", "fields=id", "(#2) service unavailable"},
                                           BadReply{"Friends", "friends", "(#10) permission denied"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SocialSignIn, RepliesWithoutTheirMemberAreSkipped) {
    press_sign_in();
    release("login");
    auto& f = fb();
    // These results go straight into the callbacks, so a shape the scripted network would not
    // produce can be tried. The real replies stay pending and cannot disturb the checks.
    platform::GraphResult no_name;
    no_name.result = {{"nickname", "x"}};
    f.DispName(no_name);
    platform::GraphResult no_data;
    no_data.result = {{"summary", 1}};
    f.FriendCallBack(no_data);
    platform::GraphResult half;
    // Four entries leave one row: the first lacks an id, the second a name, and the fourth repeats
    // id 10.
    half.result = {{"data", {{{"name", "No Id"}}, {{"id", "9"}}, {{"name", "Ok"}, {"id", "10"}}, {{"name", "Ok"}, {"id", "10"}}}}};
    f.FriendCallBack(half);
    EXPECT_EQ(store().get_string("ownername"), "");
    EXPECT_EQ(row_names(), std::vector<std::string>{"Ok"});
}

TEST_F(SocialSignIn, NoPictureIsAskedForWithoutAnId) {
    press_sign_in();
    release("login");
    platform::GraphResult null_id;
    null_id.result = {{"id", "null"}};
    social().fail_next("zzz", "");
    // This is the text "null", not an empty id. Taken as an id, it would give a request for
    // "null/picture".
    FacebookScript::player_id_info = "null";
    fb().start_sequence(fb().getImage());
    engine().run_for(0.1);
    for (const auto& r : social().requests()) EXPECT_EQ(r.find("null/picture"), std::string::npos) << r;
}

// A later visit's copy asks for the own picture; the player leaves that menu
// before the reply. The reply must not reach the destroyed copy (it used to
// call into it and send a profile upload from it).
TEST_F(SocialSignIn, TheOwnPictureArrivingAfterItsMenuHasGoneDoesNothing) {
    press_sign_in();
    release("login");
    release_everything();
    engine().run_for(1.3);
    // Only the difference counts: the first visit has already sent its own upload, and nothing may
    // be added to it.
    const std::size_t sent = uploads().size();
    engine().load_scene(kElsewhere);
    engine().step();
    engine().load_scene(scenes::kMenuScene);
    engine().run_for(0.5);
    // Valid only until the next scene load destroys this copy; after that the test must not touch
    // it.
    FacebookScript& copy = fb();
    ASSERT_FALSE(copy.object().kept_across_loads());
    copy.start_sequence(copy.getImage());
    engine().step();
    ASSERT_EQ(social().pending().back().what, "/1001/picture?type=large") << "the copy's question";
    engine().load_scene(kElsewhere);
    // The order matters: the load has to take effect while the question is still pending. Released
    // earlier, the reply would find its component alive and the test would prove nothing.
    engine().step();
    // The other pictures this visit asked for go the same way.
    release_everything();
    EXPECT_EQ(uploads().size(), sent) << "no upload from a component that is gone";
    EXPECT_TRUE(logged("fb: the own picture came after its menu had gone; not shown or sent again"));
}

TEST_F(SocialSignIn, InvitationsAndTheShare) {
    // Stored before the share is tapped, because the link becomes the last part of the logged
    // message.
    platform::Settings::set("share_link", "https://example.invalid/play");
    press_sign_in();
    release("login");
    release_everything();
    engine().run_for(1.3);
    ASSERT_TRUE(tap("get_friends"));
    engine().run_for(0.4);
    ASSERT_TRUE(tap("Invite"));
    EXPECT_EQ(social().pending().back().what, "apprequest");
    release("apprequest");
    EXPECT_TRUE(logged(R"(fb: invitation sent: {"request":"1","to":[]})"));
    ASSERT_TRUE(tap("FacebookShare"));
    bool shared = false;
    // Looks for one entry that has both the share kind and the whole text, with the title, the
    // description and the link joined by " | ".
    for (const auto& e : platform::EventLog::instance().snapshot())
        if (e.kind == platform::LogKind::share &&
            e.text == "social share: Check it out! | Good programming tutorials lol! | https://example.invalid/play")
            shared = true;
    EXPECT_TRUE(shared);
    // Applies to the next matching request, so the invitation sent before it keeps its success.
    social().fail_next("apprequest", "dialog failed");
    ASSERT_TRUE(tap("Invite"));
    release("apprequest");
    EXPECT_TRUE(logged("fb: invitation failed: dialog failed"));
}

TEST_F(SocialSignIn, TheNetworksScreensStopTheClock) {
    press_sign_in();
    release("login");
    release("name");
    // The network's screens cover the game during the entry's wait: the wait stands still.
    social().cover_game(true);
    // The script's own scale and the engine's have to change together, on covering and on
    // uncovering.
    EXPECT_EQ(FacebookScript::timeScale, 0);
    EXPECT_EQ(engine().time_scale(), 0);
    const double stopped_at = engine().time();
    // Asks for 3 s, well over the 1.2 s wait, yet with a scale of 0 the engine's time does not
    // move at all, so an exact comparison holds.
    engine().run_for(3);
    EXPECT_EQ(engine().time(), stopped_at);
    EXPECT_FALSE(shown(scenes::kMainMenu));
    // Replies still arrive while covered.
    release("fields=id");
    EXPECT_EQ(FacebookScript::player_id_info, "1001");
    social().cover_game(false);
    EXPECT_EQ(FacebookScript::timeScale, 1);
    EXPECT_EQ(engine().time_scale(), 1);
    // Hardly any of the wait had passed before the cover, so nearly all of the 1.2 s is still to
    // come: hidden at 1.15 s, shown at 1.25 s.
    engine().run_for(1.15);
    EXPECT_FALSE(shown(scenes::kMainMenu));
    engine().run_for(0.1);
    EXPECT_TRUE(shown(scenes::kMainMenu));
}

TEST_F(SocialSignIn, TheSignInButtonNeedsTheNetwork) {
    store().set_string("LANGUAGE_DEFINED", "english");
    open_menu();
    engine().run_for(1.3);
    ASSERT_TRUE(tap("guest"));
    auto& settings = any(scenes::kSettingsPopup);
    // Without the network first, so that the row seen in the second round has come from the flag
    // and not from the round before.
    for (bool net : {false, true}) {
        menusetresolution::isNetwrkConnectionActive = net;
        settings.set_active(true);
        engine().step();
        EXPECT_EQ(shown("facebooklogin row"), net);
        // The sign-out button belongs to a signed-in player, so it stays hidden here with or
        // without the network.
        EXPECT_FALSE(shown("LoginLogout"));
        // Closing between the rounds makes the popup open anew, with that round's flag.
        settings.set_active(false);
    }
}

}  // namespace

namespace {

TEST_F(SocialSignIn, ALongFriendListShowsFourRowsAtATime) {
    // The account is changed as a local value and takes effect with set_account, which has to
    // happen before the sign-in asks for the friends. Four more friends, ids 300 to 303, make
    // seven.
    auto account = social().account();
    for (int i = 0; i < 4; ++i) account.friends.push_back({"30" + std::to_string(i), "Friend " + std::to_string(i), ""});
    social().set_account(account);
    press_sign_in();
    release("login");
    release_everything();
    engine().run_for(1.3);
    ASSERT_TRUE(tap("get_friends"));
    engine().run_for(0.4);
    // Rows outside the window still exist and are only inactive, so rows() counts seven while this
    // lists the ones shown.
    auto visible = [&] {
        std::vector<std::string> out;
        for (auto* r : rows())
            if (r->active_in_hierarchy()) out.push_back(r->child(1)->get<platform::Text>()->text);
        return out;
    };
    ASSERT_EQ(rows().size(), 7u);
    EXPECT_EQ(visible(), (std::vector<std::string>{"Ben Ortiz", "Chloe Adeyemi", "Dev Patel", "Friend 0"}));
    EXPECT_FALSE(shown("friends up"));
    // Seven rows with four in view need 7 - 4 = 3 taps to reach the end. The loop stops when the
    // button disappears, and the limit of 5 keeps a button that never hides from looping on.
    for (int i = 0; i < 5; ++i) {
        if (!shown("friends down")) break;
        ASSERT_TRUE(tap("friends down"));
    }
    EXPECT_EQ(visible(), (std::vector<std::string>{"Friend 0", "Friend 1", "Friend 2", "Friend 3"}));
    EXPECT_FALSE(shown("friends down"));
    ASSERT_TRUE(tap("friends up"));
    // One tap moves the window by a single row: the first shown goes from index 3, "Friend 0", to
    // index 2.
    EXPECT_EQ(visible().front(), "Dev Patel");
}

}  // namespace
