// HttpClient: the one HTTP request the analytics needs, a JSON POST, so the uploader is tested
// without a network.
#pragma once

#include <chrono>
#include <string>

namespace engine {

struct HttpResponse {
    // 0 when no response came (refused, timed out, TLS failure).
    long Status = 0;
    // Why no response came, for the log; never holds the request's body.
    std::string Error;

    bool Accepted() const { return Status >= 200 && Status < 300; }
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpResponse PostJson(const std::string& url, const std::string& body,
                                  std::chrono::milliseconds timeout) = 0;
};

}  // namespace engine
