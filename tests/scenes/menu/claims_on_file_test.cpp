// Every payment of the menu on a real store file, with the file refusing or
// the process killed at each of the writes in turn: after reopening, each
// claim is all there or not there at all, memory never holds what the file
// does not, a refused claim says so, pays nothing and is paid (once) when
// made again. The claims: an achievement's coins (with its counter), an
// achievement's experience and the level it completes, a day's bonus, the seventh-day box,
// the watched video's collect, the first sign-in bonus, and the daily
// bonus's day with its date.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/menu/localmultiplayerload.h"
#include "game/profile/PlayerExperience.h"
#include "game/rewards/StoreNotice.h"
#include "support/scene_fixture.h"

namespace {

using platform::Store;
using Values = std::map<std::string, std::string>;

struct ClaimCase {
    const char* name;
    std::vector<std::string> keys;  // what the claim writes
    bool payment;                   // a refused payment shows "could not be saved"
};

const ClaimCase kClaims[] = {
    {"AchievementCoins", {"GlobalDomination", "globaldominationclaimed", "earned_coins"}, true},
    {"AchievementExperienceAndLevel", {"ilovesurpriesesclaimed", "exppoints", "explevels"}, true},
    {"DailyBonusCoins", {"earned_coins"}, true},
    {"SeventhDayBox", {"DailyBonusBoxPending", "earned_coins"}, true},
    {"VideoCollect", {"videoRewarded", "earned_coins", "Lottery"}, true},
    {"FirstSignInBonus", {"HelloWorld", "earned_coins"}, true},
    {"DailyBonusDay", {"DailyBonus", "CurrentDate"}, false},
};

void PrintTo(const ClaimCase& c, std::ostream* out) { *out << c.name; }

Values values_of(const Store& s, const std::vector<std::string>& keys) {
    Values out;
    for (const auto& k : keys) {
        const auto e = s.entry(k);
        out[k] = !e ? "absent" : e->is_int ? std::to_string(e->int_value) : "'" + e->string_value + "'";
    }
    return out;
}

// A hook that counts the writes it sees and refuses (or kills at) the k-th.
struct Seam {
    int at = 0;  // 0: never
    bool kill = false;
    std::shared_ptr<int> seen = std::make_shared<int>(0);
    bool operator()() const {
        if (++*seen != at) return true;
        if (kill) ::kill(::getpid(), SIGKILL);
        return false;
    }
};

class ClaimsOnFile : public testsupport::SceneFixture, public ::testing::WithParamInterface<ClaimCase> {
protected:
    static constexpr const char* kToday = "2026-12-27";

    void TearDown() override {
        testsupport::SceneFixture::TearDown();
        std::error_code ec;
        if (!base_.empty()) std::filesystem::remove_all(base_, ec);
    }

    // A fresh folder per attempt, the same in a test and in the children it
    // starts again for its kills (they inherit the run's number).
    std::string store_for(int attempt) {
        if (base_.empty()) {
            ::setenv("LUDO_CLAIMS_RUN", std::to_string(::getpid()).c_str(), 0);
            base_ = std::filesystem::temp_directory_path() /
                    ("ludo_claims_" + std::string(::getenv("LUDO_CLAIMS_RUN")) + "_" + GetParam().name);
        }
        const auto dir = base_ / std::to_string(attempt);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        return (dir / "store.sqlite").string();
    }

    // A new engine on the file, the way a start of the game makes one.
    void start_on(const std::string& path) {
        engine_.reset();
        reset_process_state();
        platform::EngineOptions o;
        o.store_path = path;
        engine_ = std::make_unique<platform::Engine>(o);
        scenes::register_game_scenes(*engine_);
        engine_->set_today(kToday);
    }

    // The stored state the claim needs, and the way up to the moment of it.
    void prepare_and_reach() {
        const std::string name = GetParam().name;
        Store& s = store();
        s.set_string(LocalizationManager::kLanguageKey, "english");
        s.set_int("installed", 1);
        s.set_int("earned_coins", 2500);
        s.set_string("CurrentDate", kToday);
        if (name == "AchievementCoins") s.set_int("GlobalDomination", 40);
        if (name == "AchievementExperienceAndLevel") {
            s.set_int("ILoveSurprises", 5);
            s.set_int("exppoints", 15);
            s.set_int("explevels", 1);
        }
        if (name == "SeventhDayBox") s.set_int("DailyBonusBoxPending", 1);
        if (name == "VideoCollect") {
            s.set_int("videoRewarded", 1);
            s.set_int("earned_coins", 9800);
        }
        if (name == "DailyBonusDay" || name == "DailyBonusCoins") {
            s.set_string("CurrentDate", "2026-12-26");
            s.set_int("DailyBonus", 3);
        }
        if (name == "FirstSignInBonus") {
            platform::Social& social = platform::Social::instance();
            social.set_scripted(true);
            social.set_account({"1001", "Maya Lindqvist", "avatar_7", {}});
            open_menu();
            social.release("init");
            engine().run_for(1.3);
            return;
        }
        open_menu();
        engine().run_for(1.3);
        if (name == "DailyBonusDay") return;  // the entry is the claim
        ASSERT_TRUE(tap("guest"));
        engine().run_for(2);
    }

    void press() {
        const std::string name = GetParam().name;
        if (name == "AchievementCoins" || name == "AchievementExperienceAndLevel") {
            engine().find_components<Achievements>().front()->AchievementButton(0);
            engine().step();
            tap(name == "AchievementCoins" ? "globaldominationclaim" : "ilovesurprisesclaim");
            engine().run_for(1.5);
        } else if (name == "DailyBonusCoins") {
            tap("Day4");
            engine().run_for(1.5);
        } else if (name == "SeventhDayBox") {
            tap("openboxgm");
            engine().run_for(2.5);
        } else if (name == "VideoCollect") {
            tap("collectrewardvideo");
            engine().run_for(1.5);
        } else if (name == "FirstSignInBonus") {
            FacebookScript::instance->get<FacebookScript>()->LoginWithFB();
            engine().step();
            platform::Social::instance().release("login");
            engine().step();
        } else if (name == "DailyBonusDay") {
            tap("guest");
            engine().run_for(2);
        }
    }

    // The same claim once more in this run, as the player would make it after a refusal.
    void press_again() {
        const std::string name = GetParam().name;
        if (name == "FirstSignInBonus") {
            FacebookScript::instance->get<FacebookScript>()->InitCallback();
            engine().step();
        } else if (name == "DailyBonusDay") {
            DailyBonus& db = *engine().find_components<DailyBonus>().front();
            db.start_sequence(db.DailyBonusFn());
            engine().run_for(2);
        } else if (name == "DailyBonusCoins" && !shown("Day4")) {
            // The popup has gone with its payment: the day's button as a script would press it.
            engine().find_components<DailyBonus>().front()->collect("Day4");
            engine().run_for(1.5);
        } else if (name == "VideoCollect" && !shown(scenes::kRewardPopup)) {
            // The popup has gone with its payment: the collect as a script would press it.
            engine().find_components<localmultiplayerload>().front()->collectrewardvideo();
            engine().run_for(1.5);
        } else {
            press();
        }
    }

    Values in_memory() { return values_of(store(), GetParam().keys); }
    Values in_file(const std::string& path) { return values_of(*Store::open(path), GetParam().keys); }

    // What the claim looks like before and after, and how many writes it
    // makes, from a run that the file does not refuse.
    struct Outline {
        Values before, after;
        int writes = 0;
    };
    Outline outline() {
        const std::string path = store_for(0);
        start_on(path);
        prepare_and_reach();
        Outline o;
        o.before = in_memory();
        Seam count;
        store().set_write_hook(count);
        press();
        o.after = in_memory();
        o.writes = *count.seen;
        engine_.reset();
        EXPECT_EQ(in_file(path), o.after);
        EXPECT_NE(o.after, o.before) << "the claim pays";
        return o;
    }

    std::filesystem::path base_;
};

TEST_P(ClaimsOnFile, RefusedAtAnyWriteItPaysAllOrNothingAndIsPaidOnceWhenMadeAgain) {
    const Outline o = outline();
    ASSERT_GT(o.writes, 0);
    int refused = 0;
    for (int k = 1; k <= o.writes; ++k) {
        SCOPED_TRACE("refused at write " + std::to_string(k) + " of " + std::to_string(o.writes));
        const std::string path = store_for(k);
        start_on(path);
        prepare_and_reach();
        platform::EventLog::instance().clear();
        store().set_write_hook(Seam{k});
        press();
        const Values now = in_memory();
        EXPECT_EQ(in_file(path), now) << "memory holds what the file holds";
        ASSERT_TRUE(now == o.before || now == o.after) << "part of a claim";
        if (now == o.before) {
            ++refused;
            if (GetParam().payment) {
                EXPECT_TRUE(shown(StoreNotice::kNotSaved));
                bool said = false;
                for (const auto& e : platform::EventLog::instance().snapshot())
                    said |= e.kind == platform::LogKind::error && e.text.find("could not be saved: nothing paid") !=
                                                                        std::string::npos;
                EXPECT_TRUE(said) << "the payer's error line";
            }
            store().set_write_hook(nullptr);
            press_again();
            EXPECT_EQ(in_memory(), o.after) << "offered again, and paid";
        }
        // Nothing pays twice: a further press changes nothing.
        press_again();
        EXPECT_EQ(in_memory(), o.after);
        engine_.reset();
        EXPECT_EQ(in_file(path), o.after);
    }
    EXPECT_GT(refused, 0) << "some refusal fell on the claim's own writes";
}

// The most faithful kill: a child process (this test started again) ends
// itself at the k-th write, for every k, and the file it leaves is read back.
TEST_P(ClaimsOnFile, KilledAtAnyWriteTheFileHoldsAllOrNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Outline o = outline();
    const auto killed_or_done = [](int status) {
        return (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
    };
    int nothing = 0, all = 0;
    for (int k = 1; k <= o.writes + 1; ++k) {
        SCOPED_TRACE("killed at write " + std::to_string(k) + " of " + std::to_string(o.writes));
        const std::string path = store_for(k);
        EXPECT_EXIT(
            {
                start_on(path);
                prepare_and_reach();
                store().set_write_hook(Seam{k, true});
                press();
                std::_Exit(0);
            },
            killed_or_done, "");
        const Values left = in_file(path);
        EXPECT_TRUE(left == o.before || left == o.after) << "part of a claim: " << ::testing::PrintToString(left);
        nothing += left == o.before;
        all += left == o.after;
    }
    EXPECT_GT(nothing, 0) << "some kill fell before the claim was kept";
    EXPECT_GT(all, 0) << "the last kill came after it";
}

// Near the int limit a payment used to wrap the balance round to about
// minus two thousand million (2,147,482,100 + 2500 read -2,147,482,696);
// every payment stops at the limit.
class PaymentsOnFile : public ClaimsOnFile {};

TEST_P(PaymentsOnFile, NearTheLimitStopThere) {
    const std::string name = GetParam().name;
    start_on(store_for(0));
    prepare_and_reach();
    const bool points = name == "AchievementExperienceAndLevel";
    const char* key = points ? "exppoints" : "earned_coins";
    if (points) store().set_int("explevels", profile::kMaxLevel);  // the last level keeps every point
    store().set_int(key, INT_MAX - 10);
    press();
    EXPECT_EQ(store().get_int(key), INT_MAX);
}

INSTANTIATE_TEST_SUITE_P(Claims, ClaimsOnFile, ::testing::ValuesIn(kClaims),
                         [](const auto& info) { return std::string(info.param.name); });
// The daily bonus's day pays nothing itself.
INSTANTIATE_TEST_SUITE_P(Payments, PaymentsOnFile, ::testing::ValuesIn(std::begin(kClaims), std::end(kClaims) - 1),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
