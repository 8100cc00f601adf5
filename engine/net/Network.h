// Network: what the game asks of the device's network: whether any network is reachable, and
// a GET to an address. Tests install one that says offline or speaks to a local server.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/net/HttpGetRequest.h"

namespace engine {

class Network {
public:
    virtual ~Network() = default;

    virtual bool IsReachable() const = 0;
    // Starts a GET of `url` that gives up after `limit`; only https addresses are sent.
    virtual std::unique_ptr<HttpGetRequest> Get(const std::string& url,
                                                std::chrono::milliseconds limit) = 0;
};

}  // namespace engine
