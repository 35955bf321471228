/*
 * Checks a link, spawns xdg-open on it, and leaves the child to the caller or a detached thread.
 */
#include "platform/services/open_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/core/log.h"

extern char** environ;

namespace platform {

bool is_openable_link(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web || url.size() > 2048) return false;
    // Unsigned, so UTF-8 bytes from 0x80 up pass; as negative chars they would be refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

pid_t spawn_desktop_open(const std::string& url) {
    if (!is_openable_link(url)) {
        log_info("desktop: not opening " + url);
        return -1;
    }
    // argv takes writable char pointers, hence the local copies.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log_info("desktop: cannot start xdg-open for " + url);
        return -1;
    }
    return pid;
}

bool open_with_desktop(const std::string& url) {
    const pid_t pid = spawn_desktop_open(url);
    if (pid <= 0) return false;
    // waitpid blocks until the opener exits, and without it the child would stay a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace platform
