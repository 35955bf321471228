// The players' panels of the real game scene: who each names, and the seats
// out of the game faded away, for line-ups written to the store as the setup
// screen writes them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "rules/colours.h"
#include "scenes/game/local_game_scene.h"
#include "game/localisation/LocalizationManager.h"

namespace {

using namespace platform;

class SeatPanelsInScene : public ::testing::Test {
protected:
    void SetUp() override { EventLog::instance().set_echo(false); }

    // `line_up`: one letter a seat, red green yellow blue: 'P' a person, 'C' the computer, '-' out.
    // `language`: the stored language, with the language holder a start
    // past the menu makes; empty for a scene without one.
    void open(const std::string& line_up, std::map<std::string, int> keys = {}, const std::string& language = {}) {
        engine_.reset();  // one engine at a time: the old one's end leaves none current
        engine_ = std::make_unique<Engine>();
        Store& st = engine_->store();
        if (!language.empty()) {
            st.set_string(LocalizationManager::kLanguageKey, language);
            LocalizationManager::keep_for_start_past_the_menu(*engine_);
        }
        for (board::Seat seat : board::kAllSeats) {
            const char who = line_up[static_cast<std::size_t>(board::seat_index(seat))];
            const std::string n = board::colour(seat).name;
            st.set_int(n + "_is_present", who == '-' ? 0 : 1);
            st.set_int(n + "_is_bot", who == 'C' ? 1 : 0);
            st.set_int(n + "_is_human", who == 'P' ? 1 : 0);
        }
        for (const auto& [k, v] : keys) st.set_int(k, v);
        engine_->register_scene(scenes::kLocalGameScene, scenes::build_local_game_scene);
        engine_->load_scene_now(scenes::kLocalGameScene);
        engine_->step();
    }
    GameObject& panel(const std::string& colour) {
        GameObject* p = engine_->find_any(colour + "panel");
        if (!p) ADD_FAILURE() << "no panel " << colour;
        return *p;
    }
    // What the panel names, or "(hidden)" when it names nobody.
    std::string named(const std::string& colour) {
        GameObject* who = panel(colour).find_child("seatname");
        if (!who) return "(none)";
        return who->active_self() ? who->get<Text>()->text : "(hidden)";
    }

    // What the panel's name label shows: its own text, or the child the language shows.
    std::string label_shows(const std::string& colour) {
        GameObject* who = panel(colour).find_child("seatname");
        if (!who) return "(none)";
        if (Text* own = who->get<Text>(); own && own->enabled()) return own->text;
        for (int i = 0; i < who->child_count(); ++i)
            if (who->child(i)->active_self()) return who->child(i)->get<Text>()->text;
        return "(nothing shown)";
    }

    std::unique_ptr<Engine> engine_;
};

TEST_F(SeatPanelsInScene, NameWhoPlaysEachColour) {
    struct Case {
        const char* line_up;
        std::array<const char*, 4> names;  // red, green, yellow, blue
    };
    const Case cases[] = {
        {"PC--", {"You", "Computer", "(hidden)", "(hidden)"}},
        {"-P-C", {"(hidden)", "You", "(hidden)", "Computer"}},
        {"P-P-", {"Red", "(hidden)", "Yellow", "(hidden)"}},
        {"PPCC", {"Red", "Green", "Computer", "Computer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line_up);
        open(c.line_up);
        for (board::Seat seat : board::kAllSeats) {
            const std::string colour = board::colour(seat).name;
            const auto i = static_cast<std::size_t>(board::seat_index(seat));
            EXPECT_EQ(named(colour), c.names[i]) << colour;
            // A seat out of the game keeps its panel in the layout but shows none of it.
            const bool out = c.line_up[i] == '-';
            EXPECT_EQ(panel(colour).get<Image>()->color.a, out ? 0.0f : 1.0f) << colour;
            EXPECT_EQ(panel(colour).find_child("avatar")->active_self(), !out) << colour;
            EXPECT_EQ(panel(colour).find_child("seatpawn")->active_self(), !out) << colour;
        }
    }
}

// The panels name their players in the player's language, whichever way
// the language's labels show it (own text, a pre-made child, the shaped
// Arabic child).
TEST_F(SeatPanelsInScene, NameThePlayersInThePlayersLanguage) {
    struct Case {
        const char* language;
        std::array<const char*, 4> names;  // red, green, yellow, blue for "PC-P" and "P-C-"
        const char* line_up;
    };
    const Case cases[] = {
        {"spanish", {"Rojo", "Ordenador", "(hidden)", "Azul"}, "PC-P"},
        {"spanish", {"T\u00fa", "(hidden)", "Ordenador", "(hidden)"}, "P-C-"},
        {"hindi", {"\u0906\u092a", "(hidden)", "\u0915\u0902\u092a\u094d\u092f\u0942\u091f\u0930", "(hidden)"},
         "P-C-"},
        // "You" in Arabic, shaped: teh final then the alef with hamza, read from the right.
        {"arabic", {"\uFE96\uFEE7\uFE83", "(hidden)", nullptr, "(hidden)"}, "P-C-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.line_up);
        open(c.line_up, {}, c.language);
        for (board::Seat seat : board::kAllSeats) {
            const std::string colour = board::colour(seat).name;
            const char* want = c.names[static_cast<std::size_t>(board::seat_index(seat))];
            if (!want) continue;
            if (std::string(want) == "(hidden)") {
                EXPECT_EQ(named(colour), "(hidden)") << colour;
            } else {
                EXPECT_EQ(label_shows(colour), want) << colour;
            }
        }
    }
}

TEST_F(SeatPanelsInScene, OnlineGameLeavesThemToItsOwnNames) {
    open("PC--", {{"isonline", 1}});
    for (const char* colour : {"red", "green", "yellow", "blue"}) {
        EXPECT_EQ(named(colour), "(hidden)") << colour;
        EXPECT_EQ(panel(colour).get<Image>()->color.a, 1.0f) << colour;
    }
}

}  // namespace
