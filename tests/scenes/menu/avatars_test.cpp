// Avatars and flags: the shared tables, the owner's picker, the seat
// pickers' opener and the seat pictures of a game scene.
#include <array>

#include "game/board/checkartificialintelligence.h"
#include "platform/ui/animator.h"
#include "platform/media/sprites.h"
#include "platform/services/store.h"
#include "rules/avatars.h"
#include "game/profile/avatarselection.h"
#include "game/profile/popupavatarselection.h"
#include "scenes/game/local_game_scene.h"
#include "support/web_fixture.h"

namespace {

using profile::SeatPicture;

TEST(Flags, TheTableHoldsSixtyFlagsInTheirOrderEachDrawn) {
    const auto& table = profile::flag_table();
    ASSERT_EQ(table.size(), 60u);
    EXPECT_STREQ(table[0].name, "india");
    EXPECT_STREQ(table[16].name, "uganda");
    EXPECT_STREQ(table[47].name, "Newzealand");
    EXPECT_STREQ(table[59].name, "england");
    for (const auto& f : table) EXPECT_TRUE(platform::art::has_sprite(f.sprite)) << f.name << " " << f.sprite;
    EXPECT_TRUE(platform::art::has_sprite(profile::kDefaultFlagSprite));
    EXPECT_EQ(profile::flag_options().size(), 61u);
    // The options hold one entry more than the table, 61 against 60, so option n is flag number n:
    // "uganda" is table[16], flag 17 and option 17, here with a capital.
    EXPECT_EQ(profile::flag_options()[17], "Uganda");
}

TEST(Flags, AnyNumberOutsideOneToSixtyIsTheDefaultFlag) {
    // Flag numbers start at one, so 1 is table[0] and 60 is table[59]. Zero, 61 and -1 all get the
    // default picture, and clamp_flag turns them into 0 rather than into the nearest end of the
    // range.
    for (auto [n, sprite, stored] : std::vector<std::tuple<int, std::string, int>>{
             {1, "flag_in", 1}, {4, "flag_cn", 4}, {17, "flag_ug", 17}, {60, "flag_gb_eng", 60},
             {0, "flag_default", 0}, {61, "flag_default", 0}, {-1, "flag_default", 0}, {1000, "flag_default", 0}}) {
        EXPECT_EQ(profile::flag_sprite(n), sprite) << n;
        EXPECT_EQ(profile::clamp_flag(n), stored) << n;
    }
}

TEST(Avatars, NumbersAndNamesPickTheEightPictures) {
    EXPECT_EQ(profile::avatar_sprite(1), "avatar_1");
    EXPECT_EQ(profile::avatar_sprite(8), "avatar_8");
    for (int n : {0, 9, -2, 12}) EXPECT_EQ(profile::avatar_sprite(n), "avatar_default") << n;
    EXPECT_EQ(profile::avatar_number_of_name("av6"), 6);
    // Zero means that a name picks no picture, and avatar_sprite(0) is the default one. The whole
    // name has to match, "av" and a single digit from 1 to 8, so "av66" does not read as 6 nor
    // "xav1" as 1.
    for (const char* name : {"av0", "av9", "av", "av66", "xav1", ""}) EXPECT_EQ(profile::avatar_number_of_name(name), 0) << name;
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(platform::art::has_sprite(profile::avatar_sprite(n)));
}

TEST(SeatPictures, AgainstTheComputerThePersonSeesTheirOwnPicture) {
    // keep is expected wherever the function makes no decision. It differs from none, the answer
    // for a seat outside a two-player game.
    constexpr auto K = SeatPicture::keep, O = SeatPicture::own, B = SeatPicture::bot, N = SeatPicture::none;
    struct Case {
        const char* name;
        int players;
        // Both arrays and the wanted answer run red, green, yellow, blue.
        std::array<bool, 4> bot, in_game;
        std::array<SeatPicture, 4> want;
    };
    const std::array<bool, 4> all{true, true, true, true};
    // The person's seat gets own and the computer seats in the game get bot. In the passed-over
    // case red and green are both persons, but only green and blue play, so green is own, blue is
    // bot and the other two are none. Three players or a count of 0 give keep throughout, even
    // with a person at red.
    const std::vector<Case> cases{
        {"four, red the person", 4, {false, true, true, true}, all, {O, B, B, B}},
        {"four, yellow the person", 4, {true, true, false, true}, all, {B, B, O, B}},
        {"four, all computers", 4, {true, true, true, true}, all, {K, K, K, K}},
        {"two, green the person faces blue", 2, {true, false, true, true}, {false, true, false, true}, {N, O, N, B}},
        {"two, red the person faces yellow", 2, {false, true, true, true}, {true, false, true, false}, {O, N, B, N}},
        {"two, a person seat not in the game is passed over", 2, {false, false, true, true}, {false, true, false, true},
         {N, O, N, B}},
        {"two, nobody qualifies", 2, {true, true, true, true}, {true, false, true, false}, {K, K, K, K}},
        {"three players", 3, {false, true, true, false}, all, {K, K, K, K}},
        {"no count stored", 0, {false, true, true, true}, all, {K, K, K, K}},
    };
    for (const Case& c : cases) EXPECT_EQ(profile::computer_game_seats(c.players, c.bot, c.in_game), c.want) << c.name;
}

class SeatAvatars : public testsupport::WebTest {
protected:
    platform::Engine engine_;
    // Writes the seats and avatars before the scene loads, then steps once before a test reads the
    // pictures. Zero leaves "ainumberofplayers" unset, which gives the plain local game.
    void start_game(int players_vs_computer) {
        auto& st = engine_.store();
        for (const char* c : {"red", "green", "yellow", "blue"}) {
            st.set_int(std::string(c) + "_is_present", 1);
        }
        st.set_int("red_is_human", 1);
        st.set_int("green_is_bot", 1);
        st.set_int("yellow_is_human", 1);
        st.set_int("blue_is_bot", 1);
        st.set_int("red_av_image", 3);
        st.set_int("green_av_image", 6);  // a computer seat still shows the robot
        st.set_int("yellow_av_image", 0);
        // Red's seat avatar is 3 and this one is 5, so the picture at red tells which of the two
        // was used.
        st.set_int("avatarselectedis", 5);
        if (players_vs_computer) st.set_int("ainumberofplayers", players_vs_computer);
        engine_.register_scene(scenes::kLocalGameScene, scenes::build_local_game_scene);
        engine_.load_scene_now(scenes::kLocalGameScene);
        engine_.step();
    }
    platform::GameObject& avatar(const char* colour) {
        return *engine_.find_any(std::string(colour) + "panel")->find_child("avatar");
    }
    std::string sprite(const char* colour) { return avatar(colour).get<platform::Image>()->sprite; }
};

TEST_F(SeatAvatars, ChosenAvatarsShowAndComputerSeatsShowTheRobot) {
    start_game(0);
    EXPECT_EQ(sprite("red"), "avatar_3");
    EXPECT_EQ(avatar("red").get<platform::Animator>()->current_state(), "av3");
    EXPECT_EQ(sprite("green"), "avatar_bot");
    // The animator is off at a robot seat, and the second of running below checks that nothing
    // puts avatar 6 back over the robot.
    EXPECT_FALSE(avatar("green").get<platform::Animator>()->enabled());
    EXPECT_EQ(sprite("blue"), "avatar_bot");
    EXPECT_EQ(avatar("yellow").get<platform::Animator>()->current_state(), "");
    engine_.run_for(1);
    EXPECT_EQ(sprite("green"), "avatar_bot");
    EXPECT_EQ(sprite("red"), "avatar_3");
}

TEST_F(SeatAvatars, AgainstTheComputerThePersonSeatShowsTheOwnAvatar) {
    start_game(4);
    EXPECT_EQ(sprite("red"), "avatar_5");
    EXPECT_EQ(sprite("green"), "avatar_bot");
    // Yellow is stored as human and still shows the robot: in this game against the computer only
    // red gets the owner's picture.
    EXPECT_EQ(sprite("yellow"), "avatar_bot");
    EXPECT_EQ(sprite("blue"), "avatar_bot");
}

TEST(SeatPickers, OpeningOnePickerClosesTheOtherThree) {
    platform::Engine engine;
    engine.register_scene(0, [](platform::Engine& e) {
        auto& host = e.create("host").add<popupavatarselection>();
        host.redavatharspopup = &e.create("red picker");
        host.greenavatharspopup = &e.create("green picker");
        host.yellowavatharspopup = &e.create("yellow picker");
        host.blueavatharspopup = &e.create("blue picker");
    });
    engine.load_scene_now(0);
    auto& host = *engine.find("host")->get<popupavatarselection>();
    // Nothing closes the pickers beforehand, so this one click has to leave yellow open and the
    // other three closed.
    host.yellowavatarclick();
    std::vector<bool> open;
    for (const char* p : {"red picker", "green picker", "yellow picker", "blue picker"})
        open.push_back(engine.find_any(p)->active_self());
    EXPECT_EQ(open, (std::vector<bool>{false, false, true, false}));
    host.redavatarclick();
    EXPECT_TRUE(engine.find_any("red picker")->active_self());
    EXPECT_FALSE(engine.find_any("yellow picker")->active_self());
}

}  // namespace
