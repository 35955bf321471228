/*
 * Keeps the process-wide device state behind one mutex: the data folder, the id, the awake and
 * quit flags and the front end's handlers. The id comes from memory if it was already found for
 * the current folder, then from that folder's file, and is otherwise made and saved. Links and
 * shared text are logged first, then passed to a handler if one is set.
 */
#include "platform/services/device.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr const char* kIdFileName = "device_id";

// An unset variable and an empty one both give an empty string, so callers treat them alike.
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string default_data_dir() {
    if (auto dir = env("LUDO_DATA_DIR"); !dir.empty()) return dir;
    // The XDG rules ignore a relative value.
    if (auto xdg = env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/ludo";
    std::string home = env("HOME");
    if (home.empty()) {
        // Without HOME, the user database gives the folder; the current directory is the last
        // resort.
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) home = entry->pw_dir;
    }
    if (home.empty()) home = ".";
    return home + "/.local/share/ludo";
}

std::string trimmed(std::string text) {
    const char* blanks = " \t\r\n";
    auto end = text.find_last_not_of(blanks);
    // All blanks: nothing is left. Past this point a non-blank character exists, so the search for
    // the first one below succeeds.
    if (end == std::string::npos) return {};
    return text.substr(0, end + 1).substr(text.find_first_not_of(blanks));
}

// Writes through a temporary file and a rename so that a crash mid-write never
// leaves a half id behind.
bool write_file_atomically(const fs::path& file, const std::string& text, std::string& error) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    fs::path temp = file;
    // The process id keeps two processes off the same temporary file. Its place beside the target
    // keeps the rename within one folder, where it replaces an old file in one step.
    temp += ".tmp-" + std::to_string(getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::error_code(errno, std::generic_category()).message();
        return false;
    }
    // A short write counts as a failure, and fsync comes before the rename so that the final name
    // is not given to data still unwritten.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    if (!ok) error = std::error_code(errno, std::generic_category()).message();
    ::close(fd);
    if (ok) {
        fs::rename(temp, file, ec);
        if (ec) {
            error = ec.message();
            ok = false;
        }
    }
    // Reusing ec is harmless here: the message for the caller has already been copied into error.
    if (!ok) fs::remove(temp, ec);
    return ok;
}

}  // namespace

Device& Device::instance() {
    static Device device;
    return device;
}

std::string Device::data_dir() {
    std::lock_guard lock(mutex_);
    return data_dir_override_ ? *data_dir_override_ : default_data_dir();
}

void Device::set_data_dir(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (path.empty()) {
        data_dir_override_.reset();
    } else {
        data_dir_override_ = path;
    }
}

std::string Device::make_uuid() {
    std::array<std::uint8_t, 16> bytes{};
    try {
        std::random_device source;
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            std::uint32_t word = source();
            // Each 32-bit word fills four bytes, lowest first: 0x11223344 gives 44, 33, 22, 11.
            for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
        }
    } catch (const std::exception&) {
        // No entropy device: the clock and the process id still make ids unlikely to meet.
        std::mt19937_64 engine(static_cast<std::uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count() ^ (std::uint64_t(getpid()) << 32)));
        for (auto& byte : bytes) byte = static_cast<std::uint8_t>(engine());
    }
    // The masks keep the remaining random bits: a byte of 0xff becomes 0x4f here and 0xbf on the
    // next line.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // These count bytes, not characters: the dashes land at characters 8, 13, 18 and 23, where
        // is_uuid expects them.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0x0f];
    }
    return out;
}

// Checks the shape only: either letter case and any version or variant pass.
bool Device::is_uuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

std::string Device::unique_id() {
    std::lock_guard lock(mutex_);
    // Calling data_dir() here would lock the same non-recursive mutex twice, so the folder is
    // worked out in place.
    std::string dir = data_dir_override_ ? *data_dir_override_ : default_data_dir();
    // The kept id counts only for its own folder; after set_data_dir names another one, the lookup
    // starts again.
    if (!unique_id_.empty() && id_dir_ == dir) return unique_id_;

    fs::path file = fs::path(dir) / kIdFileName;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        // An id is 36 characters; reading a little more tells a longer file apart.
        std::ifstream in(file, std::ios::binary);
        std::string content(64, '\0');
        in.read(content.data(), static_cast<std::streamsize>(content.size()));
        // Cut to what was read, since trimmed does not strip the buffer's leftover zero bytes and
        // the id would then fail the check.
        content.resize(static_cast<std::size_t>(in.gcount()));
        std::string id = trimmed(content);
        if (is_uuid(id)) {
            id_dir_ = dir;
            unique_id_ = id;
            return unique_id_;
        }
        log_info("device: " + file.string() + " does not hold a device id; writing a new one");
    }
    std::string id = make_uuid();
    std::string error;
    if (!write_file_atomically(file, id + "\n", error)) {
        // The id still holds for this run; the next run will try to keep it again.
        log_error("device: cannot save the device id in " + file.string() + ": " + error);
    }
    id_dir_ = dir;
    unique_id_ = id;
    return unique_id_;
}

void Device::vibrate() { log_event(LogKind::vibration, "vibrate"); }

void Device::open_url(const std::string& url) {
    log_event(LogKind::url, url);
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard lock(mutex_);
        handler = url_handler_;
    }
    // Called with the lock released, so the handler can use this class without a deadlock.
    if (handler) handler(url);
}

void Device::set_keep_awake(bool awake) {
    std::lock_guard lock(mutex_);
    keep_awake_ = awake;
}

bool Device::keep_awake() {
    std::lock_guard lock(mutex_);
    return keep_awake_;
}

void Device::quit() {
    std::lock_guard lock(mutex_);
    // Only raises a flag, which stays up until clear_quit_request; whoever runs the loop has to
    // ask for it.
    quit_requested_ = true;
}

bool Device::quit_requested() {
    std::lock_guard lock(mutex_);
    return quit_requested_;
}

void Device::clear_quit_request() {
    std::lock_guard lock(mutex_);
    quit_requested_ = false;
}

void Device::share_text(const std::string& subject, const std::string& text) {
    log_event(LogKind::share, subject + ": " + text);
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard lock(mutex_);
        handler = clipboard_handler_;
    }
    // The handler gets the text alone; the subject appears only in the log.
    if (handler) handler(text);
}

void Device::set_url_handler(std::function<void(const std::string& url)> handler) {
    std::lock_guard lock(mutex_);
    // An empty function switches the hook off, and links are then just logged.
    url_handler_ = std::move(handler);
}

void Device::set_clipboard_handler(std::function<void(const std::string& text)> handler) {
    std::lock_guard lock(mutex_);
    clipboard_handler_ = std::move(handler);
}

}  // namespace platform
