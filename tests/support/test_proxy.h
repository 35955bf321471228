#pragma once
// The test proxy (tests/servers/proxy.js) as a child process in front of a
// game server: a client given the proxy's offset as its `game_port_offset`
// reaches the server through it, and the test cuts or black-holes that
// client's links over the proxy's control port while both ends keep running.
// The proxy exits when its stdin closes, so a test that dies leaves none.
#include "support/loopback_json.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "support/child_process.h"

namespace testsupport {

class TestProxy {
public:
    static constexpr int kControlPort = 10087;

    explicit TestProxy(int target_offset) {
        child_ = std::make_unique<ChildProcess>(std::vector<std::string>{
            "node", std::string(LUDO_SOURCE_DIR) + "/tests/servers/proxy.js", "--target-offset",
            std::to_string(target_offset), "--offset", "auto"});
        const std::string prefix = "LISTENING ";
        std::string line;
        while (child_->read_line(line, 15))
            if (line.rfind(prefix, 0) == 0) {
                offset_ = std::atoi(line.c_str() + prefix.size());
                return;
            }
        child_.reset();
        throw std::runtime_error("test proxy: no LISTENING line");
    }
    ~TestProxy() {
        if (child_) child_->stop();
    }
    TestProxy(const TestProxy&) = delete;
    TestProxy& operator=(const TestProxy&) = delete;

    int offset() const { return offset_; }

    // Every link closed with a reset, new ones refused for `seconds` (wall time).
    nlohmann::json cut(double seconds) { return post("/cut", {{"seconds", seconds}}); }
    // Nothing forwarded either way for `seconds`, the links kept open.
    nlohmann::json blackhole(double seconds) { return post("/blackhole", {{"seconds", seconds}}); }
    nlohmann::json restore() { return post("/restore", nlohmann::json::object()); }
    nlohmann::json links() { return request("/links", nullptr); }

private:
    nlohmann::json post(const std::string& path, const nlohmann::json& body) {
        return loopback_json(kControlPort + offset_, path, &body);
    }
    nlohmann::json request(const std::string& path, const nlohmann::json* body) {
        return loopback_json(kControlPort + offset_, path, body);
    }

    std::unique_ptr<ChildProcess> child_;
    int offset_ = 0;
};

}  // namespace testsupport
