#include "platform/core/log.h"

#include <cstdio>

namespace platform {

const char* to_string(LogKind kind) {
    switch (kind) {
        case LogKind::debug: return "debug";
        case LogKind::error: return "error";
        case LogKind::sound: return "sound";
        case LogKind::vibration: return "vibration";
        case LogKind::url: return "url";
        case LogKind::share: return "share";
        case LogKind::http: return "http";
        case LogKind::socket: return "socket";
    }
    return "debug";
}

EventLog& EventLog::instance() {
    static EventLog log;
    return log;
}

void EventLog::add(LogKind kind, std::string text) {
    std::lock_guard lock(mutex_);
    if (echo_ && (kind == LogKind::debug || kind == LogKind::error)) {
        std::fprintf(stderr, "[%s] %s\n", to_string(kind), text.c_str());
    }
    // The recorded list is bounded so a long unattended run cannot grow it without end.
    constexpr std::size_t kMaxEntries = 100000;
    if (entries_.size() >= kMaxEntries) entries_.erase(entries_.begin(), entries_.begin() + kMaxEntries / 2);
    entries_.push_back({kind, std::move(text)});
}

std::vector<LogEntry> EventLog::drain() {
    std::lock_guard lock(mutex_);
    std::vector<LogEntry> out;
    out.swap(entries_);
    return out;
}

std::vector<LogEntry> EventLog::snapshot() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

void EventLog::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

bool EventLog::echoing() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return echo_;
}

void EventLog::set_echo(bool echo) {
    std::lock_guard lock(mutex_);
    echo_ = echo;
}

void log_info(const std::string& text) { EventLog::instance().add(LogKind::debug, text); }
void log_error(const std::string& text) { EventLog::instance().add(LogKind::error, text); }
void log_event(LogKind kind, const std::string& text) { EventLog::instance().add(kind, text); }

}  // namespace platform
