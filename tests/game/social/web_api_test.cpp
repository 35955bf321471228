// Every request of the web client as the test web service receives it, the
// completion rule they share, and the leaderboard reply.
#include <optional>
#include <string>

#include "platform/services/http.h"
#include "platform/services/store.h"
#include "game/social/CustomisedDataToTheDb.h"
#include "game/social/web_api.h"
#include "support/web_fixture.h"

namespace {

using namespace testsupport;
namespace web = profile::web;
using web::Request;

// Adds a web client in a scene of its own to the web fixture, plus a second scene to leave for.
class WebApi : public WebTest {
protected:
    // The returned reference belongs to an object of scene 1, so it is valid only while that scene
    // stays loaded. A case that loads scene 2 must not use it afterwards.
    CustomisedDataToTheDb& make_client(platform::Engine& engine) {
        engine.register_scene(1, [](platform::Engine& e) { e.create("leaderboard").add<CustomisedDataToTheDb>(); });
        engine.register_scene(2, [](platform::Engine& e) { e.create("elsewhere"); });
        engine.load_scene_now(1);
        return *engine.find("leaderboard")->get<CustomisedDataToTheDb>();
    }
};

// Builds an array of two-element arrays instead of an object, because an object would lose both
// the order of the fields and a repeated name. As out is an array, the braces append
// ["game_id","2"] as one element.
json pairs(std::initializer_list<std::pair<const char*, std::string>> list) {
    json out = json::array();
    for (const auto& [k, v] : list) out.push_back({k, v});
    return out;
}

TEST_F(WebApi, EveryRequestSendsItsFieldsInOrderToItsPath) {
    // Holds the characters that form encoding has to escape or translate: the two separators, a
    // space, a letter outside ASCII, a plus and a percent sign.
    const std::string name = "A&B=C ü+%";
    platform::Engine engine;
    auto& st = engine.store();
    st.set_string("ownername", name);
    st.set_int("avatarselectedis", 5);
    st.set_int("earned_coins", 3100);
    // Must precede the field building below, since the upload with the social id takes "fb-77"
    // from the signed-in state.
    sign_in("fb-77");
    const std::string id = web::unique_id();
    const std::string fr = "friend-7";
    struct Case {
        Request request;
        const char* path;
        json fields;
    };
    // The store values reappear as text: the avatar 5 as "image" and the coins 3100 as "chips".
    // The lists differ on purpose in order and repetition. The online leaderboard names "filter"
    // and "username" twice, the online win sends "image" twice, and the two wins place "chips" and
    // "image" the other way round. Tidying these lists would change what the test pins.
    const std::vector<Case> cases{
        {Request::leaderboard_vs_computer, "/leaderboard/data",
         pairs({{"game_id", "2"}, {"unique_id", id}, {"filter", "2"}, {"username", name}})},
        {Request::leaderboard_online, "/leaderboard/data",
         pairs({{"game_id", "3"}, {"unique_id", id}, {"filter", "2"}, {"username", name}, {"filter", "2"},
                {"username", name}})},
        {Request::win_vs_computer, "/leaderboard/update",
         pairs({{"game_id", "2"}, {"unique_id", id}, {"username", name}, {"image", "5"}, {"chips", "3100"},
                {"won", "1"}})},
        {Request::win_online, "/leaderboard/update",
         pairs({{"game_id", "3"}, {"unique_id", id}, {"username", name}, {"chips", "3100"}, {"image", "5"},
                {"exp", "1"}, {"won", "1"}, {"image", "5"}})},
        {Request::profile_upload, "/leaderboard/updateusername",
         pairs({{"unique_id", id}, {"username", name}, {"image", "5"}})},
        {Request::profile_upload_with_social_id, "/leaderboard/updateusername",
         pairs({{"unique_id", id}, {"username", name}, {"image", "5"}, {"fb_id", "fb-77"}})},
        {Request::friend_request, "/leaderboard/sendrequest",
         pairs({{"game_id", "2"}, {"unique_id", id}, {"friend_id", fr}})},
        {Request::accept_request, "/leaderboard/confirm",
         pairs({{"game_id", "2"}, {"unique_id", id}, {"friend_id", fr}})},
        {Request::remove_friend, "/leaderboard/remove", pairs({{"game_id", "2"}, {"unique_id", id}, {"friend_id", fr}})},
        {Request::pending_requests, "/leaderboard/pendingrequest", pairs({{"game_id", "2"}, {"unique_id", id}})},
        {Request::friend_list, "/leaderboard/friendlist", pairs({{"game_id", "2"}, {"unique_id", id}})},
        {Request::current_request_poll, "/leaderboard/currentrequest", pairs({{"game_id", "2"}, {"unique_id", id}})},
    };
    // Ties the table to the number of requests, so adding a request without a row here stops the
    // test. It compares counts only and would not notice one request listed twice.
    ASSERT_EQ(cases.size(), static_cast<std::size_t>(web::kRequestCount));
    for (const Case& c : cases) {
        SCOPED_TRACE(web::describe(c.request));
        // Drops what the earlier rows sent, so that exactly one recorded request belongs to this
        // row.
        server_->reset();
        // The friend id is passed for every request, though only the friend request, the
        // acceptance and the removal may send it. The other rows thereby prove that it is left
        // out.
        web::send(c.request, web::fields(c.request, fr));
        ASSERT_TRUE(finish_requests(engine));
        json got = server_->requests();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]["method"], "POST");
        EXPECT_EQ(got[0]["path"], c.path);
        EXPECT_EQ(got[0]["content_type"], "application/x-www-form-urlencoded");
        EXPECT_EQ(got[0]["fields"], c.fields);
        if (c.request == Request::profile_upload) {
            // The field comparison sees decoded text, so the raw body is checked once as well. The
            // space becomes a plus, the real plus becomes %2B, and ü becomes its two UTF-8 bytes.
            // The closing ampersand shows that the name ends there.
            EXPECT_NE(got[0]["body"].get<std::string>().find("username=A%26B%3DC+%C3%BC%2B%25&"), std::string::npos);
        }
    }
}

TEST_F(WebApi, AbsentNameAndSignedOutSocialIdStillSendTheirFields) {
    platform::Engine engine;
    // Signing in and out again leaves a state that once had an id. The "fb-1" must not linger in
    // the upload, whose "fb_id" is expected to be present but empty.
    sign_in("fb-1");
    sign_out();
    const std::string id = web::unique_id();
    // Nothing was put in the store, so the expected name is empty and the avatar is "0". An empty
    // value still keeps its field in the list.
    struct Case {
        Request request;
        json fields;
    };
    for (const Case& c : {Case{Request::leaderboard_vs_computer,
                               pairs({{"game_id", "2"}, {"unique_id", id}, {"filter", "2"}, {"username", ""}})},
                          Case{Request::profile_upload_with_social_id,
                               pairs({{"unique_id", id}, {"username", ""}, {"image", "0"}, {"fb_id", ""}})}}) {
        SCOPED_TRACE(web::describe(c.request));
        server_->reset();
        web::send(c.request, web::fields(c.request));
        ASSERT_TRUE(finish_requests(engine));
        json got = server_->requests();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]["fields"], c.fields);
        const std::string body = got[0]["body"];
        // The empty name is the last field of the leaderboard request and stands before "image" in
        // the upload, hence the two accepted forms.
        EXPECT_TRUE(body.find("username=&") != std::string::npos || body.ends_with("username=")) << body;
    }
}

TEST_F(WebApi, TheDeviceIdIsReadOnFirstUseSoNoRequestSendsItEmpty) {
    // The id is a static member shared by the whole process, so an earlier case may have filled
    // it. Clearing it recreates the state before first use.
    CustomisedDataToTheDb::Uniqueid.clear();
    platform::Engine engine;  // no web client in any scene
    const platform::FormFields f = web::fields(Request::pending_requests);
    // The order is "game_id" and then "unique_id", which is why the checks below read index 1.
    ASSERT_EQ(f.size(), 2u);
    EXPECT_TRUE(platform::Device::is_uuid(f[1].second)) << f[1].second;
    auto& client = make_client(engine);
    // A client created later has to adopt the id already handed out. If it made its own, the
    // request built above and the client would stand for two different devices.
    EXPECT_EQ(CustomisedDataToTheDb::Uniqueid, f[1].second);
    EXPECT_EQ(client.androidIdString, f[1].second);
}

TEST_F(WebApi, CompletionLogsErrorsAndRepliesAndHandsOnlyTheLeaderboardOn) {
    // One way a request can end, with the trace it must leave. The status is the HTTP code to
    // answer with, except that 0 stands for no connection at all.
    struct Case {
        const char* name;
        Request request;
        int status;  // 0: refused
        bool handler_called;
        const char* log;  // a line that must appear, or nullptr for none with "leaderboard:"
    };
    const std::vector<Case> cases{
        {"friend list logs its reply", Request::friend_list, 200, false, "friend list report: {\"status\":\"ok\""},
        {"the poll reads nothing", Request::current_request_poll, 200, false, nullptr},
        {"a leaderboard reply goes to its handler", Request::leaderboard_vs_computer, 200, true, nullptr},
        {"an error status is logged", Request::leaderboard_online, 500, false, "leaderboard query online report failed"},
        {"a refused connection is logged", Request::win_online, 0, false, "online win report failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the process, so the count of one below holds only if each row
        // starts with an empty log.
        platform::EventLog::instance().clear();
        server_->reset();
        // Set in every round, because the setting outlives the engine and a row after a refused
        // one would otherwise still point at the closed port.
        platform::Settings::set("web_base", c.status == 0 ? "http://127.0.0.1:1" : server_->base_url());
        // The scripted error covers the leaderboard path alone, which suits the one row with
        // status 500. The refused row never reaches the server, so its scripted reply plays no
        // part.
        if (c.status != 200) server_->set_reply("/leaderboard/data", c.status, json{{"error", "boom"}});
        platform::Engine engine;
        bool called = false;
        // A handler is passed in every row, so whether it runs is decided by the completion rule
        // and not by the caller. It captures a local by reference, so the requests must finish
        // before this round ends.
        web::send(c.request, web::fields(c.request), {}, [&called](const std::string&) { called = true; });
        ASSERT_TRUE(finish_requests(engine));
        EXPECT_EQ(called, c.handler_called);
        if (c.log) {
            EXPECT_EQ(debug_lines_with(c.log).size(), 1u);
        } else {
            EXPECT_TRUE(debug_lines_with("leaderboard:").empty());
        }
        // Holds for the failed rows too: a request that ended in an error or without a connection
        // no longer keeps the engine busy.
        EXPECT_FALSE(engine.busy());
    }
}

TEST_F(WebApi, AHugeReplyIsLoggedAsAShortPrefix) {
    platform::Engine engine;
    // Each reply is 15 MiB and three are sent, so about 45 MiB pass through the completion.
    server_->set_canned(json{{"path", "/leaderboard/updateusername"}, {"huge", 15 * 1024 * 1024}});
    for (int i = 0; i < 3; ++i) web::send(Request::profile_upload, web::fields(Request::profile_upload));
    ASSERT_TRUE(finish_requests(engine, 20));
    const auto lines = debug_lines_with("profile upload report: ");
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) {
        // The extra 64 bytes leave room for the label in front of the reply, which is 23
        // characters long.
        EXPECT_LE(line.size(), web::kLoggedReplyBytes + 64);
        // The logged part must be the beginning of the reply, so that a reader can still tell what
        // came back.
        EXPECT_NE(line.find("{\"player\""), std::string::npos) << line.substr(0, 200);
    }
    // Bounds the log as a whole, so keeping the full replies anywhere in it would show, even
    // outside the three lines read above.
    EXPECT_LT(platform::EventLog::instance().bytes(), 64u * 1024u) << "the replies stayed in the log";
}

TEST_F(WebApi, AWinReportSurvivesTheUnloadOfItsScene) {
    platform::Engine engine;
    engine.store().set_string("ownername", "Mira");
    auto& client = make_client(engine);
    // Only starts the request; the reply is handled later, while the engine runs.
    client.SentDataVsComputer();
    // The player leaves in the same frame, before any reply can be handled.
    engine.load_scene_now(2);
    // From here the client reference is dead, which is why the checks below read the server and
    // the log only.
    EXPECT_EQ(engine.find("leaderboard"), nullptr);
    ASSERT_TRUE(finish_requests(engine));
    json got = requests_to("/leaderboard/update");
    ASSERT_EQ(got.size(), 1u);
    // Index 2 is the name, after "game_id" and "unique_id". The value proves that the fields were
    // complete before the scene went.
    EXPECT_EQ(got[0]["fields"][2], json::array({"username", "Mira"}));
    // The usual completion line must be absent, as it belongs to an owner that no longer exists.
    // One general line records the end of the request instead.
    EXPECT_TRUE(debug_lines_with("win vs computer report:").empty());
    EXPECT_EQ(debug_lines_with("done after its owner went").size(), 1u);
}

TEST_F(WebApi, TheCurrentRequestPollRunsEvery15SecondsOnlyWithAName) {
    // The nameless round is the control: it runs the same 30.1 s and must send nothing at all.
    for (bool named : {false, true}) {
        SCOPED_TRACE(named ? "with a name" : "without a name");
        server_->reset();
        platform::Engine engine;
        if (named) engine.store().set_string("ownername", "Ann");
        make_client(engine);
        // The first poll is due at 15 s and not at the start, so nothing may have gone out at 14.9
        // s.
        engine.run_for(14.9);
        ASSERT_TRUE(finish_requests(engine));
        EXPECT_EQ(requests_to("/leaderboard/currentrequest").size(), 0u);
        // Brings the clock to 30.1 s, past the polls at 15 s and 30 s, hence two requests with a
        // name.
        engine.run_for(15.2);
        ASSERT_TRUE(finish_requests(engine));
        EXPECT_EQ(requests_to("/leaderboard/currentrequest").size(), named ? 2u : 0u);
    }
}

// ---- the leaderboard reply

json rows(int n) {
    // The rows mix JSON types on purpose: total_won is a number, image is text, and fb_id is text
    // on even rows and null on odd ones. Row 1 is "p1" with 99 wins, image "1" and a null id.
    json out = json::array();
    for (int i = 0; i < n; ++i)
        out.push_back({{"username", "p" + std::to_string(i)}, {"total_won", 100 - i}, {"image", std::to_string(i % 10)},
                       {"fb_id", i % 2 ? json(nullptr) : json("fb" + std::to_string(i))}});
    return out;
}

TEST(LeaderboardReply, ParsesEveryMemberAsText) {
    // For a refused reply the rank and the row count are placeholders that no check reads.
    struct Case {
        const char* name;
        std::string reply;
        bool ok;
        int rank;
        std::size_t rows;
    };
    const json player{{"image", "3"}, {"fb_id", nullptr}, {"total_won", 7}};
    // Takes the rank as JSON so that a row can pass text, a whole number or a fraction through the
    // same builder.
    auto reply = [&](json rank, int n) { return json{{"player", player}, {"rank", rank}, {"board", rows(n)}}.dump(); };
    // A rank counts as text or as a number but must be whole, so "x" and 1.5 refuse the entire
    // reply, as does a missing rank or player. Too many rows are no error: of twelve the first ten
    // stay.
    const std::vector<Case> cases{
        {"rank as text", reply("1", 3), true, 1, 3},
        {"rank as a number", reply(4, 3), true, 4, 3},
        {"no rows", reply(0, 0), true, 0, 0},
        {"ten rows", reply(12, 10), true, 12, 10},
        {"twelve rows keep ten", reply(2, 12), true, 2, 10},
        {"not JSON", "<html>busy</html>", false, 0, 0},
        {"rank x", reply("x", 3), false, 0, 0},
        {"rank 1.5", reply(1.5, 3), false, 0, 0},
        {"rank missing", json{{"player", player}, {"board", rows(3)}}.dump(), false, 0, 0},
        {"no player", json{{"rank", "1"}, {"board", rows(3)}}.dump(), false, 0, 0},
        {"an array", "[1,2]", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = web::parse_leaderboard(c.reply);
        ASSERT_EQ(parsed.has_value(), c.ok);
        // A refused reply holds no value, so the reads below must not be reached.
        if (!c.ok) continue;
        EXPECT_EQ(parsed->rank, c.rank);
        EXPECT_EQ(parsed->rows.size(), c.rows);
        EXPECT_EQ(parsed->image, "3");
        // A JSON null turns into the four letters "null" and not into an empty text; code that
        // looks for an absent social id has to expect that.
        EXPECT_EQ(parsed->fb_id, "null");
        EXPECT_EQ(parsed->total_won, "7");
        // Skips the empty board. Rows 0 and 1 together cover both kinds of fb_id, and row 1 shows
        // the number 100 - 1 turned into "99".
        if (c.rows >= 2) {
            EXPECT_EQ(parsed->rows[0].fb_id, "fb0");
            EXPECT_EQ(parsed->rows[1].fb_id, "null");
            EXPECT_EQ(parsed->rows[1].total_won, "99");
            EXPECT_EQ(parsed->rows[1].image, "1");
        }
    }
}

// An array nested `depth` deep, as text.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(LeaderboardReply, HostileRepliesAreReadSafelyOrRefused) {
    // The defaults describe the plainest accepted reply: image "3", rank 1 and no rows. A row of
    // the table names only what differs, but as the members are positional it must spell out those
    // before it.
    struct Case {
        const char* name;
        std::string reply;
        bool ok;
        std::string image = "3";      // the own line's "image"
        std::size_t rows = 0;
        std::string first_name = {};  // row 0's "username"
        int rank = 1;
    };
    // Pastes JSON text together unchecked, so that malformed, repeated and very deep input can be
    // written at all. The arguments are JSON themselves, so a text needs its own quotes: "\"3\""
    // gives "3" in the reply.
    auto with = [](const std::string& player_image, const std::string& rank, const std::string& board) {
        return R"({"player":{"image":)" + player_image + R"(,"fb_id":null,"total_won":"7"},"rank":)" + rank +
               R"(,"board":)" + board + "}";
    };
    // The reply object and the player object already use two levels. With the 32 levels named in
    // the refusal message, 30 nested arrays reach exactly 32 and pass, while 31 make 33 and are
    // refused.
    const std::size_t deepest = web::kMaxNesting;
    // Damage is treated by its place. A wrong type in a text member reads as empty, and a row that
    // is no object stays as an empty row, so the five odd entries still count five. A bad rank,
    // player or JSON syntax refuses the whole reply. The rank 4294967296 is 2 to the power of 32;
    // cut to 32 bits it would become 0 and pass for the top player.
    const std::vector<Case> cases{
        {"seventy thousand deep in player.image", with(nested(70000), "1", "[]"), false},
        {"seventy thousand deep in a member nobody reads",
         R"({"x":)" + nested(70000) + R"(,"player":{"image":"3"},"rank":1})", false},
        {"as deep as the bound allows", with(nested(deepest - 2), "1", "[]"), true, ""},
        {"one level deeper", with(nested(deepest - 1), "1", "[]"), false},
        {"an array member reads as empty", with("[1,[2]]", "1", "[]"), true, ""},
        {"an object member reads as empty", with(R"({"a":{"b":1}})", "1", "[]"), true, ""},
        {"a row's object member reads as empty",
         with("\"3\"", "1", R"([{"username":{"first":"Ann"},"total_won":"4"}])"), true, "3", 1, ""},
        {"rows that are not objects are empty rows", with("\"3\"", "1", R"([1,"x",[2],null,{"username":"Bo"}])"),
         true, "3", 5, ""},
        {"control characters leave names", with("\"3\"", "1", R"([{"username":"A\u0007B\nC\u001b[2J\u009bD"}])"),
         true, "3", 1, "ABC[2JD"},
        {"line separators leave names", with("\"3\"", "1", R"([{"username":"A\u2028B\u2029C\tD\u007f"}])"), true,
         "3", 1, "ABCD"},
        {"letters of every script stay", with("\"3\"", "1", R"([{"username":"José لودو 骰子 🎲"}])"), true, "3", 1,
         "José لودو 骰子 🎲"},
        {"a very long name keeps its first thousand characters",
         with("\"3\"", "1", R"([{"username":")" + std::string(5000, 'n') + R"("}])"), true, "3", 1,
         std::string(profile::web::kMaxTextCharacters, 'n')},
        {"rank 0 is the top player", with("\"3\"", "0", "[]"), true, "3", 0, "", 0},
        {"rank -1 as a number", with("\"3\"", "-1", "[]"), false},
        {"rank -1 as text", with("\"3\"", "\"-1\"", "[]"), false},
        {"rank as an array", with("\"3\"", "[1]", "[]"), false},
        {"rank true", with("\"3\"", "true", "[]"), false},
        {"rank null", with("\"3\"", "null", "[]"), false},
        {"rank above the int range", with("\"3\"", "4294967296", "[]"), false},
        {"the last of repeated members counts", R"({"player":{"image":"1"},"player":{"image":"5"},"rank":9,"rank":2})",
         true, "5", 0, "", 2},
        {"a player that became an array", R"({"player":{"image":"1"},"player":[],"rank":2})", false},
        {"a scalar is no reply", "42", false},
        {"cut short", with("\"3\"", "1", R"([{"username":"A")"), false},
        {"trailing text", with("\"3\"", "1", "[]") + " x", false},
        {"empty", "", false},
    };
    platform::EventLog::instance().set_echo(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::EventLog::instance().clear();
        const auto parsed = web::parse_leaderboard(c.reply);
        ASSERT_EQ(parsed.has_value(), c.ok);
        if (!c.ok) {
            // Exactly one line for each refusal, counted against the log cleared for this row.
            EXPECT_EQ(debug_lines_with("web: leaderboard reply").size(), 1u);
            continue;
        }
        EXPECT_EQ(parsed->image, c.image);
        EXPECT_EQ(parsed->rank, c.rank);
        ASSERT_EQ(parsed->rows.size(), c.rows);
        // Row 0 exists only on a board that is not empty; the expected name describes that row
        // alone.
        if (c.rows > 0) {
            EXPECT_EQ(parsed->rows[0].username, c.first_name);
        }
    }
    platform::EventLog::instance().set_echo(true);
}

TEST(LeaderboardReply, TheDeepReplysRefusalSaysWhy) {
    platform::EventLog::instance().set_echo(false);
    platform::EventLog::instance().clear();
    // The rank and the outer shape are valid here, so the depth is the only ground for refusal and
    // the message must name it.
    EXPECT_FALSE(web::parse_leaderboard(R"({"player":{"image":)" + nested(70000) + R"(},"rank":0})"));
    EXPECT_EQ(debug_lines_with("web: leaderboard reply nested deeper than 32 levels, ignored").size(), 1u);
    platform::EventLog::instance().set_echo(true);
}

TEST(CleanText, DropsControlsAndSeparatorsAndKeepsAThousandCharacters) {
    // Only the control character itself goes: of the escape sequence the visible "]0;title" stays.
    // U+0085 and U+00A0 share their first byte yet meet different fates, so the decision falls on
    // whole characters. The limit counts characters too: 999 letters and one four-byte die make
    // 1000 characters in 1003 bytes, and the second die is dropped whole. The text with a zero
    // byte needs its explicit length, or it would end at "a".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"Asha K", "Asha K"},
        {std::string("a\0b", 3), "ab"},
        {"\x1b]0;title\x07", "]0;title"},
        {"\xC2\x85next line", "next line"},        // U+0085
        {"\xC2\xA0no-break", "\xC2\xA0no-break"},  // U+00A0 is a letter's space, kept
        {"\xE2\x80\xA8", ""},
        {"\xE2\x80\x8B", "\xE2\x80\x8B"},  // U+200B, not a control
        {std::string(999, 'x') + "\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2", std::string(999, 'x') + "\xF0\x9F\x8E\xB2"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(profile::web::clean_text(in), out) << in;
}

TEST(LeaderboardReply, AvatarTextsOneToEightPickAnAvatar) {
    // The whole text must be one digit from 1 to 8. "12" and "3 " begin with valid digits and
    // still give 0, so a parser that stops at the first foreign character would fail here.
    for (auto [text, want] : std::vector<std::pair<std::string, int>>{
             {"1", 1}, {"8", 8}, {"0", 0}, {"9", 0}, {"", 0}, {"null", 0}, {"12", 0}, {"3 ", 0}})
        EXPECT_EQ(web::avatar_number_of(text), want) << text;
}

TEST_F(WebApi, BoardsFollowTheScriptedRepliesPerBoardAndABadOneChangesNothing) {
    platform::Engine engine;
    engine.store().set_string("ownername", "Me");
    json good{{"player", {{"image", "2"}, {"fb_id", nullptr}, {"total_won", "41"}}}, {"rank", 1}, {"board", rows(3)}};
    // Board 2 is the one against the computer and board 3 the online one, the same numbers the
    // requests send as "game_id".
    server_->set_leaderboard(2, 200, good);
    server_->set_leaderboard(3, 200, std::string("not json"));
    auto& client = make_client(engine);  // its start in scene 1 fetches nothing
    client.showLeaderBoardMainfn();
    ASSERT_TRUE(finish_requests(engine));
    // One call refreshes both boards, so two requests are expected.
    ASSERT_EQ(requests_to("/leaderboard/data").size(), 2u);
    EXPECT_TRUE(client.vs_computer.refreshed);
    // The reply counts ranks from 0 and the shown text counts from 1, so rank 1 reads "2".
    EXPECT_EQ(client.vs_computer.rank_text, "2");
    EXPECT_EQ(client.winvscomputer111, "41");
    EXPECT_EQ(client.vs_computer.names, (std::vector<std::string>{"p0", "p1", "p2"}));
    // The unreadable reply leaves the online board as it was created: not refreshed and with an
    // empty win text.
    EXPECT_FALSE(client.online.refreshed);
    EXPECT_EQ(client.winvsOnline111, "");

    // An HTTP error on the next refresh keeps what the first one showed.
    server_->set_leaderboard(2, 503, json{{"error", "down"}});
    client.showLeaderBoardMainfn();
    ASSERT_TRUE(finish_requests(engine));
    EXPECT_EQ(client.vs_computer.rank_text, "2");
    EXPECT_EQ(client.winvscomputer111, "41");
}

TEST_F(WebApi, TheServiceRanksWinsReportedToIt) {
    platform::Engine engine;
    auto& st = engine.store();
    st.set_string("ownername", "Winner");
    st.set_int("avatarselectedis", 6);
    auto& client = make_client(engine);
    client.SentDataVsComputer();
    client.SentDataVsComputer();
    // The wins must have arrived before the board is asked for; otherwise the reply could predate
    // them.
    ASSERT_TRUE(finish_requests(engine));
    client.showLeaderBoardMainfn();
    ASSERT_TRUE(finish_requests(engine));
    // No reply is scripted here, so the service works out the rank from the two reports. The only
    // player has rank 0, shown as "1".
    EXPECT_EQ(client.vs_computer.rank_text, "1");
    EXPECT_EQ(client.winvscomputer111, "2");
    EXPECT_EQ(client.vs_computer.names, (std::vector<std::string>{"Winner"}));
    EXPECT_EQ(client.vs_computer.images, (std::vector<std::string>{"6"}));
    // A readable reply for a player without online wins shows "0", unlike the empty text that
    // stays after a refused one.
    EXPECT_EQ(client.winvsOnline111, "0");
}

}  // namespace
