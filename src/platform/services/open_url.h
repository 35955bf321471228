#pragma once
// Opening a web page through the desktop: `xdg-open` started directly with
// the address as its one argument (no shell ever sees it). Only http and
// https addresses without spaces or control characters are opened.
#include <string>

#include <sys/types.h>

namespace platform {

bool is_openable_link(const std::string& url);
// Starts the opener and returns its process id, or -1 (a refused address,
// or no opener); the caller reaps it.
pid_t spawn_desktop_open(const std::string& url);
// Starts the opener and reaps it in the background. False when refused.
bool open_with_desktop(const std::string& url);

}  // namespace platform
