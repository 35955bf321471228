/*
 * Numbers each probe from one counter, and its callback compares that number with two marks to
 * decide whether the result still counts.
 */
#include "platform/services/net_probe.h"

namespace platform {

NetProbe& NetProbe::instance() {
    static NetProbe probe;
    return probe;
}

bool NetProbe::start(const std::string& url, std::function<void(bool)> on_result, double timeout) {
    if (in_flight()) return false;
    const std::uint64_t id = ++started_;
    if (url.empty()) {
        call_.reset();
        delivered_ = id;
        if (on_result) on_result(false);
        return true;
    }
    call_ = HttpClient::instance().get(url, timeout);
    call_->on_done([this, id, on_result = std::move(on_result)](const HttpCall& c) {
        if (id <= floor_ || id < delivered_) return;
        delivered_ = id;
        if (on_result) on_result(!c.result().network_error && !c.result().http_error);
    });
    return true;
}

void NetProbe::reset() {
    call_.reset();
    // With three probes started the floor becomes 3: a late reply to probe 3 is dropped, probe 4
    // reports.
    floor_ = started_;
}

}  // namespace platform
