#pragma once
// The persisted key-value store of ints and strings.
//
// Backed by one SQLite file in the player's data folder. Every write goes to
// the file at once (a killed process loses nothing that was set); reads are
// answered from a copy held in memory, so game code may read keys every frame.
// A file that cannot be used is moved aside, never deleted, and a fresh store
// takes its place. Main thread only.
#include <functional>
#include <unordered_map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Store {
public:
    struct Entry {
        std::string key;
        bool is_int;
        int int_value;
        std::string string_value;
    };

    // Opens (or creates, with its folders) the store file at `path`. Never fails:
    // when the file is unusable it is moved aside, and when no file can be
    // written at all the store lives in memory for this run; both are logged.
    static std::unique_ptr<Store> open(const std::string& path);
    static std::unique_ptr<Store> in_memory();

    // Only open() and in_memory() can make the key; it keeps construction in them.
    class Passkey {
        friend class Store;
        Passkey() = default;
    };
    explicit Store(Passkey) {}
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // A key holds one type: reading it as the other type gives the default.
    // Lookups take a view, so a literal key costs no allocation.
    int get_int(std::string_view key, int def = 0) const;
    std::string get_string(std::string_view key, const std::string& def = "") const;
    void set_int(std::string_view key, int value);
    void set_string(std::string_view key, const std::string& text);
    bool has(std::string_view key) const;
    void remove(const std::string& key);
    void clear();
    // Every key, sorted by key.
    std::vector<Entry> all() const;

    // True when the file found at open was unusable and was moved to recovered_path().
    bool recovered() const { return !recovered_path_.empty(); }
    std::string recovered_path() const { return recovered_path_; }
    // The file in use; empty for an in-memory store.
    const std::string& path() const { return path_; }

private:
    struct Value {
        bool is_int = false;
        int int_value = 0;
        std::string string_value;
    };
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    bool attach(Db db);
    void write(std::string_view key, const Value& value);
    Value& slot(std::string_view key);
    void run_step(sqlite3_stmt* stmt, const char* what);

    std::string path_;
    std::string recovered_path_;
    Db db_;
    Stmt upsert_;
    Stmt delete_;
    Stmt clear_;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;
};

}  // namespace platform
