// Scene 2 against the real game server on free ports: the socket opens, the
// server's "connected" brings the public join, the table's events come back
// through the drain, a link lost before the start leaves the table without a
// second join, and leaving says goodbye.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "support/game_fixture.h"
#include "support/game_server.h"

namespace {

using testsupport::OnlineTable;
using testsupport::OnlineTableOptions;

class RealServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        server_ = testsupport::GameServer::start(error);
        if (!server_) start_error_ = error;
    }
    static void TearDownTestSuite() { server_.reset(); }
    void SetUp() override {
        if (!server_) GTEST_SKIP() << "no game server: " << start_error_;
    }

    // Scene 2 pointed at the server: its ports and its probe.
    std::unique_ptr<OnlineTable> open_table() {
        OnlineTableOptions o;
        o.probe_url = "http://127.0.0.1:" + std::to_string(server_->port_of(10088)) + "/probe";
        o.port_offset = server_->offset();
        return std::make_unique<OnlineTable>(o);
    }
    // Frames on the wall clock until `done`, as the window runs them.
    static bool frames_until(OnlineTable& t, const std::function<bool()>& done, double seconds = 10) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            t.engine.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    static std::unique_ptr<testsupport::GameServer> server_;
    static std::string start_error_;
};

std::unique_ptr<testsupport::GameServer> RealServer::server_;
std::string RealServer::start_error_;

TEST_F(RealServer, TheTableJoinsOnceAndADropBeforeTheStartLeaves) {
    const std::size_t from = server_->line_count();
    auto table = open_table();
    OnlineTable& t = *table;
    ASSERT_NE(t.socket, nullptr);
    ASSERT_TRUE(frames_until(t, [&] { return t.socket->handled("joined_game") >= 1; }))
        << "connected " << t.socket->handled("connected") << ", open " << t.socket->transport_open();
    EXPECT_TRUE(t.socket->transport_open());
    EXPECT_FALSE(t.active("connecting"));
    EXPECT_EQ(t.socket->handled("connected"), 1);
    auto join = server_->wait_for_line({{"kind", "in"}, {"event", "joinrequest"}}, 5, from);
    ASSERT_TRUE(join);
    EXPECT_EQ((*join)["payload"], nlohmann::json::parse(t.ld->sent.at(0).payload))
        << "what the server read is what was sent";

    // Before the start there is no seat to come back to: a lost link leaves
    // (the socket closed, so no re-dial and no second join).
    const std::size_t before_drop = server_->line_count();
    t.socket->drop_transport();
    ASSERT_TRUE(frames_until(t, [&] { return t.ld && t.ld->leaving(); }));
    EXPECT_TRUE(t.active("netWrkIssuePopup"));
    EXPECT_FALSE(t.socket->connected);
    EXPECT_EQ(t.socket->transport_drops(), 1);
    EXPECT_EQ(t.socket->transport_opens(), 1);
    int joins = 0;
    for (const auto& r : t.socket->sent_records()) joins += r.name == "joinrequest";
    EXPECT_EQ(joins, 1) << "the join goes once per scene";
    EXPECT_TRUE(server_->wait_for_line({{"kind", "disconnect"}}, 5, before_drop));
    t.run(ludoserver::kNetworkPopupSeconds + 0.1);
    EXPECT_TRUE(t.in_lobby());
}

TEST_F(RealServer, LeavingTheTableSaysGoodbye) {
    auto table = open_table();
    OnlineTable& t = *table;
    ASSERT_NE(t.socket, nullptr);
    ASSERT_TRUE(frames_until(t, [&] { return t.socket->handled("joined_game") >= 1; }));
    const std::size_t before_leave = server_->line_count();
    t.engine.application_pause(true);
    EXPECT_TRUE(server_->wait_for_line({{"kind", "in"}, {"event", "PlayerLefted"}}, 5, before_leave));
    EXPECT_TRUE(server_->wait_for_line({{"kind", "disconnect"}, {"reason", "client namespace disconnect"}}, 5,
                                       before_leave))
        << "the goodbye, not a lost link";
    t.run(ludoserver::kNetworkPopupSeconds + 0.1);
    EXPECT_TRUE(t.in_lobby());
}

}  // namespace
