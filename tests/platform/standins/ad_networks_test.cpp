// The ad networks' own behaviour, under the game: events from the worker
// thread, a card that closes by itself, loads that fail while offline.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/standins/ads.h"

namespace {

using platform::AdEvents;
using platform::AdFill;
using platform::Ads;

// Ads is reached through one shared instance, so reset runs both before and after each test and
// settings such as the fill mode are not left for the next one.
class AdNetworks : public ::testing::Test {
protected:
    void SetUp() override { Ads::instance().reset(); }
    void TearDown() override { Ads::instance().reset(); }

    // Both vectors grow under the same lock, so threads[i] is the thread that delivered events[i].
    // seen() returns a copy, which lets a test compare the list while the worker may still be
    // adding.
    struct Record {
        std::mutex m;
        std::vector<std::string> events;
        std::vector<std::thread::id> threads;
        void add(const std::string& e) {
            std::lock_guard lock(m);
            events.push_back(e);
            threads.push_back(std::this_thread::get_id());
        }
        std::vector<std::string> seen() {
            std::lock_guard lock(m);
            return events;
        }
    };
    // The callbacks keep a reference to r, so r must still exist whenever an event fires.
    AdEvents recording(Record& r) {
        AdEvents ev;
        ev.loaded = [&r] { r.add("loaded"); };
        ev.failed = [&r](const std::string& m) { r.add("failed " + m); };
        ev.opened = [&r] { r.add("opened"); };
        ev.started = [&r] { r.add("started"); };
        ev.rewarded = [&r](const std::string& type, double amount) {
            // The cast drops the fraction, so 250.0 is recorded as "rewarded coins 250" and not
            // with six decimals.
            r.add("rewarded " + type + " " + std::to_string(static_cast<int>(amount)));
        };
        ev.closed = [&r] { r.add("closed"); };
        return ev;
    }
    // Waits for the worker (real time: its own clock), never for game time.
    static bool eventually(const std::function<bool()>& done) {
        // done() is tested before the deadline, so a condition that already holds returns true at
        // once. Otherwise settle() runs each round until three seconds have passed, and false
        // makes the caller's assertion fail instead of hanging.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Ads::instance().settle();
            std::this_thread::yield();
        }
        return true;
    }
};

TEST_F(AdNetworks, EventsComeFromTheWorkerAndAWatchedVideoClosesByItself) {
    Ads& ads = Ads::instance();
    Record r;
    ads.set_fill(AdFill::fill);
    // A short card time lets the video close on its own well within the limit of eventually().
    ads.set_card_seconds(0.05);
    ads.set_rewarded_events(recording(r));
    ads.load_rewarded("unit");
    ASSERT_TRUE(eventually([&] { return ads.rewarded_loaded(); }));
    ASSERT_TRUE(ads.show_rewarded());
    EXPECT_TRUE(ads.screen().card.has_value());
    EXPECT_FALSE(ads.rewarded_loaded()) << "a shown video is used up";
    // Waits for the fifth event, since comparing earlier could see a partial list. With >= an
    // extra event also ends the wait and then fails the exact comparison.
    ASSERT_TRUE(eventually([&] { return r.seen().size() >= 5; }));
    EXPECT_EQ(r.seen(), (std::vector<std::string>{"loaded", "opened", "started", "rewarded coins 250", "closed"}));
    EXPECT_FALSE(ads.screen().card.has_value());
    for (auto id : r.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(AdNetworks, OfflineEveryLoadFailsAndNothingShows) {
    Ads& ads = Ads::instance();
    Record r;
    ads.set_fill(AdFill::fail);
    const int ad = ads.create_interstitial("unit", recording(r));
    ads.load(ad);
    ASSERT_TRUE(eventually([&] { return !r.seen().empty(); }));
    // Comparing the whole list also proves that the failure is reported once and no "loaded" comes
    // with it.
    EXPECT_EQ(r.seen(), std::vector<std::string>{"failed Network Error"});
    EXPECT_FALSE(ads.show(ad));
    EXPECT_FALSE(ads.screen().card.has_value());
}

TEST_F(AdNetworks, OneCardAtATimeAndAClosedCardStaysClosed) {
    Ads& ads = Ads::instance();
    Record a, b;
    const int first = ads.create_interstitial("one", recording(a));
    const int second = ads.create_interstitial("two", recording(b));
    ads.load(first);
    ads.load(second);
    // Two loads were requested, and release is called once for each.
    ASSERT_TRUE(ads.release("interstitial", true));
    ASSERT_TRUE(ads.release("interstitial", true));
    ASSERT_TRUE(ads.show(first));
    EXPECT_FALSE(ads.show(second)) << "a card is up already";
    ads.close_card(false);
    // The repeated close must not add a second "closed" to the list checked below.
    ads.close_card(false);
    EXPECT_EQ(a.seen(), (std::vector<std::string>{"loaded", "opened", "closed"}));
    EXPECT_TRUE(ads.show(second));
    // Runs while a and b are still in scope, because the callbacks write to them.
    ads.settle();
}

}  // namespace
