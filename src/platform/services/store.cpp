#include "platform/services/store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// Marks a file as ours, so a foreign SQLite database at the same path is
// recognised and moved aside instead of being written into.
constexpr int kApplicationId = 0x4C55444F;  // "LUDO"
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateSchema =
    "CREATE TABLE store ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " string_value TEXT,"
    " CHECK ((int_value IS NULL) <> (string_value IS NULL)))";

// SQLite's message, with the system's own reason when there is one ("disk
// I/O error" alone does not say that the disk is full or the file read-only).
std::string db_message(sqlite3* db) {
    if (!db) return "out of memory";
    std::string message = sqlite3_errmsg(db);
    if (int os = sqlite3_system_errno(db)) message += std::string(" (") + std::strerror(os) + ")";
    return message;
}

// Only a file whose content is damaged or foreign is moved aside; one that
// cannot be read or written here (permissions, a full disk, a read-only
// folder) is left as it is for a later run.
bool is_damage(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

// Another process holding the file is no sign of damage: such a file is left alone.
bool is_busy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Runs a statement that returns at most one row and hands back its first column
// as text. Returns SQLite's result code (SQLITE_OK on success).
int query_text(sqlite3* db, const char* sql, std::string& out, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) {
        error = db_message(db);
        return rc;
    }
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(raw, 0);
        out.assign(text ? reinterpret_cast<const char*>(text) : "",
                   static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    } else {
        error = db_message(db);
    }
    sqlite3_finalize(raw);
    return rc;
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : db_message(db);
    sqlite3_free(message);
    return false;
}

// The first few findings on one line ("ok" when there are none).
int integrity_check(sqlite3* db, std::string& out, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(3)", -1, &raw, nullptr);
    if (rc != SQLITE_OK) {
        error = db_message(db);
        return rc;
    }
    out.clear();
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        if (!out.empty()) out += "; ";
        out += text ? text : "";
    }
    if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
        for (char& c : out) {
            if (c == '\n') c = ' ';
        }
    } else {
        error = db_message(db);
    }
    sqlite3_finalize(raw);
    return rc;
}

enum class FileState { fresh, ours, busy, unreachable, unusable };

// Decides whether an opened file is an empty database we may set up, a store
// of ours in good health, or something to move aside (with the reason).
FileState inspect(sqlite3* db, std::string& reason) {
    auto failed = [](int rc) {
        return is_busy(rc) ? FileState::busy : is_damage(rc) ? FileState::unusable : FileState::unreachable;
    };
    std::string tables;
    std::string app_id;
    if (int rc = query_text(db, "SELECT count(*) FROM sqlite_master", tables, reason)) return failed(rc);
    if (int rc = query_text(db, "PRAGMA application_id", app_id, reason)) return failed(rc);
    if (tables == "0" && app_id == "0") return FileState::fresh;
    if (app_id != std::to_string(kApplicationId)) {
        reason = "not a store file (foreign schema)";
        return FileState::unusable;
    }
    std::string integrity;
    if (int rc = integrity_check(db, integrity, reason)) return failed(rc);
    if (integrity != "ok") {
        reason = "integrity check failed: " + integrity;
        return FileState::unusable;
    }
    std::string columns;
    if (int rc = query_text(db, "SELECT group_concat(name, ',') FROM pragma_table_info('store')", columns, reason)) {
        return failed(rc);
    }
    if (columns != "key,int_value,string_value") {
        reason = "unexpected table layout '" + columns + "'";
        return FileState::unusable;
    }
    return FileState::ours;
}

std::string timestamp_now() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Moves the file (and SQLite's side files, which may hold committed data) to
// `<path>.corrupt-<timestamp>`; returns the new path, or empty on failure.
std::string move_aside(const std::string& path) {
    std::string target = path + ".corrupt-" + timestamp_now();
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = path + ".corrupt-" + timestamp_now() + "-" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (ec) {
        log_error("store: could not move " + path + " aside: " + ec.message());
        return {};
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string side = path + suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, target + suffix, ec);
        if (ec) log_error("store: could not move " + side + " aside: " + ec.message());
    }
    return target;
}

// What the player must know even when the log is not shown: the store in use
// is not the file they had. On stderr once, and in the log at error level.
void tell(const std::string& text) {
    log_error(text);
    if (!EventLog::instance().echoing()) std::fprintf(stderr, "%s\n", text.c_str());
}

// The system's own word for why a file cannot be written here ("Read-only
// file system", "Permission denied"), asked of the file and then its folder;
// SQLite's message otherwise, which on a read-only file system names a side
// file it could not find rather than the cause.
std::string why_not_writable(const std::string& path, const std::string& sqlite_reason) {
    if (::access(path.c_str(), W_OK) != 0) return std::strerror(errno);
    const fs::path folder = fs::path(path).has_parent_path() ? fs::path(path).parent_path() : fs::path(".");
    if (::access(folder.c_str(), W_OK) != 0) return std::strerror(errno);
    return sqlite_reason;
}

std::string file_uri(const std::string& path, const char* options) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + "?" + options;
}

// A connection that only reads the file at `path`, or none. A store file in
// write-ahead mode needs a shared-memory side file that a read-only folder
// cannot hold; without a log to fold in, the file alone is the whole store
// and may be read as one that nothing changes.
sqlite3* open_for_reading(const std::string& path) {
    std::error_code ec;
    for (const char* options : {"mode=ro", "immutable=1"}) {
        if (std::string(options) == "immutable=1" && fs::exists(path + "-wal", ec) && fs::file_size(path + "-wal", ec) > 0)
            break;
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(file_uri(path, options).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        std::string reason;
        if (rc == SQLITE_OK && inspect(raw, reason) == FileState::ours) return raw;
        sqlite3_close_v2(raw);
    }
    return nullptr;
}

}  // namespace

void Store::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void Store::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

std::unique_ptr<Store> Store::in_memory() {
    // Tools and simulations ask for a store that keeps nothing: the cache alone
    // serves it, without a database to write through to.
    return std::make_unique<Store>(Passkey{});
}

std::unique_ptr<Store> Store::open(const std::string& path) {
    std::string recovered_to;
    std::string damage;
    auto fall_back = [&](const std::string& why) {
        tell("store: " + why + "; keeping values in memory for this run");
        auto store = in_memory();
        store->recovered_path_ = recovered_to;
        store->unkept_why_ = why;
        return store;
    };
    if (path.empty()) return fall_back("no file given");
    std::error_code ec;
    fs::path file(path);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) return fall_back("cannot create the folder of " + path + ": " + ec.message());

    StoreLock::Result lock = StoreLock::acquire(path);
    if (lock.outcome == StoreLock::Outcome::in_use) {
        tell("store: " + path + " is in use by another game" +
             (lock.holder.empty() ? std::string() : " (process " + lock.holder + ")") +
             "; one game at a time can use a store: end the other one first");
        std::exit(kInUseExitStatus);
    }
    auto locked = [&](std::unique_ptr<Store> store) {
        store->lock_ = lock.lock;
        return store;
    };
    // A healthy file that this run may not write: its values are shown, and
    // what the run writes stays in memory.
    auto read_only = [&](sqlite3* reader, const std::string& sqlite_reason) -> std::unique_ptr<Store> {
        Db db(reader);
        auto store = std::make_unique<Store>(Passkey{});
        if (!db || !store->load_read_only(db.get())) return nullptr;
        store->read_only_ = true;
        store->unkept_why_ = "cannot use " + path + " for writing: " + why_not_writable(path, sqlite_reason);
        tell("store: " + store->unkept_why_ + "; its values are read as a readonly database, keeping values in "
             "memory for this run");
        return locked(std::move(store));
    };

    // The second pass opens the fresh file that replaces one moved aside.
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Db db(raw);
        std::string reason;
        FileState state = FileState::unusable;
        if (rc != SQLITE_OK) {
            reason = db_message(raw);
            state = is_busy(rc) ? FileState::busy : is_damage(rc) ? FileState::unusable : FileState::unreachable;
            // A folder where the file belongs is in the way, like a damaged file.
            if (fs::is_directory(path, ec)) state = FileState::unusable;
        } else {
            sqlite3_busy_timeout(raw, kBusyTimeoutMs);
            state = inspect(raw, reason);
        }
        if (state == FileState::busy) return locked(fall_back(path + " is in use (" + reason + ")"));
        if (state == FileState::unreachable) {
            db.reset();
            if (fs::is_regular_file(path, ec))
                if (auto store = read_only(open_for_reading(path), reason)) return store;
            return locked(fall_back("cannot use " + path + ": " + reason));
        }

        if (state != FileState::unusable) {
            // SQLite opens a file it may not write for reading, and says so only at the first write.
            if (sqlite3_db_readonly(raw, "main") == 1) {
                if (auto store = read_only(db.release(), "readonly database")) return store;
                return locked(fall_back("cannot use " + path + ": " + why_not_writable(path, "readonly database")));
            }
            std::string error;
            bool ready = exec(raw, "PRAGMA journal_mode=WAL", error) && exec(raw, "PRAGMA synchronous=NORMAL", error);
            if (ready && state == FileState::fresh) {
                std::string setup = "BEGIN; PRAGMA application_id=" + std::to_string(kApplicationId) + "; " +
                                    kCreateSchema + "; COMMIT;";
                ready = exec(raw, setup.c_str(), error);
                if (!ready) sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            // A healthy file that cannot be written here is left untouched.
            if (!ready) return locked(fall_back("cannot write " + path + ": " + error));
            auto store = std::make_unique<Store>(Passkey{});
            store->path_ = path;
            store->recovered_path_ = recovered_to;
            if (store->attach(std::move(db))) {
                if (!recovered_to.empty()) {
                    const int kept = store->salvage(recovered_to);
                    tell("store: " + path + " was damaged (" + damage + "); kept aside as " + recovered_to + ", " +
                         std::to_string(kept) + " readable keys carried into a fresh store");
                }
                return locked(std::move(store));
            }
            reason = "unreadable rows";
            store->upsert_.reset();
            store->delete_.reset();
            store->clear_.reset();
            db = std::move(store->db_);
        }

        if (attempt == 1) break;
        // Closing must not fold the write-ahead log into a file we are about to
        // keep aside as evidence.
        if (db) sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        db.reset();
        recovered_to = move_aside(path);
        if (recovered_to.empty()) break;
        damage = reason;
    }
    return locked(fall_back("cannot open " + path));
}

Store::~Store() {
    // Statements must go before the connection they belong to.
    upsert_.reset();
    delete_.reset();
    clear_.reset();
    db_.reset();
}

bool Store::read_row(sqlite3_stmt* row, std::string& key, Value& value) {
    auto* key_text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    key.assign(key_text ? key_text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    int int_type = sqlite3_column_type(row, 1);
    int string_type = sqlite3_column_type(row, 2);
    if (int_type == SQLITE_INTEGER && string_type == SQLITE_NULL) {
        sqlite3_int64 number = sqlite3_column_int64(row, 1);
        if (number < INT_MIN || number > INT_MAX) {
            log_info("store: ignoring out-of-range value " + std::to_string(number) + " of key '" + key + "'");
            return false;
        }
        value.is_int = true;
        value.int_value = static_cast<int>(number);
        return true;
    }
    if (string_type == SQLITE_TEXT && int_type == SQLITE_NULL) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        value.is_int = false;
        value.string_value.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
        return true;
    }
    log_info("store: ignoring malformed value of key '" + key + "'");
    return false;
}

int Store::salvage(const std::string& from) {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(from.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(raw);
        return 0;
    }
    Db source(raw);
    std::map<std::string, Value> found;
    auto keep = [&](sqlite3_stmt* row) {
        std::string key;
        Value value;
        if (read_row(row, key, value)) found.emplace(std::move(key), std::move(value));
    };
    // A scan stops at the first damaged page ...
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT key, int_value, string_value FROM store", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) keep(stmt);
    }
    sqlite3_finalize(stmt);
    // ... so every row is then asked for by its number, each on its own: a
    // damaged page loses only the rows it held.
    sqlite3_int64 last = 0;
    stmt = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT max(rowid) FROM store", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        last = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    constexpr sqlite3_int64 kMostRows = 10'000'000;
    constexpr sqlite3_int64 kMissesPastLast = 10'000;  // when the highest number is unreadable
    stmt = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT key, int_value, string_value FROM store WHERE rowid = ?1", -1, &stmt,
                           nullptr) == SQLITE_OK) {
        sqlite3_int64 misses = 0;
        for (sqlite3_int64 id = 1; id <= kMostRows && (id <= last || misses < kMissesPastLast); ++id) {
            sqlite3_bind_int64(stmt, 1, id);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                keep(stmt);
                misses = 0;
            } else {
                ++misses;
            }
            sqlite3_reset(stmt);
        }
    }
    sqlite3_finalize(stmt);
    source.reset();

    if (found.empty()) return 0;
    sqlite3_exec(db_.get(), "BEGIN", nullptr, nullptr, nullptr);
    for (auto& [key, value] : found) {
        write(key, value);
        cache_[key] = value;
    }
    sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr);
    return static_cast<int>(found.size());
}

bool Store::attach(Db db) {
    sqlite3* raw = db.get();
    db_ = std::move(db);
    auto prepare = [&](const char* sql, Stmt& out) {
        sqlite3_stmt* stmt = nullptr;
        bool ok = sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK;
        out.reset(stmt);
        return ok;
    };
    Stmt select;
    if (!prepare("INSERT OR REPLACE INTO store (key, int_value, string_value) VALUES (?1, ?2, ?3)", upsert_) ||
        !prepare("DELETE FROM store WHERE key = ?1", delete_) || !prepare("DELETE FROM store", clear_) ||
        !prepare("SELECT key, int_value, string_value FROM store", select)) {
        log_error("store: " + db_message(raw));
        return false;
    }
    forget_all();
    cache_.clear();
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key;
        Value value;
        if (read_row(select.get(), key, value)) cache_[std::move(key)] = std::move(value);
    }
    if (rc != SQLITE_DONE) {
        log_error("store: reading values failed: " + db_message(raw));
        forget_all();
        cache_.clear();
        return false;
    }
    return true;
}

bool Store::load_read_only(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, int_value, string_value FROM store", -1, &raw, nullptr) != SQLITE_OK) {
        log_error("store: " + db_message(db));
        return false;
    }
    Stmt select(raw);
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::string key;
        Value value;
        if (read_row(raw, key, value)) cache_[std::move(key)] = std::move(value);
    }
    if (rc == SQLITE_DONE) return true;
    log_error("store: reading values failed: " + db_message(db));
    cache_.clear();
    return false;
}

bool Store::write_without_file() {
    if (unkept_why_.empty()) return true;
    // Said once: a game writes often, and every write fails for the same reason.
    if (!unkept_logged_) {
        log_error("store: values are not saved this run: " + unkept_why_);
        unkept_logged_ = true;
    }
    return false;
}

bool Store::run_step(sqlite3_stmt* stmt, const char* what) {
    if (!stmt) return write_without_file();
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok) {
        // The value stays in memory for this run; the log says it was not kept.
        log_error(std::string("store: could not save ") + what + ": " + db_message(db_.get()));
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

bool Store::hook_allows(const std::string& what) {
    if (!write_hook_ || write_hook_()) return true;
    log_error("store: could not save " + what + ": the write was refused");
    return false;
}

bool Store::write(std::string_view key, const Value& value) {
    if (!hook_allows("key '" + std::string(key) + "'")) return false;
    sqlite3_stmt* stmt = upsert_.get();
    if (!stmt) return write_without_file();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value.is_int) {
        sqlite3_bind_int(stmt, 2, value.int_value);
        sqlite3_bind_null(stmt, 3);
    } else {
        sqlite3_bind_null(stmt, 2);
        sqlite3_bind_text(stmt, 3, value.string_value.data(), static_cast<int>(value.string_value.size()),
                          SQLITE_TRANSIENT);
    }
    return run_step(stmt, ("key '" + std::string(key) + "'").c_str());
}

namespace {
// Keys are short: eight characters at a time, without a library call.
bool same_chars(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    std::size_t n = a.size();
    for (; n >= 8; n -= 8, p += 8, q += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, p, 8);
        std::memcpy(&y, q, 8);
        if (x != y) return false;
    }
    for (; n > 0; --n)
        if (*p++ != *q++) return false;
    return true;
}
}  // namespace

const Store::Value* Store::find(std::string_view key) const {
    Recent& r = recent_[(reinterpret_cast<std::uintptr_t>(key.data()) >> 2) % recent_.size()];
    if (r.at == key.data() && r.node && same_chars(r.node->first, key)) return &r.node->second;
    auto it = cache_.find(key);
    if (it == cache_.end()) return nullptr;
    r = {key.data(), &*it};
    return &it->second;
}

void Store::forget(const Map::value_type* node) {
    for (Recent& r : recent_)
        if (r.node == node) r = {};
}

Store::Value& Store::slot(std::string_view key) {
    if (const Value* v = find(key)) return const_cast<Value&>(*v);
    return cache_.emplace(std::string(key), Value{}).first->second;
}

int Store::get_int(std::string_view key, int def) const {
    const Value* v = find(key);
    return v && v->is_int ? v->int_value : def;
}

std::string Store::get_string(std::string_view key, const std::string& def) const {
    const Value* v = find(key);
    return v && !v->is_int ? v->string_value : def;
}

void Store::erase_cached(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return;
    forget(&*it);
    cache_.erase(it);
}

bool Store::put(std::string_view key, std::optional<Value> value) {
    const bool joined = depth_ > 0;
    if (joined) remember(key);
    bool kept = false;
    if (joined && doomed_) {
        // The transaction is lost already: nothing more goes to the file.
    } else if (value) {
        kept = write(key, *value);
    } else if (!hook_allows("the removal of key '" + std::string(key) + "'")) {
    } else if (!delete_) {
        kept = write_without_file();
    } else {
        sqlite3_bind_text(delete_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        kept = run_step(delete_.get(), ("the removal of key '" + std::string(key) + "'").c_str());
    }
    if (!kept) {
        if (joined) doomed_ = true;
        // Memory follows the file; a transaction puts memory back itself.
        // Only a store whose file was refused at open keeps the run in memory.
        else if (!keeps_run_in_memory()) return false;
    }
    if (value) {
        slot(key) = std::move(*value);
    } else {
        erase_cached(key);
    }
    return kept;
}

bool Store::set_int(std::string_view key, int value) {
    Value v;
    v.is_int = true;
    v.int_value = value;
    return put(key, std::move(v));
}

bool Store::set_string(std::string_view key, const std::string& text) {
    Value v;
    v.string_value = text;
    return put(key, std::move(v));
}

int Store::add_int(std::string_view key, int delta) {
    const long long sum = static_cast<long long>(get_int(key)) + delta;
    const int value = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
    if (value != sum) log_info("store: counter '" + std::string(key) + "' stays at its limit");
    set_int(key, value);
    return get_int(key);
}

bool Store::has(std::string_view key) const { return find(key) != nullptr; }

bool Store::remove(std::string_view key) {
    if (!find(key)) return true;
    return put(key, std::nullopt);
}

// ---- transactions

Store::Transaction::Transaction(Store& store) : store_(store) { store_.begin(); }

Store::Transaction::~Transaction() {
    if (!done_) store_.finish(false);
}

bool Store::Transaction::commit() {
    if (done_) return false;
    done_ = true;
    return store_.finish(true);
}

void Store::begin() {
    if (depth_++ > 0) return;
    doomed_ = false;
    undo_.clear();
    std::string error;
    if (db_ && !exec(db_.get(), "BEGIN IMMEDIATE", error)) {
        log_error("store: could not begin saving several keys together: " + error);
        doomed_ = true;
    }
}

bool Store::finish(bool keep) {
    if (!keep) doomed_ = true;
    if (--depth_ > 0) return !doomed_;
    bool kept = !doomed_ && hook_allows("several keys together");
    if (kept && db_) {
        std::string error;
        kept = exec(db_.get(), "COMMIT", error);
        if (!kept) log_error("store: could not save several keys together: " + error);
    } else if (kept) {
        kept = write_without_file();
    }
    if (!kept) {
        if (db_ && !sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        restore();
    }
    undo_.clear();
    doomed_ = false;
    return kept;
}

void Store::remember(std::string_view key) {
    for (const auto& [k, v] : undo_)
        if (k == key) return;
    const Value* now = find(key);
    undo_.emplace_back(std::string(key), now ? std::optional<Value>(*now) : std::nullopt);
}

void Store::restore() {
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
        if (it->second) {
            slot(it->first) = *it->second;
        } else {
            erase_cached(it->first);
        }
    }
}

std::optional<Store::Entry> Store::entry(std::string_view key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return Entry{it->first, it->second.is_int, it->second.int_value, it->second.string_value};
}

void Store::clear() {
    const bool joined = depth_ > 0;
    if (joined)
        for (const auto& [key, value] : cache_) remember(key);
    bool kept = false;
    if (joined && doomed_) {
    } else if (!hook_allows("the clearing of every key")) {
    } else if (!clear_) {
        kept = write_without_file();
    } else {
        kept = run_step(clear_.get(), "the clearing of every key");
    }
    if (!kept) {
        if (joined) doomed_ = true;
        else if (!keeps_run_in_memory()) return;
    }
    forget_all();
    cache_.clear();
}

std::vector<Store::Entry> Store::all() const {
    std::vector<Entry> out;
    out.reserve(cache_.size());
    for (const auto& [key, value] : cache_) out.push_back({key, value.is_int, value.int_value, value.string_value});
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

}  // namespace platform
