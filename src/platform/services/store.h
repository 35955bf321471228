#pragma once
// The persisted key-value store of ints and strings.
//
// Backed by one SQLite file in the player's data folder. Every write goes to
// the file at once (a killed process loses nothing that was set); reads are
// answered from a copy held in memory, so game code may read keys every frame.
// A file that cannot be used is moved aside, never deleted, and a fresh store
// takes its place. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <memory>
#include <optional>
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
    // Writes return false when the value could not be kept in the file (it is
    // kept in memory for this run, and the failure is logged as an error),
    // also when the file was refused at open and the store lives in memory.
    bool set_int(std::string_view key, int value);
    bool set_string(std::string_view key, const std::string& text);
    // Adds to a counter (absent or not an int: 0), saturating at the int
    // limits instead of wrapping round. Returns the new value.
    int add_int(std::string_view key, int delta);
    bool has(std::string_view key) const;
    bool remove(std::string_view key);
    void clear();
    // The key's entry, when there is one.
    std::optional<Entry> entry(std::string_view key) const;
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
    // One row (key, int_value, string_value) as a value; false for one to skip.
    static bool read_row(sqlite3_stmt* row, std::string& key, Value& value);
    // Carries every row still readable in the file at `from` into this store.
    int salvage(const std::string& from);
    bool write(std::string_view key, const Value& value);
    Value& slot(std::string_view key);
    bool run_step(sqlite3_stmt* stmt, const char* what);

    // What a write answers when there is no file to write to: done for the
    // tools' in-memory store, which keeps nothing by design; failed (said
    // once) for a store that fell back to memory because its file could not
    // be used.
    bool write_without_file();

    std::string path_;
    std::string recovered_path_;
    std::string unkept_why_;
    bool unkept_logged_ = false;
    Db db_;
    Stmt upsert_;
    Stmt delete_;
    Stmt clear_;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    Map cache_;
    // Game code reads the same few keys, mostly literals, many times a frame:
    // the entry last found for a key's characters is remembered by where they
    // lie, and taken when the key there still reads the same. Map nodes stay
    // where they are until erased; an erase or a clear forgets them here too.
    struct Recent {
        const char* at = nullptr;
        const Map::value_type* node = nullptr;
    };
    mutable std::array<Recent, 32> recent_{};
    const Value* find(std::string_view key) const;
    void forget(const Map::value_type* node);
    void forget_all() { recent_.fill({}); }
};

}  // namespace platform
