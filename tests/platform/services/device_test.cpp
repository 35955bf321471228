/*
 * Checks how the device picks its data folder, keeps one identifier per folder in a device_id
 * file, and passes effects such as opened links and copied text to handlers and the event log.
 * Device and EventLog are process-wide singletons, so state set by one test would reach the next
 * unless it is put back. The folder tests change environment variables through scoped guards and
 * ask the same device again. The identifier tests give each test its own temporary folder and
 * imitate a new run by switching folders away and back.
 */
#include "platform/services/device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace fs = std::filesystem;
using platform::Device;
using platform::EventLog;
using platform::LogKind;

namespace {

// The third group must start with 4, the version, and the fourth with 8, 9, a or b, the variant.
// Only lower case matches, so this describes identifiers the device makes itself, not every one it
// accepts from a file.
const std::regex kUuidV4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");

// Sets or unsets an environment variable for one scope.
class EnvVar {
public:
    // The old value is copied into a string before the variable is changed, since the pointer from
    // getenv may not survive setenv. No value unsets the variable, while an empty string sets it
    // to empty; the folder table tests both.
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that did not exist before is removed again instead of being left empty.
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard. The callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// One environment and the folder it should lead to. In the three optional fields, nullopt means
// the variable is absent and "" means it is present but empty.
struct DataDirCase {
    const char* name;
    std::optional<std::string> ludo;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
};

TEST(DeviceDataDir, FollowsTheEnvironmentInOrder) {
    const std::vector<DataDirCase> cases = {
        {"own variable first", "/games/ludo", "/xdg", "/home/p", "/games/ludo"},
        {"then XDG", std::nullopt, "/xdg", "/home/p", "/xdg/ludo"},
        {"empty own variable is unset", "", "/xdg", "/home/p", "/xdg/ludo"},
        {"relative XDG is ignored", std::nullopt, "relative/dir", "/home/p", "/home/p/.local/share/ludo"},
        {"empty XDG is ignored", std::nullopt, "", "/home/p", "/home/p/.local/share/ludo"},
        {"then home", std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/ludo"},
    };
    Device& device = Device::instance();
    // An override takes precedence over the environment, so one left by an earlier test would hide
    // every row below.
    device.set_data_dir("");
    for (const auto& c : cases) {
        // The guards last for one pass of the loop, so each row starts from the real environment.
        // HOME is replaced too, which keeps the expected paths independent of who runs the test.
        EnvVar ludo("LUDO_DATA_DIR", c.ludo);
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(device.data_dir(), c.expected) << c.name;
    }
}

TEST(DeviceDataDir, AnOverrideWinsUntilCleared) {
    EnvVar ludo("LUDO_DATA_DIR", "/from/env");
    Device& device = Device::instance();
    device.set_data_dir("/from/tool");
    EXPECT_EQ(device.data_dir(), "/from/tool");
    // An empty path means no override, not a folder with an empty name, so the environment counts
    // again.
    device.set_data_dir("");
    EXPECT_EQ(device.data_dir(), "/from/env");
}

// Gives each test an unused data folder and a quiet, empty log. Tests reach the identifier through
// the device and compare it with the bytes in the file.
class DeviceId : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart, and the counter
        // separates tests within one process. The folder is still removed first, because an
        // earlier run may have had the same process id.
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("ludo_device_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        fs::remove_all(root_);
        fs::create_directories(root_);
        // The data folder is named but not created, so the first read of an identifier also has to
        // make the folder.
        dir_ = root_ / "data";
        Device::instance().set_data_dir(dir_.string());
        EventLog::instance().set_echo(false);
        EventLog::instance().clear();
    }
    void TearDown() override {
        // The override is dropped before the folder is deleted, so the shared device is not left
        // pointing at a path that is gone.
        Device::instance().set_data_dir("");
        fs::remove_all(root_);
        EventLog::instance().set_echo(true);
    }

    // Points the device elsewhere and back, so the next read comes from the file
    // as it would in a new run.
    std::string fresh_read() {
        Device::instance().set_data_dir((root_ / "elsewhere").string());
        // This read makes the device take up the identifier of the other folder, which gets a file
        // of its own under root_.
        Device::instance().unique_id();
        Device::instance().set_data_dir(dir_.string());
        return Device::instance().unique_id();
    }

    // Binary mode returns the bytes as stored, including the line ending the tests check for. A
    // missing file gives an empty string.
    std::string file_text() const {
        std::ifstream in(dir_ / "device_id", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static int count(LogKind kind) {
        int n = 0;
        // The comparison is a bool, which adds 1 for a matching entry and 0 otherwise.
        for (const auto& entry : EventLog::instance().snapshot()) n += entry.kind == kind;
        return n;
    }

    fs::path root_;
    fs::path dir_;
};

TEST_F(DeviceId, IsCreatedOnceAndReadBackLater) {
    std::string id = Device::instance().unique_id();
    EXPECT_TRUE(std::regex_match(id, kUuidV4)) << id;
    EXPECT_EQ(file_text(), id + "\n");
    EXPECT_EQ(Device::instance().unique_id(), id);
    EXPECT_EQ(fresh_read(), id);
    EXPECT_EQ(file_text(), id + "\n");
    // Making the file for the first time is normal, so it must not be logged as a problem. Only a
    // file that exists and cannot be used is.
    EXPECT_EQ(count(LogKind::debug) + count(LogKind::error), 0);
}

TEST_F(DeviceId, EachDataFolderHasItsOwn) {
    std::string first = Device::instance().unique_id();
    Device::instance().set_data_dir((root_ / "other").string());
    std::string second = Device::instance().unique_id();
    EXPECT_NE(first, second);
    Device::instance().set_data_dir(dir_.string());
    EXPECT_EQ(Device::instance().unique_id(), first);
}

TEST_F(DeviceId, AWellFormedIdWrittenByHandIsKept) {
    fs::create_directories(dir_);
    // Spaces around the identifier and a Windows line ending are tolerated, and its upper-case
    // letters come back unchanged. Binary mode stops the stream from altering the \r\n on the way
    // out.
    std::ofstream(dir_ / "device_id", std::ios::binary) << "  0F8FAD5B-D9CB-469F-A165-70867728950E\r\n";
    EXPECT_EQ(fresh_read(), "0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(count(LogKind::debug), 0);
}

TEST_F(DeviceId, AMalformedFileIsReplacedAndLogged) {
    // The last entry gives its length, 10, because it starts with a zero byte and a plain literal
    // would be read as empty. The fifth entry begins with a well-formed identifier, so reading
    // just the first word or the first 36 characters would wrongly accept it.
    const std::vector<std::string> contents = {
        "",
        "not an id",
        "0f8fad5b-d9cb-469f-a165-70867728950",    // one digit short
        "0f8fad5b-d9cb-469f-a165-70867728950e0",  // one digit long
        "0f8fad5b-d9cb-469f-a165-70867728950e garbage",
        "{0f8fad5b-d9cb-469f-a165-70867728950e}",
        "0f8fad5bd9cb469fa16570867728950e",
        "0f8fad5b-d9cb-469f-a165-7086772895zz",
        std::string("\0\xff\xfe binary", 10),
    };
    fs::create_directories(dir_);
    for (const auto& content : contents) {
        // Clearing the log for each content makes sure the line found below is about this file and
        // not the one before.
        EventLog::instance().clear();
        std::ofstream(dir_ / "device_id", std::ios::binary | std::ios::trunc) << content;
        std::string id = fresh_read();
        EXPECT_TRUE(std::regex_match(id, kUuidV4)) << "content: " << content;
        EXPECT_EQ(file_text(), id + "\n") << "content: " << content;
        // A second read as in a new run must accept the replacement, otherwise the device would
        // get a new identifier at every start.
        EXPECT_EQ(fresh_read(), id) << "content: " << content;
        bool logged = false;
        for (const auto& entry : EventLog::instance().snapshot()) {
            logged |= entry.kind == LogKind::debug && entry.text.find("device_id") != std::string::npos;
        }
        EXPECT_TRUE(logged) << "content: " << content;
    }
}

TEST_F(DeviceId, AnUnwritableFolderStillGivesOneIdForTheRun) {
    // A plain file where the folder should be: nothing can be saved under it.
    fs::create_directories(root_);
    std::ofstream(root_ / "blocked") << "file";
    // The identifier's file would have to lie inside something that is not a folder, so saving
    // fails whatever the user's permissions are, even for root.
    Device::instance().set_data_dir((root_ / "blocked").string());
    std::string id = Device::instance().unique_id();
    EXPECT_TRUE(std::regex_match(id, kUuidV4)) << id;
    EXPECT_EQ(Device::instance().unique_id(), id);
    // The identifier was asked for twice but the failure is logged once, so the second answer came
    // from memory without another attempt to report.
    EXPECT_EQ(count(LogKind::error), 1);
}

TEST(DeviceUuid, IdsAreVersionFourAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        std::string id = Device::make_uuid();
        ASSERT_TRUE(std::regex_match(id, kUuidV4)) << id;
        // The device's own check must accept what it generates, or a file it has just written
        // would be replaced on the next run.
        ASSERT_TRUE(Device::is_uuid(id));
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 2000u);
}

TEST(DeviceEffects, AreRecordedAndHandedToTheFrontEnd) {
    Device& device = Device::instance();
    EventLog::instance().clear();
    std::vector<std::string> opened;
    std::vector<std::string> copied;
    // The handlers capture vectors on this test's stack, while the device lives on after the test.
    // They are therefore removed below before the test ends.
    device.set_url_handler([&](const std::string& url) { opened.push_back(url); });
    device.set_clipboard_handler([&](const std::string& text) { copied.push_back(text); });

    device.vibrate();
    device.open_url("https://example.invalid/ludo?a=1&b=2");
    // Sharing puts only the second argument on the clipboard, but the log line holds both.
    device.share_text("Join me", "Room id 123456");

    device.set_url_handler(nullptr);
    device.set_clipboard_handler(nullptr);
    // With no handler set, the link is still logged, which makes the fourth entry, but nothing is
    // added to opened.
    device.open_url("https://example.invalid/no-handler");

    EXPECT_EQ(opened, std::vector<std::string>{"https://example.invalid/ludo?a=1&b=2"});
    EXPECT_EQ(copied, std::vector<std::string>{"Room id 123456"});
    auto log = EventLog::instance().snapshot();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].kind, LogKind::vibration);
    EXPECT_EQ(log[1].kind, LogKind::url);
    EXPECT_EQ(log[1].text, "https://example.invalid/ludo?a=1&b=2");
    EXPECT_EQ(log[2].kind, LogKind::share);
    EXPECT_NE(log[2].text.find("Join me"), std::string::npos);
    EXPECT_NE(log[2].text.find("Room id 123456"), std::string::npos);
    EXPECT_EQ(log[3].kind, LogKind::url);

    device.set_keep_awake(true);
    EXPECT_TRUE(device.keep_awake());
    device.set_keep_awake(false);
    EXPECT_FALSE(device.keep_awake());

    EXPECT_FALSE(device.quit_requested());
    device.quit();
    EXPECT_TRUE(device.quit_requested());
    // The request stays set until it is cleared, and the device is shared, so leaving it would
    // show a pending quit to later tests in this process.
    device.clear_quit_request();
    EXPECT_FALSE(device.quit_requested());
    EventLog::instance().clear();
}

}  // namespace
