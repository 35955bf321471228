#pragma once
// Debug log and the recorded event log.
//
// Every line goes to stderr (unless quiet) and into a recorded list that the
// headless driver's `log` command drains. Kinds name what happened so tests
// can pick out, say, only the sounds played.
#include <mutex>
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

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    bool echo_ = true;
};

// Free-form lines, as the game writes them.
void log_info(const std::string& text);
void log_error(const std::string& text);
// A recorded event of another kind (sound played, URL opened, ...).
void log_event(LogKind kind, const std::string& text);

}  // namespace platform
