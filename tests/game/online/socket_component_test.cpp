// The game channel's socket component on its own object: the address table
// from the settings, the choice of server, the game's connected flag, the
// subscriptions and the records the driver and the tests read.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/online/SocketIOComponent.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/services/store.h"
#include "support/free_port.h"

namespace {

using platform::Settings;

std::string address(const std::string& host, int port) {
    return "ws://" + host + ":" + std::to_string(port) + "/socket.io/?EIO=4&transport=websocket";
}

// Each test gets its own engine, and with it its own store and objects. The settings and the event
// log are shared by the whole process, so the fixture has to look after those itself.
class SocketComponent : public ::testing::Test {
protected:
    void SetUp() override { platform::EventLog::instance().set_echo(false); }
    // Without this, a host or port offset set by one test would carry over to the next, which may
    // expect the default ports.
    void TearDown() override { Settings::reset(); }
    // May be called more than once in a test; each call adds a component on a new object. Tests
    // that need other settings set them before calling it. The engine owns the result, so the
    // reference ends with the object.
    SocketIOComponent& make() { return engine.create("SocketIO").add<SocketIOComponent>(); }
    // Writes the two store keys that `first` reads. The component takes no notice until `first` is
    // called.
    void stake(int size, int coins) {
        engine.store().set_int("online_number_of_players", size);
        engine.store().set_int("online_bet_amount", coins);
    }
    platform::Engine engine;
};

TEST_F(SocketComponent, TheAddressesComeFromTheHostAndPortOffsetSettings) {
    // Made before any setting is changed, so it shows the defaults; the second component below is
    // made after the changes.
    SocketIOComponent& plain = make();
    EXPECT_EQ(plain.url5_500_2p, address("127.0.0.1", 10088));
    EXPECT_EQ(plain.fbUrl, address("127.0.0.1", 12062));
    Settings::set("game_host", "10.1.2.3");
    Settings::set("game_port_offset", "100");
    SocketIOComponent& s = make();
    // Every port is its base plus the offset: 10088 + 100 = 10188 for the first and 12062 + 100 =
    // 12162 for the last. The fields are held by pointer, so the loop reads the component's own
    // strings.
    const std::vector<std::pair<const std::string*, int>> fields{
        {&s.url5_500_2p, 10188},      {&s.url6_1000_2p, 10189},      {&s.url7_2500_2p, 10190},
        {&s.url8_5000_2p, 10191},     {&s.url1_500_4p, 10192},       {&s.url2_1000_4p, 10193},
        {&s.url3_2500_4p, 10194},     {&s.url4_5000_4p, 10195},      {&s.url1_500_private, 12158},
        {&s.url2_1000_private, 12159}, {&s.url3_2500_private, 12160}, {&s.url4_5000_private, 12161},
        {&s.fbUrl, 12162},
    };
    for (const auto& [field, port] : fields) EXPECT_EQ(*field, address("10.1.2.3", port));
    EXPECT_EQ(s.address(), s.fbUrl) << "a new component points at the friends channel";
    EXPECT_TRUE(s.betmount.empty());
}

// The pot is the stake times the seats: 2 players at 2500 give 5000. A size of 5 picks a private
// server and still counts four stakes, so 5 with 1000 gives port 12059 and a pot of 4000.
TEST_F(SocketComponent, FirstChoosesByTheTableAndAPairOutsideItKeepsTheLastChoice) {
    SocketIOComponent& s = make();
    struct Step {
        int size, coins;
        int port;         // where the socket points afterwards
        const char* pot;  // `betmount` afterwards
    };
    // The steps share one component and depend on their order. The last three expect port 10095
    // and pot 20000 only because the step before them chose that server.
    const Step steps[] = {
        {3, 500, 12062, ""},          // before any server: still the friends channel
        {2, 2500, 10090, "5000"},     {5, 1000, 12059, "4000"}, {4, 5000, 10095, "20000"},
        {3, 500, 10095, "20000"},     {4, 750, 10095, "20000"},  {0, 0, 10095, "20000"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(std::to_string(st.size) + " players, stake " + std::to_string(st.coins));
        stake(st.size, st.coins);
        s.first();
        EXPECT_EQ(s.address(), address("127.0.0.1", st.port));
        EXPECT_EQ(s.betmount, st.pot);
        // These two fields follow the store even when the pair is not in the table, so they can
        // disagree with the address: after 3 and 500 the size reads 3 while the socket still
        // points at the room of four.
        EXPECT_EQ(s.onlinenumberofplayers, st.size);
        EXPECT_EQ(s.onlinebetamount, st.coins);
        // Choosing a server doesn't connect; that is left to `second`.
        EXPECT_FALSE(s.connected);
    }
    // A friends room keeps four seats with the friends mark: its server is the
    // private one of its stake, not the public room of four.
    engine.store().set_int("frndsMode", 1);
    stake(4, 1000);
    s.first();
    EXPECT_EQ(s.address(), address("127.0.0.1", 12059));
    EXPECT_EQ(s.betmount, "4000");
    // The same pair of 4 and 1000 now leads to 10093 instead of 12059, so the mark is read afresh
    // on each call and not remembered.
    engine.store().set_int("frndsMode", 0);
    s.first();
    EXPECT_EQ(s.address(), address("127.0.0.1", 10093));
    engine.store().remove("online_bet_amount");
    engine.store().remove("online_number_of_players");
    s.first();
    EXPECT_EQ(s.onlinebetamount, 0) << "absent keys read 0";
    EXPECT_EQ(s.onlinenumberofplayers, 0);
}

TEST_F(SocketComponent, ConnectedRunsFromSecondToCloseWhateverTheTransportDoes) {
    // Where nothing listens: the transport never opens.
    Settings::set("game_port_offset", std::to_string(testsupport::free_port() - 10088));
    SocketIOComponent& s = make();
    s.second();
    EXPECT_FALSE(s.connected) << "no server chosen: nothing to connect";
    // The pair has to be 2 and 500: its base port is 10088, the number subtracted when the offset
    // was made. A free port of 15000 would give offset 4912, and 10088 + 4912 leads back to 15000.
    stake(2, 500);
    s.first();
    EXPECT_FALSE(s.connected);
    s.second();
    EXPECT_TRUE(s.connected);
    // Lets frames pass so that a failed connection has a chance to be reported before the flag is
    // looked at again.
    engine.run_for(1);
    EXPECT_TRUE(s.connected) << "the game's flag, not the transport's";
    // Set by hand, as no server answers here, so that the check after `Close` sees it go from true
    // to false.
    s.ConnectionState = true;
    s.Close();
    EXPECT_FALSE(s.connected);
    EXPECT_FALSE(s.ConnectionState);
    s.second();
    EXPECT_FALSE(s.connected) << "a closed socket is not dialled again";
    s.first();
    s.second();
    EXPECT_TRUE(s.connected) << "a new socket for the same server";
    s.Close();
    s.Close();
    EXPECT_FALSE(s.connected);
}

// An event is recorded on arrival, handed to its handler, then counted. Each name has one handler.
// An exception from a handler stays inside `receive_event`, and the event still counts as handled.
TEST_F(SocketComponent, EventsReachTheirHandlerInOrderAndAreCountedOnceHandled) {
    SocketIOComponent& s = make();
    std::vector<std::string> seen;
    // Starts at -1 so that a handler that never ran can't be mistaken for one that saw a count of
    // 0.
    int count_inside = -1;
    s.On("a", [&](const std::string& p) { seen.push_back("first " + p); });
    s.On("a", [&](const std::string& p) {
        count_inside = s.handled("a");
        seen.push_back("a " + p);
    });
    s.On("boom", [](const std::string&) { throw std::runtime_error("bad payload"); });
    // Works without a server or a connection, and the handler has run by the time the call
    // returns, so no engine step is needed before the checks.
    s.receive_event("a", R"({"n":1})");
    EXPECT_EQ(count_inside, 0) << "counted after the handler ran";
    s.receive_event("unknown", "{}");
    s.receive_event("a", R"({"n":2})");
    EXPECT_NO_THROW(s.receive_event("boom", "{}"));
    EXPECT_EQ(seen, (std::vector<std::string>{R"(a {"n":1})", R"(a {"n":2})"})) << "a second subscription replaces";
    EXPECT_EQ(s.handled("a"), 2);
    EXPECT_EQ(s.handled("unknown"), 0) << "recorded, not handled";
    EXPECT_EQ(s.handled("boom"), 1);
    std::vector<std::string> names;
    for (const auto& r : s.received_records()) names.push_back(r.name + " " + r.payload);
    EXPECT_EQ(names, (std::vector<std::string>{R"(a {"n":1})", "unknown {}", R"(a {"n":2})", "boom {}"}));
}

TEST_F(SocketComponent, EveryEmitIsRecordedWithItsTextInOrder) {
    Settings::set("game_port_offset", std::to_string(testsupport::free_port() - 10088));
    SocketIOComponent& s = make();
    // The ordered type keeps insertion order. The library's default object sorts its keys and
    // would put `color` ahead of `roomName`, which the exact text below would reject.
    nlohmann::ordered_json first = nlohmann::ordered_json::object();
    first["roomName"] = "r";
    first["color"] = "0";
    s.Emit("PlayerLefted", first);  // before any server was chosen
    stake(2, 500);
    s.first();
    s.second();
    nlohmann::ordered_json bad = nlohmann::ordered_json::object();
    bad["name"] = std::string("\xff");
    EXPECT_NO_THROW(s.Emit("joinrequest", bad));
    // Stops the test here if the count is wrong, because the lines below index into the records.
    ASSERT_EQ(s.sent_records().size(), 2u);
    EXPECT_EQ(s.sent_records()[0].name, "PlayerLefted");
    EXPECT_EQ(s.sent_records()[0].payload, R"({"roomName":"r","color":"0"})");
    EXPECT_EQ(s.sent_records()[1].payload, "{\"name\":\"\xEF\xBF\xBD\"}");
}

TEST_F(SocketComponent, LiveComponentsAreCountedProcessWide) {
    // Components are counted across the process, so the test compares with this starting value
    // instead of assuming zero.
    const int before = SocketIOComponent::live_count();
    SocketIOComponent& s = make();
    EXPECT_EQ(SocketIOComponent::live_count(), before + 1);
    platform::GameObject& copy = engine.instantiate(s.object(), nullptr);
    EXPECT_EQ(SocketIOComponent::live_count(), before + 2);
    EXPECT_EQ(copy.get<SocketIOComponent>()->address(), s.fbUrl);
    // `s` and `copy` must not be used after the step below, as both objects are gone by then; the
    // count is read through the class.
    engine.destroy(s.object());
    engine.destroy(copy);
    engine.step();
    EXPECT_EQ(SocketIOComponent::live_count(), before);
}

// The clock the focus limit reads: the time scale stops the game clock, not this one.
TEST(RealTime, CountsEveryStepWhateverTheTimeScale) {
    platform::Engine engine;
    engine.run_for(1);
    engine.set_time_scale(0);
    engine.run_for(2);
    engine.set_time_scale(2);
    engine.run_for(1);
    // Game time adds 1 at normal scale, 0 while stopped and 2 for the second at double scale,
    // which makes 3. Real time adds 1 + 2 + 1 = 4.
    EXPECT_DOUBLE_EQ(engine.time(), 3);
    EXPECT_DOUBLE_EQ(engine.real_time(), 4);
}

}  // namespace
