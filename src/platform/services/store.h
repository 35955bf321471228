#pragma once
// The persisted key-value store of ints and strings.
//
// Backed by one SQLite file in the player's data folder. Every write goes to
// the file at once (a killed process loses nothing that was set), and memory
// follows the file: a write the file refused leaves the value as the file
// has it. Reads are answered from that copy in memory, so game code may read
// keys every frame. Several writes that belong together (a claim: its marker
// and its coins) go in one Transaction, which the file keeps whole or not at
// all. A file that cannot be used is moved aside, never deleted, and a fresh
// store takes its place; a file that can only be read is read. One process
// at a time may use a file (store_lock.h). Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/store_lock.h"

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

    // Opens (or creates, with its folders) the store file at `path`. When the
    // file is unusable it is moved aside; when it can only be read (a
    // read-only file system, a file this user may not write) its values are
    // read and the store keeps what the run writes in memory only; when no
    // file can be read or written at all the store lives in memory for this
    // run. Each is said on stderr and logged. When another process uses the
    // file, the program ends with kInUseExitStatus and a line that says so:
    // two games on one file lose each other's coins.
    static std::unique_ptr<Store> open(const std::string& path);
    static std::unique_ptr<Store> in_memory();
    static constexpr int kInUseExitStatus = 75;  // EX_TEMPFAIL: try again once the other game has ended

    // Several writes kept together: the file takes all of them or none, and
    // when it took none, memory is back as it was when the transaction began.
    // Writes inside it read back at once. One that is neither committed nor
    // successful by its end is undone. A transaction begun inside another
    // joins it: only the outermost one commits, and a failure anywhere in
    // it undoes the whole.
    class Transaction {
    public:
        explicit Transaction(Store& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // True when the file kept every write (for a joined transaction: none
        // has failed so far). False: nothing was kept, memory is restored,
        // and the log has the error.
        bool commit();

    private:
        Store& store_;
        bool done_ = false;
    };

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
    // Writes return false when the file did not keep the value: the key then
    // reads as it did, and the failure is logged as an error. A store whose
    // file was refused at open (see kept_nothing_why()) keeps the run's values
    // in memory, so the game plays on, and still answers false; inside a
    // transaction it keeps nothing.
    bool set_int(std::string_view key, int value);
    bool set_string(std::string_view key, const std::string& text);
    // Adds to a counter (absent or not an int: 0), saturating at the int
    // limits instead of wrapping round. Returns the value the key holds
    // afterwards (the old one when the write failed).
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
    // True when the file's values were read but the file cannot be written here.
    bool read_only() const { return read_only_; }
    // Why nothing this run writes is kept, for a store whose file was refused
    // or can only be read; empty when writes reach the file, and for
    // in_memory(), which keeps nothing by design.
    const std::string& kept_nothing_why() const { return unkept_why_; }

    // Tests: runs before every statement that would change the file (each
    // write and each commit; for an in-memory store, where they would be);
    // answering false makes it fail as a full disk would, and a hook that
    // ends the process is a kill at that write.
    using WriteHook = std::function<bool()>;
    void set_write_hook(WriteHook hook) { write_hook_ = std::move(hook); }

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
    // Reads every row of a file that can only be read into the cache.
    bool load_read_only(sqlite3* db);
    // One row (key, int_value, string_value) as a value; false for one to skip.
    static bool read_row(sqlite3_stmt* row, std::string& key, Value& value);
    // Carries every row still readable in the file at `from` into this store.
    int salvage(const std::string& from);
    bool write(std::string_view key, const Value& value);
    // Stores `value` (nullopt: removes the key) in the file, then in memory.
    bool put(std::string_view key, std::optional<Value> value);
    Value& slot(std::string_view key);
    void erase_cached(std::string_view key);
    bool run_step(sqlite3_stmt* stmt, const char* what);
    // False when the test hook refused this write (said in the log as `what`).
    bool hook_allows(const std::string& what);

    // The open transaction: how deep, whether a write in it failed, and the
    // value each key it touched had before it (nullopt: absent).
    void begin();
    bool finish(bool keep);
    void remember(std::string_view key);
    void restore();
    int depth_ = 0;
    bool doomed_ = false;
    std::vector<std::pair<std::string, std::optional<Value>>> undo_;

    // What a write answers when there is no file to write to: done for the
    // tools' in-memory store, which keeps nothing by design; failed (said
    // once) for a store that fell back to memory because its file could not
    // be used.
    bool write_without_file();
    bool keeps_run_in_memory() const { return !db_ && !unkept_why_.empty(); }

    std::string path_;
    std::string recovered_path_;
    std::string unkept_why_;
    bool unkept_logged_ = false;
    bool read_only_ = false;
    std::shared_ptr<StoreLock> lock_;
    WriteHook write_hook_;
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
