#include "platform/net/socketio.h"

// Placeholder until the Beast transport lands: a client that never opens.
namespace platform::net {

struct SocketIOClient::Impl {};

SocketIOClient::SocketIOClient(std::string url, std::shared_ptr<Life>, Handler)
    : url_(std::move(url)), impl_(std::make_unique<Impl>()) {}
SocketIOClient::~SocketIOClient() = default;
void SocketIOClient::connect() {}
void SocketIOClient::emit(const std::string&, const std::string&) {}
void SocketIOClient::close() {}
void SocketIOClient::drop() {}
bool SocketIOClient::is_open() const { return false; }
std::string SocketIOClient::sid() const { return {}; }
std::uint64_t SocketIOClient::events_in() const { return 0; }
std::uint64_t SocketIOClient::events_out() const { return 0; }

}  // namespace platform::net
