#pragma once
// Debug log and the recorded event log.
//
// Every line goes to stderr (unless quiet) and into a recorded list that the
// headless driver's `log` command drains. Kinds name what happened so tests
// can pick out, say, only the sounds played.
//
// Both are bounded: a line keeps at most kMaxLineBytes of its text (cut on a
// character boundary, with a note of what was cut), and the list keeps at most
// kMaxEntries lines and kMaxBytes of text, dropping the oldest half when full.
// A reply from outside can be megabytes long and a window runs for hours, so
// what must be read back whole (the online client's payloads) is kept by its
// owner, not here.
#include <cstddef>
#include <mutex>
#include <string_view>
#include <string>
#include <vector>

namespace platform {

enum class LogKind { debug, error, sound, vibration, url, share, http, socket };

const char* to_string(LogKind kind);

struct LogEntry {
    LogKind kind;
    std::string text;
};

class EventLog {
public:
    static constexpr std::size_t kMaxLineBytes = 4096;
    static constexpr std::size_t kMaxEntries = 100000;
    static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;

    static EventLog& instance();

    void add(LogKind kind, std::string text);
    // Everything recorded since the last drain, oldest first.
    std::vector<LogEntry> drain();
    // A copy without draining (tests).
    std::vector<LogEntry> snapshot() const;
    void clear();
    // When quiet, debug and error lines are recorded but not echoed to stderr.
    void set_echo(bool echo);
    bool echoing() const;
    // What the recorded lines hold now, their texts and bookkeeping.
    std::size_t bytes() const;

private:
    static std::size_t cost(const LogEntry& entry);
    void make_room(std::size_t needed);

    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    std::size_t bytes_ = 0;
    bool echo_ = true;
};

// `text` cut to at most `max_bytes` bytes on a UTF-8 character boundary, with
// " ... (N bytes)" giving the whole length when anything was cut; for log
// lines that quote a text from outside.
std::string bounded_prefix(std::string_view text, std::size_t max_bytes);

// Free-form lines, as the game writes them.
void log_info(const std::string& text);
void log_error(const std::string& text);
// A recorded event of another kind (sound played, URL opened, ...).
void log_event(LogKind kind, const std::string& text);

}  // namespace platform
