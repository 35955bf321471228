// The outside pages: addresses are settings with neutral defaults, the menu's
// buttons ask the device to open them, and the desktop opener starts
// xdg-open with the address as its only argument, refusing anything that is
// not a plain web address.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/menu/links.h"
#include "support/scene_fixture.h"
#include "platform/services/open_url.h"

namespace {

using namespace testsupport;

// Addresses come out in the order they were logged and repeats are kept, so a test can compare the
// whole sequence of taps.
std::vector<std::string> urls_logged() {
    std::vector<std::string> out;
    for (const auto& e : platform::EventLog::instance().snapshot())
        if (e.kind == platform::LogKind::url) out.push_back(e.text);
    return out;
}

class Links : public SceneFixture {};

TEST_F(Links, EveryPageIsASettingWithAPlaceholderDefault) {
    for (const menu::LinkInfo& l : menu::kLinks) {
        SCOPED_TRACE(l.setting);
        // rfind with position 0 tries the match at the very start alone, so a result of 0 means
        // "begins with".
        EXPECT_EQ(menu::link_address(l.link).rfind("https://example.invalid/", 0), 0u);
        // Each new address contains its own setting's name, so a link that read another link's
        // setting would fail. The change must count at once, with no reload.
        platform::Settings::set(l.setting, "https://pages.example/" + std::string(l.setting));
        EXPECT_EQ(menu::link_address(l.link), "https://pages.example/" + std::string(l.setting));
    }
}

TEST_F(Links, TheSettingsAndTitleButtonsOpenTheirPages) {
    platform::Settings::set("link_moregames", "https://pages.example/developer");
    platform::Settings::set("link_facebook", "https://pages.example/social");
    open_returning();
    engine().run_for(1.3);
    // This button belongs to the title, so it is tapped before the guest entry leaves it.
    ASSERT_TRUE(tap("like page"));
    ASSERT_TRUE(tap("guest"));
    ASSERT_TRUE(tap("settings_popup_on"));
    engine().run_for(0.35);
    ASSERT_TRUE(tap("moregames row"));
    ASSERT_TRUE(tap("likeus row"));
    // The title's button and the settings row share one setting, so the social page is expected
    // twice, around the developer page.
    EXPECT_EQ(urls_logged(), (std::vector<std::string>{"https://pages.example/social", "https://pages.example/developer",
                                                       "https://pages.example/social"}));
}

// The address is judged as a whole: a proper https start does not help one that holds a semicolon,
// a space or a line break. "--help" matters because the opened program could take it for an
// option.
TEST(DesktopOpener, OpensOnlyPlainWebAddresses) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://example.invalid/store", true},
        {"http://example.invalid/a?b=c&d=%20", true},
        {"https://example.invalid/a;touch /tmp/x", false},
        {"https://example.invalid/a\nb", false},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::is_openable_link(c.url), c.ok) << c.url;
}

TEST(DesktopOpener, StartsXdgOpenWithTheAddressAsItsOnlyArgument) {
    // The process id in the name keeps test runs at the same time apart.
    const auto dir = std::filesystem::temp_directory_path() / ("ludo-opener-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "xdg-open";
    const auto record = dir / "args";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record.string() << "'\n";
    }
    // Without the execute bit the search through PATH would not run the script.
    chmod(script.c_str(), 0755);
    // Copied into a string, since setenv may invalidate the pointer that getenv returned.
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + old_path).c_str(), 1);

    // A shell on the way would cut this at the & and run $(id); arriving unchanged shows that none
    // was used.
    const std::string url = "https://example.invalid/a?b=c&d=$(id)";
    const pid_t pid = platform::spawn_desktop_open(url);
    ASSERT_GT(pid, 0);
    int status = 0;
    // Waiting also ensures that the script has finished writing before its record is read.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(record);
    std::string line;
    std::vector<std::string> args;
    while (std::getline(in, line)) args.push_back(line);
    EXPECT_EQ(args, std::vector<std::string>{url});
    // A refused address gives -1 instead of a process id, so there is no child to wait for.
    EXPECT_EQ(platform::spawn_desktop_open("file:///etc/passwd"), -1);

    // The environment belongs to the whole process, so later tests would otherwise search a
    // removed directory first.
    setenv("PATH", old_path.c_str(), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
