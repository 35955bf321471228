/*
 * Exercises a persistent key-value store, mostly through real files in a temporary folder. The
 * usual round is to write through one store, let it go out of scope or kill its process, open the
 * same path again and compare what comes back. The event log is one object for the whole process,
 * so the fixture clears it before each test and counts of logged lines start from zero. Later
 * tests install a write hook that refuses or kills at a chosen write, and compare whole contents
 * before and after a transaction. Crashes, read-only mounts and file locks are played out in
 * forked children, which must end without returning into the test runner.
 */
#include "platform/services/store.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace fs = std::filesystem;
using platform::EventLog;
using platform::LogKind;
using platform::Store;

namespace {

// Gives each test its own folder and database path. The static helpers are public because the
// corruption table further down calls them from lambdas outside the class.
class StoreFile : public ::testing::Test {
public:
    void SetUp() override {
        static int counter = 0;
        // The process id separates test binaries running side by side, and the counter separates
        // tests within one process, so no two tests share a file.
        dir_ = fs::temp_directory_path() /
               ("ludo_store_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "store.db").string();
        // The log outlives a single test. Clearing it here lets tests assert exact line counts,
        // and TearDown turns the echo back on for whatever runs next.
        EventLog::instance().set_echo(false);
        EventLog::instance().clear();
    }
    void TearDown() override {
        fs::remove_all(dir_);
        EventLog::instance().set_echo(true);
    }

    // Runs SQL on a file with its own connection, the way another program would.
    static void raw_sql(const std::string& path, const std::string& sql, bool keep_log = false) {
        // The error text is copied before sqlite3_free releases it, and the connection is closed
        // before the result is asserted, so a failing statement leaves no connection open on the
        // file. A failed ASSERT returns from this helper only, not from the calling test.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        std::string message = error ? error : "";
        sqlite3_free(error);
        // SQLite normally folds the write-ahead log into the database and deletes it when the last
        // connection closes. This switch leaves the "-wal" file in place, with the rows still in
        // it.
        if (keep_log) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    // Returns the first column of every row as text. That column must not be NULL, because a
    // std::string cannot be built from a null pointer. EXPECT is used since ASSERT only works in
    // functions returning void.
    static std::vector<std::string> column_text(const std::string& path, const std::string& sql) {
        std::vector<std::string> out;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        // A failed prepare leaves stmt null. The test for it ends the loop at once, and
        // sqlite3_finalize accepts null.
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return out;
    }

    // A file that cannot be opened reads as an empty string, the same as an empty file.
    static std::string read_bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Filters a snapshot of the log by kind and keeps its order, so back() on the result is the
    // last matching line of the snapshot.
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
    // At 100000 bytes the text is far longer than one 4096-byte page, so the value has to be
    // spread over many pages.
    const std::string long_text(100000, 'x');
    {
        // The inner scope destroys this store before the next open, so the checks below read what
        // reached the file.
        auto store = Store::open(path_);
        EXPECT_FALSE(store->recovered());
        store->set_int("zero", 0);
        store->set_int("min", INT_MIN);
        store->set_int("max", INT_MAX);
        store->set_int("negative", -42);
        store->set_string("empty", "");
        store->set_string("long", long_text);
        store->set_string("utf8", "Ludo ★ لودو 飞行棋");
        // The explicit length 3 matters: built from the bare literal, the string would stop at the
        // NUL and hold only "a".
        store->set_string("embedded nul", std::string("a\0b", 3));
        store->set_int("overwritten", 1);
        store->set_int("overwritten", 2);
        store->set_string("removed", "soon gone");
        store->remove("removed");
    }
    auto store = Store::open(path_);
    EXPECT_FALSE(store->recovered());
    // The default of 7 differs from the stored 0, so a lost key would answer 7 and fail. The same
    // idea is behind the "default" passed for the empty string.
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
    // The child does all the writing and the parent only reads the file afterwards, so nothing can
    // be answered from shared memory.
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
        // Keeps the child from running on into the parent's half of the test should the signal not
        // end it. The exit would then also fail the WIFSIGNALED check.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = Store::open(path_);
    EXPECT_FALSE(store->recovered());
    // The key was written as 2750 and then 3000. Seeing 3000 shows that the last write had reached
    // the file, not just the first.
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

        // A read of the wrong type is answered like a missing key and is not converted: the text
        // "5" read as an int gives the default 7, not 5.
        EXPECT_EQ(store->get_int("text", 7), 7);
        EXPECT_EQ(store->get_string("number", "def"), "def");
        EXPECT_EQ(store->get_int("changes"), 9);
        // Writing an int over a text replaces it. The old text must not remain readable beside the
        // new number.
        EXPECT_EQ(store->get_string("changes", "def"), "def");
        EXPECT_EQ(store->get_int("absent", -1), -1);
        EXPECT_EQ(store->get_string("absent", "fallback"), "fallback");
        EXPECT_EQ(store->get_int("absent"), 0);
        EXPECT_EQ(store->get_string("absent"), "");
    }
    // The same questions after a reopen, because the type has to be stored in the file and not
    // just remembered.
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
        // Four keys were set and "c" was removed, which leaves three. Removing a key that was
        // never there changes nothing.
        ASSERT_EQ(all.size(), 3u);
        // Order is by byte value, not alphabetical without regard to case: 'B' is 66, 'a' is 97
        // and 'b' is 98.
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
    // Quotes, comment marks, LIKE wildcards, parameter markers, a NUL inside the key, the empty
    // key and non-Latin text. The keys must stay distinct, since the count below relies on it. The
    // length 10 covers "nul", the NUL and "inside".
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
    // 22 keys were written and "a%" was removed, so 21 remain. Had the removal worked as a
    // pattern, "a_", "ab" and "a" would be gone too.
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
    // None of the folders a, b and c exists yet; only the fixture's own folder does.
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
    // Three rows the store's own setters would not write: 1099511627776 is 2 to the power 40 and
    // does not fit an int, 1.5 is not whole, and the last holds a blob where text belongs.
    raw_sql(path_,
            "INSERT INTO store VALUES ('huge', 1099511627776, NULL);"
            "INSERT INTO store VALUES ('fraction', 1.5, NULL);"
            "INSERT INTO store VALUES ('bytes', NULL, X'00FF');");
    auto store = Store::open(path_);
    // Bad rows alone do not count as corruption. The file stays where it is, and each skipped row
    // is reported as one debug line, three in all.
    EXPECT_FALSE(store->recovered());
    EXPECT_EQ(store->get_int("good"), 1);
    EXPECT_FALSE(store->has("huge"));
    EXPECT_FALSE(store->has("fraction"));
    EXPECT_FALSE(store->has("bytes"));
    EXPECT_EQ(lines_of(LogKind::debug).size(), 3u);
    // The skipped rows are overwritten normally once the game sets those keys.
    store->set_int("huge", 2);
    // The first store is still open here, so this second one finds the value without waiting for a
    // close.
    EXPECT_EQ(Store::open(path_)->get_int("huge"), 2);
}

// One way to spoil the file, together with the check of what was kept. The members are plain
// function pointers, so the lambdas in the table can capture nothing and get all they need through
// their arguments.
struct Corruption {
    // Also becomes the suffix of the test's name, so it must be unique and made only of characters
    // GoogleTest accepts there.
    const char* name;
    // Leaves an unusable store at `path`.
    void (*make)(const std::string& path);
    // Checks the copy kept aside still holds what the unusable file held.
    void (*check_copy)(const std::string& copy, const std::string& original_bytes);
};

// GoogleTest finds this by argument lookup and prints the name in failure messages. Without it the
// parameter would be shown as raw bytes.
void PrintTo(const Corruption& corruption, std::ostream* out) { *out << corruption.name; }

// Compares the copy with the bytes read before the store was opened, so recovery may move the file
// but not rewrite it.
void same_bytes(const std::string& copy, const std::string& original_bytes) {
    std::ifstream in(copy, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, original_bytes);
}

// Joins the fixture's folder and helpers with a Corruption parameter, so the one test body below
// runs once for each table entry.
class StoreCorruption : public StoreFile, public ::testing::WithParamInterface<Corruption> {};

TEST_P(StoreCorruption, IsMovedAsideReportedAndReplacedByAFreshStore) {
    const Corruption& corruption = GetParam();
    corruption.make(path_);
    // Must be read before the open, which moves the file away. For a folder in the way there are
    // no bytes to read, and that entry's check ignores this argument.
    std::string original = fs::is_regular_file(path_) ? read_bytes(path_) : "";

    std::string copy;
    {
        auto store = Store::open(path_);
        ASSERT_TRUE(store->recovered());
        copy = store->recovered_path();
        // rfind with position 0 can match only at the start, so this is a prefix test: the copy
        // lies beside the original, with ".corrupt-" and a further suffix after its name.
        EXPECT_EQ(copy.rfind(path_ + ".corrupt-", 0), 0u) << copy;
        EXPECT_TRUE(store->all().empty());
        store->set_int("after", 1);

        auto errors = lines_of(LogKind::error);
        ASSERT_FALSE(errors.empty());
        // The last error line has to name the copy, so that whoever reads the log can find the old
        // data.
        EXPECT_NE(errors.back().find(copy), std::string::npos) << errors.back();
    }
    ASSERT_TRUE(fs::exists(copy));
    corruption.check_copy(copy, original);

    // The fresh store must itself be a valid file: a second open recovers nothing and still finds
    // the key written after the recovery.
    auto reopened = Store::open(path_);
    EXPECT_FALSE(reopened->recovered());
    EXPECT_EQ(reopened->get_int("after"), 1);
}

// Each entry pairs a way to spoil the path with a check of the copy. Adding an entry adds a test,
// provided its file yields no readable keys, because the shared body expects an empty store after
// recovery.
const Corruption kCorruptions[] = {
    {"NotADatabase",
     [](const std::string& path) {
         std::ofstream out(path, std::ios::binary);
         for (int i = 0; i < 300; ++i) out << "this is not a database, line " << i << "\n";
     },
     same_bytes},
    {"ForeignDatabase",
     [](const std::string& path) {
         // A sound SQLite database that belongs to something else. It is moved aside whole, and
         // its rows must still be readable in the copy.
         StoreFile::raw_sql(path, "CREATE TABLE scores (name TEXT, points INTEGER);"
                                  "INSERT INTO scores VALUES ('kept', 99);");
     },
     [](const std::string& copy, const std::string& original_bytes) {
         same_bytes(copy, original_bytes);
         EXPECT_EQ(StoreFile::column_text(copy, "SELECT name FROM scores"), std::vector<std::string>{"kept"});
     }},
    {"ForeignDatabaseWithUnfoldedLog",
     [](const std::string& path) {
         // The row exists only in the write-ahead log. SQLite looks for that log under the
         // database's name plus "-wal", so the log has to move with the file and take the matching
         // name, or the row would be lost from the copy.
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
         // The table has the store's name but two columns, while the store's own rows have three
         // values, as the inserts in the malformed-rows test show. A matching table name is
         // therefore not enough to be accepted.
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
         // Makes sure the damage lands inside the file: 400 values of 200 bytes are 80000 bytes,
         // well over the 32768 required here.
         ASSERT_GT(fs::file_size(path), 8 * 4096u);
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         // Writing starts 100 bytes into the second page, at 4196, and runs for 12288 bytes to
         // 16484. That spoils the rest of page two, all of pages three and four and the first 100
         // bytes of page five, and leaves page one intact.
         file.seekp(4096 + 100);
         std::string junk(3 * 4096, '\xA5');
         file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
     },
     same_bytes},
    {"FolderInTheWay",
     [](const std::string& path) {
         // The path itself is a folder, so it cannot be opened as a file. It has to be moved with
         // its content, not deleted.
         fs::create_directories(path);
         std::ofstream(path + "/inside.txt") << "kept";
     },
     [](const std::string& copy, const std::string&) {
         EXPECT_TRUE(fs::is_directory(copy));
         EXPECT_TRUE(fs::exists(copy + "/inside.txt"));
     }},
};

// The lambda turns each entry's name into the test's suffix, so a failure reads ".../DamagedPages"
// instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Files, StoreCorruption, ::testing::ValuesIn(kCorruptions),
                         [](const auto& info) { return std::string(info.param.name); });

// One damaged page must not lose every key: the file is still moved aside,
// and each key that can be read from it comes into the fresh store, with one
// line that says so.
TEST_F(StoreFile, OneDamagedPageKeepsTheOtherKeys) {
    {
        auto store = Store::open(path_);
        // Starting at 10000 gives every key five digits, and the number in the key minus 10000 is
        // its value. The check below uses this to prove that keys and values were not mixed up.
        for (int i = 0; i < 2000; ++i) store->set_int("key" + std::to_string(10000 + i), i);
        store->set_string("ownername", "Ana");
    }
    ASSERT_FALSE(fs::exists(path_ + "-wal"));
    // With more than 12 pages, the middle one is well away from the first page, and losing it
    // costs only a small share of the keys.
    const auto pages = fs::file_size(path_) / 4096;
    ASSERT_GT(pages, 12u);
    {
        // A leaf page in the middle of the table.
        std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
        // Rounded down to a page boundary, so exactly one page is overwritten. With 20 pages, for
        // example, the offset would be 10 * 4096 = 40960.
        file.seekp(static_cast<std::streamoff>(pages / 2) * 4096);
        std::string junk(4096, '\xFF');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    // Taken after the damage and before the open, because the copy must match the spoiled file and
    // not the earlier good one.
    const std::string damaged = read_bytes(path_);
    EventLog::instance().clear();

    auto store = Store::open(path_);
    ASSERT_TRUE(store->recovered());
    EXPECT_EQ(read_bytes(store->recovered_path()), damaged) << "the damaged file is kept as it was";
    const auto all = store->all();
    EXPECT_GE(all.size(), 1700u) << "a single page holds a few hundred keys at most";
    // 2001 keys were written, 2000 numbers and one name. Fewer must come back, which proves that
    // the overwritten page really held keys.
    EXPECT_LT(all.size(), 2001u);
    for (const auto& entry : all) {
        if (entry.key == "ownername") {
            EXPECT_EQ(entry.string_value, "Ana");
            continue;
        }
        ASSERT_TRUE(entry.is_int) << entry.key;
        // A carried key has to keep its own value: "key10042" must hold 42.
        EXPECT_EQ("key" + std::to_string(10000 + entry.int_value), entry.key);
    }
    auto errors = lines_of(LogKind::error);
    ASSERT_EQ(errors.size(), 1u) << "one line for the player";
    EXPECT_NE(errors[0].find(std::to_string(all.size()) + " readable keys carried"), std::string::npos) << errors[0];
    // Closes the store first, so the reopened one has to find the carried keys in the file. The
    // list in `all` stays usable for comparing the sizes.
    store.reset();
    auto reopened = Store::open(path_);
    EXPECT_FALSE(reopened->recovered());
    EXPECT_EQ(reopened->all().size(), all.size()) << "the carried keys are in the new file";
}

TEST(StoreInMemory, CountersStopAtTheIntLimits) {
    auto store = Store::in_memory();
    EXPECT_EQ(store->add_int("absent", 1), 1);
    store->set_int("exppoints", 2147483600);
    // 2147483600 + 100 would be 2147483700, past the int maximum of 2147483647, so the sum stops
    // there instead of wrapping to a negative number. Adding 1 more leaves it there.
    EXPECT_EQ(store->add_int("exppoints", 100), 2147483647);
    EXPECT_EQ(store->add_int("exppoints", 1), 2147483647);
    store->set_int("low", -2147483647);
    // -2147483647 - 5 falls below the int minimum and stops at it. The minimum is written as a
    // subtraction because 2147483648 does not fit an int before the minus sign is applied.
    EXPECT_EQ(store->add_int("low", -5), -2147483647 - 1);
    store->set_string("text", "12");
    EXPECT_EQ(store->add_int("text", 1), 1) << "a key that holds text counts as 0";
}

TEST_F(StoreFile, TwoRecoveriesKeepBothCopies) {
    std::vector<std::string> copies;
    for (int round = 0; round < 2; ++round) {
        // In the second round this overwrites the fresh store left by the first, so the same path
        // is corrupt twice in quick succession.
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << "garbage round " << round;
        auto store = Store::open(path_);
        ASSERT_TRUE(store->recovered());
        copies.push_back(store->recovered_path());
    }
    // Two equal names would mean that the second recovery had replaced the first copy. ASSERT
    // stops here, as the byte checks below make sense only for two separate files.
    ASSERT_NE(copies[0], copies[1]);
    EXPECT_EQ(read_bytes(copies[0]), "garbage round 0");
    EXPECT_EQ(read_bytes(copies[1]), "garbage round 1");
}

TEST_F(StoreFile, NoPlaceToWriteFallsBackToMemory) {
    // A plain file where the store's folder should be.
    std::ofstream(dir_ / "blocker") << "not a folder";
    std::string blocked = (dir_ / "blocker" / "store.db").string();
    auto store = Store::open(blocked);
    // Nothing was found and moved, so this is not a recovery. The empty path is how the store
    // shows that no file stands behind it.
    EXPECT_FALSE(store->recovered());
    EXPECT_TRUE(store->path().empty());
    // The value lives for this run, but the write is not answered as kept;
    // the failure is said once however often the game writes.
    EXPECT_FALSE(store->set_int("coins", 5));
    EXPECT_FALSE(store->set_string("name", "Ann"));
    EXPECT_EQ(store->get_int("coins"), 5);
    EXPECT_EQ(store->get_string("name"), "Ann");
    // Two lines in all for a failed open followed by two refused writes, so the number of lines
    // does not grow with each write.
    EXPECT_EQ(lines_of(LogKind::error).size(), 2u);
    EXPECT_EQ(read_bytes(dir_ / "blocker"), "not a folder");
}

TEST(StoreInMemory, WorksAndKeepsNothingShared) {
    auto first = Store::in_memory();
    auto second = Store::in_memory();
    EXPECT_TRUE(first->path().empty());
    EXPECT_FALSE(first->recovered());
    // Here the path is empty too, yet the write answers true. Only a store that was meant to have
    // a file answers false when it cannot keep a value.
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
    // An array that can be changed in place, so later reads pass the same address with different
    // characters. A lookup remembered by address alone would answer for the old key.
    char key[8] = "alpha";
    store->set_int("alpha", 1);
    store->set_int("alphb", 2);
    EXPECT_EQ(store->get_int(key), 1);
    // The repeated read gives a remembered answer the chance to be used before the buffer changes.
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
    // Counts from 0 again. An answer of 6 would mean that the 5 from before the clear was still
    // remembered.
    EXPECT_EQ(store->add_int("alphb", 1), 1);
}

namespace {

// ---- failed writes, transactions, a read-only file, one process per file

// A hook that refuses the k-th write from now on (1 the next one), and
// counts every write it sees.
struct RefuseAt {
    int at;
    // Shared, because the store is given a copy of the hook. The test's own copy can then still
    // read how many writes the store's copy has seen.
    std::shared_ptr<int> seen = std::make_shared<int>(0);
    // False refuses the write. Only the count equal to `at` is refused, so RefuseAt{1} stops the
    // next write and lets every later one through.
    bool operator()() const { return ++*seen != at; }
};

// Flattens a store into a map that can be compared in one step. Texts get quotes, so the number 1
// and the text "1" do not look equal.
std::map<std::string, std::string> contents(const Store& store) {
    std::map<std::string, std::string> out;
    for (const auto& e : store.all()) out[e.key] = e.is_int ? std::to_string(e.int_value) : "'" + e.string_value + "'";
    return out;
}

// The writes of one claim: its marker, its coins, the hand-over key it
// consumes and a day it notes.
void claim(Store& s) {
    // The single answers are not looked at: inside a transaction, a refused write shows in what
    // commit() returns.
    s.set_int("marker", 1);
    s.add_int("earned_coins", 250);
    s.remove("pending");
    s.set_string("date", "2026-12-27");
}
// Has to change with claim(). The loops run to one past this number, and the run in which nothing
// is refused checks that the hook saw exactly this many.
constexpr int kClaimStatements = 5;  // four writes and the commit

void before_claim(Store& s) {
    s.set_int("earned_coins", 100);
    s.set_int("pending", 1);
    s.set_string("date", "2026-12-26");
}

// What claim() makes of before_claim(): the coins go from 100 to 350, the date moves on a day,
// "pending" disappears and "marker" appears. Tests accept one of these two states and nothing in
// between.
const std::map<std::string, std::string> kBefore{{"date", "'2026-12-26'"}, {"earned_coins", "100"}, {"pending", "1"}};
const std::map<std::string, std::string> kAfter{{"date", "'2026-12-27'"}, {"earned_coins", "350"}, {"marker", "1"}};

// Before, memory followed the write and the file did not: the next good
// write of any key then saved what had been refused, so a claim refused on
// a full disk was shown paid, offered again, and paid twice.
TEST_F(StoreFile, AWriteTheFileRefusesLeavesEveryKeyAsTheFileHasIt) {
    // Each entry answers true if the write claims success. add_int has no such answer, so its
    // entry is true when it returns the old 100 rather than 350.
    struct Case {
        const char* name;
        std::function<bool(Store&)> write;
    };
    const Case cases[] = {
        {"set_int over a value", [](Store& s) { return s.set_int("earned_coins", 9000); }},
        {"set_int of a new key", [](Store& s) { return s.set_int("marker", 1); }},
        {"set_string", [](Store& s) { return s.set_string("date", "2030-01-01"); }},
        {"add_int", [](Store& s) { return s.add_int("earned_coins", 250) == 100; }},
        {"remove", [](Store& s) { return s.remove("pending"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        EventLog::instance().clear();
        {
            auto store = Store::open(path_);
            before_claim(*store);
            // Installed after the starting values are saved, so it refuses the write under test
            // and no other.
            store->set_write_hook(RefuseAt{1});
            const bool answered = c.write(*store);
            EXPECT_EQ(answered, std::string(c.name) == "add_int") << "add_int answers the value it holds, the old one";
            EXPECT_EQ(contents(*store), kBefore) << "memory as the file has it";
            ASSERT_EQ(lines_of(LogKind::error).size(), 1u);
            EXPECT_NE(lines_of(LogKind::error)[0].find("store: could not save"), std::string::npos);
            // The next write that the file takes saves that one key only.
            EXPECT_TRUE(store->set_int("Sound", 1));
        }
        // Only "Sound" may be new in the file. Had the refused change stayed pending somewhere,
        // this later good write could have carried it along.
        auto reopened = Store::open(path_);
        auto want = kBefore;
        want["Sound"] = "1";
        EXPECT_EQ(contents(*reopened), want);
    }
}

// Refused at every one of its statements in turn, a claim's transaction
// leaves memory and file as they were; past the last, it is kept whole.
TEST_F(StoreFile, ATransactionRefusedAtAnyWriteKeepsNothingInMemoryOrFile) {
    // With five statements, k runs from 1 to 6: 1 to 4 refuse a write, 5 refuses the commit and 6
    // refuses nothing.
    for (int k = 1; k <= kClaimStatements + 1; ++k) {
        SCOPED_TRACE("refused at write " + std::to_string(k));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const bool whole = k > kClaimStatements;
        {
            auto store = Store::open(path_);
            before_claim(*store);
            RefuseAt hook{k};
            store->set_write_hook(hook);
            // Declared after the store, so it is destroyed first and the store is still there when
            // the transaction ends.
            Store::Transaction t(*store);
            claim(*store);
            EXPECT_EQ(t.commit(), whole);
            EXPECT_EQ(contents(*store), whole ? kAfter : kBefore);
            if (whole) {
                // Guards the constant: if a claim grew by a statement, the loop would no longer
                // reach every one of them.
                EXPECT_EQ(*hook.seen, kClaimStatements);
            }
        }
        EXPECT_EQ(contents(*Store::open(path_)), whole ? kAfter : kBefore);
    }
}

// The process killed at each statement of the transaction in turn (a child
// that ends itself the way a phone ends an app): after reopening, the claim
// is all there or not there at all. One write after another, as before,
// left a marker without its coins.
TEST_F(StoreFile, AProcessKilledAtAnyWriteOfATransactionLeavesAllOrNothing) {
    for (int k = 1; k <= kClaimStatements + 1; ++k) {
        SCOPED_TRACE("killed at write " + std::to_string(k));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        { before_claim(*Store::open(path_)); }
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = Store::open(path_);
            auto seen = std::make_shared<int>(0);
            // Runs in the child at each statement and kills the process at the k-th. Because a
            // hook can refuse a statement, it is asked before that statement takes effect, so a
            // kill at 5 comes before the commit.
            store->set_write_hook([seen, k] {
                if (++*seen == k) kill(getpid(), SIGKILL);
                return true;
            });
            Store::Transaction t(*store);
            claim(*store);
            // Passes the commit's answer to the parent as the exit code and leaves without
            // returning into the test runner.
            _exit(t.commit() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool survived = k > kClaimStatements;
        if (survived) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        } else {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }
        auto reopened = Store::open(path_);
        EXPECT_FALSE(reopened->recovered());
        EXPECT_EQ(contents(*reopened), survived ? kAfter : kBefore);
    }
}

TEST_F(StoreFile, TransactionsJoinTheOuterOneAndAnUnfinishedOneIsUndone) {
    struct Case {
        const char* name;
        // Runs inside the outer transaction; answers whether the outer commit should keep it.
        std::function<bool(Store&)> inside;
    };
    const Case cases[] = {
        {"an inner transaction committed",
         [](Store& s) {
             // Committing the inner one settles nothing yet. Its writes become lasting only with
             // the outer commit.
             Store::Transaction inner(s);
             claim(s);
             EXPECT_TRUE(inner.commit());
             EXPECT_EQ(s.get_int("earned_coins"), 350) << "reads inside see the writes";
             return true;
         }},
        {"an inner transaction left unfinished",
         [](Store& s) {
             claim(s);
             // Ends without a commit when the lambda returns. That dooms the outer transaction
             // too, so even the claim made before it is undone.
             Store::Transaction inner(s);
             s.set_int("extra", 1);
             return false;
         }},
        {"an inner write refused",
         [](Store& s) {
             claim(s);
             // Set after claim(), so the refused write is "extra". The hook is taken off again
             // before the outer commit, which must fail because of the earlier refusal and not
             // because of a new one.
             s.set_write_hook(RefuseAt{1});
             Store::Transaction inner(s);
             s.set_int("extra", 1);
             EXPECT_FALSE(inner.commit());
             s.set_write_hook(nullptr);
             return false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        bool kept = false;
        {
            auto store = Store::open(path_);
            before_claim(*store);
            Store::Transaction outer(*store);
            kept = c.inside(*store);
            // The outer commit is tried in all cases, and its answer must tell the truth about
            // what was kept.
            EXPECT_EQ(outer.commit(), kept);
            EXPECT_EQ(contents(*store), kept ? kAfter : kBefore);
        }
        EXPECT_EQ(contents(*Store::open(path_)), kept ? kAfter : kBefore);
    }
    // Never committed at all: undone when it ends, in a store that keeps nothing by design too.
    auto memory = Store::in_memory();
    before_claim(*memory);
    {
        Store::Transaction t(*memory);
        claim(*memory);
        // A clear inside a transaction is undone like any other write: all three starting keys
        // must be back afterwards.
        memory->clear();
    }
    EXPECT_EQ(contents(*memory), kBefore);
    // A new transaction on the same store shows that the undone one left nothing behind that
    // blocks later commits.
    Store::Transaction t(*memory);
    claim(*memory);
    EXPECT_TRUE(t.commit());
    EXPECT_EQ(contents(*memory), kAfter);
}

// Runs `body` in a child whose view of the test's folder is a read-only file
// system, and answers what it printed; "skip" when this machine may not make one.
std::string on_read_only_file_system(const fs::path& dir, const std::function<std::string()>& body) {
    // The child reports through this pipe as text, because failed expectations recorded in a
    // forked child would not reach the parent's test result.
    int out[2];
    if (pipe(out) != 0) return "pipe failed";
    pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        std::string said;
        // The order matters. A private mount namespace comes first, then propagation is switched
        // off so the parent's view stays as it is. Binding the folder onto itself makes it a mount
        // of its own, and only then can that mount alone be made read-only.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, dir.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            said = "skip";
        } else {
            said = body();
        }
        if (write(out[1], said.data(), said.size()) < 0) _exit(2);
        _exit(0);
    }
    // The parent has to close its writing end, or the read loop below would never see the end of
    // the data and would wait forever.
    close(out[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    // Waits only after the pipe is drained. In the other order, a child with more to say than the
    // pipe holds would block on its write while the parent waited for it.
    waitpid(child, &status, 0);
    return said;
}

// On a read-only file system the store used to start empty (0 coins, no
// language) with a "No such file" line; it is read, says why it cannot be
// written, keeps the run's writes in memory, and a transaction there keeps
// nothing. Both a file closed cleanly and one left by a killed game (its
// write-ahead log beside it) are read.
TEST_F(StoreFile, AFileOnAReadOnlyFileSystemIsReadAndKeptAsItWas) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "left by a killed game" : "closed cleanly");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (killed) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                auto store = Store::open(path_);
                before_claim(*store);
                store->set_string("LANGUAGE_DEFINED", "english");
                kill(getpid(), SIGKILL);
            }
            waitpid(child, nullptr, 0);
            // Confirms that this round really has a log beside the file. Without it, both rounds
            // would test the same thing.
            ASSERT_TRUE(fs::exists(path_ + "-wal"));
        } else {
            auto store = Store::open(path_);
            before_claim(*store);
            store->set_string("LANGUAGE_DEFINED", "english");
        }
        // The body runs in the child, on the child's copy of the captured variables, so only the
        // returned text comes back.
        const std::string said = on_read_only_file_system(dir_, [&] {
            // Collects all failed checks in one string instead of stopping at the first, and an
            // empty string at the end becomes "ok".
            std::string wrong;
            auto check = [&](bool ok, const std::string& what) {
                if (!ok) wrong += what + "; ";
            };
            auto store = Store::open(path_);
            check(store->read_only(), "not read-only");
            check(store->get_int("earned_coins") == 100, "coins " + std::to_string(store->get_int("earned_coins")));
            check(store->get_string("LANGUAGE_DEFINED") == "english", "no language");
            check(store->kept_nothing_why().find("Read-only file system") != std::string::npos,
                  "why: " + store->kept_nothing_why());
            for (const auto& line : lines_of(LogKind::error))
                check(line.find("No such file") == std::string::npos, "misleading: " + line);
            check(!store->set_string("LANGUAGE_DEFINED", "french"), "a write answered as kept");
            check(store->get_string("LANGUAGE_DEFINED") == "french", "the run's write not kept in memory");
            Store::Transaction t(*store);
            claim(*store);
            check(!t.commit(), "a claim answered as kept");
            // Single writes stay in memory for the run, as "french" did above, but a transaction
            // that cannot be kept is undone there too: the coins stay at 100 and not 350.
            check(store->get_int("earned_coins") == 100 && !store->has("marker"), "a claim paid in memory");
            return wrong.empty() ? std::string("ok") : wrong;
        });
        if (said == "skip") GTEST_SKIP() << "no read-only file system can be made here";
        EXPECT_EQ(said, "ok");
        // Opened in the parent, where the folder is still writable. The language must be
        // "english", since the child's "french" was never saved.
        auto store = Store::open(path_);
        auto want = kBefore;
        want["LANGUAGE_DEFINED"] = "'english'";
        EXPECT_EQ(contents(*store), want) << "the file as it was";
    }
}

// Two games on one file each kept their own copy and the last writer won:
// a second game lost 1,100 coins. The second process is refused with a line
// naming the first; the lock goes with the process that held it, however it
// ended; stores of one process share theirs.
TEST_F(StoreFile, ASecondProcessOnTheSameFileIsRefused) {
    const std::string pid = std::to_string(getpid());
    {
        auto first = Store::open(path_);
        first->set_int("earned_coins", 1100);
        // EXPECT_EXIT runs the open in a separate process and matches its exit code and its error
        // output. The parentheses are escaped because the text is a regular expression.
        EXPECT_EXIT(Store::open(path_), ::testing::ExitedWithCode(Store::kInUseExitStatus),
                    "in use by another game \\(process " + pid + "\\)");
        auto same_process = Store::open(path_);
        EXPECT_EQ(same_process->get_int("earned_coins"), 1100);
    }
    // The comma expression exits with 0 only if the open returns. A refusal would end the process
    // earlier with the in-use status.
    EXPECT_EXIT((Store::open(path_), _exit(0)), ::testing::ExitedWithCode(0), "") << "released with its stores";

    // The pipe tells the parent when the holder has the file open. Without that signal the next
    // open could come first and succeed.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        auto store = Store::open(path_);
        if (write(ready[1], "x", 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    char x;
    // Blocks until the holder has written its byte, which it does only after its open has
    // returned.
    ASSERT_EQ(read(ready[0], &x, 1), 1);
    EXPECT_EXIT(Store::open(path_), ::testing::ExitedWithCode(Store::kInUseExitStatus),
                "process " + std::to_string(holder));
    kill(holder, SIGKILL);
    // The holder must be gone before the next open, as kill() only sends the signal. Waiting here
    // makes sure the lock has gone with the process.
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    auto after = Store::open(path_);
    EXPECT_EQ(after->get_int("earned_coins"), 1100) << "a killed holder leaves no lock behind";
}

}  // namespace
