// The local game set-up as a player meets it in the lobby: the seat popup
// with its robot switch, the one-tap selector, the avatar step, the
// vs-computer entry, and the hand-over of the seats to the game scene through
// the store. Every case presses the real menu scene's named buttons through
// the headless driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tools/driver.h"
#include "game/menu/local_setup.h"
#include "game/menu/localmultiplayerload.h"
#include "game/menu/menusetresolution.h"
#include "game/menu/offline_colrselection.h"
#include "platform/services/device.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/core/settings.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "game/profile/avatarnumberselection.h"
#include "support/display.h"
#include "support/web_server.h"

namespace {

using nlohmann::json;
using menu::Seat;

// ---- the hand-over on its own

TEST(LocalSetupHandOver, LineUpsParseOrSayWhatIsWrong) {
    // The lineup is compared only when ok is true, so the refused rows leave it empty.
    struct Case {
        const char* text;
        bool ok;
        menu::Lineup lineup;
    };
    // The text may name colours in any order, but a Lineup is indexed red, green, yellow, blue.
    // "green=person,red=computer" therefore gives computer, person, none, none. "human" and "bot"
    // mean the same as "person" and "computer", and a colour left out is none. Refused are a
    // single seat, a colour given twice, an unknown colour, an entry without "=" and an empty
    // text.
    const Case cases[] = {
        {"green=person,red=computer", true, {Seat::computer, Seat::person, Seat::none, Seat::none}},
        {"red=human,green=bot,yellow=computer,blue=person", true,
         {Seat::person, Seat::computer, Seat::computer, Seat::person}},
        {"green=person", false, {}},
        {"green=person,green=computer", false, {}},
        {"purple=person,red=computer", false, {}},
        {"green,red=computer", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        // A fresh string for each row, so a reason left by an earlier refusal cannot satisfy the
        // check below.
        std::string why;
        auto got = menu::parse_lineup(c.text, why);
        EXPECT_EQ(got.has_value(), c.ok) << c.text;
        if (c.ok && got) {
            EXPECT_EQ(*got, c.lineup) << c.text;
        }
        if (!c.ok) {
            EXPECT_FALSE(why.empty()) << c.text;
        }
    }
}

TEST(LocalSetupHandOver, ALineUpIsStoredAfterTheSetUpReset) {
    auto st = platform::Store::in_memory();
    // Every key the reset covers gets a value that the result does not contain, so a 7 left over
    // shows at once.
    for (const char* key : menu::kSetupResetKeys) st->set_int(key, 7);
    st->set_int("blue_av_image", 5);
    st->set_int("avatarselectedis", 8);
    menu::store_lineup(*st, {Seat::person, Seat::none, Seat::computer, Seat::person});
    // Three of the four seats are taken, hence numberOfPlayers 3. Red, the first person, gets the
    // player's own avatar 8 and blue, the second, gets 1 in place of the stale 5. Yellow is a
    // computer and gets no avatar key; green is out and gets no key at all.
    const std::map<std::string, int> want{
        {"avatarselectedis", 8}, {"numberOfPlayers", 3}, {"red_is_present", 1}, {"red_is_human", 1},
        {"red_is_bot", 0},       {"red_av_image", 8},    {"yellow_is_present", 1}, {"yellow_is_human", 0},
        {"yellow_is_bot", 1},    {"blue_is_present", 1}, {"blue_is_human", 1},  {"blue_is_bot", 0},
        {"blue_av_image", 1},
    };
    std::map<std::string, int> got;
    // The whole store is compared, not chosen keys, so a key too many fails the test as surely as
    // a missing one.
    for (const auto& e : st->all()) got[e.key] = e.int_value;
    EXPECT_EQ(got, want) << "every reset key gone, the seats and the people's avatars written";
}

// A player whose top bar shows the cached social picture gives the seats no
// picture of the eight: the game then puts the social one on the player's
// seat, as the top bar has it, and a stale avatar number stays out of it.
TEST(LocalSetupHandOver, ThePlayersOwnSocialPictureLeavesTheSeatsToTheScene) {
    // With 0 the people's seats get avatar keys and red takes the stored 2. With 1 neither person
    // gets one, though the seats themselves are still written.
    for (const int cached : {0, 1}) {
        SCOPED_TRACE(cached);
        auto st = platform::Store::in_memory();
        st->set_int("avatarselectedis", 2);
        st->set_int("fbImgLocalSave", cached);
        menu::store_lineup(*st, {Seat::person, Seat::computer, Seat::none, Seat::person});
        EXPECT_EQ(st->has("red_av_image"), cached == 0);
        EXPECT_EQ(st->has("blue_av_image"), cached == 0);
        if (!cached) {
            EXPECT_EQ(st->get_int("red_av_image"), 2);
        }
        EXPECT_EQ(st->get_int("red_is_present"), 1);
    }
}

TEST(LocalSetupHandOver, TheVsComputerGameSeatsThePersonAndTheComputers) {
    struct Case {
        int players, colour;  // the entry's numbering: green 1, red 2, yellow 3, blue 4
        std::optional<menu::Lineup> want;
    };
    const auto P = Seat::person, C = Seat::computer, N = Seat::none;
    // The result is in seat order (red, green, yellow, blue), which is not the entry's numbering.
    // With two players the computer sits on the diagonal: colour 1 is green, so blue is the
    // computer and the row reads N, P, N, C. With four, every other colour is a computer. Three
    // players, colour 0 and colour 5 give no lineup.
    const Case cases[] = {
        {2, 1, menu::Lineup{N, P, N, C}}, {2, 2, menu::Lineup{P, N, C, N}}, {2, 3, menu::Lineup{C, N, P, N}},
        {2, 4, menu::Lineup{N, C, N, P}}, {4, 1, menu::Lineup{C, P, C, C}}, {4, 4, menu::Lineup{C, C, C, P}},
        {3, 1, std::nullopt},             {4, 0, std::nullopt},             {2, 5, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(menu::vs_computer_lineup(c.players, c.colour), c.want) << c.players << "/" << c.colour;
}

TEST(LocalSetupHandOver, TheGameProgramsLineUpGoesThroughTheHandOver) {
    testsupport::TempDir dir("ludo-lineup");
    // The store is a file here because two processes share it: this one fills it and reads it
    // back, the game program writes it in between. The block below ends before the program starts,
    // which lets go of this test's handle first.
    const std::string path = (dir.path() / "store.sqlite").string();
    {
        // What an earlier online game and an earlier local game left behind.
        auto st = platform::Store::open(path);
        st->set_int("isonline", 1);
        st->set_int("selected", 2);
        st->set_int("blue_is_present", 1);
        st->set_int("blue_av_image", 4);
    }
    // Starts the built game as a process of its own and has it quit after a tenth of a second. The
    // data directory is the temporary one too, so the run keeps out of the user's own files.
    const auto run = testsupport::run_program({testsupport::build_dir() + "/ludo", "--headless", "--store", path,
                                           "--lineup", "green=person,red=computer", "--quit-after", "0.1"},
                                          {{"LUDO_DATA_DIR", dir.path().string()}});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    auto st = platform::Store::open(path);
    const std::map<std::string, int> want{{"numberOfPlayers", 2}, {"red_is_present", 1}, {"red_is_human", 0},
                                          {"red_is_bot", 1},      {"green_is_present", 1}, {"green_is_human", 1},
                                          {"green_is_bot", 0},    {"green_av_image", 1}};
    // The default of -1 tells a missing key from a stored 0; with a default of 0, red_is_human
    // would pass even if nothing had been written.
    for (const auto& [key, value] : want) EXPECT_EQ(st->get_int(key, -1), value) << key;
    for (const char* gone : {"isonline", "selected", "blue_is_present", "blue_av_image"})
        EXPECT_FALSE(st->has(gone)) << gone;
}

// ---- the lobby

class LocalSetup : public ::testing::Test {
protected:
    // Settings, the menu's process state and the event log outlive a driver, so they are put back
    // before the new one is built. The commands then lead from a first start through the language
    // and guest buttons into the lobby, where each test begins.
    void SetUp() override {
        platform::Settings::reset();
        platform::Settings::set(menusetresolution::kProbeSetting, "");
        menusetresolution::reset_process_state();
        platform::EventLog::instance().set_echo(false);
        platform::EventLog::instance().clear();
        driver_ = std::make_unique<app::Driver>();
        run("today 2026-12-27");
        // Today's bonus already shown and a full wallet: no reward popup comes over the lobby.
        run("set-string CurrentDate 2026-12-27");
        run("set-int earned_coins 2500");
        run("load 0");
        run("idle 3");
        EXPECT_TRUE(tap("English"));
        EXPECT_TRUE(tap("guest"));
    }
    // The driver goes first, while the settings it was built under still stand; the shared state
    // is reset after it.
    void TearDown() override {
        driver_.reset();
        platform::Settings::reset();
        menusetresolution::reset_process_state();
    }

    // For commands that must succeed: an error answer is recorded as a failure with the line that
    // caused it, and the test goes on with the answer it got.
    json run(const std::string& line) {
        json j = json::parse(driver_->execute(line));
        EXPECT_FALSE(j.contains("error")) << line << " -> " << j.dump();
        return j;
    }
    // Unlike run, this takes an error quietly: such an answer has no "button" field, so a missing
    // or hidden object gives false. That lets tests expect a refused press and lets table steps
    // press without a check.
    bool tap(const std::string& name) {
        json j = json::parse(driver_->execute("tap " + name));
        return j.value("button", false);
    }
    platform::Engine& engine() { return driver_->engine(); }
    platform::Store& store() { return engine().store(); }
    // Looked up again on every call and not kept in the fixture, because tests move between the
    // menu and the game scene. It dereferences what it finds, so call it only while the menu scene
    // is loaded.
    localmultiplayerload& lml() { return *engine().find_any("localmultiplayerload")->get<localmultiplayerload>(); }
    offline_colrselection& selector() {
        return *engine().find_any("offline number of players selection popup")->get<offline_colrselection>();
    }
    // find_any also finds hidden objects, so a hit is not enough: the object and all its parents
    // must be active. A name that is not in the scene counts as not shown.
    bool shown(const std::string& name) {
        platform::GameObject* o = engine().find_any(name);
        return o && o->active_in_hierarchy();
    }
    int scene() { return engine().active_scene(); }
    // Reads the button's state without pressing it, so a check cannot itself move the lobby on to
    // the avatars.
    bool ok_takes_taps() { return engine().find_any("ok")->get<platform::Button>()->interactable; }

    // Opens the seat popup afresh and sets the number of players.
    void open_seats(int players) {
        // The popup may still be open from the row before; closing it first makes the next press a
        // real opening, which starts again from two players.
        if (shown("offline number of players selection popup")) {
            EXPECT_TRUE(tap("click2"));
        }
        EXPECT_TRUE(tap("offline"));
        // The count starts at 2, so 2 players need no press and 4 need two.
        for (int n = 2; n < players; ++n) EXPECT_TRUE(tap("IncreaseNumberOfPlayers"));
        // Gives the slide of the number, which takes 0.15 s, time to end.
        run("run 0.2");
    }

    // Per colour, red green yellow blue: 'H' a person, 'C' the computer, '-'
    // not in the game, '?' keys that disagree.
    std::string seats() {
        // Read from the store, that is, from what the game scene will be handed. A key that was
        // removed and a key that holds 0 look the same here.
        std::string out;
        for (int c = 0; c < 4; ++c) {
            const bool present = store().get_int(menu::present_key(c)) == 1;
            const bool human = store().get_int(menu::human_key(c)) == 1;
            const bool bot = store().get_int(menu::bot_key(c)) == 1;
            // A seat must agree in all three keys. Present with both human and bot set gives '?',
            // and so does an absent seat that still has one of them set, so half-cleared seats
            // cannot pass as empty.
            out += present && human && !bot ? 'H' : present && bot && !human ? 'C' : !present && !human && !bot ? '-' : '?';
        }
        return out;
    }
    // The same from the seat buttons' marks.
    std::string marks() {
        std::string out;
        for (int c = 0; c < 4; ++c) {
            // active_self reads the mark's own switch, so the answer does not depend on whether
            // the popup around it is shown.
            const bool human = lml().human_mark(c)->active_self();
            const bool robot = lml().robo_mark(c)->active_self();
            out += human && robot ? '?' : human ? 'H' : robot ? 'C' : '-';
        }
        return out;
    }

    // A step of a table: a button name, or a colour alone for the one-tap selector.
    void step(const std::string& what) {
        // A bare colour calls the selector's handler directly, while a name such as "red_human"
        // presses that button in the popup. The result of the press is dropped, since some rows
        // press on purpose where nothing may change.
        if (what == "red") return selector().redSelectedByPlayer();
        if (what == "green") return selector().greenSelectedByPlayer();
        if (what == "yellow") return selector().yellowSelectedByPlayer();
        if (what == "blue") return selector().blueSelectedByPlayer();
        tap(what);
    }

    bool logged(const std::string& part) {
        // A snapshot leaves the log as it is, so the same entries can be searched again. SetUp
        // cleared the log, which keeps the entries of earlier tests out.
        for (const auto& e : platform::EventLog::instance().snapshot())
            if (e.text.find(part) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<app::Driver> driver_;
};

// One row of a table: open the popup for this many players, carry out the steps in order, then
// compare the seats and whether OK takes a tap.
struct SeatCase {
    int players;
    std::vector<std::string> steps;
    const char* seats;  // red green yellow blue
    bool ok;
};

// Works through functions passed in, so it needs nothing of the fixture. Each row opens the popup
// anew and does not build on the one before. The stored keys and the visible marks are held
// against the same string, so the two cannot drift apart unnoticed.
void play_table(const std::vector<SeatCase>& cases, std::function<void(int)> open,
                std::function<void(const std::string&)> step, std::function<std::string()> seats,
                std::function<std::string()> marks, std::function<bool()> ok) {
    for (const auto& c : cases) {
        std::string trace = std::to_string(c.players) + " players:";
        for (const auto& s : c.steps) trace += " " + s;
        SCOPED_TRACE(trace);
        open(c.players);
        for (const auto& s : c.steps) step(s);
        EXPECT_EQ(seats(), c.seats) << "keys";
        EXPECT_EQ(marks(), c.seats) << "marks";
        EXPECT_EQ(ok(), c.ok) << "OK";
    }
}

TEST_F(LocalSetup, SeatTapsAndTheRobotSwitch) {
    // OK is open only when the seats filled equal the number asked for: "--H-" is one of three and
    // stays shut. With the robots on, a colour tap changes nothing: blue, switch, red with two
    // players ends as "-H-C". There green keeps the person although blue was tapped, as the switch
    // gives the later seat of the pair to the computer. A second press takes the computers out
    // again, or, with two players, gives the partner back to a person.
    const std::vector<SeatCase> cases{
        // two players: a tap seats a diagonal pair; the switch hands the partner to the computer
        {2, {"green_human"}, "-H-H", true},
        {2, {"green_human", "blue_human"}, "-H-H", true},
        {2, {"green_human", "blue_human", "red_human"}, "H-H-", true},
        {2, {"red_human", "Robo_OnAndOff"}, "H-C-", true},
        {2, {"blue_human", "Robo_OnAndOff", "red_human"}, "-H-C", true},
        {2, {"green_human", "Robo_OnAndOff", "Robo_OnAndOff"}, "-H-H", true},
        {2, {"Robo_OnAndOff"}, "----", false},
        // three players: the switch fills free seats by who plays
        {3, {"yellow_human", "Robo_OnAndOff"}, "C-HC", true},
        {3, {"yellow_human", "green_human", "Robo_OnAndOff"}, "CHH-", true},
        {3, {"red_human", "Robo_OnAndOff"}, "HC-C", true},
        {3, {"green_human", "Robo_OnAndOff"}, "CH-C", true},
        {3, {"blue_human", "Robo_OnAndOff"}, "CC-H", true},
        {3, {"red_human", "green_human", "yellow_human"}, "HHH-", true},
        {3, {"red_human", "green_human", "yellow_human", "blue_human"}, "HHH-", true},
        {3, {"red_human", "green_human", "yellow_human", "Robo_OnAndOff"}, "HHH-", true},
        {3, {"red_human", "red_human"}, "----", false},
        {3, {"yellow_human", "Robo_OnAndOff", "green_human"}, "C-HC", true},
        {3, {"yellow_human", "Robo_OnAndOff", "Robo_OnAndOff"}, "--H-", false},
        // four players: taps toggle; the switch makes every other colour a computer
        {4, {"green_human", "Robo_OnAndOff"}, "CHCC", true},
        {4, {"red_human", "blue_human", "Robo_OnAndOff"}, "HCCH", true},
        {4, {"red_human", "blue_human", "red_human"}, "---H", false},
        {4, {"red_human", "green_human", "yellow_human", "blue_human"}, "HHHH", true},
        {4, {"red_human", "green_human", "yellow_human", "blue_human", "Robo_OnAndOff"}, "HHHH", true},
        {4, {"green_human", "Robo_OnAndOff", "Robo_OnAndOff"}, "-H--", false},
        // a change of the number clears every seat and switches the robots off
        {3, {"red_human", "Robo_OnAndOff", "IncreaseNumberOfPlayers"}, "----", false},
        {4, {"red_human", "Robo_OnAndOff", "DecreaseNumberOfPlayers"}, "----", false},
    };
    play_table(
        cases, [this](int n) { open_seats(n); }, [this](const std::string& s) { step(s); },
        [this] { return seats(); }, [this] { return marks(); }, [this] { return ok_takes_taps(); });
}

TEST_F(LocalSetup, TheOneTapSelector) {
    // The first colour becomes a person and computers fill the rest at once. A second tap on a
    // person makes it a computer, but the last person stays: red, red gives "HCCC", while red,
    // blue, red gives "CCCH". With three players the free seats fill from red on, so green gives
    // "CHC-" and a later tap on blue, which is out of the game, does nothing. With two, a colour
    // off the diagonal moves the pair: green, red ends as "H-C-".
    const std::vector<SeatCase> cases{
        {4, {"blue"}, "CCCH", true},
        {4, {"red", "blue"}, "HCCH", true},
        {4, {"red", "red"}, "HCCC", true},
        {4, {"red", "blue", "red"}, "CCCH", true},
        {4, {"red", "blue", "red", "blue"}, "CCCH", true},
        {3, {"green"}, "CHC-", true},
        {3, {"blue_human", "blue"}, "---H", false},
        {3, {"green", "red"}, "HHC-", true},
        {3, {"green", "red", "blue"}, "HHC-", true},
        {3, {"green", "red", "green"}, "HCC-", true},
        {2, {"red"}, "H-C-", true},
        {2, {"red", "yellow"}, "H-H-", true},
        {2, {"red", "yellow", "red"}, "C-H-", true},
        {2, {"green", "red"}, "H-C-", true},
        {2, {"red", "red"}, "H-C-", true},
    };
    play_table(
        cases, [this](int n) { open_seats(n); }, [this](const std::string& s) { step(s); },
        [this] { return seats(); }, [this] { return marks(); }, [this] { return ok_takes_taps(); });
}

TEST_F(LocalSetup, TheNumberOfPlayersSlidesAndStopsAtItsEnds) {
    ASSERT_TRUE(tap("offline"));
    EXPECT_EQ(store().get_int("numberOfPlayers"), 2);
    // Passes whether the button refuses the press or takes it without effect; what must not happen
    // is a count other than 2.
    EXPECT_FALSE(tap("DecreaseNumberOfPlayers") && store().get_int("numberOfPlayers") != 2);
    auto x = [this] { return engine().find_any("numberOfPlayers")->local_position().x; };
    struct Step {
        const char* button;
        int players;
        float x;
    };
    // The last press up is repeated at 4 and the first press down is made at 2, so both ends are
    // tried: count and position must stay where they are.
    const Step steps[] = {{"DecreaseNumberOfPlayers", 2, 0},    {"IncreaseNumberOfPlayers", 3, -127},
                          {"IncreaseNumberOfPlayers", 4, -279}, {"IncreaseNumberOfPlayers", 4, -279},
                          {"DecreaseNumberOfPlayers", 3, -127}, {"DecreaseNumberOfPlayers", 2, 0}};
    for (const auto& s : steps) {
        // Remembered to tell a real move from a press at an end, where the row already stands at
        // its goal and no slide is to be expected.
        const float before = x();
        tap(s.button);
        EXPECT_EQ(store().get_int("numberOfPlayers"), s.players) << s.button;
        // The count is held twice, in the store and in a static of the class, and both must change
        // with the same press.
        EXPECT_EQ(localmultiplayerload::numberOfPlayersInt, s.players);
        run("run 0.08");
        if (before != s.x) {
            EXPECT_NE(x(), s.x) << "still sliding at 0.08 s";
        }
        // Together with the 0.08 s above this makes 0.18 s, just past the length of the slide.
        run("run 0.1");
        EXPECT_FLOAT_EQ(x(), s.x) << "in place after 0.15 s";
    }
}

TEST_F(LocalSetup, TheRobotSwitchStartsOffAndItsFirstPressTurnsItOn) {
    // This field says which way the next press goes, and 1 means on. Whether the robots are on now
    // is robo_on_bool, checked after the press.
    EXPECT_EQ(lml().isRoboOnOrOff, 1);
    open_seats(4);
    tap("yellow_human");
    tap("Robo_OnAndOff");
    EXPECT_TRUE(lml().robo_on_bool);
    EXPECT_EQ(lml().roboonoffindicator->sprite, lml().onindicator);
    // The knob slides to its place, so its position is compared after the movement has had time to
    // end.
    run("run 0.2");
    EXPECT_EQ(engine().find_any("roboslidebar")->local_position(), engine().find_any("robo_on_button")->local_position());
    // The opening leaves the switch's next way alone.
    lml().isRoboOnOrOff = 0;
    // Calls the opening directly, so no button press can alter the 0 just set. The opening must
    // turn robo_on_bool off and move the knob back, yet leave that 0 standing.
    lml().local_setup_opening();
    EXPECT_EQ(lml().isRoboOnOrOff, 0);
    EXPECT_FALSE(lml().robo_on_bool);
    EXPECT_EQ(engine().find_any("roboslidebar")->local_position(), (platform::Vec3{324.6f, -128, 0}));
    EXPECT_EQ(engine().find_any("robo_off_button")->local_position(), (platform::Vec3{324.6f, -128, 0}))
        << "the opening puts the knob where a switch-off does";
}

TEST_F(LocalSetup, NoGameWithoutItsColours) {
    open_seats(2);
    tap("green_human");
    ASSERT_TRUE(tap("ok"));
    EXPECT_TRUE(shown("avatar selection"));
    EXPECT_FALSE(shown("offline number of players selection popup"));
    ASSERT_TRUE(tap("Click1"));
    EXPECT_TRUE(shown("offline number of players selection popup"));
    EXPECT_FALSE(shown("avatar selection"));
    // Leaving the avatar step clears the set-up: green_human had seated green and blue, and
    // neither its keys nor its marks may remain.
    EXPECT_EQ(marks(), "----") << "back from the avatars: the seats and their marks are gone";
    EXPECT_EQ(seats(), "----");
    EXPECT_FALSE(ok_takes_taps());
    EXPECT_FALSE(tap("ok"));
    // Calls the handlers past the button, which no longer takes taps: they must refuse by
    // themselves, and say so in the log, when no seats are set.
    lml().finalok();
    lml().play_game();
    run("run 0.2");
    EXPECT_EQ(scene(), 0);
    EXPECT_TRUE(logged("no local game"));
    // A count that is not the game asked for refuses too, whatever the button shows.
    store().set_int("numberOfPlayers", 3);
    // Two seats are present while the count says 3, so the game must not start.
    for (int c : {menu::kRed, menu::kYellow}) store().set_int(menu::present_key(c), 1);
    lml().play_game();
    run("run 0.2");
    EXPECT_EQ(scene(), 0);
    // Only the count changes here, and the same two seats now start the game; the refusal above
    // was therefore about the mismatch.
    store().set_int("numberOfPlayers", 2);
    lml().play_game();
    run("run 0.2");
    EXPECT_EQ(scene(), 1) << "two present for two players";
}

TEST_F(LocalSetup, TheAvatarStepOffersPeopleTheirPickers) {
    // Red a person, green and yellow computers, blue out of a three-player game.
    open_seats(3);
    // Traced for three players: green gives "CHC-", red joins as a second person for "HHC-", and
    // green tapped again turns into a computer, "HCC-".
    for (const char* s : {"green", "red", "green"}) step(s);
    ASSERT_EQ(seats(), "HCC-");
    // Stands for an avatar picked in an earlier set-up, which the press on OK has to remove.
    store().set_int("red_av_image", 3);
    ASSERT_TRUE(tap("ok"));
    EXPECT_FALSE(store().has("red_av_image")) << "the popup forgets the avatars picked before";
    struct Look {
        const char* button;
        bool interactable;
        const char* sprite;
    };
    // Only a person's button can be pressed. Blue is out of the game: it shows the default face
    // like a person who has not picked yet, but its button is dead.
    for (const Look& l : {Look{"red_av", true, "avatar_default"}, Look{"green_av", false, "avatar_bot"},
                          Look{"yellow_av", false, "avatar_bot"}, Look{"blue_av", false, "avatar_default"}}) {
        platform::GameObject* b = engine().find_any(l.button);
        EXPECT_EQ(b->get<platform::Button>()->interactable, l.interactable) << l.button;
        EXPECT_EQ(b->get<platform::Image>()->sprite, l.sprite) << l.button;
    }
    ASSERT_TRUE(tap("red_av"));
    EXPECT_TRUE(shown("red_avt_select_cmpnt"));
    ASSERT_TRUE(tap("av6"));
    EXPECT_EQ(store().get_int("red_av_image"), 6);
    EXPECT_EQ(engine().find_any("red_av")->get<platform::Image>()->sprite, "avatar_6");
    EXPECT_FALSE(shown("red_avt_select_cmpnt"));
    // A press on anything but a face only closes the picker.
    ASSERT_TRUE(tap("red_av"));
    ASSERT_TRUE(tap("picker shade"));
    EXPECT_EQ(store().get_int("red_av_image"), 6);
    EXPECT_FALSE(shown("red_avt_select_cmpnt"));
    ASSERT_TRUE(tap("red_av"));
    // The handler goes by the selected object. With the seat's own button selected and not a face,
    // it must keep avatar 6 and just close the picker.
    engine().set_selected(engine().find("red_av"));
    engine().find_any("avatar selection")->get<avatarnumberselection>()->red_avatar();
    EXPECT_EQ(store().get_int("red_av_image"), 6);
    EXPECT_FALSE(shown("red_avt_select_cmpnt"));
}

TEST_F(LocalSetup, EachSeatsPickerStoresItsOwnAvatar) {
    open_seats(4);
    for (const char* s : {"red_human", "green_human", "yellow_human", "blue_human"}) tap(s);
    ASSERT_TRUE(tap("ok"));
    // Four different faces, so an avatar stored under the wrong colour shows. The map runs through
    // the colours by name, blue first, not in seat order.
    const std::map<std::string, int> picks{{"red", 2}, {"green", 4}, {"yellow", 6}, {"blue", 8}};
    for (const auto& [colour, face] : picks) {
        ASSERT_TRUE(tap(colour + "_av"));
        for (const auto& [other, unused] : picks)
            EXPECT_EQ(shown(other + "_avt_select_cmpnt"), other == colour) << "one picker at a time";
        // The button's name carries no colour: which seat gets the face depends on the picker that
        // is open, hence the check above that it is the only one.
        ASSERT_TRUE(tap("av" + std::to_string(face)));
    }
    // Checked again after all four picks, so a later pick that overwrote an earlier seat would be
    // found. The same check after the scene change shows that starting the game keeps them.
    for (const auto& [colour, face] : picks) EXPECT_EQ(store().get_int(colour + "_av_image"), face) << colour;
    ASSERT_TRUE(tap("play_game"));
    EXPECT_TRUE(shown("loading"));
    run("run 0.1");
    ASSERT_EQ(scene(), 1);
    for (const auto& [colour, face] : picks) EXPECT_EQ(store().get_int(colour + "_av_image"), face) << colour;
}

// Own numbers for the entry's choice and seat strings in lobby order are both listed, because the
// two count colours differently: green is 1 for the entry but the second letter of the seats.
TEST_F(LocalSetup, TheVsComputerEntryStartsTheGameItsTwoChoicesSay) {
    struct Case {
        int players;
        const char* colour;
        int entry_number;
        const char* seats;
        int own_avatar = 0;  // 0: what the menu gave the new player
    };
    const Case cases[] = {
        {2, "green", 1, "-H-C"}, {2, "red", 2, "H-C-"},  {2, "yellow", 3, "C-H-"}, {2, "blue", 4, "-C-H"},
        {4, "green", 1, "CHCC"}, {4, "red", 2, "HCCC"},  {4, "yellow", 3, "CCHC"}, {4, "blue", 4, "CCCH"},
        {2, "red", 2, "H-C-", 7},
        // The social picture is no seat picture: the seat keeps the scene's.
        {4, "blue", 4, "CCCH", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players, " + c.colour);
        // The first case starts in the lobby SetUp left; each later one has to come back from the
        // game before it.
        if (scene() != 0) {
            run("load 0");
            run("idle 1");
        }
        // The store lasts through all the cases, so an avatar set for one row stays until another
        // row sets its own: 7 is replaced by 9 in the last.
        if (c.own_avatar) run("set-int avatarselectedis " + std::to_string(c.own_avatar));
        ASSERT_TRUE(tap("computer"));
        EXPECT_TRUE(shown("ainumberofplayerselectionpopup"));
        ASSERT_TRUE(tap("ainumberofplayerselection_" + std::to_string(c.players)));
        EXPECT_FALSE(shown("ainumberofplayerselectionpopup"));
        EXPECT_TRUE(shown("aicolourselectionpopup"));
        ASSERT_TRUE(tap(std::string("aimodeselected") + c.colour));
        run("run 0.1");
        ASSERT_EQ(scene(), 1);
        EXPECT_EQ(store().get_int("ainumberofplayers"), c.players);
        EXPECT_EQ(store().get_int("aicolourselection"), c.entry_number);
        EXPECT_EQ(seats(), c.seats);
        const int own = store().get_int("avatarselectedis");
        // Only 1 to 8 are seat pictures. With 7, red_av_image must be 7; with 9, blue gets no
        // avatar key, and any key left by an earlier blue game must be gone as well.
        if (own >= 1 && own <= 8) {
            EXPECT_EQ(store().get_int(std::string(c.colour) + "_av_image"), own);
        } else {
            EXPECT_FALSE(store().has(std::string(c.colour) + "_av_image"));
        }
        // Asks the running game and not the store, so this shows that the scene took over the
        // person's seat.
        json turn = run("inspect dice")["components"]["playerturn"];
        EXPECT_EQ(turn[std::string(c.colour) + "_is_human"], 1);
    }
}

TEST_F(LocalSetup, ALocalGameAfterAnOnlineColourIsLocal) {
    // What the online colour choice leaves in the store.
    run("set-int online_bet_amount 500");
    run("set-int online_number_of_players 2");
    run("set-int selected 3");
    run("set-int isonline 1");
    // From here on this is a plain local set-up; the four online keys must be gone by the time the
    // game scene runs, or it would find an online game's stake and colour beside the local seats.
    ASSERT_TRUE(tap("offline"));
    tap("red_human");
    ASSERT_TRUE(tap("ok"));
    ASSERT_TRUE(tap("play_game"));
    run("run 0.1");
    ASSERT_EQ(scene(), 1);
    for (const char* key : {"isonline", "selected", "online_bet_amount", "online_number_of_players"})
        EXPECT_FALSE(store().has(key)) << key;
    // One tap on red seats the diagonal pair, both as people, since the robot switch was not
    // pressed.
    EXPECT_EQ(seats(), "H-H-");
}

TEST_F(LocalSetup, ThePopupListIsReadWithinItsLength) {
    // The list is valid from 0 to its size less one; an index just outside either end gives a null
    // pointer and not a read past the list.
    EXPECT_EQ(lml().popup(-1), nullptr);
    EXPECT_EQ(lml().popup(static_cast<int>(lml().popups.size())), nullptr);
    EXPECT_NE(lml().popup(0), nullptr);
    // The rate-us entry the menu start asks for may not be in the list.
    menusetresolution::totalPlay = 10;
    // totalPlay belongs to the class, not the scene, so the 10 set above is still there when the
    // menu starts again. The menu has to come up even if the popup it asks for is not in the list.
    run("load 0");
    run("idle 1");
    EXPECT_EQ(scene(), 0);
    lml().rateus_popupopen();
    lml().rateus_popupclose(1);
    EXPECT_EQ(menusetresolution::totalPlay, 0);
}

// ---- whole games from the lobby to the podium

class LocalSetupScripts : public ::testing::Test {
protected:
    // The process id in the directory's name keeps test programs that run side by side apart. The
    // web server is a member and so exists before SetUp, which is why its address can be put in
    // the settings here, ahead of any driver.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("ludo_local_setup_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        platform::Device::instance().set_data_dir(dir_.string());
        platform::Settings::reset();
        platform::Settings::set(menusetresolution::kProbeSetting, "");
        platform::Settings::set("web_base", server_.base_url());
        menusetresolution::reset_process_state();
        platform::EventLog::instance().set_echo(false);
    }
    // The device is turned away from the directory before that is deleted. The drivers are local
    // to the test body and are gone by now.
    void TearDown() override {
        platform::Settings::reset();
        platform::Device::instance().set_data_dir("");
        menusetresolution::reset_process_state();
        std::filesystem::remove_all(dir_);
    }
    testsupport::WebServer server_;
    std::filesystem::path dir_;
};

// One script and the set-up it leads to. Only the keys listed are compared, so a row can leave out
// those that do not matter to it.
struct ScriptCase {
    const char* file;
    std::map<std::string, int> seats;  // the set-up keys the game scene finds
};

TEST_F(LocalSetupScripts, GamesSetUpInTheLobbyArePlayedToThePodium) {
    const ScriptCase cases[] = {
        {"local_setup_2_players.txt",
         {{"numberOfPlayers", 2}, {"red_is_present", 1}, {"red_is_human", 1}, {"red_is_bot", 0},
          {"red_av_image", 3}, {"yellow_is_present", 1}, {"yellow_is_human", 0}, {"yellow_is_bot", 1}}},
        {"local_setup_3_players.txt",
         {{"numberOfPlayers", 3}, {"red_is_present", 1}, {"red_is_bot", 1}, {"green_is_present", 1},
          {"green_is_human", 1}, {"green_is_bot", 0}, {"green_av_image", 5}, {"yellow_is_present", 1},
          {"yellow_is_human", 1}, {"yellow_is_bot", 0}, {"yellow_av_image", 7}, {"blue_is_present", 0}}},
        {"local_setup_4_players.txt",
         {{"numberOfPlayers", 4}, {"red_is_present", 1}, {"red_is_human", 1}, {"red_is_bot", 0},
          {"red_av_image", 1}, {"green_is_present", 1}, {"green_is_bot", 1}, {"yellow_is_present", 1},
          {"yellow_is_bot", 1}, {"blue_is_present", 1}, {"blue_is_human", 1}, {"blue_is_bot", 0},
          {"blue_av_image", 8}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The three games share one process, so what the menu remembers from one must be dropped
        // before the next driver starts.
        menusetresolution::reset_process_state();
        app::Driver driver;
        std::ifstream in(std::string(LUDO_SOURCE_DIR) + "/tests/app/tools/" + c.file);
        ASSERT_TRUE(in.good());
        // Each script prints the store twice: the first is compared with the seats as the game got
        // them, the second is taken back in the menu after the game.
        std::vector<json> stores;
        json podium;
        for (std::string line; std::getline(in, line);) {
            const std::string answer = driver.execute(line);
            if (answer.empty()) continue;
            json j = json::parse(answer);
            ASSERT_FALSE(j.contains("error")) << line << " -> " << answer;
            if (j.contains("store")) stores.push_back(j["store"]);
            // The last answer about the object "gameover" is kept; it must show that object
            // active, which is the proof that the podium was reached.
            if (j.value("name", "") == "gameover") podium = j;
        }
        ASSERT_EQ(stores.size(), 2u);
        // A missing key counts as 0 here, so {"blue_is_present", 0} holds whether the key was
        // written as 0 or not at all.
        for (const auto& [key, value] : c.seats) EXPECT_EQ(stores[0].value(key, 0), value) << key;
        for (const char* key : {"isonline", "selected", "online_bet_amount", "online_number_of_players"})
            EXPECT_FALSE(stores[0].contains(key)) << key;
        EXPECT_EQ(podium.value("active_in_hierarchy", false), true) << "played to the podium";
        EXPECT_EQ(driver.engine().active_scene(), 0) << "home to the menu";
        for (const char* key : menu::kSetupResetKeys) EXPECT_FALSE(stores[1].contains(key)) << "back in the menu: " << key;
        // Reports of a computer's defeat still in flight finish before the next game.
        auto& queue = platform::MainQueue::instance();
        // Waits both for reports still under way and for results queued but not yet handled, which
        // the step then runs. The 200 rounds of at most 0.05 s bound the wait at about ten
        // seconds, so an unanswered report cannot hang the test. This has to come before the end
        // of the loop body, where the driver is destroyed.
        for (int i = 0; i < 200 && (queue.outstanding() > 0 || !queue.empty()); ++i) {
            queue.wait_for(0.05);
            driver.engine().step();
        }
    }
}

}  // namespace
