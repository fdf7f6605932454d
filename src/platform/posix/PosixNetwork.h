#pragma once
// TCP connections and reachability over the host's sockets.

#include "platform/Network.h"

namespace kw::platform {

class PosixNetwork : public Network {
  public:
    std::unique_ptr<StreamSocket> Connect(std::string_view host, int port, int timeoutMs,
                                          std::string& error) override;
    std::optional<int> Ping(std::string_view host, int tcpPort) override;
    std::unique_ptr<SocketLoop> NewLoop() override;
};

}  // namespace kw::platform
