// The ludo-driver program as a user runs it: its options, and stores that
// cannot be opened or written. Each case runs the real program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string read_file(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DriverProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("ludo_driver_program_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (immutable_) std::system(("chattr -i \"" + store_path() + "\" 2>/dev/null").c_str());
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }

    // Runs the driver with `args` on `input`; `limits` are shell commands run
    // first (a file size limit, for instance).
    // `as` runs the program through another one first (a user switch).
    Outcome driver(const std::string& args, const std::string& input, const std::string& limits = "",
                   const std::string& as = "") {
        const char* build = std::getenv("LUDO_BUILD_DIR");
        const std::string program = std::string(build ? build : "build") + "/ludo-driver";
        std::ofstream(dir_ / "in.txt") << input;
        // The limits hold for the driver alone: what it writes reaches the
        // output files through pipes, by processes without them.
        const std::string d = dir_.string();
        std::ofstream(dir_ / "run.sh") << "{ bash -c '" << limits << " exec " << as << " \"" << program << "\" " << args
                                       << "' < \"" << d << "/in.txt\" 2>&1 1>&3 | cat > \"" << d
                                       << "/err.txt\"; echo ${PIPESTATUS[0]} > \"" << d << "/rc.txt\"; } 3>&1 | cat > \""
                                       << d << "/out.txt\"\n";
        Outcome r;
        std::system(("bash \"" + d + "/run.sh\"").c_str());
        r.status = std::atoi(read_file(dir_ / "rc.txt").c_str());
        r.out = read_file(dir_ / "out.txt");
        r.err = read_file(dir_ / "err.txt");
        return r;
    }

    std::string store_path() const { return (dir_ / "store.db").string(); }

    // Makes the store file one this process's programs cannot write, root
    // included: an immutable file where the file system has the flag, else a
    // file only readable, with the program run as an unprivileged user.
    // Answers what to run the program through.
    std::string make_store_read_only() {
        fs::permissions(store_path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        if (::geteuid() != 0) return "";
        if (std::system(("chattr +i \"" + store_path() + "\" 2>/dev/null").c_str()) == 0) {
            immutable_ = true;
            return "";
        }
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        return "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    fs::path dir_;
    bool immutable_ = false;
};

TEST_F(DriverProgram, MalformedSeedOrRateEndsWithAClearError) {
    struct Bad {
        const char* option;
        const char* value;
        const char* says;
    };
    const Bad cases[] = {
        {"--seed", "abc", "--seed takes a whole number"},
        {"--seed", "-1", "--seed takes a whole number"},
        {"--seed", "12x", "--seed takes a whole number"},
        {"--seed", "", "--seed takes a whole number"},
        {"--seed", "99999999999999999999", "--seed takes a whole number"},
        {"--realtime", "0", "--realtime takes game seconds per wall second"},
        {"--realtime", "-2", "--realtime takes game seconds"},
        {"--realtime", "nan", "--realtime takes game seconds"},
        {"--realtime", "inf", "--realtime takes game seconds"},
        {"--realtime", "1001", "at most 1000"},
        {"--realtime", "2x", "--realtime takes game seconds"},
        {"--realtime", "", "--realtime takes game seconds"},
    };
    for (const Bad& bad : cases) {
        Outcome r = driver(std::string(bad.option) + " \"" + bad.value + "\"", "time\n");
        EXPECT_EQ(r.status, 2) << bad.option << " " << bad.value;
        EXPECT_NE(r.err.find(bad.says), std::string::npos) << bad.option << " " << bad.value << ": " << r.err;
        EXPECT_EQ(r.err.find("terminate"), std::string::npos) << "an uncaught exception: " << r.err;
    }
    EXPECT_EQ(driver("--seed 18446744073709551615", "time\n").status, 0);
    EXPECT_EQ(driver("--realtime 0.5", "time\n").status, 0);
    EXPECT_EQ(driver("--realtime 1000", "time\n").status, 0);
}

TEST_F(DriverProgram, AScriptThatIsAFolderOrAnEndlessLineIsRefused) {
    Outcome folder = driver("--script \"" + dir_.string() + "\"", "");
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.err, "ludo-driver: --script: " + dir_.string() + " is a folder, not a file\n");
    EXPECT_TRUE(folder.out.empty()) << folder.out;

    const std::string stops = "{\"error\":\"line 1 is longer than 65536 bytes; the script stops there\"}\n";
    Outcome zeros = driver("--script /dev/zero", "");
    EXPECT_EQ(zeros.status, 1);
    EXPECT_EQ(zeros.out, stops);

    // The same from standard input, and nothing after the long line runs.
    Outcome long_line = driver("", std::string(70000, 'x') + "\ntime\n");
    EXPECT_EQ(long_line.status, 1);
    EXPECT_EQ(long_line.out, stops);

    // A line of exactly the bound is a command like any other (here an unknown one).
    Outcome at_bound = driver("", std::string(65536, 'x') + "\ntime");
    EXPECT_EQ(at_bound.out.find("longer than"), std::string::npos) << at_bound.out.substr(0, 200);
    EXPECT_NE(at_bound.out.find("{\"time\":0.0"), std::string::npos) << "the last line needs no end of line";
}

// A write the file refuses (here the file may not grow: root ignores
// permissions, a size limit holds for everyone) is answered as an error, the
// program exits 1, and the game's log has the failure at error level.
TEST_F(DriverProgram, AStoreWriteThatFailsIsReportedNotAnsweredAsSuccess) {
    ASSERT_EQ(driver("--store " + store_path(), "set-int coins 5\n").status, 0);
    const std::string big(20000, 'x');
    Outcome r = driver("--store " + store_path(),
                   "set-string a " + big + "\nset-string b " + big + "\nset-string c " + big + "\nget coins\nlog\n",
                   "ulimit -f 40; trap \"\" XFSZ;");
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("not saved"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"kind\":\"error\",\"text\":\"store: could not save key"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("{\"key\":\"coins\",\"value\":5}"), std::string::npos) << "the store kept what it had";
    // The healthy file was left where it was, with its keys.
    Outcome again = driver("--store " + store_path(), "get coins\n");
    EXPECT_NE(again.out.find("{\"key\":\"coins\",\"value\":5}"), std::string::npos) << again.out << again.err;
    EXPECT_TRUE(again.err.empty()) << again.err;
}

TEST_F(DriverProgram, ReadOnlyStoreFileWritesAreReported) {
    ASSERT_EQ(driver("--store " + store_path(), "set-int coins 5\n").status, 0);
    const std::string as = make_store_read_only();
    Outcome r = driver("--store " + store_path(), "set-int coins 6\nget coins\n", "", as);
    EXPECT_NE((r.out + r.err).find("readonly database"), std::string::npos) << "names the real cause: " << r.out << r.err;
    if (as.empty()) {
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_NE(r.out.find("{\"error\":\"set-int coins: not saved"), std::string::npos) << r.out << r.err;
    } else {
        // An unprivileged user cannot open the folder's journal either: the
        // store is refused when opened, and its writes still fail.
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_NE(r.out.find("{\"error\":\"set-int coins: not saved"), std::string::npos) << r.out << r.err;
    }
    // The file still holds what it had.
    Outcome again = driver("--store " + store_path(), "get coins\n", "", as);
    EXPECT_NE(again.out.find("{\"key\":\"coins\",\"value\":5}"), std::string::npos) << again.out << again.err;
}

// A store that cannot be used is said on stderr without --verbose, with the
// system's reason, and the file is left as it was: it is not damaged.
TEST_F(DriverProgram, AStoreThatCannotBeOpenedIsSaidOnStderrAndLeftAlone) {
    ASSERT_EQ(driver("--store " + store_path(), "set-int coins 5\n").status, 0);
    Outcome r = driver("--store " + store_path(), "get coins\nset-int coins 7\nset-string name x\n",
                       "ulimit -f 0; trap \"\" XFSZ;");
    EXPECT_NE(r.err.find("store: cannot use " + store_path()), std::string::npos) << r.err;
    // Its writes are kept in memory only, and answered so, not as done.
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("{\"error\":\"set-int coins: not saved (store: values are not saved this run: cannot use"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("{\"error\":\"set-string name: not saved"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("File too large"), std::string::npos) << "names the real cause: " << r.err;
    EXPECT_NE(r.err.find("keeping values in memory"), std::string::npos) << r.err;
    for (auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
            << "a healthy file was moved aside: " << entry.path();
    Outcome again = driver("--store " + store_path(), "get coins\n");
    EXPECT_NE(again.out.find("{\"key\":\"coins\",\"value\":5}"), std::string::npos) << again.out << again.err;
}

}  // namespace
