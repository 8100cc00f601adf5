// SystemNetwork: the device's own network: reachable while an interface other than the
// loopback is up with an address, and GETs through the game's curl client.
#pragma once

#include "engine/net/CurlHttpClient.h"
#include "engine/net/Network.h"

struct ifaddrs;

namespace engine {

class SystemNetwork final : public Network {
public:
    // The client must outlive the network and every request made through it.
    explicit SystemNetwork(const CurlHttpClient& http) : http_(http) {}

    bool IsReachable() const override;
    std::unique_ptr<HttpGetRequest> Get(const std::string& url,
                                        std::chrono::milliseconds limit) override;

    // Whether a list as getifaddrs gives it holds an interface that is up, is not the loopback
    // and has an IPv4 or IPv6 address.
    static bool HasExternalInterfaceUp(const ifaddrs* list);

private:
    const CurlHttpClient& http_;
};

}  // namespace engine
