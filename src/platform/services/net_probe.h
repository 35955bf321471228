#pragma once
// The network probe: a GET of one address that reports whether the network
// answers. One probe is in flight at a time, process-wide, so a caller that
// ticks faster than a dead network times out never piles requests up; a
// result that comes after a newer probe was started (or after a reset) is
// dropped, so it never overwrites a newer one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/http.h"

namespace platform {

class NetProbe {
public:
    // Long enough for a slow phone network, short enough to notice a lost one.
    static constexpr double kTimeout = 3;

    static NetProbe& instance();

    // Starts a probe of `url` and reports true (connected: a reply below 400)
    // or false to `on_result` on the main thread. Returns false, and starts
    // nothing, while an earlier probe is still in flight. An empty address
    // reports "not connected" at once without a request.
    bool start(const std::string& url, std::function<void(bool)> on_result, double timeout = kTimeout);
    bool in_flight() const { return call_ && !call_->done(); }
    // Probes started since the process began (tests count requests with it).
    std::uint64_t started() const { return started_; }

    // Forgets the probe in flight; its result, when it comes, is dropped.
    void reset();

private:
    NetProbe() = default;
    std::shared_ptr<HttpCall> call_;
    std::uint64_t started_ = 0;
    std::uint64_t floor_ = 0;      // results of probes up to this one are dropped
    std::uint64_t delivered_ = 0;  // the newest probe whose result was reported
};

}  // namespace platform
