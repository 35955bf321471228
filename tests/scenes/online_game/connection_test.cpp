// Scene 2's connection to the game server: the start-up with the socket,
// the room decided from the lobby's keys, the public join, the watchdog,
// pause and focus, and the ways back to the lobby, driven through the real
// scene with events handed to `ludoserver::receive` as the socket's drain
// hands them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/board/PawnMove.h"
#include "game/board/movement.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "game/menu/menusetresolution.h"
#include "game/social/FacebookScript.h"
#include "platform/services/device.h"
#include "support/game_fixture.h"
#include "support/web_server.h"

namespace {

using testsupport::OnlineTable;
using testsupport::OnlineTableOptions;
using board::Seat;

// Deadlines are checked from both sides in frames: a test runs to two frames before one, sees
// nothing, then runs three more and lands one frame past it.
constexpr double kFrame = 1.0 / 60;

// What the lobby stored for the table.
OnlineTableOptions room(int stake, int size, int selected, std::map<std::string, int> keys = {}) {
    // The first three arguments are all plain ints, so swapping stake and size still compiles.
    // `keys` adds further integer keys, such as play_with_friends.
    OnlineTableOptions o;
    o.stake = stake;
    o.size = size;
    o.selected = selected;
    o.keys = std::move(keys);
    return o;
}

OnlineTableOptions with_probe(std::string url) {
    OnlineTableOptions o;
    o.probe_url = std::move(url);
    return o;
}

// Counts log entries of whatever kind that contain the text, not occurrences within an entry. The
// log is one instance for the whole process, so a case that counts over several tables clears it
// before each.
int count_log(const std::string& text) {
    int n = 0;
    for (auto& e : platform::EventLog::instance().snapshot())
        if (e.text.find(text) != std::string::npos) ++n;
    return n;
}

// Events handed to the socket, by its log (which outlives the scene that sent them).
int emitted(const std::string& event) {
    // Matching at position 0 makes this a prefix test, and the space after the name keeps "Player"
    // from counting "PlayerLefted". An empty name matches each "out " entry, whatever its event.
    int n = 0;
    for (auto& e : platform::EventLog::instance().snapshot())
        if (e.kind == platform::LogKind::socket && e.text.rfind(event.empty() ? "out " : "out " + event + " ", 0) == 0)
            ++n;
    return n;
}

// The prefix is anchored at the start of the entry, so a socket message that merely mentions a
// close is not counted.
int closes() {
    int n = 0;
    for (auto& e : platform::EventLog::instance().snapshot())
        if (e.kind == platform::LogKind::socket && e.text.rfind("close ", 0) == 0) ++n;
    return n;
}

// Holds at most one table at a time, beside a web server shared by the whole suite. Much of what
// the scene reads lives in statics that outlive it, so they are put back on both sides of each
// case.
class Connection : public ::testing::Test {
protected:
    static void SetUpTestSuite() { web_ = std::make_unique<testsupport::WebServer>(); }
    static void TearDownTestSuite() { web_.reset(); }
    // These statics must be cleared before a table is built, because the scene may read them while
    // it starts.
    void SetUp() override {
        menusetresolution::isPlayerSelectedPrivateRoom = 0;
        FacebookScript::player_id_info.clear();
    }
    // The table is destroyed first, so nothing that happens during its destruction can overwrite
    // the values reset after it.
    void TearDown() override {
        table_.reset();
        menusetresolution::isPlayerSelectedPrivateRoom = 0;
        FacebookScript::player_id_info.clear();
        ludoserver::isDiceInteractable = 0;
        ludoserver::isDiceNumSix = false;
    }
    // A table whose network probe answers, so only what a case does makes it leave.
    OnlineTable& open(OnlineTableOptions o = {}, std::function<void(platform::Store&)> before_load = {}) {
        // Fills in the address only when the case gave none, so a case that brings its own probe
        // keeps it. A case that wants the probe to have no address at all must call open_as_is.
        if (o.probe_url.empty()) o.probe_url = web_->probe_url();
        return open_as_is(std::move(o), std::move(before_load));
    }
    // Destroys the old table before building the next. Assigning the new one directly would
    // construct it while the old scene still lived, and both would share the same statics.
    // References returned earlier dangle from here on.
    OnlineTable& open_as_is(OnlineTableOptions o, std::function<void(platform::Store&)> before_load = {}) {
        table_.reset();
        table_ = std::make_unique<OnlineTable>(std::move(o), std::move(before_load));
        return *table_;
    }
    // Counted once the lobby's load has started behind the overlay.
    static int lobby_loads() { return count_log("load____________time"); }

    // Created once for the suite and released after its last test.
    static std::unique_ptr<testsupport::WebServer> web_;
    std::unique_ptr<OnlineTable> table_;
};

std::unique_ptr<testsupport::WebServer> Connection::web_;

// ---------------------------------------------------------------- start-up

TEST_F(Connection, TheStartUpOpensTheChosenServerAndResetsTheTable) {
    // Both flags start out wrong, so the checks below can pass only if the start-up resets them.
    ludoserver::isDiceInteractable = 1;
    ludoserver::isDiceNumSix = true;
    // Runs on the store before the scene loads. Two colours and isonline are put at 0 so that the
    // 1s expected later must have been written by the start-up.
    OnlineTable& t = open(room(2500, 4, 3), [](platform::Store& st) {
        st.set_int("yellow_is_present", 0);
        st.set_int("blue_is_present", 0);
        st.set_int("isonline", 0);
    });
    ASSERT_NE(t.ld, nullptr);
    ASSERT_NE(t.socket, nullptr);
    EXPECT_EQ(t.ld->socket.get(), t.socket);
    EXPECT_EQ(t.ld->room(), ludoserver::Room::public_room);
    // The stake times the seats: 2500 x 4 = 10000, kept as text.
    EXPECT_EQ(t.socket->betmount, "10000");
    EXPECT_EQ(t.socket->address(), t.socket->url3_2500_4p);
    EXPECT_TRUE(t.socket->connected);
    EXPECT_FALSE(t.socket->ConnectionState);
    EXPECT_EQ(t.store().get_int("isonline"), 1);
    for (const char* colour : {"red", "green", "yellow", "blue"})
        EXPECT_EQ(t.store().get_int(std::string(colour) + "_is_present"), 1) << colour;
    EXPECT_EQ(ludoserver::isDiceInteractable, 0);
    EXPECT_FALSE(ludoserver::isDiceNumSix);
    EXPECT_FALSE(t.ld->isGameStarted);
    EXPECT_TRUE(t.active("connecting"));
    for (const char* hidden : {"reconnecting", "netWrkIssuePopup", "colorAlreadyPresentPopup"})
        EXPECT_FALSE(t.active(hidden)) << hidden;
    // Every one of the 28 events reaches the controller through the socket.
    for (const std::string& name : ludoserver::incoming_events()) {
        // A count of 1 shows both that the event has a handler and that it was not registered
        // twice. The loop stands last because these events, the colour refusal among them, change
        // the scene.
        t.socket->receive_event(name, "{}");
        EXPECT_EQ(t.socket->handled(name), 1) << name;
    }
    EXPECT_EQ(ludoserver::incoming_events().size(), 28u);
}

TEST_F(Connection, TheConnectionsNoticeAndPopupsAreDrawnOverTheTable) {
    OnlineTable& t = open(room(500, 2, 1));
    ASSERT_TRUE(t.active("connecting"));
    platform::GameObject* table = t.engine.find_any("onlineplayersearchpanel");
    ASSERT_NE(table, nullptr);
    // The order of drawing means something only while the panel is really visible, so this is
    // required before the comparison.
    ASSERT_TRUE(table->active_in_hierarchy()) << "the search panel shows while connecting";
    for (const char* name : {"connecting", "reconnecting", "netWrkIssuePopup", "colorAlreadyPresentPopup"}) {
        SCOPED_TRACE(name);
        platform::GameObject* o = t.engine.find_any(name);
        ASSERT_NE(o, nullptr);
        // Sibling indices can be compared only between children of the same parent, so a popup
        // moved elsewhere fails here rather than passing by chance.
        ASSERT_EQ(o->parent(), table->parent());
        EXPECT_GT(o->sibling_index(), table->sibling_index()) << "drawn after the table's search panel";
    }
}

TEST_F(Connection, ConnectedTwiceSendsTheJoinOnceAndHidesConnecting) {
    OnlineTable& t = open(room(500, 2, 4));
    t.receive("connected");
    EXPECT_FALSE(t.active("connecting"));
    // The first event has already hidden the notice. Showing it again by hand gives the second
    // event something to hide, which separates that step from the join, which must not be
    // repeated.
    t.ld->connecting->set_active(true);
    t.receive("connected", R"({"socketid":"x"})");
    EXPECT_FALSE(t.active("connecting")) << "hidden again";
    ASSERT_EQ(t.sent_events(), std::vector<std::string>{"joinrequest"});
    const std::string id = platform::Device::instance().unique_id();
    // The comparison is on the whole text, so the order of the fields and the quotes around the
    // numbers are fixed too. Seat 4 goes out as colour "3", because the sent code counts from 0.
    EXPECT_EQ(t.ld->sent[0].payload,
              R"({"avatarid":"3","name":"Guest1234","uniquedId":")" + id + R"(","color":"3","fbImg_id":""})");
    ASSERT_EQ(t.socket->sent_records().size(), 1u);
    EXPECT_EQ(t.socket->sent_records()[0].payload, t.ld->sent[0].payload) << "the same text goes out";
    EXPECT_TRUE(t.ld->dontresetconnection);
}

TEST_F(Connection, TheJoinCarriesTheOwnSocialIdOnlyOnceThePictureIsCached) {
    for (int cached : {0, 1}) {
        OnlineTable& t = open(room(500, 2, 1, {{"fbImgLocalSave", cached}}));
        // The id is present in both rounds, so the cached flag alone decides whether it goes out.
        FacebookScript::player_id_info = "fb-77";
        t.receive("connected");
        ASSERT_EQ(t.ld->sent.size(), 1u);
        EXPECT_EQ(t.ld->sent[0].field("fbImg_id"), cached ? "fb-77" : "") << cached;
    }
}

// The room size alone decides public or private: what an earlier visit of
// the menu left behind does not turn a public room private.
TEST_F(Connection, RoomsOfTwoAndFourSendThePublicJoinWhateverStaleFlagsSay) {
    for (int size : {2, 4}) {
        for (int friends : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(size) + " players, play_with_friends " + std::to_string(friends));
            // Set again in each of the six rounds, so a stale private choice is in place whenever
            // a table opens.
            menusetresolution::isPlayerSelectedPrivateRoom = 1;
            OnlineTable& t = open(room(500, size, 2, {{"play_with_friends", friends}}));
            EXPECT_EQ(t.ld->room(), ludoserver::Room::public_room);
            t.receive("connected");
            ASSERT_EQ(t.sent_events(), std::vector<std::string>{"joinrequest"});
            EXPECT_FALSE(t.ld->sent[0].has("Pvtroomid"));
            // The selected seat is 2 and the code counts from 0, hence "1".
            EXPECT_EQ(t.ld->sent[0].field("color"), "1");
            EXPECT_EQ(t.ld->is_private_room, friends) << "still copied for the private room's screens";
        }
    }
}

TEST_F(Connection, AFriendsRoomTakesItsRoleAndSendsNoPublicJoin) {
    // Pairs the stored play_with_friends value with the room kind it leads to and the single
    // request sent on connecting.
    struct Case {
        int role;
        ludoserver::Room room;
        const char* request;
    };
    for (const Case& c : {Case{1, ludoserver::Room::friends_creator, "createdRoomid"},
                          Case{2, ludoserver::Room::friends_joiner, "CheckRoomExists"}}) {
        SCOPED_TRACE(c.role);
        platform::EventLog::instance().clear();
        OnlineTable& t = open(room(1000, 5, 1, {{"play_with_friends", c.role}}));
        EXPECT_EQ(t.ld->room(), c.room);
        EXPECT_EQ(t.socket->address(), t.socket->url2_1000_private);
        // The stored size is 5, which marks a friends room, yet the amount is worked out for four
        // seats: 1000 x 4 = 4000, not 5000.
        EXPECT_EQ(t.socket->betmount, "4000");
        t.receive("connected");
        ASSERT_EQ(t.ld->sent.size(), 1u) << "the private request alone";
        EXPECT_EQ(t.ld->sent[0].event, c.request);
    }
}

// A room no server serves, or a friends room without a role, or a public
// room without a colour opens nothing: the network popup, then the lobby.
TEST_F(Connection, ARoomOutsideTheTableOpensNoConnectionAndGoesBack) {
    struct Case {
        const char* what;
        // Size comes before stake here, while room() takes the stake first. The call in the loop
        // swaps them, so new rows must follow this order.
        int size, stake, selected;
        int friends;
    };
    const Case cases[] = {
        {"three players", 3, 500, 1, 0},       {"a stake of 750", 2, 750, 1, 0},
        {"no stake", 4, 0, 1, 0},              {"no size", 0, 500, 1, 0},
        {"a friends room, no role", 5, 500, 1, 0}, {"a friends room, role 3", 5, 500, 1, 3},
        {"a public room, no colour", 2, 500, 0, 0}, {"a public room, colour 5", 4, 500, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counts of lobby loads and sent events below read the whole log, so without this each
        // row would inherit those of the rows before it.
        platform::EventLog::instance().clear();
        OnlineTable& t = open(room(c.stake, c.size, c.selected, {{"play_with_friends", c.friends}}));
        EXPECT_EQ(t.ld->room(), ludoserver::Room::refused);
        EXPECT_FALSE(t.socket->connected);
        EXPECT_EQ(t.socket->address(), t.socket->fbUrl) << "no socket was made";
        EXPECT_TRUE(t.socket->betmount.empty());
        EXPECT_TRUE(t.active("netWrkIssuePopup"));
        EXPECT_FALSE(t.active("connecting"));
        // A late "connected" must not bring a refused room back to life. The count of sent events
        // at the end of the round proves that no join followed.
        t.receive("connected");
        t.run(ludoserver::kNetworkPopupSeconds - 2 * kFrame);
        EXPECT_FALSE(t.in_lobby());
        t.run(3 * kFrame);
        EXPECT_TRUE(t.in_lobby());
        // Once the lobby has replaced the scene, `ld` reads as null. The remaining checks
        // therefore go through the store and the log, which outlast it.
        EXPECT_TRUE(t.ld == nullptr);
        EXPECT_EQ(t.store().get_int("earned_coins"), 2500);
        EXPECT_EQ(lobby_loads(), 1);
        EXPECT_EQ(emitted(""), 0) << "nothing was sent";
    }
}

// ---------------------------------------------------------------- numbers sent

TEST_F(Connection, EverySentColourIsTheOwnSeatCodeAndTheRoomNameIsEmptyUntilKnown) {
    // The last two rows stand for a missing key and an out-of-range one. Both are expected to go
    // out as "0", the same code as seat 1.
    struct Case {
        int selected;  // -1: removed after the start
        const char* color;
    };
    for (const Case& c : {Case{1, "0"}, Case{2, "1"}, Case{3, "2"}, Case{4, "3"}, Case{-1, "0"}, Case{9, "0"}}) {
        SCOPED_TRACE(c.selected);
        // A public room without a colour from 1 to 4 is refused at the start, so the two odd rows
        // open with seat 1 and damage the key only afterwards.
        OnlineTable& t = open(room(500, 2, c.selected < 1 || c.selected > 4 ? 1 : c.selected));
        if (c.selected == -1) t.store().remove("selected");
        if (c.selected == 9) t.store().set_int("selected", 9);
        t.ld->diceclick(4);
        t.ld->CoinMove(2, 0, 0);
        t.ld->isDiceClickedMe = true;
        t.ld->CoinCutting(0, 3);
        // Comes last because it ends the visit. It only begins the leaving: no frame is run
        // afterwards, so the controller and its list of sent events can still be read below.
        t.ld->leave_room();
        ASSERT_EQ(t.sent_events(),
                  (std::vector<std::string>{"shuffledicetrigger", "moving_coin", "crossing", "PlayerLefted"}));
        for (const auto& s : t.ld->sent) {
            EXPECT_EQ(s.field("color"), c.color) << s.event;
            EXPECT_TRUE(s.has("roomName")) << s.event;
            EXPECT_EQ(s.field("roomName"), "") << s.event;
        }
        EXPECT_EQ(t.ld->sent.back().payload, std::string(R"({"roomName":"","color":")") + c.color + R"("})");
    }
}

// ---------------------------------------------------------------- pause and focus

TEST_F(Connection, PausingInTheWaitingRoomLeavesAtOnce) {
    OnlineTable& t = open();
    t.receive("connected");
    // A pause before the game starts leaves immediately, whereas merely losing the focus at that
    // stage does nothing, as the 30 second row of the next test shows.
    t.engine.application_pause(true);
    EXPECT_EQ(t.sent_events(), (std::vector<std::string>{"joinrequest", "PlayerLefted"}));
    EXPECT_FALSE(t.socket->connected);
    EXPECT_TRUE(t.active("netWrkIssuePopup"));
    t.run(ludoserver::kNetworkPopupSeconds + kFrame);
    EXPECT_TRUE(t.in_lobby());
}

TEST_F(Connection, FocusLostTwentySecondsStaysAndLongerLeaves) {
    // The rows at 20.0 and 20.1 seconds fix the limit as inclusive: exactly twenty seconds away
    // still stays. The resume is sent before the leave even when the absence was too long, so the
    // order in `sent` matters.
    struct Case {
        double away;
        bool game_started;
        bool stopped_clock;  // the game clock stopped meanwhile
        bool leaves;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {20.0, true, false, false, {"PlayerPaused", "PlayerResumed"}},
        {20.1, true, false, true, {"PlayerPaused", "PlayerResumed", "PlayerLefted"}},
        {20.1, true, true, true, {"PlayerPaused", "PlayerResumed", "PlayerLefted"}},
        {5, true, false, false, {"PlayerPaused", "PlayerResumed"}},
        {30, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.away) + (c.game_started ? " s, in a game" : " s, before the start") +
                     (c.stopped_clock ? ", the game clock stopped" : ""));
        OnlineTable& t = open();
        t.ld->isGameStarted = c.game_started;
        t.ld->roomid = "room7";
        t.run(kFrame);
        t.engine.application_focus(false);
        if (c.game_started) {
            // In a started game `t` is non-zero while the focus is away, and it must be 0 again
            // after the return.
            EXPECT_NE(t.ld->t, 0);
        }
        // With the time scale at 0 the game clock stands still, so the absence has to be measured
        // by a clock that the scale does not affect. Otherwise 20.1 seconds away would count as
        // none.
        if (c.stopped_clock) t.engine.set_time_scale(0);
        t.run(c.away);
        // Put back before the focus returns, so that the popup's wait further down runs at normal
        // speed.
        t.engine.set_time_scale(1);
        t.engine.application_focus(true);
        EXPECT_EQ(t.sent_events(), c.sent);
        EXPECT_EQ(t.ld->t, 0);
        for (const auto& s : t.ld->sent) EXPECT_EQ(s.payload, R"({"roomName":"room7","color":"0"})") << s.event;
        EXPECT_EQ(t.ld->leaving(), c.leaves);
        EXPECT_EQ(t.active("netWrkIssuePopup"), c.leaves);
        // The same wait runs for every row: a leaving table must have reached the lobby by then,
        // and a staying one must still be in its scene.
        t.run(ludoserver::kNetworkPopupSeconds + kFrame);
        EXPECT_EQ(t.in_lobby(), c.leaves);
    }
}

// ---------------------------------------------------------------- the watchdog

TEST_F(Connection, WithoutNetworkTheFirstWatchdogTickLeaves) {
    OnlineTable& t = open_as_is({});  // the probe reports "not connected" at once
    t.receive("connected");
    // Stops two frames short of the first tick, which shows that the failed probe alone does not
    // leave; the watchdog acts on it.
    t.run(ludoserver::kWatchdogFirst - 2 * kFrame);
    EXPECT_FALSE(t.active("netWrkIssuePopup"));
    t.run(3 * kFrame);
    EXPECT_TRUE(t.active("netWrkIssuePopup"));
    EXPECT_EQ(t.sent_events(), (std::vector<std::string>{"joinrequest", "PlayerLefted"}));
    EXPECT_FALSE(t.socket->connected);
    // No extra frame is needed here. The runs above ended one frame after the tick that opened the
    // popup, so this ends one frame after the popup's time is up.
    t.run(ludoserver::kNetworkPopupSeconds);
    EXPECT_TRUE(t.in_lobby());
    EXPECT_EQ(t.store().get_int("earned_coins"), 2500);
}

TEST_F(Connection, NoServerAtAllShowsTheNetworkPopupThenTheLobby) {
    // The game server's port and the probe's both point where nothing listens.
    OnlineTable& t =
        open_as_is(with_probe("http://127.0.0.1:" + std::to_string(testsupport::free_port()) + "/probe"));
    EXPECT_TRUE(t.active("connecting")) << "until a server answers";
    // The popup is gone once the lobby has loaded, so a sighting is remembered rather than checked
    // at the end.
    bool popup_seen = false;
    // The probe makes a real network attempt whose duration is not counted in frames. The loop
    // therefore follows the wall clock, with twenty seconds as the bound that keeps a hang from
    // blocking the suite.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!t.in_lobby() && std::chrono::steady_clock::now() < give_up) {
        t.engine.step();
        popup_seen = popup_seen || t.active("netWrkIssuePopup");
        // Gives the network attempt real time to finish instead of spinning through frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(popup_seen);
    EXPECT_TRUE(t.in_lobby());
    EXPECT_EQ(t.store().get_int("earned_coins"), 2500) << "coins change only by the rules";
    EXPECT_EQ(count_log("ChkInternetConnection: the network probe failed"), 1);
}

TEST_F(Connection, ASocketStillNotConnectedTwoSecondsLaterLeaves) {
    for (bool back_in_time : {true, false}) {
        SCOPED_TRACE(back_in_time ? "connected again within 2 s" : "still not connected");
        OnlineTable& t = open();
        t.run(0.5);
        t.socket->connected = false;
        t.run(0.5 + kFrame);  // the first tick sees it
        // Ends about 0.1 seconds before the second look, and the run of 0.2 seconds further down
        // ends about 0.1 seconds after it. A socket that is back just before that look is enough
        // to stay.
        t.run(ludoserver::kSocketSecondLook - 0.1);
        if (back_in_time) t.socket->connected = true;
        EXPECT_FALSE(t.ld->leaving());
        t.run(0.2);
        EXPECT_EQ(t.ld->leaving(), !back_in_time);
        EXPECT_EQ(t.active("netWrkIssuePopup"), !back_in_time);
    }
}

TEST_F(Connection, ThePlayerLeftAloneWinsAtTheNextTickOnce) {
    OnlineTable& t = open(room(500, 4, 1));
    t.ld->isGameStarted = true;
    // Hiding a seat's first pawn is enough for the watchdog to count that colour as gone; the
    // other three pawns are left alone.
    auto hide = [&](Seat s) { t.ld->m->pawn(s, 1)->object().set_active(false); };
    hide(Seat::yellow);
    hide(Seat::blue);
    t.run(ludoserver::kWatchdogFirst + kFrame);
    EXPECT_EQ(count_log("MyPlayerWin: no win"), 0) << "two colours still at the table";
    hide(Seat::green);
    // The previous run ended one frame after the first tick, so this one ends one frame before the
    // second. Green's disappearance must go unnoticed until that tick.
    t.run(ludoserver::kWatchdogRate - 2 * kFrame);
    EXPECT_EQ(count_log("MyPlayerWin: no win"), 0);
    t.run(3 * kFrame);
    EXPECT_EQ(count_log("MyPlayerWin: no win"), 1);
    // Three more ticks find the player still alone, and the log entry must not be repeated.
    t.run(ludoserver::kWatchdogRate * 3);
    EXPECT_EQ(count_log("MyPlayerWin: no win"), 1) << "once per game";
    EXPECT_FALSE(t.in_lobby());
}

// ---------------------------------------------------------------- the ways back

TEST_F(Connection, TheLeaveRunsOnceWhateverTriggersItAndInWhateverOrder) {
    using Trigger = std::function<void(OnlineTable&)>;
    // Each does nothing once the scene is gone.
    const std::vector<std::pair<const char*, Trigger>> triggers{
        {"pause", [](OnlineTable& t) { t.engine.application_pause(true); }},
        {"focus", [](OnlineTable& t) {
             t.engine.application_focus(false);
             // Passes the twenty second limit, so the return of focus asks to leave. The scene may
             // already have given way to the lobby during this run, which is why the triggers that
             // call the controller check `ld` first.
             t.run(21);
             t.engine.application_focus(true);
         }},
        {"socket", [](OnlineTable& t) {
             if (t.ld) t.ld->socket_connected();
         }},
        {"leave", [](OnlineTable& t) {
             if (t.ld) t.ld->leave_room();
         }},
        {"disconnected", [](OnlineTable& t) {
             if (t.ld) t.ld->DisconnectedFromServerPopupShow();
         }},
        {"colour taken", [](OnlineTable& t) { t.receive("ColorAlreadychosen"); }},
    };
    // Each trigger takes its turn at the front and the rest follow in a circle. With first = 4 the
    // order is 4, 5, 0, 1, 2, 3.
    for (std::size_t first = 0; first < triggers.size(); ++first) {
        SCOPED_TRACE(std::string("first: ") + triggers[first].first);
        platform::EventLog::instance().clear();
        OnlineTable& t = open();
        t.ld->isGameStarted = true;
        t.socket->connected = false;  // every road is open
        for (std::size_t k = 0; k < triggers.size(); ++k) triggers[(first + k) % triggers.size()].second(t);
        // Relies on the order of the list: indices 0 to 3 (pause, focus, socket, leave) announce
        // the leave, 4 and 5 do not. A new trigger must be placed on the right side of that
        // border.
        const bool sends_leave = first <= 3;  // the disconnected and colour-taken roads leave without a word
        // Counted from the log because the controller, with its own list of sent events, may be
        // gone by now. A later trigger must not add a leave that the first road left out.
        EXPECT_EQ(emitted("PlayerLefted"), sends_leave ? 1 : 0);
        // One wait serves all six roads, so it has to cover the slowest of them.
        t.run(ludoserver::kDisconnectedSeconds + kFrame);
        EXPECT_TRUE(t.in_lobby());
        EXPECT_EQ(lobby_loads(), 1);
        EXPECT_EQ(closes(), 1);
    }
}

TEST_F(Connection, AColourTakenShowsItsPopupAndGoesBackASecondLater) {
    OnlineTable& t = open();
    t.receive("connected");
    // The payload is arbitrary on purpose: the arrival of the event is what counts.
    t.receive("ColorAlreadychosen", R"({"anything":[1,2]})");
    EXPECT_TRUE(t.active("colorAlreadyPresentPopup"));
    EXPECT_TRUE(t.socket->connected);
    t.run(ludoserver::kColourTakenSeconds - 2 * kFrame);
    EXPECT_FALSE(t.in_lobby());
    // The socket stays open while the popup shows; the close belongs to the return itself.
    EXPECT_EQ(closes(), 0);
    t.run(3 * kFrame);
    EXPECT_TRUE(t.in_lobby());
    EXPECT_EQ(closes(), 1) << "the room keeps no seat for the refused player";
    EXPECT_EQ(emitted("PlayerLefted"), 0);
}

TEST_F(Connection, TheDisconnectedSequenceShowsItsStatusThenClosesAndGoesBack) {
    OnlineTable& t = open();
    LocalizedText* status = t.ld->connectionstatus.get();
    ASSERT_NE(status, nullptr);
    // The label already holds the reconnecting text before anything is lost, so the change to the
    // disconnected text below comes from the call.
    EXPECT_EQ(status->key, localisation::kRoomReconnecting);
    t.ld->DisconnectedFromServerPopupShow();
    EXPECT_EQ(status->key, localisation::kRoomDisconnected);
    EXPECT_TRUE(t.active("reconnecting"));
    EXPECT_TRUE(t.socket->connected);
    // The connection must last until the status has been shown for its full time; closing and
    // going back then fall within the same three frames.
    t.run(ludoserver::kDisconnectedSeconds - 2 * kFrame);
    EXPECT_TRUE(t.socket->connected);
    EXPECT_FALSE(t.in_lobby());
    t.run(3 * kFrame);
    EXPECT_TRUE(t.in_lobby());
    EXPECT_EQ(closes(), 1);
}

// ---------------------------------------------------------------- malformed events

// Seeded random payloads for every event name: valid JSON of every kind with
// the fields the handlers read, broken JSON and noise. Nothing throws and,
// once the join is sent, nothing changes.
TEST_F(Connection, MalformedEventsChangeNothingAndNeverThrow) {
    OnlineTable& t = open();
    // The join has to be out before the baseline is taken. A later "connected" then neither sends
    // a second one nor finds the notice showing, so it leaves the state as it was.
    t.receive("connected");
    // The fixed seed repeats the same payloads on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(20240611);
    const std::vector<std::string> keys{"reply", "diceNumber", "coin_no", "color", "new_turn_id", "red", "green",
                                        "yellow", "blue", "ColorArray", "foundRoom", "playerid", "ok_joined",
                                        "room_id", "players_count", "gift_id", "turn_id", "chatid", "giftid",
                                        "giftto", "player0", "player_name0", "fb_id3"};
    // Mostly truncated JSON and bytes that are not UTF-8, but "null" and the long number are valid
    // JSON without being objects, and that number lies far outside the 64-bit range.
    const std::vector<std::string> noise{"", "{", "}", "null", "[", "\"", "[1,2", "{\"reply\":", "\xff\xfe",
                                         "{\"reply\":{\"diceNumber\":", "9999999999999999999999", "-"};
    // A lambda cannot name itself, so it is passed in as `self`. Calls start at depth 1, and
    // beyond depth 2 only cases 0 to 5 can be drawn, so nesting ends with plain values at depth 3.
    auto value = [&](auto& self, int depth) -> nlohmann::ordered_json {
        switch (std::uniform_int_distribution<int>(0, depth > 2 ? 5 : 7)(rng)) {
            case 0: return nullptr;
            case 1: return std::uniform_int_distribution<int>(0, 1)(rng) == 1;
            // Reaches far beyond a 32-bit int in both directions, to exercise handlers that read a
            // number into one.
            case 2: return std::uniform_int_distribution<long long>(-1LL << 40, 1LL << 40)(rng);
            case 3: return std::uniform_real_distribution<double>(-100, 100)(rng);
            case 4: return std::to_string(std::uniform_int_distribution<int>(-3, 70)(rng));
            // Gives text such as "[17, x,,3]": a list with a word and an empty place in it. The
            // cast to int comes before the subtraction because the generator's result is unsigned,
            // and 0 - 1 would wrap to a huge number.
            case 5: return "[" + std::to_string(rng() % 60) + ", x,," + std::to_string(int(rng() % 7) - 1) + "]";
            case 6: {
                nlohmann::ordered_json a = nlohmann::ordered_json::array();
                for (int i = rng() % 5; i > 0; --i) a.push_back(self(self, depth + 1));
                return a;
            }
            default: {
                nlohmann::ordered_json o = nlohmann::ordered_json::object();
                // Keys may repeat, and a repeated one overwrites its value, so the object can end
                // up with fewer entries than the number drawn.
                for (int i = rng() % 6; i > 0; --i) o[keys[rng() % keys.size()]] = self(self, depth + 1);
                return o;
            }
        }
    };
    // Flattens what an event could touch into one string: the controller's description, the store,
    // the four notices and the amount sent. Pending calls and sequences are included so that an
    // action merely scheduled for later shows up as well.
    auto state = [&] {
        platform::Fields f;
        t.ld->describe(f);
        std::string s = f.json().dump();
        for (const auto& e : t.store().all()) s += "|" + e.key + "=" + std::to_string(e.int_value) + e.string_value;
        for (const char* o : {"connecting", "reconnecting", "netWrkIssuePopup", "colorAlreadyPresentPopup"})
            s += t.active(o) ? "+" : "-";
        s += std::to_string(t.ld->sent.size()) + "/" + std::to_string(t.socket->sent_records().size());
        s += std::to_string(t.engine.pending_calls()) + "/" + std::to_string(t.engine.pending_sequences());
        return s;
    };
    std::string before = state();
    // The table's events fill seats and start the game from what they carry,
    // so their random payloads are only required never to throw; each one's
    // own reading of bad values is tested with the table.
    // The relay's events that carry nothing act on their arrival alone (a
    // colour dropped, the turn ring restarted, the relayed roll forgotten),
    // so they too are only required never to throw.
    const std::vector<std::string> table_events{"joined_game",     "new_player_joined", "avatardetails",
                                                "start_new_game",  "start_timer_frndsMode", "Leave_Room",
                                                "all_left",        "TimerReset",        "servernumberreset",
                                                "presenceofred",   "presenceofgreen",   "presenceofyellow",
                                                "presenceofblue"};
    for (const std::string& name : ludoserver::incoming_events()) {
        if (name == "ColorAlreadychosen") continue;  // it leaves whatever it carries (below)
        const bool table_event = std::find(table_events.begin(), table_events.end(), name) != table_events.end();
        for (int round = 0; round < 200; ++round) {
            std::string text;
            // Every fourth round sends noise, so the 200 rounds of an event split into 50 of noise
            // and 150 of generated documents.
            if (round % 4 == 3) {
                text = noise[rng() % noise.size()];
            } else {
                nlohmann::ordered_json doc = nlohmann::ordered_json::object();
                if (rng() % 2) doc["reply"] = value(value, 1);
                // "reply" is itself among the keys, so one of these extra fields may replace the
                // reply set just above.
                for (int i = rng() % 4; i > 0; --i) doc[keys[rng() % keys.size()]] = value(value, 1);
                text = doc.dump();
            }
            EXPECT_NO_THROW(t.receive(name, text)) << name << " " << text;
        }
        if (table_event) {
            // A table event may legitimately change the state, so the baseline moves on with it.
            // Otherwise the next event would be blamed for the difference.
            before = state();
        } else {
            // Compared once after all 200 rounds, so a failure names the event but not the payload
            // that caused it.
            EXPECT_EQ(state(), before) << name;
        }
    }
    // A name that is not among the known events must be ignored, even with a well-formed payload.
    EXPECT_NO_THROW(t.receive("no such event", "{\"reply\":{}}"));
    EXPECT_EQ(state(), before);
}

}  // namespace
