// The socket component's transport signals against the real game server:
// every opening and every lost link is told on the main thread, in order
// with the events, and nothing after the component's own close.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "game/online/SocketIOComponent.h"
#include "platform/core/engine.h"
#include "platform/core/settings.h"
#include "platform/services/store.h"
#include "support/game_server.h"

namespace {

using platform::Settings;

// Transport signals and the server's `connected` event go into one list, `told`, so that their
// order relative to each other can be compared.
class TransportSignals : public testsupport::WithGameServer<::testing::Test> {
protected:
    void TearDown() override {
        Settings::reset();
        WithGameServer::TearDown();
    }
    // The order matters: the offset is set before the component is made, and both listeners are in
    // place before `second` starts the connection, so the first opening can't be missed.
    SocketIOComponent& open() {
        Settings::set("game_port_offset", std::to_string(server().offset()));
        engine.store().set_int("online_number_of_players", 2);
        engine.store().set_int("online_bet_amount", 500);
        SocketIOComponent& s = engine.create("SocketIO").add<SocketIOComponent>();
        s.OnTransport([this](bool open) { told.push_back(open ? "open" : "drop"); });
        s.On("connected", [this](const std::string&) { told.push_back("connected"); });
        s.first();
        s.second();
        return s;
    }
    // Steps the engine until `done` holds, and returns false once the limit in real seconds has
    // passed. The short sleep gives the network time to work between frames; without it the loop
    // would only spin.
    bool frames_until(const std::function<bool()>& done, double seconds = 15) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            engine.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    platform::Engine engine;
    std::vector<std::string> told;
};

TEST_F(TransportSignals, EveryOpeningAndLostLinkIsToldInOrderAndNothingAfterTheClose) {
    SocketIOComponent& s = open();
    ASSERT_TRUE(frames_until([&] { return told.size() >= 2; }));
    EXPECT_EQ(told, (std::vector<std::string>{"open", "connected"}));

    s.drop_transport();
    // Two entries from the first connection plus three from the drop: the loss, the new opening
    // and the new greeting.
    ASSERT_TRUE(frames_until([&] { return told.size() >= 5; }));
    EXPECT_EQ(told, (std::vector<std::string>{"open", "connected", "drop", "open", "connected"}))
        << "the drop, then the re-dial's opening before the server greets again";
    EXPECT_EQ(s.transport_drops(), 1);
    EXPECT_EQ(s.transport_opens(), 2);

    // A listener set again replaces the first.
    std::vector<bool> second;
    s.OnTransport([&](bool open) { second.push_back(open); });
    s.drop_transport();
    // Waits for both lists: the signals now go to `second`, but the `connected` subscription is
    // untouched and adds a sixth entry to `told`.
    ASSERT_TRUE(frames_until([&] { return second.size() >= 2 && told.size() >= 6; }));
    EXPECT_EQ(second, (std::vector<bool>{false, true}));
    EXPECT_EQ(told.size(), 6u);
    EXPECT_EQ(told.back(), "connected") << "only the greeting reached the first listener's record";

    s.Close();
    const std::size_t before = second.size();
    // Waits until the server has logged the client's own disconnect, so the frames below run after
    // the close has reached the other side.
    ASSERT_TRUE(server().wait_for_line({{"kind", "disconnect"}, {"reason", "client namespace disconnect"}}, 5));
    // Thirty more frames give a late signal the chance to show up before the count is compared.
    for (int i = 0; i < 30; ++i) engine.step();
    EXPECT_EQ(second.size(), before) << "a close is no drop";
}

}  // namespace
