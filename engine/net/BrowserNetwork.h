// BrowserNetwork: the network of a browser page: reachable while the browser says it is online
// (navigator.onLine), and GETs through fetch. The probe address must allow the page's origin
// (CORS), or its answer cannot be read and counts as no answer.
#pragma once

#include "engine/net/Network.h"

namespace engine {

class BrowserNetwork final : public Network {
public:
    bool IsReachable() const override;
    std::unique_ptr<HttpGetRequest> Get(const std::string& url,
                                        std::chrono::milliseconds limit) override;
};

}  // namespace engine
