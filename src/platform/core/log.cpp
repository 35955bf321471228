/*
 * Keeps a bounded in-memory list of log lines and echoes some of them to stderr. The free
 * functions at the end pass their text to the one shared EventLog, where add cuts the line, echoes
 * it if asked, makes room and appends it. Readers take the list with drain or copy it with
 * snapshot. One mutex guards the list, its byte count and the echo flag, and the count must change
 * with the list.
 */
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
    // Reached only by a value that is none of the enumerators; with no default case, a compiler
    // can still warn about a kind left out above.
    return "debug";
}

EventLog& EventLog::instance() {
    static EventLog log;
    return log;
}

std::string bounded_prefix(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return std::string(text);
    const std::string note = " ... (" + std::to_string(text.size()) + " bytes)";
    // The note counts against the limit: 5000 bytes cut to 4096 carry a 17-byte note, so at most
    // 4079 bytes of the text stay.
    std::size_t keep = max_bytes > note.size() ? max_bytes - note.size() : 0;
    // Never half a character: back off over continuation bytes.
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    std::string out(text.substr(0, keep));
    out += note;
    return out;
}

// Counts the string's capacity, not its length, as that is the memory it holds.
std::size_t EventLog::cost(const LogEntry& entry) { return sizeof(LogEntry) + entry.text.capacity(); }

// Call with mutex_ held. A list of 100000 lines loses its oldest 50000, then more until the rest
// and the new line fit in half of kMaxBytes, or until none are left.
void EventLog::make_room(std::size_t needed) {
    if (entries_.size() < kMaxEntries && bytes_ + needed <= kMaxBytes) return;
    // Half at a time, so a full log costs one move per half of its lines.
    std::size_t drop = 0, freed = 0;
    while (drop < entries_.size() && (drop < entries_.size() / 2 || bytes_ - freed + needed > kMaxBytes / 2)) {
        freed += cost(entries_[drop]);
        ++drop;
    }
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(drop));
    bytes_ -= freed;
}

void EventLog::add(LogKind kind, std::string text) {
    // Cutting needs no shared state, so it is done before the lock is taken.
    if (text.size() > kMaxLineBytes) text = bounded_prefix(text, kMaxLineBytes);
    std::lock_guard lock(mutex_);
    if (echo_ && (kind == LogKind::debug || kind == LogKind::error)) {
        std::fprintf(stderr, "[%s] %s\n", to_string(kind), text.c_str());
    }
    LogEntry entry{kind, std::move(text)};
    const std::size_t size = cost(entry);
    make_room(size);
    entries_.push_back(std::move(entry));
    bytes_ += size;
}

std::vector<LogEntry> EventLog::drain() {
    std::lock_guard lock(mutex_);
    std::vector<LogEntry> out;
    // The swap hands over the lines without copying them and leaves an empty list behind.
    out.swap(entries_);
    bytes_ = 0;
    return out;
}

std::size_t EventLog::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

std::vector<LogEntry> EventLog::snapshot() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

void EventLog::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    bytes_ = 0;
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
