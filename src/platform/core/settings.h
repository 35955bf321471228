#pragma once
// Settings of a build: addresses of the web service and the game server, and
// developer switches. Each has a built-in default, can be overridden by an
// environment variable LUDO_<NAME> (upper case) or by the command line
// (`--set name=value`), and is never stored with the player's data.
#include <string>

namespace platform {

class Settings {
public:
    static std::string get(const std::string& name, const std::string& fallback);
    static int get_int(const std::string& name, int fallback);
    static void set(const std::string& name, const std::string& value);
    static void reset();
};

}  // namespace platform
