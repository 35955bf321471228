#include "platform/services/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace fs = std::filesystem;
using platform::EventLog;
using platform::LogKind;
using platform::Store;

namespace {

class StoreFile : public ::testing::Test {
public:
    void SetUp() override {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("ludo_store_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "store.db").string();
        EventLog::instance().set_echo(false);
        EventLog::instance().clear();
    }
    void TearDown() override {
        fs::remove_all(dir_);
        EventLog::instance().set_echo(true);
    }

    // Runs SQL on a file with its own connection, the way another program would.
    static void raw_sql(const std::string& path, const std::string& sql, bool keep_log = false) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        std::string message = error ? error : "";
        sqlite3_free(error);
        if (keep_log) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    static std::vector<std::string> column_text(const std::string& path, const std::string& sql) {
        std::vector<std::string> out;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return out;
    }

    static std::string read_bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::vector<std::string> lines_of(LogKind kind) {
        std::vector<std::string> out;
        for (const auto& entry : EventLog::instance().snapshot()) {
            if (entry.kind == kind) out.push_back(entry.text);
        }
        return out;
    }

protected:
    fs::path dir_;
    std::string path_;
};

TEST_F(StoreFile, ValuesSurviveReopen) {
    const std::string long_text(100000, 'x');
    {
        auto store = Store::open(path_);
        EXPECT_FALSE(store->recovered());
        store->set_int("zero", 0);
        store->set_int("min", INT_MIN);
        store->set_int("max", INT_MAX);
        store->set_int("negative", -42);
        store->set_string("empty", "");
        store->set_string("long", long_text);
        store->set_string("utf8", "Ludo ★ لودو 飞行棋");
        store->set_string("embedded nul", std::string("a\0b", 3));
        store->set_int("overwritten", 1);
        store->set_int("overwritten", 2);
        store->set_string("removed", "soon gone");
        store->remove("removed");
    }
    auto store = Store::open(path_);
    EXPECT_FALSE(store->recovered());
    EXPECT_EQ(store->get_int("zero", 7), 0);
    EXPECT_TRUE(store->has("zero"));
    EXPECT_EQ(store->get_int("min"), INT_MIN);
    EXPECT_EQ(store->get_int("max"), INT_MAX);
    EXPECT_EQ(store->get_int("negative"), -42);
    EXPECT_TRUE(store->has("empty"));
    EXPECT_EQ(store->get_string("empty", "default"), "");
    EXPECT_EQ(store->get_string("long"), long_text);
    EXPECT_EQ(store->get_string("utf8"), "Ludo ★ لودو 飞行棋");
    EXPECT_EQ(store->get_string("embedded nul"), std::string("a\0b", 3));
    EXPECT_EQ(store->get_int("overwritten"), 2);
    EXPECT_FALSE(store->has("removed"));
    EXPECT_TRUE(lines_of(LogKind::error).empty());
}

TEST_F(StoreFile, WritesSurviveAKilledProcess) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = Store::open(path_);
        store->set_int("earned_coins", 2750);
        store->set_string("ownername", "Asha");
        store->set_int("earned_coins", 3000);
        store->set_int("gone", 1);
        store->remove("gone");
        // No destructor, no close: the process dies the way a phone kills an app.
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = Store::open(path_);
    EXPECT_FALSE(store->recovered());
    EXPECT_EQ(store->get_int("earned_coins"), 3000);
    EXPECT_EQ(store->get_string("ownername"), "Asha");
    EXPECT_FALSE(store->has("gone"));
}

TEST_F(StoreFile, OneKeyHoldsOneType) {
    {
        auto store = Store::open(path_);
        store->set_string("text", "5");
        store->set_int("number", 3);
        store->set_string("changes", "was text");
        store->set_int("changes", 9);

        EXPECT_EQ(store->get_int("text", 7), 7);
        EXPECT_EQ(store->get_string("number", "def"), "def");
        EXPECT_EQ(store->get_int("changes"), 9);
        EXPECT_EQ(store->get_string("changes", "def"), "def");
        EXPECT_EQ(store->get_int("absent", -1), -1);
        EXPECT_EQ(store->get_string("absent", "fallback"), "fallback");
        EXPECT_EQ(store->get_int("absent"), 0);
        EXPECT_EQ(store->get_string("absent"), "");
    }
    auto store = Store::open(path_);
    EXPECT_EQ(store->get_int("text", 7), 7);
    EXPECT_EQ(store->get_string("text"), "5");
    EXPECT_EQ(store->get_int("changes"), 9);
    EXPECT_EQ(store->get_string("changes", "def"), "def");
}

TEST_F(StoreFile, AllListsEveryKeySortedAndClearEmptiesTheFile) {
    {
        auto store = Store::open(path_);
        store->set_string("b", "bee");
        store->set_int("a", 1);
        store->set_int("c", 3);
        store->set_string("B", "upper");
        store->remove("c");
        store->remove("never there");

        auto all = store->all();
        ASSERT_EQ(all.size(), 3u);
        EXPECT_EQ(all[0].key, "B");
        EXPECT_FALSE(all[0].is_int);
        EXPECT_EQ(all[0].string_value, "upper");
        EXPECT_EQ(all[1].key, "a");
        EXPECT_TRUE(all[1].is_int);
        EXPECT_EQ(all[1].int_value, 1);
        EXPECT_EQ(all[2].key, "b");
        EXPECT_EQ(all[2].string_value, "bee");
    }
    {
        auto store = Store::open(path_);
        EXPECT_EQ(store->all().size(), 3u);
        store->clear();
        EXPECT_TRUE(store->all().empty());
        EXPECT_FALSE(store->has("a"));
    }
    auto store = Store::open(path_);
    EXPECT_TRUE(store->all().empty());
}

TEST_F(StoreFile, KeysAndTextsWithSqlMetacharactersStayIntact) {
    const std::vector<std::string> keys = {
        "'",  "\"", "''", "'; DROP TABLE store; --", "Robert'); DELETE FROM store; --",
        "a%", "a_", "ab", "a",  "%",  "_", "\\", "?1", ":name", "@x", "$y", std::string("nul\0inside", 10),
        "",   " padded ", "ключ", "🎲", "x\ny",
    };
    {
        auto store = Store::open(path_);
        for (const auto& key : keys) store->set_string(key, "value of " + key + "'\"; --");
        // A key that would match others under LIKE or a spliced pattern.
        store->remove("a%");
    }
    auto store = Store::open(path_);
    EXPECT_EQ(store->all().size(), keys.size() - 1);
    for (const auto& key : keys) {
        if (key == "a%") {
            EXPECT_FALSE(store->has(key));
            continue;
        }
        EXPECT_EQ(store->get_string(key), "value of " + key + "'\"; --") << key;
    }
    EXPECT_TRUE(lines_of(LogKind::error).empty());
}

TEST_F(StoreFile, CreatesMissingFolders) {
    std::string nested = (dir_ / "a" / "b" / "c" / "store.db").string();
    {
        auto store = Store::open(nested);
        store->set_int("k", 5);
        EXPECT_EQ(store->path(), nested);
    }
    EXPECT_TRUE(fs::exists(nested));
    EXPECT_EQ(Store::open(nested)->get_int("k"), 5);
}

TEST_F(StoreFile, MalformedRowsAreSkippedAndTheRestLoads) {
    { Store::open(path_)->set_int("good", 1); }
    raw_sql(path_,
            "INSERT INTO store VALUES ('huge', 1099511627776, NULL);"
            "INSERT INTO store VALUES ('fraction', 1.5, NULL);"
            "INSERT INTO store VALUES ('bytes', NULL, X'00FF');");
    auto store = Store::open(path_);
    EXPECT_FALSE(store->recovered());
    EXPECT_EQ(store->get_int("good"), 1);
    EXPECT_FALSE(store->has("huge"));
    EXPECT_FALSE(store->has("fraction"));
    EXPECT_FALSE(store->has("bytes"));
    EXPECT_EQ(lines_of(LogKind::debug).size(), 3u);
    // The skipped rows are overwritten normally once the game sets those keys.
    store->set_int("huge", 2);
    EXPECT_EQ(Store::open(path_)->get_int("huge"), 2);
}

struct Corruption {
    const char* name;
    // Leaves an unusable store at `path`.
    void (*make)(const std::string& path);
    // Checks the copy kept aside still holds what the unusable file held.
    void (*check_copy)(const std::string& copy, const std::string& original_bytes);
};

void PrintTo(const Corruption& corruption, std::ostream* out) { *out << corruption.name; }

void same_bytes(const std::string& copy, const std::string& original_bytes) {
    std::ifstream in(copy, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, original_bytes);
}

class StoreCorruption : public StoreFile, public ::testing::WithParamInterface<Corruption> {};

TEST_P(StoreCorruption, IsMovedAsideReportedAndReplacedByAFreshStore) {
    const Corruption& corruption = GetParam();
    corruption.make(path_);
    std::string original = fs::is_regular_file(path_) ? read_bytes(path_) : "";

    std::string copy;
    {
        auto store = Store::open(path_);
        ASSERT_TRUE(store->recovered());
        copy = store->recovered_path();
        EXPECT_EQ(copy.rfind(path_ + ".corrupt-", 0), 0u) << copy;
        EXPECT_TRUE(store->all().empty());
        store->set_int("after", 1);

        auto errors = lines_of(LogKind::error);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find(copy), std::string::npos) << errors.back();
    }
    ASSERT_TRUE(fs::exists(copy));
    corruption.check_copy(copy, original);

    auto reopened = Store::open(path_);
    EXPECT_FALSE(reopened->recovered());
    EXPECT_EQ(reopened->get_int("after"), 1);
}

const Corruption kCorruptions[] = {
    {"NotADatabase",
     [](const std::string& path) {
         std::ofstream out(path, std::ios::binary);
         for (int i = 0; i < 300; ++i) out << "this is not a database, line " << i << "\n";
     },
     same_bytes},
    {"ForeignDatabase",
     [](const std::string& path) {
         StoreFile::raw_sql(path, "CREATE TABLE scores (name TEXT, points INTEGER);"
                                  "INSERT INTO scores VALUES ('kept', 99);");
     },
     [](const std::string& copy, const std::string& original_bytes) {
         same_bytes(copy, original_bytes);
         EXPECT_EQ(StoreFile::column_text(copy, "SELECT name FROM scores"), std::vector<std::string>{"kept"});
     }},
    {"ForeignDatabaseWithUnfoldedLog",
     [](const std::string& path) {
         StoreFile::raw_sql(path, "PRAGMA journal_mode=WAL; CREATE TABLE scores (name TEXT);"
                                  "INSERT INTO scores VALUES ('only in the log');",
                            /*keep_log=*/true);
         ASSERT_TRUE(fs::exists(path + "-wal"));
     },
     [](const std::string& copy, const std::string&) {
         EXPECT_TRUE(fs::exists(copy + "-wal"));
         EXPECT_EQ(StoreFile::column_text(copy, "SELECT name FROM scores"),
                   std::vector<std::string>{"only in the log"});
     }},
    {"StoreTableOfAnotherLayout",
     [](const std::string& path) {
         StoreFile::raw_sql(path, "PRAGMA application_id=1280656463; CREATE TABLE store (key TEXT, value);"
                                  "INSERT INTO store VALUES ('coins', 10);");
     },
     [](const std::string& copy, const std::string& original_bytes) {
         same_bytes(copy, original_bytes);
         EXPECT_EQ(StoreFile::column_text(copy, "SELECT key FROM store"), std::vector<std::string>{"coins"});
     }},
    {"DamagedPages",
     [](const std::string& path) {
         {
             auto store = Store::open(path);
             for (int i = 0; i < 400; ++i) store->set_string("key" + std::to_string(i), std::string(200, 'v'));
         }
         ASSERT_FALSE(fs::exists(path + "-wal"));  // folded in on close
         ASSERT_GT(fs::file_size(path), 8 * 4096u);
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(4096 + 100);
         std::string junk(3 * 4096, '\xA5');
         file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
     },
     same_bytes},
    {"FolderInTheWay",
     [](const std::string& path) {
         fs::create_directories(path);
         std::ofstream(path + "/inside.txt") << "kept";
     },
     [](const std::string& copy, const std::string&) {
         EXPECT_TRUE(fs::is_directory(copy));
         EXPECT_TRUE(fs::exists(copy + "/inside.txt"));
     }},
};

INSTANTIATE_TEST_SUITE_P(Files, StoreCorruption, ::testing::ValuesIn(kCorruptions),
                         [](const auto& info) { return std::string(info.param.name); });

// One damaged page must not lose every key: the file is still moved aside,
// and each key that can be read from it comes into the fresh store, with one
// line that says so.
TEST_F(StoreFile, OneDamagedPageKeepsTheOtherKeys) {
    {
        auto store = Store::open(path_);
        for (int i = 0; i < 2000; ++i) store->set_int("key" + std::to_string(10000 + i), i);
        store->set_string("ownername", "Ana");
    }
    ASSERT_FALSE(fs::exists(path_ + "-wal"));
    const auto pages = fs::file_size(path_) / 4096;
    ASSERT_GT(pages, 12u);
    {
        // A leaf page in the middle of the table.
        std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(pages / 2) * 4096);
        std::string junk(4096, '\xFF');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    const std::string damaged = read_bytes(path_);
    EventLog::instance().clear();

    auto store = Store::open(path_);
    ASSERT_TRUE(store->recovered());
    EXPECT_EQ(read_bytes(store->recovered_path()), damaged) << "the damaged file is kept as it was";
    const auto all = store->all();
    EXPECT_GE(all.size(), 1700u) << "a single page holds a few hundred keys at most";
    EXPECT_LT(all.size(), 2001u);
    for (const auto& entry : all) {
        if (entry.key == "ownername") {
            EXPECT_EQ(entry.string_value, "Ana");
            continue;
        }
        ASSERT_TRUE(entry.is_int) << entry.key;
        EXPECT_EQ("key" + std::to_string(10000 + entry.int_value), entry.key);
    }
    auto errors = lines_of(LogKind::error);
    ASSERT_EQ(errors.size(), 1u) << "one line for the player";
    EXPECT_NE(errors[0].find(std::to_string(all.size()) + " readable keys carried"), std::string::npos) << errors[0];
    store.reset();
    auto reopened = Store::open(path_);
    EXPECT_FALSE(reopened->recovered());
    EXPECT_EQ(reopened->all().size(), all.size()) << "the carried keys are in the new file";
}

TEST(StoreInMemory, CountersStopAtTheIntLimits) {
    auto store = Store::in_memory();
    EXPECT_EQ(store->add_int("absent", 1), 1);
    store->set_int("exppoints", 2147483600);
    EXPECT_EQ(store->add_int("exppoints", 100), 2147483647);
    EXPECT_EQ(store->add_int("exppoints", 1), 2147483647);
    store->set_int("low", -2147483647);
    EXPECT_EQ(store->add_int("low", -5), -2147483647 - 1);
    store->set_string("text", "12");
    EXPECT_EQ(store->add_int("text", 1), 1) << "a key that holds text counts as 0";
}

TEST_F(StoreFile, TwoRecoveriesKeepBothCopies) {
    std::vector<std::string> copies;
    for (int round = 0; round < 2; ++round) {
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << "garbage round " << round;
        auto store = Store::open(path_);
        ASSERT_TRUE(store->recovered());
        copies.push_back(store->recovered_path());
    }
    ASSERT_NE(copies[0], copies[1]);
    EXPECT_EQ(read_bytes(copies[0]), "garbage round 0");
    EXPECT_EQ(read_bytes(copies[1]), "garbage round 1");
}

TEST_F(StoreFile, NoPlaceToWriteFallsBackToMemory) {
    // A plain file where the store's folder should be.
    std::ofstream(dir_ / "blocker") << "not a folder";
    std::string blocked = (dir_ / "blocker" / "store.db").string();
    auto store = Store::open(blocked);
    EXPECT_FALSE(store->recovered());
    EXPECT_TRUE(store->path().empty());
    // The value lives for this run, but the write is not answered as kept;
    // the failure is said once however often the game writes.
    EXPECT_FALSE(store->set_int("coins", 5));
    EXPECT_FALSE(store->set_string("name", "Ann"));
    EXPECT_EQ(store->get_int("coins"), 5);
    EXPECT_EQ(store->get_string("name"), "Ann");
    EXPECT_EQ(lines_of(LogKind::error).size(), 2u);
    EXPECT_EQ(read_bytes(dir_ / "blocker"), "not a folder");
}

TEST(StoreInMemory, WorksAndKeepsNothingShared) {
    auto first = Store::in_memory();
    auto second = Store::in_memory();
    EXPECT_TRUE(first->path().empty());
    EXPECT_FALSE(first->recovered());
    EXPECT_TRUE(first->set_int("coins", 10)) << "a store that keeps nothing by design answers writes as done";
    first->set_string("name", "it's");
    EXPECT_EQ(first->get_int("coins"), 10);
    EXPECT_EQ(first->get_string("name"), "it's");
    EXPECT_FALSE(second->has("coins"));
    first->remove("coins");
    EXPECT_FALSE(first->has("coins"));
    first->clear();
    EXPECT_TRUE(first->all().empty());
}

}  // namespace

// Reads are answered from what was last found for the key's characters: a
// buffer that now spells another key, a removed key and a cleared store must
// each read as the map holds them, never as remembered.
TEST(StoreInMemory, RepeatedReadsFollowRemovalsClearsAndReusedBuffers) {
    auto store = Store::in_memory();
    char key[8] = "alpha";
    store->set_int("alpha", 1);
    store->set_int("alphb", 2);
    EXPECT_EQ(store->get_int(key), 1);
    EXPECT_EQ(store->get_int(key), 1);
    key[4] = 'b';  // the same characters' place now spells another key
    EXPECT_EQ(store->get_int(key), 2);
    key[4] = 'c';
    EXPECT_EQ(store->get_int(key, -1), -1);
    EXPECT_FALSE(store->has(key));
    key[4] = 'a';
    EXPECT_EQ(store->get_int(key), 1);
    EXPECT_TRUE(store->remove(key));
    EXPECT_EQ(store->get_int(key, -1), -1) << "a removed key";
    EXPECT_FALSE(store->has(key));
    store->set_string(key, "again");
    EXPECT_EQ(store->get_string(key), "again");
    EXPECT_EQ(store->get_int(key, -1), -1) << "a key holds one type";
    EXPECT_EQ(store->add_int("alphb", 3), 5);
    EXPECT_EQ(store->get_int("alphb"), 5);
    store->clear();
    EXPECT_FALSE(store->has("alphb")) << "a cleared store";
    EXPECT_EQ(store->get_string(key, "none"), "none");
    EXPECT_EQ(store->add_int("alphb", 1), 1);
}
