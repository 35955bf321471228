// The leaderboard popup as the web service fills it: the own line and ten
// rows of each board, a shorter reply clearing the rows it no longer fills,
// a failed reply changing nothing, the social pictures of the rows, the
// current-request poll, the tabs, and the friend requests' guard.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/scene_fixture.h"
#include "platform/services/device.h"
#include "platform/services/http.h"
#include "platform/core/main_queue.h"
#include "platform/standins/social.h"
#include "game/social/CustomisedDataToTheDb.h"
#include "game/social/LeaderboardScreen.h"
#include "scenes/menu/menu_social.h"
#include "support/web_server.h"

namespace {

using nlohmann::json;

// Every value but the social id is a string, as the board's totals and picture numbers are.
// Without a fourth argument fb_id is JSON null, not an empty string.
json row(const std::string& name, const std::string& won, const std::string& image, json fb = nullptr) {
    return {{"username", name}, {"total_won", won}, {"image", image}, {"fb_id", fb}};
}
// The rank counts from 0: rank 1 is shown as "2" and makes row 1 the player's own. The own picture
// is fixed at "3", so a good reply without a social picture puts avatar_3 in the own line.
json reply(int rank, const std::vector<json>& rows, const std::string& total = "7", json fb = nullptr) {
    return {{"player", {{"image", "3"}, {"fb_id", fb}, {"total_won", total}}}, {"rank", rank}, {"board", rows}};
}

class Leaderboard : public testsupport::WithWebServer<testsupport::AdsFixture> {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        platform::Settings::set("web_base", server_->base_url());
        server_->reset();
        store().set_string("LANGUAGE_DEFINED", "english");
        // The own row shows this stored name instead of the one in the reply, and the
        // current-request poll needs it to run at all.
        store().set_string("ownername", "Me Myself");
    }
    void TearDown() override {
        // Requests still in flight are given their chance to finish before the base fixture takes
        // the scene down.
        settle();
        AdsFixture::TearDown();
    }
    // Frames while requests are in flight (real I/O), then one more.
    void settle() {
        auto& queue = platform::MainQueue::instance();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Both conditions count: a finished request may still have its handler waiting in the
        // queue. After five seconds the loop gives up without failing, so a hung request shows up
        // only in the test's own expectations.
        while ((platform::HttpClient::instance().in_flight() > 0 || !queue.empty()) &&
               std::chrono::steady_clock::now() < deadline) {
            queue.wait_for(0.02);
            engine().step();
        }
        engine().step();
    }
    // Valid only once the menu is open: front() on an empty list is undefined.
    LeaderboardScreen& web() { return *engine().find_components<LeaderboardScreen>().front(); }
    // The web client keeps the totals the lobby's profile popup shows.
    CustomisedDataToTheDb& client() { return *engine().find_components<CustomisedDataToTheDb>().front(); }
    // The lookup goes through any(), which also finds hidden objects, so most tests read the
    // boards without opening the popup.
    std::string text_of(const std::string& name) { return any(name).get<platform::Text>()->text; }
    std::string sprite_of(const std::string& name) { return any(name).get<platform::Image>()->sprite; }
    std::string name_at(int k) { return text_of("vs computer board row " + std::to_string(k) + " name"); }
    std::string won_at(int k) { return text_of("vs computer board row " + std::to_string(k) + " won"); }
    std::string avatar_at(int k) { return sprite_of("vs computer board row " + std::to_string(k) + " avatar"); }
    // The menu's start asks for both boards on the same path, so /leaderboard/data counts 2 after
    // a single opening.
    int requests_to(const std::string& path) {
        int n = 0;
        for (auto& r : server_->requests())
            if (r["path"] == path) ++n;
        return n;
    }
    // The replies for the menu's start must be set before this call, because the boards are
    // fetched while it runs.
    void open() {
        open_menu();
        settle();
    }
};

TEST_F(Leaderboard, ThreeRowsAndRankOne) {
    server_->set_reply("/leaderboard/data", 200, reply(1, {row("Ann", "40", "2"), row("Bob", "31", "9"), row("Cy", "22", "5")}));
    open();
    // Rank 1 makes Bob's row the player's: the name comes from the store and the total "7" from
    // the reply's player part, not Bob's "31". The picture still follows the row's own image "9",
    // not the player's "3".
    EXPECT_EQ(name_at(0), "Ann");
    EXPECT_EQ(won_at(0), "40");
    EXPECT_EQ(avatar_at(0), "avatar_2");
    EXPECT_EQ(name_at(1), "Me Myself") << "the own row shows the stored name";
    EXPECT_EQ(won_at(1), "7");
    EXPECT_EQ(avatar_at(1), "avatar_default") << "9 is no avatar picture";
    EXPECT_EQ(name_at(2), "Cy");
    for (int k = 3; k < 10; ++k) EXPECT_EQ(name_at(k), "") << k;
    EXPECT_EQ(text_of("vs computer board own rank"), "2");
    EXPECT_EQ(text_of("vs computer board own total"), "7");
    EXPECT_EQ(sprite_of("vs computer board own avatar"), "avatar_3");
    EXPECT_EQ(client().winvscomputer111, "7");
}

TEST_F(Leaderboard, RankTwelveOverwritesNoRow) {
    std::vector<json> rows;
    // Twelve rows, P0 to P11, for ten places. Rank 12 lies past them all, so the own name must not
    // replace any row, while the own line still shows 12 + 1 = 13.
    for (int k = 0; k < 12; ++k) rows.push_back(row("P" + std::to_string(k), std::to_string(100 - k), "1"));
    server_->set_reply("/leaderboard/data", 200, reply(12, rows, "3"));
    open();
    EXPECT_EQ(text_of("online board own rank"), "13");
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(text_of("online board row " + std::to_string(k) + " name"), "P" + std::to_string(k));
}

TEST_F(Leaderboard, AShorterReplyClearsTheRowsItNoLongerFills) {
    // Rank 7 is past the rows of both replies, so the own name replaces none of the names checked
    // here.
    server_->set_reply("/leaderboard/data", 200, reply(7, {row("A", "9", "1"), row("B", "8", "2"), row("C", "7", "3"), row("D", "6", "4"), row("E", "5", "5")}));
    open();
    // Row 4 must have been filled first, or finding it empty later would prove nothing.
    ASSERT_EQ(name_at(4), "E");
    server_->set_reply("/leaderboard/data", 200, reply(7, {row("F", "9", "6"), row("G", "8", "7")}));
    // Fetches the boards again within the same menu visit, so what the first reply left on the
    // rows is still there to be cleared.
    web().showLeaderBoardMainfn();
    settle();
    EXPECT_EQ(name_at(0), "F");
    EXPECT_EQ(name_at(1), "G");
    for (int k = 2; k < 5; ++k) {
        EXPECT_EQ(name_at(k), "") << k;
        EXPECT_EQ(won_at(k), "") << k;
        EXPECT_EQ(avatar_at(k), "avatar_default") << k;
    }
}

TEST_F(Leaderboard, AnHttpErrorChangesNothing) {
    // Rank 0 makes the only row the player's own, which gives the failed reply a name, a rank and
    // a total it could wrongly change.
    server_->set_reply("/leaderboard/data", 200, reply(0, {row("Ann", "40", "2")}, "40"));
    open();
    ASSERT_EQ(name_at(0), "Me Myself");
    server_->set_reply("/leaderboard/data", 500, "oops");
    web().showLeaderBoardMainfn();
    settle();
    EXPECT_EQ(name_at(0), "Me Myself");
    EXPECT_EQ(text_of("vs computer board own rank"), "1");
    EXPECT_EQ(client().winvscomputer111, "40");
}

TEST_F(Leaderboard, ThePollRunsEveryFifteenSecondsOnceThereIsAName) {
    open();
    // 270 steps of a sixth of a second make 45 s, room for three polls 15 s apart. Draining after
    // each step lets finished requests be handled along the way.
    for (int i = 0; i < 45 * 6; ++i) {
        engine().run_for(1.0 / 6);
        platform::MainQueue::instance().drain();
    }
    // A little extra time, so that rounding in the 270 added steps cannot leave the third poll
    // just short of its moment.
    engine().run_for(0.05);
    settle();
    EXPECT_EQ(requests_to("/leaderboard/currentrequest"), 3);
}

TEST_F(Leaderboard, NoPollWithoutAName) {
    // Removed before the menu opens, so no name is known at any time; 46 s would otherwise hold
    // three polls.
    store().remove("ownername");
    open();
    engine().run_for(46);
    settle();
    EXPECT_EQ(requests_to("/leaderboard/currentrequest"), 0);
}

TEST_F(Leaderboard, TheTabsSlideBetweenTheBoards) {
    open();
    any(scenes::kLeaderboardPopup).set_active(true);
    engine().step();
    ASSERT_TRUE(tap("showleaderboardVsOnline"));
    // The slide takes time, so the position is read only after it has had 0.2 s to end.
    engine().run_for(0.2);
    EXPECT_FLOAT_EQ(any("leaderboarddata").local_position().x, -1137);
    EXPECT_TRUE(shown("showleaderboardVsOnline highlight"));
    EXPECT_FALSE(shown("showleaderboardVsComputer highlight"));
    ASSERT_TRUE(tap("showleaderboardVsComputer"));
    engine().run_for(0.2);
    EXPECT_FLOAT_EQ(any("leaderboarddata").local_position().x, 0);
    EXPECT_TRUE(shown("showleaderboardVsComputer highlight"));
}

TEST_F(Leaderboard, EachOpeningShowsTheBoardAgainstTheComputer) {
    open();
    platform::GameObject& popup = any(scenes::kLeaderboardPopup);
    popup.set_active(true);
    engine().step();
    ASSERT_TRUE(tap("showleaderboardVsOnline"));
    engine().run_for(0.2);
    ASSERT_FLOAT_EQ(any("leaderboarddata").local_position().x, -1137);
    // Closed while the online board is showing, so the next opening has a moved position and a
    // wrong highlight to put right.
    ASSERT_TRUE(tap("leaderboardclose"));
    ASSERT_FALSE(shown(scenes::kLeaderboardPopup));
    popup.set_active(true);
    engine().step();
    // Checked one frame after opening, with no time for a slide: the board must be back in place
    // at once.
    EXPECT_EQ(any("leaderboarddata").local_position(), (platform::Vec3{0, 0, 0}));
    EXPECT_TRUE(shown("showleaderboardVsComputer highlight"));
    EXPECT_FALSE(shown("showleaderboardVsOnline highlight"));
}

TEST_F(Leaderboard, ADeeplyNestedReplyAtTheMenusStartChangesNothing) {
    // 140 KB of brackets in the own line's picture, on both boards.
    server_->set_canned(json{{"path", "/leaderboard/data"}, {"deep", 70000}});
    open();
    // Both requests must really have gone out; otherwise the untouched "-" and default pictures
    // below would pass without any reply being refused.
    ASSERT_EQ(requests_to("/leaderboard/data"), 2);
    EXPECT_EQ(count_logged("web: leaderboard reply nested deeper than 32 levels, ignored"), 2);
    for (const char* board : {"vs computer board", "online board"}) {
        EXPECT_EQ(text_of(std::string(board) + " own rank"), "-") << board;
        EXPECT_EQ(text_of(std::string(board) + " own total"), "-") << board;
        EXPECT_EQ(sprite_of(std::string(board) + " own avatar"), "avatar_default") << board;
    }
    EXPECT_EQ(client().winvscomputer111, "");
    // The menu goes on: the next good reply shows.
    server_->set_reply("/leaderboard/data", 200, reply(0, {row("Ann", "40", "2")}, "40"));
    web().showLeaderBoardMainfn();
    settle();
    EXPECT_EQ(text_of("vs computer board own rank"), "1");
    EXPECT_EQ(name_at(0), "Me Myself");
}

TEST_F(Leaderboard, AHugeReplyShowsItsFirstTenRows) {
    server_->set_canned(json{{"path", "/leaderboard/data"}, {"huge", 15 * 1024 * 1024}});
    open();
    ASSERT_EQ(requests_to("/leaderboard/data"), 2);
    // The canned reply ranks the player 3, hence "4" here and the own name in row 3.
    EXPECT_EQ(text_of("vs computer board own rank"), "4");
    for (int k = 0; k < 10; ++k) {
        if (k == 3) continue;  // the own row
        EXPECT_EQ(name_at(k), "p" + std::to_string(k)) << k;
        // The pictures run from 1 to 8 and start over: row 7 has avatar_8, row 8 avatar_1.
        EXPECT_EQ(avatar_at(k), "avatar_" + std::to_string(k % 8 + 1)) << k;
    }
    EXPECT_EQ(name_at(3), "Me Myself");
}

TEST_F(Leaderboard, NamesWithControlCharactersShowCleaned) {
    server_->set_reply("/leaderboard/data", 200,
                       reply(12, {row("Ann\nBell\u0007", "4\t0", "2"), row("\u001b[31mRed", "31", "3")}));
    open();
    // Control characters are dropped, not replaced by spaces. Of the escape sequence only the
    // escape character itself goes; the printable "[31m" after it stays.
    EXPECT_EQ(name_at(0), "AnnBell");
    EXPECT_EQ(won_at(0), "40");
    EXPECT_EQ(name_at(1), "[31mRed");
}

// The rows' names come from the service: an Arabic name reads joined and
// from the right in any language, the own row's too.
TEST_F(Leaderboard, ArabicNamesReadJoinedFromTheRightInEveryLanguage) {
    store().set_string("ownername", "\u0639\u0644\u064A");
    server_->set_reply("/leaderboard/data", 200,
                       reply(1, {row("\u0633\u0644\u0627\u0645", "40", "2"), row("Bob", "31", "9")}));
    open();
    for (const char* language : {"english", "arabic"}) {
        SCOPED_TRACE(language);
        // The language is changed in the store with the menu open, so the boards are fetched again
        // to have the names written under it.
        store().set_string("LANGUAGE_DEFINED", language);
        web().showLeaderBoardMainfn();
        settle();
        // Four letters become three shapes in reverse order, because lam and alef join into one.
        EXPECT_EQ(name_at(0), "\uFEE1\uFEFC\uFEB3");
        EXPECT_EQ(name_at(1), "\uFEF2\uFEE0\uFECB") << "the own row";
    }
}

TEST_F(Leaderboard, ANegativeRankChangesNothing) {
    server_->set_reply("/leaderboard/data", 200, reply(2, {row("Ann", "40", "2")}, "40"));
    open();
    ASSERT_EQ(text_of("vs computer board own rank"), "3");
    // The whole reply is refused, not just its rank: neither the name "Zed" nor the total "1" may
    // get through.
    server_->set_reply("/leaderboard/data", 200, reply(-1, {row("Zed", "1", "1")}, "1"));
    web().showLeaderBoardMainfn();
    settle();
    EXPECT_EQ(text_of("vs computer board own rank"), "3");
    EXPECT_EQ(name_at(0), "Ann");
    EXPECT_EQ(client().winvscomputer111, "40");
}

TEST_F(Leaderboard, SocialPicturesArriveRowByRowAndStaleOnesAreIgnored) {
    auto& social = platform::Social::instance();
    social.set_scripted(true);
    social.set_picture("fb-ann", "avatar_8");
    social.set_picture("fb-cy", "avatar_6");
    social.set_picture("fb-dan", "avatar_4");
    social.set_picture("fb-me", "avatar_7");
    store().set_int("fbImgLocalSave", 1);
    menusetresolution::isfirstplay = 1;  // the menu start keeps the flag
    // Rank 5 keeps the own row clear of the three rows checked. Bob's id is the text "null", not
    // JSON null; it must count as no id, so no picture is asked for and his numbered one stays.
    server_->set_reply("/leaderboard/data", 200, reply(5, {row("Ann", "40", "2", "fb-ann"), row("Bob", "31", "3", "null"), row("Cy", "22", "5", "fb-cy")}, "7", "fb-me"));
    open();
    engine().run_for(0.05);
    for (const auto& p : social.pending()) EXPECT_EQ(p.what.find("null"), std::string::npos) << p.what;
    EXPECT_EQ(avatar_at(1), "avatar_3");
    // A second refresh puts someone else in row 0 before the first picture came.
    server_->set_reply("/leaderboard/data", 200, reply(5, {row("Dan", "50", "1", "fb-dan"), row("Bob", "31", "3", "null")}, "7", "fb-me"));
    web().showLeaderBoardMainfn();
    settle();
    engine().run_for(0.05);
    // Answers held back since the first reply arrive together with the new ones: Ann's for row 0,
    // which is now Dan's, and Cy's for row 2, which is now empty.
    social.release_all();
    engine().step();
    EXPECT_EQ(name_at(0), "Dan");
    EXPECT_EQ(avatar_at(0), "avatar_4") << "row 0's own picture, not Ann's";
    EXPECT_EQ(avatar_at(2), "avatar_default") << "a cleared row takes no late picture";
    EXPECT_EQ(sprite_of("vs computer board own avatar"), "avatar_7");
}

// The player's own id is known only at run time, so "own" stands in for it until the test body
// swaps it.
struct Guarded {
    const char* name;
    const char* friend_id;  // "own": the player's own id
};

// Leaderboard is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class FriendRequests : public Leaderboard, public ::testing::WithParamInterface<Guarded> {};

TEST_P(FriendRequests, NeedAnotherPlayersId) {
    open();
    std::string id = GetParam().friend_id;
    if (id == "own") id = platform::Device::instance().unique_id();
    // All three calls below take their target from this one field.
    client().friendUniqueId = id;
    client().SentRequest();
    client().AcceptButttonFn();
    client().RemoveFriend();
    settle();
    const int sent = requests_to("/leaderboard/sendrequest") + requests_to("/leaderboard/confirm") +
                     requests_to("/leaderboard/remove");
    // Another player's id lets one request through for each of the three calls; an empty id or the
    // player's own lets none through.
    EXPECT_EQ(sent, id == "someone-else" ? 3 : 0);
}

// The last argument names each case after its name field, which therefore has to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ids, FriendRequests,
                         ::testing::Values(Guarded{"Empty", ""}, Guarded{"Own", "own"},
                                           Guarded{"Another", "someone-else"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
