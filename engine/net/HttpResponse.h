// HttpResponse: how a POST ended, as the analytics uploader reads it: the status, or why no
// answer came, and how long the server asked us to wait.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace engine {

struct HttpResponse {
    // 0 when no response came (refused, timed out, TLS failure, held back by CORS, aborted).
    long Status = 0;
    // Why no response came, for the log; never holds the request's body.
    std::string Error;
    // What the server's Retry-After asked for, in seconds from now.
    std::optional<std::chrono::seconds> RetryAfter;

    bool Accepted() const { return Status >= 200 && Status < 300; }
};

}  // namespace engine
