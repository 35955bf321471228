#pragma once
// The headless driver: runs the real scenes without a window and answers one
// command a line with one JSON line. See docs/driver.md.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"

namespace app {

// The longest stretch of game time one `run` or `idle` may ask for (ten hours).
inline constexpr double kMaxRunSeconds = 36000;

// A seed as the driver takes it: decimal digits only, up to 2^64 - 1.
bool parse_seed(const std::string& text, std::uint64_t& out);

struct DriverOptions {
    std::string store_path;  // empty: an in-memory store
    std::uint64_t seed = 1;
    bool reverse_start_order = false;
};

class Driver {
public:
    explicit Driver(DriverOptions options = {});
    ~Driver();

    // One command; returns its JSON answer, or "" for a blank or comment line.
    std::string execute(const std::string& line);
    // Runs every line of `in`, writing each answer to `out`. Returns the number of errors.
    int run_script(std::istream& in, std::ostream& out);

    platform::Engine& engine() { return *engine_; }

private:
    nlohmann::ordered_json command(const std::string& verb, const std::string& rest);
    std::unique_ptr<platform::Engine> engine_;
};

// What the driver shows of one object, and of a tree.
nlohmann::ordered_json describe_object(const platform::GameObject& object);
nlohmann::ordered_json describe_tree(const platform::GameObject& object);
nlohmann::ordered_json describe_components(const platform::GameObject& object);

}  // namespace app
