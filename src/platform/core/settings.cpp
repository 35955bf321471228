/*
 * Looks a name up first in a process-wide map of overrides, then in the environment, and last
 * takes the caller's fallback. One mutex guards the map and is released before the environment is
 * read.
 */
#include "platform/core/settings.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>

namespace platform {

namespace {
std::mutex g_mutex;
std::map<std::string, std::string>& overrides() {
    static std::map<std::string, std::string> m;
    return m;
}
}  // namespace

std::string Settings::get(const std::string& name, const std::string& fallback) {
    {
        std::lock_guard lock(g_mutex);
        auto it = overrides().find(name);
        if (it != overrides().end()) return it->second;
    }
    std::string env = "LUDO_";
    // "server.port" gives LUDO_SERVER_PORT, and a dash becomes an underscore just as a dot does.
    for (char c : name) env += c == '.' || c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const char* v = std::getenv(env.c_str())) return v;
    return fallback;
}

int Settings::get_int(const std::string& name, int fallback) {
    std::string v = get(name, "");
    if (v.empty()) return fallback;
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    // The whole text must be a number: "80x" stops at the x and gives the fallback.
    if (!end || *end != '\0') return fallback;
    return static_cast<int>(n);
}

void Settings::set(const std::string& name, const std::string& value) {
    std::lock_guard lock(g_mutex);
    overrides()[name] = value;
}

void Settings::reset() {
    std::lock_guard lock(g_mutex);
    overrides().clear();
}

}  // namespace platform
