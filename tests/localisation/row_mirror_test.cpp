/*
 * Drives the whole app through text commands, from a fresh guest start into the settings, and
 * reads the top bar's RowMirror after switching to Arabic and back to English.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "menu/menusetresolution.h"
#include "platform/log.h"
#include "platform/settings.h"

namespace {

bool top_bar_mirrored(app::Driver& d) {
    // If the bar or its component is missing from the answer, the conversion to bool throws, so
    // the case fails instead of reading false.
    return nlohmann::json::parse(d.execute("inspect tophud"))["components"]["RowMirror"]["mirrored"].get<bool>();
}

// The top bar stays on screen while the settings change the language: it must
// turn at once, with the labels, not on some later enable.
TEST(RowMirror, ARowOnScreenTurnsWhenTheLanguageChanges) {
    platform::EventLog::instance().set_echo(false);
    platform::Settings::reset();
    platform::Settings::set(menusetresolution::kProbeSetting, "");
    // This state belongs to the process, not to the driver, so it is reset before the driver
    // exists and again at the end for later cases.
    menusetresolution::reset_process_state();
    app::Driver d;
    for (const char* line : {"set-string LANGUAGE_DEFINED english", "set-int installed 1", "today 2030-01-01",
                             "set-string CurrentDate 2030-01-01", "load 0", "run 1.5", "tap guest", "idle 2"})
        ASSERT_EQ(d.execute(line).find("error"), std::string::npos) << line;
    EXPECT_FALSE(top_bar_mirrored(d));
    for (const char* line : {"tap settings_popup_on", "run 0.3", "tap languages row", "run 0.3", "tap arabic"})
        ASSERT_EQ(d.execute(line).find("error"), std::string::npos) << line;
    // No frame runs after the last tap, so the turn must happen within it.
    EXPECT_TRUE(top_bar_mirrored(d));
    for (const char* line : {"tap languages row", "run 0.3", "tap English"})
        ASSERT_EQ(d.execute(line).find("error"), std::string::npos) << line;
    EXPECT_FALSE(top_bar_mirrored(d));
    menusetresolution::reset_process_state();
}

}  // namespace
