// What the player is told about the store: a read-only store shows the
// profile it holds and that progress will not be saved; the fixtures' look-ups
// stop a case that asks for something missing, naming it.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "game/rewards/StoreNotice.h"
#include "support/scene_fixture.h"

namespace {

namespace fs = std::filesystem;

class StoreNotices : public testsupport::SceneFixture {
protected:
    void TearDown() override {
        testsupport::SceneFixture::TearDown();
        if (immutable_) std::system(("chattr -i \"" + path_ + "\" 2>/dev/null").c_str());
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // A store file this process cannot write, root included (an immutable
    // file); false where the file system has no such flag.
    bool make_read_only_store() {
        dir_ = fs::temp_directory_path() / ("ludo_store_notices_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        path_ = (dir_ / "store.sqlite").string();
        {
            auto s = platform::Store::open(path_);
            s->set_string(LocalizationManager::kLanguageKey, "english");
            s->set_int("installed", 1);
            s->set_int("earned_coins", 4321);
            s->set_string("ownername", "Asha");
            s->set_int("WarAgainstAi", 1);
        }
        immutable_ = std::system(("chattr +i \"" + path_ + "\" 2>/dev/null").c_str()) == 0;
        return immutable_;
    }
    void start_on_file() {
        engine_.reset();
        platform::EngineOptions o;
        o.store_path = path_;
        engine_ = std::make_unique<platform::Engine>(o);
        scenes::register_game_scenes(*engine_);
    }

    fs::path dir_;
    std::string path_;
    bool immutable_ = false;
};

// It used to open as an empty store: 0 coins, no language (so the first-start
// language question), no guest button on the title.
TEST_F(StoreNotices, AStoreThatCanOnlyBeReadShowsTheProfileAndThatProgressWillNotBeSaved) {
    if (!make_read_only_store()) GTEST_SKIP() << "no immutable files here";
    start_on_file();
    ASSERT_TRUE(store().read_only());
    open_menu();
    EXPECT_TRUE(shown(StoreNotice::kNotKept));
    EXPECT_EQ(text_of(std::string(StoreNotice::kNotKept) + " text"), "Your progress will not be saved");
    engine().run_for(1.3);
    ASSERT_TRUE(tap("guest")) << "the title offers the entry of a returning player";
    engine().run_for(2);
    EXPECT_EQ(text_of("coins"), "4321");
    EXPECT_EQ(text_of("owner name"), "Asha");
    // A claim there pays nothing and says so.
    engine().find_components<Achievements>().front()->AchievementButton(0);
    engine().step();
    EXPECT_FALSE(engine().find_components<Achievements>().front()->claim("waragainstmachineclaim"));
    EXPECT_TRUE(shown(StoreNotice::kNotSaved));
    EXPECT_EQ(store().get_int("earned_coins"), 4321);
    engine().run_for(StoreNotice::kNotKeptSeconds);
    EXPECT_FALSE(shown(StoreNotice::kNotKept));
    EXPECT_FALSE(shown(StoreNotice::kNotSaved));
}

TEST_F(StoreNotices, AStoreThatSavesShowsNeither) {
    open_returning();
    engine().run_for(1);
    EXPECT_FALSE(shown(StoreNotice::kNotKept));
    EXPECT_FALSE(shown(StoreNotice::kNotSaved));
}

// Asking for an object or component that is not there stops the case with a
// message naming it, instead of handing back something that ends the suite.
TEST_F(StoreNotices, TheFixturesLookUpsNameWhatIsMissing) {
    open_menu();
    struct Case {
        const char* what;
        std::function<void()> look;
        const char* says;
    };
    const Case cases[] = {
        {"any", [&] { any("no such object"); }, "no object named \"no such object\""},
        {"button", [&] { button("no such button"); }, "no object named \"no such button\""},
        {"a component it lacks", [&] { button(scenes::kMainMenu); }, "\"main_menu\" has no Button"},
    };
    for (const Case& c : cases) {
        try {
            c.look();
            ADD_FAILURE() << c.what << ": nothing said";
        } catch (const testsupport::MissingObject& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

}  // namespace
