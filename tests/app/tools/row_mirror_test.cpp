#include <gtest/gtest.h>
#include <map>
#include <string>
#include <nlohmann/json.hpp>

#include "app/tools/driver.h"
#include "game/menu/menusetresolution.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace {

bool top_bar_mirrored(app::Driver& d) {
    return nlohmann::json::parse(d.execute("inspect tophud"))["components"]["RowMirror"]["mirrored"].get<bool>();
}

// The top bar stays on screen while the settings change the language: it must
// turn at once, with the labels, not on some later enable.
TEST(RowMirror, ARowOnScreenTurnsWhenTheLanguageChanges) {
    platform::EventLog::instance().set_echo(false);
    platform::Settings::reset();
    platform::Settings::set(menusetresolution::kProbeSetting, "");
    menusetresolution::reset_process_state();
    app::Driver d;
    for (const char* line : {"set-string LANGUAGE_DEFINED english", "set-int installed 1", "today 2030-01-01",
                             "set-string CurrentDate 2030-01-01", "load 0", "run 1.5", "tap guest", "idle 2"})
        ASSERT_EQ(d.execute(line).find("error"), std::string::npos) << line;
    EXPECT_FALSE(top_bar_mirrored(d));
    for (const char* line : {"tap settings_popup_on", "run 0.3", "tap languages row", "run 0.3", "tap arabic"})
        ASSERT_EQ(d.execute(line).find("error"), std::string::npos) << line;
    EXPECT_TRUE(top_bar_mirrored(d));
    for (const char* line : {"tap languages row", "run 0.3", "tap English"})
        ASSERT_EQ(d.execute(line).find("error"), std::string::npos) << line;
    EXPECT_FALSE(top_bar_mirrored(d));
    menusetresolution::reset_process_state();
}

// Where the menu's parts sit across: each direct child of the scroll view by name.
std::map<std::string, float> menu_columns(app::Driver& d) {
    std::map<std::string, float> x;
    const auto tree = nlohmann::json::parse(d.execute("tree scrollview"))["tree"];
    for (const auto& child : tree["children"]) x[child["name"].get<std::string>()] = child["position"][0].get<float>();
    return x;
}

void start_menu_in(app::Driver& d, const std::string& language) {
    for (const std::string& line : {"set-string LANGUAGE_DEFINED " + language, std::string("set-int installed 1"),
                                    std::string("today 2030-01-01"), std::string("set-string CurrentDate 2030-01-01"),
                                    std::string("load 0"), std::string("run 1.5"), std::string("tap guest"),
                                    std::string("idle 2")})
        ASSERT_EQ(d.execute(line).find("error"), std::string::npos) << line;
}

// The four tiles under the play buttons read from the right in a
// right-to-left language: each sits where its mirror image does in English,
// and the buttons in the middle do not move.
TEST(RowMirror, TheMenuTileGridFollowsTheLanguagesDirection) {
    platform::EventLog::instance().set_echo(false);
    platform::Settings::reset();
    platform::Settings::set(menusetresolution::kProbeSetting, "");
    std::map<std::string, float> english;
    {
        menusetresolution::reset_process_state();
        app::Driver d;
        start_menu_in(d, "english");
        english = menu_columns(d);
    }
    ASSERT_LT(english["minigame button"], 0) << "the first tile on the left in English";
    ASSERT_GT(english["themes button"], 0);
    struct Case {
        const char* language;
        bool mirrored;
    };
    for (const Case c : {Case{"arabic", true}, Case{"urdu", true}, Case{"english", false}, Case{"tamil", false}}) {
        SCOPED_TRACE(c.language);
        menusetresolution::reset_process_state();
        app::Driver d;
        start_menu_in(d, c.language);
        const auto x = menu_columns(d);
        for (const char* tile : {"minigame button", "themes button", "achievements button", "leaderboard button"})
            EXPECT_FLOAT_EQ(x.at(tile), c.mirrored ? -english[tile] : english[tile]) << tile;
        for (const char* middle : {"offline", "online", "friends", "computer"}) EXPECT_FLOAT_EQ(x.at(middle), 0) << middle;
    }
    // Switched on the menu, the grid turns and turns back.
    menusetresolution::reset_process_state();
    app::Driver d;
    start_menu_in(d, "english");
    for (const char* line : {"tap settings_popup_on", "run 0.3", "tap languages row", "run 0.3", "tap arabic"})
        ASSERT_EQ(d.execute(line).find("error"), std::string::npos) << line;
    EXPECT_FLOAT_EQ(menu_columns(d).at("minigame button"), -english["minigame button"]);
    for (const char* line : {"tap languages row", "run 0.3", "tap English"})
        ASSERT_EQ(d.execute(line).find("error"), std::string::npos) << line;
    EXPECT_FLOAT_EQ(menu_columns(d).at("minigame button"), english["minigame button"]);
    menusetresolution::reset_process_state();
}

// Where every part of the top bar sits across, by name, counted from the bar's middle.
void collect_columns(const nlohmann::json& node, float base, std::map<std::string, float>& x) {
    if (!node.contains("children") || !node["children"].is_array()) return;
    for (const auto& child : node["children"]) {
        const float at = base + child["position"][0].get<float>();
        x[child["name"].get<std::string>()] = at;
        collect_columns(child, at, x);
    }
}

// The top bar in a right-to-left language is the English one seen in a
// mirror, down to the level star that leads its bar: nothing of the level row
// slides under the avatar.
TEST(RowMirror, TheTopBarIsTheMirrorImageOfTheEnglishOne) {
    platform::EventLog::instance().set_echo(false);
    platform::Settings::reset();
    platform::Settings::set(menusetresolution::kProbeSetting, "");
    std::map<std::string, std::map<std::string, float>> columns;
    for (const char* language : {"english", "arabic"}) {
        menusetresolution::reset_process_state();
        app::Driver d;
        start_menu_in(d, language);
        collect_columns(nlohmann::json::parse(d.execute("tree tophud"))["tree"], 0, columns[language]);
    }
    for (const char* part : {"owner avatar", "owner flag", "top level star", "top level number", "top exp back",
                             "top exp fill", "coins"}) {
        ASSERT_TRUE(columns["english"].count(part)) << part;
        EXPECT_FLOAT_EQ(columns["arabic"][part], -columns["english"][part]) << part;
    }
    EXPECT_LT(columns["english"]["top level star"], columns["english"]["top exp back"]);
    menusetresolution::reset_process_state();
}

}  // namespace
