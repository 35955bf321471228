#pragma once
// The menu on a headless engine with the ad networks held: every load waits
// until the test answers it, and a shown card stays until the test closes it.
// The networks report on their own worker thread; `frames` lets the worker
// deliver before each frame, as the time between two frames would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "support/menu_fixture.h"
#include "platform/standins/ads.h"
#include "game/ads/AdMobBannerAd.h"
#include "game/social/FacebookScript.h"
#include "game/ads/admob.h"
#include "platform/standins/social.h"
#include "scenes/menu/menu_social.h"

namespace adstest {

inline constexpr int kOnlineScene = 2;

class AdsFixture : public menutest::MenuFixture {
protected:
    void SetUp() override {
        reset_services();
        MenuFixture::SetUp();
        engine().register_scene(kOnlineScene, [](platform::Engine& e) { e.create("online table"); });
    }
    void TearDown() override {
        MenuFixture::TearDown();
        reset_services();
    }
    static void reset_services() {
        platform::Ads::instance().reset();
        platform::Social::instance().reset();
        admob::reset_process_state();
        AdMobBannerAd::reset_process_state();
        FacebookScript::reset_process_state();
    }

    platform::Ads& ads() { return platform::Ads::instance(); }

    void frames(double seconds) {
        const long n = std::lround(seconds / platform::kFixedStep);
        for (long i = 0; i < n; ++i) {
            ads().settle();
            engine().step();
        }
    }
    // A returning player on the title: the entry buttons appear after the wait.
    void enter_as_guest() {
        if (!store().has("LANGUAGE_DEFINED")) store().set_string("LANGUAGE_DEFINED", "english");
        open_menu();
        engine().run_for(1.3);
        ASSERT_TRUE(tap("guest"));
        frames(0.1);
    }
    int calls_of(const std::string& what) {
        auto calls = ads().calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.rfind(what, 0) == 0;
        }));
    }
    bool card(const std::string& kind) {
        auto s = ads().screen();
        return s.card && s.card->kind == kind;
    }
    bool any_card() { return ads().screen().card.has_value(); }
};

}  // namespace adstest
